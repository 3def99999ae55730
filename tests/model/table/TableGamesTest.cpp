// Whole games against the local server, over the real socket and with no screens.

#include <gmock/gmock.h>

#include "app/dispatch/ActionDispatcher.h"
#include "app/dispatch/LobbyActionDispatcher.h"
#include "app/dispatch/UserActionDispatcher.h"
#include "drive/ServerLink.h"
#include "engine/base/Random.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/Strategy.h"
#include "local_server/tables/Tables.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "support/LogCapture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using server::BotPlay;
using testing::UnorderedElementsAreArray;
namespace strategy = server::strategy;

constexpr Seconds FrameLength = 200ms;
// Counted in virtual time, so the limit is 9000 frames of 200ms and not half an hour of waiting.
constexpr Seconds LongestWait = 30min;

// How the local player acts: finishes when possible, draws and throws without finishing, or makes
// no move.
enum class Play { ToWin, NeverFinish, Not };

class TableGames : public testing::Test {
protected:
    TableGames() {
        // The fixed calendar and the two seeds make a run repeatable.
        Clock::UseVirtualCalendar(DateTime(std::chrono::days(20'000)));
        Random::Seed(1);
        Configuration::Current().BuildKey = "table-games";
        Configuration::Current().UseDesktopPrograms = false;
        link.StartServer({.BuildKey = "table-games", .Seed = 7});
        // With both switches off, a game starts when Start() asks for it and a table holds just
        // the bots that Enter() was given.
        Controls().StartsUnasked = false;
        Controls().BotsFillSeats = false;

        Scene::Root()->AddChild("views", false)->Add<ViewManager>();
        SceneObject* dispatchers = Scene::Root()->AddChild("dispatchers");
        dispatchers->Add<UserActionDispatcher>();
        dispatchers->Add<LobbyActionDispatcher>();
        dispatchers->Add<ActionDispatcher>();
        user = UserManager::Instance();
        game = GameManager::Instance();
        // Has to precede SignIn, because the login depends on these handlers: OnConnected sends
        // PreAuth, and OnPreAuthReady sends CheckUser.
        StandInForTheScreens();
        SignIn();
        Server().Balances().Credit(Server().Player(), server::Currency::Chips, 100'000);
    }
    // The body runs before the members are destroyed, so the scene shuts down while the server
    // link and the subscriptions still exist.
    ~TableGames() override { Scene::Quit(); }

    server::LocalServer& Server() const { return link.Server(); }
    server::TableControls& Controls() const { return Server().Get<server::Tables>().Controls(); }
    /// The server's game; null between games, and once the player has left.
    const server::Game* Truth() const {
        const server::Table* table = Server().Get<server::Tables>().Of(Server().Player());
        return table ? table->CurrentGame() : nullptr;
    }

    // One round of the whole system: time moves, the link delivers what is under way, then the
    // scene reacts to it.
    void Frame() {
        Clock::Advance(FrameLength);
        link.Settle();
        Scene::Step();
    }

    void Until(const std::function<bool()>& condition) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // On a timeout the captured errors go into the exception, as the reason is usually among
        // them.
        for (Seconds waited{}; !condition(); waited += FrameLength) {
            if (waited > LongestWait) throw std::runtime_error("waited in vain\n" + log.Errors());
            Frame();
        }
    }

    void SignIn() {
        user->Init();
        Frame();
        LoginManager::Instance()->TryGuestAuth();
        Until([&] { return user->IsAuthorized(); });
    }

    // Opens a table on the server and joins it through the client, returning once the model shows
    // the table's id. With sit false the player just watches.
    server::Table& Enter(const server::TableSettings& settings, int bots, bool sit = true) {
        server::Table& table = Server().Get<server::Tables>().Open(settings, bots);
        LobbyServices::JoinTable(table.Id(), sit);
        Until([&] { return game->TableId() == table.Id(); });
        return table;
    }

    void Start() {
        TableServices::StartGame();
        Until([&] { return game->GameActive(); });
    }

    /// Plays until the condition holds, comparing the model with the server after every frame.
    void PlayUntil(Play play, const std::function<bool()>& condition) {
        Until([&] {
            ExpectSameTable();
            // A failed comparison also ends the loop; otherwise the same mismatch would be
            // reported for every frame up to the time limit.
            if (HasFailure() || condition()) return true;
            if (play != Play::Not && Truth()) Move(play);
            return false;
        });
    }

    void PlayOut(Play play) {
        // GameActive alone is not enough: the state becomes Unstated only when the ending has been
        // closed, a second after OnGameFinished.
        PlayUntil(play, [&] { return !game->GameActive() && game->State() == GameState::Unstated; });
        Frame();
        // Every completed game is also checked for the account's chips and for an empty error log.
        EXPECT_EQ(user->Chips(), Server().Player().Chips);
        EXPECT_EQ(log.Errors(), "");
    }

    void ExpectSameTable() const {
        const server::Game* truth = Truth();
        // The two sides need not end a game in the same frame, so they are compared only while
        // both have one.
        if (!truth || !game->GameActive()) return;
        EXPECT_EQ(game->CurrentPos(), truth->Turn());
        EXPECT_EQ(game->TilesLeft(), truth->TilesLeft());
        EXPECT_EQ(game->GostergeId(), truth->Rules().Indicator());
        for (int seat = 0; seat < TableSeatCount; ++seat)
            EXPECT_EQ(IdsOf(game->ThrownCards()[seat]), truth->Pile(seat));
        if (game->IsSpectating()) return;
        // Discard piles must match in order, but a hand may be arranged differently on the client,
        // so its order is ignored.
        EXPECT_THAT(IdsOf(game->Cards()), UnorderedElementsAreArray(truth->Hand(game->MyPosition())));
        if (game->State() == GameState::MyTurn) EXPECT_EQ(game->NextInStack(), truth->NextInStack());
    }

    void ExpectSameChips(const server::Table& table) const {
        EXPECT_EQ(game->Canak(), table.Canak());
        // Stops this method when the lists differ in size, before PlayerAt is asked for a seat
        // that the server may have empty.
        ASSERT_EQ(game->Players().size(), table.Players().size());
        for (const PlayerPtr& player : game->Players()) EXPECT_EQ(player->Chips, table.PlayerAt(player->Pos)->Chips);
    }

    // Declared first, so it already captures while the link is built and is the last of these
    // members to go.
    LogCapture log;
    ServerLink link;
    UserManager* user;
    GameManager* game;
    EndingPtr lastEnding;
    int dryStacks = 0;

private:
    void StandInForTheScreens() {
        _screens.push_back(UserManager::OnPreAuthReady.Subscribe([] { UserServices::CheckUser(true, {}, {}); }));
        _screens.push_back(NetworkManager::OnConnected.Subscribe([] { UserServices::PreAuth(); }));
        // Stacking and dealing end at once here. The model waits for these two calls before it
        // lets anyone play.
        _screens.push_back(GameManager::OnGameStarted.Subscribe([this] { game->OnDeckReady(); }));
        _screens.push_back(GameManager::OnDealReady.Subscribe([this] { game->OnDealingCompleted(); }));
        _screens.push_back(GameManager::OnPlayerThrown.Subscribe(
            [this](int, int next, int, bool, bool) { game->CheckStateAfterThrow(next); }));
        _screens.push_back(GameManager::OnGameEndedNoTilesLeft.Subscribe([this] { ++dryStacks; }));
        _screens.push_back(GameManager::OnGameFinished.Subscribe([this](const EndingPtr& ending) {
            lastEnding = ending;
            // Stands for an ending animation of one second, five frames. The lambda holds its own
            // pointer, so the ending lives until it is closed, even if lastEnding has moved on.
            game->After(1s, [this, ending] { game->OnEndingAnimationEnded(ending); });
        }));
    }

    // Makes at most one move per frame, choosing it from the server's game rather than from the
    // model under test. Drawing passes null because there is no card on a screen.
    void Move(Play play) {
        const server::Game& truth = *Truth();
        if (game->State() == GameState::MyTurn) {
            if (play == Play::ToWin && strategy::ChooseTake(truth) == server::TakeFrom::Left) {
                game->OnTakenFromDiscard(nullptr);
            } else {
                game->OnTakenFromDeck(nullptr);
            }
        } else if (game->CanThrow()) {
            const auto finish = strategy::FindFinish(truth, game->MyPosition());
            if (finish && play == Play::ToWin) return TableServices::Finish(finish->Thrown, finish->Hand);
            const int tile = strategy::ChooseThrow(truth);
            // A throw has a local half that no message does: the state changes and the tile leaves
            // the hand before the server is told. Without it the hand comparison would find a tile
            // too many.
            game->ChangeState(GameState::Throwing);
            game->RemoveCardFromHand(tile);
            TableServices::Throw(tile);
        }
    }

    // Last member, so it is destroyed first and no handler outlives the fields it uses through
    // this.
    std::vector<Subscription> _screens;
};

struct TableKind {
    const char* Name;
    server::TableSettings Settings;
    int Bots;
};

// GoogleTest builds the test names from this text through PrintToStringParamName, so the names
// must be unique and made of letters, digits or underscores.
void PrintTo(const TableKind& kind, std::ostream* out) {
    *out << kind.Name;
}

class EveryKindOfTable : public TableGames, public testing::WithParamInterface<TableKind> {};

TEST_P(EveryKindOfTable, IsPlayedToAWinALossADryStackAndALeave) {
    const server::Table& table = Enter(GetParam().Settings, GetParam().Bots);
    Controls().NextDeal = server::Deal{.Indicator = server::TileId(server::Red, 7)};

    // Against bots that never finish, a stack may still run dry first.
    Controls().Bots = BotPlay::Passive;
    // A dry stack ends a game without OnGameFinished, leaving lastEnding null, and another game is
    // tried, up to ten in all.
    for (int games = 0; games < 10; ++games) {
        Start();
        if (games == 0) EXPECT_EQ(game->IsColoredThisRound(), GetParam().Settings.IsColored);
        PlayOut(Play::ToWin);
        if (lastEnding) break;
        // The seats show only the plain cost refunded, also after a coloured round.
        TableServices::SyncTable();
        Frame();
    }
    ASSERT_TRUE(game->WonLastGame());
    ExpectSameChips(table);

    Controls().Bots = BotPlay::Sensible;
    Start();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 45 || !game->GameActive(); });
    // If nobody has won by the time fewer than 45 tiles are left, a win is arranged for the first
    // player in the list, so this part cannot run dry.
    if (game->GameActive()) Controls().NextBotWin = {.Seat = table.SeatOf(*table.Players().front())};
    PlayOut(Play::NeverFinish);
    EXPECT_FALSE(game->WonLastGame());
    ExpectSameChips(table);

    Controls().Bots = BotPlay::Passive;
    // The games at the top may already have counted some.
    dryStacks = 0;
    Start();
    PlayOut(Play::NeverFinish);
    EXPECT_EQ(dryStacks, 1);
    EXPECT_EQ(game->PlayerState(), PlayerState::InCountdown);

    const std::int64_t beforeLeaving = user->Chips();
    Start();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 45; });
    TableServices::Leave();
    // The player has left the table, so Truth() is null and nothing is compared; the model only
    // has to settle.
    PlayOut(Play::Not);
    EXPECT_TRUE(game->IsSpectating());
    // At most, not equal: the stake paid at the start comes on top of the penalty.
    EXPECT_LE(user->Chips(), beforeLeaving - game->LeavePenalty());
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryKindOfTable,
                         testing::Values(TableKind{"Two", {}, 1}, TableKind{"Three", {}, 2}, TableKind{"Four", {}, 3},
                                         TableKind{"Duel", {.IsDuel = true}, 1},
                                         TableKind{"Teamed", {.IsTeamed = true}, 3},
                                         TableKind{"Quick", {.IsQuick = true}, 3},
                                         TableKind{"Coloured", {.IsColored = true}, 3},
                                         TableKind{"Multiplier", {.IsCarpanli = true}, 3}),
                         testing::PrintToStringParamName());

