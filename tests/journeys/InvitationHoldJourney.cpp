#include "local_server/LocalServer.h"
#include "model/friends/InvitationHolds.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

Json InvitationFrom(const char* name) {
    return {{"_c", "tb_4"},       {"id", 4242},         {"cost", 500},        {"canak", 1000},
            {"inv_fb_id", "g9"},  {"inv_name", name},   {"inv_avatar_id", 3}, {"is_quick", false},
            {"is_colored", true}, {"is_teamed", false}, {"is_duel", false}};
}

class InvitationHoldJourney : public Journey {
protected:
    bool ShownAfterPushing(const char* inviter) {
        Game().Server().Controls().Push(InvitationFrom(inviter));
        Game().Wait(1s);
        const bool shown = Game().IsOpen(ViewKey::IncomingInvitation);
        ViewManager::Instance()->Hide(ViewKey::IncomingInvitation);
        Game().UntilClosed(ViewKey::IncomingInvitation);
        return shown;
    }
};

// A feature's hold, registered here before any invitation comes, as a feature's own file does at start-up: it reads
// the invitation, keeps back only what it picks while it holds, and what it kept back does not come later.
TEST_F(InvitationHoldJourney, AHoldKeepsBackWhatItPicksAndNothingElse) {
    static bool onBreak = false;
    static std::vector<std::pair<std::string, std::int64_t>> asked;
    static const InvitationHold Break([](const IncomingInvitation& invitation) {
        asked.emplace_back(invitation.InviterName, invitation.Cost);
        return onBreak && invitation.InviterName != "Ayşe";
    });
    LogInAsGuest();

    EXPECT_TRUE(ShownAfterPushing("Kemal")) << "nothing holds it";
    onBreak = true;
    EXPECT_FALSE(ShownAfterPushing("Kemal")) << "held back";
    EXPECT_TRUE(ShownAfterPushing("Ayşe")) << "the hold lets this one through";
    onBreak = false;
    Game().Wait(6s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::IncomingInvitation)) << "what was held back is gone";
    EXPECT_THAT(asked, testing::ElementsAre(std::pair{std::string("Kemal"), 500}, std::pair{std::string("Kemal"), 500},
                                            std::pair{std::string("Ayşe"), 500}));
}

}  // namespace
}  // namespace velmora
