/*
 * Feeds damaged copies of recorded server messages to the client, first in the lobby and then at a
 * table, and checks that it can still get back to a lobby after each batch. The constructor loads
 * the samples and the command names, Damaged makes one message from them, and Deliver raises it
 * directly on the network manager's event. Recover must follow each Deliver, since a batch can
 * leave the client in whatever state the messages led to.
 */
#include <fstream>

#include "faults/Faults.h"
#include "net/NetworkManager.h"
#include "support/TestFiles.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// Real messages of the local server, damaged. The sanitizers and the test's time limit are the judges.
class BadMessages : public Faults {
protected:
    // Command names are cut out of the header's text: a line with [] = "g_2" yields g_2, the six
    // characters of the search pattern being skipped. Both lists must end up with entries, because
    // Pick takes a remainder by their size.
    BadMessages() {
        std::ifstream samples(FixturePath("messages.jsonl"));
        for (std::string line; std::getline(samples, line);) _samples.push_back(Json::parse(line));

        std::ifstream catalogue(Assets::Root().parent_path() / "src/net/ServerCommands.h");
        for (std::string line; std::getline(catalogue, line);) {
            const size_t quote = line.find("[] = \"");
            if (quote != line.npos) _commands.push_back(line.substr(quote + 6, line.find('"', quote + 6) - quote - 6));
        }
        // One level above Error, replacing the Error level that the base constructor has just set.
        Log::SetPrintLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
    }

    void Deliver(int count) {
        for (int sent = 1; sent <= count; ++sent) {
            const Json message = Damaged();
            // Printed before delivery, cut to 600 characters, so that after a crash the last line
            // shows the message that caused it.
            if (std::getenv("VELMORA_TRACE")) fmt::print(stderr, "{:.600}\n", message.dump());
            // Past the socket, which many of these messages would close.
            Guarded("Message", [&] { NetworkManager::OnReadMessage.RaiseUnguarded(message); });
            // A frame follows only about every third message, so several can arrive within the
            // same frame.
            if (OneIn(3)) Game().Frame();
        }
        Game().Wait(1s);
        Logged.Clear();
    }

    /// Whatever the messages did, a restart must lead back to a working lobby.
    void Recover() {
        auto& tables = Game().Server().Get<server::Tables>();
        if (auto* table = tables.Of(Game().Server().Player())) table->Close();
        // Delayed showings and replies still on their way must not land in the new session.
        Game().Wait(6s);
        NetworkManager::Instance()->RestartApp(true);
        // The store's sheet is not the game's to close.
        for (Game().Wait(1s); Game().FindButton("store_cancel"); Game().Wait(1s)) Game().Tap("store_cancel");
        // Views above Login are hidden one at a time from the top. The loop also ends if Login is
        // not open at all.
        while (Game().Views().back() != "Login" && Game().IsOpen(ViewKey::Login)) {
            ViewManager::Instance()->OpenViews().back()->Hide();
        }
        Game().EnterLobby();
    }

private:
    // Works on a copy, so the samples stay whole. One message in four gets another command, which
    // brings a body to a handler it was not meant for. With 0 to 3 wounds, some bodies stay
    // intact. The command is written back last because a wound may have removed or replaced it,
    // and the message would then reach no handler.
    Json Damaged() {
        Json message = Pick(_samples);
        const std::string command = OneIn(4) ? Pick(_commands) : message["_c"].get<std::string>();
        for (int wounds = Below(4); wounds > 0; --wounds) Damage(message);
        message["_c"] = command;
        return message;
    }

    // Picks one element at random and goes down into a nested object or array three times in four,
    // otherwise hitting it as a whole. The victim is erased one time in five, else replaced, a
    // number mostly by another number so that it passes type checks. An empty container ends the
    // descent and that wound changes nothing.
    void Damage(Json& container) {
        if (container.empty()) return;
        const auto victim = std::next(container.begin(), Below(container.size()));
        if (victim->is_structured() && !OneIn(4)) return Damage(*victim);
        if (OneIn(5)) {
            container.erase(victim);
        } else {
            *victim = victim->is_number() && !OneIn(4) ? Pick(Numbers) : Pick(Others);
        }
    }

    // Includes the ends of the signed 32- and 64-bit ranges, a value past the signed 64-bit one, a
    // fraction, and 1e300, which fits no built-in integer.
    const std::vector<Json> Numbers{0,         -1,        1,         3,         4,         5,        105,
                                    106,       1000,      -1000,     0.5,       1e300,     80008001, 80008004,
                                    INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, UINT64_MAX};
    const std::vector<Json> Others{nullptr,
                                   true,
                                   7,
                                   "",
                                   "0",
                                   "<b>%s{0}{",
                                   "../../etc/passwd",
                                   std::string(10'000, 'W'),
                                   "9999-99-99 99:99:99",
                                   "0001-01-01 00:00:00",
                                   Json::array(),
                                   Json::object(),
                                   Json::array({nullptr, -1, "x"})};
    std::vector<Json> _samples;
    std::vector<std::string> _commands;
};

TEST_F(BadMessages, BreakNothingInTheLobbyOrAtTheTable) {
    constexpr int Batch = 125;
    ExpectError("");
    SignedInTableControls().Bots = server::BotPlay::Sensible;
    // Each round delivers two batches, so the brief run sends 4 * 2 * 125 = 1000 messages and the
    // full one 100,000.
    for (int round = Rounds(4, 400); round > 0; --round) {
        Deliver(Batch);
        Recover();
        Game().Server().Balances().Credit(Game().Server().Player(), server::Currency::Chips, 50'000);
        StartGame({});
        Deliver(Batch);
        Recover();
    }
}

}  // namespace
}  // namespace velmora
