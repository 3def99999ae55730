/*
 * Orders a product as one player, then presents altered, unknown and genuine receipts from two
 * connections to see who is credited and how often.
 */
#include <gtest/gtest.h>

#include "local_server/WireClient.h"
#include "platform/identity/Crypto.h"

namespace velmora::server {
namespace {

Json Receipt(const std::string& product) {
    const std::string data = Json{{"transaction", "t1"}, {"product", product}, {"tag", "order"}}.dump();
    return {{"o_id", "order"}, {"item_id", product}, {"js_d", data}, {"sign", "simulated:" + Crypto::Sha256Hex(data)},
            {"t_id", "t1"},    {"p_tag", "order"}};
}

TEST(ServerShop, AReceiptIsGoodForItsOwnProductOnceAndForWhoeverOrderedIt) {
    LocalServer server{TestServerOptions()};
    WireClient buyer{server}, other{server};
    buyer.SignIn("buyer");
    // Player() follows the latest sign-in, so the buyer's account is bound before the other player
    // signs in.
    const Account& account = server.Player();
    const auto before = account.Chips;
    other.SignIn("other");
    buyer.Ask("ia_1", {{"or_s", "order"}, {"pr_id", "velmora.chips.1"}});

    // Alters one field at a time. These attempts come before the genuine receipt because that one
    // uses up the order.
    for (const char* key : {"item_id", "t_id", "sign"}) {
        Json forged = Receipt("velmora.chips.1");
        forged[key] = "velmora.chips.8";
        EXPECT_EQ(buyer.Ask("ia_3", forged).at("result"), 80008003) << key;
    }
    EXPECT_EQ(buyer.Ask("ia_3", Receipt("nothing")).at("result"), 80008002);
    EXPECT_EQ(other.Ask("ia_3", Receipt("velmora.chips.1")).at("result"), 0);
    EXPECT_EQ(buyer.Ask("ia_3", Receipt("velmora.chips.1")).at("result"), 80008001);
    // The other player handed in the receipt, yet the 50'000 chips go to the buyer.
    EXPECT_EQ(account.Chips, before + 50'000);
    EXPECT_EQ(server.Player().Chips, before);
}

}  // namespace
}  // namespace velmora::server
