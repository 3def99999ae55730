/*
 * Builds and drives the small widgets around the game table: the pills that name its rules, the
 * bar of the turn timer, the show-hand switch and the components that fade objects with the game's
 * state. The timer bar registers itself with the turn controller at the end of its build and
 * withdraws when it is destroyed. The show-hand button only sends a request when tapped, and its
 * look follows the GameManager's events. The visibility components compare the state with a list
 * of hiding states and start a fade only when the answer changes.
 */
#include "screens/table/TableWidgets.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "model/account/UserServices.h"
#include "model/table/GameManager.h"
#include "model/table/TurnController.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/TablePlaces.h"
#include "ui/Kit.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr float TimerHeight = 20;
constexpr float TimerInset = 3;
// Both limits are shares of the full bar, and a share equal to a limit keeps the calmer colour. Of
// 30 seconds, 15 left is 0.5 and green, 9 left is 0.3 and yellow, 3 left is 0.1 and red.
constexpr float RedBelow = 0.2f;
constexpr float YellowBelow = 0.4f;

// The widget is made inside the lambda, so nothing is built while this constant is initialised,
// only when the factory is called.
const TableAttachment ShowHandRegistration(TablePlace::LowerRight, 0,
                                           [] { return kit::Widget<TableShowHandButton>(); });

GameManager& Game() {
    return *GameManager::Instance();
}

bool Contains(const std::vector<GameState>& states, GameState state) {
    return std::ranges::find(states, state) != states.end();
}

}  // namespace

kit::Node SettingChip(std::string icon, kit::Node label) {
    return kit::Row{kit::Icon(std::move(icon), 30, color::Gold), label}
        .Background(theme::Well.Rounded(ShapeStyle::Round))
        .Height(48)
        .Pad({20, 0})
        .Gap(8);
}

kit::Node SettingChip(TableSetting setting) {
    // The setting's numeric value is the index, so the rows must keep the order of TableSetting:
    // Duel is 1 and takes "compare_arrows". A new setting without a row here makes at() throw.
    constexpr std::array<std::pair<const char*, const char*>, 4> Looks{{{"group", "Table.Settings.Teamed"},
                                                                        {"compare_arrows", "Table.Settings.Duel"},
                                                                        {"flash_on", "Table.Settings.Quick"},
                                                                        {"palette", "Table.Settings.Colored"}}};
    const auto [icon, key] = Looks.at(static_cast<std::size_t>(setting));
    return SettingChip(icon, kit::Label(Localised(key), theme::Caption));
}

void TableBottomTimer::Build(SceneObject& root) {
    constexpr ShapeStyle Track = ShapeStyle{Color::Hex(0x06121F, 0.9f)}.Rounded(ShapeStyle::Round);
    constexpr ShapeStyle Fill{Color::White, Color::Hex(0xB0B0B0), ShapeStyle::Round};
    const kit::Node yourTurn =
        kit::Row{kit::Label(Localised("Table.YourTurn"), theme::Gold.Label.Sized(25))}
            .Background(theme::GoldFill.Shadowed(color::Shadow, 8, 4))
            .Name("your_turn")
            .Size(176, 40)
            .Pad({12, 0})
            .With<VibratingBounce>(VibratingBounceSettings{.Duration = 0.6s, .GrownScale = 1.06f});
    // The fill is inset by 3 on each side of a track 20 high, which leaves it 14. It starts with
    // no width and gets one from the first UpdateProgress.
    _panel = AddWorldPanel(root, TableOrder::RackFittings,
                           kit::Box{kit::Plate(Track, Auto, TimerHeight)
                                        .Bind(_track)
                                        .Children({kit::Plate(Fill, 0, TimerHeight - 2 * TimerInset)
                                                       .At(Anchor::Left, {TimerInset, 0})
                                                       .Tint(Green)
                                                       .Bind(_image)}),
                                    yourTurn.Offset({62, 158}).Bind(_yourTurn)});
    // Comes last because UpdateProgress uses _track, _image and _yourTurn unchecked, and they are
    // bound only by the build above.
    Game().Turn().SetBottomTimer(this);
}

void TableBottomTimer::WhenEnabled() {
    Listen(Screen::OnResized, &TableBottomTimer::FitScreen);
    // The event reports later changes only, so the first fit has to be made by hand.
    FitScreen();
}

