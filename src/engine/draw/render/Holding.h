#pragma once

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

}  // namespace velmora::render
