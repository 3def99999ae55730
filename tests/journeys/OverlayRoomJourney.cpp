#include <span>

#include "core/LocaleManager.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"
#include "local_server/tables/Table.h"
#include "model/friends/FriendRecords.h"
#include "model/friends/FriendServices.h"
#include "model/table/GameManager.h"
#include "model/tutorial/TutorialManager.h"
#include "screens/chat/EndGameChatButtons.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyIntroState.h"
#include "screens/lobby/LobbyTableScroller.h"
#include "screens/lobby/NarrowSaloonList.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/rack/Card.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/GameButtons.h"
#include "support/Overlays.h"
#include "support/TableJourney.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// A window of each shape, in each language.
using Case = std::tuple<Vec2, const char*>;

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    const auto& [size, language] = info.param;
    return fmt::format("{}x{}_{}", size.x, size.y, language);
}

const auto Sizes = testing::Values(Vec2{1280, 720}, Vec2{1440, 1080}, Vec2{2400, 1080});
const auto Languages = testing::Values(LocaleManager::Turkish, LocaleManager::English);
const auto Cases = testing::Combine(Sizes, Languages);

bool Overlaps(const Rect& a, const Rect& b) {
    return !a.Intersect(b).IsEmpty();
}

bool IsUnder(const SceneObject* object, const SceneObject& branch) {
    for (; object; object = object->Parent()) {
        if (object == &branch) return true;
    }
    return false;
}

/// A friend request, a friend's news and a toast, all at once.
void SendOverlays() {
    auto* views = ViewManager::Instance();
    for (const ViewKey key : {ViewKey::FriendRequest, ViewKey::FriendNotification}) {
        views->Show(key, ViewEntry::All().at(key)->MakeSample());
    }
    views->Toast(Localised("Sample.Toast"));
}

void SendAway() {
    for (const ViewKey key : {ViewKey::FriendRequest, ViewKey::FriendNotification, ViewKey::Toast}) {
        ViewManager::Instance()->Hide(key);
    }
}

struct Control {
    std::string Name;
    Vec2 Middle;
};

/// The popup's controls that a tap at their middle reaches now, in screen pixels.
std::vector<Control> Reachable(const SceneObject& popup) {
    std::vector<Control> controls;
    for (const auto& reachable : Input::ReachableControls()) {
        const SceneObject* control = reachable.Control->Object();
        if (!IsUnder(control, popup)) continue;
        const Vec2 middle = glm::round(control->ScreenRect().Centre());
        if (IsUnder(Input::HitTest(middle), *control)) controls.push_back({control->Name(), middle});
    }
    return controls;
}

/// Where the popup, come to rest, shows words.
std::vector<Rect> Words(SceneObject& popup) {
    std::vector<Rect> words;
    const Rect screen{{}, Screen::Size()};
    for (const auto& item : DrawList::Branch(popup, true)) {
        const auto* text = dynamic_cast<const Text*>(item.Part);
        if (!text || text->Source().empty()) continue;
        const Rect shown = item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).Intersect(screen);
        if (!shown.IsEmpty()) words.push_back(shown);
    }
    return words;
}

/// Whether a toast there lies over something the popup draws at rest, or across the edge of a backdrop that covers
/// much of the window (it may stand wholly inside one, clear of all else).
bool CoversPictures(SceneObject& popup, const Rect& toast) {
    const Rect screen{{}, Screen::Size()};
    const float ground = 0.5f * screen.Size.x * screen.Size.y;
    for (const auto& item : DrawList::Branch(popup, true)) {
        const Rect shown = item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).Intersect(screen);
        if (!Overlaps(shown, toast)) continue;
        const bool isWithin = glm::all(glm::greaterThanEqual(toast.Min, shown.Min - 0.5f)) &&
                              glm::all(glm::lessThanEqual(toast.Max(), shown.Max() + 0.5f));
        if (shown.Size.x * shown.Size.y < ground || !isWithin) return true;
    }
    return false;
}