void TableBottomTimer::WhenDestroyed() {
    // Without this the controller would keep a pointer to a bar that no longer exists.
    Game().Turn().SetBottomTimer(nullptr);
}

void TableBottomTimer::FitScreen() {
    const Rect rack = TableGeometry::Current().Rack();
    _panel->SetPosition({0, rack.Max().y + 0.1f});
    // The rack is measured in the world, so dividing by TableUnit turns its width into the panel's
    // own units. The fill follows the new width at the next UpdateProgress.
    _track->SetWidth(rack.Size.x / TableUnit - 48);
}

void TableBottomTimer::Active(bool myTurn) {
    SetActive(myTurn);
}

void TableBottomTimer::UpdateProgress(float remainingTime, float totalSecondsLeft) {
    // A total of zero gives an empty bar instead of a division by zero, and the clamp keeps the
    // fill inside the track when more time remains than the total.
    _fillAmount = totalSecondsLeft > 0 ? std::clamp(remainingTime / totalSecondsLeft, 0.0f, 1.0f) : 0;
    SetCurrentColor(_fillAmount < RedBelow ? Red : _fillAmount < YellowBelow ? Yellow : Green);
    // The inset is taken off both ends before scaling: a track 606 wide at half time gives (606 -
    // 6) * 0.5 = 300.
    _image->Object()->SetWidth((_track->Size().x - 2 * TimerInset) * _fillAmount);
    // The timer already runs while the tiles are dealt.
    _yourTurn->SetActive(Game().InPlayingState());
}

void TableBottomTimer::SetCurrentColor(Color color) {
    // Progress arrives again and again with the same colour. Without this check each call would
    // restart the one-second tint, which would then lag behind.
    if (std::exchange(_currentColor, color) == color) return;
    Tween::Kill(_image);
    Tween::Tint(_image, color, 1s);
}

void TableShowHandButton::Build(SceneObject& root) {
    // Wide enough for its word at a readable size in either language.
    constexpr Vec2 ShowHandSize{168, 104};
    // The group is taken by reference to the pointer, so one builder can bind either field. The
    // offset of -(168 + 14) = -182 clears the button's width and leaves a gap of 14.
    const auto popup = [](const char* key, CanvasGroup*& group) {
        return kit::Panel({kit::Paragraph(Localised(key), theme::Body.Sized(25))})
            .Pad({16, 10})
            .Width(300)
            .At(Anchor::Right, {-(ShowHandSize.x + 14), 0})
            .Alpha(0)
            .Bind(group);
    };
    const kit::Node button = kit::Plate(theme::Slate.Face, ShowHandSize.x, ShowHandSize.y)
                                 .Name("show_hand")
                                 .Tappable(_button)
                                 .Children({kit::Plate(theme::Green.Face).Fill().Bind(_enabledButton),
                                            kit::Icon("visibility", 48).Offset({0, 20}),
                                            kit::Label(Localised("Table.ShowHand.Label"), theme::Strong.Sized(24))
                                                .Width(ShowHandSize.x - 12)
                                                .Offset({0, -22}),
                                            kit::Plate(theme::GoldFill, 36, 36)
                                                .Children({kit::Icon("check", 28, color::OnGold)})
                                                .Offset({ShowHandSize.x / 2 - 8, 46})
                                                .Bind(_enabledTick)});
    kit::Build(root,
               kit::Box{button, popup("Table.ShowHand.On", _enabledPopup), popup("Table.ShowHand.Off", _disabledPopup)}
                   .Size(ShowHandSize)
                   .Bind(_widget));
    // The button is locked while a change is under way, and a white tint keeps it from looking
    // greyed out meanwhile.
    _button->SetDisabledTint(Color::White);
    // Hides the button before a game has a state, on the winner's screen, and from spectators in
    // every state.
    root.Add<GameStateVisibilityManagerUI>(std::vector{GameState::Unstated, GameState::WinnerScreen}, true);
}

void TableShowHandButton::WhenEnabled() {
    ResetState();
    Listen(_button->OnClick, [this] {
        // Stays locked until OnShowHandChanged or ResetState unlocks it, so a second tap can't
        // send another request before the first is answered.
        _button->SetInteractable(false);
        UserServices::ChangeShowHandAtEnd(!Game().IsShowHandEnabled());
    });
    Listen(GameManager::OnDealReady, &TableShowHandButton::ResetState);
    Listen(GameManager::OnJoinedTable, &TableShowHandButton::ResetState);
    Listen(GameManager::OnShowHandChanged, [this](bool isManual) {
        // An older change still waiting on its popup would otherwise go on and unlock the button
        // in the middle of the new one.
        _change.Cancel();
        _change = OnShowHandChanged(isManual);
    });
}

