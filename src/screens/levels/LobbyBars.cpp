/*
 * Builds the experience bar and the VIP bar that stand under the player's name, and the medal and
 * badge that the level screens share. LobbyBar supplies the track and the animated fill, while
 * each derived bar brings its emblem, its text and the fraction to show. The widgets read
 * UserManager when they enter the scene and again on its events. While the level data is null they
 * leave the display as it was.
 */
#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/levels/LevelManager.h"
#include "model/vip/VipManager.h"
#include "screens/levels/LevelParts.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyPlaces.h"

namespace velmora {

// The text scales with the medal: at size 58 the number is set at 23.2 in a square of about 32.5.
kit::Node kit::LevelMedal(Text*& number, float size) {
    return Box{Picture("levels/medal", size, size),
               Label(number, theme::Title.Sized(size * 0.4f)).Size(size * 0.56f, size * 0.56f)}
        .Size(size, size);
}

// Starts with the sprite of tier 0 and an unset tier text, so callers fill in both after building.
// The text sits slightly below the centre, by 3.3 at size 66.
kit::Node kit::VipBadge(Image*& badge, Text*& tier, float size) {
    return Box{Picture(badge, VipBadgeSprite(0), size, size),
               Label(tier, theme::Title.Sized(size * 0.32f)).Size(size * 0.44f, size * 0.44f).Offset({0, -size / 20})}
        .Size(size, size);
}

namespace {

/// A bar under the player's name, with an emblem over its left end.
class LobbyBar : public Component {
protected:
    // The track is 166 + 2 * 3 = 172 wide and stands at the right of a 224 wide box, which leaves
    // 52 at the left for the emblem to reach beyond it. The fill starts at width 0 and grows
    // through FillTo.
    kit::Node Bar(ShapeStyle fill, kit::Node emblem, kit::Node caption = kit::Box{}) {
        constexpr float Margin = 3;
        fill.Gloss = 0.25f;
        const kit::Node track =
            kit::Box{kit::Plate(fill, 0, Height).At(Anchor::Left, {Margin, 0}).Bind(_fillRect), caption}
                .Background(theme::Well.Rounded(ShapeStyle::Round).Bordered(Color::White.WithAlpha(0.16f), 2))
                .Size(MaxFillWidth + 2 * Margin, Height + 2 * Margin)
                .At(Anchor::Right);
        return kit::Box{track, emblem.At(Anchor::Left)}.Size(224, 44);
    }

    void FillTo(float fraction) const {
        // A second update may come within the 1s animation; two tweens would then pull at the same
        // width.
        Tween::Kill(_fillRect);
        // Clamped so that the fill stays inside its track: 0.5 gives 83, and 1.2 gives 166, not
        // 199.2.
        Tween::Resize(_fillRect, {std::clamp(fraction, 0.0f, 1.0f) * MaxFillWidth, Height}, 1s).Ease(Ease::OutCubic);
    }

    // Bound by the derived class: the number on the medal in the XP bar, the caption in the VIP
    // bar.
    Text* _textProgress = nullptr;

private:
    static constexpr float MaxFillWidth = 166;
    static constexpr float Height = 24;

    SceneObject* _fillRect = nullptr;
};

/// The player's level, and how far the next one is.
class LobbyXpBar : public LobbyBar {
    void Build(SceneObject& root) override {
        kit::BuildOn(root, Bar(theme::GreenFill, kit::LevelMedal(_textProgress, 58)).OnTap(LobbyHeader::OnClickXp));
    }

    void WhenEnabled() override {
        Listen(UserManager::OnXpUpdated, &LobbyXpBar::UpdateLevel);
        // The new level is known only after the experience has been announced.
        Listen(UserManager::OnLevelUpdated, &LobbyXpBar::UpdateLevel);
    }
    void WhenAddedToScene() override { UpdateLevel(); }

    void UpdateLevel() const {
        const UserManager& user = *UserManager::Instance();
        if (!user.CurrentLevel()) return;
        FillTo(user.CurrentLevel()->GetProgressPercentage(user.Xp()));
        _textProgress->SetText(std::to_string(user.CurrentLevel()->Id));
    }
};

/// The player's VIP badge.
class LobbyVipButton : public Component {
    // A component of its own, so the badge keeps itself up to date wherever it is placed;
    // LobbyVipBar uses it as its emblem.
    void Build(SceneObject& root) override { kit::BuildOn(root, kit::VipBadge(_badge, _textTier, 66)); }
    void WhenEnabled() override { Listen(UserManager::OnVipLevelUpdated, &LobbyVipButton::Refresh); }
    void WhenAddedToScene() override { Refresh(); }

    void Refresh() const {
        const VipLevelPtr& level = UserManager::Instance()->CurrentVipLevelData();
        if (!level) return;
        _badge->SetSprite(VipBadgeSprite(level->Tier));
        _textTier->SetText(MathExtensions::ToRomanLetter(level->Tier));
    }

    Image* _badge = nullptr;
    Text* _textTier = nullptr;
};

/// How far the next VIP level is.
class LobbyVipBar : public LobbyBar {
    void Build(SceneObject& root) override {
        constexpr TextStyle Caption = theme::Strong.Sized(20).Outlined(2, theme::color::NightDark);
        constexpr ShapeStyle Fill = theme::GoldFill.Filled(theme::color::PlumLight, theme::color::PlumDark);
        const kit::Node caption =
            kit::Row{kit::Label("VIP", Caption.Inked(theme::color::Gold)), kit::Label(_textProgress, Caption)}.Gap(6);
        kit::BuildOn(root,
                     Bar(Fill, kit::Widget<LobbyVipButton>().Offset({-4, 3}), caption).OnTap(LobbyHeader::OnClickVip));
    }

    void WhenEnabled() override { Listen(UserManager::OnVipLevelUpdated, &LobbyVipBar::UpdateVipLevel); }
    void WhenAddedToScene() override { UpdateVipLevel(); }

    void UpdateVipLevel() const {
        const UserManager& user = *UserManager::Instance();
        const VipLevelPtr& level = user.CurrentVipLevelData();
        if (!level) return;
        const float fraction = level->CurrentProgress(user.VipPoints());
        FillTo(fraction);
        // The cast drops the fraction, so 0.999 reads 99% and not 100%. The highest level reads
        // MAX whatever its progress.
        _textProgress->SetText(level->IsMax ? "MAX" : fmt::format("{}%", static_cast<int>(fraction * 100)));
    }
};

const LobbyWidget XpBar(LobbyPlace::UnderName, 10, [] { return kit::Widget<LobbyXpBar>().Name("xp"); });
const LobbyWidget VipBar(LobbyPlace::UnderName, 20, [] { return kit::Widget<LobbyVipBar>().Name("vip"); });

}  // namespace
}  // namespace velmora
