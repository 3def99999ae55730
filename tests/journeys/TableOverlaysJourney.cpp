#include "core/LocaleManager.h"
#include "engine/draw/Text.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "local_server/LocalServer.h"
#include "model/challenges/ChallengeManager.h"
#include "model/table/GameManager.h"
#include "screens/ending/AvatarChipPointAnimator.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableHeader.h"
#include "support/Overlays.h"
#include "support/TableJourney.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

struct Place {
    std::string Name;
    Rect Area;
};

bool Overlaps(const Rect& a, const Rect& b) {
    return !a.Intersect(b).IsEmpty();
}

Rect WorldRect(Vec2 centre, Vec2 size) {
    const Vec2 a = Camera::ToScreen(centre - size / 2.0f), b = Camera::ToScreen(centre + size / 2.0f);
    return {glm::min(a, b), glm::abs(b - a)};
}

/// What a player must see while a game is played, in screen pixels.
std::vector<Place> GamePlaces() {
    const TableGeometry table = TableGeometry::Current();
    std::vector<Place> places{{"stack", WorldRect(table.Stack(), TableGeometry::SlotSize)},
                              {"indicator", WorldRect(table.Indicator(), TableGeometry::SlotSize)},
                              {"rack", WorldRect(table.Rack().Centre(), table.Rack().Size)}};
    for (int place = 0; place < TableSeatCount; ++place) {
        places.push_back({fmt::format("pile {}", place), WorldRect(table.Pile(place), TableGeometry::SlotSize)});
        const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(place);
        if (!seat || !seat->IsActive()) continue;
        places.push_back({fmt::format("seat {}", place), WorldRect(table.Seat(place), TableGeometry::SeatSize)});
        places.push_back({fmt::format("plate {}", place), seat->Object()->Find("plate")->ScreenRect()});
    }
    for (const char* tag : {TableHeader::PotTag, TableHeader::CanakTag}) {
        for (const SceneObject* figure : Scene::FindWithTag(tag))
            places.push_back({tag, figure->Parent()->ScreenRect()});
    }
    // The stake leaving a seat as a round begins is that seat's chips changing.
    for (const auto* stake : Scene::Root()->GetAllInChildren<AvatarChipPointAnimator>()) {
        const SceneObject* paid = stake->Object()->Find("stake_paid");
        if (stake->IsActive() && paid->Get<CanvasGroup>()->Alpha() > 0) {
            places.push_back({"stake", paid->ScreenRect()});
        }
    }
    return places;
}

/// The coloured round's badge, which comes out of the indicator and flies to the header as the round is dealt.
const SceneObject* ColouredBadge() {
    return ViewManager::Instance()->GetView(ViewKey::Table)->Object()->Find("colored_badge");
}

/// The body of every overlay that is up and can be seen: the popups that pass over the table, and the table's own
/// pill and prompts.
std::vector<Place> ShownOverlays() {
    std::vector<Place> shown;
    for (const auto& overlay : ShownPassingOver()) shown.push_back({overlay.Name, overlay.Area});
    const auto add = [&](std::string name, const SceneObject* body) {
        const CanvasGroup* group = body ? body->Get<CanvasGroup>() : nullptr;
        if (group && group->Alpha() > 0.5f && body->IsActive()) shown.push_back({std::move(name), body->ScreenRect()});
    };
    const SceneObject* table = ViewManager::Instance()->GetView(ViewKey::Table)->Object();
    for (const char* name : {"challenge_pill", "colored_warning", "canak_tooltip"}) add(name, table->Find(name));
    if (const SceneObject* badge = ColouredBadge(); badge->IsActive())
        shown.push_back({"colored_badge", badge->ScreenRect()});
    return shown;
}

/// A window of one shape, or one made narrower after joining, in one language.
struct Window {
    Vec2 Opened;
    std::optional<Vec2> ResizedTo;
};
using Case = std::tuple<Window, const char*>;

std::string NameOf(const testing::TestParamInfo<Case>& info) {
    const Window& window = std::get<0>(info.param);
    const auto size = [](Vec2 size) { return fmt::format("{}x{}", size.x, size.y); };
    return fmt::format("{}{}_{}", size(window.Opened), window.ResizedTo ? "_to_" + size(*window.ResizedTo) : "",
                       std::get<1>(info.param));
}

