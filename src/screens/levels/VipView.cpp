/*
 * Shows the VIP levels as a carousel of panels, with a row of small badges below it and the
 * privileges of the selected level beside it. The panels and badges are built once, in the order
 * of the level list, and one index serves for both. Taps on panels, badges and arrows go through
 * OnPanelSelected to the carousel, whose selection event leads through OnPanelCentered to
 * ShowLevel, where the details are redrawn. On opening, the level already selected is shown first,
 * and a delayed task then moves the carousel to the player's own. That task, _selecting, also
 * decides where the arrows count from.
 */
#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/vip/VipManager.h"
#include "screens/levels/LevelParts.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

constexpr Seconds SelectDelay = 1000ms;
// Rows begin a quarter too large and shrink to their real size.
constexpr float BenefitStartScale = 1.25f;
constexpr Vec2 PanelSize{480, 500};
// One level is shown whole at a time: its neighbours wait outside the carousel, beyond the arrows.
constexpr float PanelGap = 320;
constexpr float StepBadge = 92;

enum class VipLevelState { Achieved, Current, Next };

// Compares by Id. With the player on Id 3, level 2 is Achieved, 3 is Current and 4 is Next. A
// player without a VIP level has every level ahead, and testing for that first keeps the later
// lines from reading a null pointer.
VipLevelState GetVipLevelState(const VipLevelPtr& current, const VipLevelData& level) {
    if (!current || level.Id > current->Id) return VipLevelState::Next;
    return level.Id == current->Id ? VipLevelState::Current : VipLevelState::Achieved;
}

/// One level's panel in the carousel.
class VipLevelItem : public Component {
public:
    explicit VipLevelItem(VipLevelPtr level) : _level(std::move(level)) {}

    const VipLevelData& Level() const { return *_level; }
    // Halves the brightness of the badge alone; the card and its texts stay as they are.
    void SetIsActive(bool isActive) const { _badge->SetTint(isActive ? Color::White : Color{0.5f, 0.5f, 0.5f, 1}); }

    /// Compares the level with the player's.
    void Refresh() const {
        const UserManager& user = *UserManager::Instance();
        const VipLevelState state = GetVipLevelState(user.CurrentVipLevelData(), *_level);
        const bool isLocked = state == VipLevelState::Next;
        // Widened before the subtraction so that it is done in 64 bits. With 5000 required and
        // 3200 owned, 1800 are missing. Only a locked level puts the number on screen; for a level
        // already reached it can be zero or negative.
        const std::int64_t missing = std::int64_t{_level->PointsRequired} - user.VipPoints();
        _textName->SetText(_level->DisplayName());
        // Exactly one of the two corner icons shows. The current level counts as reached and gets
        // the check.
        _lockIcon->SetActive(isLocked);
        _badgeIcon->SetActive(!isLocked);
        // The locked text is a whole sentence and needs the small caption style; the other two are
        // short enough for large type.
        _textRequirement->SetStyle(isLocked ? theme::Caption.Inked(theme::color::Ivory) : theme::Amount.Sized(34));
        _textRequirement->SetText(
            isLocked ? Localised("Bu seviyeye gelmek için {0} VIP puana ihtiyacın var!", Helpers::ToCurrency(missing))
            : state == VipLevelState::Current ? Localised("ŞU ANKİ SEVİYEN")
                                              : Localised("BİTİRDİN"));
    }

private:
    void Build(SceneObject& root) override {
        constexpr ShapeStyle Card = theme::Panel.Filled(theme::color::PlumDark, Color::Hex(0x231A4D)).Rounded(32);
        const auto corner = [](const char* icon, const ShapeStyle& disc) {
            return kit::Box{kit::Icon(icon, 40)}.Background(disc).Size(64, 64).At(Anchor::TopRight, {-18, -18});
        };
        // A local is enough for the tier, which is written once because the panel's level never
        // changes. The badge is kept in a field for SetIsActive to tint.
        Text* tier = nullptr;
        kit::BuildOn(root,
                     kit::Column{kit::Box{kit::Glow(360, theme::color::PlumLight), kit::VipBadge(_badge, tier, 250)},
                                 kit::Label(_textName, theme::Title.Sized(46)).Wide(24),
                                 kit::Paragraph(_textRequirement).Size(420, 100),
                                 corner("lock", theme::Well.Rounded(ShapeStyle::Round)).Bind(_lockIcon),
                                 corner("check", theme::GreenFill).Bind(_badgeIcon)}
                         .Gap(10)
                         .Background(Card)
                         .Size(PanelSize));
        // Has to follow BuildOn, which binds _badge and tier; until then both are null.
        _badge->SetSprite(VipBadgeSprite(_level->Tier));
        tier->SetText(std::to_string(_level->Tier));
    }

