// The two panels that slide in over the table: whom to invite, and the player's friends.

#include <algorithm>

#include "core/Helpers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyMessages.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/friends/FriendWidgets.h"
#include "screens/table/TableView.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

GameManager& Game() {
    return *GameManager::Instance();
}

// Asked whenever a row is drawn or sorted, so the tick follows the game's set of invited ids
// rather than a flag kept on the card.
bool IsInvited(const std::string& fbUid) {
    return Game().SetInvitedPlIds().contains(fbUid);
}

/// A panel at the right edge, which asks for the saloon's players while it is open.
class TableSidePanel : public View {
protected:
    // To be called from a subclass's Build, since showing and hiding rely on the width, scrim and
    // content stored here. The scrim is built before the panel and so lies behind it, and a tap on
    // it closes the panel like the close button. The plate runs 50 past the right edge, which
    // keeps its right border out of view.
    void BuildPanel(SceneObject& root, float width, std::string picture, Localised title, const kit::Node& content) {
        constexpr float Overhang = 50;
        _width = width;
        const kit::Node header =
            kit::Row{kit::Picture(std::move(picture), 120),
                     kit::Label(std::move(title), theme::Title).Align(Anchor::Left).Width(0).Grow(),
                     kit::CloseButton(_buttonClose)};
        kit::Build(root, kit::Scrim().Tappable(_buttonModalClose).Bind(_background));
        _buttonModalClose->SetFeedback(false);
        _content = kit::Build(
            root, kit::Box{kit::Plate(theme::PopupPanel).Fill({0, 12, -Overhang, 12}),
                           kit::Column{header.Wide(), content.Wide().Height(0).Grow()}.Gap(12).Fill({32, 28, 28, 40})}
                      .Width(width)
                      .At(Anchor::Right)
                      .Tall()
                      .Blocking());
    }

    // A subclass that overrides this has to call it, or its close buttons do nothing. A change of
    // table slides the panel out, while removal of the table view hides it without waiting for an
    // animation.
    void WhenEnabled() override {
        for (Button* button : {_buttonClose, _buttonModalClose}) Listen(button->OnClick, &TableSidePanel::AnimateHide);
        Listen(TableView::OnTableChanged, &TableSidePanel::AnimateHide);
        Listen(TableView::OnTableViewRemoved, &TableSidePanel::Hide);
    }
    void WhenAddedToScene() override {
        AnimateShow();
        // Invitations are reset before a subclass fills its lists, as the rows read them to choose
        // between button and tick. Subclasses therefore call this method first and fill
        // afterwards.
        Game().ResetPlayerInvites();
        // Any loop left from an earlier opening is cancelled first, so that two never ask side by
        // side.
        _fetching.Cancel();
        _fetching = GetPlayersInSaloon();
    }
    // Also covers a panel that is hidden without sliding out: the fetch loop has no end of its
    // own, and a running tween would still move the panel.
    void WhenDisabled() override {
        _fetching.Cancel();
        _animation.Kill();
        Game().ResetPlayerInvites();
    }

    void AnimateHide() {
        // Several events can ask for closing at once, such as a tap and a table that fills up.
        // Only the first starts the slide; the flag is cleared when the panel is next shown.
        if (std::exchange(_isHiding, true)) return;
        _fetching.Cancel();
        Slide(_width, 0, Ease::InQuad).OnComplete([this] { Hide(); });
    }

private:
    static constexpr Seconds DelayFetchPlayers = 10s, SlideDuration = 0.25s;

    void AnimateShow() {
        _isHiding = false;
        _background->SetAlpha(0);
        // Starts one panel width to the right, for example at 1560 for a panel 1560 wide, which
        // puts it just outside the screen. From there it slides to 0 while the scrim fades in.
        _content->SetPosition({_width, 0});
        Slide(0, 1, Ease::OutQuad);
    }

    // Replaces any slide in progress, so closing during the opening turns the panel around from
    // where it is. Fade and move are joined and take 0.25 seconds together, and the returned tween
    // lets the caller act on its end.
    Tween Slide(float x, float alpha, Ease ease) {
        _animation.Kill();
        return _animation = Tween::Sequence(this)
                                .Append(Tween::Fade(_background, alpha, SlideDuration).Ease(ease))
                                .Join(Tween::MoveX(_content, x, SlideDuration).Ease(ease));
    }

