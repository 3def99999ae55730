/*
 * Boots the game on demand for a test, brings it to a signed-in guest, gathers the requests sent,
 * and at the end fails the test for any logged error that was not announced. Everything goes
 * through Game, whose first call sets up the advertisements and the daily bonus before the driver
 * starts.
 */
#include "support/Journey.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/StorageManager.h"
#include "local_server/ramadan/Ramadan.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "platform/AdNetwork.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// scripts/record-messages gathers the samples that the tests of bad messages start from.
void RecordMessagesIfAsked() {
    const char* folder = std::getenv("VELMORA_RECORD_MESSAGES");
    if (!folder) return;
    // One file for each process, so that tests run side by side do not mix their lines; each line
    // is flushed as it is written.
    const auto file = std::make_shared<std::ofstream>(fmt::format("{}/{}.jsonl", folder, getpid()));
    NetworkManager::OnReadMessage.Subscribe([file](const Json& message) { *file << message.dump() << std::endl; })
        .Detach();
}

}  // namespace

Driver& Journey::Game() {
    if (!_driver) {
        RecordMessagesIfAsked();
        SimulatedAdNetwork::HasInterstitials = ShowsInterstitials;
        // The flag is read when the sign-in happens, so a test may still change it after the game
        // has booted.
        _skipDailyBonus = UserActionEvents::WhenUserAuthorized.Subscribe([this] {
            if (!ShowsDailyBonus) UserManager::Instance()->DailyBonusClaimed();
        });
        _driver.emplace(Options);
        // Its calendar would greet every sign-in.
        if (Options.Server.empty()) _driver->Server().Get<server::Ramadan>().SetInSeason(false);
    }
    return *_driver;
}

void Journey::LogInAsGuest(FirstLaunch firstLaunch) {
    TapGuest(firstLaunch);
    UntilAuthorized();
    _skipPrompts = {};
}

void Journey::TapGuest(FirstLaunch firstLaunch) {
    Game().Until(ViewKey::Login);
    if (firstLaunch == FirstLaunch::Skip) {
        StorageManager* storage = StorageManager::Instance();
        storage->CompleteTutorial();
        storage->WelcomeShown();
        // These two marks wait until the user's settings have loaded; LogInAsGuest drops the
        // subscription once the session is up.
        _skipPrompts = StorageManager::OnUserSettingsLoaded.Subscribe([storage] {
            storage->MarkSelectAvatarAsShown();
            storage->MarkChooseCityPrompted();
        });
    }
    Game().Tap("guest");
}

void Journey::UntilAuthorized(Seconds limit) {
    if (!Game().Until([] { return UserManager::Instance()->IsAuthorized(); }, limit)) {
        throw std::runtime_error("The session was not authorised. Errors: " + Logged.Errors());
    }
    Game().Frame();
}

std::vector<Json> Journey::Sent(std::string_view command) {
    // Game().Sent() hands over what is new, so all of it is kept here: asking for one command must
    // not lose the others.
    std::ranges::move(Game().Sent(), std::back_inserter(_sent));
    std::vector<Json> matching;
    std::ranges::copy_if(_sent, std::back_inserter(matching),
                         [=](const Json& request) { return request.value("_c", "") == command; });
    return matching;
}

void Journey::ForgetSent() {
    Game().Sent();
    _sent.clear();
}

void Journey::TearDown() {
    // The game is shut down first, so that errors logged while it closes count too.
    _driver.reset();
    std::istringstream errors(Logged.Errors());
    for (std::string line; std::getline(errors, line);) {
        const bool expected =
            std::ranges::any_of(_expectedErrors, [&](const auto& text) { return line.find(text) != line.npos; });
        EXPECT_TRUE(expected) << "Logged as an error: " << line;
    }
}

}  // namespace velmora
