// What passes over the lobby while the player is there: the friends' cards and the toasts, on each of its screens.

#include "core/LocaleManager.h"
#include "engine/draw/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Modifiers.h"
#include "engine/widgets/ScrollView.h"
#include "local_server/LocalServer.h"
#include "support/Overlays.h"
#include "support/TableJourney.h"
#include "ui/LayoutAdapters.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Case = std::tuple<Vec2, const char*>;

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    const auto& [size, language] = info.param;
    return fmt::format("{}x{}_{}", size.x, size.y, language);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return !a.Intersect(b).IsEmpty();
}

bool IsUnder(const SceneObject* object, const SceneObject& branch) {
    for (; object; object = object->Parent()) {
        if (object == &branch) return true;
    }
    return false;
}

struct Control {
    std::string Name;
    const SceneObject* Object;
    Vec2 Middle;
};

/// Every control that a tap at its middle reaches now, in screen pixels.
std::vector<Control> ReachedAtTheirMiddle() {
    std::vector<Control> controls;
    for (const auto& reachable : Input::ReachableControls()) {
        const SceneObject* control = reachable.Control->Object();
        const Vec2 middle = glm::round(control->ScreenRect().Centre());
        if (IsUnder(Input::HitTest(middle), *control)) controls.push_back({control->Name(), control, middle});
    }
    return controls;
}

struct SeatName {
    std::string Words;
    /// Whole, and as much as the list's edge leaves in sight, in screen pixels.
    Rect Whole, Seen;
};

/// The names at the tables of the table list, as far as they are in sight.
std::vector<SeatName> SeatNames() {
    std::vector<SeatName> names;
    const SceneObject& lobby = *ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
    for (const RecyclingList* list : lobby.GetAllInChildren<RecyclingList>()) {
        if (!list->Object()->IsActive()) continue;
        const Rect shown = list->Object()->ScreenRect();
        for (const Text* text : list->Object()->GetAllInChildren<Text>()) {
            if (text->Object()->Name() != "seat_name" || !text->Object()->IsActive() || text->Plain().empty()) continue;
            const Rect whole = text->Object()->ScreenRect();
            if (const Rect seen = whole.Intersect(shown); !seen.IsEmpty())
                names.push_back({text->Plain(), whole, seen});
        }
    }
    return names;
}

/// Those that the list's edge cuts short: a player reads none of them.
std::vector<std::string> NamesCutShort() {
    std::vector<std::string> cut;
    for (const SeatName& name : SeatNames()) {
        if (name.Seen.Size.y < name.Whole.Size.y - 1) cut.push_back(name.Words);
    }
    return cut;
}

/// Where the lobby says how many play now, on whichever of its screens is up.
Rect OnlineLine() {
    const SceneObject& lobby = *ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
    const std::string words = Localised("{0} players online", 0).Text();
    const std::string own = Localised("Lobby.PlayersOnline", 0).Text();
    const auto tail = [](const std::string& text) { return text.substr(text.find(' ') + 1); };
    for (const Text* text : lobby.GetAllInChildren<Text>()) {
        const std::string plain = text->Plain();
        const bool says = plain.ends_with(tail(words)) || plain.ends_with(tail(own));
        if (says && !plain.empty() && text->Object()->IsActive()) return text->Object()->ScreenRect();
    }
    return {};
}

const Json Invitation = {{"_c", "tb_4"},       {"id", 4242},          {"cost", 500},        {"canak", 1000},
                         {"inv_fb_id", "g9"},  {"inv_name", "Kemal"}, {"inv_avatar_id", 3}, {"is_quick", false},
                         {"is_colored", true}, {"is_teamed", false},  {"is_duel", false}};
const Json FriendRequest = {
    {"_c", "us_6"}, {"fr_fbid", "g7"}, {"request_id", 77}, {"fr_avatar_id", 2}, {"name", "Ebru Koç"}};

bool IsShown(const std::string& name) {
    return std::ranges::count(ShownPassingOver(), name, &ShownOverlay::Name) > 0;
}