/// Opens each popup, sends a toast and cards over it, and checks that every control of the popup is still reached by
/// a tap at its middle, that nothing covers its words, and that the toast lies over none of its pictures nor across
/// a panel's edge. Answers over how many the toast stood beside the popup.
int CheckPopupsKeepClear(Driver& game, std::span<const ViewKey> popups) {
    int toastsBeside = 0;
    for (const ViewKey key : popups) {
        SCOPED_TRACE(ToString(key));
        game.Show(key);
        game.Wait(1.5s);
        SceneObject& popup = *ViewManager::Instance()->GetView(key)->Object();
        const auto controls = Reachable(popup);
        const auto words = Words(popup);
        EXPECT_FALSE(controls.empty());
        SendOverlays();
        bool wasBeside = false;
        for (int check = 0; check < 6; ++check) {
            game.Wait(0.25s);
            for (const Control& control : controls) {
                EXPECT_TRUE(IsUnder(Input::HitTest(control.Middle), popup)) << control.Name << " is out of reach";
            }
            for (const auto& overlay : ShownPassingOver()) {
                wasBeside |= overlay.Name == "Toast";
                if (overlay.Name == "Toast") {
                    EXPECT_FALSE(CoversPictures(popup, overlay.Area)) << "the toast lies over the popup";
                }
                for (const Rect& word : words) {
                    EXPECT_FALSE(Overlaps(overlay.Area, word)) << overlay.Name << " over words of the popup";
                }
            }
        }
        toastsBeside += wasBeside ? 1 : 0;
        ViewManager::Instance()->Hide(key);
        SendAway();
        game.Wait(0.5s);
    }
    return toastsBeside;
}

class PopupOverlaysJourney : public TableJourney, public testing::WithParamInterface<Case> {};

// What passes over may stand beside a popup, or wait until it closes; never over what it asks of the player.
TEST_P(PopupOverlaysJourney, ToastsAndCardsLeaveEveryPopupsButtonsAndWordsClear) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LogInAsGuest();
    LocaleManager::Instance()->SetLanguage(language);
    const ViewKey popups[] = {ViewKey::CreateTable, ViewKey::Vip,  ViewKey::HallOfFame,   ViewKey::Friends,
                              ViewKey::Inbox,       ViewKey::Shop, ViewKey::RewardCenter, ViewKey::LuckyWheel,
                              ViewKey::Profile,     ViewKey::Gifts};
    // Most popups leave room beside them; the toast does not simply wait behind all of them.
    EXPECT_GE(CheckPopupsKeepClear(Game(), popups), std::ssize(popups) / 2);
}

// A side panel leaves the rest of the table, where the toast stands beside it rather than across its edge.
TEST_P(PopupOverlaysJourney, ToastsAndCardsLeaveTheSidePanelsAtTheTableClear) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LocaleManager::Instance()->SetLanguage(language);
    JoinTable();
    const ViewKey panels[] = {ViewKey::Profile, ViewKey::Gifts};
    EXPECT_EQ(CheckPopupsKeepClear(Game(), panels), std::ssize(panels));
}

// The table's lane for cards is the narrowest; a card narrowed to it scales down rather than cut its news short.
TEST_P(PopupOverlaysJourney, EveryPieceOfFriendNewsReadsWholeAtTheTable) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LocaleManager::Instance()->SetLanguage(language);
    JoinTable();
    const auto person = std::make_shared<FriendData>(FriendData{.AvatarId = 2, .FbUid = "g2", .Name = "Zeynep Şahin"});
    for (int kind = FriendFeedType::BecameOnline; kind <= FriendFeedType::BecameOffline; ++kind) {
        SCOPED_TRACE(kind);
        const std::int64_t extras = kind == FriendFeedType::Streak ? 12 : 1'250'000;
        ViewManager::Instance()->Show(ViewKey::FriendNotification,
                                      FriendNotificationExtras{person, kind, FriendFeedType::CanakOpened, extras});
        Game().Wait(1s);
        const SceneObject& card = *ViewManager::Instance()->GetView(ViewKey::FriendNotification)->Object();
        for (Text* text : card.GetAllInChildren<Text>()) {
            if (!text->Object()->IsActive() || text->Style().Face == Font::Icons) continue;
            EXPECT_LE(Layout::Measure(*text->Object(), 1e4f).x, text->Object()->Size().x + 0.5f)
                << "\"" << text->Plain() << "\" is cut short";
        }
        ViewManager::Instance()->Hide(ViewKey::FriendNotification);
        Game().Wait(0.5s);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupOverlaysJourney, Cases, NameOf);

