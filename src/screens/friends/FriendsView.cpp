/*
 * Builds the lobby's tabbed popup of friends, friend requests and recently met players, and
 * registers it under its view key. Each tab copies what it lists from FriendManager into its own
 * _shown, then reloads a recycling list whose cells read _shown by index, so the copy has to be in
 * place before the reload. Buttons on the cards send their requests through UserServices and
 * LobbyServices, and the tabs refill when FriendManager announces a change. One tab header has no
 * page behind it and opens the referral view instead.
 */
#include "core/Helpers.h"
#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/friends/FriendWidgets.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

FriendManager& Friends() {
    return *FriendManager::Instance();
}

/// Names are Turkish or foreign whatever the device speaks, so the dotted and the dotless i find each other.
std::string SearchForm(std::string_view text) {
    constexpr std::string_view Dotless = "ı";
    std::string lower = StringExtensions::ToLower(text, "tr");
    // The dotless letter takes two bytes in UTF-8 and its replacement one, so the string shrinks
    // and the search resumes at the same place. "ışık" becomes "işik": only the i is folded, and
    // the ş stays as it is.
    for (auto at = lower.find(Dotless); at != std::string::npos; at = lower.find(Dotless, at)) {
        lower.replace(at, Dotless.size(), "i");
    }
    return lower;
}

// Name and filter go through the same folding, and the filter may sit anywhere in the name. An
// empty filter is found at position 0, so it lets every name through.
bool Matches(std::string_view name, std::string_view filter) {
    return SearchForm(name).find(SearchForm(filter)) != std::string::npos;
}

// The caller's pointer is taken by reference and used again in the Then step, once the field
// exists. It must therefore outlive the node, as a tab's member does.
kit::Node SearchBox(InputField*& field) {
    return kit::Input(field, Localised("Friends.Search"))
        .Name("search")
        .Wide()
        .Height(80)
        .Children({kit::Icon("search", 44, theme::color::Muted).At(Anchor::Right, {-22, 0})})
        .Then([&field](SceneObject&) { field->SetCharacterLimit(32); });
}

/// A picture and a word about the tab, beside its list.
kit::Node TabLayout(std::string picture, Localised hint, kit::Column list) {
    const kit::Node hero =
        kit::Box{kit::Glow(400, theme::color::TealLight.WithAlpha(0.5f)), kit::Picture(std::move(picture), 340)};
    const kit::Node side = kit::Column{hero.Size(340, 340), kit::Paragraph(std::move(hint), theme::Caption.Sized(29))};
    // The side column has a fixed width of 360. The list starts from width 0 and grows into what
    // is left, so its content does not decide its width.
    return kit::Row{side.Width(360), list.Gap(16).Width(0).Grow().Tall()}.Gap(32).Fill();
}

// A friend's card. The same card object is refilled for different people, so each update sets
// every button it can show or hide.
class FriendItem : public PersonRow {
public:
    void UpdateFriendItem(const FriendData& person) {
        ShowPerson(person.DisplayName(), person.FbUid, person.AvatarId);
        ShowChips(Helpers::ToCurrencyWithM(person.Chips));
        ShowFacebookMark(!person.InGame);
        const bool isPlaying = person.GameState == FriendGameState::Playing;
        ShowPresence(person, person.IsOnline() ? Localised(isPlaying ? "Oyunda" : "Lobide").Text() : person.TimeAgo());
        // The two buttons exclude each other: a Waiting friend can be joined, a Playing one can
        // only be watched, and in other states neither button shows.
        _buttonJoin->SetActive(person.GameState == FriendGameState::Waiting);
        _buttonSpectate->SetActive(isPlaying);
    }

protected:
    void Build(SceneObject& root) override {
        BuildRow(root, {JoinButton(_buttonJoin), SpectateButton(_buttonSpectate), ProfileButton()});
    }
    void WhenEnabled() override {
        // Joining and watching send the same request; only the button differs.
        for (Button* button : {_buttonJoin, _buttonSpectate}) Listen(button->OnClick, &FriendItem::OnClickJoin);
    }

private:
    // The id is read at the click, so the request goes to the person the card shows now, not to
    // the one it was first filled with.
    void OnClickJoin() { LobbyServices::JoinFriendsTable(FbUid()); }

