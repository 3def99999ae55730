/*
 * Gives buttons and texts small behaviours: fading or greying while a button is off, opening a
 * screen, following links and copying text. The two that change looks read the button's state once
 * at the start and again at each OnInteractableChanged, while the others act on taps.
 */
#include "ui/widgets/ButtonBehaviours.h"

#include "core/DeviceServices.h"
#include "engine/draw/Markup.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float DisabledAlpha = 0.5f;
constexpr Color MutedGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Vec2 CopyMovePosition{0, 60};

}  // namespace

void LabeledButtonNew::WhenStarted() {
    _button = Object()->GetOrAdd<Button>();
    _textLabel = _button->Label();
    if (!_textLabel) return;
    // Taken before the first SetTint, or a button that starts disabled would keep its faded colour
    // as the default.
    _defaultColor = _textLabel->Tint();
    _textLabel->SetTint(LabelColor());
    ListenUntilDestroyed(_button->OnInteractableChanged, [this] {
        const Color color = LabelColor();
        Log::Info("_textLabel.color set to RGBA({}, {}, {}, {})", color.R, color.G, color.B, color.A);
        // A button switched off and on within the half second would otherwise have two tweens
        // pulling at one tint.
        Tween::Kill(_textLabel);
        Tween::Tint(_textLabel, color, 0.5s);
    });
}

Color LabeledButtonNew::LabelColor() const {
    return _button->IsInteractable() ? _defaultColor : _defaultColor.WithAlpha(DisabledAlpha);
}

void MutedButton::WhenAwake() {
    if (_hasIcon) {
        _iconCanvasGroup = Object()->GetInChildren<CanvasGroup>();
        if (!_iconCanvasGroup) Log::Error("Icon should have canvas group!");
    }
    if (_hasLabel) _label = _button->Label();
    ListenUntilDestroyed(_button->OnInteractableChanged, &MutedButton::Refresh);
    Refresh();
}

// Unlike LabeledButtonNew, this changes at once, and an enabled label turns white whatever tint it
// had before. A missing icon or label is passed over.
void MutedButton::Refresh() const {
    if (_iconCanvasGroup) _iconCanvasGroup->SetAlpha(IsInteractable() ? 1 : DisabledAlpha);
    if (_label) _label->SetTint(IsInteractable() ? Color::White : MutedGrey);
}

void ViewButton::WhenEnabled() {
    Listen(_button->OnClick, [this] {
        if (_viewKey != ViewKey::Unassigned) ViewManager::Instance()->Show(_viewKey);
    });
}

void ClickableLinkUI::OnPointerClick(const PointerEvent& pointer) {
    auto* text = Object()->Get<Text>();
    const auto id = text ? text->LinkAt(pointer.Position) : std::nullopt;
    if (!id) return;
    if (id->starts_with("http://") || id->starts_with("https://")) {
        DeviceServices::Launch->OpenUrl(*id);
        return;
    }
    // The event carries the words shown, not the link's id. In "Read rules here" a link over
    // "rules" spans 5 to 10, so 5 characters are cut from the plain text.
    for (const auto& span : Markup::Parse(text->Source()).Spans) {
        if (span.Tag == "link" && span.Value == *id) {
            ClickedOnLink.Raise(text->Plain().substr(span.Begin, span.End - span.Begin));
            return;
        }
    }
}

void CopyToClipboardButton::Build(SceneObject& root) {
    _button = root.GetOrAdd<Button>();
    // The wide box lets the note be longer than a small button.
    kit::Build(root, kit::Box{kit::Row{kit::Label(Localised("Common.Copied"), theme::Strong.Sized(26))}
                                  .Background(theme::GreenFill.Shadowed(theme::color::Shadow, 8, 3))
                                  .Pad({22, 8})
                                  .Alpha(0)
                                  .Bind(_textCopied)}
                         .Width(400)
                         .At(Anchor::Centre));
}

void CopyToClipboardButton::Copy() {
    if (!_textToCopy) {
        Log::Error("Text is not defined!");
        return;
    }
    GameExtensions::CopyToClipboard(_textToCopy->Plain());
    auto* note = _textCopied->Object();
    // A tap while the note still shows starts it afresh. It rises and grows for 0.5 s, stays until
    // 1.5 s and is gone at 2 s.
    Tween::Kill(_textCopied);
    Tween::Sequence(_textCopied)
        .Append(Tween::Fade(_textCopied, 1, 0.5s).From(0))
        .Join(Tween::Move(note, CopyMovePosition, 0.5s).From(Vec2{}))
        .Join(Tween::Scale(note, 1.0f, 0.5s).From(0).Ease(Ease::OutBack))
        .Insert(1.5s, Tween::Fade(_textCopied, 0, 0.5s));
}

}  // namespace velmora