/// Everything drawn under that object, by its place in the frame's drawing order.
std::vector<size_t> DrawnUnder(const std::vector<DrawList::Item>& frame, const SceneObject& object);

class PassingOverJourney : public TableJourney {};

bool IsShown(const char* overlay) {
    return std::ranges::count(ShownPassingOver(), std::string(overlay), &ShownOverlay::Name) > 0;
}

// A toast that is up when a popup opens is drawn over it and answers a tap, or waits where it has no room; a card
// steps out of sight until the popup closes.
TEST_F(PassingOverJourney, AToastUpBeforeAPopupStaysAboveIt) {
    Options.Size = {1920, 1080};
    LogInAsGuest();
    int above = 0;
    for (const ViewKey key : {ViewKey::Settings, ViewKey::Friends, ViewKey::Shop}) {
        SCOPED_TRACE(ToString(key));
        ViewManager::Instance()->Toast(Localised("Sample.Toast"));
        ViewManager::Instance()->Show(ViewKey::FriendRequest,
                                      ViewEntry::All().at(ViewKey::FriendRequest)->MakeSample());
        Game().Wait(0.6s);
        ASSERT_TRUE(IsShown("Toast") && IsShown("FriendRequest"));
        Game().Show(key);
        Game().Wait(1.5s);
        EXPECT_FALSE(IsShown("FriendRequest")) << "the card lies over the popup";
        EXPECT_FALSE(Game().FindButton("confirm_friend")) << "the card takes taps meant for the popup";
        const SceneObject& toast = *ViewManager::Instance()->GetView(ViewKey::Toast)->Object();
        const SceneObject& popup = *ViewManager::Instance()->GetView(key)->Object();
        for (const auto& [name, area, body] : ShownPassingOver()) {
            if (name != "Toast") continue;
            const auto frame = DrawList::Graphics();
            const auto over = DrawnUnder(frame, toast), under = DrawnUnder(frame, popup);
            ASSERT_FALSE(over.empty() || under.empty());
            EXPECT_GT(over.front(), under.back()) << "the toast is drawn under the popup";
            EXPECT_TRUE(IsUnder(Input::HitTest(glm::round(area.Centre())), toast)) << "the toast is out of reach";
            ++above;
        }
        ViewManager::Instance()->Hide(key);
        EXPECT_TRUE(Game().Until([] { return IsShown("FriendRequest"); }, 2s)) << "the card is lost";
        SendAway();
        Game().Wait(0.5s);
    }
    EXPECT_GT(above, 0);
}

bool IsToastShown() {
    return IsShown("Toast");
}

// The large popups at 1280x720 leave no room beside them. A toast that arrives unasked then waits until the popup
// closes; one that answers what the player did there shows over its pictures, clear of its words and controls, and
// overtakes one that waits.
TEST_F(PassingOverJourney, OverAFullPopupOnlyWhatAnswersThePlayerShows) {
    Options.Size = {1280, 720};
    LogInAsGuest();
    for (const ViewKey key : {ViewKey::Shop, ViewKey::LuckyWheel}) {
        SCOPED_TRACE(ToString(key));
        Game().Show(key);
        Game().Wait(1.5s);
        SceneObject& popup = *ViewManager::Instance()->GetView(key)->Object();
        const auto controls = Reachable(popup);
        const auto words = Words(popup);
        ViewManager::Instance()->Toast(Localised("Sample.Toast"));
        Game().Wait(1s);
        EXPECT_FALSE(IsToastShown()) << "an unasked toast lies over the popup";
        ViewManager::Instance()->Hide(key);
        EXPECT_TRUE(Game().Until(IsToastShown, 2s)) << "it still waits once the popup is closed";
        ViewManager::Instance()->Hide(ViewKey::Toast);
        Game().Wait(0.5s);

        Game().Show(key);
        Game().Wait(1.5s);
        ViewManager::Instance()->Toast(Localised("Sample.Toast"));
        Game().Wait(0.5s);
        // The player moves the focus, and what the game says next answers them, before what came unasked.
        Game().Key({KeyCode::Tab});
        const std::string answer = "Kupon kodu kullanılmış.";
        ViewManager::Instance()->Toast(answer);
        EXPECT_TRUE(Game().Until(IsToastShown, 1s)) << "the answer waits unread";
        EXPECT_EQ(std::ranges::count(Game().Texts(), answer), 1) << "another toast shows in its place";
        for (const auto& overlay : ShownPassingOver()) {
            for (const Rect& word : words) EXPECT_FALSE(Overlaps(overlay.Area, word)) << "the answer is over words";
        }
        for (const Control& control : controls) {
            EXPECT_TRUE(IsUnder(Input::HitTest(control.Middle), popup)) << control.Name << " is out of reach";
        }
        ViewManager::Instance()->Hide(key);
        ViewManager::Instance()->Hide(ViewKey::Toast);
        Game().Wait(0.5s);
    }
}

