/*
 * Builds the ornaments on the felt and drives their looks from game events. TableDecorations
 * creates the objects, hangs a component on each, and sets their places when enabled and at each
 * resize; from then on the components run by themselves. They share no state: those that follow
 * the game hear its events, and most read what they need from GameManager instead of keeping a
 * copy. Where a new look may overtake a running tween, that tween is killed first, or it would go
 * on writing over the new value.
 */
#include "screens/table/TableDecorations.h"

#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"
#include "screens/table/TableHeader.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

// Wholly transparent. A picture with this tint stays active and keeps its place and size, so it
// can be tinted back at any time.
constexpr Color Unlit{0, 0, 0, 0};
/// Soft pictures need no more pixels than this.
constexpr int SoftPixels = 256;

constexpr Vec2 RimSize{11.2f, 5.2f};
// Strength of the rim's shine at the far end of its sweep; SetShine scales it down from there.
constexpr float MaxShine = 0.25f;

constexpr Vec2 SpotlightSize{9, 7};
constexpr Color SpotlightColor = Color::Hex(0xFFF3C4, 0.42f);
struct Pose {
    float Rotation;
    Vec2 Scale;
};
// Scales apply to SpotlightSize: 9 by 7 becomes 13.5 by 7 on the player's own turn, and 7.2 by
// 2.1, turned half round, on anyone else's.
constexpr Pose OwnTurn{0, {1.5f, 1}};
constexpr Pose OthersTurn{180, {0.8f, 0.3f}};

constexpr int LightCount = 10;
constexpr float LightAlpha = 0.25f;
// With ten lights the last sets off after 9 × 0.05 = 0.45s and is done at 0.7s.
constexpr Seconds DelayPerLight = 0.05s;
constexpr Seconds LightDuration = 0.25s;

GameManager& Game() {
    return *GameManager::Instance();
}

SceneObject* AddSoftSprite(SceneObject& parent, const std::string& picture, Vec2 size) {
    Image* image = AddSprite(parent, picture, size, TableOrder::Decoration);
    image->SetMaxPixels(SoftPixels);
    return image->Object();
}

/// A wash of colour over the felt, and an emblem printed on either side of the stack; a long name takes two lines.
SceneObject* AddCloth(SceneObject& parent, Color wash, const std::string& picture, const std::string& key, float side) {
    SceneObject* cloth = parent.AddChild(picture, false);
    // One below the emblem's order, so that the wash never covers the print.
    kit::Build(*cloth, kit::Plate({wash}, 200, 200))->Get<Shape>()->SetSortingOrder(TableOrder::Decoration - 1);
    const kit::Node emblem =
        kit::Column{kit::Picture(picture, 92, 92), kit::Paragraph(Localised(key), theme::Amount.Sized(23)).Width(160)};
    // A side of -1 puts the emblem 250 to the left, 1 puts it 250 to the right.
    AddWorldPanel(*cloth, TableOrder::Decoration, emblem.Gap(2).Alpha(0.6f).Offset({side * 250, 0}));
    return cloth;
}

}  // namespace

void TableDecorations::Build(SceneObject& root) {
    _environment = root.AddChild("environment");
    _environment->Add<TableEnvironmentController>();
    _glow = AddSoftSprite(root, "table/edge_glow", {1, 1});
    _glow->Add<TableGlowController>();

    _spotlight = AddSoftSprite(root, "table/spotlight", SpotlightSize);
    // The beam turns and stretches about its pivot. FitScreen puts that on the table's centre, so
    // the top edge stays there in both poses.
    _spotlight->SetPivot(Anchor::Top);
    _spotlight->Add<TableTurnSpotlight>();

    _rim = AddSprite(root, "table/rim", RimSize, TableOrder::Decoration)->Object();
    _rim->Add<TableOutsideGlowAnimation>();
    _rim->Add<GameStateVisibilityManagerSpriteRenderer>(std::vector{GameState::WinnerScreen});

    _lights = root.AddChild("lights");
    // FitScreen reaches these by index up to LightCount, so nothing else may be added among them.
    for (int light = 0; light < LightCount; ++light) AddSoftSprite(*_lights, "common/glow", {3.4f, 1.7f});
    _lights->Add<TableLights>();
}

