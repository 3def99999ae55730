/*
 * Sells goods that are paid for through the platform store, in two steps. CreateOrder books who
 * buys which product for whom; Verify checks the signed payment, finds that order, delivers the
 * goods and records the transaction. Both look products up in a table that Start fills and that
 * other features extend through Sell. Orders and transactions lie in shared state, while the
 * progress of the limited deal lies in the buyer's own. DescribeDeal also starts the next deal,
 * when a player signs in after the period is over.
 */
#include "local_server/shop/Shop.h"

#include <openssl/sha.h>

#include "local_server/levels/Levels.h"

namespace velmora::server {
namespace {

const Registration<Shop> registration("shop");

constexpr int ProcessedBefore = 80008001;
constexpr int ProductNotFound = 80008002;
constexpr int SignatureInvalid = 80008003;
constexpr int GemCategory = 2;

/// The checksum with which the desktop's store signs.
std::string SignatureOf(const std::string& purchaseData) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(purchaseData.data()), purchaseData.size(), digest.data());
    std::string signature = "simulated:";
    // Two digits per byte, so 10 becomes "0a" and the length is the same for every digest.
    for (const unsigned char byte : digest) signature += fmt::format("{:02x}", byte);
    return signature;
}

/// Whether the store has signed exactly the transaction, product and tag that the request names.
bool IsGenuine(const Request& request) {
    const std::string data = request.Text("js_d");
    const Json claimed{
        {"transaction", request.Text("t_id")}, {"product", request.Text("item_id")}, {"tag", request.Text("p_tag")}};
    // Unparsable data gives a discarded value instead of an exception and so equals nothing. The
    // comparison is of parsed values: spacing and key order do not matter, but an additional field
    // does.
    return request.Text("sign") == SignatureOf(data) && Json::parse(data, nullptr, false) == claimed;
}

}  // namespace

void Shop::Start() {
    Handle("ia_1", &Shop::CreateOrder);
    Handle("ia_3", &Shop::Verify);

    for (const Json& product : _catalogue.at("products")) {
        // Each entry binds its own copy of the product, and the Shop passes buyer and receiver
        // later. Gem packages cannot be gifted.
        Sell(product.at("product_id"), {.Product = product,
                                        .Deliver = std::bind_front(&Shop::DeliverPackage, this, product),
                                        .CanBeGifted = product.at("product_category_id") != GemCategory});
    }

    const Json& deal = _catalogue.at("deal").at("product");
    // The flag is set on the buyer's account, where isDealOpen and DescribeDeal read it, and stays
    // until DescribeDeal starts the next deal.
    const auto deliverDeal = [this, deal](Account& buyer, Account& receiver) {
        StateOf(buyer)["deal_bought"] = true;
        DeliverPackage(deal, buyer, receiver);
    };
    const auto isDealOpen = [this](Account& buyer) { return !StateOf(buyer).value("deal_bought", false); };
    Sell(deal.at("product_id"), {deal, deliverDeal, isDealOpen});
}

void Shop::WhenAuthorising(Account& player, Json& reply) {
    reply["prod"] = _catalogue.at("products");
    reply["deal"] = DescribeDeal(player);
    reply["can_gc"] = true;
}

Json Shop::DescribeDeal(Account& player) {
    const Json& deal = _catalogue.at("deal");
    const std::chrono::hours lasts(deal.at("lasts_hours").get<int>());
    const std::chrono::hours period(deal.at("every_hours").get<int>());
    Json& state = StateOf(player);
    // With a deal that lasts 24 hours in a period of 72, the offer shows until hour 24 and the
    // player waits until hour 72. The first sign-in after that opens a deal with the next id, and
    // its period counts from that sign-in.
    if (!state.contains("deal_began") || Clock::UtcNow() >= FromUnixSeconds(state.at("deal_began")) + period) {
        state["deal_id"] = state.value("deal_id", 0) + 1;
        state["deal_began"] = UnixSeconds(Clock::UtcNow());
        state["deal_bought"] = false;
    }

    const DateTime began = FromUnixSeconds(state.at("deal_began"));
    // Buying early does not bring the next deal forward: the wait still ends one period after this
    // deal began.
    if (state.at("deal_bought").get<bool>() || Clock::UtcNow() >= began + lasts) {
        return {{"wait", true}, {"next_available_at", ShortDateText(began + period)}};
    }
    const Json& product = deal.at("product");
    const Json data{{"id", state.at("deal_id")},
                    {"product_id", product.at("product_id")},
                    {"chips", product.at("amount")},
                    {"normal_chips", product.at("normal_amount")},
                    {"expires_at", ShortDateText(began + lasts)},
                    {"price", product.at("price_label")}};
    return {{"data", data}, {"product", product}};
}

