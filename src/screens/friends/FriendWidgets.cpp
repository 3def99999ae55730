/*
 * Puts friend counts on two buttons, one in the lobby and one at the table, and supplies the
 * shared parts for lists of people. A PersonRow is laid out once by BuildRow, which binds the
 * member pointers that the Show methods then write through. ShowPerson has to come first for each
 * person, because it clears what ShowChips, ShowStatus and ShowPresence fill in afterwards. The
 * same FriendManager feeds the button counts and receives the made-up people from SampleFriends.
 */
#include "screens/friends/FriendWidgets.h"

#include "core/StringExtensions.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserServices.h"
#include "model/friends/FriendManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/common/HideInTutorial.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/table/TablePlaces.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

// Used both for the side inset of a row and for the padding of the list around it, so changing it
// moves both.
constexpr float ListMargin = 14;

/// Counts the friends who are present and the requests that wait.
class LobbyFriendsButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::IconButton("group")
                               .Name("friends")
                               .Children({kit::Badge(_onlineBadge)})
                               .With<ViewButton>(ViewKey::Friends));
    }
    void WhenEnabled() override {
        // Both events lead to the same handler because the badge shows one sum: 3 friends online
        // and 2 requests give 5, and a change in either count means adding again.
        Listen(FriendManager::OnFriendsUpdated, &LobbyFriendsButton::OnFriendsUpdated);
        Listen(FriendManager::OnFriendRequestsUpdated, &LobbyFriendsButton::OnFriendsUpdated);
    }
    void WhenAddedToScene() override { OnFriendsUpdated(); }

private:
    void OnFriendsUpdated() {
        const FriendManager& friends = *FriendManager::Instance();
        _onlineBadge->SetCount(friends.OnlineFriendCount() + friends.FriendRequestCount());
    }

    // Null until Build hands it to the badge node; the count is written without a null check, so
    // Build must have run before any update.
    BadgeNotification* _onlineBadge = nullptr;
};

/// Counts the friends who are present.
class TableFriendsButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::IconButton("group")
                               .Name("table_friends")
                               .Children({kit::Badge(_onlineBadge)})
                               .With<ViewButton>(ViewKey::TableFriends));
    }
    // The handler for later changes is the same method that sets the first count, so both paths
    // show the same number.
    void WhenEnabled() override { Listen(FriendManager::OnFriendsUpdated, &TableFriendsButton::WhenAddedToScene); }
    void WhenAddedToScene() override { _onlineBadge->SetCount(FriendManager::Instance()->OnlineFriendCount()); }

private:
    BadgeNotification* _onlineBadge = nullptr;
};

// The lambdas put off making a button until they are called; constructing these two constants
// builds no widget. Only the table's button carries HideInTutorial.
const LobbyWidget InLobby(LobbyPlace::HeaderButtons, 20, [] { return kit::Widget<LobbyFriendsButton>(); });
const TableAttachment AtTable(TablePlace::TopRight, 4,
                              [] { return kit::Widget<TableFriendsButton>().With<HideInTutorial>(); });

}  // namespace

void PersonRow::BuildRow(SceneObject& root, std::vector<kit::Node> buttons) {
    const kit::Node dot = kit::Plate(theme::GreenFill.Bordered(theme::color::PanelDark, 4), 32, 32);
    const kit::Node facebook = kit::Plate({theme::color::InkBlue, theme::color::InkBlue, ShapeStyle::Round}, 34, 34)
                                   .Children({kit::Label("f", theme::Strong.Sized(26))});
    const kit::Node picture = kit::Box{kit::Widget(_picture, 96.0f), dot.At(Anchor::BottomRight).Bind(_onlineDot),
                                       facebook.At(Anchor::BottomLeft).Bind(_iconFb)}
                                  .Size(96, 96);
    // Picture and amount share one node, so switching _chipLabel off hides both together.
    const kit::Node chips =
        kit::Row{kit::Picture("common/chip", 32, 32), kit::Label(_textChips, theme::Amount.Sized(27))}.Gap(8);
    const kit::Node facts =
        kit::Row{chips.Bind(_chipLabel), kit::Label(_textStatus, theme::Caption).Align(Anchor::Left).Width(0).Grow()};
    const kit::Node words = kit::Column{kit::Label(_textPlayerName, theme::Body).Align(Anchor::Left).Wide().Height(46),
                                        facts.Gap(20).Wide().Height(38)};
    // The words start from zero width and grow, taking what the picture and the buttons leave
    // over, so a long name doesn't claim room of its own.
    kit::Build(root, kit::Row{picture, words.Gap(2).Width(0).Grow()}
                         .Children(std::move(buttons))
                         .Background(theme::Card)
                         .Gap(16)
                         .Pad({18, 0})
                         .Fill({ListMargin, 0}));
}