void TableDecorations::WhenEnabled() {
    Listen(Screen::OnResized, &TableDecorations::FitScreen);
    FitScreen();
}

// Needs everything Build makes. The glow follows the whole view, the rest follow the table, whose
// centre may differ from the view's.
void TableDecorations::FitScreen() {
    const TableGeometry table = TableGeometry::Current();
    for (SceneObject* centred : {_environment, _rim, _spotlight}) centred->SetPosition(table.Centre());
    _glow->SetPosition(table.View().Centre());
    // Replaces the 1 by 1 size from Build; the extra hundredth carries the picture's border just
    // past the view.
    _glow->SetSize(table.View().Size * 1.01f);
    for (int light = 0; light < LightCount; ++light) {
        // Each light stands in the middle of its tenth of the rack's width: 0.05, 0.15 and so on
        // to 0.95.
        _lights->Child(light)->SetPosition(table.Rack().At({(static_cast<float>(light) + 0.5f) / LightCount, 1}));
    }
}

void TableEnvironmentController::Build(SceneObject& root) {
    _tableCarpanli = AddCloth(root, Color::Hex(0x3B1F86, 0.5f), "table/multiplier", "Table.Emblem.Carpanli", -1);
    _tableDoubleCanak = AddCloth(root, Color::Hex(0x0B3C7A, 0.4f), "ending/canak", "Table.Emblem.DoubleCanak", 1);
}

void TableEnvironmentController::WhenEnabled() {
    Listen(TableView::OnTableViewAdded, &TableEnvironmentController::Refresh);
    Listen(GameManager::OnJoinedTable, &TableEnvironmentController::Refresh);
    Listen(GameManager::OnTableSynced, &TableEnvironmentController::Refresh);
    Listen(GameManager::OnDoubleCanakChanged, [this] { _tableDoubleCanak->SetActive(Game().IsDoubleCanak()); });
}

// Reads both flags afresh, so it can run after any event, any number of times.
void TableEnvironmentController::Refresh() {
    _tableCarpanli->SetActive(Game().IsCarpanli());
    _tableDoubleCanak->SetActive(Game().IsDoubleCanak());
}

void TableGlowController::WhenEnabled() {
    Reset();
    Listen(GameManager::OnGameStarted, &TableGlowController::Reset);
    Listen(GameManager::OnJoinedTable, &TableGlowController::Reset);
    Listen(GameManager::OnEndingClosed, &TableGlowController::Reset);
    Listen(GameManager::OnGameReset, &TableGlowController::Reset);
    // Waits for the header's badge to land, so the edge lights up only after the badge has flown
    // in. Reset darkens it again.
    Listen(TableHeader::OnColoredIconAnimationComplete, [sprite = Object()->Get<Image>()] {
        Tween::Kill(sprite);
        Tween::Tint(sprite, GlowColor, 1s).Ease(Ease::OutQuad);
    });
}

void TableGlowController::Reset() {
    auto* sprite = Object()->Get<Image>();
    Tween::Kill(sprite);
    sprite->SetTint(Unlit);
}

void TableOutsideGlowAnimation::WhenEnabled() {
    // A pass is three seconds of sweep and one of rest. Yoyo plays the next one backwards, so the
    // two rests meet at the far end.
    _sequence = Tween::Sequence(this)
                    .Append(Tween::Value(this, 0, 1, 3s, [this](float at) { SetShine(at); }).Ease(Ease::OutSine))
                    .AppendInterval(1s)
                    .Loops(Tween::Forever, LoopType::Yoyo);
}

void TableOutsideGlowAnimation::WhenDisabled() {
    // Kill first: a living sequence would set the shine again after the reset.
    _sequence.Kill();
    SetShine(0);
}

// Place and strength grow together: at 0 there is no shine, and halfway it has a strength of
// 0.125.
void TableOutsideGlowAnimation::SetShine(float progress) {
    auto* sprite = Object()->Get<Image>();
    sprite->SetShineLocation(progress);
    sprite->SetShineLook(MaxShine * progress);
}