    // Asks at once and then every 10 seconds until the task is cancelled. The answers do not come
    // back here but as a lobby message, which a subclass may listen to.
    Task<> GetPlayersInSaloon() {
        while (true) {
            LobbyServices::GetPlayersInSaloon();
            co_await Delay(DelayFetchPlayers);
        }
    }

    Button* _buttonClose = nullptr;
    Button* _buttonModalClose = nullptr;
    CanvasGroup* _background = nullptr;
    SceneObject* _content = nullptr;
    // Both the distance of the slide and the place where the hidden panel waits.
    float _width = 0;
    bool _isHiding = false;
    // Kept as a member so that the endless loop can be cancelled.
    Task<> _fetching;
    Tween _animation;
};

/// A person with an invite button, which turns into a tick.
class InvitableItem : public PersonRow {
protected:
    explicit InvitableItem(std::string buttonName) : _buttonName(std::move(buttonName)) {}

    void Build(SceneObject& root) override {
        BuildRow(root, {RowButton(_buttonInvite, _buttonName, Localised("Invite.Invite"), theme::Green)
                            .Children({kit::Icon("check", 50, theme::color::Good).Bind(_iconInvited)})});
        // The label is fetched once the row has built the button. It is hidden separately from the
        // button, because the tick is the button's child and has to stay visible.
        _textInviteLabel = _buttonInvite->Label();
    }
    void WhenEnabled() override { Listen(_buttonInvite->OnClick, &InvitableItem::OnClickInvite); }

    // Sets all parts each time, as a refilled card may carry another person's state. An invited
    // person keeps the button, but with the tick in place of the label and no reaction to presses.
    void ShowInvitation(bool canBeInvited, bool invited) {
        _buttonInvite->SetActive(canBeInvited);
        _buttonInvite->SetInteractable(!invited);
        _textInviteLabel->SetActive(!invited);
        _iconInvited->SetActive(invited);
    }

private:
    void OnClickInvite() {
        // The tick appears without waiting for the service. When the row is drawn again, the
        // game's set of invited ids decides.
        ShowInvitation(true, true);
        TableServices::InvitePlayer(FbUid());
    }

    std::string _buttonName;
    Button* _buttonInvite = nullptr;
    Text* _textInviteLabel = nullptr;
    SceneObject* _iconInvited = nullptr;
};

// Shows a friend whether or not they can be invited, and leaves out the button when they cannot.
class InvitableFriendItem : public InvitableItem {
public:
    InvitableFriendItem() : InvitableItem("invite_friend") {}

    void SetData(const FriendData& person, bool invited) {
        ShowPerson(person.DisplayName(), person.FbUid, person.AvatarId);
        ShowChips(Helpers::ToCurrency(person.Chips));
        // Three cases in order: a friend who can be invited is in the lobby, one who is merely
        // online is in a game, and the rest are offline.
        ShowPresence(person, Localised(person.CanBeInvited() ? "Lobide" : person.IsOnline() ? "Oyunda" : "Çevrimdışı"));
        ShowInvitation(person.CanBeInvited(), invited);
    }
};

// Someone from the saloon's list, who gets the invite button in every case. No status is set here;
// ShowPerson clears what the card said before.
class InvitablePlayerItem : public InvitableItem {
public:
    InvitablePlayerItem() : InvitableItem("invite_player") {}

    void SetData(const Player& player, bool invited) {
        ShowPerson(player.DisplayName(), player.FbUid, player.AvatarId);
        ShowChips(Helpers::ToCurrency(player.Chips));
        ShowInvitation(true, invited);
    }
};

