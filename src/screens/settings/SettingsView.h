#pragma once

#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {

class SwitchToggle;

/// The device's preferences, the language, and the ways to support, the tutorial and out of the account.
class SettingsView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenStarted() override { _isFirstShowing = true; }
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    static constexpr std::size_t PreferenceCount = 6;

    kit::Node Switches();
    kit::Node Actions();
    kit::Node DeveloperArea();
    kit::Node Footer();

    void OnDevModeChanged(bool isOn);
    Task<> OnClickTutorial();
    void OnClickLogout();
    void OnClickDeleteAccount();
    void ConfirmDeletionAgain();

    std::array<SwitchToggle*, PreferenceCount> _preferenceToggles{};
    SwitchToggle* _devModeToggle = nullptr;
    Button* _buttonLogout = nullptr;
    Button* _buttonContactUs = nullptr;
    Button* _buttonDeleteAccount = nullptr;
    Button* _buttonTutorial = nullptr;
    Button* _btnFacebookLogin = nullptr;
    Button* _buttonDevHammer = nullptr;
    Text* _textAppVersion = nullptr;
    Text* _textPushTokenId = nullptr;
    SceneObject* _devModeContainer = nullptr;
    PanelAnimation* _panelAnimation = nullptr;
    bool _settingsInvalidated = false;
    bool _isFirstShowing = false;
};

}  // namespace velmora
