#pragma once

#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {

class SwitchToggle;

/// The switches and buttons that features put here (SettingsPlaces.h), the language and the account.
class SettingsView : public View {
public:
    Task<> Close();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenStarted() override { _isFirstShowing = true; }
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Switches();
    kit::Node Actions();
    kit::Node DeveloperArea();
    kit::Node Footer();

    void OnDevModeChanged(bool isOn);
    void OnClickDeleteAccount();
    void ConfirmDeletionAgain();

    /// In the order of SettingsSwitch::All.
    std::vector<SwitchToggle*> _switchToggles;
    SwitchToggle* _devModeToggle = nullptr;
    /// In the order of SettingsButton::All.
    std::vector<Button*> _actionButtons;
    Button* _buttonDeleteAccount = nullptr;
    Button* _buttonDevHammer = nullptr;
    Text* _textAppVersion = nullptr;
    Text* _textPushTokenId = nullptr;
    SceneObject* _devModeContainer = nullptr;
    PanelAnimation* _panelAnimation = nullptr;
    bool _settingsInvalidated = false;
    bool _isFirstShowing = false;
};

}  // namespace velmora
