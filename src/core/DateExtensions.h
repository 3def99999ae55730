#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"

/// The server's date texts, and durations as the player reads them. Moments stay in UTC, so that an elapsed time is
/// always `Clock::UtcNow() - moment`; only ToLocalTime leaves it.
namespace velmora::DateExtensions {

/// Reads "yyyy-MM-dd HH:mm:ss.f". Throws std::invalid_argument for anything else.
DateTime ParseMysqlDateWithTenths(std::string_view text);
/// The same, but the present moment when the text is anything else.
DateTime ToMysqlDateTime(std::string_view text);
/// The same text as "dd.MM.yyyy HH:mm:ss", on the server's clock; logged and empty when it cannot be read.
std::string FromMysqlToTurkishReadableString(std::string_view text);
/// Throws std::out_of_range outside the years 1 to 9999.
DateTime UnixTimestampToDateTime(std::int64_t unixTimeStamp);

/// What a calendar and a clock show.
struct CalendarTime {
    int Year, Month, Day, Hour, Minute, Second;
};
CalendarTime ToUtcTime(DateTime moment);
CalendarTime ToLocalTime(DateTime moment);

std::string ToReadableString(TimeSpan span, bool showSeconds = false);
/// With plural marks, and empty when there is nothing to tell.
std::string ToShortReadableString(TimeSpan span, bool showSeconds = false);
std::string ToShortReadableAgoString(TimeSpan span, double justNowSecondsThreshold);
/// "mm:ss", or "hh:mm:ss" from an hour up. A negative span shows as zero.
std::string ToCountdownString(TimeSpan timeSpan);
std::string ToCountdownString(int totalSeconds);

}  // namespace velmora::DateExtensions
