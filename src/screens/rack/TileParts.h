#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Image;

/// A picture of the world on a child object of its own.
Image* AddSprite(SceneObject& parent, const std::string& picture, Vec2 size, int order = 0);

/// Runs a gleam across a tile.
class ShiningCard : public Component {
public:
    explicit ShiningCard(Image* shiningSprite) : _shiningSprite(shiningSprite) {}

    Tween Shine();

private:
    Image* _shiningSprite;
};

/// The veil over a tile that may not be picked up; on the stack or a pile, a press on it is told why.
class CardDisabler : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
};

enum class BlockLocation { Left, Deck };

/// Lies over the stack or the left pile while the player may not draw, and says why when pressed.
class TakeBlocker : public Component, public PointerHandler {
public:
    TakeBlocker(BlockLocation blockLocation, Vec2 size) : _blockLocation(blockLocation), _size(size) {}

    BlockLocation Location() const { return _blockLocation; }
    void OnPointerDown(const PointerEvent& event) override;

protected:
    void Build(SceneObject& root) override;

private:
    BlockLocation _blockLocation;
    Vec2 _size;
};

/// A golden light that fades in where the player's next move can be made.
class MoveGlow : public Component {
public:
    MoveGlow(std::string picture, Vec2 size) : _picture(std::move(picture)), _size(size) {}

    bool IsLit() const { return _isLit; }
    void SetLit(bool isLit);

protected:
    void Build(SceneObject& root) override;

private:
    std::string _picture;
    Vec2 _size;
    Image* _image = nullptr;
    bool _isLit = false;
};

}  // namespace velmora
