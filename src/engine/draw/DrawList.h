#pragma once

#include "engine/scene/Modifiers.h"

namespace velmora {

/// The scene flattened into drawing order, for the renderer and for hit testing.
class DrawList {
public:
    struct Item {
        Sortable* Part;
        Affine ToScreen;
        Rect Bounds;
        Rect Clip;
        Color Tint;
        float RestingPixelScale;
        bool IsInteractable;
        /// The disc of the innermost round clip, in screen pixels; none where the radius is 0.
        Vec2 ClipCentre{};
        float ClipRadius = 0;
    };

    /// From back to front.
    static std::vector<Item> Graphics();
    static std::vector<Item> Colliders();

private:
    /// A graphic, or a whole sorting group.
    struct Piece {
        int layer, order;
        size_t begin, end;
    };

    explicit DrawList(Component::Role wanted) : _wanted(wanted) {}
    std::vector<Item> Build();
    void Visit(SceneObject& object, Item state, std::vector<Piece>* pieces);
    void Sort(std::vector<Piece>& pieces);

    Component::Role _wanted;
    std::vector<Item> _items;
    std::vector<SceneObject*> _canvases;
};

}  // namespace velmora
