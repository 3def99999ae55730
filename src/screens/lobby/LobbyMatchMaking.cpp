/*
 * Stages the search for an opponent, from a rolling reel of faces to the countdown before the
 * game. Show fills in the player's side, sets the other side searching and starts a delay after
 * which a bot is asked for. MatchReady puts the found player in place of the reel and moves the
 * state on, which drops that delay and starts the countdown. Ready messages are matched to a side
 * by player id. Both waits belong to the panel, and StopCountdown ends them together when the
 * player leaves, the game opens or the panel is disabled.
 */
#include "screens/lobby/LobbyMatchMaking.h"

#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyMessages.h"
#include "model/lobby/LobbyServices.h"
#include "screens/account/AvatarPicture.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

constexpr float FaceSize = 300;
/// The faces fill the window inside the ring, as the player's picture does.
const float ReelFaceSize = AvatarPicture::InnerSize(FaceSize);
constexpr int FacesInStrip = 4;
constexpr Seconds StepDuration = 1s;
constexpr Seconds FinalStepDuration = 2s;
// The badge is built 180 units wide and rests at half scale, so it shows about 90 wide.
constexpr float ReadyGrownScale = 0.5f;

// Built hidden along with the lobby; Show is what makes it active.
const LobbyWidget Registration(LobbyPlace::WholeLobby, -1,
                               [] { return kit::Widget<LobbyMatchMaking>().Fill().Hidden(); });

// A column of faces with consecutive numbers and no gap, so its height is exactly FacesInStrip
// faces. RollStrips counts on that: any gap would make the two strips drift apart at the seam.
kit::Node Strip(int firstAvatar) {
    kit::Column strip;
    for (int i = 0; i < FacesInStrip; ++i) {
        strip.Children(
            {kit::Picture(fmt::format("avatars/Avatar-{}-200", firstAvatar + i), ReelFaceSize, ReelFaceSize)});
    }
    return strip.Gap(0).At(Anchor::Top);
}

// The Id is the profile id, the same one MatchReady uses to skip the player's own entry and
// WhenPlayerReady uses to pick a side.
Player LocalPlayer() {
    const auto* user = UserManager::Instance();
    return {.Name = user->Username(),
            .AvatarId = user->AvatarId(),
            .Chips = user->Chips(),
            .Id = user->ProfileId(),
            .FbUid = user->FbUid()};
}

}  // namespace

void LobbyMatchMakingAvatar::Build(SceneObject& root) {
    // The two strips carry faces 1 to 4 and 5 to 8. RollStrips reaches them as children 0 and 1 of
    // the reel, so nothing may be put before them.
    const kit::Node ready = kit::Plate(theme::GreenFill, 180, 180).Children({kit::Icon("check", 130)});
    // The reel rolls behind a round window, in the ring the player's picture wears.
    const kit::Node reel = kit::Box{Strip(1), Strip(1 + FacesInStrip)}
                               .Size(ReelFaceSize, ReelFaceSize)
                               .Background({theme::color::NightLight, theme::color::NightDark, ShapeStyle::Round})
                               .Clip(true)
                               .Bind(_reel);
    const kit::Node window = kit::Box{AvatarPicture::Ring(FaceSize, reel).Bind(_strips),
                                      kit::Widget(_profileImage, FaceSize).Bind(_pictureFade),
                                      ready.At(Anchor::TopRight).Pivot(Anchor::Centre).Hidden().Bind(_iconReady)};
    kit::BuildOn(root, kit::Panel({window.Size(FaceSize, FaceSize), kit::Label(_textName, theme::Heading).Size(380, 52),
                                   kit::Box{kit::Chips(_textChips)}.Height(52)})
                           .Size(460, 520));
}

// The two strips chase each other up through the window; each whole phase is one strip's length.
void LobbyMatchMakingAvatar::RollStrips(float phase) const {
    // Each strip's offset runs from -1 to 1 strip lengths and wraps, half a cycle apart. At phase
    // 0 the first sits at 0 and the second at -1; at 0.5 they are at 0.5 and -0.5; at 1 the first
    // has wrapped to -1 and the second fills the window. Phase 2 equals phase 0, so a loop from 0
    // to 2 has no jump.
    const float stripLength = ReelFaceSize * FacesInStrip;
    for (int i = 0; i < 2; ++i) _reel->Child(i)->SetPosition({0, (std::fmod(phase + 1 - i, 2.0f) - 1) * stripLength});
}

void LobbyMatchMakingAvatar::SetWaiting() {
    Reset();
    _textChips->SetActive(false);
    _strips->SetActive(true);
    _roll = Tween::Value(this, 0, 2, 2 * StepDuration, [this](float phase) { RollStrips(phase); })
                .Ease(Ease::Linear)
                .Loops(Tween::Forever);
    _searching = ShowSearching();
}

