/*
 * Keeps two kinds of time. Frame time moves only in Advance and sits in plain variables, while the
 * calendar uses atomics because other threads may read it.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <ctime>

namespace velmora {
namespace {

Seconds gameTime{};
Seconds unscaledTime{};
Seconds frameLength{};
float timeScale = 1;
std::int64_t frameCount = 0;

std::atomic<bool> calendarIsVirtual = false;
// The whole virtual calendar, or what was skipped on top of the real one.
std::atomic<std::int64_t> calendarMicroseconds = 0;

std::int64_t ToMicroseconds(auto span) {
    return std::chrono::round<std::chrono::microseconds>(span).count();
}

}  // namespace

Seconds Clock::Time() {
    return gameTime;
}
Seconds Clock::UnscaledTime() {
    return unscaledTime;
}
float Clock::DeltaTime() {
    // Uses the scale as it is now, so a change during a frame shows here at once, while game time
    // has already advanced by the old scale.
    return static_cast<float>(frameLength.count()) * timeScale;
}
float Clock::UnscaledDeltaTime() {
    return static_cast<float>(frameLength.count());
}
std::int64_t Clock::FrameCount() {
    return frameCount;
}
void Clock::SetTimeScale(float scale) {
    timeScale = scale;
}

DateTime Clock::UtcNow() {
    // A virtual calendar counts from the epoch, so the stored microseconds are the whole date;
    // otherwise they are added to the real time.
    const auto base = calendarIsVirtual ? std::chrono::system_clock::time_point{} : std::chrono::system_clock::now();
    return std::chrono::floor<TimeSpan>(base + std::chrono::microseconds(calendarMicroseconds.load()));
}

TimeSpan Clock::LocalOffset(DateTime moment) {
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
    // The offset depends on the moment because of daylight saving. A failed conversion counts as
    // UTC.
    std::tm local{};
    return std::chrono::seconds(localtime_r(&seconds, &local) ? local.tm_gmtoff : 0);
}

void Clock::Advance(Seconds elapsed) {
    frameLength = elapsed;
    unscaledTime += elapsed;
    // At scale 0.5, a frame of 0.1 s adds 0.1 to unscaled time and 0.05 to game time.
    gameTime += elapsed * timeScale;
    ++frameCount;
    if (calendarIsVirtual) calendarMicroseconds += ToMicroseconds(elapsed);
}

void Clock::UseVirtualCalendar(DateTime start) {
    // Replaces the stored value, including earlier skips.
    calendarMicroseconds = ToMicroseconds(start.time_since_epoch());
    calendarIsVirtual = true;
}

void Clock::SkipCalendar(TimeSpan span) {
    calendarMicroseconds += ToMicroseconds(span);
}

}  // namespace velmora
