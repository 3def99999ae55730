#pragma once

#include "ui/ViewManager.h"

namespace velmora {

/// The lobby's panel of that kind, showing or not.
template <class Panel>
Panel* FindLobbyPanel() {
    return ViewManager::Instance()->GetView(ViewKey::Lobby)->Object()->GetInChildren<Panel>();
}

/// Opens one of the lobby's panels that the game itself never does: Matchmaking, MatchFound, SaloonCards, SaloonTabs
/// or Templates. Answers false for any other name.
bool ShowLobbyPanel(std::string_view name);

}  // namespace velmora
