/*
 * Shows the player's chips and keys and a row of vaults that keys can open. A tapped vault plays
 * its animation and raises a static event, which the view turns into an unlock request; the reward
 * and the new balances come back as separate events. A changed key balance rebuilds the whole row,
 * because a vault decides whether it can be opened when it is built. Opening and closing run
 * through one shared animation, and the view hides itself only when the closing one has finished.
 */
#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/rewards/RewardManager.h"
#include "screens/common/UserGemContainer.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// Fades last half a second, and the second stage of an animation starts a quarter of a second in,
// so the two overlap and the whole takes 0.75 s.
constexpr Seconds Fade = 0.5s;
constexpr Seconds Stagger = 0.25s;
constexpr Vec2 FrameSize{1480, 900};
constexpr Vec2 VaultCardSize{440, 600};

struct VaultLook {
    const char* Sprite;
    Color Ink;
};

// Any colour other than silver and gold takes the bronze ink, but the bronze sprite is named for
// bronze alone.
VaultLook LookOf(const VaultData& vault) {
    constexpr Color Bronze = Color::Hex(0xF2A96B);
    if (vault.Color == VaultColor::Silver) return {"rewards/vault_silver", Color::Hex(0xDDE9F5)};
    if (vault.Color == VaultColor::Gold) return {"rewards/vault_gold", theme::color::Gold};
    return {vault.Color == VaultColor::Bronze ? "rewards/vault_bronze" : "", Bronze};
}

/// One vault, with the button that spends keys on it.
class VaultItem : public Component {
public:
    explicit VaultItem(VaultData vault) : _vault(std::move(vault)) {}

    // Static, so the view can listen once for all vaults, including those made by a later rebuild
    // of the row.
    static inline Event<VaultData> OnUnlockVault;

protected:
    void Build(SceneObject& root) override {
        const auto [sprite, ink] = LookOf(_vault);
        // Worked out once, at building: with 5 keys a vault that costs 5 can be opened and one
        // that costs 6 cannot. It governs both the sparkles and the button, and is not updated
        // afterwards, which is why FillVaults makes new items when the keys change.
        const bool canOpen = UserManager::Instance()->RewardTokens() >= _vault.Tokens;
        const auto picture =
            kit::Box{kit::Glow(420, ink.WithAlpha(0.55f)), kit::Picture(sprite, 290, 290).Bind(_picture)};
        const auto range = kit::Row{kit::Picture("common/chip", 46, 46), kit::Box{}.Width(12),
                                    kit::Label(Helpers::ToCurrencyWithK(_vault.RewardMin) + " - ", theme::Amount),
                                    kit::Label(Helpers::ToCurrencyWithK(_vault.RewardMax), theme::Amount)};
        const auto open = kit::ButtonOf(
            {kit::Label(Localised("RewardCenter.Open"), theme::Green.Label), kit::Picture("common/key", 50, 50),
             kit::Label(Helpers::ToCurrency(_vault.Tokens), theme::Green.Label)},
            theme::Green);
        kit::BuildOn(root,
                     kit::Column{kit::Label(_vault.Name(), theme::Title.Inked(ink)),
                                 canOpen ? picture.Children({kit::Sparkles({300, 260}, 4)}).Grow() : picture.Grow(),
                                 range.Gap(0).Background(theme::Well).Height(72).Wide(),
                                 open.Name(fmt::format("open_vault_{}", _vault.Id)).Wide().Bind(_open)}
                         .Background(theme::Card.Rounded(30).Bordered(ink.WithAlpha(0.7f), 3))
                         .Size(VaultCardSize)
                         .Gap(14)
                         .Pad({30, 18, 30, 26}));
        _open->SetInteractable(canOpen);
    }

    void WhenEnabled() override { Listen(_open->OnClick, &VaultItem::Open); }

private:
    // Disabling the button first prevents a second tap from raising the event twice. The picture
    // then swells to 1.25 and returns, and the request goes out only when that is complete.
    void Open() {
        _open->SetInteractable(false);
        Tween::Scale(_picture, 1.25f, 1s).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo).OnComplete([this] {
            OnUnlockVault.Raise(_vault);
        });
    }

    VaultData _vault;
    SceneObject* _picture = nullptr;
    Button* _open = nullptr;
};

/// Where keys are spent on vaults.
class RewardCenterView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    void BuildFaq(SceneObject& root);
    void FillCurrencies() const;
    void FillVaults() const;
    void FadeFaq(float alpha) const;
    void AnimateShow();
    void AnimateHide();

    kit::PopupParts _frame;
    // Holds whichever of the opening and closing animations was started last, so either can be
    // stopped through it.
    Tween _animation;
    Text* _textChips = nullptr;
    Text* _textKeys = nullptr;
    ScrollView* _vaults = nullptr;
    SceneObject* _empty = nullptr;
    Button* _faqButton = nullptr;
    Button* _faqClose = nullptr;
    CanvasGroup* _faq = nullptr;
};

const ViewRegistration<RewardCenterView> Registration(ViewKey::RewardCenter);

void RewardCenterView::Build(SceneObject& root) {
    const auto header =
        kit::Row{kit::Paragraph(Localised("RewardCenter.Hint"), theme::Body.Sized(31)).Align(Anchor::Left).Grow(),
                 kit::BalancePill(CurrencyType::Chip, kit::Label(_textChips, theme::Amount)),
                 kit::BalancePill(CurrencyType::Key, kit::Label(_textKeys, theme::Amount)).Width(190),
                 kit::IconButton(_faqButton, "help_outline", theme::Slate.Rounded(ShapeStyle::Round), 68).Name("faq")};
    const auto vaults = kit::Box{kit::ScrollRow(_vaults).Gap(28).Fill(),
                                 kit::EmptyNote("vpn_key", Localised("RewardCenter.Empty")).Bind(_empty)};
    _frame = kit::PopupFrame(root, Localised("RewardCenter.Title"), FrameSize,
                             kit::Column{header.Gap(18).Height(100).Wide(), vaults.Wide().Grow()}.Gap(12));
    // Comes after the main frame, so that the help panel is added to the root behind it in order,
    // as a separate popup.
    BuildFaq(root);
}

