#pragma once

#include "engine/base/Task.h"
#include "ui/Kit.h"

namespace velmora {

class ParticleEmitter;

namespace kit {

/// Slowly turning rays of light, to put behind a prize.
Node Rays(float size, Color color = theme::color::Gold);
/// Stars that twinkle over that area for as long as they are shown.
Node Sparkles(Vec2 area, float perSecond = 6, float starSize = 44);

}  // namespace kit

/// Until the reward popup that has just been asked for has opened and been collected.
Task<> RewardCollected();

}  // namespace velmora
