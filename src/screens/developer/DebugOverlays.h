#pragma once

namespace velmora {

class SceneObject;

/// Fills the debugger canvas, which only testers can switch on: the debug switch and the overlays that it reveals.
void AddDebugOverlays(SceneObject& debugger);

}  // namespace velmora