/// Friends and the saloon's players, to invite to a free seat.
class InvitePlayersView : public TableSidePanel {
protected:
    void Build(SceneObject& root) override {
        const kit::Node refresh = kit::IconButton(_buttonRefreshSaloonPlayers, "refresh", theme::Teal, 64);
        const kit::Node friends = kit::Column{
            kit::Row{Heading(kit::Label(Localised("Friends.Tab.Friends"), theme::Amount))}.Wide().Height(72),
            kit::PeopleList(_friendList, kit::EmptyNote("group", Localised("Invite.NoFriends")).Bind(_noFriends))};
        const kit::Node saloon = kit::Column{
            kit::Row{Heading(kit::Label(_textSaloonName, theme::Amount)), refresh}.Wide().Height(72),
            kit::PeopleList(_playerList, kit::EmptyNote("weekend", Localised("Invite.NoPlayers")).Bind(_noPlayers))};
        BuildPanel(root, 1560, "friends/requests", Localised("Invite.Title"),
                   kit::Row{friends.Gap(8).Width(0).Grow(1.1f).Tall(), saloon.Gap(8).Width(0).Grow().Tall()});
        _friendList->SetCells<InvitableFriendItem>(PersonRow::Height, [this](InvitableFriendItem& item, int index) {
            // The invitation is looked up as the row is drawn, so a row scrolled away and back
            // shows its tick again.
            item.SetData(*_shownFriends.at(index), IsInvited(_shownFriends.at(index)->FbUid));
        });
        _playerList->SetCells<InvitablePlayerItem>(PersonRow::Height, [this](InvitablePlayerItem& item, int index) {
            item.SetData(*_shownPlayers.at(index), IsInvited(_shownPlayers.at(index)->FbUid));
        });
    }

    void WhenEnabled() override {
        TableSidePanel::WhenEnabled();
        Listen(_buttonRefreshSaloonPlayers->OnClick, &InvitePlayersView::FillPlayers);
        Listen(LobbyMessages::WhenPlayersInSaloonFetched, &InvitePlayersView::WhenPlayersInSaloonFetched);
        Listen(FriendManager::OnFriendsUpdated, &InvitePlayersView::FillFriends);
        Listen(GameManager::OnPlayersUpdated, [this] {
            // With no free seat left there is nobody to invite, so the panel closes by itself.
            if (Game().IsTableFull()) AnimateHide();
        });
    }

    void WhenAddedToScene() override {
        // Forgets the last opening's list before the base class starts asking, so that the first
        // answer counts as the first and fills the rows directly.
        _players.reset();
        _buttonRefreshSaloonPlayers->SetActive(false);
        _textSaloonName->SetText(SaloonName());
        TableSidePanel::WhenAddedToScene();
        FillFriends();
        FillPlayers();
    }

private:
    static kit::Node Heading(const kit::Node& label) {
        return label.Align(Anchor::Left).Offset({14, 0}).Width(0).Grow();
    }

    // Falls back to a general word while there is no current saloon.
    static std::string SaloonName() {
        const SaloonPtr& saloon = LobbyManager::Instance()->CurrentSaloon();
        return Localised(saloon ? saloon->Name : "Salon");
    }

    // A newer list waits behind the refresh button, so that no row changes under the player's finger.
    void WhenPlayersInSaloonFetched(const PlayerList& players) {
        // The exchange stores the new list and returns the old one, which is empty only for the
        // first answer since opening.
        const bool isFirst = !std::exchange(_players, players);
        // The heading is renewed with each answer, even while the rows wait for the refresh
        // button. Testers also see the number of players in the newest list.
        _textSaloonName->SetText(UserManager::Instance()->IsTester()
                                     ? fmt::format("{} ({})", SaloonName(), Helpers::ToCurrency(std::ssize(players)))
                                     : SaloonName());
        isFirst ? FillPlayers() : _buttonRefreshSaloonPlayers->SetActive(true);
    }

    void FillFriends() {
        FriendList& friends = FriendManager::Instance()->List();
        std::ranges::stable_sort(friends, {}, [](const FriendPtr& person) {
            // False sorts before true, so people still to be invited come first, those online
            // ahead of those offline, and then by name. An offline friend not yet invited (false,
            // true) thus stands above an online one already invited (true, false).
            return std::tuple(IsInvited(person->FbUid), !person->IsOnline(), std::string_view(person->Name));
        });
        // The rows read this copy, so their indices stay valid if the model's list changes before
        // the next fill.
        _shownFriends = friends;
        _friendList->Reload(static_cast<int>(friends.size()));
        _noFriends->SetActive(friends.empty());
    }

