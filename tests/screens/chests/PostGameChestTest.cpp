/*
 * Feeds one chest panel a series of drop results and checks which of its two children, the chest
 * or the notice of full slots, is switched on.
 */
#include "screens/chests/ChestDrop.h"

#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class PostGameChestTest : public Journey {};

TEST_F(PostGameChestTest, ShowsTheChestWonOrThatTheSlotsAreFullAndNothingForAnUnknownKind) {
    LogInAsGuest();
    auto* panel = ViewManager::Instance()->Overlay()->AddChild("post_game_chest")->Add<PostGameChest>();
    const SceneObject& newChest = *panel->Object()->Child(0);
    const SceneObject& slotsFull = *panel->Object()->Child(1);
    const struct {
        ChestDropResultData Result;
        bool ShowsChest, ShowsFull;
    } cases[] = {{{.ChestId = 1}, true, false},
                 {{.AreSlotsFull = true, .ChestId = 1}, false, true},
                 {{.ChestId = 999}, false, false},
                 {{}, false, false}};
    // The panel is reused, so the third case also proves that the notice shown by the second is
    // cleared. In that second case full slots win over a valid chest id.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Result.ChestId);
        panel->ShowChest(each.Result);
        EXPECT_EQ(newChest.IsActiveSelf(), each.ShowsChest);
        EXPECT_EQ(slotsFull.IsActiveSelf(), each.ShowsFull);
    }
}

}  // namespace
}  // namespace velmora
