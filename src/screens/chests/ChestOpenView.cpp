/*
 * Runs the screen on which a chest is tapped through its upgrades and then opened.
 * WhenAddedToScene takes the chest from the view's extras and draws it; each tap then locks the
 * button and asks ChestServices to open the chest. The answers come back as ChestManager events:
 * an upgrade replaces the stored chest, redraws the screen and runs Step, which unlocks the button
 * after a second, while an opened chest hides the panel. Once no upgrades are left, the tap first
 * plays the opening animation and sends its request afterwards.
 */
#include <array>

#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Modifiers.h"
#include "model/chests/ChestManager.h"
#include "model/chests/ChestServices.h"
#include "screens/rewards/RewardParts.h"
#include "ui/View.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr int UpgradeChances = 4;
constexpr float ShrunkRotation = 15;
constexpr float ChestScale = 1.5f;
constexpr Seconds Beat = 0.5s;
// Ordered by tier, starting with tier 1 at index 0.
constexpr std::array<Color, ChestData::TierCount> TierColors{
    Color::Hex(0x9A6030), Color::Hex(0x168A96), Color::Hex(0xB0283A), Color::Hex(0x6E3FC4), Color::Hex(0x1F66D0)};

/// Marks one upgrade tap as used, current or still to come.
class ChestUpgradeChanceBullet : public Component {
public:
    // Undoes what the other two states set, including the endless pulse. SetCurrent builds on it
    // and expects it to have been called first, as ShowUpgradesLeft does.
    void SetDefault() {
        Object()->SetScale(1);
        _buttonArrow->SetInteractable(true);
        Tween::Kill(_buttonArrow->Object());
        _buttonArrow->Object()->SetScale(1);
    }

    void SetPrevious() {
        SetDefault();
        _buttonArrow->SetInteractable(false);
    }

    void SetCurrent() {
        // The whole bullet grows to 1.25 and the arrow inside pulses between 1 and 1.25 on top of
        // that, so at its peak the arrow is about 1.56 times its usual size.
        Object()->SetScale(Grown);
        Tween::Scale(_buttonArrow->Object(), Grown, 0.25s).Loops(Tween::Forever, LoopType::Yoyo);
    }

protected:
    // The pulse loops forever and would otherwise go on while the bullet is hidden.
    void WhenDisabled() override { Tween::Kill(_buttonArrow->Object()); }

    void Build(SceneObject& root) override {
        const auto arrow = kit::IconButton(_buttonArrow, "arrow_upward", theme::Green.Rounded(ShapeStyle::Round), 66);
        kit::BuildOn(root, kit::Box{arrow}.Background(theme::Well.Rounded(ShapeStyle::Round)).Size(92, 92));
        // A tap here belongs to the chest behind.
        root.Add<CanvasGroup>()->SetBlocksRaycasts(false);
    }

private:
    static constexpr float Grown = 1.25f;

    Button* _buttonArrow = nullptr;
};

/// The light behind a chest's picture.
class AnimatedChest : public Component {
public:
    explicit AnimatedChest(bool isGlowEnabled = true) : _isGlowEnabled(isGlowEnabled) {}

protected:
    void Build(SceneObject& root) override {
        _glow = kit::Build(root, kit::Glow(900, color::GoldLight.WithAlpha(0.8f)));
    }
    void WhenStarted() override { _glow->SetActive(_isGlowEnabled); }

private:
    bool _isGlowEnabled;
    SceneObject* _glow = nullptr;
};

/// Opens a ready chest: first its upgrade taps, each of which may raise it to a better kind, then the last one.
class ChestOpenView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _step.Cancel(); }

private:
    kit::Node Chest();
    void ShowUpgradesLeft(int upgradesLeft);
    void ShowKind(const ChestPtr& kind);
    Task<> OnTap();
    Tween AnimateOpening();
    void OnUserChestUpgraded(const UserChestPtr& chest, bool isUpgraded);
    Task<> Step(bool isUpgraded);

    UserChestPtr _userChestData;
    int _currentChestId = 0;
    Task<> _step;
    Tween _opening;
    PanelAnimation* _panelAnimation = nullptr;
    Shape* _panelBackground = nullptr;
    Button* _tapButton = nullptr;
    SceneObject* _chestContainer = nullptr;
    Image* _chestImage = nullptr;
    SceneObject* _upgradeContainer = nullptr;
    std::array<ChestUpgradeChanceBullet*, UpgradeChances> _upgradeChanceBullets{};
    Text* _textTitle = nullptr;
    Text* _textAction = nullptr;
    Text* _textUpgradesLeft = nullptr;
    SceneObject* _readyToOpenParticle = nullptr;
    SceneObject* _stepParticle = nullptr;
};

