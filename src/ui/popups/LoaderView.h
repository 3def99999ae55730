#pragma once

#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

/// Sand runs down, and the glass turns over; it rests full between passes.
kit::Node Hourglass(float size = 132);

/// Blocks the screen with a message, its parameter, until it is closed.
class LoaderView : public View {
public:
    Task<> Close();
    void Reopened() override;

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    ViewAnimation* _viewAnimation = nullptr;
    Text* _textMessage = nullptr;
};

}  // namespace velmora