// Never returns by itself: the dots go 3, 1, 2, 3 every half second until Reset cancels the task.
// Without that, it would write over the name of the player who was found.
Task<> LobbyMatchMakingAvatar::ShowSearching() {
    for (int dots = 3;; dots = dots % 3 + 1) {
        _textName->SetText(Localised("Searching").Text() + std::string(dots, '.'));
        co_await Delay(0.5s);
    }
}

void LobbyMatchMakingAvatar::SetPlayer(const Player& player) {
    // Reset comes first because it clears the id and name and hides the picture, which then fades
    // in from zero.
    Reset();
    _plId = player.Id;
    _textName->SetText(player.DisplayName());
    _profileImage->Load(player.FbUid, player.AvatarId);
    Tween::Fade(_pictureFade, 1, 0.5s);
    _textChips->SetActive(true);
    _textChips->UpdateChips(player.Chips);
}

void LobbyMatchMakingAvatar::MatchFound(const Player& player) {
    SetPlayer(player);
    // SetPlayer has just hidden the reel through Reset, so it is shown again for its last turn.
    // Phase 1 to 2 is one strip length, slowing over two seconds, while the reel fades out within
    // the first.
    _strips->SetActive(true);
    auto* fade = _strips->GetOrAdd<CanvasGroup>();
    _roll = Tween::Sequence(this)
                .Append(Tween::Value(this, 1, 2, FinalStepDuration, [this](float phase) { RollStrips(phase); })
                            .Ease(Ease::OutCirc))
                .Join(Tween::Fade(fade, 0, StepDuration));
}

void LobbyMatchMakingAvatar::SetReady(bool isReady) {
    Tween::Kill(_iconReady);
    _iconReady->SetActive(isReady);
    Tween::Scale(_iconReady, ReadyGrownScale, 0.5s).From(0).Ease(Ease::OutBounce);
}

// Stops the animations before putting the parts back, so that none can write to them afterwards.
// The reel's alpha returns to 1 because MatchFound leaves it at 0, and the next search would
// otherwise roll unseen.
void LobbyMatchMakingAvatar::Reset() {
    _searching.Cancel();
    _roll.Kill();
    Tween::Kill(_pictureFade);
    _plId = 0;
    _textName->SetText("");
    _profileImage->Reset();
    _pictureFade->SetAlpha(0);
    _strips->GetOrAdd<CanvasGroup>()->SetAlpha(1);
    _strips->SetActive(false);
    _iconReady->SetActive(false);
}

void MatchMakingVsAnimation::Build(SceneObject& root) {
    constexpr auto Letter = theme::Display.Sized(190);
    kit::BuildOn(root, kit::Row{kit::Glow(480).Bind(_lightEffect), kit::Label("V", Letter).Bind(_vLetter),
                                kit::Label("S", Letter).Bind(_sLetter)}
                           .Gap(0)
                           .Width(340));
}

// The parts overlap: V moves from 0 to 0.4 s, S from 0.1 to 0.5 s, and the glow grows from 0.2 to
// 0.6 s, with the sound at its start. Killing the earlier run first lets this be called again
// midway.
void MatchMakingVsAnimation::Animate() {
    constexpr Seconds LetterMoveDuration = 0.4s;
    constexpr float Away = 1000;
    _sequence.Kill();
    _sequence = Tween::Sequence(this)
                    .Append(Tween::MoveX(_vLetter, 0, LetterMoveDuration).From(-Away).Ease(Ease::OutBack))
                    .Insert(0.1s, Tween::MoveX(_sLetter, 0, LetterMoveDuration).From(Away).Ease(Ease::OutBack))
                    .Insert(0.2s, Tween::Scale(_lightEffect, 1, LetterMoveDuration).From(0).Ease(Ease::OutBounce))
                    .InsertCallback(0.2s, [] { SoundManager::Play(SoundKey::QueueEnter); });
}

void LobbyMatchMaking::Build(SceneObject& root) {
    const kit::Node settings =
        kit::Row{kit::Chips(_chipLabelCost), kit::Label(Localised("Lobby.Template.Target"), theme::Caption),
                 kit::Label(_textTargetPoints, theme::Heading)};
    kit::BuildOn(
        root, kit::Box{kit::FeltBackdrop().Blocking(),
                       kit::Column{settings.Background(theme::Pill).Pad({40, 16}),
                                   kit::Row{kit::Widget(_avatarSelf), kit::Widget<MatchMakingVsAnimation>(),
                                            kit::Widget(_avatarOpponent)},
                                   kit::Box{kit::Label(_textStarting, theme::Title)}.Height(64),
                                   kit::Button(_buttonLeave, Localised("İPTAL"), theme::Red).Name("leave"),
                                   kit::Button(_buttonReady, Localised("Lobby.Match.Ready"), theme::Gold).Name("ready")}
                           .Gap(36)});
}

