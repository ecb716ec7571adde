#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::testing {

// The game binary as a child process, spoken to one console line at a time: each command waits for its one
// answer, so that a test can read where a widget is before it clicks it. Standard error goes to a file.
class ConsoleChild {
  public:
    ConsoleChild(const std::string& binary, const std::vector<std::string>& arguments,
                 const std::string& errorFile, const std::vector<std::string>& environment = {}) {
        // A child that died leaves a closed pipe: the write then fails instead of ending the test run.
        ::signal(SIGPIPE, SIG_IGN);
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (error >= 0) {
                ::dup2(error, STDERR_FILENO);
            }
            ::close(toChild[1]);
            ::close(fromChild[0]);
            for (const std::string& assignment : environment) {
                ::putenv(const_cast<char*>(assignment.c_str()));
            }
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ConsoleChild(const ConsoleChild&) = delete;
    ConsoleChild& operator=(const ConsoleChild&) = delete;
    ~ConsoleChild() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
    }

    [[nodiscard]] bool started() const { return pid_ > 0; }

    // The command's answer line, or "<no answer>" when the child said nothing within the time given.
    std::string ask(const std::string& command, std::chrono::seconds timeout = std::chrono::seconds(120)) {
        const std::string line = command + "\n";
        if (in_ < 0 || ::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return "<no answer>";
        }
        return readLine(timeout);
    }

    // Ends the input and waits for the exit code (-1 when killed).
    int finish() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        finished_ = true;
        if (out_ >= 0) {
            ::close(out_);
            out_ = -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    std::string readLine(std::chrono::seconds timeout) {
        const auto due = std::chrono::steady_clock::now() + timeout;
        while (true) {
            const auto end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string answer = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return answer;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
            pollfd ready{out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                return "<no answer>";
            }
            char chunk[4096];
            const ssize_t got = ::read(out_, chunk, sizeof chunk);
            if (got <= 0) {
                return "<no answer>";
            }
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool finished_ = false;
    std::string buffered_;
};

}  // namespace platform::testing
