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
        /// Under something whose scale a tween takes somewhere larger; its resting scale is where it is headed.
        bool IsGrowing = false;
        /// How many times larger than now those tweens take it at most.
        float Growth = 1;
        /// Under something that a tween is to grow from nothing, which is not yet to be seen at all.
        bool IsGrowingFromNothing = false;
        /// Of a branch's pictures at rest: under something that a tween moves elsewhere, which may pass through sight
        /// on its way to where it rests, out of it.
        bool IsMoving = false;
    };

    /// From back to front. What is held back from view is left out.
    static std::vector<Item> Graphics();
    /// `resting`: as they will be once what is opening has come to rest, shown, faded in, and grown and moved to where
    /// its tweens take it.
    static std::vector<Item> Colliders(bool resting = false);
    /// The graphics of an active branch, held back or not, in no particular order: as they are, or as they will be
    /// once it has come to rest, with no scale or fade that is on its way somewhere. `forPictures`: what fades out on
    /// its way to rest is seen until it has, and is among them, and what moves is marked.
    static std::vector<Item> Branch(SceneObject& branch, bool resting, bool forPictures = false);

private:
    /// A graphic, or a whole sorting group.
    struct Piece {
        int layer, order;
        size_t begin, end;
    };

    explicit DrawList(Component::Role wanted) : _wanted(wanted) {}
    std::vector<Item> Build();
    void Visit(SceneObject& object, Item state, std::vector<Piece>* pieces);
    enum class Clipping { None, Rect, Round };
    /// Takes the state from the parent's to the object's own. Answers how the object clips its children, or nothing
    /// if it is not to be visited.
    std::optional<Clipping> Enter(const SceneObject& object, Item& state, const Sortable** group) const;
    /// From the object's state to its children's.
    static void ApplyClip(Clipping clips, Item& state);
    void Sort(std::vector<Piece>& pieces);

    Component::Role _wanted;
    bool _isResting = false;
    bool _seesHeld = false;
    bool _isForPictures = false;
    std::vector<Item> _items;
    std::vector<SceneObject*> _canvases;
};

}  // namespace velmora
