/*
 * Passes league messages to the LeagueManager and challenge messages to the ChallengeManager, with
 * one constructor of routes for each dispatcher. Claimed challenge rewards take another way: they
 * are raised as an event with the amounts and touch neither manager. The league handlers tell a
 * missing field from a null one where the difference matters.
 */
#include "app/dispatch/ProgressDispatchers.h"

#include "core/Helpers.h"
#include "model/challenges/ChallengeManager.h"
#include "model/leagues/LeagueManager.h"
#include "net/Results.h"
#include "net/ServerCommands.h"

namespace velmora {
namespace {

void HandleLeagueProgress(const Json& message) {
    // Null, as when left out, means there is nothing new.
    if (!IsEmpty(message, "league_progress")) {
        LeagueManager::Instance()->UpdateLeagueProgress(GetJson(message, "league_progress"));
    }
}

void HandleGetLeagueCups(const Json& reply) {
    // A missing key leaves the stored cups as they are, whereas a null list below replaces them
    // with none.
    if (!HasKey(reply, "cups")) return;
    // A player without cups may be sent a null list.
    LeagueManager::Instance()->SetLeagueCups(IsEmpty(reply, "cups") ? std::vector<LeagueCup>{}
                                                                    : LeagueCup::FromJArray(GetJArray(reply, "cups")));
}

void HandleReadLeagueResult(const Json& reply) {
    // The previous result is dropped only once the server confirms that it was read; after a
    // failure it stays and the code is logged.
    if (Helpers::IsSuccess(reply)) return LeagueManager::Instance()->ResetPrevLeagueResult();
    Log::Error("Error reading league result, code = {}", Helpers::Result(reply));
}

void HandleDismissWelcome(const Json&) {}

void HandleLeagueFinalizationAnnouncement(const Json& message) {
    LeagueManager::Instance()->FinalizationAnnouncement(message);
}

void HandleChallengeUpdated(const Json& message) {
    // Required, though the record carries the progress itself.
    GetLong(message, "amount");
    ChallengeManager::Instance()->UpdateChallenge(GetJson(message, "challenge"));
}

void HandleChallengeClaimReward(const Json& reply) {
    if (!Helpers::IsSuccess(reply)) return;
    const Json& reward = GetJson(reply, "reward");
    // Kinds of reward that are left out count as 0, so listeners get all three amounts each time.
    // A reward holding only a "chip" of 500 is raised as the id, 500, 0, 0.
    ChallengeActionEvents::WhenChallengeRewardClaimed.Raise(GetInt(reply, "id"), GetLong(reward, "chip", 0),
                                                            GetLong(reward, "token", 0), GetLong(reward, "cp", 0));
}

}  // namespace

LeagueActionDispatcher::LeagueActionDispatcher() {
    Route(ServerCommands::LeagueGetProgress, HandleLeagueProgress);
    Route(ServerCommands::LeagueGetCups, HandleGetLeagueCups);
    Route(ServerCommands::LeagueReadLeagueResult, HandleReadLeagueResult);
    Route(ServerCommands::LeagueDismissWelcome, HandleDismissWelcome);
    Route(ServerCommands::LeagueAnnounceFinalization, HandleLeagueFinalizationAnnouncement);
}

ChallengeActionDispatcher::ChallengeActionDispatcher() {
    Route(ServerCommands::ChallengeUpdateProgress, HandleChallengeUpdated);
    Route(ServerCommands::ChallengeClaimReward, HandleChallengeClaimReward);
}

}  // namespace velmora