// The lambda supplies a chest of tier 3 with 3 upgrades left; with such data the first bullet
// shows as used and the second as current.
const ViewRegistration<ChestOpenView> Registration(ViewKey::ChestOpen, [] {
    const auto kind = std::make_shared<const ChestData>(ChestData{.Id = 3, .Name = "Altın Sandık", .Tier = 3});
    return std::make_shared<UserChestData>(UserChestData{.ChestId = kind->Id, .Chest = kind, .UpgradesLeft = 3});
});

void ChestOpenView::Build(SceneObject& root) {
    CanvasGroup* modal = nullptr;
    SceneObject* content = nullptr;
    Button* close = nullptr;
    std::vector<kit::Node> bullets;
    // The loop variable must be a reference, because the widget stores the built bullet's pointer
    // through it into the array.
    for (auto& bullet : _upgradeChanceBullets) bullets.push_back(kit::Widget(bullet));
    const auto pattern = [](SceneObject& object) { object.Add<Image>("common/pattern", Image::Mode::Tiled); };

    kit::Build(
        root,
        kit::Box{kit::Plate({Color::White, Color::Hex(0x2A2A38)}).Tint(TierColors[0]).Fill().Bind(_panelBackground),
                 kit::Node("pattern", pattern).Fill(), kit::Rays(1500, Color::White.WithAlpha(0.3f)).Offset({0, 70}),
                 kit::Box{}.Name("chest").Fill().Tappable(_tapButton).Sound(std::nullopt),
                 kit::CloseButton(close).At(Anchor::TopRight, {-36, -32})}
            .Fill()
            .Blocking()
            .Bind(modal));
    kit::Build(
        root,
        kit::Box{
            Chest().Offset({0, 90}), kit::Label(_textTitle, theme::Display).Size(1200, 110).Offset({0, 425}),
            kit::Label(_textAction, theme::Title.Sized(58)).Offset({0, -235}),
            kit::Column{kit::Row{}.Children(bullets).Gap(36), kit::Label(_textUpgradesLeft)}.Offset({0, -385}).Bind(
                _upgradeContainer)}
            .Bind(content));
    _tapButton->SetFeedback(false);
    // The two Build calls above fill modal, content and close, so the animation can be set up only
    // after them.
    _panelAnimation = root.Add<PanelAnimation>(PanelAnimation::Parts{
        .Modal = modal, .Content = content, .CloseButtons = {close}, .ModalFadeDuration = Beat, .HideDuration = 0.3s});
    _panelAnimation->ClosesThroughView = true;
}

// Container and picture are scaled separately: Step and AnimateOpening work on the container,
// ShowKind on the picture inside it. After an upgrade to a new kind both tweens run at once
// without overwriting each other.
kit::Node ChestOpenView::Chest() {
    const ParticleSettings stars{.Sprite = "common/star",
                                 .Burst = 26,
                                 .PlaysOnEnable = true,
                                 .Lifetime = {0.6f, 0.95f},
                                 .Size = {36, 72},
                                 .EndSize = 0.4f,
                                 .Speed = {900, 1900},
                                 .Drag = 2.5f,
                                 .Spin = {-300, 300}};
    return kit::Box{kit::Widget<ParticleEmitter>(stars).Bind(_stepParticle).Hidden(),
                    kit::Box{kit::Picture(_chestImage, "", 340, 340).Scale(ChestScale)}
                        .First([](SceneObject& object) { object.Add<AnimatedChest>(); })
                        .Bind(_chestContainer),
                    kit::Sparkles({700, 520}, 22, 70).Bind(_readyToOpenParticle).Hidden()};
}

void ChestOpenView::WhenEnabled() {
    Listen(_tapButton->OnClick, [this] { OnTap(); });
    Listen(ChestManager::OnUserChestUpgraded, &ChestOpenView::OnUserChestUpgraded);
    // The model shows the reward.
    Listen(ChestManager::OnUserChestOpened, [this] { _panelAnimation->Hide(); });
}

void ChestOpenView::WhenAddedToScene() {
    // An opening left over from an earlier showing is finished before the tint is restored; if it
    // went on, it would make the new chest's picture transparent again.
    _opening.Complete();
    _tapButton->SetInteractable(true);
    _chestImage->SetTint(Color::White);
    _stepParticle->SetActive(false);
    const auto* chest = Extras<UserChestPtr>();
    _userChestData = chest ? *chest : nullptr;
    if (!_userChestData) {
        Log::Error("UserChestData is null");
        return Hide();
    }
    ShowUpgradesLeft(_userChestData->UpgradesLeft);
    ShowKind(_userChestData->Chest);
}