/// A window opened at its size; one made narrower later shows more of the world instead.
class TableOverlaysJourney : public TableJourney, public testing::WithParamInterface<Case> {
protected:
    void ShowAll() {
        auto* views = ViewManager::Instance();
        for (const ViewKey key : {ViewKey::FriendRequest, ViewKey::IncomingInvitation, ViewKey::FriendNotification}) {
            views->Show(key, ViewEntry::All().at(key)->MakeSample());
        }
        views->GameToast(Localised("Rack.GostergeShown", "Erdal S.", "1.500"));
        views->ToastError(Localised("Soldan alınan taşı bu tur atamazsın."));
        // The pill tells of the last game's progress as the next deal ends.
        const ChallengeData challenge = ChallengeManager::Instance()->DailyChallenges().at(0);
        Game().Server().Controls().Push({{"_c", "cha_1"},
                                         {"amount", 1},
                                         {"challenge",
                                          {{"id", challenge.Id},
                                           {"scenario", challenge.Scenario},
                                           {"current_progress", challenge.CurrentProgress + 1},
                                           {"goal", challenge.Goal},
                                           {"bet", challenge.Bet},
                                           {"reward_chips", challenge.RewardChips},
                                           {"reward_tokens", challenge.RewardTokens},
                                           {"reward_challenge_points", 0},
                                           {"is_completed", false},
                                           {"is_daily", true},
                                           {"is_weekly", false},
                                           {"expires_in", challenge.ExpiresIn}}}});
    }

    /// Runs the overlays through, checking every half second that what is up covers nothing; answers what was seen.
    std::set<std::string> CheckFor(Seconds span, const std::string& where) {
        std::set<std::string> seen;
        for (Seconds passed = 0s; passed < span; passed += 0.5s) {
            Game().Wait(0.5s);
            const auto places = GamePlaces();
            const auto shown = ShownOverlays();
            for (auto one = shown.begin(); one != shown.end(); ++one) {
                seen.insert(one->Name);
                for (const Place& place : places) {
                    EXPECT_FALSE(Overlaps(one->Area, place.Area)) << where << ": " << one->Name << " on " << place.Name;
                }
                for (auto other = std::next(one); other != shown.end(); ++other) {
                    EXPECT_FALSE(Overlaps(one->Area, other->Area))
                        << where << ": " << one->Name << " on " << other->Name;
                }
            }
        }
        return seen;
    }
};

// A coloured table whose çanak the player is too rich to break also warns and explains as the game is dealt.
TEST_P(TableOverlaysJourney, NothingLaidOverTheTableHidesTheGameOrAnotherOverlay) {
    const auto& [window, language] = GetParam();
    Options.Size = window.Opened;
    SignedInTableControls().NextDeal = {.Starter = MySeat};
    LocaleManager::Instance()->SetLanguage(language);
    JoinTable({.IsColored = true, .MaxChipsForCanak = 1});
    if (window.ResizedTo) Game().Resize(*window.ResizedTo);
    ShowAll();
    const Vec2 size = window.ResizedTo.value_or(window.Opened);
    const auto seen = CheckFor(36s, fmt::format("{} at {}x{}", language, size.x, size.y));
    // The later ones waited for room, and came when it was given back.
    EXPECT_THAT(
        seen, testing::UnorderedElementsAre("Toast", "GameToast", "FriendRequest", "GameRequest", "FriendNotification",
                                            "challenge_pill", "colored_warning", "canak_tooltip", "colored_badge"));
    EXPECT_NE(GameManager::Instance()->State(), GameState::Unstated) << "the overlays came during a game";
}

