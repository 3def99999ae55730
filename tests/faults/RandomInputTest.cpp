/*
 * Taps, drags, types and goes back at random from a guest's lobby, and checks after each action
 * that some button can be reached again within 90s. The set of views met on the way is printed at
 * the end, showing how far the seed led.
 */
#include "faults/Faults.h"

namespace velmora {
namespace {

class RandomInput : public Faults {
protected:
    Vec2 Anywhere() { return Vec2(Below(1280), Below(720)); }

    void Act() {
        // Of 20 values, 13 press a listed button, 2 press anywhere, 2 drag, 2 go back and 1 types.
        // Buttons get the largest share because blind presses would rarely lead to another screen.
        const int choice = Below(20);
        if (choice < 13) {
            const auto buttons = Game().Buttons();
            if (!buttons.empty()) Game().Hold(Pick(buttons).Point, 0s);
        } else if (choice < 15) {
            Game().Hold(Anywhere(), 0s);
        } else if (choice < 17) {
            Game().Press(Anywhere());
            Game().MoveTo(Anywhere(), 0.1s);
            Game().Release();
        } else if (choice < 19) {
            Game().Back();
        } else {
            // Mixes Turkish letters, markup and an emoji, so that text fields meet characters of
            // one to four bytes.
            Game().Type("Şş <b>1@ 😀");
        }
        Game().Wait(Seconds(Below(4) * 0.1));
    }
};

TEST_F(RandomInput, NeverCrashesOrLeavesNothingToTap) {
    ExpectError("");
    LogInAsGuest();
    std::set<std::string> seen;
    for (int step = Rounds(800, 100'000); step > 0; --step) {
        Act();
        for (const auto& view : Game().Views()) seen.insert(view);
        // Animations and waits for the server may hold the screen, but not for ever.
        ASSERT_TRUE(Game().Until([&] { return !Game().Buttons().empty(); }, 90s))
            << "stuck with " << testing::PrintToString(Game().Views()) << testing::PrintToString(Game().Texts());
        Logged.Clear();
        Game().Sent();
    }
    fmt::print("{} screens were reached: {}\n", seen.size(), fmt::join(seen, " "));
}

}  // namespace
}  // namespace velmora
