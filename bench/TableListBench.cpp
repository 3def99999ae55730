#include <benchmark/benchmark.h>

#include "drive/Driver.h"
#include "drive/LobbyPanels.h"
#include "engine/draw/Renderer.h"
#include "engine/widgets/ScrollView.h"
#include "model/lobby/LobbyManager.h"
#include "screens/lobby/LobbyTableScroller.h"

namespace velmora {
namespace {

/// A brisk scroll: a new row of tables about six times a second.
constexpr float UnitsPerFrame = 30;

/// The game, at its table list. It boots once and lasts as long as the process.
Driver& GameAtTheList() {
    static Driver* const game = [] {
        auto* driver = new Driver;
        driver->EnterLobby();
        driver->Tap("select_tables");
        driver->Wait(3s);
        Renderer::Open("velmora-bench", Renderer::Mode::Offscreen);
        return driver;
    }();
    return *game;
}

/// No two players share a name, so a long list cannot live on texts that are already drawn.
Json Tables(int count) {
    Json tables = Json::array();
    for (int id = 0; id < count; ++id) {
        Json players = Json::array();
        for (int pos = 0; pos < 3; ++pos) {
            players.push_back(
                {{"pos", pos}, {"name", fmt::format("Ali{}", id * 3 + pos)}, {"avatar_id", (id + pos) % 24 + 1}});
        }
        tables.push_back({{"id", id},
                          {"cost", 500 * (id % 10 + 1)},
                          {"canak", 75 * id},
                          {"ps", players},
                          {"is_teamed", id % 4 == 0},
                          {"is_colored", id % 3 == 0},
                          {"is_duel", false},
                          {"is_quick", id % 5 == 0},
                          {"is_startable", false},
                          {"is_active", false}});
    }
    return tables;
}

/// One whole frame, drawing included, of a list that scrolls from end to end and back.
void ScrollTableList(benchmark::State& state) {
    Driver& game = GameAtTheList();
    auto* scroller = FindLobbyPanel<LobbyTableScroller>();
    scroller->StopRefreshTables();
    const Json tables = Tables(static_cast<int>(state.range(0)));
    LobbyManager::Instance()->UpdateTableList(&tables, nullptr, 0);
    scroller->FillTables();

    auto* list = scroller->Object()->GetInChildren<RecyclingList>();
    float travelled = 0;
    for (auto _ : state) {
        travelled += UnitsPerFrame;
        list->SetScrollPosition(std::abs(std::remainder(travelled, 2 * list->MaxScroll())));
        game.Frame();
        Renderer::DrawFrame();
    }
    if (game.Views() != std::vector<std::string>{"Lobby"} || list->Count() != (state.range(0) + 2) / 3) {
        state.SkipWithError("the list did not stay on screen");
    }
}

BENCHMARK(ScrollTableList)->Arg(20)->Arg(1000)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
