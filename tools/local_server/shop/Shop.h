#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

/// Something that can be bought through the platform store.
struct Goods {
    /// As the client gets it; its "price" and "vip_points" are booked to the buyer.
    Json Product;
    /// Runs once for each paid transaction, after the verdict has been sent.
    std::function<void(Account& buyer, Account& receiver)> Deliver;
    /// Asked when an order is placed; what has been paid for is delivered regardless.
    std::function<bool(Account& buyer)> IsOnSale = [](Account&) { return true; };
    bool CanBeGifted = false;
};

/// Keeps the orders, and credits each store transaction once. It sells chips, gems and the deal itself.
class Shop : public Feature {
public:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;

    /// Puts another feature's goods on sale; call it from Start.
    void Sell(const std::string& storeProductId, Goods goods) { _goods[storeProductId] = std::move(goods); }

private:
    void CreateOrder(Request& request);
    void Verify(Request& request);
    void DeliverPackage(const Json& product, Account& buyer, Account& receiver);
    Json DescribeDeal(Account& player);

    const Json _catalogue = ReadCatalogue("shop");
    std::map<std::string, Goods> _goods;
};

}  // namespace velmora::server