    Button* _buttonJoin = nullptr;
    Button* _buttonSpectate = nullptr;
};

/// The friends, searchable by name.
class FriendsTab : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node note = kit::EmptyNote("group", {}).Bind(_noFriends);
        kit::Build(root, TabLayout("friends/friends", Localised("Friends.Hint.Friends"),
                                   {SearchBox(_inputFieldSearch), kit::PeopleList(_list, note)}));
        // The note is built without words because they depend on the search. Its last Text is
        // taken as the one to write to, so a text added after it in the note would receive the
        // message instead.
        _textNoFriends = _noFriends->GetAllInChildren<Text>().back();
        // The index is only valid for the _shown that was counted in the latest reload; at()
        // throws if the two ever disagree.
        _list->SetCells<FriendItem>(PersonRow::Height,
                                    [this](FriendItem& item, int index) { item.UpdateFriendItem(*_shown.at(index)); });
        // The field's own listener is registered in WhenEnabled, so the stored filter is cleared
        // here by hand along with the text. Otherwise the empty note could go on quoting an old
        // search.
        ListenUntilDestroyed(ViewManager::OnRestarted, [this] {
            _inputFieldSearch->SetText("");
            _filterValue.clear();
        });
    }
    void WhenEnabled() override {
        Listen(FriendManager::OnFriendsUpdated, &FriendsTab::FillFriends);
        Listen(_inputFieldSearch->OnValueChanged, &FriendsTab::OnInputValueChanged);
    }
    void WhenAddedToScene() override { FillFriends(); }

private:
    void FillFriends() { UpdateFriendListItems(Friends().List(), true); }

    void OnInputValueChanged(const std::string& value) {
        _filterValue = value;
        // List() hands out the model's own list, so the search works on a copy; erasing from the
        // original would drop friends from the model.
        FriendList found = Friends().List();
        std::erase_if(found, [&](const FriendPtr& person) { return !Matches(person->Name, value); });
        if (!value.empty()) Log::Info("filteredList count = {}", found.size());
        UpdateFriendListItems(std::move(found), false);
    }

    // Takes the list by value so that callers can move a filtered copy in. Updates from the model
    // keep the scroll position, while a changed search does not, since its rows are different
    // ones.
    void UpdateFriendListItems(FriendList list, bool keepPosition) {
        _shown = std::move(list);
        _list->Reload(static_cast<int>(_shown.size()), keepPosition);
        _noFriends->SetActive(_shown.empty());
        // With nothing typed, an empty list means there are no friends yet. With "ali" typed, the
        // message quotes 'ali' as the search that found nothing.
        _textNoFriends->SetText(_filterValue.empty()
                                    ? Localised("Friends.NoFriendsWarning")
                                    : Localised("'{0}' aramasına uyan sonuç bulunamadı.", _filterValue));
    }

    InputField* _inputFieldSearch = nullptr;
    RecyclingList* _list = nullptr;
    SceneObject* _noFriends = nullptr;
    Text* _textNoFriends = nullptr;
    std::string _filterValue;
    FriendList _shown;
};

// A request's card. It remembers the request's id beside the sender's, because answers are given
// by request and not by person.
class FriendRequestItem : public PersonRow {
public:
    void SetFriendRequest(const FriendRequestData& request) {
        _requestId = request.RequestId;
        ShowPerson(request.FromName, request.FromFbUid, request.FromAvatarId);
        ShowStatus(Localised("FriendRequest.WantsToBeFriends"));
    }

protected:
    void Build(SceneObject& root) override {
        BuildRow(root, {RowButton(_buttonDeny, "deny_request", Localised("FriendRequest.Deny"), theme::Slate),
                        RowButton(_buttonConfirm, "confirm_request", Localised("FriendRequest.Accept"), theme::Green)});
    }
    void WhenEnabled() override {
        // The handlers capture the card and read _requestId when pressed, so they follow the card
        // when it is refilled with another request.
        Listen(_buttonConfirm->OnClick, [this] { UserServices::ConfirmFriendRequest(_requestId); });
        Listen(_buttonDeny->OnClick, [this] { UserServices::DenyFriendRequest(_requestId); });
    }

private:
    Button* _buttonConfirm = nullptr;
    Button* _buttonDeny = nullptr;
    int _requestId = 0;
};