    VipLevelPtr _level;
    Image* _badge = nullptr;
    Text *_textName = nullptr, *_textRequirement = nullptr;
    SceneObject *_lockIcon = nullptr, *_badgeIcon = nullptr;
};

/// One privilege, and what a level grants of it.
class VipBenefitItem : public Component {
public:
    VipBenefitItem(std::string icon, Localised title) : _icon(std::move(icon)), _title(std::move(title)) {}

    void ShowPercentage(int percentage) const {
        // A benefit of 0% is still listed, but in the muted colour, like a privilege that is not
        // granted.
        SetValue(fmt::format("{}%", percentage), percentage > 0 ? theme::color::Gold : theme::color::Muted);
    }
    void ShowPrivilege(bool isGranted) const {
        SetValue(isGranted ? Localised("EVET") : Localised("HAYIR"),
                 isGranted ? theme::color::Good : theme::color::Muted);
    }

    void PopIn(Seconds delay) const {
        SceneObject* row = Object();
        // Selecting another level restarts the row, so its earlier tween must not go on setting
        // the scale.
        Tween::Kill(row);
        // Shrunk to nothing right away, so that the row is not seen at full size while it waits
        // for its delay.
        row->SetScale(0);
        Tween::Value(row, BenefitStartScale, 1, 0.4s, [row](float scale) { row->SetScale(scale); })
            .Delay(delay)
            .Ease(Ease::OutQuint);
    }

private:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Row{kit::Icon(_icon, 48, theme::color::Gold),
                                    kit::Label(_title, theme::Body.Sized(32)).Align(Anchor::Left).Grow(),
                                    kit::Label(_textValue, theme::Amount.Sized(34))}
                               .Gap(18)
                               .Pad({24, 0})
                               .Background(theme::Card)
                               .Size(620, 100));
    }

    void SetValue(std::string value, Color ink) const {
        _textValue->SetText(std::move(value));
        _textValue->SetColor(ink);
    }

    std::string _icon;
    Localised _title;
    Text* _textValue = nullptr;
};

/// The VIP ladder, with the privileges of the level in the middle.
class VipView : public View {
    void Build(SceneObject& root) override {
        // A step of -1 makes the left arrow and 1 the right one. Centre is asked at the moment of
        // the tap, not when the arrow is built.
        const auto arrow = [this](const char* icon, const char* name, int step) {
            return kit::IconButton(icon, theme::Slate, 96)
                .Name(name)
                .At(step < 0 ? Anchor::Left : Anchor::Right, {step < 0 ? 40.0f : -40.0f, 0})
                .OnTap([this, step] { OnPanelSelected(Centre() + step); });
        };
        // The carousel and the row of steps are empty here; BuildPanels fills them when the view
        // enters the scene.
        const kit::Node ladder = kit::Column{
            kit::Box{kit::Column{kit::Box{kit::Pages(_carousel).Gap(PanelGap).Fill(4),
                                          arrow("chevron_left", "vip_previous", -1).Bind(_previous),
                                          arrow("chevron_right", "vip_next", 1).Bind(_next)}
                                     .Wide()
                                     .Grow(),
                                 kit::Row{}.Gap(18).Height(StepBadge + 24).Bind(_steps)}
                         .Fill({0, 0, 0, 10}),
                     kit::EmptyNote("workspace_premium", Localised("Vip.Empty")).Bind(_emptyNote)}
                .Background(theme::Well)
                .Wide()
                .Grow(),
            kit::Box{kit::Progress(_progressBar, ProgressBar::Caption::Fraction, theme::GoldFill).Width(640)}.Height(
                44),
            kit::Label(Localised("Vip.Hint"), theme::Caption)};
        const kit::Node benefits =
            kit::Column{kit::Widget(_purchase, "shopping_cart", Localised("Vip.Benefit.Purchase")),
                        kit::Widget(_wheel, "casino", Localised("Vip.Benefit.Wheel")),
                        kit::Widget(_teamed, "groups", Localised("Vip.Benefit.Teamed")),
                        kit::Widget(_start, "play_circle_filled", Localised("Vip.Benefit.Start")),
                        kit::Widget(_duel, "flash_on", Localised("Vip.Benefit.Duel")),
                        kit::Spacer(),
                        kit::Button(Localised("Vip.Shop"), theme::Gold).Name("shop").Width(440).OnTap([] {
                            ViewManager::Instance()->Show(ViewKey::Shop);
                        })};
        kit::Popup(root, Localised("Vip.Title"), {1780, 880},
                   kit::Row{ladder.Gap(16).Grow().Tall(), benefits.Gap(20).Tall()}.Gap(40));
    }

