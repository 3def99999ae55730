/*
 * Lets the player choose a stake and five options, and asks LobbyServices for a table with them.
 * The slider counts in steps, not chips: UseSaloon sets its range from the saloon's limits, and
 * Cost turns its value back into chips for both the label and the request. Each time the view
 * enters the scene, SetDefaults clears the options, applies the saloon and locks the options that
 * the player's VIP level does not grant. A locked option shows a badge with the level it needs,
 * and a tap on it opens an explanation. The view closes when GameManager reports the new table.
 */
#include <numeric>

#include "core/Helpers.h"
#include "engine/widgets/Slider.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "model/vip/VipManager.h"
#include "screens/lobby/SaloonScene.h"
#include "ui/ViewManager.h"
#include "ui/animation/ViewAnimation.h"
#include "ui/widgets/SwitchToggle.h"

namespace velmora {
namespace {

// Given to the scene in place of an Id when the player is in no saloon.
constexpr int NoSaloon = -1;
constexpr float StakeColumnWidth = 560;

// A null level gives an empty name, so callers need no check of their own.
std::string NameOf(const VipLevelPtr& level) {
    return level ? level->DisplayName() : "";
}

/// The badge on a switch that the player's VIP level does not reach.
class CreateTableVipLimit : public Component {
public:
    // The badge does not know which option it stands on; the view connects each one to its own
    // explanation.
    Event<> OnClickedHelp;

    void SetRequiredVipLevel(const VipLevelPtr& level) { _textVipLevel->SetText(NameOf(level)); }

protected:
    void Build(SceneObject& root) override {
        constexpr auto Style = theme::Plum.Sized(26).Rounded(ShapeStyle::Round);
        kit::BuildOn(
            root,
            kit::ButtonOf({kit::Icon("lock", 30, theme::color::Gold), kit::Label(_textVipLevel, Style.Label)}, Style)
                .Size(224, 62)
                .Gap(6)
                .OnTap([this] { OnClickedHelp.Raise(); }));
    }

private:
    Text* _textVipLevel = nullptr;
};

/// Opens a table in the current saloon.
class CreateTableView : public View {
protected:
    void Build(SceneObject& root) override {
        // Duel, teamed and startable pass a place for their VIP badge. Quick and colored have
        // none, as no level is needed for them.
        const kit::Node options = kit::Column{
            Option(_quick, "quick", "bolt", Localised("Lobby.Table.Quick"), Localised("CreateTable.Hint.Quick")),
            Option(_colored, "colored", "palette", Localised("Renkli"), Localised("CreateTable.Hint.Colored")),
            Option(_duel, "duel", "person", Localised("Table.Settings.Duel"), Localised("CreateTable.Hint.Duel"),
                   &_limitDuel),
            Option(_teamed, "teamed", "people", Localised("Table.Settings.Teamed"),
                   Localised("CreateTable.Hint.Teamed"), &_limitTeamed),
            Option(_startable, "startable", "flag", Localised("CreateTable.Owner"), Localised("CreateTable.Hint.Owner"),
                   &_limitStartable)};
        _animation =
            kit::Popup(
                root, Localised("CreateTable.Title"), {1600, Auto},
                kit::Column{
                    kit::Row{Stake(), options.Gap(14).Grow()}.Gap(56).Pad({12, 0, 0, 0}).Wide(),
                    kit::Button(_buttonCreate, Localised("CreateTable.Create"), theme::Gold).Name("create").Width(480)}
                    .Gap(30))
                .Animation;
        // A range to begin with, until UseSaloon sets the saloon's own. With the initial step of
        // 10 it stands for 10 to 1000 chips.
        _slider->SetRange(1, 100, 1);
    }

    void WhenEnabled() override {
        Listen(_slider->OnValueChanged, &CreateTableView::OnSliderValueChanged);
        Listen(_buttonCreate->OnClick, &CreateTableView::OnClickCreate);
        // A click on the create button does not close the view by itself; it stays open until the
        // table is there.
        Listen(GameManager::OnCreatedTable, [this] { _animation->AnimateHide(); });
        Listen(_limitTeamed->OnClickedHelp, OnClickHelpTeamed);
        Listen(_limitDuel->OnClickedHelp, OnClickHelpDuel);
        Listen(_limitStartable->OnClickedHelp, OnClickHelpStartable);
    }

