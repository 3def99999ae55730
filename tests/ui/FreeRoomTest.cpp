/*
 * Checks the geometry that places things around occupied rectangles. FreeStretches lists the free
 * rectangles of a lane, RoomyStretch picks one of them given a least width, and ClearSpot places a
 * box of fixed size near a wanted centre with a gap to everything taken. Here y grows upwards, so
 * "above" in a case name means larger y. The first and last tests run tables of cases, and the
 * name in a failure message tells which case broke.
 */
#include <gmock/gmock.h>

#include "ui/FreeRoom.h"

namespace velmora {
namespace {

Rect Box(float x, float y, float w, float h) {
    return {{x, y}, {w, h}};
}

TEST(FreeRoom, AStretchIsWhatTheProtectedPlacesLeaveAtItsRoomiest) {
    const Rect lane = Box(0, 0, 400, 600);
    struct Case {
        const char* Name;
        std::vector<Rect> Taken;
        float LeastWidth;
        Rect Expected;
    };
    // In the first band case the band covers y 400 to 500, leaving 400 below it and 100 above. The
    // middle column leaves 150 on the left and 50 on the right; neither reaches 250, so the wider
    // side is still given instead of nothing. The corner leaves 200 by 600 or 400 by 300, equal in
    // area, and the taller is expected.
    const Case cases[] = {
        {"nothing taken", {}, 100, lane},
        {"taken elsewhere", {Box(500, 0, 100, 100)}, 100, lane},
        {"a band across, more room below", {Box(-50, 400, 500, 100)}, 100, Box(0, 0, 400, 400)},
        {"a band across, more room above", {Box(-50, 50, 500, 100)}, 100, Box(0, 150, 400, 450)},
        {"a column down its right, the left wide enough", {Box(300, -10, 200, 700)}, 250, Box(0, 0, 300, 600)},
        {"a column down its middle, both sides too narrow", {Box(150, -10, 200, 700)}, 250, Box(0, 0, 150, 600)},
        {"a corner, the taller side", {Box(200, 300, 300, 400)}, 150, Box(0, 0, 200, 600)},
        {"all of it", {Box(-1, -1, 500, 700)}, 100, Rect{}},
    };
    // Asked again, as the riders ask frame after frame, the answers are the same.
    for (const char* round : {"first", "again"}) {
        for (const Case& each : cases) {
            EXPECT_EQ(RoomyStretch(lane, each.Taken, each.LeastWidth), each.Expected) << each.Name << ", " << round;
        }
    }
}

TEST(FreeRoom, NoStretchLiesInsideAnother) {
    const auto stretches = FreeStretches(Box(0, 0, 400, 600), {Box(100, 100, 50, 50), Box(300, 400, 50, 50)});
    for (const Rect& one : stretches) {
        for (const Rect& other : stretches) {
            // The intersection equals one exactly when one lies within other, so a duplicate fails
            // as well.
            if (&one != &other) EXPECT_NE(one.Intersect(other), one);
        }
    }
    // The strip left of the first box, up to x 100, and the strip above the second, from y 400 +
    // 50, each run the full length of the lane.
    EXPECT_THAT(stretches, testing::Contains(Box(0, 0, 100, 600)));
    EXPECT_THAT(stretches, testing::Contains(Box(0, 450, 400, 150)));
}

TEST(FreeRoom, ASpotIsClearOfAllByTheGapAndNearestToWhereItIsWanted) {
    const Rect window = Box(0, 0, 1280, 720);
    // A popup in the middle, a button over its corner.
    const std::vector<Rect> popup{Box(340, 160, 600, 400), Box(900, 520, 80, 80)};
    struct Case {
        const char* Name;
        Vec2 Size;
        Vec2 Wanted;
        std::optional<Vec2> Centre;
    };
    // The tall box does not fit above the popup, where 720 - 560 leaves 160. Beside it, the
    // popup's edge at 340 less the gap of 12 and half the width of 150 allows a centre up to x
    // 178, and the window allows y up to 570. The expected 174 and 568 lie within the tolerance of
    // 8.
    const Case cases[] = {
        {"where it is wanted, above the popup", {400, 100}, {640, 650}, Vec2{640, 650}},
        {"beside it, being too tall for above", {300, 300}, {640, 650}, Vec2{174, 568}},
        {"where it is wanted, beside the popup", {200, 60}, {150, 360}, Vec2{150, 360}},
        {"nowhere, being larger than the window", {1300, 60}, {640, 360}, std::nullopt},
    };
    for (const Case& each : cases) {
        const auto spot = ClearSpot(each.Size, each.Wanted, window, popup, 12);
        ASSERT_EQ(spot.has_value(), each.Centre.has_value()) << each.Name;
        if (!spot) continue;
        EXPECT_EQ(spot->Size, each.Size) << each.Name;
        EXPECT_NEAR(spot->Centre().x, each.Centre->x, 8) << each.Name;
        EXPECT_NEAR(spot->Centre().y, each.Centre->y, 8) << each.Name;
    }
    // Whatever it finds keeps the gap from all and stays in the window.
    for (const Vec2 size : {Vec2{300, 300}, Vec2{500, 120}, Vec2{900, 60}}) {
        const auto spot = ClearSpot(size, {640, 360}, window, popup, 12);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->Intersect(window), *spot);
        for (const Rect& taken : popup) {
            // Moving the corner by 12 and adding 24 to the size pushes all four sides out by the
            // gap.
            const Rect grown{taken.Min - 12.0f, taken.Size + 24.0f};
            EXPECT_TRUE(spot->Intersect(grown).IsEmpty()) << size.x << "x" << size.y;
        }
    }
    EXPECT_FALSE(ClearSpot({100, 100}, {640, 360}, window, {Box(0, 0, 1280, 720)}, 12));
}

}  // namespace
}  // namespace velmora