/// Everything drawn under that object, by its place in the frame's drawing order.
std::vector<size_t> DrawnUnder(const std::vector<DrawList::Item>& frame, const SceneObject& object) {
    std::vector<size_t> drawn;
    for (size_t at = 0; at < frame.size(); ++at) {
        if (IsUnder(frame[at].Part->Object(), object)) drawn.push_back(at);
    }
    return drawn;
}

const Card* HeldTile() {
    for (const Card* card : Scene::Root()->GetAllInChildren<Card>()) {
        if (card->IsDragging()) return card;
    }
    return nullptr;
}

/// Where the player holds a tile: at a table, or in the tutorial, where the guide's table lends its lanes.
enum class HeldAt { Table, Tutorial };

class HeldTileJourney : public TableJourney, public testing::WithParamInterface<std::tuple<Vec2, const char*, HeldAt>> {
protected:
    /// Deals, and answers the tile that the player may pick up now.
    int UntilATileMayBeHeld(HeldAt where) {
        if (where == HeldAt::Table) {
            StartGame({.Starter = MySeat});
            return RackIds().back();
        }
        // The tutorial lets the player hold one tile of the rack: the highest, once it asks them to throw it.
        const auto until = [this](int step) {
            EXPECT_TRUE(Game().Until([step] { return TutorialManager::Instance()->IsAt(step); }, 15s)) << step;
        };
        SignIn();
        Game().Wait(1s);
        Game().Tap("menu");
        Game().Tap("settings");
        Game().Tap("tutorial");
        until(TutorialStep::Pass);
        EXPECT_TRUE(Game().Until([this] { return Game().FindButton("pass").has_value(); }));
        Game().Tap("pass");
        until(TutorialStep::TakeStack);
        Game().Wait(3.5s);
        DrawFromStack({1, 5});
        until(TutorialStep::SortAfterStack);
        EXPECT_TRUE(Game().Until([this] { return Game().FindButton("sort").has_value(); }));
        Game().Tap("sort");
        until(TutorialStep::ThrowHighestAfterSort);
        Game().Wait(3.5s);
        constexpr int Black13 = 38;
        return Black13;
    }
};

std::string HeldName(const testing::TestParamInfo<HeldTileJourney::ParamType>& info) {
    const auto& [size, language, where] = info.param;
    return fmt::format("{}x{}_{}_{}", size.x, size.y, language, where == HeldAt::Table ? "table" : "tutorial");
}

