#pragma once

#include "ui/Kit.h"

namespace velmora {

class BadgeNotification;

/// The lobby's way to the reward centre, which sparkles while the player has keys to spare for a vault.
class LobbyRewardCenterButton : public Component {
public:
    virtual void RefreshTokens();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { RefreshTokens(); }

    BadgeNotification* _badgeNotification = nullptr;

private:
    SceneObject* _particles = nullptr;
};

/// The same for a wide place: it shows the key balance, and no sparkles.
class LobbyRewardCenterWideButton : public LobbyRewardCenterButton {
public:
    void RefreshTokens() override;

protected:
    void Build(SceneObject& root) override;

private:
    Text* _textRewardTokens = nullptr;
};

}  // namespace velmora
