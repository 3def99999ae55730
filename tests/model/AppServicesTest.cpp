/*
 * Checks which versions may play and when a coupon link turns into a request. The version cases
 * feed authorisation replies to a singleton, whose state carries over from one reply to the next.
 * The link cases open a link, let frames pass and search the sent text for co_1; reading that text
 * also empties it, so each check sees what came since the one before.
 */
#include <gmock/gmock.h>

#include "core/DeviceServices.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/app/DeepLinkManager.h"
#include "model/app/VersionManager.h"
#include "support/WiredNetwork.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(VersionGate, ComparesPartsAsNumbers) {
    const LogCapture log;
    // As text, 1.4.10 would sort below 1.4.9. An empty requirement lets 1.5 through, while a
    // different number of parts is refused, even for 1.5 against 1.0.0.
    for (const auto& [version, required, allowed] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"1.4.10", "1.4.9", true},
             {"2.0.0", "1.9.9", true},
             {"2.0.0", "2.0.0", true},
             {"1.5", "", true},
             {"2.0.0", "2.0.1", false},
             {"1.5", "1.0.0", false},
             {"1.2.3", "1.2", false},
             {"1.2.3", "1.2.x", false},
         }) {
        EXPECT_EQ(VersionManager::CanPlay(version, required), allowed) << version << " against " << required;
    }
    EXPECT_TRUE(log.Contains("Exception at canPlay 1.2.3 : 1.2.x"));
}

TEST(VersionGate, KeepsAPlatformsVersionsUntilAReplyNamesIt) {
    auto* gate = VersionManager::Instance();
    gate->Authorized(Json::parse(R"({"android": {"min": "99.0.0"}})"));
    // This reply does not name android, so the minimum of 99.0.0 stays in force. The next one
    // names it without a minimum, which lifts the block.
    gate->Authorized(Json::parse(R"({"ios": {"min": "0.0.1"}})"));
    EXPECT_FALSE(gate->CanPlay());
    gate->Authorized(Json::parse(R"({"android": {"latest": "99.0.0"}, "ios": {"min": "99.0.0"}})"));
    EXPECT_TRUE(gate->CanPlay());
}

class CouponLinks : public WiredNetwork {
protected:
    CouponLinks() {
        DeepLinkManager::Instance();
        Connect();
    }

    static void Open(const char* link) {
        DeviceServices::Links->Open(link);
        Frame(1.1s);
    }
    void SignIn() {
        UserManager::Instance()->Authorized({});
        Authorize();
        UserActionEvents::WhenUserAuthorized.Raise();
        // Reading here discards the sign-in traffic, so that later checks see coupon requests
        // alone.
        Sent();
    }
};

TEST_F(CouponLinks, TheLastOneWaitsForTheAuthorisation) {
    Open("velmora://coupon/FIRST");
    Open("velmora://coupon/SECOND?from=mail");
    EXPECT_THAT(Sent(), Not(HasSubstr("co_1")));
    SignIn();
    // The request leaves between 0.9 and 1.1 seconds after sign-in, and the query stays part of
    // the code.
    Frame(0.9s);
    EXPECT_THAT(Sent(), Not(HasSubstr("co_1")));
    Frame(0.2s);
    EXPECT_THAT(Sent(), AllOf(HasSubstr(R"("code":"SECOND?from=mail")"), Not(HasSubstr("FIRST"))));

    // The code was used up by the first sign-in, so a second one sends nothing.
    SignIn();
    Frame(1.1s);
    EXPECT_THAT(Sent(), Not(HasSubstr("co_1")));
}

TEST_F(CouponLinks, OtherLinksAreIgnored) {
    SignIn();
    // The host is matched by case, and both scheme and host must fit. An empty code, as below, is
    // still sent.
    for (const char* link : {"velmora://Coupon/A", "velmora://gift/A", "https://coupon/A", "coupon"}) Open(link);
    EXPECT_THAT(Sent(), Not(HasSubstr("co_1")));
    Open("velmora://coupon/");
    EXPECT_THAT(Sent(), HasSubstr(R"("code":"")"));
}

}  // namespace
}  // namespace velmora