    void WhenAddedToScene() override { SetDefaults(); }

private:
    kit::Node Stake() {
        const kit::Node name = kit::Row{kit::Label(_textSaloon, theme::Heading.Sized(34))};
        return kit::Column{
            kit::Widget(_scene, StakeColumnWidth)
                .Children({name.Background(theme::Pill).Height(58).Pad({30, 0}).At(Anchor::Bottom, {0, -22})}),
            kit::Label(Localised("CreateTable.Stake"), theme::Caption).Height(68).Align(Anchor::Bottom),
            kit::Row{kit::Picture("common/chip", 64), kit::Label(_textCost, theme::Display.Sized(68))}.Gap(14).Wide(),
            kit::SliderBar(_slider).Wide(24)}
            .Gap(4)
            .Width(StakeColumnWidth);
    }

    // The toggle is a reference to the caller's field, so that the built switch ends up in it. The
    // limit is a pointer to such a field and may be null, for an option that is open to everyone.
    static kit::Node Option(SwitchToggle*& toggle, std::string name, std::string icon, Localised title, Localised hint,
                            CreateTableVipLimit** limit = nullptr) {
        const kit::Row row{
            kit::Icon(icon, 56, theme::color::Gold),
            kit::Column{kit::Label(title, theme::Heading.Sized(36)), kit::Label(hint, theme::Small.Sized(25))}
                .Gap(0)
                .Align(Anchor::Left)
                .Grow()};
        if (limit) row.Children({kit::Widget(*limit).Name(name + "_limit")});
        return row.Children({kit::Widget(toggle).Name(name)})
            .Background(theme::Card)
            .Height(106)
            .Gap(18)
            .Pad({24, 0})
            .Wide();
    }

    void SetDefaults() {
        // Done before the limits are applied, so that an option which is about to be locked cannot
        // remain switched on from an earlier visit.
        for (SwitchToggle* toggle : {_quick, _colored, _duel, _teamed, _startable}) toggle->SetIsOn(false);

        const SaloonPtr saloon = LobbyManager::Instance()->CurrentSaloon();
        _scene->SetSaloon(saloon ? saloon->Id : NoSaloon);
        // The parent is the pill around the name, which would otherwise stand there empty.
        _textSaloon->Object()->Parent()->SetActive(saloon != nullptr);
        if (saloon) UseSaloon(*saloon);
        // Called directly so that the label is right even if no saloon was applied and the slider
        // did not move.
        OnSliderValueChanged();

        const auto& level = UserManager::Instance()->CurrentVipLevelData();
        const auto* vip = VipManager::Instance();
        // Without a VIP level the test stops before the pointer is read, and all three options are
        // locked.
        Limit(_teamed, _limitTeamed, level && level->CanCreateTeamed, vip->MinVipLevelToCreateTeamed());
        Limit(_duel, _limitDuel, level && level->CanPlayDuel, vip->MinVipLevelToPlayDuel());
        Limit(_startable, _limitStartable, level && level->CanStartTable, vip->MinVipLevelToCreateStartable());
    }

    /// The slider knows only whole steps, all inside the saloon's range.
    void UseSaloon(const SaloonData& saloon) {
        _textSaloon->SetText(Localised(saloon.Name));
        // Never below 1, because both the conversion here and the one in Cost divide by it.
        _sliderStepValue = std::max<std::int64_t>(saloon.CreateStep, 1);
        const auto inSteps = [this](std::int64_t chips) { return static_cast<double>(chips) / _sliderStepValue; };
        // Rounded inwards so that every step is an allowed stake. With a step of 250 and limits of
        // 600 and 2600, the bounds 2.4 and 10.4 become 3 and 10, which is 750 to 2500 chips.
        _slider->SetRange(std::ceil(inSteps(saloon.TableMin)), std::floor(inSteps(saloon.TableMax)), 1);
        // Starts in the middle, on a whole step. Between 3 and 10 that is 6.5, which the default
        // rounding takes to the even 6, or 1500 chips.
        _slider->SetValue(std::nearbyint(std::midpoint(_slider->MinValue(), _slider->MaxValue())));
    }