void RewardCenterView::BuildFaq(SceneObject& root) {
    const auto step = [](const char* sprite, const char* key) {
        return kit::Row{kit::Picture(sprite, 140, 140), kit::Paragraph(Localised(key)).Align(Anchor::Left).Grow()}
            .Background(theme::Card)
            .Pad({28, 10})
            .Wide();
    };
    // The full-size box is built first so that the help popup can be placed inside it. Fading the
    // box's group then fades the popup with everything in it.
    SceneObject* panel = kit::Build(root, kit::Box{}.Fill().Bind(_faq));
    _faqClose = kit::PopupFrame(*panel, Localised("RewardCenter.Faq.Title"), {1040, 660},
                                kit::Column{step("widgets/reward_keys", "RewardCenter.Faq.Keys"),
                                            step("rewards/vault_gold", "RewardCenter.Faq.Vaults"),
                                            step("widgets/reward_chips", "RewardCenter.Faq.Chips")}
                                    .Gap(16))
                    .Close;
}

void RewardCenterView::WhenEnabled() {
    Listen(_frame.Close->OnClick, &RewardCenterView::AnimateHide);
    Listen(_faqButton->OnClick, [this] { FadeFaq(1); });
    Listen(_faqClose->OnClick, [this] { FadeFaq(0); });
    // The item knows nothing of the service; the view passes on the vault's id.
    Listen(VaultItem::OnUnlockVault, [](const VaultData& vault) { UserServices::UnlockVault(vault.Id); });
    Listen(UserActionEvents::WhenVaultUnlocked, [](int reward, int) { ViewManager::Instance()->RewardAdded(reward); });
    Listen(UserManager::OnChipsUpdated, &RewardCenterView::FillCurrencies);
    // A new key balance changes which vaults can be opened, so the row is refilled along with the
    // figures. A change in chips touches the figures alone.
    Listen(UserManager::OnRewardTokensUpdated, [this] {
        FillCurrencies();
        FillVaults();
    });
}

// The keys may have changed while the screen was closed, so the vaults are filled at every showing.
void RewardCenterView::WhenAddedToScene() {
    // Clears a help panel that was left open or half faded at the last closing.
    _faq->SetAlpha(0);
    FillCurrencies();
    FillVaults();
    AnimateShow();
}

// Stops both animations, so neither goes on changing the screen, or reaches the closing one's
// Hide, after the view is disabled.
void RewardCenterView::WhenDisabled() {
    _animation.Kill();
    Tween::Kill(_faq);
}

void RewardCenterView::FillCurrencies() const {
    _textChips->SetText(Helpers::ToCurrency(UserManager::Instance()->Chips()));
    _textKeys->SetText(Helpers::ToCurrency(UserManager::Instance()->RewardTokens()));
}

// Throws away the old items and builds one for each vault, so the call can be repeated without
// duplicates. The note for an empty row appears when there are no vaults.
void RewardCenterView::FillVaults() const {
    const auto& vaults = RewardManager::Instance()->Vaults();
    _vaults->Content()->DestroyChildren();
    for (const auto& vault : vaults) kit::Build(*_vaults->Content(), kit::Widget<VaultItem>(vault));
    _empty->SetActive(vaults.empty());
}

// Any fade still running is stopped first, so quick taps on open and close do not pull against
// each other. Raycasts switch at the start of the fade: an opening panel catches taps at once, and
// a closing one lets them through while it is still visible.
void RewardCenterView::FadeFaq(float alpha) const {
    Tween::Kill(_faq);
    _faq->SetBlocksRaycasts(alpha > 0);
    Tween::Fade(_faq, alpha, Fade);
}

// Makes the frame interactive again, since AnimateHide leaves it switched off. The backdrop fades
// in from 0 to 0.5 s, the title plate and the frame from 0.25 to 0.75 s.
void RewardCenterView::AnimateShow() {
    _frame.Frame->SetInteractable(true);
    _animation = Tween::Sequence(this)
                     .Insert(0s, Tween::Fade(_frame.Backdrop, 1, Fade).From(0))
                     .Insert(Stagger, Tween::Scale(_frame.TitlePlate, 1.0f, Fade).From(0).Ease(Ease::OutBack))
                     .Insert(Stagger, Tween::Fade(_frame.Frame, 1, Fade).From(0));
}

// Input goes off first, so neither a vault nor the close button can be tapped on the way out. The
// opening animation may still be running and is stopped; the new tweens name no starting value, so
// they carry on from what is on screen.
void RewardCenterView::AnimateHide() {
    _frame.Frame->SetInteractable(false);
    _animation.Kill();
    // The reverse of the opening: plate and frame are gone at 0.5 s and the backdrop at 0.75 s.
    // Hide waits for the end, because calling it earlier would cut the animation short.
    _animation = Tween::Sequence(this)
                     .Insert(0s, Tween::Scale(_frame.TitlePlate, 0.0f, Fade).Ease(Ease::InBack))
                     .Insert(0s, Tween::Fade(_frame.Frame, 0, Fade).Ease(Ease::InQuad))
                     .Insert(Stagger, Tween::Fade(_frame.Backdrop, 0, Fade).Ease(Ease::InQuad))
                     .OnComplete([this] { Hide(); });
}

}  // namespace
}  // namespace velmora
