/*
 * Converts between MySQL date text, Unix time, calendar fields and the phrases in which durations
 * are shown. One strict parser throws on bad text, and its two wrappers differ in how they take
 * that failure: one answers with the present moment, the other with empty text. Durations are
 * split once into whole days, hours, minutes and seconds, and the wording functions choose among
 * those parts.
 */
#include "core/DateExtensions.h"

#include "core/Helpers.h"
#include "core/Localisation.h"
#include "engine/base/Log.h"

namespace velmora::DateExtensions {
namespace {

using namespace std::chrono;

/// One unit's share of a duration.
struct Portion {
    std::int64_t Count;
    const char* WordKey;

    std::string Word() const { return Localised(WordKey); }
};

struct Portions {
    // Each count is what the next larger unit leaves over, while days have no upper bound: 90061
    // seconds become 1 day, 1 hour, 1 minute and 1 second.
    explicit Portions(TimeSpan span)
        : Days{span / 24h, "Common.Date.Days"},
          Hours{span / 1h % 24, "Common.Date.Hours"},
          Minutes{span / 1min % 60, "Common.Date.Minutes"},
          Seconds{span / 1s % 60, "Common.Date.Seconds"} {}

    Portion Days, Hours, Minutes, Seconds;
};

std::string JustNow() {
    return Localised("Common.Date.JustNow");
}

// Units with a zero count are left out, so a span under a minute gives empty text unless seconds
// are shown.
std::string Spell(TimeSpan span, bool showSeconds, std::string_view pluralMark) {
    const auto spell = [&](const Portion& portion) {
        return fmt::format("{} {}{}", portion.Count, portion.Word(), portion.Count == 1 ? "" : pluralMark);
    };
    const Portions portions(span);
    std::string text;
    for (const Portion& portion : {portions.Days, portions.Hours, portions.Minutes}) {
        if (portion.Count != 0) text += spell(portion) + ' ';
    }
    if (showSeconds && portions.Seconds.Count != 0) text += spell(portions.Seconds);
    // The larger units are each followed by a space, so a word or mark ending in a comma would
    // leave ", " hanging after the last one.
    if (text.ends_with(", ")) text.resize(text.size() - 2);
    return text;
}

}  // namespace

DateTime ParseMysqlDateWithTenths(std::string_view text) {
    const auto dot = text.find('.');
    // The first dot must be the last character but one, so exactly one digit follows: "05.3"
    // passes this test, "05" and "05.30" do not.
    if (dot == std::string_view::npos || dot + 2 != text.size() || text.back() < '0' || text.back() > '9') {
        throw std::invalid_argument(fmt::format("{:?} is not a date and time with tenths", text));
    }
    return Helpers::ParseAsMysqlDate(text.substr(0, dot)) + (text.back() - '0') * 100ms;
}

DateTime ToMysqlDateTime(std::string_view text) {
    try {
        return ParseMysqlDateWithTenths(text);
    } catch (const std::invalid_argument&) {
        return Clock::UtcNow();
    }
}

std::string FromMysqlToTurkishReadableString(std::string_view text) {
    std::string readable;
    Guarded("reading a date", [&] {
        const auto time = ToUtcTime(ParseMysqlDateWithTenths(text));
        // Assigned as the last step, so a failure before it leaves the text empty.
        readable = fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", time.Day, time.Month, time.Year, time.Hour,
                               time.Minute, time.Second);
    });
    return readable;
}

DateTime UnixTimestampToDateTime(std::int64_t unixTimeStamp) {
    const sys_seconds moment{seconds(unixTimeStamp)};
    // 253402300799, the last second of the year 9999, passes; one more is refused.
    if (moment < sys_days(1y / 1 / 1) || moment >= sys_days(10000y / 1 / 1)) {
        throw std::out_of_range(fmt::format("the Unix time {} is out of range", unixTimeStamp));
    }
    return moment;
}

CalendarTime ToUtcTime(DateTime moment) {
    // Rounding down instead of towards zero keeps the time of day from going negative before 1970:
    // one second before the epoch is 23:59:59 on 31 December 1969.
    const auto midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const auto second = static_cast<int>((moment - midnight) / 1s);
    return {.Year = static_cast<int>(date.year()),
            .Month = static_cast<int>(static_cast<unsigned>(date.month())),
            .Day = static_cast<int>(static_cast<unsigned>(date.day())),
            .Hour = second / 3600,
            .Minute = second / 60 % 60,
            .Second = second % 60};
}

CalendarTime ToLocalTime(DateTime moment) {
    // The offset is asked for the moment itself, not for the present. The sum is no longer a UTC
    // moment and serves only to read the fields.
    return ToUtcTime(moment + Clock::LocalOffset(moment));
}

std::string ToReadableString(TimeSpan span, bool showSeconds) {
    const auto text = Spell(span, showSeconds, "");
    return text.empty() ? JustNow() : text;
}

std::string ToShortReadableString(TimeSpan span, bool showSeconds) {
    return Spell(span, showSeconds, Localised("Common.Date.PluralMark").Text());
}

std::string ToShortReadableAgoString(TimeSpan span, double justNowSecondsThreshold) {
    // A negative span is below any threshold above zero and reads as "just now".
    if (Seconds(span).count() < justNowSecondsThreshold) return JustNow();
    if (span > days(30)) return Localised("Bir süre önce");
    const Portions portions(span);
    // Only the largest unit is told: 26 hours read as 1 day, and the other 2 hours are dropped.
    const Portion& largest = span > 24h    ? portions.Days
                             : span > 1h   ? portions.Hours
                             : span > 1min ? portions.Minutes
                                           : portions.Seconds;
    return fmt::format("{} {} {}", largest.Count, largest.Word(), std::string(Localised("Common.Date.Ago")));
}

std::string ToCountdownString(TimeSpan timeSpan) {
    const auto total = std::max<std::int64_t>(timeSpan / 1s, 0);
    const auto text = fmt::format("{:02}:{:02}", total / 60 % 60, total % 60);
    // Hours do not roll over into days. 3725 seconds give "01:02:05", and 100 hours give
    // "100:00:00".
    return total >= 3600 ? fmt::format("{:02}:{}", total / 3600, text) : text;
}

std::string ToCountdownString(int totalSeconds) {
    return ToCountdownString(seconds(totalSeconds));
}

}  // namespace velmora::DateExtensions
