#pragma once

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace velmora {

class PanelAnimation;

/// One entry of the table's menu: an icon and a label on a button.
class TableMenuButton : public Component {
public:
    TableMenuButton(std::string icon, std::string localizedLabelKey, Color ink)
        : _icon(std::move(icon)), _localizedLabelKey(std::move(localizedLabelKey)), _ink(ink) {}

protected:
    void Build(SceneObject& root) override;

private:
    std::string _icon;
    std::string _localizedLabelKey;
    Color _ink;
};

/// The side panel behind the header's menu button. Its object covers the screen, and is off while it is closed.
class TableMenu : public Component {
public:
    static constexpr Seconds HideShowDuration = 0.25s;

    static inline Event<> OnLeaveSelected;

    void Show();
    void Hide(Seconds duration = HideShowDuration);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    void RefreshSettings();

    SceneObject* _mainContainer = nullptr;
    Button* _modalButton = nullptr;
    Button* _buttonClose = nullptr;
    SceneObject* _buttonDebug = nullptr;
    SceneObject* _textColored = nullptr;
    SceneObject* _textTeamed = nullptr;
    SceneObject* _textDuel = nullptr;
    SceneObject* _textFast = nullptr;
};

/// Asks before the player leaves a running game.
class TableLeavePrompt : public Component {
public:
    static constexpr const char* LeaveTutorialMessage = "Are you sure you want to exit tutorial?";
    static constexpr const char* LeaveTableMessage = "<color=#FFFF00> {1} </color> Çipin masada kalacak. Emin misin?";

    void Show();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void Leave();

    Button* _buttonLeave = nullptr;
    Button* _buttonStay = nullptr;
    Text* _textWarning = nullptr;
    PanelAnimation* _panel = nullptr;
};

}  // namespace velmora
