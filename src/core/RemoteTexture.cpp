#include "core/RemoteTexture.h"

#include "platform/Http.h"

namespace velmora {

Task<std::shared_ptr<const Bitmap>> Helpers::GetRemoteTexture(std::string url) {
    const auto request = Http::Get(std::move(url));
    while (!request.IsDone()) co_await DelayUnscaled(33ms);
    co_return request.Response().Ok() ? Bitmap::Decode(request.Response().Body) : nullptr;
}

}  // namespace velmora
