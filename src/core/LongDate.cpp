/*
 * Reads the date at the start of a text and has ICU write it out for a language, giving the text
 * back unchanged if either step fails.
 */
#include "core/LongDate.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <chrono>
#include <cstdio>
#include <limits>

namespace velmora {

std::string ToLongDate(const std::string& text, const std::string& languageTag) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u", &year, &month, &day) != 3) return text;
    const auto date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    if (year < 1 || !date.ok()) return text;

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(languageTag, status);
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    // No Julian dates, however early the year.
    calendar.setGregorianChange(std::numeric_limits<UDate>::lowest(), status);
    icu::SimpleDateFormat format(u"EEEE, d MMMM , yyyy", locale, status);
    // ICU calls do nothing once status holds a failure, so one check covers the steps above.
    if (U_FAILURE(status)) return text;
    format.setCalendar(calendar);

    // Midnight UTC goes with the GMT calendar, so the device's time zone cannot shift the day;
    // 2024-04-08 gives 1712534400000.
    const std::chrono::duration<UDate, std::milli> moment = std::chrono::sys_days(date).time_since_epoch();
    icu::UnicodeString formatted;
    std::string result;
    return format.format(moment.count(), formatted).toUTF8String(result);
}

}  // namespace velmora
