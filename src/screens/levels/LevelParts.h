#pragma once

#include "ui/Kit.h"

namespace velmora::kit {

/// The medal that carries a level's number.
Node LevelMedal(Text*& number, float size);
/// A VIP badge, with room for its tier in the middle.
Node VipBadge(Image*& badge, Text*& tier, float size);

}  // namespace velmora::kit
