/*
 * Presents the end of a game over the table and sends chips from the header to the seats that are
 * paid. A won game runs as a chain of awaited steps: shade, multiplier count, winner's banner,
 * payouts, hands. The steps catch their own exceptions, so the chain still reaches its closing
 * notices when it is cut short. A game that the others left skips the chain and pays at once.
 * Meanwhile LateUpdate keeps the seat targets and both banners in line with the camera.
 */
#include "screens/ending/EndingAnimation.h"

#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "model/table/GameManager.h"
#include "screens/ending/AvatarChipPointAnimator.h"
#include "screens/ending/CarpanCounters.h"
#include "screens/ending/WinnerNameAnimation.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableHeader.h"
#include "screens/table/TablePlaces.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Constructed during static initialisation, this hands the table a factory for the widget, so no
// code here has to create it.
const TableAttachment Registration(TablePlace::Layer, 0, [] { return kit::Widget<EndingAnimation>(); });

constexpr Color ShadedColor{0, 0, 0, 0.4f};
constexpr Color Unshaded{0, 0, 0, 0};
constexpr Seconds ShadeStep = 0.25s;
constexpr Seconds DelayBetweenPayouts = 1s;
constexpr Seconds DelayBetweenHands = 0.2s;
/// From the stack, in world units: clear of the finishing tile and of the indicator.
constexpr Vec2 CarpanBannerOffset{-4.4f, 0};
constexpr int PlayersInTeam = 2;

GameManager& Game() {
    return *GameManager::Instance();
}

/// Where that picture of the header is on the screen; the stack stands in while it is hidden.
Vec2 HeaderPoint(std::string_view tag) {
    // More than one picture may carry the tag; the first active one is taken.
    for (const SceneObject* picture : Scene::FindWithTag(tag)) {
        if (picture->IsActive()) return picture->ScreenRect().Centre();
    }
    return Camera::ToScreen(TableGeometry::Current().Centre());
}

/// Chips that fan out from an amount in the header and gather on a seat.
ParticleSettings ChipStream(std::string sprite) {
    return {.Sprite = std::move(sprite),
            .Burst = 8,
            .Rate = 60,
            .Duration = 0.5s,
            .Lifetime = {0.65f, 0.85f},
            .Size = {52, 76},
            .EndSize = 0.7f,
            .Area = {60, 20},
            .Speed = {500, 1300},
            .Direction = {275, 350},
            .Drag = 1.6f,
            .Spin = {-240, 240},
            .Flutter = {0, 1.2f},
            .FadeOut = 0.06f};
}

ParticleEmitter* AddStream(SceneObject& parent, std::string name, std::string sprite, SceneObject* attractor) {
    auto* emitter = parent.AddChild(std::move(name), false)->Add<ParticleEmitter>(ChipStream(std::move(sprite)));
    // The target is the seat object itself and not a fixed point, because LateUpdate keeps moving
    // that object with the avatar.
    emitter->SetAttractor(attractor);
    return emitter;
}

void StartStream(ParticleEmitter& emitter, Vec2 from) {
    // A seat may be paid again while its last stream is still running. The emitter is moved while
    // switched off and then played afresh.
    emitter.SetActive(false);
    emitter.Object()->SetScreenPosition(from);
    emitter.SetActive(true);
    emitter.Play();
}

}  // namespace

void EndingAnimation::Build(SceneObject& root) {
    kit::Build(root, kit::Plate({Color::White}).Name("shade").Fill().Tint(Unshaded).Bind(_tableShade));
    // The same place index serves SeatStake and all three arrays, so they must be filled together
    // and read with a position on the screen, not a game position.
    for (int place = 0; place < TableSeatCount; ++place) {
        SceneObject* seat = _avatarAttractors[place] = root.AddChild("seat");
        seat->Add<SeatStake>(place);
        _potParticles[place] = AddStream(root, "pot chips", "common/chip", seat);
        _canakParticles[place] = AddStream(root, "canak chips", "ending/coin", seat);
    }
    kit::Build(root, kit::Widget(_winnerCarpanAnimation).Name("multiplier"));
    kit::Build(root, kit::Widget(_winnerNameAnimation).Name("winner").Fill());
    // The badge hangs in the game container and not under this root, as it positions itself in the
    // coordinates of the table's geometry.
    ViewManager::Instance()->GameContainer()->AddChild("carpan_counter", false)->Add<IstakaCarpanCounter>();
}