TEST_P(HeldTileJourney, ATileHeldOverEitherLaneIsDrawnOverWhatStandsInIt) {
    const auto& [size, language, where] = GetParam();
    Options.Size = size;
    LocaleManager::Instance()->SetLanguage(language);
    const int id = UntilATileMayBeHeld(where);
    ASSERT_FALSE(HasFailure());
    ViewManager::Instance()->GameToast(Localised("Rack.GostergeShown", "Erdal S.", "1.500"));
    ViewManager::Instance()->Show(ViewKey::IncomingInvitation,
                                  ViewEntry::All().at(ViewKey::IncomingInvitation)->MakeSample());
    Game().Wait(0.6s);
    for (const OverlayLane lane : {OverlayLane::Messages, OverlayLane::Cards}) {
        SCOPED_TRACE(lane == OverlayLane::Messages ? "messages" : "cards");
        const auto overlays = ShownPassingOver();
        ASSERT_FALSE(overlays.empty());
        // Over the middle of the first rider in the lane.
        const Rect room = OverlayLanes::Room(lane);
        const auto rider =
            std::ranges::find_if(overlays, [&](const auto& shown) { return Overlaps(shown.Area, room); });
        ASSERT_NE(rider, overlays.end()) << "nothing stands in the lane";
        Game().Press(TablePoints::Tile(id));
        Game().MoveTo(Driver::ToWindow(rider->Area.Centre()));
        const Card* held = HeldTile();
        ASSERT_TRUE(held);
        EXPECT_TRUE(rider->Area.Contains(Camera::ToScreen(held->Object()->WorldPosition())));
        const auto frame = DrawList::Graphics();
        const auto tile = DrawnUnder(frame, *held->Object());
        ASSERT_FALSE(tile.empty());
        for (const ViewKey key : {ViewKey::GameToast, ViewKey::IncomingInvitation, ViewKey::FriendRequest}) {
            const auto over = DrawnUnder(frame, *ViewManager::Instance()->GetView(key)->Object());
            if (!over.empty()) EXPECT_GT(tile.front(), over.back()) << ToString(key) << " is drawn over the tile";
        }
        const SceneObject* tileObject = held->Object();
        Game().Release();
        Game().Wait(1s);
        // Let go, it lies under the table's overlays again.
        const auto after = DrawList::Graphics();
        const auto laid = DrawnUnder(after, *tileObject);
        const auto card = DrawnUnder(after, *ViewManager::Instance()->GetView(ViewKey::IncomingInvitation)->Object());
        if (!laid.empty() && !card.empty()) EXPECT_LT(laid.back(), card.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HeldTileJourney,
                         testing::Combine(Sizes, Languages, testing::Values(HeldAt::Table, HeldAt::Tutorial)),
                         HeldName);

std::string Described(const Rect& rect) {
    return fmt::format("{:.1f},{:.1f} {:.1f}x{:.1f}", rect.Min.x, rect.Min.y, rect.Size.x, rect.Size.y);
}

/// All that the frame draws of that branch, in screen pixels; empty where it draws nothing.
Rect DrawnBounds(const std::vector<DrawList::Item>& frame, const SceneObject& branch) {
    const Rect screen{{}, Screen::Size()};
    std::optional<Rect> all;
    for (const auto& item : frame) {
        if (!IsUnder(item.Part->Object(), branch)) continue;
        const Rect shown = item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).Intersect(screen);
        if (shown.IsEmpty()) continue;
        const Vec2 low = all ? glm::min(all->Min, shown.Min) : shown.Min;
        const Vec2 high = all ? glm::max(all->Max(), shown.Max()) : shown.Max();
        all = Rect{low, high - low};
    }
    return all.value_or(Rect{});
}

/// The places that what passes over must leave clear now, in screen pixels: a revealed hand as its rack is drawn.
std::vector<Rect> ProtectedNow() {
    std::vector<Rect> places;
    for (const ProtectedPlace* place : Scene::Root()->GetAllInChildren<ProtectedPlace>()) {
        const SceneObject* object = place->Object();
        const CanvasGroup* fade = object->GetInParent<CanvasGroup>();
        if (place->IsEnabled() && (!fade || fade->Alpha() > 0.01f)) places.push_back(object->ScreenRect());
    }
    const auto frame = DrawList::Graphics();
    for (const AvatarIstakaPreview* hand : Scene::Root()->GetAllInChildren<AvatarIstakaPreview>()) {
        if (hand->IsEnabled()) places.push_back(DrawnBounds(frame, *hand->Object()));
    }
    return places;
}

class ProtectedPlacesJourney : public TableJourney, public testing::WithParamInterface<Case> {
protected:
    /// Checks every `step` that nothing shown, as it is drawn, passes over those places, nor stands outside the room
    /// of its lane, nor is squeezed into what room they leave; answers what was seen.
    std::set<std::string> CheckFor(Seconds span, const std::function<std::vector<Rect>()>& places,
                                   Seconds step = 0.25s) {
        constexpr float Readable = 300;
        std::set<std::string> seen;
        const auto quarter = std::max(1L, std::lround(0.25s / step));
        long checks = 0;
        for (Seconds passed = 0s; passed < span; passed += step, ++checks) {
            Game().Wait(step);
            const auto protectedNow = places();
            const auto frame = DrawList::Graphics();
            for (const auto& overlay : ShownPassingOver()) {
                seen.insert(overlay.Name);
                // As squeezed by the lane, a quarter of a second apart: not smaller for a moment as it grows in.
                const CanvasGroup* fade = overlay.Body->Get<CanvasGroup>();
                // In the units of the page it is drawn over, which a window of 4:3 scales by its width.
                if (checks % quarter == 0 && fade && fade->Alpha() >= 1) {
                    const float unit = overlay.Body->GetInParent<Canvas>()->ScaleFactor();
                    EXPECT_GE(overlay.Area.Size.x, Readable * unit) << overlay.Name;
                }
                const Rect drawn = DrawnBounds(frame, *overlay.Body);
                const bool isMessage = overlay.Name == "Toast" || overlay.Name == "GameToast";
                const Rect room = OverlayLanes::Room(isMessage ? OverlayLane::Messages : OverlayLane::Cards);
                // A friend's news that finds no room among the cards stands with the messages.
                const Rect other =
                    overlay.Name == "FriendNotification" ? OverlayLanes::Room(OverlayLane::Messages) : Rect{};
                const auto within = [&](const Rect& lane) {
                    const Rect inside{lane.Min - 0.5f, lane.Size + 1.0f};
                    return !lane.IsEmpty() && drawn.Intersect(inside) == drawn;
                };
                if (!room.IsEmpty()) {
                    EXPECT_TRUE(within(room) || within(other))
                        << overlay.Name << " at " << Described(drawn) << " outside its lane at " << Described(room);
                }
                for (const Rect& place : protectedNow) {
                    EXPECT_FALSE(Overlaps(drawn, place))
                        << overlay.Name << " at " << Described(drawn) << " over " << Described(place);
                }
            }
        }
        return seen;
    }

    void CheckLobbyScreen(std::size_t checked);
};

TEST_P(ProtectedPlacesJourney, TheLobbysBarsAndButtonsStayClear) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LogInAsGuest();
    LocaleManager::Instance()->SetLanguage(language);
    Game().Wait(1s);
    SendOverlays();
    ViewManager::Instance()->Show(ViewKey::IncomingInvitation,
                                  ViewEntry::All().at(ViewKey::IncomingInvitation)->MakeSample());
    const SceneObject& lobby = *ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
    const auto seen = CheckFor(12s, [&] {
        std::vector<Rect> places{lobby.GetInChildren<LobbyHeader>()->Object()->ScreenRect(),
                                 lobby.GetInChildren<LobbyLeftButtons>()->Object()->ScreenRect(),
                                 lobby.GetInChildren<LobbyRightButtons>()->Object()->ScreenRect()};
        for (const char* name : {"play_now_card", "select_tables_card"})
            places.push_back(lobby.Find(name)->ScreenRect());
        return places;
    });
    EXPECT_THAT(seen, testing::IsSupersetOf({"Toast", "FriendRequest", "FriendNotification", "GameRequest"}));
}

