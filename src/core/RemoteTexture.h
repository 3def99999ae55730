#pragma once

#include <memory>
#include <string>

#include "engine/base/Task.h"
#include "engine/draw/Bitmap.h"

namespace velmora::Helpers {

/// Downloads a PNG or JPEG picture. Any failure gives null, without a word and without a second try.
Task<std::shared_ptr<const Bitmap>> GetRemoteTexture(std::string url);

}  // namespace velmora::Helpers
