#pragma once

#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {

class SwitchToggle;

/// The device's preferences, the language, and the buttons that other features put here (SettingsPlaces.h).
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
    static constexpr std::size_t PreferenceCount = 6;

    kit::Node Switches();
    kit::Node Actions();
    kit::Node DeveloperArea();
    kit::Node Footer();

    void OnDevModeChanged(bool isOn);
    void OnClickDeleteAccount();
    void ConfirmDeletionAgain();

    std::array<SwitchToggle*, PreferenceCount> _preferenceToggles{};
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
