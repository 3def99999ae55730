/*
 * Runs the bar that tells a player what the table is waiting for, with the buttons that fit, and
 * the warning shown on coloured tables. Game events lead to RefreshState, which asks CurrentNotice
 * what to say and slides the bar up, or down if there is nothing. In the countdown state it also
 * sets an end time, which Update watches and which starts the game when it passes. The warning
 * runs apart from the bar as a stored task, so that it can be cancelled at any step. WhenDisabled
 * puts both back to their hidden state.
 */
#include "screens/table/TableInformer.h"

#include "core/sound/SoundManager.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/table/SeatWidgets.h"
#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

// Also gives the bar its height, 338: lowered by this much it lies a full height beneath its
// raised place at 0.
constexpr float HiddenY = -338;
constexpr float BarWidth = 1000;
constexpr Seconds SlideTime = 0.25s;
/// The coloured table's warning: its width where there is room, the least at which it reads well, and where it
/// stands when the table lends no lane.
constexpr float WarningWidth = 640;
constexpr float NarrowestWarning = 360;
constexpr Vec2 WarningPlace{0, 150};

GameManager& Game() {
    return *GameManager::Instance();
}

}  // namespace

// What the bar shows for one state. No notice at all means that the bar goes down.
struct TableInformer::Notice {
    const char* Status;
    // Offers the start button in place of the leave button; the two are never shown together.
    bool Start = false;
    bool ChangeTable = false;
    /// Unset leaves the spinner as it is.
    std::optional<bool> Spinner = false;
};

void TableInformer::Build(SceneObject& root) {
    constexpr Vec2 ButtonSize{360, 92};
    const kit::Node panel = kit::Column{
        kit::Row{kit::Picture("common/spinner", 46, 46).With<Loader2D>().Bind(_loading),
                 kit::Label(_textStatus, theme::Heading)}
            .Gap(16),
        kit::Row{SettingChip("person", kit::Label(_textTeamed, theme::Caption)).Bind(_teamedGroup),
                 SettingChip(TableSetting::Duel).Bind(_duelGroup), SettingChip(TableSetting::Quick).Bind(_quickGroup),
                 SettingChip(TableSetting::Colored).Bind(_textColored)}
            .Gap(12),
        kit::Row{kit::Button(_buttonLeave, Localised("Table.Informer.Leave"), theme::Slate)
                     .Name("leave_table")
                     .Size(ButtonSize),
                 kit::Button(_buttonChangeTable, Localised("Table.Informer.ChangeTable"))
                     .Name("change_table")
                     .Size(ButtonSize),
                 kit::Button(_buttonStart, Localised("Table.Informer.Start"), theme::Gold)
                     .Name("start_game")
                     .Size(ButtonSize)}};
    // The outer box is what slides and is switched on and off; the panel within it only gives the
    // look and blocks touches.
    kit::Build(root,
               kit::Box{panel.Gap(16).Background(theme::PopupPanel).Size(BarWidth, 272).Blocking().Offset({0, 12})}
                   .Size(BarWidth, -HiddenY)
                   .At(Anchor::Bottom, {0, HiddenY})
                   // A watcher's bar would cover the winning hand on the rack.
                   .With<GameStateVisibilityManagerUI>(std::vector{GameState::WinnerScreen}, false)
                   .Bind(_bar)
                   .Hidden());
    // In the table's lane for messages, clear of the stack and the indicator that a game may be dealing.
    const kit::Node warning =
        kit::Row{kit::Picture("table/colored_round", 72, 72).Children({kit::Label("2X", theme::Heading.Sized(30))}),
                 kit::Paragraph(Localised("Table.Informer.ColoredWarning"), theme::Body.Sized(26)).Align(Anchor::Left)}
            .Background(theme::Panel)
            .Gap(14)
            .Pad({20, 12, 24, 12})
            .Name("colored_warning")
            .Alpha(0)
            .Bind(_coloredWarning);
    kit::Build(
        root,
        kit::Column{warning}.Width(WarningWidth).At(Anchor::Centre, WarningPlace).Then([this](SceneObject& holder) {
            // The rider sits on the holder, which it places, while fades act on the warning
            // inside. Place and alpha thus change independently.
            _coloredWarningRider = holder.Add<LaneRider>(OverlayLane::Messages, WarningWidth, NarrowestWarning);
        }));
}

