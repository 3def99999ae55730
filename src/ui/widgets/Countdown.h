#pragma once

#include "ui/Kit.h"

namespace velmora {

struct CountdownSettings {
    /// Units is "3sa 25dk", Digits "03:25:09" and DigitsWithoutSeconds "03:25".
    enum class Form { Units, Digits, DigitsWithoutSeconds };

    Form Format = Form::Units;
    /// A localisation key, or a plain text.
    std::string Prefix;
    std::string Suffix;
};

/// Writes the time left until a moment into the text on its object.
class CountdownText : public Component {
public:
    explicit CountdownText(CountdownSettings settings = {}) : _settings(std::move(settings)) {}

    /// Less than a second is left. The label keeps its last text.
    Event<> OnCountdownFinished;

    /// Shows the time left at once and counts from the next frame, unless that is the target already.
    void SetReadyAt(DateTime readyAt);
    void SetReadyInMillis(std::int64_t milliseconds);
    /// A countdown that is running finishes at its next step.
    void SetAsStaticText(std::string value);
    /// The same, in whichever language is chosen later.
    void SetAsStaticText(Localised value);
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool isRunning) { _isRunning = isRunning; }
    Text* Label() const { return _text; }

    static std::string TimeText(TimeSpan left, CountdownSettings::Form format);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override { _timeLeftUpdated = true; }
    void WhenDisabled() override { _isRunning = false; }
    void Update() override;

private:
    void Refresh();
    void WriteTimeLeft(TimeSpan left);

    CountdownSettings _settings;
    Text* _text = nullptr;
    std::optional<DateTime> _readyAt;
    std::optional<Localised> _staticText;
    DateTime _nextRefresh;
    bool _timeLeftUpdated = false;
    bool _isRunning = false;
};

/// A countdown for a text of the world, which runs only while its owner keeps IsRunning set.
class CountdownText3D : public Component {
public:
    explicit CountdownText3D(std::string prefix = {}, std::string suffix = {})
        : _prefix(std::move(prefix)), _suffix(std::move(suffix)) {}

    /// Both are raised, in this order, whenever a running countdown stops.
    Event<> OnTimerPaused;
    Event<> OnTimerFinished;

    void SetReadyAt(DateTime readyAt);
    void SetReadyInSeconds(double seconds);
    void SetAsStaticText(std::string value);
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool isRunning) { _isRunning = isRunning; }

protected:
    void Build(SceneObject& root) override { _text = root.GetOrAdd<Text>(); }
    void WhenEnabled() override { _timeLeftUpdated = true; }
    void WhenDisabled() override { StopCountdown(); }
    void Update() override;

private:
    void StopCountdown();

    std::string _prefix, _suffix;
    Text* _text = nullptr;
    std::optional<DateTime> _readyAt;
    Seconds _nextRefresh{};
    bool _timeLeftUpdated = false;
    bool _isRunning = false;
    bool _isCounting = false;
};

/// Destroys its object when it starts outside a window of local dates, "yyyy-MM-dd" with or without "HH:mm:ss".
class RemoveAfterDate : public Component {
public:
    RemoveAfterDate(std::string validFromDate, std::string validUntilDate)
        : _validFromDate(std::move(validFromDate)), _validUntilDate(std::move(validUntilDate)) {}

protected:
    void WhenStarted() override;

private:
    std::string _validFromDate, _validUntilDate;
};

namespace kit {
Node Countdown(CountdownText*& countdown, const TextStyle& style = theme::Strong, CountdownSettings settings = {});
}  // namespace kit

}  // namespace velmora