/// Where the first of its kind that is up now stands, or nowhere.
template <class Part>
Rect ShownPlace(const SceneObject& page) {
    for (const Part* part : page.GetAllInChildren<Part>()) {
        if (part->IsEnabled()) return part->Object()->ScreenRect();
    }
    return {};
}

/// Past the intro, the table list, the saloons, the footer, the event's button and the open menu are the player's.
/// The screens are reached one after the other, as a player goes; the one numbered is checked, in a test of its own
/// so that none runs long under the sanitizers.
void ProtectedPlacesJourney::CheckLobbyScreen(std::size_t checked) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LogInAsGuest();
    LocaleManager::Instance()->SetLanguage(language);
    const SceneObject& lobby = *ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
    // The one of that name that is up, for the screens that are not lay out theirs too.
    const std::function<const SceneObject*(const SceneObject&, std::string_view)> up =
        [&](const SceneObject& under, std::string_view name) -> const SceneObject* {
        for (const SceneObject* child : under.Children()) {
            if (!child->IsActive()) continue;
            if (child->Name() == name) return child;
            if (const SceneObject* found = up(*child, name)) return found;
        }
        return nullptr;
    };
    const auto named = [&](std::initializer_list<const char*> names) {
        std::vector<Rect> places;
        for (const char* name : names) {
            const SceneObject* found = up(lobby, name);
            places.push_back(found ? found->ScreenRect() : Rect{});
        }
        return places;
    };
    struct LobbyScreen {
        const char* Name;
        std::vector<const char*> Taps;
        std::function<std::vector<Rect>()> Places;
    };
    const LobbyScreen screens[] = {
        {"tables",
         {"select_tables"},
         [&] {
             auto places = named({"play_now", "new_table", "back_to_lobby"});
             places.push_back(ShownPlace<LobbyTableScroller>(lobby));
             places.push_back(ShownPlace<NarrowSaloonList>(lobby));
             return places;
         }},
        {"event", {"back_to_lobby", "carpanli_event", "close"}, [&] { return named({"join_event"}); }},
        {"menu",
         {"menu"},
         [&] {
             const SceneObject* logout = up(lobby, "logout");
             return std::vector{logout ? logout->Parent()->ScreenRect() : Rect{}};
         }},
    };
    ASSERT_LT(checked, std::size(screens));
    for (std::size_t at = 0; at <= checked; ++at) {
        for (const char* tap : screens[at].Taps) {
            Game().Tap(tap);
            Game().Wait(2s);
        }
    }
    const LobbyScreen& screen = screens[checked];
    SCOPED_TRACE(screen.Name);
    EXPECT_TRUE(std::ranges::none_of(screen.Places(), &Rect::IsEmpty)) << "a place is not up";
    SendOverlays();
    ViewManager::Instance()->Show(ViewKey::IncomingInvitation,
                                  ViewEntry::All().at(ViewKey::IncomingInvitation)->MakeSample());
    CheckFor(4s, screen.Places);
}

