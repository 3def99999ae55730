#pragma once

#include "model/chat/EmojiManager.h"
#include "ui/kit/Node.h"

namespace velmora::kit {

/// An emoji that moves for as long as it is shown. The node itself stays still, so it is free to be animated.
Node Emoji(const EmojiTemplate& visual, float size);

}  // namespace velmora::kit
