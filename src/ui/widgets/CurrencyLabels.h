#pragma once

#include "core/GenericReward.h"
#include "ui/Kit.h"

namespace velmora {

/// The picture of a currency, such as "common/chip".
const char* SpriteOf(CurrencyType type);

/// An amount after its currency's icon, as large as they need.
class CurrencyLabel : public Component {
public:
    explicit CurrencyLabel(CurrencyType type = CurrencyType::Chip, const TextStyle& style = theme::Amount)
        : _rewardCurrency(type), _style(style) {}

    void SetValue(std::int64_t value);
    void SetValueWithK(std::int64_t value);
    void SetValueWithM(std::int64_t value);
    void SetCurrencyType(CurrencyType value);
    Text* Label() const { return _textValue; }
    Image* Icon() const { return _icon; }

protected:
    void Build(SceneObject& root) override;

private:
    CurrencyType _rewardCurrency;
    TextStyle _style;
    Image* _icon = nullptr;
    Text* _textValue = nullptr;
};

/// A chip and an amount.
class ChipLabel : public CurrencyLabel {
public:
    explicit ChipLabel(const TextStyle& style = theme::Amount) : CurrencyLabel(CurrencyType::Chip, style) {}

    void UpdateChips(std::int64_t chips) { SetValue(chips); }
    void UpdateChipsWithK(std::int64_t chips) { SetValueWithK(chips); }
    void UpdateChipsWithM(std::int64_t chips) { SetValueWithM(chips); }
};

/// The same on a pill that fits it.
class ChipLabelContainer : public ChipLabel {
public:
    using ChipLabel::ChipLabel;

    void UpdateText(std::string text) { Label()->SetText(std::move(text)); }

protected:
    void Build(SceneObject& root) override;
};

/// A ChipLabel whose chip, then amount, lands from above when it is first shown.
class AnimatedChipLabel : public ChipLabel {
public:
    using ChipLabel::ChipLabel;

protected:
    void WhenStarted() override;
};

struct CounterSettings {
    Seconds Duration = 5s;
    Seconds Delay = 0.1s;
    /// Counts on towards the target whenever the component is enabled.
    bool AnimateOnEnable = true;
    std::string Prefix;
    std::string Suffix;
};

/// Counts the text on its object from one amount to another, and ends on exactly that amount.
class IncreasingText : public Component {
public:
    explicit IncreasingText(CounterSettings settings = {}) : _settings(std::move(settings)) {}

    void StartTween();
    void UpdateValuesWithAnimation(std::int64_t targetValue, std::int64_t currentValue);
    void UpdateTargetValue(std::int64_t value) { UpdateValuesWithAnimation(value, _currentValue); }
    /// This count goes on while the component is disabled, and no later one replaces it.
    Task<> UpdateValuesAsync(std::int64_t targetValue, std::int64_t currentValue, Seconds duration);
    void Set(std::int64_t currentValue);
    void Reset() { Set(0); }
    void UpdateDuration(Seconds duration) { _settings.Duration = duration; }
    std::int64_t CurrentValue() const { return _currentValue; }

protected:
    void Build(SceneObject& root) override { _text = root.Get<Text>(); }
    void WhenEnabled() override;
    void WhenStarted() override { Show(_currentValue); }
    void WhenDisabled() override { _virtual.Kill(); }

private:
    Tween Count();
    void Show(std::int64_t value);

    CounterSettings _settings;
    Text* _text = nullptr;
    std::int64_t _currentValue = 0;
    std::int64_t _targetValue = 0;
    Tween _virtual;
};

/// Pops the text on its object up, floats it away and switches it off again, each time that it is switched on.
class CurrencyIncreasingText : public Component {
public:
    /// Writes the text and plays, also over a pop that is still running.
    void Pop(std::string text);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Vec2 _startingLocalPosition{};
};

namespace kit {
/// For an amount that never changes.
Node Amount(std::int64_t amount, CurrencyType type = CurrencyType::Chip, const TextStyle& style = theme::Amount);
Node Currency(CurrencyLabel*& label, CurrencyType type = CurrencyType::Chip, const TextStyle& style = theme::Amount);
Node Chips(ChipLabel*& label, const TextStyle& style = theme::Amount);
Node Counter(IncreasingText*& counter, const TextStyle& style = theme::Amount, CounterSettings settings = {});
/// Hidden until it pops; place it with At.
Node FloatingAmount(CurrencyIncreasingText*& text, const TextStyle& style = theme::Amount);
}  // namespace kit

}  // namespace velmora