void CardShineRotator::WhenEnabled() {
    auto* sprite = Object()->Get<Image>();
    sprite->SetShineLocation(0.5f);
    // The tween runs in radians and the shine takes degrees, so half a turn, 3.14, becomes 180. A
    // full turn ends where it began, which hides the seam between loops.
    Tween::Value(this, 0, EndingRotation, 3s,
                 [sprite](float angle) { sprite->SetShineLook(0.5f, 0.2f, angle / EndingRotation * 360); })
        .Ease(Ease::OutSine)
        .Loops(Tween::Forever, LoopType::Incremental);
}

void CardShineRotator::WhenDisabled() {
    Tween::Kill(this);
    Object()->Get<Image>()->SetShineLocation(0);
}

void TableWarningGlow::Build(SceneObject& root) {
    // Starts at zero alpha, so nothing shows until extra time begins.
    _canvasGroup = root.Add<CanvasGroup>(0.0f);
    auto* edge = root.Add<Image>("table/edge_glow", Image::Mode::Stretch);
    edge->SetMaxPixels(SoftPixels);
    edge->SetTint(theme::color::RedLight);
}

void TableWarningGlow::WhenEnabled() {
    Listen(TurnController::OnExtraTimeStartedForPlayer, [this] {
        // Back to zero first, so that the pulse always swings between 0 and 1 and two loops never
        // run on one group.
        Stop();
        Tween::Fade(_canvasGroup, 1, 1s).Ease(Ease::OutSine).Loops(Tween::Forever, LoopType::Yoyo);
    });
    Listen(TurnController::OnExtraTimeEnded, &TableWarningGlow::Stop);
    // A game can leave play with extra time still running; the pulse must not outlast it.
    Listen(GameManager::OnAfterGameStateChanged, [this] {
        if (!Game().InPlayingState()) Stop();
    });
}

void TableWarningGlow::Stop() {
    Tween::Kill(_canvasGroup);
    _canvasGroup->SetAlpha(0);
}

void TableTurnSpotlight::WhenEnabled() {
    Listen(GameManager::OnAfterGameStateChanged, &TableTurnSpotlight::Refresh);
    Listen(GameManager::OnGameStarted, &TableTurnSpotlight::Turn);
    // The game may already be under way when this is enabled, with no event to come until the next
    // change.
    Refresh();
}

void TableTurnSpotlight::Refresh() {
    Object()->Get<Image>()->SetTint(Game().InPlayingState() ? SpotlightColor : Unlit);
    if (Game().InPlayingState()) Turn();
}

// Kills only what is tweened on the object itself, then sets off from the present pose, so a quick
// change of turn doesn't jump. The scale settles in a quarter of the time the rotation takes.
void TableTurnSpotlight::Turn() {
    const Pose& pose = Game().MyTurn() ? OwnTurn : OthersTurn;
    Tween::Kill(Object());
    Tween::Rotate(Object(), pose.Rotation, 1s).Ease(Ease::OutCirc);
    Tween::Scale(Object(), pose.Scale, 0.25s).Ease(Ease::OutCirc);
}

void TableLights::WhenEnabled() {
    // Lit at once and without a fade; the staggered lighting is kept for the start of a game.
    for (Image* light : Object()->GetAllInChildren<Image>()) light->SetTint(Color::White.WithAlpha(LightAlpha));
    const auto putOut = [this] { FadeAll(false); };
    Listen(GameManager::OnGameStarted, [this] { FadeAll(true); });
    Listen(GameManager::OnGameFinished, putOut);
    Listen(GameManager::OnGameFinishedDueLeave, putOut);
    Listen(GameManager::OnGameFinishedAfterSync, putOut);
}

// Kills each light's tween first, since one still waiting out its delay would otherwise fire later
// and undo this call. Lighting begins from transparent even if the lights are on; putting out
// begins from whatever alpha they have.
void TableLights::FadeAll(bool isLit) {
    Seconds delay = 0s;
    for (Image* light : Object()->GetAllInChildren<Image>()) {
        Tween::Kill(light);
        if (isLit) light->SetTint(ColorFaded);
        Tween::Fade(light, isLit ? LightAlpha : 0, LightDuration).Delay(delay).Ease(Ease::InCubic);
        delay += DelayPerLight;
    }
}

}  // namespace velmora
