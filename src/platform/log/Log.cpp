#include "platform/log/Log.h"

#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <memory>

namespace platform {
namespace {

std::shared_ptr<spdlog::logger>& sink() {
    static std::shared_ptr<spdlog::logger> logger;
    return logger;
}

std::shared_ptr<spdlog::logger> makeAsync(const std::string& name, spdlog::sink_ptr target) {
    if (!spdlog::thread_pool()) {
        spdlog::init_thread_pool(8192, 1);
    }
    auto logger = std::make_shared<spdlog::async_logger>(name, std::move(target), spdlog::thread_pool(),
                                                         spdlog::async_overflow_policy::block);
    logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::err);
    return logger;
}

}  // namespace

void Log::write(LogLevel level, std::string line) {
    if (auto& logger = sink()) {
        if (level == LogLevel::Error) {
            logger->error(line);
        } else {
            logger->info(line);
        }
    }
    if (capturing_) {
        capture().add(std::move(line));
    }
}

bool Log::openFile(const std::filesystem::path& path) {
    closeSink();
    try {
        sink() = makeAsync("player", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false));
        return true;
    } catch (const spdlog::spdlog_ex& failure) {
        std::cerr << "log: cannot open " << path.string() << ": " << failure.what() << '\n';
        return false;
    }
}

void Log::openStandardError() {
    closeSink();
    sink() = makeAsync("player", std::make_shared<spdlog::sinks::stderr_sink_mt>());
}

void Log::closeSink() {
    if (auto& logger = sink()) {
        logger->flush();
        logger.reset();
    }
}

LogCapture& Log::capture() {
    static LogCapture instance;
    return instance;
}

}  // namespace platform
