#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora::server {

/// The server's own random source, apart from the game's so that neither shifts the other's sequence.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    /// Both ends included.
    int Between(int min, int max);
    TimeSpan Between(TimeSpan min, TimeSpan max);
    /// From 0 up to 1.
    double Fraction();
    bool Chance(double probability) { return Fraction() < probability; }

    /// Throws for an empty list.
    template <class List>
    decltype(auto) Pick(List& list) {
        return list.at(static_cast<std::size_t>(Between(0, static_cast<int>(list.size()) - 1)));
    }
    template <class List>
    void Shuffle(List& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Between(0, i)]);
    }

private:
    std::uint64_t _state;
};

/// 0 is no timer.
using TimerId = std::uint64_t;

/// Work that waits for a moment of Clock::UtcNow().
class Scheduler {
public:
    TimerId After(TimeSpan delay, std::function<void()> work);
    /// When the calendar jumps it runs once, not once for each period missed.
    TimerId Every(TimeSpan period, std::function<void()> work);
    /// Harmless for a timer that has run or is running.
    void Cancel(TimerId id);

    /// Answers whether anything ran.
    bool RunDue();

private:
    struct Timer {
        TimerId Id;
        TimeSpan Period;
        std::function<void()> Work;
    };

    std::multimap<DateTime, Timer> _timers;
    TimerId _lastId = 0;
};

/// tools/local_server/data.
std::filesystem::path DataFolder();
/// The content of data/<name>.json.
Json ReadCatalogue(std::string_view name);

/// "yyyy-MM-dd HH:mm:ss.f", in UTC.
std::string DateText(DateTime moment);
/// "yyyy-MM-dd HH:mm:ss", in UTC.
std::string ShortDateText(DateTime moment);
std::int64_t UnixSeconds(DateTime moment);
DateTime FromUnixSeconds(std::int64_t seconds);
/// Rounded up, and 0 for a moment that has passed.
int SecondsUntil(DateTime moment);

/// Lower-case hexadecimal.
std::string Md5(std::string_view text);
/// 32 hexadecimal digits that cannot be guessed.
std::string NewSecret();

}  // namespace velmora::server
