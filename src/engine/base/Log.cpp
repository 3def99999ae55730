/*
 * Sends each message to stderr and to the registered sinks under one lock, with an atomic
 * threshold that lets callers ask cheaply whether a level is wanted.
 */
#include "engine/base/Log.h"

#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace velmora {
namespace {

struct LogState {
    LogState() { logger.set_pattern("%H:%M:%S.%e %^%L%$ %v"); }

    // Recursive, because a sink is called with the lock held and may itself log. The stderr sink
    // is the single-threaded kind and relies on this lock.
    std::recursive_mutex mutex;
    spdlog::logger logger{"velmora", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::map<int, Log::Sink> sinks;
    LogLevel printLevel = LogLevel::Info;
    /// The lowest level that is printed or heard, readable without the lock.
    std::atomic<LogLevel> lowestWritten = LogLevel::Info;
    int lastSinkId = 0;
};

LogState& State() {
    static auto* state = new LogState;  // Never freed: static destructors may still log.
    return *state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Indexed by the level's number, so the order must follow LogLevel.
    constexpr std::array Levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (level >= state.printLevel) state.logger.log(Levels[static_cast<size_t>(level)], text);
    // Sinks get every message, whatever the print level.
    for (const auto& [id, sink] : state.sinks) sink(level, text);
}

bool Log::Writes(LogLevel level) {
    return level >= State().lowestWritten.load(std::memory_order_relaxed);
}

void Log::CurrentException(std::string_view where) {
    try {
        // Rethrows the exception being handled to learn its type, so this must be called from
        // within a catch block; elsewhere the program would terminate.
        throw;
    } catch (const std::exception& error) {
        Error("{}: {}", where, error.what());
    } catch (...) {
        Error("{}: unknown exception", where);
    }
}

void Log::SetPrintLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.printLevel = level;
    // Any sink needs everything, so the threshold follows the print level only without sinks. With
    // printing at Error, adding a sink lowers it to Info and removing the last one restores Error.
    state.lowestWritten = state.sinks.empty() ? level : LogLevel::Info;
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.emplace(++state.lastSinkId, std::move(sink));
    state.lowestWritten = LogLevel::Info;
    return state.lastSinkId;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
    if (state.sinks.empty()) state.lowestWritten = state.printLevel;
}

}  // namespace velmora
