#pragma once

#include "engine/scene/SceneObject.h"

namespace velmora {

class Deck;
class ThrowAreaController;

/// What stands on the table whoever sits at it: cameras, felt, rack, stack and piles, following the window's shape.
/// It lives in the screen manager's game container; the table screen adds seats and buttons beside it.
class TableWorld : public Component {
protected:
    void Build(SceneObject& root) override;

private:
    void FitScreen();

    SceneObject* _felt = nullptr;
    Deck* _stack = nullptr;
    ThrowAreaController* _piles = nullptr;
};

}  // namespace velmora