TEST_F(TableGames, TheGameGoesOnWithoutALeaverAndEndsWithTheLast) {
    Controls().Bots = BotPlay::Passive;
    server::Table& table = Enter({}, 2);
    Start();
    // Waiting for a turn that is not the local player's ensures that a bot holds it, and that bot
    // leaves in the middle of its turn.
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 58 && !game->MyTurn(); });
    table.Leave(*table.PlayerAt(Truth()->Turn()), server::LeaveReason::Normal);
    Frame();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 50; });

    // A copy, since the next call changes the table's own list. Two bots joined and one has left,
    // so the bot found here is the last opponent.
    const std::vector<server::Account*> players = table.Players();
    table.Leave(**std::ranges::find(players, true, &server::Account::IsBot), server::LeaveReason::Normal);
    PlayOut(Play::Not);
    ExpectSameChips(table);
    EXPECT_EQ(game->PlayerState(), PlayerState::WaitingPlayers);
}

TEST_F(TableGames, AnIdlePlayerIsPlayedForAndThenRemoved) {
    Controls().Bots = BotPlay::Passive;
    Enter({.IsQuick = true}, 1);
    Start();
    PlayOut(Play::Not);
    EXPECT_TRUE(game->IsSpectating());
    // The client reports its own time-out with g_5, once for each idle turn until the limit
    // removes the player.
    EXPECT_EQ(std::ssize(Server().Controls().Received("g_5")), Controls().IdleTurnLimit);
    EXPECT_THAT(Server().Controls().Received("g_9"), testing::IsEmpty()) << "the two timers disagreed";
}

