/*
 * Ranks players by chips in a popup with three tabs, and also registers that popup, its lobby
 * shortcut and an older view. Adding the popup to the scene requests the global ranking; the lists
 * are then filled when a manager announces new data or when a tab is chosen. Tab changes go
 * through one handler, which remembers the last index it dealt with. The city ranking needs a city
 * id above zero, and without one its tab leads to the city chooser.
 */
#include "core/StringExtensions.h"
#include "model/account/UserManager.h"
#include "model/friends/FriendManager.h"
#include "screens/leaderboards/HallOfFameLists.h"
#include "screens/leaderboards/HallOfFameTab.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

/// Who has the most chips: overall, among the player's friends and in the player's city.
class HallOfFameView : public View {
public:
    // Showing the popup again repeats the whole entrance: the ranking is fetched anew and a tab
    // passed as parameter is applied again.
    void Reopened() override { WhenAddedToScene(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _animation.Kill(); }

private:
    kit::Node Hero();
    void AnimateBackground();
    void OnClickClose();
    // Relies on the enum values matching the tab positions set up in Build.
    bool IsSelected(HallOfFameTab tab) const { return _tabs->SelectedIndex() == static_cast<int>(tab); }
    void OnTabChanged(int index);
    void ShowCityName();
    void ShowGlobalList();
    void ShowFriendsList();
    void RequestCityList();
    void OnCityLeaderboardUpdated();
    void OnCityUpdated();

    GlobalHallOfFameScrollerController* _global = nullptr;
    FriendsHallOfFameScrollerController* _friends = nullptr;
    CityHallOfFameScrollerController* _city = nullptr;
    TabGroup* _tabs = nullptr;
    Button* _buttonClose = nullptr;
    CanvasGroup* _fade = nullptr;
    SceneObject *_leftCup = nullptr, *_rightCup = nullptr;
    Tween _animation;
    // The tab that OnTabChanged last handled; -1 equals no tab, so the next call is carried out
    // whatever its index.
    int _prevTabIndex = -1;
};

const ViewRegistration<HallOfFameView> Registration(ViewKey::HallOfFame);

const LobbyWidget Shortcut(LobbyPlace::LeftColumn, 40, [] {
    return kit::Shortcut(kit::Picture("rankings/podium", 112, 84), Localised("Lobby.Button.HallOfFame"))
        .Name("hall_of_fame")
        .With<ViewButton>(ViewKey::HallOfFame);
});

void HallOfFameView::Build(SceneObject& root) {
    const kit::Node lists =
        kit::Box{kit::Widget(_global, Localised("Leaders.Empty")).Fill(14), kit::Widget(_friends).Fill(14),
                 kit::Widget(_city, Localised("Leaders.NoCity")).Fill(14)};
    // These labels must keep the order of HallOfFameTab, because indexes are cast to and from that
    // enum.
    const kit::Node tabs = kit::Tabs(
        _tabs, {Localised("Leaders.Tab.Global"), Localised("Leaders.Tab.Friends"), Localised("Leaders.Tab.City")});
    const kit::Node content = kit::Row{
        Hero(), kit::Column{tabs.Width(1036), lists.Background(theme::Well).Wide().Grow()}.Gap(16).Tall().Grow()};
    _buttonClose = kit::PopupFrame(root, Localised("Leaders.Title"), {1600, 920}, content.Gap(28)).Close;
    _fade = root.Add<CanvasGroup>();
    // Same order as the labels: a content's position decides which tab reveals it.
    _tabs->SetContents({_global->Object(), _friends->Object(), _city->Object()});
}

kit::Node HallOfFameView::Hero() {
    const auto cup = [](const char* sprite, Vec2 foot) {
        return kit::Picture(sprite, 128, 128).At(Anchor::Bottom, foot);
    };
    return kit::Box{kit::Picture("rankings/hall").Fill(), cup("rankings/cup_silver", {104, 199}).Bind(_rightCup),
                    cup("rankings/cup_gold", {-76, 247}).Bind(_leftCup),
                    kit::Paragraph(Localised("Leaders.Motto"), theme::Strong).Size(380, 90).At(Anchor::Bottom, {0, 24})}
        .Size(440, 796);
}

void HallOfFameView::WhenEnabled() {
    Listen(LeaderboardManager::OnGlobalListUpdated, &HallOfFameView::ShowGlobalList);
    Listen(LeaderboardManager::OnCityLeaderboardUpdated, &HallOfFameView::OnCityLeaderboardUpdated);
    Listen(FriendManager::OnFriendsUpdated, &HallOfFameView::ShowFriendsList);
    Listen(UserManager::OnCityUpdated, &HallOfFameView::OnCityUpdated);
    Listen(_tabs->OnSelectedTabChanged, &HallOfFameView::OnTabChanged);
    Listen(_buttonClose->OnClick, &HallOfFameView::OnClickClose);
}

void HallOfFameView::WhenAddedToScene() {
    AnimateBackground();
    LeaderboardManager::Instance()->FetchGlobalLeaderboard();
    ShowCityName();
    if (const auto* tab = Extras<HallOfFameTab>()) {
        // Forgetting the last index lets the tab be handled even if it was selected already.
        // Should SetSelectedIndex also raise the event, the second of the two calls finds an equal
        // index and returns, so the list is filled or requested once.
        _prevTabIndex = -1;
        _tabs->SetSelectedIndex(static_cast<int>(*tab));
        OnTabChanged(static_cast<int>(*tab));
    } else if (IsSelected(HallOfFameTab::Friends)) {
        // The friends come straight from the manager without a fetch here, so a friends tab left
        // open from before is refreshed by hand.
        ShowFriendsList();
    }
}

void HallOfFameView::AnimateBackground() {
    _animation.Kill();
    // The popup fades in until 0.5s, the left cup grows from 0.5s to 1.0s, and the right cup
    // overlaps it from 0.6s to 1.1s.
    _animation = Tween::Sequence(this)
                     .Append(Tween::Fade(_fade, 1, 0.5s).From(0))
                     .Append(Tween::Scale(_leftCup, 1.75f, 0.5s).From(0))
                     .Insert(0.6s, Tween::Scale(_rightCup, 1.5f, 0.5s).From(0));
}

void HallOfFameView::OnClickClose() {
    _animation.Kill();
    // Hide waits for the end of the fade. The tween is kept so that a new entrance or the
    // disabling of the view can stop it.
    _animation = Tween::Fade(_fade, 0, 0.25s).OnComplete([this] { Hide(); });
}

void HallOfFameView::OnTabChanged(int index) {
    // The exchange stores the new index and yields the old one: going from 0 to 1 continues, a
    // repeated 1 returns.
    if (std::exchange(_prevTabIndex, index) == index) return;
    switch (static_cast<HallOfFameTab>(index)) {
        case HallOfFameTab::Global: _friends->Reset(); return ShowGlobalList();
        case HallOfFameTab::Friends: _global->Reset(); return ShowFriendsList();
        // The other lists keep their rows for now; OnCityLeaderboardUpdated empties them once the
        // city's rows are in.
        case HallOfFameTab::City: return RequestCityList();
    }
}

void HallOfFameView::ShowCityName() {
    const auto* user = UserManager::Instance();
    Text* label = _tabs->Header(static_cast<int>(HallOfFameTab::City))->GetInChildren<Text>();
    if (user->CityId() <= 0) {
        label->SetText(Localised("Leaders.Tab.City"));
        _city->Reset();
        _city->ShowOwnRank(LeaderboardManager::NoRank);
    } else if (user->CurrentCity()) {
        // Turkish casing matters here, as it turns "Denizli" into "DENİZLİ" with dotted capitals.
        // When the id is known but the city's record is not, the label stays as it was.
        label->SetText(StringExtensions::ToUpper(user->CurrentCity()->Name, "tr-TR"));
    }
}

void HallOfFameView::ShowGlobalList() {
    const auto* rankings = LeaderboardManager::Instance();
    _global->FillData(rankings->GlobalLeaderboard());
    _global->ShowOwnRank(rankings->GlobalRank());
}

void HallOfFameView::ShowFriendsList() {
    _friends->FillData(FriendManager::Instance()->ListIncludingMe());
}

void HallOfFameView::RequestCityList() {
    if (UserManager::Instance()->CityId() > 0) {
        LeaderboardManager::Instance()->FetchCityLeaderboard();
    } else {
        ViewManager::Instance()->Show(ViewKey::ChooseCity);
    }
}

void HallOfFameView::OnCityLeaderboardUpdated() {
    const auto* rankings = LeaderboardManager::Instance();
    _city->FillData(rankings->CityLeaderboard());
    _city->ShowOwnRank(rankings->CityRank());
    // The reply may come after the player has moved to another tab.
    if (!IsSelected(HallOfFameTab::City)) return;
    // Emptying these while another tab is open would clear the list that the player is looking at.
    _friends->Reset();
    _global->Reset();
}

// The city tab sends a player without a city to the chooser, and is still open afterwards.
void HallOfFameView::OnCityUpdated() {
    ShowCityName();
    // Choosing a city does not change the tab, so OnTabChanged would not ask for the ranking. The
    // id check keeps RequestCityList from opening the chooser again.
    if (IsSelected(HallOfFameTab::City) && UserManager::Instance()->CityId() > 0) RequestCityList();
}

/// The hall of fame's forerunner, which nothing opens any more.
class LeaderboardView : public View {
protected:
    void Build(SceneObject& root) override {
        const auto popup = kit::PopupFrame(root, Localised("Leaders.Title"), {900, 480},
                                           kit::Box{kit::EmptyNote("leaderboard", Localised("Leaders.Empty"))});
        Listen(popup.Close->OnClick, [this] { SetActive(false); });
    }
};

const ViewRegistration<LeaderboardView> Forerunner(ViewKey::Leaderboard);

}  // namespace
}  // namespace velmora