void LobbyMatchMaking::WhenEnabled() {
    Listen(_buttonLeave->OnClick, &LobbyMatchMaking::OnClickLeave);
    Listen(_buttonReady->OnClick, [] { LobbyServices::PlayerReady(); });
    Listen(LobbyMessages::WhenPlayerReady, &LobbyMatchMaking::WhenPlayerReady);
}

void LobbyMatchMaking::WhenDisabled() {
    StopCountdown();
    _avatarSelf->Reset();
    _avatarOpponent->Reset();
}

void LobbyMatchMaking::Show(const GameTemplateData& data) {
    _gameTemplateData = data;
    SetActive(true);
    _chipLabelCost->UpdateChips(data.Cost);
    _textTargetPoints->SetText(std::to_string(data.TargetPoints));
    _avatarSelf->SetPlayer(LocalPlayer());
    _avatarOpponent->SetWaiting();
    _isReady = false;
    _buttonLeave->SetActive(true);
    _buttonLeave->SetInteractable(true);
    _buttonReady->SetActive(false);
    // Entering Waiting clears any old countdown and also kills the bot delay, so the new delay
    // below has to be made after this call.
    ChangeState(MatchMakingState::Waiting);
    _virtualBotDelayedCall =
        Tween::Sequence(this).AppendInterval(MatchWithBotDelay).Unscaled().OnComplete([this] { OnMatchNotFound(); });
}

void LobbyMatchMaking::MatchReady(const TableData& table) {
    // Every player other than the local one goes to the same opponent side, so with more than one
    // the last would stay.
    for (const PlayerPtr& player : table.Players) {
        if (player->Id != UserManager::Instance()->ProfileId()) _avatarOpponent->MatchFound(*player);
    }
    _buttonLeave->SetActive(false);
    _buttonReady->SetActive(true);
    _buttonReady->SetInteractable(true);
    ChangeState(MatchMakingState::InCountdown);
    SoundManager::Play(SoundKey::MatchFound);
    VibrationManager::Instance()->Warning();
}

// Going back to Waiting stops everything. Leaving it drops the bot request and starts the
// countdown once; a repeated InCountdown leaves the running one alone.
void LobbyMatchMaking::ChangeState(MatchMakingState state) {
    const MatchMakingState previous = std::exchange(_currentState, state);
    if (state == MatchMakingState::Waiting) return StopCountdown();
    KillBotDelay();
    if (previous == MatchMakingState::Waiting) _countdown = StartCountdown();
}

// The player's own readiness is recorded when the message arrives, not when the button is clicked.
// _isReady then keeps the end of the countdown from reporting it a second time.
void LobbyMatchMaking::WhenPlayerReady(int profileId) {
    if (profileId == _avatarSelf->PlId()) {
        _avatarSelf->SetReady(true);
        _buttonReady->SetInteractable(false);
        _isReady = true;
    } else if (profileId == _avatarOpponent->PlId()) {
        _avatarOpponent->SetReady(true);
    } else {
        Log::Error("This shouldn't happen!");
    }
}

void LobbyMatchMaking::OnClickLeave() {
    StopCountdown();
    _buttonLeave->SetInteractable(false);
    LobbyServices::LeaveMatchMaking(_gameTemplateData.Id);
}

void LobbyMatchMaking::OnMatchNotFound() const {
    if (_currentState == MatchMakingState::Waiting) LobbyServices::MatchWithBot(_gameTemplateData.Id);
}

// Announces 10 down to 1, a second apart, then reports the player ready if no message has said so
// yet.
Task<> LobbyMatchMaking::StartCountdown() {
    for (int counter = CountdownSeconds; counter > 0; --counter) {
        Announce(Localised("Game will start in {0} seconds", counter), 0.2s);
        co_await Delay(1s);
    }
    Log::Info("Countdown is complete!");
    if (!_isReady) LobbyServices::PlayerReady();
}

// Hides the text as well as ending both waits, so whoever wants to announce something must do it
// after this call.
void LobbyMatchMaking::StopCountdown() const {
    _textStarting->SetActive(false);
    _countdown.Cancel();
    KillBotDelay();
}

Tween LobbyMatchMaking::Announce(const Localised& text, Seconds punch) const {
    _textStarting->SetActive(true);
    _textStarting->SetText(text);
    // A punch still running is killed and the scale restarts from 1, so quick announcements don't
    // build on a half-grown text. The two yoyo loops end back at 1.
    Tween::Kill(_textStarting->Object());
    return Tween::Scale(_textStarting->Object(), 1.05f, punch).From(1).Loops(2, LoopType::Yoyo);
}

Task<> LobbyMatchMaking::CloseForGame() {
    // The countdown must end first, or its next tick would replace the closing words. The task
    // finishes only when their animation has, so a caller that awaits it lets them be seen.
    StopCountdown();
    _buttonLeave->SetInteractable(false);
    _buttonReady->SetInteractable(false);
    co_await Announce(Localised("Starting the game..."), 0.4s);
}

}  // namespace velmora