/// Whose invitation is up now, if any.
std::string InviterShown() {
    if (!IsShown("GameRequest")) return {};
    const SceneObject& card = *ViewManager::Instance()->GetView(ViewKey::IncomingInvitation)->Object();
    for (const Text* text : card.GetAllInChildren<Text>()) {
        for (const char* inviter : {"Kemal", "Ayşe"}) {
            if (text->Plain() == inviter) return inviter;
        }
    }
    return {};
}

Json InvitationFrom(const char* inviter, int table) {
    Json invitation = Invitation;
    invitation["inv_name"] = inviter;
    invitation["id"] = table;
    return invitation;
}

void SendAway() {
    for (const ViewKey key : {ViewKey::FriendRequest, ViewKey::FriendNotification, ViewKey::IncomingInvitation,
                              ViewKey::Toast, ViewKey::GameToast}) {
        ViewManager::Instance()->Hide(key);
    }
}

class LobbyRidersJourney : public TableJourney, public testing::WithParamInterface<Case> {
protected:
    void Enter(const char* screen) {
        if (!std::exchange(_isIn, true)) {
            const auto& [size, language] = GetParam();
            Options.Size = size;
            LogInAsGuest();
            LocaleManager::Instance()->SetLanguage(language);
            Game().Wait(2s);
        }
        // The lobby greets a new player, and one who joins an event, with popups of its own; they are not what this
        // is about.
        const auto closePopups = [this] {
            Game().Until(
                [] {
                    const View* popup = ViewManager::Instance()->TopPopup();
                    if (popup) ViewManager::Instance()->Hide(popup->Key());
                    return false;
                },
                4s);
            Game().Wait(1s);
        };
        closePopups();
        if (screen) {
            Game().Tap(screen);
            Game().Wait(2s);
            closePopups();
        }
        if (screen && std::string_view(screen) == "select_tables") {
            EXPECT_GE(SeatNames().size(), 6U) << "the list shows fewer than two rows of names";
        }
        EXPECT_THAT(NamesCutShort(), testing::IsEmpty()) << "with nothing over the tables";
        _isAtEvent = screen && std::string_view(screen) == "carpanli_event";
        _controls = ReachedAtTheirMiddle();
        ASSERT_GT(_controls.size(), 5U);
    }

    /// Sends what `send` sends, and checks that `rider` shows within a second, if `atOnce`, and that while it is up
    /// every control is reached at its middle, the count of players stays readable and no rider lies on another.
    void CheckRider(const std::string& rider, const std::function<void()>& send, bool atOnce = true) {
        SCOPED_TRACE(rider);
        send();
        if (atOnce) EXPECT_TRUE(Game().Until([&] { return IsShown(rider); }, 1s)) << rider << " waits";
        // The event's page counts its own players, in a pill of its foot.
        const Rect online = OnlineLine();
        if (!_isAtEvent) EXPECT_FALSE(online.IsEmpty()) << "no count of players";
        for (int check = 0; check < 8; ++check) {
            const auto shown = ShownPassingOver();
            for (const Control& control : _controls) {
                EXPECT_TRUE(IsUnder(Input::HitTest(control.Middle), *control.Object))
                    << control.Name << " is out of reach under " << rider;
            }
            EXPECT_THAT(NamesCutShort(), testing::IsEmpty()) << "under " << rider;
            for (const auto& one : shown) {
                EXPECT_FALSE(Overlaps(one.Area, online)) << one.Name << " over the count of players";
                for (const auto& other : shown) {
                    if (&one != &other)
                        EXPECT_FALSE(Overlaps(one.Area, other.Area)) << one.Name << " on " << other.Name;
                }
            }
            Game().Wait(0.2s);
        }
        SendAway();
        Game().Wait(1.5s);
    }

