/*
 * Relays chat lines, emoji and mutes, and lets the bots at a table answer now and then. Both
 * message handlers broadcast the player's own message first, then pick one bot, which may reply
 * after a short delay. MaybeSay looks for the bot's table and builds a line, while MaybeAnswer
 * rolls the chance and sets the timer for lines and emoji alike.
 */
#include "local_server/chat/Chat.h"

#include <algorithm>

#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

const Registration<Chat> registration("chat");

constexpr char Line[] = "tb_14", Emoji[] = "tb_16";
constexpr TimeSpan QuickestAnswer = 2s, SlowestAnswer = 4s;
constexpr int LongestMuteHours = 24 * 365;

Json LineFrom(const Table& table, const Account& sender, const std::string& text) {
    return {
        {"text", text}, {"senderUid", sender.UserId}, {"senderPos", table.SeatOf(sender)}, {"senderName", sender.Name}};
}

Json EmojiFrom(const Account& sender, int emojiId) {
    return {{"e_id", emojiId}, {"fb_id", sender.UserId}};
}

}  // namespace

void Chat::Start() {
    Handle(Line, &Chat::HandleLine);
    Handle(Emoji, &Chat::HandleEmoji);
    Handle("tb_18", [](Request& request) { request.Reply(); });
    Handle("xaa", &Chat::HandleMute);
}

void Chat::WhenAuthorising(Account&, Json& reply) {
    reply["argo_rev"] = _catalogue.at("word_list_revision");
}

void Chat::HandleLine(Request& request) {
    const Table* table = Server().Get<Tables>().Of(request.Player());
    if (!table) return request.Fail(GenericFailure);
    const std::string text = request.Text("text");
    table->Broadcast(Line, LineFrom(*table, request.Player(), text), &request);
    if (Account* bot = PickBot(*table)) MaybeSay(*bot, AnswersTo(text));
}

void Chat::HandleEmoji(Request& request) {
    const Table* table = Server().Get<Tables>().Of(request.Player());
    if (!table) return request.Fail(GenericFailure);
    table->Broadcast(Emoji, EmojiFrom(request.Player(), request.Int("e_id")), &request);
    if (Account* bot = PickBot(*table)) {
        MaybeAnswer(*bot, Emoji, EmojiFrom(*bot, Server().Random().Pick(_catalogue.at("emoji"))));
    }
}

/// Anyone may send it, since it only ever mutes its sender, and never shortens a mute.
void Chat::HandleMute(Request& request) {
    Account& player = request.Player();
    // The clamp treats negative hours as 0 and holds the end within a year, so a huge number
    // cannot overflow the date.
    const DateTime end = Clock::UtcNow() + std::chrono::hours(std::clamp(request.Int("h"), 0, LongestMuteHours));
    // Without an earlier mute, value_or makes both sides equal. With five hours still to run, a
    // request for one hour changes nothing.
    player.MutedUntil = std::max(end, player.MutedUntil.value_or(end));
    request.Reply();
}

Account* Chat::PickBot(const Table& table) const {
    // A copy, so removing the people from it leaves the table's own seating alone.
    auto bots = table.Players();
    std::erase_if(bots, [](const Account* player) { return !player->IsBot; });
    return bots.empty() ? nullptr : Server().Random().Pick(bots);
}

// Takes the text by value to lower it in place; cues therefore match only when the catalogue has
// them in lower case. A cue also matches inside a longer word, and the first answer with a match
// wins, so the catalogue's order matters. The result refers into the catalogue.
const Json& Chat::AnswersTo(std::string text) const {
    // The cast to unsigned char is needed because tolower is undefined for the negative values
    // that bytes beyond ASCII can have.
    for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto isInText = [&](const Json& cue) { return text.find(cue.get<std::string>()) != text.npos; };
    for (const Json& answer : _catalogue.at("answers")) {
        if (std::ranges::any_of(answer.at("cues"), isInText)) return answer.at("lines");
    }
    return _catalogue.at("small_talk");
}

void Chat::MaybeSay(Account& bot, const Json& lines) {
    if (const Table* table = Server().Get<Tables>().Of(bot)) {
        MaybeAnswer(bot, Line, LineFrom(*table, bot, Server().Random().Pick(lines)));
    }
}

void Chat::MaybeAnswer(Account& bot, const char* command, Json body) {
    if (!Server().Random().Chance(AnswerChance)) return;
    const TimeSpan delay = Server().Random().Between(QuickestAnswer, SlowestAnswer);
    // The bot is captured by reference and the command as a bare pointer, so both must outlive the
    // delay; Line and Emoji are constants that do. The body is fixed now, including the seat the
    // bot has at this moment.
    Server().Timers().After(delay, [this, &bot, tableId = bot.TableId, command, body = std::move(body)] {
        const Table* table = Server().Get<Tables>().Of(bot);
        // Drops the answer when the bot has left or changed tables meanwhile, so that it does not
        // turn up in another conversation.
        if (table && table->Id() == tableId) table->Broadcast(command, body);
    });
}

}  // namespace velmora::server
