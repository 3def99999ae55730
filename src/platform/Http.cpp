#include "platform/Http.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace velmora {

struct HttpTransfer {
    enum class Target { Memory, File, Stream };

    Target target = Target::Memory;
    std::string url;

    // The main thread's.
    Http::Callback callback;
    bool done = false;

    // The transfer's own thread's, until it posts the outcome.
    HttpResponse response;
    std::ofstream file;
    std::size_t received = 0;

    // Shared, under the mutex.
    std::atomic<bool> cancelled = false;
    std::atomic<bool> settled = false;
    std::mutex mutex;
    std::condition_variable roomMade;
    std::string unread;
    /// While connected, so that a cancel can cut the connection.
    httplib::Client* client = nullptr;
};

namespace {

using Transfer = std::shared_ptr<HttpTransfer>;

constexpr std::size_t MaxBodyBytes = 32 << 20;
constexpr std::size_t StreamWindowBytes = 256 << 10;
constexpr std::size_t StreamFlowingBytes = 64 << 10;
constexpr time_t ConnectTimeoutSeconds = 15;
constexpr time_t StallTimeoutSeconds = 30;
/// At exit, how long transfers are given to end once their connections are cut.
constexpr auto ExitWait = std::chrono::seconds(1);

struct Address {
    std::string SchemeHostPort;
    std::string Path;
};

/// Only HTTP and HTTPS; anything else, or no host, is refused before a connection is tried.
std::optional<Address> Parse(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const auto hostBegin = schemeEnd + 3;
    auto hostEnd = url.find_first_of("/?#", hostBegin);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    if (hostEnd == hostBegin) return std::nullopt;
    std::string path = url.substr(hostEnd, url.find('#', hostEnd) - hostEnd);
    if (path.empty() || path.front() != '/') path.insert(0, "/");
    return Address{url.substr(0, hostEnd), std::move(path)};
}

std::string Describe(httplib::Error error) {
    using enum httplib::Error;
    switch (error) {
        case Success: return "Cannot follow the redirect";
        case Connection: return "Cannot connect";
        case ConnectionTimeout: return "The connection timed out";
        case Read: return "The connection broke off";
        case Write: return "Cannot send the request";
        case ExceedRedirectCount: return "Too many redirects";
        case SSLConnection: return "The secure connection failed";
        case SSLLoadingCerts: return "Cannot load the trusted certificates";
        case SSLServerVerification: return "The server's certificate is not trusted";
        case Compression: return "The answer cannot be unpacked";
        default: return httplib::to_string(error);
    }
}

/// Takes what arrived; false ends the transfer.
bool Receive(HttpTransfer& transfer, const char* data, std::size_t size) {
    if (transfer.cancelled) return false;
    switch (transfer.target) {
        case HttpTransfer::Target::Memory:
            if (transfer.received + size > MaxBodyBytes) {
                transfer.response.Error = fmt::format("The answer is larger than {} MB", MaxBodyBytes >> 20);
                return false;
            }
            transfer.response.Body.append(data, size);
            break;
        case HttpTransfer::Target::File:
            if (!transfer.file.write(data, static_cast<std::streamsize>(size))) return false;
            break;
        case HttpTransfer::Target::Stream: {
            // A stream that nobody reads is held back at the server, not buffered here.
            std::unique_lock lock(transfer.mutex);
            transfer.roomMade.wait(lock,
                                   [&] { return transfer.cancelled || transfer.unread.size() < StreamWindowBytes; });
            if (transfer.cancelled) return false;
            transfer.unread.append(data, size);
            break;
        }
    }
    transfer.received += size;
    return true;
}

void Deliver(Transfer transfer) {
    MainThreadQueue::Post([transfer] {
        transfer->done = true;
        if (auto callback = std::exchange(transfer->callback, {})) callback(transfer->response);
    });
}

/// Runs each transfer on a thread of its own, and lets Settle and the exit know where they stand.
class Worker {
public:
    /// Lives as long as the process, since a transfer cut off at exit may still be ending on its thread.
    static Worker& Get() {
        static Worker& worker = *new Worker;
        return worker;
    }

    void Add(Transfer transfer) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _transfers.push_back(transfer);
        try {
            std::thread([this, transfer] { Run(transfer); }).detach();
        } catch (const std::system_error& error) {
            std::erase(_transfers, transfer);
            transfer->response.Error = fmt::format("Cannot start the transfer: {}", error.what());
            Deliver(transfer);
        }
    }

    void Settle(Seconds limit) {
        std::unique_lock lock(_mutex);
        _progressed.wait_for(lock, limit, [this] {
            return std::ranges::all_of(_transfers, [](const Transfer& each) { return each->settled.load(); });
        });
        for (auto& transfer : _transfers) transfer->settled = true;
    }

    static void Cancel(HttpTransfer& transfer) {
        std::lock_guard lock(transfer.mutex);
        transfer.cancelled = true;
        transfer.roomMade.notify_all();
        if (transfer.client) transfer.client->stop();
    }

    static inline std::atomic<bool> Started = false;

private:
    Worker() {
        Started = true;
        // What the library makes on first use is then made before the handler below, and goes after it has run.
        {
            const httplib::Client warm("http://127.0.0.1:1");
        }
        std::atexit([] { Get().Stop(); });
    }

