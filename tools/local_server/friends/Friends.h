#pragma once

#include "local_server/Feature.h"

namespace velmora::server {

class Table;
struct GameFinished;

/// Friendships, requests, blocks, presence, the feed and invitations. Bots answer whatever they are sent.
class Friends : public Feature {
public:
    enum class Presence { Offline, Online, Waiting, Playing };
    enum class Feed { Streak = 1, CanakOpened = 3, Congrats, Thanks, Welcome, WelcomeBack };

    std::vector<Account*> Of(const Account& account) const;
    bool AreFriends(const Account& one, const Account& other) const;
    Presence PresenceOf(const Account& account) const;

    /// Tells both, as an accepted request does.
    void Befriend(Account& one, Account& other);
    /// Answers false when they are friends already or the request is still open.
    bool Ask(Account& from, Account& to);
    void Invite(const Account& from, Account& guest, Table& table);
    void Tell(const Account& from, Account& to, Feed kind, Json details = Json::object());

    /// From now on bots also ask, invite, congratulate, come and go by themselves.
    void LetBotsSocialise();

private:
    void Start() override;
    void WhenAuthorising(Account& player, Json& reply) override;
    void WhenSessionOpened(Account& player) override;
    void WhenSessionClosed(Account& player) override { _reported.erase(player.Id); }

    void HandleAsk(Request& request);
    void HandleAnswer(Request& request, bool accepts);
    void HandleRemove(Request& request);
    void HandleBlock(Request& request);
    void HandleFeed(Request& request);
    void HandleInvite(Request& request);
    void WhenGameFinished(const GameFinished& game);

    Json& Requests() const;
    Json RequestsFor(const Account& player) const;
    bool DropRequest(const Account& from, const Account& to);
    Json& ListOf(Account& account, const char* list) const;
    bool HasBlocked(Account& player, const Account& other) const;
    Json BlockedIds(Account& player) const;
    Account* Named(const Request& request) const;
    /// One direction of a friendship.
    void Link(Account& player, Account& added);
    void ReportPresence();

    void AcceptLater(Account& from, Account& bot);
    void AnswerLater(Account& bot, int playerId, Feed kind);
    void MaybeAskAfterGame(Account& player, const GameFinished& game);
    void SeatLater(Account& bot, int tableId);
    void Socialise(Account& player);
    void SitDownSomewhere(Account& bot, Account& player);

    /// For each person in a session, the presence of each friend as last told.
    std::map<int, std::map<int, Presence>> _reported;
    bool _botsSocialise = false;
};

}  // namespace velmora::server
