#include "platform/Http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace velmora {

using SteadyTime = std::chrono::steady_clock::time_point;

struct HttpTransfer {
    enum class Target { Memory, Picture, File, Stream };

    Target target = Target::Memory;
    std::string url;
    std::size_t largestBytes = 0;
    int largestSide = 0;

    // The main thread's.
    Http::Callback callback;
    bool done = false;

    // The transfer's own thread's, until it posts the outcome.
    HttpResponse response;
    std::ofstream file;
    std::size_t received = 0;

    // The worker's, under its mutex.
    std::string host;
    SteadyTime deadline;
    bool running = false;
    bool shown = true;

    // Shared.
    /// Set once, by a cancel or the deadline; the transfer then ends as soon as it notices.
    std::atomic<bool> cut = false;
    std::atomic<bool> expired = false;
    std::atomic<bool> settled = false;
    std::mutex mutex;
    std::condition_variable roomMade;
    std::string unread;
    /// Under the mutex: a descriptor of our own for the socket in use, so that a cut can shut it at any stage, and
    /// never a socket that the library has closed and the number of which now belongs to someone else.
    int socket = -1;
};

namespace {

using Transfer = std::shared_ptr<HttpTransfer>;
using Target = HttpTransfer::Target;
using namespace std::chrono_literals;

constexpr std::size_t MaxBodyBytes = 32 << 20;
constexpr std::size_t StreamWindowBytes = 256 << 10;
constexpr std::size_t StreamFlowingBytes = 64 << 10;
constexpr time_t ConnectTimeoutSeconds = 15;
constexpr time_t StallTimeoutSeconds = 30;
constexpr int MaxRedirects = 10;
/// How often a lookup in progress looks whether it was cancelled.
constexpr auto LookupPoll = 50ms;
/// A cut socket is shut again this often until its transfer ends, for one cut while the library was still opening it.
constexpr auto RecutPoll = 100ms;
/// At exit, how long transfers are given to end once their connections are cut.
constexpr auto ExitWait = 1s;

std::chrono::seconds DeadlineOf(Target target) {
    switch (target) {
        case Target::Memory:
        case Target::Picture: return 60s;
        case Target::File: return 15min;
        // Only until it flows: a station plays for as long as it is listened to.
        case Target::Stream: return 30s;
    }
    return 60s;
}

struct Address {
    std::string Scheme;
    /// As written, for the connection; in lower case, for the per-host count.
    std::string SchemeHostPort;
    std::string Key;
    /// Without brackets, as looked up.
    std::string Host;
    std::string Path;
};

/// Only HTTP and HTTPS; anything else, or no host, is refused before a connection is tried.
std::optional<Address> Parse(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    std::string scheme = url.substr(0, schemeEnd);
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const auto hostBegin = schemeEnd + 3;
    auto hostEnd = url.find_first_of("/?#", hostBegin);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    const std::string authority = url.substr(hostBegin, hostEnd - hostBegin);
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;

    std::string host, port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port = authority.substr(close + 2);
        }
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (host.empty() || !std::ranges::all_of(port, [](unsigned char digit) { return std::isdigit(digit); })) {
        return std::nullopt;
    }
    if (port.empty()) port = scheme == "https" ? "443" : "80";

