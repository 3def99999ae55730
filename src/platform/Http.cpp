#include "platform/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <pthread.h>

#include <strings.h>
#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "platform/http/Address.h"
#include "platform/http/Hooks.h"
#include "platform/http/Hop.h"
#include "platform/http/NameLookup.h"
#include "platform/http/Transfer.h"

namespace velmora {

namespace {

using http::Parse;
using http::Resolve;

using Transfer = std::shared_ptr<HttpTransfer>;
using Target = HttpTransfer::Target;
using namespace std::chrono_literals;

constexpr std::size_t MaxBodyBytes = 32 << 20;
constexpr int MaxRedirects = 10;
/// A stream counts as flowing, for Settle, once this much has come.
constexpr std::size_t StreamFlowingBytes = 64 << 10;
/// How long a transfer that nothing shows any more keeps its connection, for a screen that is opened again at once.
constexpr auto HiddenGrace = 2s;
/// At exit, how long transfers are given to end once their connections are cut.
constexpr auto ExitWait = 1s;
/// The transfers' thread looks at the deadlines at least this often.
constexpr auto LongestSleep = 1s;
/// A host's addresses, once handed to the library, are used this long before they are looked up again.
constexpr auto AddressesKept = 60s;

/// The library reaches a proxy by itself; the names are those it reads.
bool ProxyNamed() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

/// "HOST:PORT", as the library's list of addresses names a host.
std::string HostPort(const http::Address& address) {
    std::string named = fmt::format("{}:{}", address.Host, address.Port);
    std::ranges::transform(named, named.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return named;
}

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

/// Gives a body back, and with a large one the pages that the heap keeps free after it: its growth left blocks there
/// that the heap would keep for good.
void GiveBackBody(std::string& body) {
    constexpr std::size_t Large = 4 << 20;
    const bool large = body.capacity() >= Large;
    std::string().swap(body);
    if (large) malloc_trim(0);
}

void Deliver(Transfer transfer) {
    MainThreadQueue::Post([transfer] {
        transfer->done = true;
        if (auto callback = std::exchange(transfer->callback, {})) callback(transfer->response);
    });
}

/// The transfers run on one thread of their own, on libcurl's multi handle, which keeps connections to a host alive
/// between them and reads the trusted certificates once. A host's name is looked up on the same thread, before the
/// library is given the addresses found, so that a cancel or the deadline ends the lookup at once too. Places are given
/// out here, on the main thread only, so that a screen that drops many transfers at once starts none of those it drops:
/// the places its running ones free are filled once it is done. At most MaxPerHost go to one host, counted on the host
/// that each is asking at the time, so a redirect takes a place at the host it leads to. Pictures are decoded on a
/// thread of their own.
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
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(limit);
        std::unique_lock lock(_mutex);
        // One that nothing shows waits until something does, so it is not waited for.
        const auto settled = [](const Transfer& each) { return each->settled || (!each->running && !each->shown); };
        for (;;) {
            Dispatch();
            if (std::ranges::all_of(_transfers, settled)) break;
            if (_progressed.wait_until(lock, end) == std::cv_status::timeout) break;
        }
        for (auto& transfer : _transfers) transfer->settled = true;
    }

    /// One still queued never starts; one running is let go of at once, wherever it stands.
    void Cancel(const Transfer& transfer) {
        std::lock_guard lock(_mutex);
        transfer->cancelled = true;
        transfer->cut = true;
        if (!transfer->running) {
            std::erase(_queue, transfer);
            std::erase(_transfers, transfer);
            _progressed.notify_all();
            return;
        }
        Wake();
    }

    /// One that nothing shows does not start; one running keeps its connection for a short grace, then waits again.
    void SetShown(HttpTransfer& transfer, bool shown) {
        std::lock_guard lock(_mutex);
        if (transfer.shown == shown) return;
        transfer.shown = shown;
        transfer.hiddenSince = shown ? SteadyTime{} : std::chrono::steady_clock::now();
        if (shown) {
            Dispatch();
        } else {
            Wake();
        }
    }