void EndingAnimation::WhenAwake() {
    _winnerNameAnimation->SetActive(false);
}

void EndingAnimation::WhenEnabled() {
    Listen(GameManager::OnGameFinished, &EndingAnimation::OnGameFinished);
    Listen(GameManager::OnPlayersLeftAndGameEnded, &EndingAnimation::OnPlayersLeftAndGameEnded);
    Listen(GameManager::OnOneTeamLeftAndGameEnded, &EndingAnimation::OnOneTeamLeftAndGameEnded);
}

void EndingAnimation::WhenAddedToScene() {
    _tableShade->SetTint(Unshaded);
    HideParticles();
}

/// The camera moves in for the finishing throw, and the window may change its shape.
void EndingAnimation::LateUpdate() {
    StoreAvatarPositions();
    const TableGeometry table = TableGeometry::Current();
    _winnerNameAnimation->PlaceAt(Camera::ToScreen(table.Centre()));
    // The offset is added before the conversion to the screen, so the distance from the stack
    // follows the camera's zoom.
    _winnerCarpanAnimation->Object()->SetScreenPosition(Camera::ToScreen(table.Centre() + CarpanBannerOffset));
}

void EndingAnimation::StoreAvatarPositions() {
    for (int place = 0; place < TableSeatCount; ++place) {
        // A place without an avatar keeps its last position, which leaves chips already in flight
        // a target when a player goes.
        if (const AvatarSprite* avatar = Game().GetAvatarAtUIPos(place)) {
            _avatarAttractors[place]->SetScreenPosition(avatar->Object()->ScreenPosition());
        }
    }
}

// ---- A game that a player won

Task<> EndingAnimation::OnGameFinished(Ending ending) {
    // Other kinds of ending stop here, without telling the model or raising OnAnimationEnded.
    if (ending->EndType != GameEndType::Player) co_return;
    co_await ShadeTable(ending);
    if (!ending->IsAnimationCancellationRequested() && ending->WinnerPlayer()) co_await PresentWinner(ending);
    // Reached after a full, a cancelled and a failed presentation alike. An exception that escaped
    // from the steps above would skip both notices.
    Guarded("OnEndingAnimationEnded", [&] { Game().OnEndingAnimationEnded(ending); });
    OnAnimationEnded.Raise(ending->IsAnimationCancellationRequested());
}

// Darkens, holds and clears for 0.25 s each, 0.75 s in all. The shared pointer is taken by value,
// so the response outlives every wait of the coroutine.
Task<> EndingAnimation::ShadeTable(Ending ending) {
    const CancellationToken cancel = ending->AnimationCancellationToken();
    try {
        co_await Tween::Tint(_tableShade, ShadedColor, ShadeStep).Until(cancel);
        co_await Delay(ShadeStep, cancel);
        co_await Tween::Tint(_tableShade, Unshaded, ShadeStep).Until(cancel);
    } catch (const OperationCanceled&) {
        Log::Warning("OperationCanceledException at onGameFinished");
        // The tween is killed before the tint is cleared, or it could darken the table again.
        Tween::Kill(_tableShade);
        _tableShade->SetTint(Unshaded);
    } catch (const std::exception&) {
        Log::CurrentException("Exception at OnGameFinished");
    }
}

Task<> EndingAnimation::PresentWinner(Ending ending) {
    try {
        if (ending->Carpan >= 1) {
            // Four multiplier tiles take 4 x 0.125 = 0.5 s on top of the fixed 2.5 s, so the
            // banner is hidden after 3 s. With none there is no wait.
            const Seconds count = WinnerCarpanAnimation::DurationCounterTextScaleUp * ending->Carpan;
            co_await Delay(DelayAfterCarpans + count, ending->AnimationCancellationToken());
        }
        // Not awaited: the multiplier shrinks while the winner's banner is already starting.
        _winnerCarpanAnimation->Hide(0.25s);
        co_await _winnerNameAnimation->ShowWinner(ending, HeaderPoint(TableHeader::CanakTag));
        // This step swallows its own cancellation, so the hands are still shown after a payout
        // that was cut short. A cancellation thrown by the waits before it skips both.
        co_await ShowWinnerParticle(ending);
        co_await ShowHands(ending);
    } catch (const OperationCanceled&) {
        Log::Warning("Exception at ShowWinnerParticle");
    } catch (const std::exception&) {
        Log::CurrentException("Exception at ShowWinnerParticle");
    }
}