void Shop::CreateOrder(Request& request) {
    Account& buyer = request.Player();
    const std::string orderId = request.Text("or_s");
    const std::string productId = request.Text("pr_id");
    const auto goods = _goods.find(productId);
    const Account* receiver = request.Has("g_p_id") ? Server().Accounts().Find(request.Int("g_p_id")) : &buyer;
    Json& orders = SharedState()["orders"];
    // The order of the tests matters: the product must be found before IsOnSale is called on it,
    // and the receiver must exist before its id is stored. An order id that is already booked is
    // refused, so it cannot be overwritten.
    if (goods == _goods.end() || !goods->second.IsOnSale(buyer) || !receiver || orders.contains(orderId) ||
        (receiver != &buyer && !goods->second.CanBeGifted)) {
        return request.Fail(GenericFailure);
    }
    orders[orderId] = {{"product", productId}, {"buyer", buyer.Id}, {"receiver", receiver->Id}};
    request.Reply({{"or_s", orderId}, {"pr_id", productId}});
}

void Shop::Verify(Request& request) {
    const std::string orderId = request.Text("o_id");
    const std::string productId = request.Text("item_id");
    const std::string transactionId = request.Text("t_id");
    Json verdict{{"o_id", orderId}, {"item_id", productId}, {"t_id", transactionId}};
    const auto goods = _goods.find(productId);
    if (!IsGenuine(request)) return request.Fail(SignatureInvalid, verdict);
    // A client that repeats a processed transaction gets this code, and nothing is delivered a
    // second time.
    if (SharedState()["transactions"].contains(transactionId)) return request.Fail(ProcessedBefore, verdict);
    if (goods == _goods.end()) return request.Fail(ProductNotFound, verdict);

    // The order says whose it is, whoever is signed in by now. Without one, the payer still gets what was paid for.
    Account* buyer = &request.Player();
    Account* receiver = buyer;
    Json& orders = SharedState()["orders"];
    // An order counts only if it names the product that was paid for. If its buyer's account is
    // gone, the payer takes that place; if the receiver's is gone, the buyer does.
    if (orders.contains(orderId) && orders.at(orderId).at("product") == productId) {
        if (Account* found = Server().Accounts().Find(orders.at(orderId).at("buyer"))) buyer = found;
        receiver = Server().Accounts().Find(orders.at(orderId).at("receiver"));
        if (!receiver) receiver = buyer;
    }

    const Json& product = goods->second.Product;
    goods->second.Deliver(*buyer, *receiver);
    // Recorded after the delivery, so a delivery that throws leaves the transaction open for
    // another try.
    SharedState()["transactions"][transactionId] = orderId;
    // Goods without a price or VIP points count as 0.
    buyer->MoneySpent += product.value("price", 0);
    Server().Balances().Credit(*buyer, Currency::VipPoints, product.value("vip_points", 0));
    Server().Events().Raise(PurchaseCredited{buyer, receiver, product});
    // The verdict makes the client let go of the transaction, so the credit has to be on disk first.
    Server().Accounts().Save();
    if (receiver != buyer) verdict["gifted_user"] = receiver->Name;
    request.Reply(verdict);
}

void Shop::DeliverPackage(const Json& product, Account& buyer, Account& receiver) {
    const std::int64_t amount = product.at("amount");
    if (product.at("product_category_id") == GemCategory) {
        return Server().Balances().Credit(receiver, Currency::Gems, amount);
    }
    // The buyer's VIP level sets the bonus, even on a gift. Gems have returned above and get none.
    const int bonusPercent = Server().Get<Vip>().LevelOf(buyer).at("purchase_reward");
    // Whole numbers, rounded down: 1050 chips at 15 percent give 15750 / 100 = 157 more, so 1207.
    // Dividing first would give just 150 more.
    Server().Balances().Credit(receiver, Currency::Chips, amount + amount * bonusPercent / 100);
    if (&receiver == &buyer) return;
    Server().Push(receiver, "us_47", {{"product", product}, {"buyer", buyer.Name}, {"current_chips", receiver.Chips}});
}

}  // namespace velmora::server
