/*
 * Shows a player's profile as a panel that slides in from the left, with two side tabs, a report
 * page and a large picture that start switched off. Build lays out the tree and fills the member
 * pointers; each opening then runs WhenAddedToScene, which stops old animations, copies the
 * profile from the screen's parameter and lets FillProfileData write it out. ShowName, ShowCity
 * and ShowLeagues draw from that copy, and the handlers for the player's own changes update it
 * first. IsSelf decides between the player's own controls and those for somebody else. AnimateHide
 * plays the exit before the view is hidden.
 */
#include "core/Helpers.h"
#include "core/StringExtensions.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "model/leagues/LeagueManager.h"
#include "model/levels/LevelManager.h"
#include "model/shop/ShopManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/account/SaveProgressButton.h"
#include "screens/leaderboards/HallOfFameTab.h"
#include "screens/leagues/LeagueWidgets.h"
#include "screens/profile/ProfileReportAbuseTab.h"
#include "screens/profile/ProfileTabs.h"
#include "screens/profile/UserProfileExtras.h"
#include "ui/ViewManager.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr float PanelWidth = 880;
constexpr Vec2 ShownPosition{40, 0};
// Off the screen by the same 40 units that the panel keeps when shown: x is -880 - 40 = -920,
// which puts its right edge at -40.
constexpr Vec2 HiddenPosition{-PanelWidth - ShownPosition.x, 0};
// The shown panel ends at 40 + 880 = 920, so a tab at 880 + 90 = 970 leaves a gap of 50 beside it.
constexpr Vec2 TabPosition{PanelWidth + 90, 0};
// Two of these and the grid's gap of 18 take 810 of the 812 units left inside the panel, which is
// 880 less a padding of 34 on each side.
constexpr Vec2 ActionSize{396, 88};
constexpr Seconds Step = 0.25s;
// The last rank written as an ordinal; from 10000 on ShowCity writes "10,000+" instead.
constexpr int HighestShownCityRank = 9999;

enum class ProfileTab { None, Stats, Leagues };