TEST_P(ProtectedPlacesJourney, TheTableListsAndButtonsStayClear) {
    CheckLobbyScreen(0);
}

TEST_P(ProtectedPlacesJourney, TheEventsButtonStaysClear) {
    CheckLobbyScreen(1);
}

TEST_P(ProtectedPlacesJourney, TheOpenMenuStaysClear) {
    CheckLobbyScreen(2);
}

TEST_P(ProtectedPlacesJourney, TheEndingsBannerAndHandsStayClear) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    LocaleManager::Instance()->SetLanguage(language);
    server::Table& table = StartGame({.Starter = MySeat});
    for (int seat = 0; seat < MySeat; ++seat) table.SetShowsHand(seat, true);
    SignedInTableControls().NextBotWin = {server::FinishKind::Plain, 0};
    PlayTurn();
    UntilState(GameState::WinnerScreen);
    SendOverlays();
    // Every frame, for the hands pop in and out, and the cards grow in.
    constexpr Seconds EveryFrame{1.0 / 60};
    const auto seen = CheckFor(6s, ProtectedNow, EveryFrame);
    EXPECT_FALSE(seen.empty());
    // The reactions to the game's end slide in once it has played out, for the player to press.
    const auto reactions = [] {
        for (const EndGameChatButtons* bar : Scene::Root()->GetAllInChildren<EndGameChatButtons>()) {
            const SceneObject* first = bar->Object()->Find("reaction");
            if (first && first->IsActive()) return first->Parent()->ScreenRect();
        }
        return Rect{};
    };
    ASSERT_TRUE(Game().Until([&] { return !reactions().IsEmpty(); }, 20s));
    SendAway();
    SendOverlays();
    CheckFor(
        2s,
        [&] {
            auto places = ProtectedNow();
            places.push_back(reactions());
            return places;
        },
        EveryFrame);
}

/// In screen pixels, a rectangle of the world.
Rect OnScreen(const Rect& world) {
    const Vec2 a = Camera::ToScreen(world.Min), b = Camera::ToScreen(world.Max());
    return {glm::min(a, b), glm::abs(b - a)};
}