Task<> EndingAnimation::ShowWinnerParticle(Ending ending) {
    try {
        for (const WinResult& result : ending->WinResults) {
            ending->AnimationCancellationToken().ThrowIfCancellationRequested();
            PaySeat(Game().GetPlayerPositionFromFbUid(result.FbUid), result.Won);
            SoundManager::Play(SoundKey::ChipsAdded);
            // The canak goes to the winner alone, whichever result is being paid; with two results
            // its stream is started twice at the same seat.
            if (ending->IsCanakBroken) ShowCanakParticle(*ending);
            // Also waited after the last result, so two payouts take 2 s before the hands open.
            co_await Delay(DelayBetweenPayouts, ending->AnimationCancellationToken());
        }
    } catch (const OperationCanceled&) {
        Log::Warning("OperationCanceledException at ShowWinnerParticle");
        HideParticles();
    } catch (const std::exception&) {
        Log::CurrentException("ShowWinnerParticle");
    }
}

/// The winner's own hand is on the rack.
Task<> EndingAnimation::ShowHands(Ending ending) {
    // Cancellation alone does not end the loop; it stops only once the next game is active as
    // well.
    for (const EndingHandData& hand : ending->EndingHands) {
        // The next game has another indicator, under which these hands would read wrongly.
        if (ending->IsAnimationCancellationRequested() && Game().GameActive()) co_return;
        if (hand.FbId == ending->WinnerFbUid) continue;
        if (AvatarSprite* avatar = Game().GetAvatarWithFbUid(hand.FbId)) avatar->ShowHand(hand.HandJArray);
        // Takes no cancellation token, in keeping with the check above. Three hands take 0.6 s.
        co_await Delay(DelayBetweenHands);
    }
}

// ---- A game that the others left

void EndingAnimation::OnPlayersLeftAndGameEnded() {
    // Only a seated user gets the message; the payout below is shown to onlookers too.
    if (Game().IsSitting()) ViewManager::Instance()->UrgentToast(Localised("Masada tek kaldın, Çipler senin."));
    PayThoseWhoStayed(Game().Pot());
}

void EndingAnimation::OnOneTeamLeftAndGameEnded() {
    if (Game().IsSitting()) ViewManager::Instance()->UrgentToast(Localised("Diğer takım terketti, Çipler sizin."));
    // Integer division drops a remainder: a pot of 2001 shows 1000 for each of the two.
    PayThoseWhoStayed(Game().Pot() / PlayersInTeam);
}

void EndingAnimation::PayThoseWhoStayed(std::int64_t share) {
    // Pays everybody in the list, so those who left must be out of it before the event is raised.
    for (const PlayerPtr& player : Game().Players()) PaySeat(player->Pos, share);
}

// ---- Chips in flight

void EndingAnimation::PaySeat(int seat, std::int64_t chips) {
    // The seat is a game position, as the avatar lookup expects; the streams are indexed by screen
    // place, hence the conversion below. Without an avatar neither the amount nor the chips are
    // shown.
    AvatarSprite* avatar = Game().GetAvatarAtPos(seat);
    if (!avatar) return;
    avatar->ShowWinnerAnimation(chips);
    ShowPotParticle(Game().GetUIPosition(seat));
}

void EndingAnimation::ShowPotParticle(int uiPosition) {
    // An index outside the four places throws from at() instead of reaching past the array.
    StartStream(*_potParticles.at(uiPosition), HeaderPoint(TableHeader::PotTag));
}

void EndingAnimation::ShowCanakParticle(const EndingResponse& ending) {
    const int seat = Game().GetPlayerPositionFromFbUid(ending.WinnerFbUid);
    // The winner may have no seat any more, and then there is no place to send the chips to.
    if (seat == NoSeat) return;
    StartStream(*_canakParticles.at(Game().GetUIPosition(seat)), HeaderPoint(TableHeader::CanakTag));
}

// Clears the streams when the component joins the scene and when a payout is cancelled.
void EndingAnimation::HideParticles() {
    for (const ParticleEmitter* emitter : _potParticles) emitter->SetActive(false);
    for (const ParticleEmitter* emitter : _canakParticles) emitter->SetActive(false);
}

}  // namespace velmora
