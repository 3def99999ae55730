#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "local_server/base/Account.h"

namespace velmora::server {

/// One event for each record type. A feature declares the records it raises in its own header.
class EventHub {
public:
    template <class Record>
    Event<Record>& Of() {
        auto& event = _events[typeid(Record)];
        if (!event) event = std::make_shared<Event<Record>>();
        return *static_cast<Event<Record>*>(event.get());
    }

    template <class Record>
    void Raise(const Record& record) {
        Of<Record>().Raise(record);
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _events;
};

/// A person has registered; raised before the first authorisation.
struct AccountCreated {
    Account* Player;
};

enum class Currency { Chips, Gems, RewardTokens, Xp, VipPoints };

/// Raised for bots too.
struct BalanceChanged {
    Account* Player;
    Currency Kind;
    std::int64_t Before;
    std::int64_t After;
};

/// A store purchase was verified and its goods handed over.
struct PurchaseCredited {
    Account* Buyer;
    /// The buyer, unless it was a gift.
    Account* Receiver;
    /// The product's record as the client gets it.
    Json Product;
};

}  // namespace velmora::server