// The tutorial's guide stands over its table as a part of it: what passes over keeps to the table's lanes, clear of
// the guide and her words, of the stack and the indicator, and of the button that she asks for, which a tap reaches.
TEST_P(ProtectedPlacesJourney, TheTutorialsGuideAndTableStayClear) {
    const auto& [size, language] = GetParam();
    Options.Size = size;
    SignIn();
    LocaleManager::Instance()->SetLanguage(language);
    Game().Wait(1s);
    Game().Tap("menu");
    Game().Tap("settings");
    Game().Tap("tutorial");
    Game().Until(ViewKey::Tutorial);
    Game().Wait(6s);
    SendOverlays();
    bool passWasUp = false;
    const auto seen = CheckFor(8s, [&] {
        auto places = ProtectedNow();
        const TableGeometry table = TableGeometry::Current();
        for (const Vec2 centre : {table.Stack(), table.Indicator()})
            places.push_back(OnScreen(Rect::Around(centre, TableGeometry::TileSize)));
        const SceneObject* pass = Scene::Root()->Find("pass");
        const GameButton* button = pass ? pass->Get<GameButton>() : nullptr;
        if (button && pass->IsActive() && button->IsInteractable()) {
            passWasUp = true;
            EXPECT_TRUE(Game().FindButton("pass")) << "the button that the guide asks for is out of reach";
        }
        return places;
    });
    EXPECT_TRUE(passWasUp);
    EXPECT_TRUE(seen.contains("Toast"));
}

INSTANTIATE_TEST_SUITE_P(Windows, ProtectedPlacesJourney, Cases, NameOf);

class UrgentMessagesJourney : public TableJourney {};

// As the last of the others leaves, the table's news of it gives way to the toast that the pot is the player's.
TEST_F(UrgentMessagesJourney, AMessageThatMustShowAtOnceIsNotHeldBackByNews) {
    server::Table& table = StartGame({.Starter = MySeat}, {.Cost = 1000});
    auto* views = ViewManager::Instance();
    const auto shows = [](const char* name) {
        return std::ranges::count(ShownPassingOver(), std::string(name), &ShownOverlay::Name) > 0;
    };
    // Once the turn's hint, which the toast would show first, has gone.
    Game().Wait(3s);
    for (int seat = 0; seat < MySeat; ++seat) table.Leave(*table.PlayerAt(seat), server::LeaveReason::Normal);
    const std::string words = Localised("Masada tek kaldın, Çipler senin.");
    EXPECT_TRUE(Game().Until([&] { return shows("Toast") && Game().Shows(words); }, 0.5s));
    // A friend's news comes at once beside a friend request, or in its place while there is no room for both,
    // rather than wait out its ten seconds; the request is back once the news has gone.
    Game().Wait(3s);
    views->Show(ViewKey::FriendRequest, ViewEntry::All().at(ViewKey::FriendRequest)->MakeSample());
    Game().Wait(0.6s);
    views->Show(ViewKey::FriendNotification, ViewEntry::All().at(ViewKey::FriendNotification)->MakeSample());
    Game().Wait(0.6s);
    EXPECT_TRUE(shows("FriendNotification"));
    const auto cards = ShownPassingOver();
    for (const auto& one : cards) {
        for (const auto& other : cards) {
            if (&one != &other) EXPECT_FALSE(Overlaps(one.Area, other.Area)) << one.Name << " on " << other.Name;
        }
    }
    Game().Wait(5.5s);
    EXPECT_FALSE(shows("FriendNotification"));
    EXPECT_TRUE(shows("FriendRequest"));
}

// The turn's hint, still up as the others leave, gives way to the toast that the pot is the player's, and is done.
TEST_F(UrgentMessagesJourney, TheTurnsHintGivesWayToTheToastThatTheGameIsOver) {
    server::Table& table = StartGame({.Starter = MySeat}, {.Cost = 1000});
    const std::string hint = Localised("Table.Warning.ItsYourTurn");
    ASSERT_TRUE(Game().Until([&] { return Game().Shows(hint); }, 5s));
    for (int seat = 0; seat < MySeat; ++seat) table.Leave(*table.PlayerAt(seat), server::LeaveReason::Normal);
    const std::string words = Localised("Masada tek kaldın, Çipler senin.");
    EXPECT_TRUE(Game().Until([&] { return Game().Shows(words); }, 0.5s)) << "it waits behind the hint";
    Game().Wait(3s);
    EXPECT_FALSE(Game().Shows(hint)) << "the hint comes back once the game is over";
}

}  // namespace
}  // namespace velmora
