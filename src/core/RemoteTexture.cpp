/*
 * Waits for the download without blocking, then returns the response's picture whether or not it
 * succeeded, so a failure adds only a warning here.
 */
#include "core/RemoteTexture.h"

#include "engine/base/Log.h"
#include "platform/Http.h"

namespace velmora {

Task<std::shared_ptr<const Bitmap>> Helpers::GetRemoteTexture(std::string url, int largestSide) {
    const auto request = Http::GetPicture(url, largestSide);
    co_await WaitUntil([&request] { return request.IsDone(); });
    if (!request.Response().Ok()) Log::Warning("Cannot show the picture {}: {}", url, request.Response().Error);
    co_return request.Response().Picture;
}

}  // namespace velmora