    void FillPlayers() {
        // Until the first answer arrives there is no list, and an empty one is shown in its place.
        _shownPlayers = _players.value_or(PlayerList{});
        // Only moves invited players to the end; the stable sort keeps the received order within
        // both groups.
        std::ranges::stable_sort(_shownPlayers, {}, [](const PlayerPtr& player) { return IsInvited(player->FbUid); });
        _playerList->Reload(static_cast<int>(_shownPlayers.size()));
        // The note appears only after an answer. Before that, an empty list means that nothing is
        // known yet, not that the saloon is empty.
        _noPlayers->SetActive(_players && _shownPlayers.empty());
    }

    RecyclingList* _friendList = nullptr;
    RecyclingList* _playerList = nullptr;
    SceneObject* _noFriends = nullptr;
    SceneObject* _noPlayers = nullptr;
    Text* _textSaloonName = nullptr;
    Button* _buttonRefreshSaloonPlayers = nullptr;
    /// The newest list since the panel opened.
    std::optional<PlayerList> _players;
    FriendList _shownFriends;
    PlayerList _shownPlayers;
};

/// A friend or a request, never both.
struct TableFriendListData {
    // This pointer decides which kind the entry is: null means a request, and FriendRequest must
    // then be filled.
    FriendPtr Friend{};
    std::optional<FriendRequestData> FriendRequest{};
};

// One card for both kinds of entry, which holds the buttons of both and shows those that fit.
class TableFriendItem : public PersonRow {
public:
    void SetData(const TableFriendListData& entry) {
        // Join and watch are switched off first because the card may have shown a friend before;
        // ShowFriend then turns on what applies. An entry with neither friend nor request would
        // throw at value().
        for (Button* button : {_buttonJoin, _buttonSpectate}) button->SetActive(false);
        for (Button* button : {_buttonAcceptRequest, _buttonDeclineRequest}) button->SetActive(!entry.Friend);
        entry.Friend ? ShowFriend(*entry.Friend) : ShowRequest(entry.FriendRequest.value());
    }

protected:
    void Build(SceneObject& root) override {
        BuildRow(root, {JoinButton(_buttonJoin), SpectateButton(_buttonSpectate),
                        RowIcon(_buttonDeclineRequest, "deny_request", "close", theme::Red),
                        RowIcon(_buttonAcceptRequest, "confirm_request", "check", theme::Green), ProfileButton()});
    }
    void WhenEnabled() override {
        for (Button* button : {_buttonJoin, _buttonSpectate}) Listen(button->OnClick, &TableFriendItem::OnClickJoin);
        Listen(_buttonAcceptRequest->OnClick, [this] { UserServices::ConfirmFriendRequest(_requestId); });
        Listen(_buttonDeclineRequest->OnClick, [this] { UserServices::DenyFriendRequest(_requestId); });
    }

private:
    // The order matters: being offline outranks the rest, then comes the lobby, and only then is
    // this table told apart from another.
    static std::string Status(const FriendData& person, bool isHere) {
        if (!person.IsOnline()) return person.TimeAgo();
        if (person.CanBeInvited()) return Localised("TableFriends.Item.Status.InLobby");
        return Localised(isHere ? "TableFriends.Item.Status.InTable" : "TableFriends.Item.Status.Playing");
    }

    void ShowFriend(const FriendData& person) {
        const bool isHere = Game().InPlayers(person.FbUid);
        ShowPerson(person.DisplayName(), person.FbUid, person.AvatarId);
        ShowChips(Helpers::ToCurrencyWithM(person.Chips));
        ShowPresence(person, Status(person, isHere));
        // Neither button is offered for a friend who already sits at this table.
        _buttonJoin->SetActive(!isHere && person.GameState == FriendGameState::Waiting);
        _buttonSpectate->SetActive(!isHere && person.GameState == FriendGameState::Playing);
    }

    void ShowRequest(const FriendRequestData& request) {
        // Set for requests only. On a friend's card the answer buttons are hidden, so an id left
        // from before cannot be sent.
        _requestId = request.RequestId;
        ShowPerson(request.FromName, request.FromFbUid, request.FromAvatarId);
        ShowStatus(Localised("TableFriends.Item.NewRequest"), theme::color::Gold);
    }

