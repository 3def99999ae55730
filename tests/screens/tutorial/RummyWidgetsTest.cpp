/*
 * Checks how the tile to throw is picked when a hand finishes, and how single widgets behave over
 * time. The widget tests boot the game as far as the login page and do not sign in; Stand adds a
 * widget straight to the overlay, and waits let the game's own clock move it on.
 */
#include "screens/tutorial/RummyWidgets.h"

#include "engine/draw/Text.h"
#include "model/chat/ChatManager.h"
#include "model/chat/EmojiManager.h"
#include "screens/ending/PostGamePanels.h"
#include "screens/tutorial/TableControls.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr int Indicator = 47;

std::vector<CardData> Tiles(const std::vector<int>& ids) {
    return CardData::FromIds(ids, Indicator);
}

TEST(RummyFinish, ThrowsTheHighestLeftoverOrElseATileThatAGroupCanSpare) {
    const std::vector<SortedGroup> groups{{.Cards = Tiles({0, 1, 2})}, {.Cards = Tiles({17, 18, 19, 20})}};
    const struct {
        std::vector<int> Deadwood;
        bool IsGin;
        int Thrown;
        int LeftInLongGroup;
    } cases[] = {{{}, true, 20, 3}, {{38}, true, 38, 4}, {{38, 27}, false, 38, 4}};
    // With nothing left over, the four-tile group gives up 20 and keeps three. A single leftover
    // is thrown and the hand is still gin; of 38 and 27 the 38 goes, and the 27 left behind means
    // no gin.
    for (const auto& each : cases) {
        const EndingRequestData request = TableControls::BuildEndingRequest({groups, Tiles(each.Deadwood)}, Indicator);
        EXPECT_EQ(request.IsGin, each.IsGin);
        EXPECT_EQ(request.Thrown, each.Thrown);
        EXPECT_EQ(request.Groups.at(1).Count(), each.LeftInLongGroup);
    }
}

/// For the widgets that no screen hosts.
class LoneWidgets : public Journey {
protected:
    template <class T>
    T* Stand() {
        Game().Until(ViewKey::Login);
        return ViewManager::Instance()->Overlay()->AddChild("widget")->Add<T>();
    }
};

TEST_F(LoneWidgets, TheDeadwoodSumCountsOneByOneAndStopsAtItsTarget) {
    auto* label = Stand<DeadwoodSumLabel>();
    const Text* count = label->Object()->GetAllInChildren<Text>().back();
    label->SetCount(3, 1.5s);
    // Three steps in 1.5s take 0.5s each, so looks at 0, 0.55, 1.1 and 1.65s each fall into the
    // next step, and the last one past the end.
    for (const char* expected : {"1", "2", "3", "3"}) {
        EXPECT_EQ(count->Plain(), expected);
        Game().Wait(0.55s);
    }
    // The same target again must not start over from 1.
    label->SetCount(3, 1s);
    EXPECT_EQ(count->Plain(), "3");
}

TEST_F(LoneWidgets, TheKnockValueSinksWithItsButtonAndTheBannerGoesAwayByItself) {
    Game().Until(ViewKey::Login);
    Game().Execute("show RummyTable");
    const auto* aligner = ViewManager::Instance()->Overlay()->GetInChildren<KnockButtonAligner>();
    const SceneObject* value = aligner->Object()->Child(0);
    const float upY = value->Position().y;
    // The button stays held until Release, so the sunken value can be measured in between.
    Game().Press(Game().FindButton("knock_sample").value().Point);
    Game().Wait(0.1s);
    EXPECT_LT(value->Position().y, upY);
    Game().Release();
    Game().UntilText("KAPAT");
    EXPECT_EQ(value->Position().y, upY);
    Game().Wait(2.1s);
    EXPECT_FALSE(Game().Shows("KAPAT"));
}

TEST_F(LoneWidgets, APostGameCardShowsOnlyItsOwnPlayersChatAndOneEmojiAtATime) {
    auto* card = Stand<AvatarPostGame>();
    card->SetPlayer(std::make_shared<Player>(Player{.Name = "Ada", .FbUid = "g1"}));
    ChatManager::OnPlayerChat.Raise({.FbUid = "g1", .Text = "mine"});
    ChatManager::OnPlayerChat.Raise({.FbUid = "g2", .Text = "theirs"});
    Game().UntilText("mine");

    const auto parts = [card] { return card->Object()->ComponentsInChildren().size(); };
    const auto bare = parts();
    card->ShowEmoji(EmojiData::Smile);
    const auto withOne = parts();
    card->ShowEmoji(EmojiData::Angry);
    EXPECT_GT(withOne, bare);
    // An equal count means that the second emoji replaced the first instead of joining it.
    EXPECT_EQ(parts(), withOne);
    Game().Wait(2.5s);
    EXPECT_EQ(parts(), bare);
}

}  // namespace
}  // namespace velmora
