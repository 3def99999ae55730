/*
 * Declares the unlock panel that LobbyChestOverlay holds. Show hands it a chest, and three static
 * events report the player's choices, so a listener needs no pointer to the panel.
 */
#pragma once

#include "model/chests/ChestRecords.h"
#include "ui/Kit.h"

namespace velmora {

class CountdownText;

/// The panel of a chest that is not ready: what it holds, and the buttons that start or shorten its unlock.
class LobbyChestUnlocker : public Component {
public:
    static inline Event<UserChestPtr> OnStartUnlock;
    // Carries the chest that is currently unlocking, which can differ from the one passed to Show.
    static inline Event<UserChestPtr> OnUnlockNow;
    static inline Event<UserChestPtr> OnWatchAds;

    void Show(UserChestPtr chest);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    kit::Node Actions();
    void ShowKind(const ChestData& kind) const;
    void RefreshState();
    void LoadAd() const;
    void RefreshWatchButton() const;
    void OnClickStartUnlock() const;
    void OnClickUnlockNow() const;
    void OnCountdownFinished();
    void OnUserChestUpdated(const UserChestPtr& chest);
    void OnUserChestOpened(const UserChestPtr& chest);

    /// Never null while the panel shows.
    UserChestPtr _userChestData;
    PanelAnimation* _panelAnimation = nullptr;
    Button* _modalButton = nullptr;
    Button* _buttonStartUnlock = nullptr;
    Button* _buttonUnlockNow = nullptr;
    Button* _buttonWatchAds = nullptr;
    SceneObject* _chipsGroup = nullptr;
    SceneObject* _gemsGroup = nullptr;
    SceneObject* _buttonsGroup = nullptr;
    SceneObject* _unlocksInGroup = nullptr;
    Text* _textChipsRange = nullptr;
    Text* _textGemsRange = nullptr;
    Text* _textChestName = nullptr;
    Text* _textAnotherUnlockInProgress = nullptr;
    Text* _textUnlockNowGemCost = nullptr;
    // While any chest is unlocking, both countdowns run to the same moment. Otherwise this one
    // holds the full unlock time as still text and the other is blank.
    CountdownText* _countdownTextInButton = nullptr;
    CountdownText* _countdownTextCurrent = nullptr;
    Image* _chestImage = nullptr;
};

}  // namespace velmora
