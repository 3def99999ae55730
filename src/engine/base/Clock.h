#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace velmora {

using namespace std::chrono_literals;

using Seconds = std::chrono::duration<double>;
using TimeSpan = std::chrono::milliseconds;
/// A calendar moment, in UTC.
using DateTime = std::chrono::sys_time<TimeSpan>;

/// The one source of time. Nothing else reads the system clock, so a test can run a week in a moment.
class Clock {
public:
    /// Game time since start-up, which follows the time scale.
    static Seconds Time();
    static Seconds UnscaledTime();
    /// The length of this frame, in seconds.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static std::int64_t FrameCount();
    static void SetTimeScale(float scale);

    /// Calendar time. Usable from any thread.
    static DateTime UtcNow();
    /// What the device's time zone adds to UTC at that moment.
    static TimeSpan LocalOffset(DateTime moment);

    /// Starts a frame. Only the frame loop calls it.
    static void Advance(Seconds elapsed);
    /// From now on the calendar starts at `start` and moves with the frames alone.
    static void UseVirtualCalendar(DateTime start);
    /// Jumps the calendar, as a device that slept would see it.
    static void SkipCalendar(TimeSpan span);
};

}  // namespace velmora
