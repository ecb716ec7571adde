#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <memory>

#include "platform/log/LogWriter.h"

namespace platform {
namespace {

std::unique_ptr<LogWriter>& sink() {
    static std::unique_ptr<LogWriter> writer;
    return writer;
}

// Only the writer's thread uses the logger, so its sink needs no lock of its own; the writer stamps the
// lines.
std::unique_ptr<LogWriter> makeWriter(const std::string& name, spdlog::sink_ptr target) {
    auto logger = std::make_shared<spdlog::logger>(name, std::move(target));
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::err);
    return std::make_unique<LogWriter>(std::move(logger));
}

}  // namespace

void Log::write(LogLevel level, std::string line) {
    if (auto& writer = sink()) {
        writer->push(level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, line);
    }
    if (capturing_) {
        capture().add(std::move(line));
    }
}

bool Log::openFile(const std::filesystem::path& path) {
    closeSink();
    try {
        sink() =
            makeWriter("player", std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string(), false));
        return true;
    } catch (const spdlog::spdlog_ex& failure) {
        std::cerr << "log: cannot open " << path.string() << ": " << failure.what() << '\n';
        return false;
    }
}

void Log::openStandardError() {
    closeSink();
    sink() = makeWriter("player", std::make_shared<spdlog::sinks::stderr_sink_st>());
}

void Log::closeSink() {
    sink().reset();
}

LogCapture& Log::capture() {
    static LogCapture instance;
    return instance;
}

}  // namespace platform
