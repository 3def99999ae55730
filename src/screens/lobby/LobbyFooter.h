#pragma once

#include "ui/Kit.h"

namespace velmora {

/// Asks for a table by the player's stored play-now preferences.
void PlayNowWithStoredSettings();

/// The bar under the table list: back, new table, play now, and how many are online.
class LobbyFooter : public Component {
public:
    static constexpr float Height = 132;
    static inline Event<> OnBackToLobby;

    static void OnClickLottery();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { UpdateOnlineUserCount(); }

private:
    void UpdateOnlineUserCount();
    static void OnClickPlayNow() { PlayNowWithStoredSettings(); }
    static void OnClickCreateTable();
    static void OnClickBackToLobby() { OnBackToLobby.Raise(); }

    Text* _textOnlineCount = nullptr;
};

}  // namespace velmora
