#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/draw/Bitmap.h"

namespace velmora {

struct HttpResponse {
    /// 0 when no server answered.
    int Status = 0;
    /// Empty for a download or a stream.
    std::string Body;
    /// For GetPicture: the picture, already decoded and scaled down. Body is then empty.
    std::shared_ptr<const Bitmap> Picture;
    /// Why the transfer failed: no connection, an error status, data cut short, too slow. Empty on success.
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
    /// A picture or answer that nothing shows does not start; one already running gives up its connection after a
    /// short grace, which a screen opened again at once may use, and starts afresh once something shows it again. All
    /// are shown at first, but a picture may be asked for hidden.
    void SetShown(bool shown);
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

/// GET over HTTP and HTTPS, and no other scheme; an HTTPS address is never redirected to HTTP. Transfers run in the
/// background, a few at a time: at most MaxPerHost to one host and MaxAtOnce in all, the others queued in the order
/// asked, and a place that one frees is given at the next frame. Each has a deadline, and a connection, its name's
/// lookup and secure handshake included, must be made within 15 s. An answer's headers, its redirects' included, may
/// not pass 64 KB or 100 lines. Callbacks run on the main thread, never before the call has returned.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr int MaxPerHost = 6;
    static constexpr int MaxAtOnce = 16;

    /// Into memory; a body above 32 MB fails, and so does a transfer that takes over a minute.
    static HttpRequest Get(std::string url, Callback done = {});
    /// A PNG or JPEG picture, decoded on the transfer's thread and scaled down to `largestSide` pixels at most on its
    /// longer side. What is not such a picture fails, saying why. One made not `shown` waits, as after SetShown(false).
    static HttpRequest GetPicture(std::string url, int largestSide, Callback done = {}, bool shown = true);
    /// Straight into a file, which is left to the caller whatever the outcome. A body above `largestBytes` fails, and
    /// so does a download that takes over a quarter of an hour.
    static HttpRequest Download(std::string url, std::filesystem::path file, std::size_t largestBytes,
                                Callback done = {});
    /// A body that may never end, taken piece by piece with Read. It must begin to flow within half a minute.
    static HttpRequest Stream(std::string url, Callback done = {});

    /// For a virtual clock: blocks until every transfer has ended and every stream is flowing, so that the next frame
    /// sees the outcome. A transfer that outlasts `limit` is not waited for again.
    static void Settle(Seconds limit = 10s);
};

}  // namespace velmora
