#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Clock.h"

namespace velmora {

struct HttpResponse {
    /// 0 when no server answered.
    int Status = 0;
    /// Empty for a download or a stream.
    std::string Body;
    /// Why the transfer failed: no connection, an error status, data cut short. Empty on success.
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

struct HttpTransfer;

/// A transfer under way. Dropping it cancels the transfer and its callback, so keep it in the callback's owner.
class [[nodiscard]] HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer) : _transfer(std::move(transfer)) {}
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    ~HttpRequest() { Cancel(); }

    void Cancel();
    /// Lets the transfer finish without an owner; its callback must then look after its own captures.
    void Detach() { _transfer.reset(); }

    /// True from the frame in which the callback runs. A routine can wait for this instead of passing one.
    bool IsDone() const;
    /// Throws until the request is done.
    const HttpResponse& Response() const;
    /// For a stream: takes the bytes that have arrived. A stream that nobody reads is held back, not buffered.
    std::string Read();

private:
    std::shared_ptr<HttpTransfer> _transfer;
};

/// GET over HTTP and HTTPS, and no other scheme. Transfers run in the background; callbacks run on the main thread,
/// never before the call has returned.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// Into memory; a body above 32 MB fails.
    static HttpRequest Get(std::string url, Callback done = {});
    /// Straight into a file, which is left to the caller whatever the outcome.
    static HttpRequest Download(std::string url, std::filesystem::path file, Callback done = {});
    /// A body that may never end, taken piece by piece with Read.
    static HttpRequest Stream(std::string url, Callback done = {});

    /// For a virtual clock: blocks until every transfer has ended and every stream is flowing, so that the next frame
    /// sees the outcome. A transfer that outlasts `limit` is not waited for again.
    static void Settle(Seconds limit = 10s);
};

}  // namespace velmora