// A player looks for the indicator as it appears: the badge may cross it only as it comes out.
TEST_P(TableOverlaysJourney, TheColouredRoundsBadgeLeavesTheIndicatorReadable) {
    const auto& [window, language] = GetParam();
    Options.Size = window.Opened;
    LocaleManager::Instance()->SetLanguage(language);
    JoinTable({.IsColored = true});
    if (window.ResizedTo) Game().Resize(*window.ResizedTo);
    ASSERT_TRUE(Game().Until([] { return ColouredBadge()->IsActive(); }, 30s));
    constexpr Seconds Step = 0.05s;
    Seconds overIndicator = 0s;
    std::set<std::string> covered;
    for (Seconds passed = 0s; passed < 1.5s; passed += Step) {
        Game().Wait(Step);
        for (const Place& place : GamePlaces()) {
            if (!Overlaps(ColouredBadge()->ScreenRect(), place.Area)) continue;
            place.Name == "indicator" ? void(overIndicator += Step) : void(covered.insert(place.Name));
        }
    }
    EXPECT_LE(overIndicator.count(), 0.15);
    EXPECT_THAT(covered, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableOverlaysJourney,
                         testing::Combine(testing::Values(Window{{1280, 720}}, Window{{1024, 768}}, Window{{1600, 720}},
                                                          Window{{1280, 720}, Vec2{1024, 768}}),
                                          testing::Values(LocaleManager::Turkish, LocaleManager::English)),
                         NameOf);

/// A toast of either kind, at a window of each shape.
using LongCase = std::tuple<Vec2, ViewKey>;

std::string LongName(const testing::TestParamInfo<LongCase>& info) {
    const auto& [size, key] = info.param;
    return fmt::format("{}x{}_{}", size.x, size.y, ToString(key));
}

class LongToastJourney : public TableJourney, public testing::WithParamInterface<LongCase> {};

/// The words that a toast's body shows now.
std::string ToastWords(const SceneObject& body) {
    for (const Text* text : body.GetAllInChildren<Text>()) {
        if (text->Style().Face != Font::Icons) return text->Plain();
    }
    return {};
}

// Far longer than the table's lane for messages holds: it shows there a lane-full at a time, inside the lane and clear
// of the game, and all of its words are read in turn.
TEST_P(LongToastJourney, ALongToastReadsWholeInsideItsLane) {
    const auto& [size, key] = GetParam();
    Options.Size = size;
    StartGame({});
    // Once the turn's hint, which the toast would show first, has gone.
    Game().Wait(3s);
    const std::string words =
        "Sunucu bakımı nedeniyle bu akşam saat 23.00 ile 23.30 arasında oyunlar kısa bir süre duraklatılacak; "
        "masandaki "
        "çiplerin ve açık oyununun güvende, bağlantın kesilirse aynı masaya geri döneceksin.";
    key == ViewKey::Toast ? ViewManager::Instance()->Toast(words) : ViewManager::Instance()->GameToast(words);
    const std::string name(ToString(key));
    std::vector<std::string> pages;
    for (Seconds passed = 0s; passed < 12s; passed += 0.1s) {
        Game().Wait(0.1s);
        const auto shown = ShownPassingOver();
        const auto toast = std::ranges::find(shown, name, &ShownOverlay::Name);
        if (toast == shown.end()) continue;
        const Rect room = OverlayLanes::Room(OverlayLane::Messages);
        const bool isInside = glm::all(glm::greaterThanEqual(toast->Area.Min, room.Min - 0.5f)) &&
                              glm::all(glm::lessThanEqual(toast->Area.Max(), room.Max() + 0.5f));
        EXPECT_TRUE(isInside) << fmt::format("outside its lane: {},{} {}x{} in {},{} {}x{}", toast->Area.Min.x,
                                             toast->Area.Min.y, toast->Area.Size.x, toast->Area.Size.y, room.Min.x,
                                             room.Min.y, room.Size.x, room.Size.y);
        for (const Place& place : GamePlaces()) {
            EXPECT_FALSE(Overlaps(toast->Area, place.Area)) << name << " on " << place.Name;
        }
        // Each page but the last ends where the next begins; the table's own toasts may come after it.
        constexpr std::string_view Ellipsis = "…";
        std::string page = ToastWords(*toast->Body);
        if (page.starts_with(Ellipsis)) page.erase(0, Ellipsis.size());
        if (page.ends_with(Ellipsis)) page.erase(page.size() - Ellipsis.size());
        if (words.find(page) != std::string::npos && (pages.empty() || pages.back() != page)) {
            pages.push_back(std::move(page));
        }
    }
    std::string read;
    for (const std::string& page : pages) read += (read.empty() ? "" : " ") + page;
    EXPECT_EQ(read, words);
}

INSTANTIATE_TEST_SUITE_P(Windows, LongToastJourney,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{2400, 1080}),
                                          testing::Values(ViewKey::Toast, ViewKey::GameToast)),
                         LongName);

class ToastWordsJourney : public TableJourney {};

TEST_F(ToastWordsJourney, TheSameWordsAreNeverShownTwiceAtOnce) {
    StartGame({.Starter = MySeat});
    auto* views = ViewManager::Instance();
    const std::string words = Localised("Sample.Toast");
    views->GameToast(words);
    views->Toast(words);
    views->Toast(words);
    Game().Wait(0.5s);
    EXPECT_EQ(std::ranges::count(Game().Texts(), words), 1);
    Game().Wait(3s);
    views->Toast(words);
    Game().Wait(0.5s);
    EXPECT_EQ(std::ranges::count(Game().Texts(), words), 1);
}

}  // namespace
}  // namespace velmora
