/*
 * Declares the radio popup and its volume row. The row talks to the radio model by itself, so the
 * view needs no pointer to it.
 */
#pragma once

#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

/// The radio's volume slider, with the volume in figures.
class RadioVolumeController : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenStarted() override;

private:
    void ShowVolume(float volume);

    Slider* _slider = nullptr;
    Text* _textVolume = nullptr;
};

/// The radio's controls. Closing them leaves the radio playing.
class RadioPlayerView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Display();
    kit::Node Controls();
    void LockButtons();
    void Close();
    void RefreshWarning();
    void RefreshStation();
    void RefreshButtons();

    CanvasGroup* _canvasGroup = nullptr;
    SceneObject* _container = nullptr;
    // Holds the transport buttons and the volume row, hidden together when there are no channels.
    SceneObject* _controls = nullptr;
    Button* _buttonPlay = nullptr;
    Button* _buttonPause = nullptr;
    Button* _buttonNext = nullptr;
    Button* _buttonPrev = nullptr;
    Button* _buttonClose = nullptr;
    // Sits on the backdrop, so a press outside the panel closes the view.
    Button* _buttonCloseModal = nullptr;
    SceneObject* _streamingIcon = nullptr;
    SceneObject* _bufferingIcon = nullptr;
    Text* _textChannelName = nullptr;
    Text* _textWifiWarning = nullptr;
    // Close kills the opening held here before it stores its own sequence, so that two tweens do
    // not move the panel at once.
    Tween _transition;
};

}  // namespace velmora
