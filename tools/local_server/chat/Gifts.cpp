/*
 * Charges a player for a gift and shows it to everyone at the table. Both commands find the
 * sender's table, settle who receives the gift and pass that to Give, which looks up the price,
 * debits the sender, broadcasts the announcement and may have a bot say thanks through Chat.
 * Nothing is broadcast unless the debit succeeds, and no gift is stored here.
 */
#include <algorithm>

#include "local_server/chat/Chat.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

/// Sells the gifts of the catalogue and announces them to the whole table.
class Gifts : public Feature {
    void Start() override {
        Handle("tb_2", &Gifts::SendToPlayer);
        Handle("tb_3", &Gifts::SendToTable);
    }

    void WhenAuthorising(Account&, Json& reply) override { reply["gift_list"] = _catalogue.at("gifts"); }

    void SendToPlayer(Request& request) {
        const Table* table = Server().Get<Tables>().Of(request.Player());
        if (!table) return request.Fail(GenericFailure);
        const auto players = table->Players();
        // The receiver must be among the players of the sender's own table; an id from elsewhere
        // is refused before any chips move.
        const auto receiver = std::ranges::find(players, request.Text("fb_id"), &Account::UserId);
        if (receiver == players.end()) return request.Fail(GenericFailure);
        Give(request, *table, {*receiver}, {{"recv_fb_id", (*receiver)->UserId}, {"recv_name", (*receiver)->Name}});
    }

    void SendToTable(Request& request) {
        const Table* table = Server().Get<Tables>().Of(request.Player());
        if (!table || table->Players().empty()) return request.Fail(GenericFailure);
        Give(request, *table, table->Players(), Json::object());
    }

    // Needs at least one receiver, because one is picked at random at the end; both callers see to
    // that.
    void Give(Request& request, const Table& table, const std::vector<Account*>& receivers, Json announcement) {
        Account& sender = request.Player();
        const int giftId = request.Int("gift_id");
        // The price is per receiver, so a gift of 100 chips for four players debits 400. An
        // unknown id has no price and fails before the debit is tried.
        const auto price = PriceOf(giftId);
        // The sender's client asks for its new balance itself.
        if (!price ||
            !Server().Balances().Debit(sender, Currency::Chips, *price * std::ssize(receivers), Notify::Silent)) {
            return request.Fail(GenericFailure);
        }
        announcement.update({{"gift_id", giftId}, {"send_fb_id", sender.UserId}, {"send_name", sender.Name}});
        table.Broadcast(request.Command(), announcement, &request);

        Account* receiver = Server().Random().Pick(receivers);
        if (receiver->IsBot) Server().Get<Chat>().MaybeSay(*receiver, _catalogue.at("thanks"));
    }

    std::optional<std::int64_t> PriceOf(int giftId) const {
        for (const Json& gift : _catalogue.at("gifts")) {
            if (gift.at("id") == giftId) return gift.at("price").get<std::int64_t>();
        }
        return std::nullopt;
    }

    const Json _catalogue = ReadCatalogue("gifts");
};

const Registration<Gifts> registration("gifts");

}  // namespace
}  // namespace velmora::server