    /// A stream held back at the server flows again once its reader has taken what came.
    void Resume(HttpTransfer& transfer) {
        std::lock_guard lock(_mutex);
        transfer.resume = true;
        Wake();
    }

    void ForgetConnections() {
        std::unique_lock lock(_mutex);
        const int asked = ++_forgetAsked;
        Wake();
        _progressed.wait_for(lock, 10s, [&] { return _forgotten >= asked; });
    }

    void Pin(std::vector<std::string> entries) {
        std::lock_guard lock(_mutex);
        _pinned = std::move(entries);
    }

    static inline std::atomic<bool> Started = false;

private:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Open();
        Started = true;
        std::thread([this] { Loop(); }).detach();
        std::thread([this] { Decode(); }).detach();
        std::atexit([] { Get().Stop(); });
    }

    /// The multi handle, which holds the connections kept alive, and what its transfers share besides.
    void Open() {
        // The addresses handed to the library are kept with its handle.
        _found.clear();
        _multi = curl_multi_init();
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(Http::MaxAtOnce));
        if (!_share) {
            _share = curl_share_init();
            curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
    }

    /// Cuts every transfer, and waits a little for them to let go.
    void Stop() {
        std::unique_lock lock(_mutex);
        _stopping = true;
        _queue.clear();
        for (const auto& transfer : _transfers) transfer->cut = true;
        Wake();
        _progressed.wait_for(lock, ExitWait, [this] { return _ended; });
    }

    /// Under the lock; wakes the transfers' thread to see what changed.
    void Wake() { curl_multi_wakeup(_multi); }

    bool MayRun(const HttpTransfer& transfer) const {
        const auto found = _perHost.find(transfer.host);
        return transfer.shown && (found == _perHost.end() || found->second < Http::MaxPerHost);
    }

    /// Under the lock.
    void Take(const Transfer& transfer) {
        transfer->running = true;
        if (!transfer->started) {
            transfer->started = true;
            transfer->deadline = std::chrono::steady_clock::now() + DeadlineOf(transfer->target);
        }
        ++_perHost[transfer->host];
        ++_running;
    }

    /// Under the lock.
    void GiveBack(const Transfer& transfer) {
        if (const auto found = _perHost.find(transfer->host); found != _perHost.end() && --found->second == 0) {
            _perHost.erase(found);
        }
        --_running;
        transfer->running = false;
        PostDispatch();
    }

    /// Under the lock: the places freed are given out at the next frame.
    void PostDispatch() {
        if (!_queue.empty() && !_dispatchPosted) {
            _dispatchPosted = true;
            MainThreadQueue::Post([this] {
                std::lock_guard lock(_mutex);
                Dispatch();
            });
        }
    }

    /// Under the lock, on the main thread: each transfer that may start is handed to the transfers' thread.
    void Dispatch() {
        _dispatchPosted = false;
        bool any = false;
        while (!_stopping && _running < Http::MaxAtOnce) {
            const auto next = std::ranges::find_if(_queue, [this](const Transfer& each) { return MayRun(*each); });
            if (next == _queue.end()) break;
            Transfer transfer = *next;
            _queue.erase(next);
            Take(transfer);
            _starting.push_back(std::move(transfer));
            any = true;
        }
        if (any) Wake();
    }