void PersonRow::ShowPerson(const std::string& name, const std::string& fbUid, int avatarId) {
    _fbUid = fbUid;
    // Every list of people shows a guest's numeric name the same way.
    _textPlayerName->SetText(StringExtensions::GuestName(name, fbUid));
    _picture->Load(fbUid, avatarId);
    _textStatus->SetText("");
    // A row may have shown somebody else before. Without this reset, a person for whom ShowChips
    // is not called would keep the previous one's amount.
    for (SceneObject* fact : {_chipLabel, _onlineDot, _iconFb}) fact->SetActive(false);
}

void PersonRow::ShowChips(std::string chips) {
    _textChips->SetText(std::move(chips));
    _chipLabel->SetActive(true);
}

// Text and colour are set together, since ShowPerson empties the text but leaves the last colour
// in place.
void PersonRow::ShowStatus(std::string status, Color ink) {
    _textStatus->SetText(std::move(status));
    _textStatus->SetColor(ink);
}

void PersonRow::ShowPresence(const FriendData& person, std::string status) {
    _onlineDot->SetActive(person.IsOnline());
    ShowStatus(std::move(status), person.IsOnline() ? theme::color::Good : theme::color::Muted);
}

kit::Node PersonRow::RowButton(Button*& button, std::string name, kit::Words words, const theme::ButtonStyle& style) {
    return kit::Button(button, std::move(words), style.Sized(29)).Name(std::move(name)).Size(190, 80);
}

kit::Node PersonRow::RowIcon(Button*& button, std::string name, std::string icon, const theme::ButtonStyle& style) {
    return kit::IconButton(button, std::move(icon), style, 76).Name(std::move(name));
}

kit::Node PersonRow::ProfileButton() {
    // The tap reads _fbUid when it happens, not when the button is made, so one button follows
    // whoever ShowPerson set last. It captures this, so the row must outlive the button.
    return RowIcon(_buttonProfile, "friend_profile", "person", theme::Slate).OnTap([this] {
        UserServices::GetProfile(_fbUid);
    });
}

kit::Node PersonRow::JoinButton(Button*& button) {
    return RowButton(button, "join_friend", Localised("Friends.Join"), theme::Green);
}

kit::Node PersonRow::SpectateButton(Button*& button) {
    return RowButton(button, "watch_friend", Localised("Friends.Watch"), theme::Plum);
}

// The closing step holds the caller's pointer by reference and reads it only when it runs. That
// pointer must therefore be a field or another variable that outlives this call, not a passing
// local.
kit::Node kit::PeopleList(RecyclingList*& list, Node emptyNote) {
    return Box{List(list).Fill({0, 3}), std::move(emptyNote)}
        .Background(theme::Well)
        .Wide()
        .Height(0)
        .Grow()
        .Then([&list](SceneObject&) {
            list->SetGap(10);
            list->SetPadding(ListMargin, ListMargin);
        });
}

std::any SampleFriends() {
    FriendManager& friends = *FriendManager::Instance();
    // Leaves an existing list alone, so samples never replace loaded friends and a second call
    // adds nothing once the first has filled the list.
    if (!friends.List().empty()) return {};
    const auto record = [](int id, const char* name, int state) {
        return Json{{"id", id},
                    {"uid", fmt::format("g{}", id)},
                    {"name", name},
                    {"last_online_at", "2026-01-02 10:00:00.0"},
                    {"is_guest", false},
                    {"ig", id == 4 ? 0 : 1},
                    {"chips", id * id * id * 48'250},
                    {"avatar_id", id},
                    {"gs", state}};
    };
    const Json online{{"1", record(1, "Kemal Aydın", FriendGameState::Waiting)},
                      {"2", record(2, "Zeynep Şahin", FriendGameState::Playing)},
                      {"3", record(3, "Murat Öztürk", FriendGameState::Online)}};
    // The all-digit name gives ShowPerson's GuestName call a numeric case to format.
    const Json offline{{"4", record(4, "Gülşen Çelik", 0)}, {"5", record(5, "204817", 0)}};
    const Json groups{{"online", online}, {"offline", offline}};
    friends.Authorized(&groups, nullptr, nullptr);
    friends.FriendsUpdated();
    friends.SetFriendRequests({{6, "Ebru Koç", "g6", 1}, {7, "Hakan Arslan", "g7", 2}});
    return {};
}

}  // namespace velmora