// The bullets stand for 4, 3, 2 and 1 upgrades left, from first to last. With 3 left, the first is
// used, the second is current and the other two are still to come. With 0 left, all count as used
// and their row gives way to the sparkles and the call to open.
void ChestOpenView::ShowUpgradesLeft(int upgradesLeft) {
    for (int left = UpgradeChances; auto* bullet : _upgradeChanceBullets) {
        left > upgradesLeft ? bullet->SetPrevious() : bullet->SetDefault();
        if (left-- == upgradesLeft) bullet->SetCurrent();
    }
    const bool canOpen = upgradesLeft <= 0;
    _upgradeContainer->SetActive(!canOpen);
    _readyToOpenParticle->SetActive(canOpen);
    _textUpgradesLeft->SetText(Localised("{0} yükseltme hakkın kaldı", upgradesLeft));
    _textAction->SetText(canOpen ? Localised("DOKUN VE SANDIĞI AÇ!")
                                 : Localised("YÜKSELTME İHTİMALİ: {0}", upgradesLeft));
}

// _currentChestId holds the id of the kind, not of the player's chest. An upgrade tap that leaves
// the kind unchanged therefore only refreshes the title, without replaying the typewriter, tint
// and scale effects.
void ChestOpenView::ShowKind(const ChestPtr& kind) {
    if (!kind) return;
    // The language may have changed since the same kind was last shown.
    if (std::exchange(_currentChestId, kind->Id) == kind->Id) return _textTitle->SetText(kind->DisplayName());
    Tween::Kill(_textTitle);
    Tween::Typewriter(_textTitle, kind->DisplayName(), Beat);
    _chestImage->SetSprite(ChestManager::GetLargeSprite(kind->Tier));
    // The clamp keeps the index within the five colours: tier 3 takes index 2, while tier 0 takes
    // index 0 and tier 7 index 4.
    Tween::Tint(_panelBackground, TierColors[std::clamp(kind->Tier, 1, ChestData::TierCount) - 1], 0.25s);
    Tween::Scale(_chestImage->Object(), ChestScale, Beat).From(2).Ease(Ease::InOutExpo);
}

Task<> ChestOpenView::OnTap() {
    // Locked before anything else, so that a second tap during the animation or the request does
    // nothing. Step or the next WhenAddedToScene unlocks it.
    _tapButton->SetInteractable(false);
    // The local copy keeps this chest alive and its id fixed across the wait below, even if an
    // event replaces _userChestData meanwhile.
    const UserChestPtr chest = _userChestData;
    if (!chest) co_return;
    if (chest->UpgradesLeft == 0) {
        SoundManager::Play(SoundKey::KnockDrumRoll);
        _opening = AnimateOpening();
        co_await _opening;
    }
    // Upgrade taps and the final opening use the same request; which event follows decides how the
    // screen goes on.
    ChestServices::OpenChest(chest->Id);
}

Tween ChestOpenView::AnimateOpening() {
    return Tween::Sequence(this)
        .Append(Tween::Scale(_chestContainer, 0.5f, Beat))
        .Join(Tween::Rotate(_chestContainer, ShrunkRotation, Beat))
        .Append(Tween::ShakePosition(_chestContainer, {14, 6}, 1s, 24))
        .Append(Tween::Scale(_chestContainer, 1.0f, Beat))
        .Join(Tween::Rotate(_chestContainer, 0, Beat))
        .Join(Tween::Tint(_chestImage, Color::Clear, Beat));
}

void ChestOpenView::OnUserChestUpgraded(const UserChestPtr& chest, bool isUpgraded) {
    if (!_userChestData) return Log::Error("UserChestData is null");
    Log::Warning("OnUserChestUpgraded {} - {} upgradesLeft: {}, isUpgraded: {}", chest->Id, _userChestData->Id,
                 chest->UpgradesLeft, isUpgraded);
    // The event is static and may concern another of the player's chests, which must not change
    // this screen.
    if (chest->Id != _userChestData->Id) return;
    _userChestData = chest;
    ShowUpgradesLeft(chest->UpgradesLeft);
    ShowKind(chest->Chest);
    // An earlier step still waiting would unlock the button and stop the stars too early for the
    // new one.
    _step.Cancel();
    _step = Step(isUpgraded);
}

Task<> ChestOpenView::Step(bool isUpgraded) {
    SoundManager::Play(isUpgraded ? SoundKey::ChestUpgraded : SoundKey::ChestUpgradeTap);
    _tapButton->SetInteractable(false);
    _stepParticle->SetActive(true);
    Tween::Scale(_chestContainer, 1.0f, Beat).From(0).Ease(Ease::OutBack);
    co_await Delay(1s);
    // The stars burst when their object is enabled, so it has to be switched off here for the next
    // step to set them off again.
    _stepParticle->SetActive(false);
    _tapButton->SetInteractable(true);
}

}  // namespace
}  // namespace velmora