    /// The transfers' thread.
    void Loop() {
        // A peer that hangs up while a secure connection writes would otherwise end the game.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        for (;;) {
            std::vector<Transfer> starting, resuming;
            std::vector<std::string> pinned;
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(LongestSleep);
            bool stopping = false;
            {
                std::lock_guard lock(_mutex);
                starting.swap(_starting);
                stopping = _stopping;
                pinned = _pinned;
                const auto now = std::chrono::steady_clock::now();
                const auto until = [&](SteadyTime then) {
                    wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(then - now) + 1ms);
                };
                for (const auto& [transfer, hop] : _active) {
                    if (std::exchange(transfer->resume, false)) resuming.push_back(transfer);
                    if (!transfer->cut) until(Watch(*transfer, now));
                }
                for (const auto& [transfer, looking] : _looking) {
                    if (!transfer->cut) until(std::min(Watch(*transfer, now), looking.lookup->Next(now)));
                }
                if (_forgetAsked > _forgotten && _active.empty() && _looking.empty() && starting.empty()) {
                    curl_multi_cleanup(_multi);
                    Open();
                    _forgotten = _forgetAsked;
                    _progressed.notify_all();
                }
            }
            for (auto& transfer : starting) Start(transfer, pinned);
            for (const auto& transfer : resuming) {
                const auto found = _active.find(transfer);
                if (found != _active.end() && transfer->paused.exchange(false)) {
                    curl_easy_pause(found->second, CURLPAUSE_CONT);
                }
            }
            // Destroying a lookup closes its sockets; removing a transfer's handle closes its connection, whatever
            // it was doing.
            for (auto each = _looking.begin(); each != _looking.end();) {
                if (!each->first->cut && !stopping) {
                    ++each;
                    continue;
                }
                const Transfer transfer = each->first;
                each = _looking.erase(each);
                End(transfer);
            }
            for (auto each = _active.begin(); each != _active.end();) {
                if (!each->first->cut && !stopping) {
                    ++each;
                    continue;
                }
                const Transfer transfer = each->first;
                ++each;
                Forget(transfer);
                End(transfer);
            }
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                HttpTransfer* ended = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
                const auto found =
                    std::ranges::find_if(_active, [&](const auto& each) { return each.first.get() == ended; });
                if (found == _active.end()) continue;
                const Transfer transfer = found->first;
                const CURLcode code = message->data.result;
                Forget(transfer);
                HopEnded(transfer, code, pinned);
            }
            for (const auto& [transfer, hop] : _active) {
                if (transfer->target == Target::Stream && !transfer->settled &&
                    transfer->received >= StreamFlowingBytes) {
                    std::lock_guard lock(_mutex);
                    transfer->settled = true;
                    _progressed.notify_all();
                }
            }
            if (stopping && _active.empty() && _looking.empty()) {
                std::lock_guard lock(_mutex);
                _ended = true;
                _progressed.notify_all();
                return;
            }
            std::vector<curl_waitfd> waits;
            for (const auto& [transfer, looking] : _looking) {
                for (const auto& socket : looking.lookup->Sockets()) {
                    const short events = static_cast<short>((socket.read ? CURL_WAIT_POLLIN : 0) |
                                                            (socket.write ? CURL_WAIT_POLLOUT : 0));
                    waits.push_back({socket.fd, events, 0});
                }
            }
            curl_multi_poll(_multi, waits.data(), static_cast<unsigned>(waits.size()),
                            static_cast<int>(std::max(wait, 0ms).count()), nullptr);
            LookUp(waits, pinned);
        }
    }

    /// The transfers' thread: moves each lookup on by what its sockets hold, and starts the hop of each that found
    /// its host.
    void LookUp(const std::vector<curl_waitfd>& waits, const std::vector<std::string>& pinned) {
        const auto now = std::chrono::steady_clock::now();
        std::vector<Transfer> done;
        for (auto& [transfer, looking] : _looking) {
            std::vector<http::NameLookup::Socket> ready;
            for (const auto& socket : looking.lookup->Sockets()) {
                const auto polled =
                    std::ranges::find_if(waits, [&](const curl_waitfd& each) { return each.fd == socket.fd; });
                // A socket that fails is told as readable only by the reading, so each is read.
                const bool writable = polled != waits.end() && (polled->revents & CURL_WAIT_POLLOUT);
                ready.push_back({socket.fd, socket.read, socket.write && writable});
            }
            looking.lookup->MoveOn(ready, now);
            if (looking.lookup->Done()) done.push_back(transfer);
        }
        for (const auto& transfer : done) LookedUp(transfer, pinned);
    }

    /// The transfers' thread: the lookup's addresses, every one, are handed to the library, which tries them in turn.
    void LookedUp(const Transfer& transfer, const std::vector<std::string>& pinned) {
        const auto found = _looking.find(transfer);
        const Looking looking = std::move(found->second);
        _looking.erase(found);
        if (!looking.lookup->Error().empty()) {
            transfer->response.Error = looking.lookup->Error();
            return End(transfer);
        }
        std::string addresses;
        for (const auto& address : looking.lookup->Addresses()) {
            if (!addresses.empty()) addresses += ',';
            addresses += address.find(':') == std::string::npos ? address : fmt::format("[{}]", address);
        }
        auto entries = pinned;
        entries.push_back(fmt::format("{}:{}", looking.host, addresses));
        const auto now = std::chrono::steady_clock::now();
        _found[looking.host] = now;
        OpenHop(transfer, entries,
                http::ConnectWithin - std::chrono::ceil<std::chrono::milliseconds>(now - looking.began));
    }

    /// Under the lock: cuts a transfer past its deadline, or that nothing has shown for a while; when to look again.
    SteadyTime Watch(HttpTransfer& transfer, SteadyTime now) {
        auto next = now + LongestSleep;
        const bool restartable = transfer.target == Target::Memory || transfer.target == Target::Picture;
        if (!transfer.shown && restartable) {
            if (transfer.hiddenSince + HiddenGrace <= now) {
                transfer.parked = true;
                transfer.cut = true;
                return now;
            }
            next = std::min(next, transfer.hiddenSince + HiddenGrace);
        }
        const bool flowing = transfer.target == Target::Stream && transfer.settled;
        if (flowing) return next;
        if (transfer.deadline <= now) {
            transfer.expired = true;
            transfer.cut = true;
            return now;
        }
        return std::min(next, transfer.deadline);
    }

    /// The transfers' thread: the transfer's next hop looks its host up, or joins the multi handle at once when there
    /// is nothing to look up: an address, a host pinned, one found a moment ago, or a proxy that the library reaches.
    void Start(const Transfer& transfer, const std::vector<std::string>& pinned) {
        const auto address = Parse(transfer->url);
        const std::string host = address ? HostPort(*address) : "";
        const auto now = std::chrono::steady_clock::now();
        const auto found = _found.find(host);
        const bool known = address && (http::NameLookup::IsNumeric(address->Host) || ProxyNamed() ||
                                       (found != _found.end() && now < found->second + AddressesKept) ||
                                       std::ranges::any_of(pinned, [&](const std::string& entry) {
                                           return entry.size() > host.size() && entry[host.size()] == ':' &&
                                                  strncasecmp(entry.c_str(), host.c_str(), host.size()) == 0;
                                       }));
        if (!address || known) return OpenHop(transfer, pinned, http::ConnectWithin);
        try {
            auto lookup = std::make_unique<http::NameLookup>(address->Host, now + http::ConnectWithin);
            _looking.emplace(transfer, Looking{std::move(lookup), now, host});
        } catch (const std::exception& error) {
            transfer->response.Error = error.what();
            return End(transfer);
        }
        // A name in the hosts file is found at once.
        if (_looking.at(transfer).lookup->Done()) LookedUp(transfer, pinned);
    }

    /// The transfers' thread.
    void OpenHop(const Transfer& transfer, const std::vector<std::string>& pinned, std::chrono::milliseconds within) {
        CURL* hop = static_cast<CURL*>(http::OpenHop(*transfer, _share, pinned, within));
        if (!hop || curl_multi_add_handle(_multi, hop) != CURLM_OK) {
            if (hop) http::CloseHop(*transfer, hop);
            transfer->response.Error = "Cannot start the transfer";
            End(transfer);
            return;
        }
        _active.emplace(transfer, hop);
    }

    /// The transfers' thread: takes the hop's handle out of the multi handle and closes it.
    void Forget(const Transfer& transfer) {
        const auto found = _active.find(transfer);
        curl_multi_remove_handle(_multi, found->second);
        http::CloseHop(*found->first, found->second);
        _active.erase(found);
    }

    /// The transfers' thread: a hop ended by itself; the transfer ends, or follows its redirect.
    void HopEnded(const Transfer& transfer, CURLcode code, const std::vector<std::string>& pinned) {
        if (transfer->cut) return End(transfer);
        std::string error = http::Outcome(*transfer, code);
        transfer->unpacker.Close();
        if (error.empty() && http::IsRedirect(*transfer)) {
            const auto from = Parse(transfer->url);
            const auto next = from ? Parse(Resolve(*from, *transfer->location)) : std::nullopt;
            if (!next) {
                error = "Redirected to an address that is not HTTP or HTTPS";
            } else if (from->Scheme == "https" && next->Scheme != "https") {
                error = "A secure address was redirected to an insecure one";
            } else if (transfer->redirects == MaxRedirects) {
                error = "Too many redirects";
            } else {
                ++transfer->redirects;
                transfer->url = next->Url;
                return Redirect(transfer, next->Key, pinned);
            }
        }
        transfer->response.Status = transfer->status;
        transfer->response.Error = std::move(error);
        End(transfer);
    }

    /// The transfers' thread: the redirect gives back its place and takes one at the host it leads to, at once if
    /// there is room, else ahead of those asked after it.
    void Redirect(const Transfer& transfer, const std::string& host, const std::vector<std::string>& pinned) {
        {
            std::lock_guard lock(_mutex);
            GiveBack(transfer);
            transfer->host = host;
            if (_stopping || transfer->cut) {
                std::erase(_transfers, transfer);
                return;
            }
            if (!MayRun(*transfer) || _running >= Http::MaxAtOnce) {
                _queue.push_front(transfer);
                PostDispatch();
                return;
            }
            Take(transfer);
        }
        Start(transfer, pinned);
    }

    /// The transfers' thread: the transfer has let go of its connection; it is told, decoded first, or waits again.
    void End(const Transfer& transfer) {
        transfer->unpacker.Close();
        if (transfer->file.is_open()) {
            transfer->file.close();
            if (transfer->file.fail() && transfer->response.Error.empty()) {
                transfer->response.Error = "Cannot write the download";
            }
        }
        if (transfer->expired && transfer->response.Error.empty()) {
            transfer->response.Error =
                fmt::format("The transfer took longer than {} s", DeadlineOf(transfer->target).count());
        }
        auto& body = transfer->response.Body;
        if (!transfer->response.Ok() || transfer->cut) {
            // Given back at once: a hostile answer may have made it large.
            GiveBackBody(body);
        } else if (transfer->target == Target::Memory && body.capacity() > (1 << 20) &&
                   body.size() < body.capacity() / 2) {
            // A large body was given its cap: what it did not fill goes back, moved while that takes less than it.
            body.shrink_to_fit();
        }
        std::lock_guard lock(_mutex);
        if (transfer->running) GiveBack(transfer);
        if (transfer->parked && !transfer->cancelled && !_stopping) {
            Requeue(transfer);
        } else if (transfer->target == Target::Picture && transfer->response.Ok() && !transfer->cut && !_stopping) {
            _decoding.push_back(transfer);
            _decode.notify_one();
        } else {
            std::erase(_transfers, transfer);
            // One cut by its owner has nobody to tell; one cut by its deadline tells why.
            if (!_stopping && !transfer->cancelled) Deliver(transfer);
        }
        _progressed.notify_all();
    }

    /// Under the lock: a transfer cut because nothing showed it starts afresh when something does.
    void Requeue(const Transfer& transfer) {
        transfer->parked = false;
        transfer->cut = false;
        transfer->expired = false;
        transfer->started = false;
        transfer->response = {};
        transfer->received = 0;
        transfer->headerBytes = 0;
        transfer->headerLines = 0;
        _queue.push_front(transfer);
    }

    /// The pictures' thread: decodes each picture that has come, so that a large one holds up neither a frame nor
    /// the other transfers.
    void Decode() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _decode.wait(lock, [this] { return !_decoding.empty(); });
            const Transfer transfer = _decoding.front();
            _decoding.pop_front();
            lock.unlock();
            // One dropped while it waited here has nobody to show it to.
            if (!transfer->cancelled) {
                try {
                    transfer->response.Picture = Bitmap::Read(transfer->response.Body, transfer->largestSide);
                } catch (const std::exception& error) {
                    transfer->response.Error = error.what();
                }
            }
            GiveBackBody(transfer->response.Body);
            lock.lock();
            std::erase(_transfers, transfer);
            if (!_stopping && !transfer->cancelled) Deliver(transfer);
            _progressed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _progressed;
    std::condition_variable _decode;
    /// All that are queued, running or being decoded, in the order asked.
    std::vector<Transfer> _transfers;
    std::deque<Transfer> _queue;
    /// Given a place, for the transfers' thread to start.
    std::vector<Transfer> _starting;
    std::deque<Transfer> _decoding;
    std::map<std::string, int> _perHost;
    std::vector<std::string> _pinned;
    int _running = 0;
    int _forgetAsked = 0;
    int _forgotten = 0;
    bool _stopping = false;
    bool _ended = false;
    bool _dispatchPosted = false;
    CURLM* _multi = nullptr;
    CURLSH* _share = nullptr;
    /// The transfers' thread's: each running transfer's hop, or the lookup of its host that comes first.
    std::map<Transfer, CURL*> _active;
    struct Looking {
        std::unique_ptr<http::NameLookup> lookup;
        SteadyTime began;
        /// "HOST:PORT".
        std::string host;
    };
    std::map<Transfer, Looking> _looking;
    /// "HOST:PORT" whose addresses the library holds, and since when.
    std::map<std::string, SteadyTime> _found;
};

