#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class CanvasGroup;
class Tween;

/// A notice over every screen when the network goes, comes back or is slow. The latest event decides what it shows.
class NetworkStatusView : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenAwake() override;

private:
    void Present(Task<> (NetworkStatusView::*presentation)());
    Task<> ShowLost();
    Task<> ShowRestored();
    Task<> ShowSlow();
    Tween FadeModal(float alpha, Seconds duration);

    CanvasGroup* _modal = nullptr;
    CanvasGroup* _iconConnected = nullptr;
    CanvasGroup* _iconDisconnected = nullptr;
    CanvasGroup* _slowNetworkGroup = nullptr;
    Task<> _presentation;
};

}  // namespace velmora
