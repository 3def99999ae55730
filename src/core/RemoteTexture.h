#pragma once

#include <memory>
#include <string>

#include "engine/base/Task.h"
#include "engine/draw/Bitmap.h"

namespace velmora::Helpers {

/// Downloads a PNG or JPEG picture, decoded off the main thread and scaled down to `largestSide` at most. Any failure
/// gives null, without a second try.
Task<std::shared_ptr<const Bitmap>> GetRemoteTexture(std::string url, int largestSide = 512);

}  // namespace velmora::Helpers