HttpRequest Start(Target target, std::string url, Http::Callback done, std::size_t largestBytes,
                  const std::filesystem::path& file = {}, int largestSide = 0, bool shown = true) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->target = target;
    // Before it is queued: one asked for by a hidden screen must not take a place even for a moment.
    transfer->shown = shown;
    transfer->callback = std::move(done);
    transfer->largestBytes = largestBytes;
    transfer->largestSide = largestSide;
    const auto address = Parse(url);
    if (target == Target::File && address) transfer->file.open(file, std::ios::binary);

    if (!address) {
        transfer->response.Error = fmt::format("Not an HTTP or HTTPS address: \"{}\"", url);
        Deliver(transfer);
    } else if (transfer->file.fail()) {
        transfer->response.Error = fmt::format("Cannot write {}", file.string());
        Deliver(transfer);
    } else {
        transfer->url = address->Url;
        Worker::Get().Add(transfer);
    }
    return HttpRequest(std::move(transfer));
}

}  // namespace

namespace http {

void ForgetConnections() {
    Worker::Get().ForgetConnections();
}

void PinAddresses(std::vector<std::string> entries) {
    Worker::Get().Pin(std::move(entries));
}

}  // namespace http

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Cancel();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

void HttpRequest::Cancel() {
    const auto transfer = std::exchange(_transfer, nullptr);
    if (!transfer) return;
    if (transfer->done) {
        if (transfer.use_count() == 1) GiveBackBody(transfer->response.Body);
        return;
    }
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
    if (_transfer->paused && Worker::Started) Worker::Get().Resume(*_transfer);
    return bytes;
}

HttpRequest Http::Get(std::string url, Callback done) {
    return Start(Target::Memory, std::move(url), std::move(done), MaxBodyBytes);
}

HttpRequest Http::GetPicture(std::string url, int largestSide, Callback done, bool shown) {
    return Start(Target::Picture, std::move(url), std::move(done), MaxBodyBytes, {}, largestSide, shown);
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
