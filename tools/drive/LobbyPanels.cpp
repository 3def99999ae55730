/*
 * Brings up single lobby panels by name, filled with sample data or with what the current saloon
 * offers. Each name goes through OpenAlone, which clears the other panels away first, and the data
 * follows once the panel is active.
 */
#include "drive/LobbyPanels.h"

#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/LobbyMatchMaking.h"
#include "screens/lobby/SaloonScene.h"
#include "screens/lobby/TemplatePanels.h"

namespace velmora {
namespace {

template <class Panel>
Panel* OpenAlone() {
    // Checked first, since FindLobbyPanel goes straight through the lobby's view.
    if (!ViewManager::Instance()->IsOpen(ViewKey::Lobby)) throw std::runtime_error("the lobby is not open");
    FindLobbyPanel<LobbyMatchMaking>()->Hide();
    FindLobbyPanel<LobbySaloonState>()->SetActive(false);
    FindLobbyPanel<LobbySaloonTabController>()->SetActive(false);
    FindLobbyPanel<LobbyTableState>()->SetActive(false);
    // The wanted panel may be one of the four just put away, so it is switched on last.
    auto* panel = FindLobbyPanel<Panel>();
    panel->SetActive(true);
    return panel;
}

void ShowMatchMaking(bool isFound) {
    auto* panel = OpenAlone<LobbyMatchMaking>();
    panel->Show({.Cost = 2500, .TargetPoints = 20});
    const Player opponent{.Name = "Zeynep", .AvatarId = 6, .Chips = 84500, .Id = 900001};
    // A found match is the search screen plus an opponent, so Show has to come before MatchReady.
    if (isFound) panel->MatchReady({.Players = {std::make_shared<Player>(opponent)}});
}

}  // namespace

bool ShowLobbyPanel(std::string_view name) {
    if (name == "Matchmaking" || name == "MatchFound") {
        ShowMatchMaking(name == "MatchFound");
    } else if (name == "SaloonCards") {
        OpenAlone<LobbySaloonState>();
        LobbyServices::GetSaloonList();
    } else if (name == "SaloonTabs") {
        OpenAlone<LobbySaloonTabController>();
    } else if (name == "Templates") {
        auto* scores = OpenAlone<LobbyTableState>()->Object()->GetInChildren<TargetScoreController>();
        const SaloonPtr saloon = LobbyManager::Instance()->CurrentSaloon();
        // Without target scores the panel stays open as it is and the answer is still true,
        // because the name was known. The check also keeps front() from being called on an empty
        // list.
        if (!saloon || saloon->TargetScores.empty()) return true;
        scores->SetTargetScores(saloon->TargetScores);
        scores->SelectTargetScore(saloon->TargetScores.front());
    } else {
        return false;
    }
    return true;
}

}  // namespace velmora