void TableInformer::WhenEnabled() {
    // False for a press of the button; Update passes true when the countdown runs out.
    Listen(_buttonStart->OnClick, [] { TableServices::StartGame(false); });
    Listen(_buttonLeave->OnClick, [] { TableServices::Leave(); });
    Listen(_buttonChangeTable->OnClick, [] { LobbyServices::PlayNow(); });
    Listen(GameManager::OnAfterPlayerStateChanged, &TableInformer::RefreshState);
    Listen(GameManager::OnGameStarted, &TableInformer::RefreshState);
    Listen(GameManager::OnPlayersUpdated, &TableInformer::RefreshState);
    Listen(GameManager::OnJoinedTable, &TableInformer::ShowTable);
    Listen(GameManager::OnCreatedTable, &TableInformer::ShowTable);
    Listen(GameManager::OnTableSynced, &TableInformer::FillSettings);
}

// Puts the bar down without a slide. _isUp has to be cleared along with the position, or the next
// Slide(true) would take the bar for raised and do nothing. Clearing the warning's flag lets it
// show again after the next enabling.
void TableInformer::WhenDisabled() {
    _countdownEnd.reset();
    _shownColoredWarningThisGame = false;
    _isUp = false;
    StopColoredWarning();
    Tween::Kill(_bar);
    _bar->SetPosition({0, HiddenY});
    _bar->SetActive(false);
}

// The order matters: FillSettings stops any warning, so it has to run before WarnOfColoredRounds
// begins one.
void TableInformer::ShowTable() {
    FillSettings();
    RefreshState();
    WarnOfColoredRounds();
}

void TableInformer::FillSettings() {
    kit::Words(Localised(Game().IsTeamed() ? "Table.Settings.Teamed" : "Table.Settings.Single")).ShowOn(_textTeamed);
    // Hidden only at a duel without teams; a teamed duel still shows it.
    _teamedGroup->SetActive(Game().IsTeamed() || !Game().IsDuel());
    _quickGroup->SetActive(Game().IsQuick());
    _duelGroup->SetActive(Game().IsDuel());
    _textColored->SetActive(Game().IsColored());
    // A warning in sight may belong to the former settings. A table sync comes through here too
    // and takes it down.
    StopColoredWarning();
}

// Picks the words and buttons from the game as it stands, changing nothing.
std::optional<TableInformer::Notice> TableInformer::CurrentNotice() {
    const GameManager& game = Game();
    // A seated player needs no bar once the game has a state; a spectator goes on to the switch
    // even while one is played.
    if (game.InTutorial() || (game.State() != GameState::Unstated && game.IsSitting())) return std::nullopt;
    switch (game.PlayerState()) {
        case PlayerState::WaitingPlayers:
            return Notice{.Status = "Table.Informer.Status.WaitingPlayers", .Spinner = true};
        case PlayerState::CanStartGame: return Notice{.Status = "Table.Informer.Status.CanStartGame", .Start = true};
        case PlayerState::InCountdown: return Notice{.Status = "Table.Informer.Status.InCountdown", .Spinner = true};
        case PlayerState::WaitingDealer:
            // Leaves the spinner alone, so it keeps turning if the countdown came just before.
            return Notice{.Status = "Table.Informer.Status.WaitingDealer", .Spinner = std::nullopt};
        case PlayerState::Spectating:
            // A running game is tested first: even with a seat empty, the watcher is told of the
            // game and offered another table.
            if (game.GameActive()) return Notice{.Status = "Table.Informer.Status.Spectating", .ChangeTable = true};
            if (game.HasEmptySeats()) return Notice{.Status = "Table.Informer.Status.CanSit"};
            return Notice{.Status = "Table.Informer.Status.SeatsFull", .ChangeTable = true};
        default: return std::nullopt;
    }
}

