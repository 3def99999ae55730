/*
 * Writes the time left until a moment onto a text, and removes objects outside their dates. In
 * both countdowns the setters store the target and raise a flag, which Update picks up in the next
 * frame to start the run. From then on Update rewrites the text only when the next refresh is due,
 * and raises an event at the end. CountdownText can also hold fixed words, and follows a change of
 * language; CountdownText3D has its own simpler format and a tick of one second.
 */
#include "ui/widgets/Countdown.h"

#include "core/Helpers.h"

namespace velmora {
namespace {

using Form = CountdownSettings::Form;

/// Keeps a server's wild number from overflowing the calendar.
constexpr TimeSpan LongestCountdown = std::chrono::years(1000);

/// Nothing for a part that is 0.
std::string Part(std::int64_t count, std::string_view unit) {
    return count == 0 ? "" : fmt::format("{}{}", count, unit);
}

// A date alone means its midnight: "2030-01-05" is read as "2030-01-05 00:00:00", so as a last
// date it ends when that day begins.
DateTime ParseDate(const std::string& text) {
    return Helpers::ParseAsMysqlDate(text.find(' ') == std::string::npos ? text + " 00:00:00" : text);
}

}  // namespace

void CountdownText::Build(SceneObject& root) {
    _text = root.GetOrAdd<Text>();
    ListenUntilDestroyed(Localisation::OnLanguageChanged, [this] {
        // Makes the refresh due at once, so a running countdown is rewritten in the new language
        // by the next Update.
        _nextRefresh = {};
        if (_staticText) _text->SetText(_staticText->Text());
    });
}

void CountdownText::SetReadyAt(DateTime readyAt) {
    // A target that is already set is ignored, so a screen may pass the same one repeatedly
    // without the end being told again.
    if (readyAt == _readyAt || readyAt == DateTime::min()) return;
    _readyAt = readyAt;
    _staticText.reset();
    _timeLeftUpdated = true;
    // The time left shows at once: a screen held for its pictures runs no frame step, and would show without it
    // for a frame. The end, if it is already here, is still told in the next frame.
    if (const TimeSpan left = readyAt - Clock::UtcNow(); left >= 1s) WriteTimeLeft(left);
}

void CountdownText::SetReadyInMillis(std::int64_t milliseconds) {
    // A negative time gives a target in the past, which ends in the next frame.
    SetReadyAt(Clock::UtcNow() + std::clamp(TimeSpan(milliseconds), -LongestCountdown, LongestCountdown));
}

void CountdownText::SetAsStaticText(std::string value) {
    _text->SetText(std::move(value));
    _staticText.reset();
    _timeLeftUpdated = false;
    _readyAt.reset();
}

void CountdownText::SetAsStaticText(Localised value) {
    SetAsStaticText(value.Text());
    // Stored after the call above, because that overload clears it.
    _staticText = std::move(value);
}

void CountdownText::Update() {
    if (_readyAt && std::exchange(_timeLeftUpdated, false)) {
        _isRunning = true;
        Refresh();
    } else if (_isRunning && Clock::UtcNow() >= _nextRefresh) {
        Refresh();
    }
}

void CountdownText::Refresh() {
    const DateTime now = Clock::UtcNow();
    const TimeSpan left = _readyAt.value_or(now) - now;
    // The end comes with less than a second left, so the digits go down to 00:00:01 and never show
    // 00:00:00.
    if (left < 1s) {
        _isRunning = false;
        OnCountdownFinished.Raise();
        return;
    }
    WriteTimeLeft(left);
    // Just past the target's next whole second, so that frame lengths never add up to a skipped number.
    const TimeSpan nextSecond = left % 1s + 1ms;
    // With 65.4 s left, Digits shows 00:01:05 and refreshes after 0.401 s, when 64.999 s are left
    // and it shows 00:01:04. The other forms drop seconds above a minute, so 30 s is often enough
    // for them.
    _nextRefresh = now + (_settings.Format == Form::Digits || left < 1min ? nextSecond : TimeSpan(30s));
}

void CountdownText::WriteTimeLeft(TimeSpan left) {
    _text->SetText(Localisation::Get(_settings.Prefix) + TimeText(left, _settings.Format) + _settings.Suffix);
}

// Digits let the hours run past 24, so 26 h 5 min reads 26:05:00. In words the two largest units
// stay: the same time gives 1 day and 2 hours, without the minutes.
std::string CountdownText::TimeText(TimeSpan left, Form format) {
    const std::int64_t hours = left / 1h, minutes = left / 1min % 60, seconds = left / 1s % 60;
    if (format == Form::Digits) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (format == Form::DigitsWithoutSeconds) return fmt::format("{:02}:{:02}", hours, minutes);
    if (left < 1min) return Part(seconds, Localisation::Get("sn"));
    std::string text = left < 24h
                           ? Part(hours, Localisation::Get("sa ")) + Part(minutes, Localisation::Get("dk"))
                           : Part(hours / 24, Localisation::Get("gün ")) + Part(hours % 24, Localisation::Get("sa "));
    // The larger unit carries the space before the next, which is not shown when that one is 0.
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void CountdownText3D::SetReadyAt(DateTime readyAt) {
    if (readyAt == _readyAt || readyAt == DateTime::min()) return;
    _readyAt = readyAt;
    _timeLeftUpdated = true;
}

void CountdownText3D::SetReadyInSeconds(double seconds) {
    // Written as a negation so that NaN is turned away too, along with 0 and less.
    if (!(seconds > 0)) return;
    // The limit is applied while the value is still floating point, since a huge number would not
    // fit the integer that the cast produces.
    const Seconds span = std::min<Seconds>(Seconds(seconds), LongestCountdown);
    SetReadyAt(Clock::UtcNow() + std::chrono::duration_cast<TimeSpan>(span));
}

void CountdownText3D::SetAsStaticText(std::string value) {
    _text->SetText(std::move(value));
    _timeLeftUpdated = false;
    _readyAt.reset();
}

void CountdownText3D::Update() {
    if (!_isRunning) return StopCountdown();
    // Only a countdown at rest is refreshed at once; a new target given during a run shows at the
    // next tick.
    if (_readyAt && std::exchange(_timeLeftUpdated, false) && !std::exchange(_isCounting, true)) _nextRefresh = {};
    if (!_isCounting || Clock::Time() < _nextRefresh) return;
    if (!_readyAt || *_readyAt < Clock::UtcNow()) return StopCountdown();

    const TimeSpan left = *_readyAt - Clock::UtcNow();
    const auto time = left < 1min ? Part(left / 1s, "s") : Part(left / 1h, "h ") + Part(left / 1min % 60, "m");
    _text->SetText(_prefix + time + _suffix);
    _nextRefresh = Clock::Time() + 1s;
}

void CountdownText3D::StopCountdown() {
    // Update calls this in each frame while stopped, and the exchange lets the events out once per
    // run.
    if (!std::exchange(_isCounting, false)) return;
    OnTimerPaused.Raise();
    OnTimerFinished.Raise();
    _isRunning = false;
}

// Both dates are in the device's local time, and their exact moments still count as valid. They
// are compared at the start alone, so an object on screen when its date passes stays.
void RemoveAfterDate::WhenStarted() {
    const DateTime localNow = Clock::UtcNow() + Clock::LocalOffset(Clock::UtcNow());
    if (localNow > ParseDate(_validUntilDate) || localNow < ParseDate(_validFromDate)) Destroy();
}

kit::Node kit::Countdown(CountdownText*& countdown, const TextStyle& style, CountdownSettings settings) {
    return Label("", style).As(countdown, std::move(settings));
}

}  // namespace velmora
