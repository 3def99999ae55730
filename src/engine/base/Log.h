#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string_view>

namespace velmora {

enum class LogLevel { Info, Warning, Error };

/// The game's log, on standard error. Usable from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (Writes(LogLevel::Info)) Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        if (Writes(LogLevel::Warning)) Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        if (Writes(LogLevel::Error)) Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    static void Write(LogLevel level, std::string_view text);
    /// Whether a line of that level would be printed or reach a sink; a line that would not need not be made.
    static bool Writes(LogLevel level);

    /// Logs the exception being handled; call it from a catch block.
    static void CurrentException(std::string_view where);

    /// Lines below this level are not printed; sinks still get them.
    static void SetPrintLevel(LogLevel level);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Runs `work`, logging whatever it throws. Answers whether it ran to its end.
template <class Work>
bool Guarded(std::string_view where, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        Log::CurrentException(where);
        return false;
    }
}

}  // namespace velmora