void TableShowHandButton::ResetState() {
    // Goes before the cancel, so that a change task started in response to it would be stopped as
    // well.
    Game().SetShowHandStatus(false, false);
    _change.Cancel();
    _enableButtonSequence.Kill();
    for (CanvasGroup* group : {_enabledPopup, _disabledPopup, _enabledButton}) {
        // A fade still running would overwrite the alpha set on the next line.
        Tween::Kill(group);
        group->SetAlpha(0);
    }
    _enabledTick->SetScale(0);
    _button->SetInteractable(true);
    _widget->SetActive(Game().IsSendingHandsEnabled());
}

Task<> TableShowHandButton::OnShowHandChanged(bool isManual) {
    Tween::Kill(_disabledPopup);
    _disabledPopup->SetAlpha(0);
    _enableButtonSequence.Kill();
    _enableButtonSequence = Tween::Sequence(this);
    // Switching on is awaited: half a second for the face, half for the tick, then 2.5 seconds of
    // popup if the player made the change, so the button is locked for about 3.5 seconds.
    // Switching off doesn't wait for its sequence, so the popup runs beside it and the lock lasts
    // about 2.5.
    if (Game().IsShowHandEnabled()) {
        co_await _enableButtonSequence.Append(Tween::Fade(_enabledButton, 1, 0.5s))
            .Join(Tween::Scale(_enabledButton->Object(), 1.0f, 0.5s).From(1.5f))
            .Append(Tween::Scale(_enabledTick, 1.0f, 0.5s).Ease(Ease::OutBack));
        if (isManual) co_await Confirm(_enabledPopup);
    } else {
        _enableButtonSequence.Append(Tween::Fade(_enabledButton, 0, 0.25s))
            .Join(Tween::Scale(_enabledTick, 0.0f, 0.25s).Ease(Ease::InBack));
        if (isManual) co_await Confirm(_disabledPopup);
    }
    _button->SetInteractable(true);
}

Tween TableShowHandButton::Confirm(CanvasGroup* popup) {
    return Tween::Sequence(popup)
        .Append(Tween::Fade(popup, 1, 0.25s))
        .AppendInterval(2s)
        .Append(Tween::Fade(popup, 0, 0.25s));
}

void GameStateVisibilityManagerSpriteRenderer::WhenEnabled() {
    Listen(GameManager::OnAfterGameStateChanged, [this](GameState state) {
        const bool isVisible = !Contains(_hiddenInStates, state);
        // The stored value is empty at first, so the first event always differs and starts a fade,
        // even towards visible.
        if (std::exchange(_isVisible, isVisible) == isVisible) return;
        auto* sprite = Object()->Get<Graphic>();
        Tween::Kill(sprite);
        Tween::Fade(sprite, isVisible ? 1 : 0, 0.5s).Ease(Ease::OutSine);
    });
}

void GameStateVisibilityManagerUI::WhenEnabled() {
    Listen(GameManager::OnAfterGameStateChanged, &GameStateVisibilityManagerUI::Refresh);
    // Whether the player is spectating can change without a change of state, so these two events
    // refresh as well.
    Listen(GameManager::OnPlayersUpdated, &GameStateVisibilityManagerUI::Refresh);
    Listen(GameManager::OnJoinedTable, &GameStateVisibilityManagerUI::Refresh);
}

void GameStateVisibilityManagerUI::Refresh() {
    const bool isVisible =
        !(_hiddenInSpectatorMode && Game().IsSpectating()) && !Contains(_hiddenInStates, Game().State());
    // Visibility starts as true, so a first refresh that finds the object visible leaves its alpha
    // alone.
    if (std::exchange(_isVisible, isVisible) == isVisible) return;
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, isVisible ? 1 : 0, 0.35s);
}

void CustomEmojiImage::LateUpdate() {
    // Copied every frame, so a child added or an object resized later is still matched. Without a
    // child nothing happens.
    if (Object()->ChildCount() > 0) Object()->Child(0)->SetSize(Object()->Size());
}

}  // namespace velmora