/// Anyone's public profile, with what the player may do about them.
class ProfileView : public View {
public:
    void Reopened() override { WhenAddedToScene(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Header();
    kit::Node Rows();
    kit::Node Actions();
    std::function<void()> SendAboutPlayer(void (*request)(const std::string&));

    void FillProfileData();
    void ShowName();
    void ShowCity();
    void ShowLeagues();
    void ShowFriendButtons();
    void ShowBlockButtons();
    void OnAvatarUpdated();
    void OnUsernameUpdated();
    void OnCityUpdated();
    void OnClickCity();

    // Whatever is not Stats gives the leagues panel, None included, so ShowTab tests for None
    // before it asks.
    CanvasGroup* PanelOf(ProfileTab tab) const { return tab == ProfileTab::Stats ? _statsFade : _leaguesFade; }
    /// Fades the open tab out, then that one in.
    void ShowTab(ProfileTab tab);
    void CloseTab() { ShowTab(ProfileTab::None); }
    void AnimateShow();
    void AnimateHide();

    UserProfileData _userProfileData;
    ProfileTab _currentTab = ProfileTab::None;
    Tween _slide, _tabChange;

    CanvasGroup *_touch = nullptr, *_background = nullptr, *_statsFade = nullptr, *_leaguesFade = nullptr;
    SceneObject *_panel = nullptr, *_xpArrow = nullptr, *_cityArrow = nullptr, *_saveProgress = nullptr;
    AvatarPicture* _picture = nullptr;
    LeagueBadge* _leagueBadge = nullptr;
    ChipLabel* _chips = nullptr;
    Text *_textName = nullptr, *_textNameOnButton = nullptr, *_textTag = nullptr, *_textFriends = nullptr;
    Text *_textLevel = nullptr, *_textCity = nullptr, *_textCityRank = nullptr;
    Button *_buttonBackground = nullptr, *_buttonClose = nullptr, *_buttonXp = nullptr, *_buttonCity = nullptr;
    Button *_buttonAddFriend = nullptr, *_buttonRemoveFriend = nullptr, *_buttonGiftChips = nullptr;
    Button *_buttonBlock = nullptr, *_buttonUnblock = nullptr, *_buttonReport = nullptr;
    Button *_buttonSelectAvatar = nullptr, *_buttonResetCity = nullptr, *_buttonChangeUsername = nullptr;
    ProfileStatsTab* _statsTab = nullptr;
    ProfileLeagueTab* _leagueTab = nullptr;
    ProfileReportAbuseTab* _reportTab = nullptr;
    ProfileImagePreview* _imagePreview = nullptr;
};

UserProfileExtras Sample() {
    UserProfileData profile;
    profile.PlId = -1;
    profile.FbId = "g1";
    profile.Name = "Zeynep Aydın";
    profile.Tag = "7K4Q2M";
    profile.AvatarId = 4;
    profile.Chips = 12'480'500;
    profile.Xp = 5200;
    profile.CityId = 35;
    profile.LeagueDivisionId = 4;
    profile.LeagueCups = {{.Tier = 2}, {.Tier = 3}, {.Tier = 3}, {.Tier = 5}};
    profile.Stats = {48, 20'150'000, 1'600'000, 412, 1377, 9, 128, 2210};
    return {profile};
}

const ViewRegistration<ProfileView> Registration(ViewKey::Profile, Sample);

kit::Node Arrow() {
    return kit::Icon("chevron_right", 56, color::Gold);
}

// The picture sits in a box of 96 by 84 whatever its own size, here 72 to 84 wide, so that the
// labels of all rows start at the same x. The label grows and so pushes the contents of end to the
// right edge.
kit::Node ProfileRow(kit::Node picture, kit::Node label, std::vector<kit::Node> end) {
    return kit::Row{kit::Box{picture}.Size(96, 84), label.Align(Anchor::Left).Grow()}
        .Children(std::move(end))
        .Background(theme::Card)
        .Height(100)
        .Wide()
        .Pad({16, 0, 20, 0})
        .Gap(16);
}

// The button comes by reference because the member it names is still null here and is filled when
// the tree is built.
kit::Node ActionButton(Button*& button, const char* icon, const char* key, const theme::ButtonStyle& style) {
    return kit::ButtonOf({kit::Icon(icon, 42, style.Label.Ink), kit::Label(Localised(key), style.Label.Sized(30))},
                         style)
        .Size(ActionSize)
        .Tappable(button);
}

void ProfileView::Build(SceneObject& root) {
    const kit::Node panel =
        kit::Column{Header(), Rows(), Actions(), kit::CloseButton(_buttonClose).At(Anchor::TopRight, {22, 20})};
    // The member pointers are filled while the tree is built, so the two buttons can be set up
    // only after this call. The panel blocks taps, which would otherwise reach the scrim behind it
    // and close the screen. It is laid out at its hidden position, where AnimateShow picks it up.
    kit::BuildOn(root, kit::Box{kit::Scrim().Name("outside").Tappable(_buttonBackground).Bind(_background),
                                kit::Widget(_statsTab).At(Anchor::Left, TabPosition).Bind(_statsFade).Hidden(),
                                kit::Widget(_leagueTab).At(Anchor::Left, TabPosition).Bind(_leaguesFade).Hidden(),
                                panel.Background(theme::PopupPanel)
                                    .Width(PanelWidth)
                                    .At(Anchor::Left, HiddenPosition)
                                    .Pad(34)
                                    .Gap(20)
                                    .Blocking()
                                    .Bind(_panel),
                                kit::Widget(_reportTab).Fill().Hidden(), kit::Widget(_imagePreview).Fill().Hidden()}
                           .Bind(_touch));
    _buttonBackground->SetFeedback(false);
    // The row cannot be tapped on other players' profiles; without the white tint it would look
    // disabled there, though it still shows their level.
    _buttonXp->SetDisabledTint(Color::White);
}

kit::Node ProfileView::Header() {
    constexpr float Width = 490;
    // Reads the profile when the picture is tapped, since it is still empty at build time and the
    // avatar can change later.
    const auto preview = [this] { _imagePreview->Show(_userProfileData.FbId, _userProfileData.AvatarId); };
    const kit::Node rename = kit::Row{kit::Label(_textNameOnButton, theme::Title).Align(Anchor::Left).Grow(),
                                      kit::Icon("edit", 40, color::Gold)}
                                 .Name("change_username")
                                 .Background(theme::Well)
                                 .Size(Width - 20, 72)
                                 .Pad({18, 0})
                                 .Tappable(_buttonChangeUsername)
                                 .With<ViewButton>(ViewKey::UpdateUsername);
    const kit::Node details = kit::Column{
        kit::Label(_textName, theme::Title).Align(Anchor::Left).Size(Width - 20, 66), rename,
        kit::Label(_textTag, theme::Caption.Inked(color::Ivory.WithAlpha(0.75f))).Align(Anchor::Left).Width(Width),
        kit::Chips(_chips, theme::Amount.Sized(44)),
        kit::Row{kit::Icon("group", 40), kit::Label(_textFriends, theme::Strong)}.Gap(12)};
    return kit::Row{kit::Box{kit::Glow(330, color::Gold.WithAlpha(0.6f)),
                             kit::Widget(_picture, 230.0f).Name("picture").OnTap(preview)}
                        .Size(240, 240),
                    details.Align(Anchor::Left).Width(Width).Gap(8)}
        .Background(theme::Card.Filled(color::NightLight, Color::Hex(0x123F55)).Rounded(28))
        .Height(290)
        .Wide()
        .Gap(30);
}

// The level row opens its view through ViewButton and the last two rows go through ShowTab, but
// the city row has just a button: its target depends on the profile, so OnClickCity chooses it at
// the tap.
kit::Node ProfileView::Rows() {
    return kit::Column{ProfileRow(kit::Picture("common/star", 72, 72), kit::Label(_textLevel, theme::Heading),
                                  {Arrow().Bind(_xpArrow)})
                           .Name("level")
                           .Tappable(_buttonXp)
                           .With<ViewButton>(ViewKey::Xp),
                       ProfileRow(kit::Picture("profile/city", 80, 80), kit::Label(_textCity, theme::Heading),
                                  {kit::Label(_textCityRank, theme::Amount), Arrow().Bind(_cityArrow)})
                           .Name("home_city")
                           .Tappable(_buttonCity),
                       ProfileRow(kit::Picture("profile/chart", 76, 76),
                                  kit::Label(Localised("Profile.Tab.Stats"), theme::Heading), {Arrow()})
                           .Name("stats")
                           .OnTap([this] { ShowTab(ProfileTab::Stats); }),
                       ProfileRow(kit::Widget(_leagueBadge, 84.0f),
                                  kit::Label(Localised("Profile.Tab.Leagues"), theme::Heading), {Arrow()})
                           .Name("cups")
                           .OnTap([this] { ShowTab(ProfileTab::Leagues); })}
        .Wide()
        .Gap(12);
}

kit::Node ProfileView::Actions() {
    // Nothing announces that the request is pending, so the button rests from the tap on.
    const auto befriend = [this, send = SendAboutPlayer(UserServices::SendFriendRequest)] {
        _buttonAddFriend->SetInteractable(false);
        send();
    };
    const auto gift = [this] { ViewManager::Instance()->Show(ViewKey::PurchaseGiftChips, _userProfileData); };
    return kit::Grid{
        ActionButton(_buttonAddFriend, "person_add", "Profile.AddFriend", theme::Gold)
            .Name("add_friend")
            .OnTap(befriend),
        ActionButton(_buttonRemoveFriend, "person_remove", "Profile.RemoveFriend", theme::Slate)
            .Name("remove_friend")
            .OnTap(SendAboutPlayer(UserServices::RemoveFriend)),
        ActionButton(_buttonGiftChips, "redeem", "Profile.GiftChips", theme::Plum).Name("gift_chips").OnTap(gift),
        ActionButton(_buttonBlock, "block", "Profile.Block", theme::Slate)
            .Name("block")
            .OnTap(SendAboutPlayer(UserServices::BlockUser)),
        ActionButton(_buttonUnblock, "lock_open", "Profile.Unblock", theme::Teal)
            .Name("unblock")
            .OnTap(SendAboutPlayer(UserServices::UnblockUser)),
        ActionButton(_buttonReport, "flag", "Profile.Report", theme::Red).Name("report").OnTap([this] {
            _reportTab->Show(_userProfileData);
        }),
        ActionButton(_buttonSelectAvatar, "face", "Profile.SelectAvatar", theme::Gold)
            .Name("select_avatar")
            .With<ViewButton>(ViewKey::SelectAvatar),
        ActionButton(_buttonResetCity, "place", "Profile.ChangeCity", theme::Teal)
            .Name("change_city")
            .With<ViewButton>(ViewKey::ChooseCity),
        kit::Box{kit::Widget<SaveProgressButton>().Size(ActionSize)}.Bind(_saveProgress)}
        .Columns(2)
        .Gap(18);
}

std::function<void()> ProfileView::SendAboutPlayer(void (*request)(const std::string&)) {
    // The id is read at the tap and not captured: no profile has arrived when Actions calls this,
    // and a later opening can bring another player.
    return [this, request] { request(_userProfileData.FbId); };
}

void ProfileView::WhenEnabled() {
    Listen(_buttonClose->OnClick, &ProfileView::AnimateHide);
    Listen(_buttonBackground->OnClick, &ProfileView::AnimateHide);
    Listen(_buttonCity->OnClick, &ProfileView::OnClickCity);
    Listen(ProfileStatsTab::OnCloseTab, &ProfileView::CloseTab);
    Listen(ProfileLeagueTab::OnCloseTab, &ProfileView::CloseTab);
    Listen(UserManager::OnAvatarUpdated, &ProfileView::OnAvatarUpdated);
    Listen(UserManager::OnUsernameUpdated, &ProfileView::OnUsernameUpdated);
    Listen(UserManager::OnCityUpdated, &ProfileView::OnCityUpdated);
    Listen(FriendManager::OnBlockedUsersUpdated, &ProfileView::ShowBlockButtons);
    Listen(FriendManager::OnFriendsUpdated, &ProfileView::ShowFriendButtons);
}

void ProfileView::WhenAddedToScene() {
    // Stops what a previous showing left running. The end of an old exit would otherwise call Hide
    // on the view that is just being shown.
    WhenDisabled();
    // ShowTab ignores a request for the tab it takes to be open, so this must match the parts
    // switched off below; otherwise the first tap on that tab's row would do nothing.
    _currentTab = ProfileTab::None;
    for (const Component* part : std::initializer_list<Component*>{_statsTab, _leagueTab, _reportTab, _imagePreview}) {
        part->SetActive(false);
    }
    if (const auto* extras = Extras<UserProfileExtras>(); extras && extras->UserProfile) {
        _userProfileData = *extras->UserProfile;
        Guarded("ProfileView.FillProfileData", [this] { FillProfileData(); });
    } else {
        Log::Warning("The profile screen was opened without a profile");
    }
    AnimateShow();
}

void ProfileView::WhenDisabled() {
    _slide.Kill();
    _tabChange.Kill();
}

void ProfileView::FillProfileData() {
    const UserProfileData& profile = _userProfileData;
    const bool isSelf = profile.IsSelf();
    const auto* user = UserManager::Instance();

    _buttonSelectAvatar->SetActive(isSelf);
    _picture->Load(profile.FbId, profile.AvatarId);
    ShowName();
    const auto level = LevelManager::Instance()->GetLevelByXp(profile.Xp);
    kit::Words(level ? Localised("Profile.Tab.Level", level->Id) : Localised("Seviye")).ShowOn(_textLevel);
    _xpArrow->SetActive(isSelf);
    _buttonXp->SetInteractable(isSelf);
    _chips->UpdateChips(profile.Chips);
    _textTag->SetText("#" + profile.Tag);
    kit::Words(Localised("Profile.Stat.FriendCount", Helpers::ToCurrency(profile.Stats.NumFriends)))
        .ShowOn(_textFriends);
    _statsTab->UpdateStats(profile.Stats);
    ShowFriendButtons();
    ShowBlockButtons();
    _saveProgress->SetActive(isSelf && user->ProgressUnsaved());
    _buttonReport->SetActive(!isSelf);
    _cityArrow->SetActive(isSelf);
    ShowCity();
    _buttonResetCity->SetActive(isSelf && user->CanUpdateCity());
    ShowLeagues();
    _buttonGiftChips->SetActive(!isSelf && ShopManager::Instance()->IsGiftingChipsEnabled());
}

// The button needs both one's own profile and the consent of UserManager; in the other cases plain
// text takes its place. Both texts get the name, so the choice affects visibility alone.
void ProfileView::ShowName() {
    const std::string name = StringExtensions::PlayerName(_userProfileData.Name, _userProfileData.FbId);
    const bool canChange = _userProfileData.IsSelf() && UserManager::Instance()->CanChangeUsername();
    _textName->SetText(name);
    _textNameOnButton->SetText(name);
    _textName->SetActive(!canChange);
    _buttonChangeUsername->SetActive(canChange);
}

// When GetCity finds no city, the player's own profile shows a prompt to choose one and others
// show a plain notice. The rank needs both a city and a value of at least 1, so a rank of 0 hides
// its label.
void ProfileView::ShowCity() {
    const auto city = LeaderboardManager::GetCity(_userProfileData.CityId);
    const int rank = _userProfileData.Stats.CityRank;
    const Localised noCity(_userProfileData.IsSelf() ? "Profile.ChooseCity" : "Profile.NoCitySelected");
    city ? _textCity->SetText(city->Name) : kit::Words(noCity).ShowOn(_textCity);
    _textCityRank->SetActive(city && rank >= 1);
    // Each language has its own forms of ordinals.
    kit::Words::Written([rank] {
        return rank > HighestShownCityRank ? "10,000+" : Helpers::ToOrdinal(rank);
    }).ShowOn(_textCityRank);
}

void ProfileView::ShowLeagues() {
    const int divisionId = _userProfileData.LeagueDivisionId;
    // A player outside the leagues must not wear the badge of the last one shown.
    _leagueBadge->SetLeagueDivision(divisionId >= 0 ? LeagueManager::Instance()->FindDivisionById(divisionId)
                                                    : nullptr);
    const auto cups = _userProfileData.LeagueCups.value_or(std::vector<LeagueCup>{});
    // The maximum of an empty list is undefined, so that case is settled first with -1. The
    // sample's tiers 2, 3, 3 and 5 give 5.
    _leagueTab->UpdateLeagueData(cups.empty() ? -1 : std::ranges::max(cups, {}, &LeagueCup::Tier).Tier, cups);
}

// The two buttons are not opposites: for a player who passes IsFriend but not IsInGameFriend
// neither is shown. On one's own profile both stay off.
void ProfileView::ShowFriendButtons() {
    const auto* friends = FriendManager::Instance();
    const std::string& id = _userProfileData.FbId;
    const bool isOther = !_userProfileData.IsSelf();
    _buttonAddFriend->SetActive(isOther && !friends->IsFriend(id));
    // Runs again at each friends update, so the button that a tap put to rest wakes once no
    // request is pending.
    _buttonAddFriend->SetInteractable(!friends->HasPendingFriendRequestSent(id));
    _buttonRemoveFriend->SetActive(isOther && friends->IsInGameFriend(id));
}

void ProfileView::ShowBlockButtons() {
    const bool isOther = !_userProfileData.IsSelf();
    const bool isBlocked = FriendManager::Instance()->IsBlocked(_userProfileData.FbId);
    _buttonBlock->SetActive(isOther && !isBlocked);
    _buttonUnblock->SetActive(isOther && isBlocked);
}

void ProfileView::OnAvatarUpdated() {
    // The event concerns the local player, while the screen may be showing somebody else.
    if (!_userProfileData.IsSelf()) return;
    _userProfileData.AvatarId = UserManager::Instance()->AvatarId();
    _picture->Load(_userProfileData.FbId, _userProfileData.AvatarId);
}

void ProfileView::OnUsernameUpdated() {
    if (!_userProfileData.IsSelf()) return;
    _userProfileData.Name = UserManager::Instance()->Username();
    ShowName();
}

void ProfileView::OnCityUpdated() {
    if (!_userProfileData.IsSelf()) return;
    const auto* user = UserManager::Instance();
    _userProfileData.CityId = user->CityId();
    user->CurrentCity() ? _textCity->SetText(user->CurrentCity()->Name)
                        : kit::Words(Localised("Şehir Seçin...")).ShowOn(_textCity);
    // The copied profile still holds the rank that came with it, which says nothing about the new
    // city, so the label is hidden.
    _textCityRank->SetActive(false);
    _buttonResetCity->SetActive(false);
}

// Needs its own test for the player's profile because the city row, unlike the level row, stays
// tappable on others. An id above 0 leads to the city's tab in the hall of fame, and any other to
// the choice of a city.
void ProfileView::OnClickCity() {
    if (!_userProfileData.IsSelf()) return;
    if (_userProfileData.CityId > 0) {
        ViewManager::Instance()->Show(ViewKey::HallOfFame, HallOfFameTab::City);
    } else {
        ViewManager::Instance()->Show(ViewKey::ChooseCity);
    }
}

// Asking for the tab that is already open changes nothing, so CloseTab can be called when none is
// open. Going from Stats to Leagues takes two steps in one sequence, 0.25 s out and then 0.25 s
// in.
void ProfileView::ShowTab(ProfileTab tab) {
    if (tab == _currentTab) return;
    // Brings a change still in progress to its end before its handle is overwritten, so that two
    // sequences do not work on the same panels.
    _tabChange.Complete();
    _tabChange = Tween::Sequence(this);
    if (_currentTab != ProfileTab::None) {
        CanvasGroup* leaving = PanelOf(_currentTab);
        _tabChange.Append(Tween::Fade(leaving, 0, Step)).AppendCallback([leaving] { leaving->SetActive(false); });
    }
    if (tab != ProfileTab::None) {
        CanvasGroup* coming = PanelOf(tab);
        coming->SetActive(true);
        _tabChange.Append(Tween::Fade(coming, 1, Step).From(0));
    }
    _currentTab = tab;
}

void ProfileView::AnimateShow() {
    // AnimateHide switched this off, and a view that is opened again would otherwise stay deaf to
    // taps.
    _touch->SetInteractable(true);
    _slide = Tween::Sequence(this)
                 .Append(Tween::Fade(_background, 1, Step).From(0))
                 .Append(Tween::Move(_panel, ShownPosition, Step).From(HiddenPosition));
}

void ProfileView::AnimateHide() {
    // No tap gets through during the exit, so it cannot be started twice and no tab can be opened
    // in the middle of it.
    _touch->SetInteractable(false);
    // Must be read before CloseTab, which resets the current tab to None. With a tab open the exit
    // takes 0.25 + 0.25 + 0.25 = 0.75 s, without one 0.5 s.
    const Seconds tabExit = _currentTab == ProfileTab::None ? 0s : Step;
    CloseTab();
    _slide.Kill();
    _slide = Tween::Sequence(this)
                 .AppendInterval(tabExit)
                 .Append(Tween::Move(_panel, HiddenPosition, Step).Ease(Ease::InQuad))
                 .Append(Tween::Fade(_background, 0, Step).Ease(Ease::InQuad))
                 .OnComplete([this] { Hide(); });
}

}  // namespace
}  // namespace velmora
