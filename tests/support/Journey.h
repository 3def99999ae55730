#pragma once

#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "support/LogCapture.h"

namespace velmora {

/// The whole game against the local server. A journey fails if anything is logged as an error that it did not expect.
class Journey : public testing::Test {
protected:
    /// Boots the game on first use; change `Options` before that.
    Driver& Game();
    enum class FirstLaunch { Skip, Show };
    /// Taps `guest` and runs until the session is authorised. Unless asked for, the tutorial, the welcome and the
    /// avatar and city prompts count as already seen.
    void LogInAsGuest(FirstLaunch firstLaunch = FirstLaunch::Skip);
    /// The same up to the tap, without waiting for the session.
    void TapGuest(FirstLaunch firstLaunch = FirstLaunch::Skip);
    /// Runs until a login that has been started is authorised.
    void UntilAuthorized(Seconds limit = 10s);
    /// Lets error lines that contain this text pass.
    void ExpectError(std::string text) { _expectedErrors.push_back(std::move(text)); }
    /// The requests with that command code since the game started, or since ForgetSent.
    std::vector<Json> Sent(std::string_view command);
    void ForgetSent();

    void TearDown() override;

    DriverOptions Options;
    /// Off, no advertisement covers the lobby when the player comes back to it.
    bool ShowsInterstitials = false;
    /// Off, the day's bonus counts as collected, and its calendar does not greet the player.
    bool ShowsDailyBonus = false;
    LogCapture Logged;

private:
    std::optional<Driver> _driver;
    Subscription _skipDailyBonus;
    Subscription _skipPrompts;
    std::vector<Json> _sent;
    std::vector<std::string> _expectedErrors;
};

}  // namespace velmora