    void WhenEnabled() override { Listen(_carousel->OnSelectionChanged, &VipView::OnPanelCentered); }
    // Keeps the delayed selection from moving the carousel of a view that is no longer enabled.
    void WhenDisabled() override { _selecting.Cancel(); }

    void WhenAddedToScene() override {
        // Built once and kept for later openings. If the level list was empty, the next opening
        // tries again.
        if (_panels.empty()) BuildPanels();
        _emptyNote->SetActive(_panels.empty());
        // Hidden until ShowLevel decides; with an empty ladder it stays that way.
        _progressBar->SetActive(false);
        for (SceneObject* part : {_previous, _next, _steps}) part->SetActive(!_panels.empty());
        // ShowLevel looks its panel up with at(), which throws when there is none.
        if (_panels.empty()) return;
        // The player's points may have changed since the panels were built.
        for (const VipLevelItem* panel : _panels) panel->Refresh();
        // Must be started before ShowLevel: the arrows are set through Centre, which asks whether
        // this task is running. The other way round, they would be set for the panel selected now,
        // not for the one the carousel is about to reach.
        _selecting = After(SelectDelay, [this] { SelectCurrentLevel(); });
        ShowLevel(_carousel->Selected());
    }

    void BuildPanels() {
        for (const VipLevelPtr& level : VipManager::Instance()->LevelList()) {
            // Taken before emplace_back adds the entry, so the first panel gets 0 and the index
            // matches the panel's place in _panels.
            const int index = static_cast<int>(_panels.size());
            // The new entry is a null pointer, handed over by reference for the widget to be bound
            // to. That reference is good only until the vector grows again, so the panel is built
            // within the same statement.
            kit::Build(*_carousel->Content(), kit::Widget(_panels.emplace_back(), level)
                                                  .Name(fmt::format("vip_level_{}", index))
                                                  .OnTap([this, index] { OnPanelSelected(index); }));
            // The whole ladder in small, to see where the level in the middle stands and to reach any other.
            Image* badge = nullptr;
            Text* tier = nullptr;
            kit::Build(*_steps, kit::Box{kit::VipBadge(badge, tier, StepBadge)}
                                    .Size(StepBadge, StepBadge)
                                    .Name(fmt::format("vip_step_{}", index))
                                    .OnTap([this, index] { OnPanelSelected(index); }));
            badge->SetSprite(VipBadgeSprite(level->Tier));
            tier->SetText(std::to_string(level->Tier));
            // Kept in step with _panels: badge i belongs to panel i, and ShowLevel relies on that.
            _stepBadges.push_back(badge);
        }
    }

    void SelectCurrentLevel() {
        // A player who has no VIP level leaves the carousel where it is.
        if (const auto mine = CurrentPanel()) _carousel->Select(*mine);
    }

    // Gives the place in the ladder, not the level's Id: if the third panel is the player's, the
    // result is 2. Empty when no panel matches or the player has no VIP level.
    std::optional<int> CurrentPanel() const {
        const auto mine = std::ranges::find_if(_panels, [](VipLevelItem* panel) { return IsCurrent(panel->Level()); });
        return mine == _panels.end() ? std::nullopt : std::optional(static_cast<int>(mine - _panels.begin()));
    }

