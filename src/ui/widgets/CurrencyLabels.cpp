/*
 * Shows amounts of currency as an icon beside a number, and animates numbers that count or pop.
 * The labels create their icon and text in Build, so the setters need it to have run.
 * IncreasingText sends each step of a count through Show, which also stores the amount, so that a
 * later count can start from the one on display. CurrencyIncreasingText is driven by its active
 * state: switching it on plays the pop, and switching it off cleans up after it.
 */
#include "ui/widgets/CurrencyLabels.h"

#include "core/Helpers.h"

namespace velmora {
namespace {

constexpr float IconToText = 1.25f;
constexpr float InitialScale = 4;
constexpr float PopRise = 50;

}  // namespace

// A type that is neither gem nor key gets the chip picture, so a caller with another kind of
// amount has to set the icon itself.
const char* SpriteOf(CurrencyType type) {
    if (type == CurrencyType::Gem) return "common/gem";
    return type == CurrencyType::Key ? "common/key" : "common/chip";
}

void CurrencyLabel::Build(SceneObject& root) {
    // A style of size 40 gives an icon of 50 and a gap of 10.
    const float iconSize = _style.Size * IconToText;
    kit::BuildOn(root, kit::Row{kit::Picture(_icon, SpriteOf(_rewardCurrency), iconSize, iconSize),
                                kit::Label(_textValue, _style, "0")}
                           .Gap(iconSize / 5));
}

void CurrencyLabel::SetValue(std::int64_t value) {
    _textValue->SetText(Helpers::ToCurrency(value));
}
void CurrencyLabel::SetValueWithK(std::int64_t value) {
    _textValue->SetText(Helpers::ToCurrencyWithK(value));
}
void CurrencyLabel::SetValueWithM(std::int64_t value) {
    _textValue->SetText(Helpers::ToCurrencyWithM(value));
}

void CurrencyLabel::SetCurrencyType(CurrencyType value) {
    _rewardCurrency = value;
    _icon->SetSprite(SpriteOf(value));
}

void ChipLabelContainer::Build(SceneObject& root) {
    root.Add<Shape>(theme::Pill);
    ChipLabel::Build(root);
    // Fetched only after the base Build, which lays out the row on this same object.
    root.Get<LayoutGroup>()->SetPadding({10, 9, 26, 9});
}

void AnimatedChipLabel::WhenStarted() {
    // Transparent rather than off, so that the chip keeps its place in the row.
    Label()->SetAlpha(0);
    // The amount stays invisible until the chip has landed, so the two animations take two seconds
    // together.
    Tween::Scale(Icon()->Object(), 1.0f, 1s).From(InitialScale).OnComplete([this] {
        Label()->SetAlpha(1);
        Tween::Scale(Label()->Object(), 1.0f, 1s).From(InitialScale);
    });
}

void IncreasingText::WhenEnabled() {
    if (_settings.AnimateOnEnable) StartTween();
}

// Ends the running count first, since two at once would both write to the text. The new one starts
// at the amount last shown.
void IncreasingText::StartTween() {
    _virtual.Kill();
    _virtual = Count();
}

void IncreasingText::UpdateValuesWithAnimation(std::int64_t targetValue, std::int64_t currentValue) {
    _targetValue = targetValue;
    _currentValue = currentValue;
    StartTween();
}

Task<> IncreasingText::UpdateValuesAsync(std::int64_t targetValue, std::int64_t currentValue, Seconds duration) {
    _targetValue = targetValue;
    _currentValue = currentValue;
    // The duration is stored in the settings, so later counts use it too.
    _settings.Duration = duration;
    _virtual.Kill();
    co_await Count();
}

void IncreasingText::Set(std::int64_t currentValue) {
    _virtual.Kill();
    // The target moves as well, or the next enabling would count off towards the old one.
    _targetValue = currentValue;
    Show(currentValue);
}

Tween IncreasingText::Count() {
    return Tween::Amount(this, _currentValue, _targetValue, _settings.Duration,
                         [this](std::int64_t value) { Show(value); })
        .Delay(_settings.Delay)
        .Ease(Ease::OutSine);
}

void IncreasingText::Show(std::int64_t value) {
    _currentValue = value;
    // Without a text on the object the amount is still kept, and CurrentValue still answers.
    if (_text) _text->SetText(_settings.Prefix + Helpers::ToCurrency(value) + _settings.Suffix);
}

// Switching off ends a pop that is still playing and puts the object back through WhenDisabled.
// Switching on then starts the new one from there.
void CurrencyIncreasingText::Pop(std::string text) {
    SetActive(false);
    Object()->Get<Text>()->SetText(std::move(text));
    SetActive(true);
}

void CurrencyIncreasingText::WhenEnabled() {
    auto* text = Object()->Get<Text>();
    _startingLocalPosition = Object()->Position();
    // The last pop may have faded the text to 0.
    text->SetAlpha(1);
    // It grows until 0.5s, rests, rises from 1.5s to 2.5s and fades from 1.75s to 2.75s, and then
    // switches itself off.
    Tween::Sequence(this)
        .Append(Tween::Scale(Object(), 1.0f, 0.5s).From(0).Ease(Ease::OutBack))
        .Insert(1.5s, Tween::MoveY(Object(), _startingLocalPosition.y + PopRise, 1s))
        .Insert(1.75s, Tween::Fade(text, 0, 1s))
        .OnComplete([this] { SetActive(false); });
}

void CurrencyIncreasingText::WhenDisabled() {
    Tween::Kill(this);
    // Without this each pop would start where the last one ended, up to 50 higher.
    Object()->SetPosition(_startingLocalPosition);
    // Cut short by its screen closing, it must not play again when that screen comes back.
    SetActive(false);
}

kit::Node kit::Amount(std::int64_t amount, CurrencyType type, const TextStyle& style) {
    // The lambda holds copies, because it runs when the node is built and the caller's style may
    // be gone by then.
    return Node("amount", [=](SceneObject& object) { object.Add<CurrencyLabel>(type, style)->SetValue(amount); });
}
kit::Node kit::Currency(CurrencyLabel*& label, CurrencyType type, const TextStyle& style) {
    return Widget(label, type, style);
}
kit::Node kit::Chips(ChipLabel*& label, const TextStyle& style) {
    return Widget(label, style);
}
kit::Node kit::Counter(IncreasingText*& counter, const TextStyle& style, CounterSettings settings) {
    return Label("0", style).As(counter, std::move(settings));
}
kit::Node kit::FloatingAmount(CurrencyIncreasingText*& text, const TextStyle& style) {
    // Hidden from the start, because being switched on is what plays the pop.
    return Label("", style.Outlined(3, theme::color::NightDark)).As(text).Hidden();
}

}  // namespace velmora