TEST_F(TableGames, AWatcherFollowsTheGame) {
    const server::Table& table = Enter({}, 4, false);
    TableServices::SyncTable();
    Frame();
    EXPECT_EQ(game->PlayerState(), PlayerState::Spectating);
    // PlayUntil goes on comparing turn, tiles left, indicator and piles for a watcher, but skips
    // the hand, which a watcher does not have.
    PlayOut(Play::Not);
    ExpectSameChips(table);
    EXPECT_EQ(user->TablesPlayed(), 0);
}

TEST_F(TableGames, ASnapshotRepairsADamagedModel) {
    Controls().Bots = BotPlay::Passive;
    const server::Table& table = Enter({}, 3);
    Start();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 40 && game->CanThrow(); });

    // These five calls spoil the hand, piles, turn and state on purpose. One snapshot must bring
    // all of it back, and PlayOut then compares every frame up to the win.
    game->SyncHand({1, 2, 3});
    game->SyncThrown({{}, {5}, {}, {}});
    game->PlayerTake(NoTile, TakeLocation::Deck, 2);
    game->TableShuffled({}, 3, NoSeat);
    game->Reset();
    TableServices::SyncTable();
    Frame();
    EXPECT_TRUE(game->CanThrow());
    ExpectSameChips(table);
    PlayOut(Play::ToWin);
}

TEST_F(TableGames, TheGameIsRestoredByAReconnectAndByANewLogin) {
    Controls().Bots = BotPlay::Passive;
    Enter({}, 3);
    Start();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 44 && !game->MyTurn(); });

    // The emptied hand shows whether the reconnect really restores the game, since PlayUntil
    // compares hands from its first pass on.
    game->SyncHand({});
    UserServices::Reconnect(user->AuthKey(), user->FbUid());
    Frame();
    PlayUntil(Play::NeverFinish, [&] { return game->TilesLeft() < 38; });

    // Goes further than the reconnect: the model loses its game, and signing in alone must bring
    // it back, marked as needing a sync.
    NetworkManager::Instance()->RestartApp(false);
    EXPECT_FALSE(game->GameActive());
    SignIn();
    EXPECT_TRUE(game->RequiresSyncAtStart());
    EXPECT_TRUE(game->GameActive());
    EXPECT_TRUE(game->IsSendingHandsEnabled());
    TableServices::SyncTable();
    Frame();
    PlayOut(Play::ToWin);
}

}  // namespace
}  // namespace velmora