    /// Cuts every connection, and waits a little for the transfers to end; one still resolving a name or connecting
    /// is left behind, and posts nothing.
    void Stop() {
        std::vector<Transfer> transfers;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            transfers = _transfers;
        }
        for (const auto& transfer : transfers) Cancel(*transfer);
        std::unique_lock lock(_mutex);
        _progressed.wait_for(lock, ExitWait, [this] { return _transfers.empty(); });
    }

    void Run(const Transfer& transfer) {
        const auto address = Parse(transfer->url);
        if (!address) {
            transfer->response.Error = fmt::format("Not an HTTP or HTTPS address: \"{}\"", transfer->url);
        } else {
            Fetch(*transfer, *address);
        }
        std::lock_guard lock(_mutex);
        std::erase(_transfers, transfer);
        if (!_stopping && !transfer->cancelled) Deliver(transfer);
        _progressed.notify_all();
    }

    void Fetch(HttpTransfer& transfer, const Address& address) {
        httplib::Client client(address.SchemeHostPort);
        if (!client.is_valid()) {
            transfer.response.Error = fmt::format("Cannot connect to {}", address.SchemeHostPort);
            return;
        }
        client.set_follow_location(true);
        client.set_connection_timeout(ConnectTimeoutSeconds);
        client.set_read_timeout(StallTimeoutSeconds);
        client.set_write_timeout(StallTimeoutSeconds);
        // The address goes out as it was written.
        client.set_url_encode(false);
        const auto answered = [&](const httplib::Response& response) {
            transfer.response.Status = response.status;
            // Only once connected may a cancel cut the connection: until then the library holds what that takes.
            std::lock_guard lock(transfer.mutex);
            if (transfer.cancelled) return false;
            transfer.client = &client;
            return response.status < 400;
        };
        const auto receive = [&](const char* data, std::size_t size) {
            const bool more = Receive(transfer, data, size);
            if (transfer.target == HttpTransfer::Target::Stream && transfer.received >= StreamFlowingBytes) {
                MarkSettled(transfer);
            }
            return more;
        };
        const auto result = client.Get(address.Path, {{"User-Agent", "Velmora"}}, answered, receive);
        {
            std::lock_guard lock(transfer.mutex);
            transfer.client = nullptr;
        }
        if (transfer.file.is_open()) transfer.file.close();
        HttpResponse& response = transfer.response;
        if (result) response.Status = result->status;
        if (result && !transfer.file.fail()) return;
        response.Body.clear();
        if (!response.Error.empty()) return;
        if (response.Status >= 400) {
            response.Error = fmt::format("The server answered {}", response.Status);
        } else if (transfer.file.fail()) {
            response.Error = "Cannot write the download";
        } else {
            response.Error = Describe(result.error());
        }
    }

    /// A stream counts as settled for Settle once its sound is flowing.
    void MarkSettled(HttpTransfer& transfer) {
        if (transfer.settled.exchange(true)) return;
        std::lock_guard lock(_mutex);
        _progressed.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _progressed;
    std::vector<Transfer> _transfers;
    bool _stopping = false;
};

HttpRequest Start(HttpTransfer::Target target, std::string url, Http::Callback done,
                  const std::filesystem::path& file = {}) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->target = target;
    transfer->url = std::move(url);
    transfer->callback = std::move(done);
    if (target == HttpTransfer::Target::File) transfer->file.open(file, std::ios::binary);

    if (transfer->file.fail()) {
        transfer->response.Error = fmt::format("Cannot write {}", file.string());
        Deliver(transfer);
    } else {
        Worker::Get().Add(transfer);
    }
    return HttpRequest(std::move(transfer));
}

}  // namespace

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Cancel();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

void HttpRequest::Cancel() {
    const auto transfer = std::exchange(_transfer, nullptr);
    if (!transfer || transfer->done) return;
    transfer->callback = {};
    Worker::Cancel(*transfer);
}

bool HttpRequest::IsDone() const {
    return _transfer && _transfer->done;
}

const HttpResponse& HttpRequest::Response() const {
    if (!IsDone()) throw std::logic_error("the request is not done");
    return _transfer->response;
}

std::string HttpRequest::Read() {
    if (!_transfer) return {};
    std::string bytes;
    {
        std::lock_guard lock(_transfer->mutex);
        bytes.swap(_transfer->unread);
    }
    _transfer->roomMade.notify_all();
    return bytes;
}

HttpRequest Http::Get(std::string url, Callback done) {
    return Start(HttpTransfer::Target::Memory, std::move(url), std::move(done));
}

HttpRequest Http::Download(std::string url, std::filesystem::path file, Callback done) {
    return Start(HttpTransfer::Target::File, std::move(url), std::move(done), file);
}

HttpRequest Http::Stream(std::string url, Callback done) {
    return Start(HttpTransfer::Target::Stream, std::move(url), std::move(done));
}

void Http::Settle(Seconds limit) {
    if (Worker::Started) Worker::Get().Settle(limit);
}

}  // namespace velmora
