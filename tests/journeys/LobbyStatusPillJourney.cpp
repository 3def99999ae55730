#include "engine/scene/Camera.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyIntroState.h"
#include "screens/lobby/LobbyPlaces.h"
#include "support/Journey.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class LobbyStatusPillJourney : public Journey {};

// Half a pixel either way, for edges that meet.
bool Overlaps(const Rect& a, const Rect& b) {
    return !Rect{a.Min + 0.5f, a.Size - 1.0f}.Intersect(b).IsEmpty();
}

bool Contains(const Rect& outer, const Rect& inner) {
    const Vec2 innerMax = inner.Min + inner.Size, outerMax = outer.Min + outer.Size;
    return inner.Min.x >= outer.Min.x - 0.5f && inner.Min.y >= outer.Min.y - 0.5f && innerMax.x <= outerMax.x + 0.5f &&
           innerMax.y <= outerMax.y + 0.5f;
}

// A feature's pill, registered here before the game builds its screens, as a feature's own file does at start-up:
// in every shape of window it stands whole under the header, beside the count and clear of every button and card,
// where what passes over keeps off it.
TEST_F(LobbyStatusPillJourney, APillStandsInTheCountsLineClearOfTheLobby) {
    static const LobbyWidget Pill(LobbyPlace::StatusPills, 10, [] {
        return kit::Row{kit::Icon("free_breakfast", 30), kit::Label("Molada", theme::Strong.Sized(26))}
            .Gap(8)
            .Pad({20, 0})
            .Height(44)
            .Background(theme::Pill)
            .Name("status_pill");
    });
    LogInAsGuest();
    for (const char* size : {"1280x720", "1024x768", "2400x1080", "1920x1080"}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(Game().Execute(std::string("size ") + size).at("ok"));
        Game().Wait(1s);
        const SceneObject& lobby = *ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
        const SceneObject* pill = lobby.Find("status_pill");
        ASSERT_NE(pill, nullptr);
        ASSERT_TRUE(pill->IsActive());
        const Rect shown = pill->ScreenRect();
        EXPECT_TRUE(Contains(Rect{{0, 0}, Screen::Size()}, shown)) << "on the screen";
        // Screen pixels per reference unit: the canvas grows wider or taller than 16:9 as the window needs.
        const Vec2 fit = Screen::Size() / Canvas::ReferenceSize;
        const float unit = std::min(fit.x, fit.y);
        EXPECT_GT(shown.Size.x, 150 * unit) << "as wide as its words";
        EXPECT_NEAR(shown.Size.y, 44 * unit, 1) << "as high as it asked";

        const Rect count = lobby.Find("online_count")->ScreenRect();
        EXPECT_NEAR(count.Centre().x, Screen::Size().x / 2, 1) << "the count keeps the middle";
        EXPECT_GT(shown.Min.x, count.Min.x + count.Size.x) << "after the count";
        EXPECT_NEAR(shown.Centre().y, count.Centre().y, 1) << "in its line";

        const Rect header = lobby.GetInChildren<LobbyHeader>()->Object()->ScreenRect();
        EXPECT_FALSE(Overlaps(shown, header));
        for (const char* name : {"play_now_card", "select_tables_card"}) {
            EXPECT_FALSE(Overlaps(shown, lobby.Find(name)->ScreenRect())) << name;
        }
        for (const Component* column : std::initializer_list<const Component*>{
                 lobby.GetInChildren<LobbyLeftButtons>(), lobby.GetInChildren<LobbyRightButtons>()}) {
            EXPECT_FALSE(Overlaps(shown, column->Object()->ScreenRect()));
        }
        bool isKeptClear = false;
        for (const ProtectedPlace* place : lobby.GetAllInChildren<ProtectedPlace>()) {
            isKeptClear |= place->IsEnabled() && Contains(place->Object()->ScreenRect(), shown);
        }
        EXPECT_TRUE(isKeptClear) << "within a place that what passes over leaves clear";
    }
    EXPECT_TRUE(Game().Shows("Molada"));
}

}  // namespace
}  // namespace velmora