    std::string path = url.substr(hostEnd, url.find('#', hostEnd) - hostEnd);
    if (path.empty() || path.front() != '/') path.insert(0, "/");
    std::string key = fmt::format("{}://{}:{}", scheme, host, port);
    std::ranges::transform(key, key.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return Address{scheme, fmt::format("{}://{}", scheme, authority), std::move(key), std::move(host), std::move(path)};
}

/// Where a redirect leads, from the address that answered it.
std::string Resolve(const Address& from, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    if (location.starts_with("//")) return from.Scheme + ":" + location;
    if (location.starts_with('/')) return from.SchemeHostPort + location;
    const std::string folder = from.Path.substr(0, from.Path.find_first_of("?#"));
    return from.SchemeHostPort + folder.substr(0, folder.rfind('/') + 1) + location;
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

/// Shuts the transfer's socket, whatever the library is doing with it: connecting, shaking hands or reading.
void ShutSocket(HttpTransfer& transfer) {
    std::lock_guard lock(transfer.mutex);
    transfer.roomMade.notify_all();
    if (transfer.socket >= 0) shutdown(transfer.socket, SHUT_RDWR);
}

void Cut(HttpTransfer& transfer) {
    transfer.cut = true;
    ShutSocket(transfer);
}

/// Looks a name up in the background, so that a cut need not wait for the name server.
class Lookup {
public:
    /// The addresses, in the resolver's order; empty when cut.
    static std::vector<std::string> Of(const std::string& host, const HttpTransfer& transfer) {
        in6_addr numeric;
        if (inet_pton(AF_INET, host.c_str(), &numeric) == 1 || inet_pton(AF_INET6, host.c_str(), &numeric) == 1) {
            return {host};
        }
        ReapAbandoned();
        auto lookup = std::make_unique<Lookup>(host);
        gaicb* requests[] = {&lookup->_request};
        if (const int failed = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr)) {
            throw std::runtime_error(fmt::format("Cannot look up {}: {}", host, gai_strerror(failed)));
        }
        const gaicb* waiting[] = {&lookup->_request};
        for (;;) {
            constexpr timespec Step{0, std::chrono::nanoseconds(LookupPoll).count()};
            gai_suspend(waiting, 1, &Step);
            const int status = gai_error(&lookup->_request);
            if (status == EAI_INPROGRESS && !transfer.cut) continue;
            if (status == EAI_INPROGRESS) {
                if (gai_cancel(&lookup->_request) != EAI_CANCELED) {
                    // The resolver still writes into it; it is freed once it is done.
                    std::lock_guard lock(AbandonedMutex);
                    Abandoned.push_back(std::move(lookup));
                }
                return {};
            }
            if (status != 0) throw std::runtime_error(fmt::format("Cannot find {}: {}", host, gai_strerror(status)));
            return lookup->Addresses();
        }
    }

    explicit Lookup(std::string host) : _host(std::move(host)) {
        _hints.ai_family = AF_UNSPEC;
        _hints.ai_socktype = SOCK_STREAM;
        _request.ar_name = _host.c_str();
        _request.ar_request = &_hints;
    }
    Lookup(const Lookup&) = delete;
    ~Lookup() {
        if (_request.ar_result) freeaddrinfo(_request.ar_result);
    }

private:
    std::vector<std::string> Addresses() const {
        std::vector<std::string> found;
        for (const addrinfo* each = _request.ar_result; each; each = each->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* address =
                each->ai_family == AF_INET6
                    ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(each->ai_addr)->sin6_addr)
                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(each->ai_addr)->sin_addr);
            if (!inet_ntop(each->ai_family, address, text, sizeof text)) continue;
            if (std::ranges::find(found, text) == found.end()) found.emplace_back(text);
        }
        return found;
    }

    static void ReapAbandoned() {
        std::lock_guard lock(AbandonedMutex);
        std::erase_if(Abandoned, [](const auto& lookup) { return gai_error(&lookup->_request) != EAI_INPROGRESS; });
    }

    static inline std::mutex AbandonedMutex;
    static inline std::vector<std::unique_ptr<Lookup>> Abandoned;

    std::string _host;
    addrinfo _hints{};
    gaicb _request{};
};

