#include "core/LocaleManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "model/table/GameManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableHeader.h"
#include "support/TableJourney.h"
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
    return places;
}

/// The body of every overlay that is up and can be seen.
std::vector<Place> ShownOverlays() {
    std::vector<Place> shown;
    const auto body = [](ViewKey key) -> const SceneObject* {
        const View* view = ViewManager::Instance()->GetView(key);
        if (!view->IsEnabled()) return nullptr;
        if (key == ViewKey::Toast) return view->Object()->Find("close_toast");
        if (key == ViewKey::GameToast) return view->Object()->Find("table_toast");
        return view->Object()->Children().front();
    };
    for (const ViewKey key : {ViewKey::Toast, ViewKey::GameToast, ViewKey::FriendRequest, ViewKey::GameRequest,
                              ViewKey::FriendNotification}) {
        const SceneObject* object = body(key);
        const CanvasGroup* group = object ? object->Get<CanvasGroup>() : nullptr;
        if (group && group->Alpha() > 0.5f) shown.push_back({std::string(ToString(key)), object->ScreenRect()});
    }
    return shown;
}

/// A window of each shape, opened at that size: one made narrower later shows more of the world instead.
class TableOverlaysJourney : public TableJourney, public testing::WithParamInterface<Vec2> {
protected:
    void ShowAll() {
        auto* views = ViewManager::Instance();
        for (const ViewKey key : {ViewKey::FriendRequest, ViewKey::GameRequest, ViewKey::FriendNotification}) {
            views->Show(key, ViewEntry::All().at(key)->MakeSample());
        }
        views->GameToast(Localised("Rack.GostergeShown", "Erdal S.", "1.500"));
        views->ToastError(Localised("Soldan alınan taşı bu tur atamazsın."));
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

TEST_P(TableOverlaysJourney, NothingLaidOverTheTableHidesTheGameOrAnotherOverlay) {
    Options.Size = GetParam();
    StartGame({.Starter = MySeat});
    UntilState(GameState::MyThrow);
    for (const char* language : {LocaleManager::Turkish, LocaleManager::English}) {
        LocaleManager::Instance()->SetLanguage(language);
        ShowAll();
        const auto seen = CheckFor(24s, fmt::format("{} at {}x{}", language, GetParam().x, GetParam().y));
        // The later ones waited for room, and came when it was given back.
        EXPECT_EQ(seen.size(), 5u) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableOverlaysJourney,
                         testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1600, 720}));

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
