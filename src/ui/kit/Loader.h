#pragma once

#include "ui/kit/Node.h"

namespace velmora::kit {

/// A ring that turns for as long as it is shown: what a screen shows while it waits for an answer (AwaitedReply).
Node Loader(float size = 110);

}  // namespace velmora::kit
