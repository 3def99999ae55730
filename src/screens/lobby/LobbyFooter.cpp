/*
 * Builds the lobby's bottom bar and carries out its taps. The back button only raises an event,
 * which leaves the change of panel to whoever listens, while the new table button opens a view.
 * Play now goes through a free function that reads the stored settings at the tap, and other
 * screens can call it too. The online count is written when the bar joins the scene and again on
 * each update of saloons or tables.
 */
#include "screens/lobby/LobbyFooter.h"

#include "core/StorageManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/LobbyPlayNowAnimation.h"
#include "ui/LayoutAdapters.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {

// Reads the settings at each call, so a change the player has just stored counts for the next
// game.
void PlayNowWithStoredSettings() {
    const auto settings = StorageManager::Instance()->GetPlayNowSettings();
    const auto range = LobbyManager::Instance()->GetPlayNowRangeWithId(settings.PlayNowRangeId);
    // If the stored id matches no range, the search runs from 0 to the largest 64-bit number, so
    // the cost rules no table out.
    LobbyServices::PlayNow(range ? range->Min : 0, range ? range->Max : std::numeric_limits<std::int64_t>::max(),
                           static_cast<int>(settings.FilterTeamed), static_cast<int>(settings.FilterColored),
                           static_cast<int>(settings.FilterDuel));
}

void LobbyFooter::Build(SceneObject& root) {
    kit::BuildOn(
        root,
        kit::Row{kit::ButtonOf({kit::Icon("arrow_back", 44), kit::Label(Localised("Lobby.Back"), theme::Slate.Label)},
                               theme::Slate)
                     .Name("back_to_lobby")
                     .Width(260)
                     .With<ProtectedPlace>()
                     .OnTap(OnClickBackToLobby),
                 // As wide as its words, so that what passes over the footer keeps clear of them alone.
                 kit::Label(_textOnlineCount, theme::Caption).With<ProtectedPlace>(), kit::Spacer(),
                 kit::ButtonOf({kit::Icon("add", 44), kit::Label(Localised("Lobby.NewTable"), theme::Teal.Label)})
                     .Name("new_table")
                     .With<ProtectedPlace>()
                     .OnTap(OnClickCreateTable),
                 kit::ButtonOf({kit::Widget<LobbyPlayNowAnimation>(36.0f),
                                kit::Label(Localised("Lobby.PlayNow"), theme::Gold.Label)},
                               theme::Gold)
                     .Name("play_now")
                     .Width(440)
                     .With<ProtectedPlace>()
                     .OnTap(OnClickPlayNow)}
            .Pad({40, 0})
            .With<LeftScreenAdjuster>()
            .With<RightScreenAdjuster>()
            .Height(Height)
            .At(Anchor::Bottom)
            .Wide());
}

// These events report later changes only; WhenAddedToScene writes the count that is already known.
void LobbyFooter::WhenEnabled() {
    Listen(LobbyManager::OnSaloonsUpdated, &LobbyFooter::UpdateOnlineUserCount);
    // The table list shows the same count, and the two must agree.
    Listen(LobbyManager::OnTablesUpdated, &LobbyFooter::UpdateOnlineUserCount);
}

// A count of 0 shows no words at all, rather than "0 players online"; 57 shows "57 players
// online".
void LobbyFooter::UpdateOnlineUserCount() {
    const auto online = LobbyManager::Instance()->TotalOnlineUsers();
    (online == 0 ? kit::Words{} : Localised("{0} players online", online)).ShowOn(_textOnlineCount);
}

void LobbyFooter::OnClickCreateTable() {
    ViewManager::Instance()->Show(ViewKey::CreateTable);
}

void LobbyFooter::OnClickLottery() {
    ViewManager::Instance()->Alert(Localised("Coming Soon"),
                                   Localised("Lottery mini-game will be enabled soon! Stay tuned!"));
}

}  // namespace velmora
