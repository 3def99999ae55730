#include "core/Regex.h"

#include <unicode/regex.h>

namespace velmora {
namespace {

/// ICU counts engine steps in tens of thousands, so the limit falls at the same place on every machine.
constexpr int TimeLimit = 10;

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, status));
    if (U_FAILURE(status)) throw std::invalid_argument(u_errorName(status));
    _compiled = std::make_shared<Compiled>(Compiled{std::move(compiled)});
}

Regex::Outcome Regex::Search(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    const auto subject = icu::UnicodeString::fromUTF8(text);
    const std::unique_ptr<icu::RegexMatcher> matcher(_compiled->pattern->matcher(subject, status));
    if (U_FAILURE(status)) return Outcome::GaveUp;
    matcher->setTimeLimit(TimeLimit, status);
    const bool found = matcher->find(status);
    if (U_FAILURE(status)) return Outcome::GaveUp;
    return found ? Outcome::Match : Outcome::NoMatch;
}

}  // namespace velmora