    // The switch works exactly when the badge is hidden. The level's name is set in both cases.
    static void Limit(SwitchToggle* toggle, CreateTableVipLimit* badge, bool isGranted, const VipLevelPtr& required) {
        toggle->SetInteractable(isGranted);
        badge->SetActive(!isGranted);
        badge->SetRequiredVipLevel(required);
    }

    std::int64_t Cost() const {
        // The largest number of steps whose product still fits into 64 bits. Limiting the steps
        // before multiplying rules out an overflow, and a negative value counts as 0.
        const std::int64_t mostSteps = std::numeric_limits<std::int64_t>::max() / _sliderStepValue;
        return std::clamp<std::int64_t>(std::llround(_slider->Value()), 0, mostSteps) * _sliderStepValue;
    }

    void OnSliderValueChanged() const { _textCost->SetText(Helpers::ToCurrency(Cost())); }

    void OnClickCreate() const {
        Log::Info("Creating table {} isQuick = {}, isDuel = {}, isColored = {}, isTeamed = {}, isStartable = {}",
                  Helpers::ToCurrency(Cost()), _quick->IsOn(), _duel->IsOn(), _colored->IsOn(), _teamed->IsOn(),
                  _startable->IsOn());
        // The five options are plain booleans told apart only by position: teamed, colored,
        // startable, duel, quick. Two in the wrong order would still compile. The cost is worked
        // out from the slider again, not read from the label.
        LobbyServices::CreateTable(/*isManual=*/true, Cost(), _teamed->IsOn(), _colored->IsOn(), _startable->IsOn(),
                                   _duel->IsOn(), _quick->IsOn(), NoSaloon);
    }

    static void OnClickHelpTeamed() {
        // Looked up at the time of the tap; if there is no such level, the text gets an empty
        // name.
        const std::string level = NameOf(VipManager::Instance()->MinVipLevelToCreateTeamed());
        ViewManager::Instance()->Alert(Localised("Table.Settings.Teamed"),
                                       Localised("CreateTable.VipLimit.Teamed", level));
    }

    static void OnClickHelpDuel() {
        const std::string level = NameOf(VipManager::Instance()->MinVipLevelToPlayDuel());
        ViewManager::Instance()->Alert(Localised("Table.Settings.Duel"), Localised("CreateTable.VipLimit.Duel", level));
    }

    static void OnClickHelpStartable() {
        const std::string level = NameOf(VipManager::Instance()->MinVipLevelToCreateStartable());
        ViewManager::Instance()->Alert(Localised("CreateTable.Owner"), Localised("CreateTable.VipLimit.Owner", level));
    }

    ViewAnimation* _animation = nullptr;
    SaloonScene* _scene = nullptr;
    Text* _textSaloon = nullptr;
    Text* _textCost = nullptr;
    Slider* _slider = nullptr;
    Button* _buttonCreate = nullptr;
    SwitchToggle* _quick = nullptr;
    SwitchToggle* _colored = nullptr;
    SwitchToggle* _duel = nullptr;
    SwitchToggle* _teamed = nullptr;
    SwitchToggle* _startable = nullptr;
    CreateTableVipLimit* _limitDuel = nullptr;
    CreateTableVipLimit* _limitTeamed = nullptr;
    CreateTableVipLimit* _limitStartable = nullptr;
    // Chips per slider step. It is at least 1 at all times, as it starts at 10 and UseSaloon keeps
    // to that minimum.
    std::int64_t _sliderStepValue = 10;
};

const ViewRegistration<CreateTableView> Registration(ViewKey::CreateTable);

}  // namespace
}  // namespace velmora
