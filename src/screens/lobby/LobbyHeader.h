#pragma once

#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
class BadgeNotification;
class LobbyMenu;
class StreakIcon;

/// The lobby's top bar: who the player is, what they own, and the way to the menu.
class LobbyHeader : public Component {
public:
    static constexpr float Height = 132;

    void SetMenu(LobbyMenu* menu) { _lobbyMenu = menu; }
    void UpdateUserInfo();

    static void OnClickProfile();
    static void OnClickXp();
    static void OnClickVip();
    static void OnClickInbox();
    static void OnClickChips();
    static void OnClickGems();
    static void OnAcceptCallback(const std::string& message);
    void OnClickSettings() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    kit::Node Identity();
    kit::Node Balances();

    LobbyMenu* _lobbyMenu = nullptr;
    AvatarPicture* _profileImage = nullptr;
    StreakIcon* _streakIcon = nullptr;
    Text* _textPlayerName = nullptr;
    Text* _textChips = nullptr;
    Text* _textGems = nullptr;
    Button* _buttonBuyChips = nullptr;
    Button* _buttonBuyGems = nullptr;
};

/// Warns, on the player's picture, that a guest's progress is saved nowhere.
class LobbyProfileButton : public Component {
protected:
    void Build(SceneObject& root) override;

private:
    void OnUserAuthorized() const;
    void OnClickProfileButton() const;

    BadgeNotification* _linkWarningNotification = nullptr;
};

}  // namespace velmora