    /// Each alone: a toast and a friend's news show at once everywhere; a friend request's card, which can wait, where
    /// `cardsAtOnce`.
    void CheckEachRider(bool cardsAtOnce) {
        CheckRider("FriendRequest", [this] { Game().Server().Controls().Push(FriendRequest); }, cardsAtOnce);
        CheckRider("GameRequest", [this] { Game().Server().Controls().Push(Invitation); });
        CheckRider("FriendNotification", [] {
            ViewManager::Instance()->Show(ViewKey::FriendNotification,
                                          ViewEntry::All().at(ViewKey::FriendNotification)->MakeSample());
        });
        CheckRider("Toast", [] { ViewManager::Instance()->Toast(Localised("Sample.Toast")); });
        // All at once: some may wait their turn, but none covers the lobby or another.
        CheckRider(
            "GameRequest",
            [this] {
                Game().Server().Controls().Push(FriendRequest);
                ViewManager::Instance()->Show(ViewKey::FriendNotification,
                                              ViewEntry::All().at(ViewKey::FriendNotification)->MakeSample());
                Game().Server().Controls().Push(Invitation);
            },
            false);
    }

    /// Two invitations, a friend request and a friend's news come together. The toast that tells of the request is
    /// up within a second beside the first invitation, and the news too where `newsAtOnce`, however many cards wait;
    /// each invitation is up for the whole of its offer in its turn, and the request's card comes once there is room,
    /// while nothing lies on the lobby's buttons or on another rider.
    void CheckAllTogether(bool newsAtOnce) {
        for (const Json& message : {InvitationFrom("Kemal", 4242), InvitationFrom("Ayşe", 4243), FriendRequest}) {
            Game().Server().Controls().Push(message);
        }
        ViewManager::Instance()->Show(ViewKey::FriendNotification,
                                      ViewEntry::All().at(ViewKey::FriendNotification)->MakeSample());
        const std::string announced = Localised("FriendRequest.NewRequestCame", "Ebru Koç");
        EXPECT_TRUE(Game().Until([&] { return IsShown("Toast") && Game().Shows(announced); }, 1s)) << "the toast waits";
        if (newsAtOnce) EXPECT_TRUE(IsShown("FriendNotification")) << "the news waits";
        EXPECT_EQ(InviterShown(), "Kemal");
        const Rect online = OnlineLine();
        std::map<std::string, Seconds> upFor;
        bool requestCame = false, newsCame = IsShown("FriendNotification");
        constexpr Seconds Step = 0.1s;
        for (Seconds passed = 0s; passed < 14s; passed += Step) {
            Game().Wait(Step);
            if (const std::string inviter = InviterShown(); !inviter.empty()) upFor[inviter] += Step;
            requestCame |= IsShown("FriendRequest");
            newsCame |= IsShown("FriendNotification");
            const auto shown = ShownPassingOver();
            EXPECT_THAT(NamesCutShort(), testing::IsEmpty());
            for (const auto& one : shown) {
                EXPECT_FALSE(Overlaps(one.Area, online)) << one.Name << " over the count of players";
                for (const auto& other : shown) {
                    if (&one != &other)
                        EXPECT_FALSE(Overlaps(one.Area, other.Area)) << one.Name << " on " << other.Name;
                }
            }
            for (const Control& control : _controls) {
                EXPECT_TRUE(IsUnder(Input::HitTest(control.Middle), *control.Object))
                    << control.Name << " is out of reach";
            }
        }
        // Five seconds each, less the moment that one takes to fade out and the next to fade in.
        EXPECT_GE(upFor["Kemal"].count(), 4.5);
        EXPECT_GE(upFor["Ayşe"].count(), 4.5) << "the second invitation is cut short";
        // The request's card can wait: where the lane holds one card, it comes after both invitations.
        requestCame = requestCame || Game().Until([] { return IsShown("FriendRequest"); }, 4s);
        EXPECT_TRUE(requestCame) << "the friend request never shows";
        EXPECT_TRUE(newsCame) << "the news never shows";
        SendAway();
        Game().Wait(1.5s);
    }

    std::vector<Control> _controls;
    bool _isIn = false;
    bool _isAtEvent = false;
};