    void OnClickJoin() {
        // The id is copied into the action, since the card may show somebody else by the time the
        // question is answered.
        const Action join = [fbUid = FbUid()] { LobbyServices::JoinFriendsTable(fbUid); };
        // Someone who is only watching, or whose game is not active, has no stake to lose and
        // moves without being asked.
        if (Game().IsSpectating() || !Game().GameActive()) return join();
        const Localised question("<color=#FFFF00> {0} </color> Çip'in masada kalacak. Emin misin?",
                                 Helpers::ToCurrency(Game().LeavePenalty()));
        // The roles are crossed here: the accept button says HAYIR and does nothing more, while
        // the decline button says EVET and carries the join. Labels and callbacks have to be
        // changed together. The colour tag in the message needs IsMarkup.
        ViewManager::Instance()->Show(ViewKey::Alert, AlertExtras{.Title = Localised("MASA DEĞİŞTİR"),
                                                                  .Message = question,
                                                                  .AcceptCallback = nullptr,
                                                                  .DeclineCallback = join,
                                                                  .AcceptLabel = Localised("HAYIR"),
                                                                  .DeclineLabel = Localised("EVET").Text(),
                                                                  .IsMarkup = true});
    }

    Button* _buttonJoin = nullptr;
    Button* _buttonSpectate = nullptr;
    Button* _buttonAcceptRequest = nullptr;
    Button* _buttonDeclineRequest = nullptr;
    int _requestId = 0;
};

/// The waiting requests and the friends, without leaving the seat.
class TableFriendsView : public TableSidePanel {
protected:
    void Build(SceneObject& root) override {
        BuildPanel(
            root, 940, "friends/friends", Localised("Friends.Title"),
            kit::PeopleList(_list, kit::EmptyNote("group", Localised("Friends.NoFriendsWarning")).Bind(_nobody)));
        _list->SetCells<TableFriendItem>(PersonRow::Height,
                                         [this](TableFriendItem& item, int index) { item.SetData(_data.at(index)); });
    }
    void WhenEnabled() override {
        TableSidePanel::WhenEnabled();
        Listen(FriendManager::OnFriendsUpdated, &TableFriendsView::FillFriends);
        // Requests and friends share one list, so a change in either rebuilds it whole.
        Listen(FriendManager::OnFriendRequestsUpdated, &TableFriendsView::FillFriends);
    }
    void WhenAddedToScene() override {
        TableSidePanel::WhenAddedToScene();
        FillFriends();
    }

private:
    void FillFriends() {
        // Both lists are sorted as local copies, which leaves the model's order alone.
        std::vector<FriendRequestData> requests = FriendManager::Instance()->FriendRequests();
        std::ranges::stable_sort(requests, {}, &FriendRequestData::FromName);
        FriendList friends = FriendManager::Instance()->List();
        // One "now" for the whole sort, or friends without a time would have no consistent order.
        std::ranges::stable_sort(friends, {}, [now = Clock::UtcNow()](const FriendPtr& person) {
            // Friends online come first, then those seen most recently, then by name: someone last
            // seen 5 minutes ago stands above someone last seen 3 hours ago.
            return std::tuple(!person->IsOnline(), now - person->LastOnlineDate(now), std::string_view(person->Name));
        });

        _data.clear();
        // Requests go in before friends, so those waiting for an answer stand at the top whatever
        // their names.
        for (const FriendRequestData& request : requests) _data.push_back({.FriendRequest = request});
        for (const FriendPtr& person : friends) _data.push_back({.Friend = person});
        _list->Reload(static_cast<int>(_data.size()));
        _nobody->SetActive(_data.empty());
    }

    RecyclingList* _list = nullptr;
    SceneObject* _nobody = nullptr;
    std::vector<TableFriendListData> _data;
};

// Creating these objects at program start ties each key to its panel, so nothing else here needs
// to refer to them.
const ViewRegistration<InvitePlayersView> Invite(ViewKey::InvitePlayers, SampleFriends);
const ViewRegistration<TableFriendsView> Friends(ViewKey::TableFriends, SampleFriends);

}  // namespace
}  // namespace velmora