void TableInformer::RefreshState() {
    // Every refresh drops the count, and only the countdown state sets a new one, so a count can't
    // outlive its state and start a game.
    _countdownEnd.reset();
    const auto notice = CurrentNotice();
    // Comes before the early return so that the bar also goes down; its last words stay on it as
    // it slides.
    Slide(notice.has_value());
    if (!notice) return;
    kit::Words(Localised(notice->Status)).ShowOn(_textStatus);
    _buttonStart->SetActive(notice->Start);
    _buttonLeave->SetActive(!notice->Start);
    _buttonChangeTable->SetActive(notice->ChangeTable);
    if (notice->Spinner) _loading->SetActive(*notice->Spinner);
    if (Game().PlayerState() == PlayerState::InCountdown) StartCountdown();
}

void TableInformer::Slide(bool isUp) {
    // Refreshes come often. Without this test each would restart the slide.
    if (std::exchange(_isUp, isUp) == isUp) return;
    Tween::Kill(_bar);
    _bar->SetActive(true);
    Tween::MoveY(_bar, isUp ? 0 : HiddenY, SlideTime).Ease(isUp ? Ease::OutSine : Ease::InSine).OnComplete([this] {
        // Reads the field at the end of the slide: a raised bar stays active, a lowered one is
        // switched off.
        _bar->SetActive(_isUp);
    });
}

// Keeps the moment of the end, not a running total, so time that passes between updates counts
// however long the gap. A countdown that follows another takes its own length.
void TableInformer::StartCountdown() {
    const bool isRestart = Game().PrevPlayerState() == PlayerState::InCountdown;
    _countdownEnd = Clock::UtcNow() + std::chrono::seconds(isRestart ? CountdownWhileInCountdown : CountdownSeconds);
}

void TableInformer::Update() {
    if (!_countdownEnd) return;
    const Seconds left = *_countdownEnd - Clock::UtcNow();
    if (left > 0s) {
        // Only testers see the seconds, rounded up: 2.3 left reads as 3. Others keep the status
        // text.
        if (UserManager::Instance()->IsTester()) _textStatus->SetText(fmt::format("{0}", std::ceil(left.count())));
        return;
    }
    // Cleared before the request, so that a countdown asks for a start once and not on every later
    // update.
    _countdownEnd.reset();
    // Players may have left during the count; with too few, it ends without a request.
    if (Game().HasEnoughPlayers()) TableServices::StartGame(true);
}

void TableInformer::WarnOfColoredRounds() {
    // The flag is set only at a coloured table, as the first test ends the line at others. From
    // then on the warning isn't repeated until the component has been disabled.
    if (!Game().IsColored() || std::exchange(_shownColoredWarningThisGame, true)) return;
    _coloredWarningShowing = ShowColoredWarning();
}

Task<> TableInformer::ShowColoredWarning() {
    co_await Delay(1s);
    // Out of sight until the lane has room.
    _coloredWarningRider->Ride();
    // A closed lane would never place the rider, so the wait ends on that as well.
    co_await WaitUntil([this] { return _coloredWarningRider->IsPlaced() || !_coloredWarningRider->IsLaneOpen(); });
    if (!_coloredWarningRider->IsPlaced()) {
        _coloredWarningRider->Leave();
        _coloredWarningRider->Object()->Pin(Anchor::Centre, WarningPlace);
    }
    // Sounded only now that the warning has its place, together with the fade-in.
    SoundManager::Play(SoundKey::Notification);
    co_await Tween::Fade(_coloredWarning, 1, 0.5s);
    co_await _coloredWarningRider->InSight(3s);
    co_await Tween::Fade(_coloredWarning, 0, 0.5s);
    _coloredWarningRider->Leave();
}

// Cancels the task first, or it could go on to its next fade. A cancelled task never reaches its
// own Leave, so the lane is given up here.
void TableInformer::StopColoredWarning() {
    _coloredWarningShowing.Cancel();
    Tween::Kill(_coloredWarning);
    _coloredWarning->SetAlpha(0);
    _coloredWarningRider->Leave();
}

}  // namespace velmora