// Every button of the lobby, the chests and their rules included, takes a tap at its middle while cards are up.
TEST_P(LobbyRidersJourney, EachRiderShowsAtOnceAndCoversNoButtonOfTheLobby) {
    Enter(nullptr);
    const auto names = _controls | std::views::transform(&Control::Name);
    EXPECT_THAT(std::vector(names.begin(), names.end()), testing::IsSupersetOf({"chest_slot_3", "chest_rules"}));
    CheckEachRider(true);
}

// Everything comes together on the lobby's first screen, where the toast and the news show at once beside the cards.
TEST_P(LobbyRidersJourney, WhatMustBeReadAtOnceShowsAtOnceBesideTheCardsThatWait) {
    Enter(nullptr);
    CheckAllTogether(true);
}

// Alone on the lobby's first screen a toast stands at its own width, in a stretch that holds it so, rather than wrap
// into a column in a taller narrow one.
TEST_P(LobbyRidersJourney, AToastStandsAtItsOwnWidthOnTheLobby) {
    Enter(nullptr);
    ViewManager::Instance()->Toast(Localised("FriendRequest.NewRequestCame", "Ebru Koç"));
    ASSERT_TRUE(Game().Until([] { return IsShown("Toast"); }, 1s));
    Game().Wait(0.5s);
    const auto shown = ShownPassingOver();
    const auto toast = std::ranges::find(shown, "Toast", &ShownOverlay::Name);
    ASSERT_NE(toast, shown.end());
    // As it is laid out at its own width: as wide, and of as many lines.
    constexpr float OwnWidth = 560;
    SceneObject* body = ViewManager::Instance()->GetView(ViewKey::Toast)->Object()->Find("close_toast");
    const Vec2 own = Layout::Measure(*body, OwnWidth);
    const Vec2 size = toast->Area.Size / CanvasScalerAdapter::PixelsPerUnit();
    EXPECT_NEAR(size.x, own.x, 1);
    EXPECT_NEAR(size.y, own.y, 1);
}

// The table list reaches its footer, whole, until what passes over it finds no room beside the footer's buttons; it
// then ends at the foot of a row or of the names beside its tables, cutting none short, and the event's page leaves
// the top beside its name: an invitation shows there at once, while it is good, and a toast within a second beside
// it, however many cards wait; over the table list the news too, beside the toast, where the event's page may leave
// it its turn after the toast.
TEST_P(LobbyRidersJourney, AnInvitationShowsAtOnceOverTheTableListAndTheEvent) {
    for (const char* screen : {"select_tables", "back_to_lobby", "carpanli_event"}) {
        SCOPED_TRACE(screen);
        Enter(screen);
        if (std::string_view(screen) == "back_to_lobby") continue;
        CheckEachRider(false);
        // Over the table list the news takes the strip beside the toast, a little smaller if it must, at every size.
        CheckAllTogether(std::string_view(screen) == "select_tables");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LobbyRidersJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1440, 1080}, Vec2{2400, 1080}),
                                          testing::Values(LocaleManager::Turkish, LocaleManager::English)),
                         NameOf);

class LateInvitationJourney : public TableJourney {
protected:
    /// In the lobby, with the popups that greet a new player closed.
    void InTheLobby() {
        SignIn();
        Game().Until(
            [] {
                const View* popup = ViewManager::Instance()->TopPopup();
                if (popup) ViewManager::Instance()->Hide(popup->Key());
                return false;
            },
            4s);
        Game().Wait(1s);
    }
    void Invite(const char* inviter) {
        Json invitation = Invitation;
        invitation["inv_name"] = inviter;
        Game().Server().Controls().Push(invitation);
    }
    /// Whether the invitation shows at any time over that span.
    bool ShowsWithin(Seconds span) {
        bool shown = false;
        Game().Until(
            [&] {
                shown |= IsShown("GameRequest");
                return false;
            },
            span);
        return shown;
    }
};

