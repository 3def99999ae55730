#pragma once

#include "ui/Kit.h"

namespace velmora {

/// The device id, which support asks for. It is also all that a guest signs in with, so most of it stays covered,
/// and out of screenshots, until the player taps it.
class DeviceIdLabel : public Component {
public:
    explicit DeviceIdLabel(TextStyle style) : _style(std::move(style)) {}

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void SetRevealed(bool isRevealed);

    TextStyle _style;
    Text* _text = nullptr;
    bool _isRevealed = false;
};

}  // namespace velmora