    /// The panel the arrows step from: while the opening waits to select the player's level, that one, where the
    /// carousel comes to rest, so that an arrow does then what it does once there.
    int Centre() const {
        // For example, the carousel stands at 0 and the player's level at 4. A tap on the right
        // arrow during the opening delay goes to 5, not to 1.
        return _selecting.IsRunning() ? CurrentPanel().value_or(_carousel->Selected()) : _carousel->Selected();
    }

    static bool IsCurrent(const VipLevelData& level) {
        return GetVipLevelState(UserManager::Instance()->CurrentVipLevelData(), level) == VipLevelState::Current;
    }

    void OnPanelSelected(int index) {
        Log::Info("OnPanelSelected {}", index);
        // The player has chosen, so the delayed selection must not pull the carousel away again.
        // The arrows have already worked out their index by now, while the task could still count.
        _selecting.Cancel();
        _carousel->Select(index);
    }

    void OnPanelCentered(int index) {
        Log::Info("OnPanelCentered {}", index);
        ShowLevel(index);
    }

    // Redraws everything that depends on the selected level. The index must be that of an existing
    // panel.
    void ShowLevel(int index) {
        const VipLevelItem* centred = _panels.at(index);
        for (const VipLevelItem* panel : _panels) panel->SetIsActive(panel == centred);
        for (std::size_t step = 0; step < _stepBadges.size(); ++step) {
            const bool isShown = static_cast<int>(step) == index;
            // Scales the parent, which holds both the picture and its tier, so that they grow
            // together. The shown badge becomes 92 * 1.25 = 115 high, just inside the row's 116.
            _stepBadges[step]->Object()->Parent()->SetScale(isShown ? 1.25f : 0.9f);
            _stepBadges[step]->SetTint(isShown ? Color::White : Color{0.5f, 0.5f, 0.5f, 1});
        }
        ShowArrows();
        ShowProgress(centred->Level());
        ShowBenefits(centred->Level());
    }

    void ShowArrows() const {
        // Asks Centre and not the index being shown, so that an arrow is hidden exactly when a tap
        // on it would leave the ladder. With five panels, 0 hides the left arrow and 4 the right
        // one.
        const int centre = Centre();
        _previous->SetActive(centre > 0);
        _next->SetActive(centre + 1 < static_cast<int>(_panels.size()));
    }

    void ShowProgress(const VipLevelData& level) {
        // Progress means something only on the player's own level; on the others the bar is
        // hidden, though its values are still set.
        _progressBar->SetActive(IsCurrent(level));
        _progressBar->SetStartValue(level.PointsRequired);
        // The highest level has no next goal, so both values are the same and NextPoints is not
        // read.
        if (level.IsMax) return _progressBar->SetValues(level.PointsRequired, level.PointsRequired);
        _progressBar->SetValues(UserManager::Instance()->VipPoints(), level.NextPoints);
    }

    void ShowBenefits(const VipLevelData& level) {
        Log::Info("ShowBenefits of {}", level.Name);
        _purchase->ShowPercentage(level.PurchaseReward);
        _wheel->ShowPercentage(level.LuckyWheelReward);
        _teamed->ShowPrivilege(level.CanCreateTeamed);
        _start->ShowPrivilege(level.CanStartTable);
        _duel->ShowPrivilege(level.CanPlayDuel);
        Seconds delay{};
        // The delay grows before it is passed on, so the rows start after 0.1s to 0.5s. With 0.4s
        // each, the last one settles after 0.9s, before SelectDelay has passed.
        for (const VipBenefitItem* row : {_purchase, _wheel, _teamed, _start, _duel}) row->PopIn(delay += 0.1s);
    }

    Carousel* _carousel = nullptr;
    SceneObject *_previous = nullptr, *_next = nullptr, *_steps = nullptr;
    std::vector<Image*> _stepBadges;
    SceneObject* _emptyNote = nullptr;
    ProgressBar* _progressBar = nullptr;
    std::vector<VipLevelItem*> _panels;
    VipBenefitItem *_purchase = nullptr, *_wheel = nullptr, *_teamed = nullptr, *_start = nullptr, *_duel = nullptr;
    // The pending move to the player's level. Cancelled by a tap or when the view is disabled, and
    // read by Centre.
    Task<> _selecting;
};

const ViewRegistration<VipView> Registration(ViewKey::Vip);

}  // namespace
}  // namespace velmora