// One that waited behind a popup for longer than the table keeps the seat is let go unseen, and one that waited while
// the player sat down at another table is not shown there.
TEST_F(LateInvitationJourney, AnInvitationIsNeverFirstShownLateNorAtAnotherTable) {
    SignIn();
    Game().Wait(1s);
    Game().Show(ViewKey::Settings);
    Game().Wait(1s);
    Game().Server().Controls().Push(Invitation);
    Game().Wait(5.5s);
    ViewManager::Instance()->Hide(ViewKey::Settings);
    EXPECT_FALSE(ShowsWithin(2s)) << "shown after its time";
    EXPECT_FALSE(ViewManager::Instance()->IsOpen(ViewKey::IncomingInvitation));

    // The one waiting its turn behind it came where the player no longer is, too.
    Game().Show(ViewKey::Settings);
    Game().Wait(1s);
    Invite("Kemal");
    Invite("Ayşe");
    Game().Wait(1s);
    JoinTable();
    ViewManager::Instance()->Hide(ViewKey::Settings);
    EXPECT_FALSE(ShowsWithin(7s)) << "shown at another table";
}

// Two that come together show one after the other, each for its own time; but one still waiting its turn as the player
// sits down at another table is let go as the one before it ends.
TEST_F(LateInvitationJourney, AQueuedInvitationShowsInItsTurnButNotAtAnotherTable) {
    InTheLobby();
    Invite("Kemal");
    Invite("Ayşe");
    EXPECT_TRUE(Game().Until([] { return InviterShown() == "Kemal"; }, 1s));
    EXPECT_TRUE(Game().Until([] { return InviterShown() == "Ayşe"; }, 6s)) << "the second is lost";
    Game().Wait(4s);
    EXPECT_EQ(InviterShown(), "Ayşe") << "the second is cut short";
    Game().UntilClosed(ViewKey::IncomingInvitation);

    Invite("Kemal");
    Invite("Ayşe");
    ASSERT_TRUE(Game().Until([] { return InviterShown() == "Kemal"; }, 1s));
    JoinTable();
    bool isShownThere = false;
    Game().Until(
        [&] {
            isShownThere |= InviterShown() == "Ayşe";
            return false;
        },
        8s);
    EXPECT_FALSE(isShownThere) << "shown at another table";
}

/// The bodies of the two toasts while any of them is drawn, fading ones included, in screen pixels.
std::vector<std::pair<std::string, Rect>> ToastsDrawn() {
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const auto& [key, name] :
         {std::pair(ViewKey::Toast, "close_toast"), std::pair(ViewKey::GameToast, "table_toast")}) {
        const View* view = ViewManager::Instance()->GetView(key);
        const SceneObject* body = view->IsEnabled() ? view->Object()->Find(name) : nullptr;
        const CanvasGroup* fade = body ? body->Get<CanvasGroup>() : nullptr;
        if (fade && fade->Alpha() > 0.01f && body->IsActive()) drawn.emplace_back(name, body->ScreenRect());
    }
    return drawn;
}

// Over the profile at the table, the table's news stands clear of a toast that is up or fading out.
TEST_F(LateInvitationJourney, NoToastIsDrawnOverAnotherBesideAPopup) {
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1440, 1080}}) {
        SCOPED_TRACE(size.x);
        Game().Resize(size);
        if (!ViewManager::Instance()->IsOpen(ViewKey::Table)) JoinTable();
        Game().Show(ViewKey::Profile);
        Game().Wait(1.5s);
        // The table's news comes while the toast is up, and as it fades out.
        for (const int later : {20, 115, 125}) {
            ViewManager::Instance()->Toast(Localised("{0} sana arkadaşlık isteği gönderdi.", "Ebru Koç"));
            int both = 0;
            for (int frame = 0; frame < 240; ++frame) {
                if (frame == later)
                    ViewManager::Instance()->GameToast(Localised("Rack.GostergeShown", "Erdal S.", "1.500"));
                Game().Frame();
                const auto drawn = ToastsDrawn();
                if (drawn.size() < 2) continue;
                ++both;
                EXPECT_FALSE(Overlaps(drawn[0].second, drawn[1].second)) << "the table's toast over the other";
            }
            EXPECT_GT(both, 0) << "never up together";
            SendAway();
            Game().Wait(1s);
        }
        ViewManager::Instance()->Hide(ViewKey::Profile);
        Game().Wait(1s);
    }
}

}  // namespace
}  // namespace velmora
