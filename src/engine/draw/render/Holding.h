#pragma once

#include <optional>

#include "engine/scene/Modifiers.h"

namespace velmora {
class SceneObject;
}

/// What has come into view and is held back until its pictures are painted (`Renderer::Hold`).
namespace velmora::render {

/// Holds back an object one of whose graphics came into view without its picture, as it is seen.
void HoldBack(SceneObject& object);
/// Whether the object is under one let go in this frame without its pictures, which shows as it is.
bool IsLetGo(const SceneObject& object);
/// Lets go of everything held.
void LetGoOfAll();
/// Whether what is held keeps the input: a screen that opens.
bool IsOpeningHeld();
/// Whether the object is held back as it is seen, rather than with a branch switched on that it belongs to.
bool IsHeldAsSeen(const SceneObject& object);

/// After the window's size has changed, every picture is wanted at another size: until they are painted, frames whose
/// walk lacks any are not shown, and the one before stays, as the scene beneath an opening does. `WatchSize` starts
/// that wait at the beginning of a frame; `IsWaitingForSize` is true for `Renderer::LongestSizeWait` at most, and
/// `Shown` ends it, with a frame shown. After a wait that ran out, none begins for as long again.
void WatchSize();
bool IsWaitingForSize();
void Shown();
/// The size of the last frame shown, none before the first.
std::optional<Vec2> ShownSize();
/// As the window closes.
void ForgetShownSize();

}  // namespace velmora::render
