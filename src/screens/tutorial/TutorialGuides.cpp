/*
 * Two guides for the tutorial: a croupier who speaks and a hand that points. The croupier waits
 * beyond the left edge, and each new line first puts her back there, then slides her in while the
 * panel fades in and the text is typed. The hand plays a gesture that starts itself again on
 * completion until it is hidden. Its targets are functions asked every frame while the gesture
 * plays, so it keeps to its place when the view moves.
 */
#include "screens/tutorial/TutorialGuides.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr float CroupierVisibleX = 8;
// The picture is 380 wide, so 400 to the left carries it past its own width: it rests at -392.
constexpr float CroupierHiddenX = CroupierVisibleX - 400;
constexpr Color Paper = theme::color::Ivory;
constexpr ShapeStyle Speech = ShapeStyle{Paper, Color::Hex(0xF6EBCB), 40}.Shadowed(theme::color::Shadow, 20, 10);
constexpr TextStyle Line{40, Font::Regular, theme::color::PanelDark};

/// The picture's fingertip.
constexpr Vec2 HandPivot{0.36f, 0.96f};
/// As drawn at full scale; a press shrinks it to half.
constexpr float HandWidth = 250;
/// In world units: 300 of the interface's.
constexpr float TakeDistance = 4.5f;

}  // namespace

void Croupier::Build(SceneObject& root) {
    const auto name = kit::Box{kit::Label("Vuro", theme::Strong.Inked(theme::color::OnGold))};
    const auto panel = kit::Box{
        kit::Plate(Speech).Fill(),
        kit::Plate({Color::Hex(0xFAF3DE), Color::Hex(0xFAF3DE), 8}, 52, 52).Rotate(45).At(Anchor::Left, {-16, -20}),
        kit::Paragraph(_textInformative, Line).Align(Anchor::Left).Fill({48, 32}),
        name.Size(130, 48).Background(theme::GoldFill).At(Anchor::TopLeft, {44, 22})};
    kit::Build(root, kit::Picture("tutorial/croupier", 380)
                         .At(Anchor::TopLeft, {CroupierHiddenX, -40})
                         .With<ProtectedPlace>()
                         .Bind(_croupier));
    kit::Build(root,
               panel.Size(1130, 208).At(Anchor::TopLeft, {380, -46}).Alpha(0).With<ProtectedPlace>().Bind(_panel));
}

Tween Croupier::ShowInformative(std::string message) {
    // Ends whatever an interrupted line left running, so each line starts from an empty panel and
    // a croupier out of view.
    HideInformative(false);
    SoundManager::Play(SoundKey::Typing);
    Tween::MoveX(_croupier, CroupierVisibleX, 0.5s).Ease(Ease::OutCubic);
    Tween::Fade(_panel, 1, 0.25s);
    // Must come before the next statement, which moves the message away.
    const Tween typing = Tween::Typewriter(_textInformative, message, DurationText);
    _textInformative->SetMarkup(std::move(message));
    return typing;
}

// The panel and text go at once either way; only her slide out is animated, and without animation
// it jumps to its end.
void Croupier::HideInformative(bool animated) {
    Tween::Kill(_panel);
    _panel->SetAlpha(0);
    Tween::Kill(_textInformative);
    _textInformative->SetText("");
    Tween::Kill(_croupier);
    const Tween slide = Tween::MoveX(_croupier, CroupierHiddenX, 0.25s).Ease(Ease::OutCubic);
    if (!animated) slide.Complete();
}

void HandHelper::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Picture("tutorial/hand", HandWidth).Pivot(HandPivot).Rotate(18).Alpha(0).Bind(_hand));
}

void HandHelper::ShowTap(Target target) {
    _from = std::move(target);
    _to = nullptr;
    Loop();
}

void HandHelper::ShowTake(Target target) {
    // World y grows upward, so a target at (3, 2) makes the hand drag to (3, -2.5).
    ShowThrow(target, [target] { return target() - Vec2{0, TakeDistance}; });
}

void HandHelper::ShowThrow(Target from, Target to) {
    _from = std::move(from);
    _to = std::move(to);
    Loop();
}

/// Three seconds: a rest, a press, and then the drag or the release.
void HandHelper::Loop() {
    // Needed on each round, since a tap ends with the hand at scale 0 and a drag ends with its
    // travel at 1.
    Hide();
    _loop = Tween::Sequence(this)
                .Insert(1s, Tween::Scale(Object(), 0.5f, 0.5s).Ease(Ease::OutExpo))
                .Insert(1s, Tween::Fade(_hand, 1, 0.5s))
                .OnComplete([this] { Loop(); });
    if (_to) {
        // The fade starts slowly, so the hand stays visible for most of the drag.
        _loop.Insert(2s, Tween::Value(this, 0, 1, 1s, [this](float travel) { _travel = travel; }))
            .Insert(2s, Tween::Fade(_hand, 0, 1s).Ease(Ease::InExpo));
    } else {
        _loop.Insert(2s, Tween::Fade(_hand, 0, 0.5s))
            .Insert(2s, Tween::Scale(Object(), 0.0f, 0.5s).Ease(Ease::OutExpo))
            .AppendInterval(0.5s);
    }
}

void HandHelper::Hide() {
    _loop.Kill();
    _hand->SetAlpha(0);
    Object()->SetScale(1);
    _travel = 0;
}

void HandHelper::LateUpdate() {
    // Before the first gesture the targets are empty, and calling one would throw.
    if (!_loop.IsPlaying()) return;
    Object()->SetScreenPosition(Camera::ToScreen(_to ? glm::mix(_from(), _to(), _travel) : _from()));
}

}  // namespace velmora
