#pragma once

#include "ui/Kit.h"

namespace velmora {

/// The menu that slides in from the lobby's right edge whenever its object is activated.
class LobbyMenu : public Component {
public:
    void AnimateShow();
    void AnimateHide();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { AnimateShow(); }
    void WhenDisabled() override;

private:
    kit::Node Items();
    void ResetButtons();
    void AnimateButtons();
    void OnClickLogout();
    static void ContinueLogout();

    CanvasGroup* _fade = nullptr;
    SceneObject* _panel = nullptr;
    SceneObject* _items = nullptr;
    SceneObject* _languageSelector = nullptr;
    Tween _slide;
    Tween _popIn;
};

/// One item of the menu.
class LobbyMenuButton : public Component {
public:
    static inline Event<> OnClickedItem;

    /// The look of an item; `action` runs at each tap.
    static kit::Node Item(std::string icon, kit::Words caption, std::function<void()> action);

protected:
    void Build(SceneObject& root) override;
};

}  // namespace velmora