/// Takes what arrived; false ends the transfer.
bool Receive(HttpTransfer& transfer, const char* data, std::size_t size) {
    if (transfer.cut) return false;
    if (transfer.target != Target::Stream && transfer.received + size > transfer.largestBytes) {
        transfer.response.Error = fmt::format("The answer is larger than {} MB", transfer.largestBytes >> 20);
        return false;
    }
    switch (transfer.target) {
        case Target::Memory:
        case Target::Picture: transfer.response.Body.append(data, size); break;
        case Target::File:
            if (!transfer.file.write(data, static_cast<std::streamsize>(size))) return false;
            break;
        case Target::Stream: {
            // A stream that nobody reads is held back at the server, not buffered here.
            std::unique_lock lock(transfer.mutex);
            transfer.roomMade.wait(lock, [&] { return transfer.cut || transfer.unread.size() < StreamWindowBytes; });
            if (transfer.cut) return false;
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

/// A bounded pool: each transfer runs on a thread of its own once its host and the whole pool have room, and the
/// thread then takes the next that may run, or ends. One more thread keeps the deadlines.
class Worker {
public:
    /// Lives as long as the process, since a transfer cut off at exit may still be ending on its thread.
    static Worker& Get() {
        static Worker& worker = *new Worker;
        return worker;
    }

    void Add(const Transfer& transfer) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        const auto address = Parse(transfer->url);
        transfer->host = address ? address->Key : "";
        _transfers.push_back(transfer);
        _queue.push_back(transfer);
        Dispatch();
    }

    void Settle(Seconds limit) {
        std::unique_lock lock(_mutex);
        _progressed.wait_for(lock, limit, [this] {
            return std::ranges::all_of(_transfers, [](const Transfer& each) { return each->settled.load(); });
        });
        for (auto& transfer : _transfers) transfer->settled = true;
    }

    /// One still queued never starts; one running is cut wherever it stands.
    void Cancel(const Transfer& transfer) {
        {
            std::lock_guard lock(_mutex);
            if (!transfer->running) {
                std::erase(_queue, transfer);
                std::erase(_transfers, transfer);
                _progressed.notify_all();
                return;
            }
        }
        Cut(*transfer);
        _watch.notify_all();
    }

    void SetShown(HttpTransfer& transfer, bool shown) {
        std::lock_guard lock(_mutex);
        transfer.shown = shown;
    }

    static inline std::atomic<bool> Started = false;

private:
    Worker() {
        Started = true;
        // What the library makes on first use is then made before the handler below, and goes after it has run.
        {
            const httplib::Client warm("http://127.0.0.1:1");
        }
        std::thread([this] { Watch(); }).detach();
        std::atexit([] { Get().Stop(); });
    }

    /// Cuts every connection, and waits a little for the transfers to end.
    void Stop() {
        std::vector<Transfer> transfers;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _queue.clear();
            transfers = _transfers;
        }
        for (const auto& transfer : transfers) Cut(*transfer);
        _watch.notify_all();
        std::unique_lock lock(_mutex);
        _progressed.wait_for(lock, ExitWait, [this] { return _running == 0; });
    }

    /// Under the lock: the first queued transfer that may run now.
    Transfer Claim() {
        if (_stopping || _running >= Http::MaxAtOnce) return nullptr;
        const auto mayRun = [this](const Transfer& each) {
            const auto found = _perHost.find(each->host);
            return found == _perHost.end() || found->second < Http::MaxPerHost;
        };
        auto next = std::ranges::find_if(_queue, [&](const Transfer& each) { return each->shown && mayRun(each); });
        if (next == _queue.end()) next = std::ranges::find_if(_queue, mayRun);
        if (next == _queue.end()) return nullptr;
        Transfer transfer = *next;
        _queue.erase(next);
        transfer->running = true;
        transfer->deadline = std::chrono::steady_clock::now() + DeadlineOf(transfer->target);
        ++_perHost[transfer->host];
        ++_running;
        _watch.notify_all();
        return transfer;
    }

    /// Under the lock: a thread for each transfer that may start.
    void Dispatch() {
        while (Transfer transfer = Claim()) {
            try {
                std::thread([this, transfer] { Serve(transfer); }).detach();
            } catch (const std::system_error& error) {
                transfer->response.Error = fmt::format("Cannot start the transfer: {}", error.what());
                Finish(transfer);
                return;
            }
        }
    }

    /// Under the lock.
    void Finish(const Transfer& transfer) {
        if (const auto found = _perHost.find(transfer->host); found != _perHost.end() && --found->second == 0) {
            _perHost.erase(found);
        }
        --_running;
        std::erase(_transfers, transfer);
        // One cut by its owner has nobody to tell; one cut by its deadline tells why.
        const bool abandoned = transfer->cut && !transfer->expired;
        if (!_stopping && !abandoned) Deliver(transfer);
        _progressed.notify_all();
    }

    void Serve(Transfer transfer) {
        while (transfer) {
            Run(*transfer);
            std::lock_guard lock(_mutex);
            Finish(transfer);
            transfer = Claim();
            // The others that a finished host makes room for.
            Dispatch();
        }
    }

    /// Cuts the transfers that outlast their deadline, and cuts again those cut while the library was between
    /// creating a socket and connecting it.
    void Watch() {
        std::unique_lock lock(_mutex);
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            auto next = now + 1h;
            for (const auto& transfer : _transfers) {
                if (!transfer->running) continue;
                if (transfer->cut) {
                    ShutSocket(*transfer);
                    next = std::min(next, now + RecutPoll);
                    continue;
                }
                const bool flowing = transfer->target == Target::Stream && transfer->settled;
                if (flowing) continue;
                if (transfer->deadline <= now) {
                    transfer->expired = true;
                    Cut(*transfer);
                    next = std::min(next, now + RecutPoll);
                } else {
                    next = std::min(next, transfer->deadline);
                }
            }
            _watch.wait_until(lock, next);
        }
    }

    void Run(HttpTransfer& transfer) {
        std::optional<Address> address = Parse(transfer.url);
        if (!address) {
            transfer.response.Error = fmt::format("Not an HTTP or HTTPS address: \"{}\"", transfer.url);
            return;
        }
        try {
            for (int redirects = 0;; ++redirects) {
                const auto location = Fetch(transfer, *address);
                if (!location) break;
                auto next = Parse(Resolve(*address, *location));
                if (!next) {
                    transfer.response.Error = "Redirected to an address that is not HTTP or HTTPS";
                } else if (address->Scheme == "https" && next->Scheme != "https") {
                    transfer.response.Error = "A secure address was redirected to an insecure one";
                } else if (redirects == MaxRedirects) {
                    transfer.response.Error = Describe(httplib::Error::ExceedRedirectCount);
                } else {
                    address = std::move(next);
                    transfer.response.Status = 0;
                    continue;
                }
                break;
            }
        } catch (const std::exception& error) {
            transfer.response.Error = error.what();
        }
        {
            std::lock_guard lock(transfer.mutex);
            if (transfer.socket >= 0) close(std::exchange(transfer.socket, -1));
        }
        if (transfer.file.is_open()) {
            transfer.file.close();
            if (transfer.file.fail() && transfer.response.Error.empty()) {
                transfer.response.Error = "Cannot write the download";
            }
        }
        if (transfer.expired && transfer.response.Error.empty()) {
            transfer.response.Error =
                fmt::format("The transfer took longer than {} s", DeadlineOf(transfer.target).count());
        }
        if (!transfer.response.Ok() || transfer.cut) {
            transfer.response.Body.clear();
            return;
        }
        if (transfer.target == Target::Picture) Decode(transfer);
    }

    static void Decode(HttpTransfer& transfer) {
        try {
            transfer.response.Picture = Bitmap::Read(transfer.response.Body, transfer.largestSide);
        } catch (const std::exception& error) {
            transfer.response.Error = error.what();
        }
        std::string().swap(transfer.response.Body);
    }

    /// One request, to each of the host's addresses until one connects; the place it redirects to, if it does.
    std::optional<std::string> Fetch(HttpTransfer& transfer, const Address& address) {
        const auto addresses = Lookup::Of(address.Host, transfer);
        if (addresses.empty()) return std::nullopt;
        std::optional<std::string> location;
        httplib::Result result{nullptr, httplib::Error::Connection};
        for (const auto& ip : addresses) {
            transfer.response = {};
            location.reset();
            result = FetchFrom(transfer, address, ip, location);
            if (result || result.error() != httplib::Error::Connection || transfer.cut) break;
        }

        HttpResponse& response = transfer.response;
        if (result) response.Status = result->status;
        if (location) return location;
        if (result && !transfer.file.fail()) return std::nullopt;
        // A cut transfer's error, if any, is the deadline's.
        if (!response.Error.empty() || transfer.cut) return std::nullopt;
        if (response.Status >= 400) {
            response.Error = fmt::format("The server answered {}", response.Status);
        } else if (transfer.file.fail()) {
            response.Error = "Cannot write the download";
        } else {
            response.Error = Describe(result.error());
        }
        return std::nullopt;
    }

    httplib::Result FetchFrom(HttpTransfer& transfer, const Address& address, const std::string& ip,
                              std::optional<std::string>& location) {
        httplib::Client client(address.SchemeHostPort);
        if (!client.is_valid()) throw std::runtime_error(fmt::format("Cannot connect to {}", address.SchemeHostPort));
        client.set_hostname_addr_map({{address.Host, ip}});
        client.set_follow_location(false);
        client.set_connection_timeout(ConnectTimeoutSeconds);
        client.set_read_timeout(StallTimeoutSeconds);
        client.set_write_timeout(StallTimeoutSeconds);
        // The address goes out as it was written.
        client.set_url_encode(false);
        client.set_socket_options([&transfer](socket_t socket) {
            std::lock_guard lock(transfer.mutex);
            if (transfer.socket >= 0) close(transfer.socket);
            transfer.socket = fcntl(socket, F_DUPFD_CLOEXEC, 0);
            if (transfer.cut) shutdown(socket, SHUT_RDWR);
        });
        const auto answered = [&](const httplib::Response& response) {
            transfer.response.Status = response.status;
            if (transfer.cut) return false;
            if (response.status >= 300 && response.status < 400 && response.has_header("Location")) {
                location = response.get_header_value("Location");
                return false;
            }
            return response.status < 400;
        };
        const auto receive = [&](const char* data, std::size_t size) {
            const bool more = Receive(transfer, data, size);
            if (transfer.target == Target::Stream && transfer.received >= StreamFlowingBytes) MarkSettled(transfer);
            return more;
        };
        return client.Get(address.Path, {{"User-Agent", "Velmora"}}, answered, receive);
    }

    /// A stream counts as settled for Settle once its sound is flowing, and from then on has no deadline.
    void MarkSettled(HttpTransfer& transfer) {
        if (transfer.settled.exchange(true)) return;
        std::lock_guard lock(_mutex);
        _progressed.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _progressed;
    std::condition_variable _watch;
    /// All that are queued or running, in the order asked.
    std::vector<Transfer> _transfers;
    std::deque<Transfer> _queue;
    std::map<std::string, int> _perHost;
    int _running = 0;
    bool _stopping = false;
};

HttpRequest Start(Target target, std::string url, Http::Callback done, std::size_t largestBytes,
                  const std::filesystem::path& file = {}, int largestSide = 0) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->target = target;
    transfer->url = std::move(url);
    transfer->callback = std::move(done);
    transfer->largestBytes = largestBytes;
    transfer->largestSide = largestSide;
    if (target == Target::File) transfer->file.open(file, std::ios::binary);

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
    if (Worker::Started) Worker::Get().Cancel(transfer);
}

void HttpRequest::SetShown(bool shown) {
    if (_transfer && Worker::Started) Worker::Get().SetShown(*_transfer, shown);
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
    return Start(Target::Memory, std::move(url), std::move(done), MaxBodyBytes);
}

HttpRequest Http::GetPicture(std::string url, int largestSide, Callback done) {
    return Start(Target::Picture, std::move(url), std::move(done), MaxBodyBytes, {}, largestSide);
}

HttpRequest Http::Download(std::string url, std::filesystem::path file, std::size_t largestBytes, Callback done) {
    return Start(Target::File, std::move(url), std::move(done), largestBytes, file);
}

HttpRequest Http::Stream(std::string url, Callback done) {
    return Start(Target::Stream, std::move(url), std::move(done), 0);
}

void Http::Settle(Seconds limit) {
    if (Worker::Started) Worker::Get().Settle(limit);
}

}  // namespace velmora
