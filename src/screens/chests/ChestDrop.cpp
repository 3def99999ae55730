/*
 * Shows a won chest in two places: flying over the table, and in a post-game panel. For the
 * flight, a chest reported by ChestManager is only remembered, and the end of the ending animation
 * releases it to Animate. Reset returns the picture to its hidden starting state, both before each
 * flight and when the component is disabled. The panel works from the drop result alone and shows
 * the chest, the full-slots note or neither.
 */
#include "screens/chests/ChestDrop.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Modifiers.h"
#include "model/chests/ChestManager.h"
#include "screens/ending/EndingAnimation.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rewards/RewardParts.h"
#include "screens/table/TablePlaces.h"

namespace velmora {
namespace {

constexpr Seconds AppearDuration = 0.5s;
constexpr Seconds WaitDelay = 1s;
constexpr Seconds DisappearDuration = 0.5s;
constexpr Seconds FadeDuration = 0.2s;
/// It shrinks back to its own size, which is about a seat's, as it flies.
constexpr float AppearScale = 2.6f;
constexpr Vec2 StartingPosition{0, 195};

const TableAttachment Registration(TablePlace::Layer, 5,
                                   [] { return kit::Widget<AvatarChestDroppedAnimation>().Fill(); });

/// Null, rather than a failure, for a kind that this session's catalogue lacks.
ChestPtr KnownKind(int chestId) {
    try {
        // GetChest reports an unknown id by throwing out_of_range; other exceptions still reach
        // the caller.
        return ChestManager::Instance()->GetChest(chestId);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

void AvatarChestDroppedAnimation::Build(SceneObject& root) {
    const auto caption = kit::Row{kit::Label(Localised("Chests.Won"), theme::Amount.Sized(17))}
                             .Background(theme::Pill.Bordered(theme::color::Gold, 1))
                             .Pad({14, 4});
    kit::Build(root, kit::Box{kit::Glow(280), kit::Rays(250), kit::Picture(_chestImage, "", 130, 130).Offset({0, 8}),
                              caption.Offset({0, -68})}
                         .Name("dropped_chest")
                         .Bind(_chest)
                         .Hidden());
}

void AvatarChestDroppedAnimation::WhenEnabled() {
    // Only the latest chest is kept, so a second one added before the ending is over replaces the
    // first.
    Listen(ChestManager::OnUserChestAdded, [this](const UserChestPtr& chest) { _userChestAdded = chest; });
    Listen(EndingAnimation::OnAnimationEnded, &AvatarChestDroppedAnimation::OnAnimationEnded);
}

void AvatarChestDroppedAnimation::WhenDisabled() {
    // Forgetting the chest keeps it from being shown at the end of a later game, after the table
    // has been left and entered again.
    _userChestAdded = nullptr;
    Reset();
}

void AvatarChestDroppedAnimation::OnAnimationEnded() {
    // Taking the chest out of the field makes it play once; an ending without a new chest finds
    // null and shows nothing.
    const UserChestPtr chest = std::exchange(_userChestAdded, nullptr);
    if (!chest) return;
    if (!chest->Chest) return Log::Error("The dropped chest {} has no kind", chest->Id);
    Animate(chest->Chest->Tier);
}

void AvatarChestDroppedAnimation::Animate(int tier) {
    SceneObject* chest = _chest->Object();
    const Vec2 seat = Camera::ToScreen(TableGeometry::Current().Seat(0));
    const Seconds flightStart = AppearDuration + WaitDelay;
    // Stops an earlier flight and puts the chest back at scale 0 and full alpha, from where the
    // sequence starts. It also hides the chest, so SetActive(true) has to come after it.
    Reset();
    _chestImage->SetSprite(ChestManager::GetLargeSprite(tier));
    chest->SetActive(true);
    SoundManager::Play(SoundKey::ChestDropped);
    // The chest grows until 0.5 s, rests until 1.5 s, then moves and shrinks until 2.0 s. The fade
    // is inserted at 1.5 + 0.5 - 0.2 = 1.8 s, so it ends together with the flight.
    _sequence = Tween::Sequence(this)
                    .Append(Tween::Scale(chest, AppearScale, AppearDuration).Ease(Ease::OutBack))
                    .Insert(flightStart, Tween::MoveWorld(chest, seat, DisappearDuration).Ease(Ease::InBack))
                    .Insert(flightStart, Tween::Scale(chest, 1.0f, DisappearDuration).Ease(Ease::InSine))
                    .Insert(flightStart + DisappearDuration - FadeDuration,
                            Tween::Fade(_chest, 0, FadeDuration).Ease(Ease::InExpo))
                    .OnComplete([chest] { chest->SetActive(false); });
}

void AvatarChestDroppedAnimation::Reset() {
    // The sequence has to die first, or its next step would overwrite the values set below.
    _sequence.Kill();
    _chest->Object()->SetScale(0);
    _chest->Object()->SetPosition(StartingPosition);
    _chest->SetAlpha(1);
    _chest->SetActive(false);
}

void PostGameChest::Build(SceneObject& root) {
    kit::Build(root, kit::Column{kit::Picture(_chestImage, "", 180, 180), kit::Label(_textChestName, theme::Strong)}
                         .Gap(4)
                         .Bind(_newChest)
                         .Hidden());
    kit::Build(root, kit::Column{kit::Picture("chests/slot", 180, 180),
                                 kit::Label(Localised("Chests.SlotsFull"), theme::Caption)}
                         .Gap(4)
                         .Bind(_slotsFull)
                         .Hidden());
}

// Full slots win over the chest id, which is then not even looked up. If there is room but the
// kind is unknown, both parts stay hidden.
void PostGameChest::ShowChest(const ChestDropResultData& result) {
    const ChestPtr kind = result.AreSlotsFull ? nullptr : KnownKind(result.ChestId);
    _slotsFull->SetActive(result.AreSlotsFull);
    _newChest->SetActive(kind != nullptr);
    if (!kind) return;
    _chestImage->SetSprite(kind->AssetPath());
    _textChestName->SetText(kind->DisplayName());
}

}  // namespace velmora
