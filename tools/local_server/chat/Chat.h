#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

class Table;

/// Relays lines and emoji to the whole table, and lets a bot answer now and then.
class Chat : public Feature {
public:
    /// How often a bot answers; tests set it to 0 or 1.
    double AnswerChance = 0.6;

    /// Perhaps, a moment later and if it is still at its table, the bot says one of these lines.
    void MaybeSay(Account& bot, const Json& lines);

private:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;

    void HandleLine(Request& request);
    void HandleEmoji(Request& request);
    void HandleMute(Request& request);
    Account* PickBot(const Table& table) const;
    const Json& AnswersTo(std::string text) const;
    void MaybeAnswer(Account& bot, const char* command, Json body);

    const Json _catalogue = ReadCatalogue("chat");
};

}  // namespace velmora::server