/// The requests that wait for an answer.
class FriendRequestsTab : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node note = kit::EmptyNote("drafts", Localised("Friends.NoRequests")).Bind(_noRequests);
        kit::Build(root,
                   TabLayout("friends/requests", Localised("Friends.Hint.Requests"), {kit::PeopleList(_list, note)}));
        _list->SetCells<FriendRequestItem>(
            PersonRow::Height, [this](FriendRequestItem& item, int index) { item.SetFriendRequest(_shown.at(index)); });
    }
    void WhenEnabled() override {
        // The refill on an update is the same work as on appearing, so one method serves both.
        Listen(FriendManager::OnFriendRequestsUpdated, &FriendRequestsTab::WhenAddedToScene);
    }
    void WhenAddedToScene() override {
        _shown = Friends().FriendRequests();
        _list->Reload(static_cast<int>(_shown.size()), true);
        _noRequests->SetActive(_shown.empty());
    }

private:
    RecyclingList* _list = nullptr;
    SceneObject* _noRequests = nullptr;
    std::vector<FriendRequestData> _shown;
};

// A card for someone met at a table, with a button to befriend them.
class RecentlyPlayedPlayerItem : public PersonRow {
public:
    void UpdateRecentlyPlayedPlayerItem(const RecentlyPlayedPlayerData& player) {
        ShowPerson(player.Name, player.FbUid, player.AvatarId);
        ShowStatus(RecentlyPlayed::TimeAgo(player));
        // The button is hidden for the player's own entry and for existing friends. Where a
        // request is already out it stays visible but cannot be pressed.
        _btnAddFriend->SetActive(!RecentlyPlayed::Self(player) && !Friends().IsFriend(player.FbUid));
        _btnAddFriend->SetInteractable(!Friends().HasPendingFriendRequestSent(player.FbUid));
    }

protected:
    void Build(SceneObject& root) override {
        BuildRow(root, {RowButton(_btnAddFriend, "add_friend", Localised("Friends.Add"), theme::Green).Width(280),
                        ProfileButton()});
    }
    void WhenEnabled() override { Listen(_btnAddFriend->OnClick, &RecentlyPlayedPlayerItem::OnClickAddFriend); }

private:
    void OnClickAddFriend() {
        UserServices::SendFriendRequest(FbUid());
        // Blocks a second press straight away. The next refill sets the button again from the
        // model's pending requests.
        _btnAddFriend->SetInteractable(false);
    }

    Button* _btnAddFriend = nullptr;
};

/// The players met at a table, searchable by name.
class RecentlyPlayedPlayersTab : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node note = kit::EmptyNote("history", Localised("Friends.NoRecent")).Bind(_noRecentlyPlayed);
        kit::Build(root, TabLayout("friends/recent", Localised("Friends.Hint.Recent"),
                                   {SearchBox(_inputFieldSearch), kit::PeopleList(_list, note)}));
        _list->SetCells<RecentlyPlayedPlayerItem>(PersonRow::Height, [this](RecentlyPlayedPlayerItem& item, int index) {
            item.UpdateRecentlyPlayedPlayerItem(_shown.at(index));
        });
        ListenUntilDestroyed(ViewManager::OnRestarted, [this] { _inputFieldSearch->SetText(""); });
    }
    void WhenEnabled() override {
        Listen(_inputFieldSearch->OnValueChanged, [this] { UpdateRecentlyPlayedPlayerItems(); });
        Listen(FriendManager::OnRecentlyPlayedPlayersUpdated, [this] { UpdateRecentlyPlayedPlayerItems(); });
        // A change of friends leaves the rows as they are but may change their add buttons, so the
        // same count is reloaded in place to refresh the cards.
        Listen(FriendManager::OnFriendsUpdated, [this] { _list->Reload(_list->Count(), true); });
    }
    void WhenAddedToScene() override { UpdateRecentlyPlayedPlayerItems(); }

