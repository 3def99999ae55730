// Commands that set a table up, to look at a situation that would otherwise take luck.
#include <cmath>

#include "drive/Driver.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/Tables.h"
#include "model/table/GameManager.h"

namespace velmora {
namespace {

using server::TableSettings;

struct NewTable {
    TableSettings Settings;
    /// What the çanak holds before the first game adds to it.
    std::int64_t Canak = 0;
};

NewTable ReadSettings(DriverCommand::Arguments& arguments) {
    static const std::map<std::string, bool TableSettings::*> Rules{
        {"teamed", &TableSettings::IsTeamed},           {"duel", &TableSettings::IsDuel},
        {"colored", &TableSettings::IsColored},         {"quick", &TableSettings::IsQuick},
        {"startable", &TableSettings::IsStartable},     {"carpanli", &TableSettings::IsCarpanli},
        {"double_canak", &TableSettings::IsDoubleCanak}};
    NewTable table;
    while (!arguments.IsEmpty()) {
        const std::string rule = arguments.Word();
        if (rule == "canak") {
            table.Canak = static_cast<std::int64_t>(arguments.Number());
            continue;
        }
        // The most chips with which a winner still breaks the çanak: 1 shows the badge of a player too rich for it.
        if (rule == "canak_limit") {
            table.Settings.MaxChipsForCanak = static_cast<std::int64_t>(arguments.Number());
            continue;
        }
        if (!Rules.contains(rule)) throw std::runtime_error(fmt::format("no rule is called \"{}\"", rule));
        table.Settings.*Rules.at(rule) = true;
    }
    return table;
}

Json JoinTable(Driver& driver, DriverCommand::Arguments& arguments) {
    const double bots = arguments.Number();
    const auto [settings, canak] = ReadSettings(arguments);
    if (!(bots >= 0 && bots <= (settings.IsDuel ? 2 : server::SeatCount))) throw std::runtime_error("no such table");

    auto& tables = driver.Server().Get<server::Tables>();
    server::Account& player = driver.Server().Player();
    tables.Controls().BotsFillSeats = false;
    server::Table& table = tables.Open(settings, static_cast<int>(bots));
    table.SetCanak(canak);
    tables.PushJoin(player, tables.Join(player, table.Id(), table.FreeSeat() != server::NoSeat));
    driver.Until(ViewKey::Table);
    return Json::object();
}

Json LetBotWin(Driver& driver, DriverCommand::Arguments& arguments) {
    using enum server::FinishKind;
    static const std::map<std::string, server::FinishKind> Kinds{{"plain", Plain}, {"okey", Okey}, {"pairs", Pairs}};
    const auto kind = Kinds.find(arguments.Word());
    if (kind == Kinds.end())
        throw std::runtime_error("a game is finished \"plain\", with the \"okey\" or in \"pairs\"");
    server::TableControls::BotWin win{.Kind = kind->second};
    // A place around the table as the player sees it, so that a look at one seat's win needs no lucky seed.
    if (!arguments.IsEmpty()) {
        const double place = arguments.Number();
        if (!(place >= 0 && place < TableSeatCount) || place != std::floor(place))
            throw std::runtime_error("a place around the table is 0 (the bottom) to 3 (the left)");
        win.Seat = GameManager::Instance()->GetGamePosition(static_cast<int>(place));
    }
    driver.Server().Get<server::Tables>().Controls().NextBotWin = win;
    return Json::object();
}

/// Every seat of the player's table shows its hand when the game ends.
Json ShowHands(Driver& driver, DriverCommand::Arguments& /*arguments*/) {
    server::Table* table = driver.Server().Get<server::Tables>().Of(driver.Server().Player());
    if (!table) throw std::runtime_error("the player sits at no table");
    for (int seat = 0; seat < server::SeatCount; ++seat) table->SetShowsHand(seat, true);
    return Json::object();
}

/// The next game of the player's table begins now, rather than when its players are ready.
Json DealNow(Driver& driver, DriverCommand::Arguments& /*arguments*/) {
    server::Table* table = driver.Server().Get<server::Tables>().Of(driver.Server().Player());
    if (!table) throw std::runtime_error("the player sits at no table");
    if (!table->StartGame()) throw std::runtime_error("the table cannot deal now");
    driver.Frame();
    return Json::object();
}

Json UntilText(Driver& driver, DriverCommand::Arguments& arguments) {
    driver.UntilText(arguments.Rest(), 120s);
    return Json::object();
}

const DriverCommand TableCommand("table", JoinTable);
const DriverCommand BotWinsCommand("bot_wins", LetBotWin);
const DriverCommand UntilTextCommand("until_text", UntilText);
const DriverCommand ShowHandsCommand("show_hands", ShowHands);
const DriverCommand DealNowCommand("deal_now", DealNow);

}  // namespace
}  // namespace velmora