private:
    void UpdateRecentlyPlayedPlayerItems() {
        _shown = Friends().RecentlyPlayedPlayers();
        // The filter is read from the field on each refill, so a new list from the model is
        // narrowed by the search that is still typed in.
        std::erase_if(_shown, [this](const auto& player) { return !Matches(player.Name, _inputFieldSearch->Value()); });
        _list->Reload(static_cast<int>(_shown.size()));
        _noRecentlyPlayed->SetActive(_shown.empty());
    }

    InputField* _inputFieldSearch = nullptr;
    RecyclingList* _list = nullptr;
    SceneObject* _noRecentlyPlayed = nullptr;
    std::vector<RecentlyPlayedPlayerData> _shown;
};

/// Keeps a badge at the number of waiting requests, and asks for them whenever it appears.
class FriendRequestNotification : public Component {
protected:
    void Build(SceneObject& root) override { kit::Build(root, kit::Badge(_badgeNotification)); }
    void WhenEnabled() override { Listen(FriendManager::OnFriendRequestsUpdated, &FriendRequestNotification::Refresh); }
    void WhenAddedToScene() override {
        // The count already known is shown first. The answer to the request below arrives later
        // through OnFriendRequestsUpdated and refreshes the badge again.
        Refresh();
        if (UserManager::Instance()->IsAuthorized()) UserServices::GetFriendRequests();
    }

private:
    void Refresh() { _badgeNotification->SetCount(Friends().FriendRequestCount()); }

    BadgeNotification* _badgeNotification = nullptr;
};

/// The lobby's screen of friends, requests and recent opponents.
class FriendsView : public View {
public:
    // Slides the tab strip out to the left and hides the view only when the slide has ended.
    Task<> AnimateHide() {
        co_await Slide(-StripWidth, Ease::OutQuad);
        Hide();
    }

protected:
    void Build(SceneObject& root) override {
        // These are filled in while the popup is built, so they can be handed to the tab group
        // only after that.
        SceneObject *friends = nullptr, *requests = nullptr, *recent = nullptr;
        const kit::Node tabs =
            kit::Tabs(_tabGroup, {Localised("Friends.Tab.Friends"), Localised("Friends.Tab.Requests"),
                                  Localised("Friends.Tab.Invite"), Localised("Friends.Tab.Recent")});
        const kit::Node contents = kit::Box{kit::Widget<FriendsTab>().Fill().Bind(friends),
                                            kit::Widget<FriendRequestsTab>().Fill().Hidden().Bind(requests),
                                            kit::Widget<RecentlyPlayedPlayersTab>().Fill().Hidden().Bind(recent)};
        kit::PanelPopup(
            root, Localised("Friends.Title"), {StripWidth + 96, 900},
            kit::Column{kit::Box{tabs.Width(StripWidth)}.Size(StripWidth, 112).Clip(), contents.Wide().Height(0).Grow()}
                .Gap(8));
        // One entry for each header, in the same order. The invite tab has no page, hence the null
        // at index 2.
        _tabGroup->SetContents({friends, requests, nullptr, recent});
        kit::Build(*_tabGroup->Header(RequestsTab), kit::Widget<FriendRequestNotification>().Fill({0, 6, 14, 0}));
    }
    void WhenEnabled() override { Listen(_tabGroup->OnSelectedTabChanged, &FriendsView::OnSelectedTabChanged); }
    void WhenAddedToScene() override { AnimateShow(); }

private:
    static constexpr float StripWidth = 1440;
    // Positions in the list of headers given to kit::Tabs, counted from 0. Reordering the tabs
    // means changing these and the contents list too.
    static constexpr int RequestsTab = 1, ReferralTab = 2;

    void AnimateShow() { Slide(0, Ease::OutQuint).From(-StripWidth); }

    Tween Slide(float x, Ease ease) {
        // A slide that is still running is stopped first, or two tweens would pull the strip to
        // different places.
        Tween::Kill(_tabGroup->Object());
        return Tween::MoveX(_tabGroup->Object(), x, 0.5s).Ease(ease);
    }

    void OnSelectedTabChanged(int index) {
        if (index != ReferralTab) return;
        ViewManager::Instance()->Show(ViewKey::Referral);
        // Goes back to the tab chosen before, so that a page is still selected behind the referral
        // view. If this announces a change in turn, its index is not the referral one and the
        // handler returns at once.
        _tabGroup->SelectPreviousIndex();
    }

    TabGroup* _tabGroup = nullptr;
};

const ViewRegistration<FriendsView> Registration(ViewKey::Friends, SampleFriends);

}  // namespace
}  // namespace velmora
