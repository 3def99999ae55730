#include "platform/Http.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "platform/http/Address.h"
#include "platform/http/Exchange.h"
#include "platform/http/NameLookup.h"
#include "platform/http/Transfer.h"

namespace velmora {

namespace {

using http::Address;
using http::Parse;
using http::Resolve;

using Transfer = std::shared_ptr<HttpTransfer>;
using Target = HttpTransfer::Target;
using namespace std::chrono_literals;

constexpr std::size_t MaxBodyBytes = 32 << 20;
/// A connection, its name's lookup included, must be made within this.
constexpr auto ConnectTimeout = 15s;
constexpr int MaxRedirects = 10;
/// A cut socket is shut again this often until its transfer ends, for one cut while it was still being opened.
constexpr auto RecutPoll = 100ms;
/// How long a transfer that nothing shows any more keeps its connection, for a screen that is opened again at once.
constexpr auto HiddenGrace = 2s;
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

/// Shuts the transfer's socket, whatever it is doing: connecting, shaking hands or reading.
void ShutSocket(HttpTransfer& transfer) {
    std::lock_guard lock(transfer.mutex);
    transfer.roomMade.notify_all();
    if (transfer.socket >= 0) shutdown(transfer.socket, SHUT_RDWR);
}

void Cut(HttpTransfer& transfer) {
    transfer.cut = true;
    ShutSocket(transfer);
}

void Deliver(Transfer transfer) {
    MainThreadQueue::Post([transfer] {
        transfer->done = true;
        if (auto callback = std::exchange(transfer->callback, {})) callback(transfer->response);
    });
}

/// A bounded pool: each transfer runs on a thread of its own once its host and the whole pool have room. Places are
/// given out on the main thread only, so that a screen that drops many transfers at once starts none of those it
/// drops: the places its running ones free are filled once it is done. One more thread keeps the deadlines.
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

    /// One still queued never starts; one running is cut wherever it stands.
    void Cancel(const Transfer& transfer) {
        {
            std::lock_guard lock(_mutex);
            transfer->cancelled = true;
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

    /// One that nothing shows does not start; one running keeps its connection for a short grace, then waits again.
    void SetShown(HttpTransfer& transfer, bool shown) {
        std::lock_guard lock(_mutex);
        if (transfer.shown == shown) return;
        transfer.shown = shown;
        transfer.hiddenSince = shown ? SteadyTime{} : std::chrono::steady_clock::now();
        if (shown) {
            Dispatch();
        } else {
            _watch.notify_all();
        }
    }

    static inline std::atomic<bool> Started = false;

private:
    Worker() {
        Started = true;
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

    /// Under the lock: the first queued transfer that something shows and that may run now.
    Transfer Claim() {
        if (_stopping || _running >= Http::MaxAtOnce) return nullptr;
        const auto mayRun = [this](const Transfer& each) {
            const auto found = _perHost.find(each->host);
            return each->shown && (found == _perHost.end() || found->second < Http::MaxPerHost);
        };
        const auto next = std::ranges::find_if(_queue, mayRun);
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

    /// Under the lock, on the main thread: a thread for each transfer that may start.
    void Dispatch() {
        _dispatchPosted = false;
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
        transfer->running = false;
        if (transfer->parked && !transfer->cancelled && !_stopping) {
            Requeue(transfer);
        } else {
            std::erase(_transfers, transfer);
            // One cut by its owner has nobody to tell; one cut by its deadline tells why.
            if (!_stopping && !transfer->cancelled) Deliver(transfer);
        }
        if (!_queue.empty() && !_dispatchPosted) {
            _dispatchPosted = true;
            MainThreadQueue::Post([this] {
                std::lock_guard lock(_mutex);
                Dispatch();
            });
        }
        _progressed.notify_all();
    }

    /// Under the lock: a transfer cut because nothing showed it starts afresh when something does.
    void Requeue(const Transfer& transfer) {
        transfer->parked = false;
        transfer->cut = false;
        transfer->expired = false;
        transfer->response = {};
        transfer->received = 0;
        transfer->headerBytes = 0;
        transfer->headerLines = 0;
        _queue.push_front(transfer);
    }

    void Serve(const Transfer& transfer) {
        // A peer that hangs up while a secure connection writes would otherwise end the game.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        Run(*transfer);
        std::lock_guard lock(_mutex);
        Finish(transfer);
    }

    /// Cuts the transfers that outlast their deadline or that nothing has shown for a while, and cuts again those cut
    /// while their socket was being opened.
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
                const bool restartable = transfer->target == Target::Memory || transfer->target == Target::Picture;
                if (!transfer->shown && restartable) {
                    if (transfer->hiddenSince + HiddenGrace <= now) {
                        transfer->parked = true;
                        Cut(*transfer);
                        next = std::min(next, now + RecutPoll);
                        continue;
                    }
                    next = std::min(next, transfer->hiddenSince + HiddenGrace);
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
                    transfer.response.Error = "Too many redirects";
                } else {
                    address = std::move(next);
                    transfer.response.Status = 0;
                    continue;
                }
                break;
            }
        } catch (const std::exception& error) {
            if (!transfer.cut) transfer.response.Error = error.what();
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
            // Given back at once: a hostile answer may have made it large.
            std::string().swap(transfer.response.Body);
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
        const auto connectBy = std::chrono::steady_clock::now() + ConnectTimeout;
        const auto addresses = http::NameLookup::Find(address.Host, connectBy, transfer.cut);
        const auto flowing = [this, &transfer] { MarkSettled(transfer); };
        const http::Endpoint endpoint{address.Scheme == "https", address.Host,
                                      address.SchemeHostPort.substr(address.Scheme.size() + 3), address.Port,
                                      address.Path};
        http::Answer answer;
        for (const auto& ip : addresses) {
            transfer.response = {};
            answer = http::Exchange(transfer, endpoint, ip, connectBy, flowing);
            if (!answer.Unreachable || transfer.cut) break;
        }
        return answer.Location;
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
    bool _dispatchPosted = false;
};

HttpRequest Start(Target target, std::string url, Http::Callback done, std::size_t largestBytes,
                  const std::filesystem::path& file = {}, int largestSide = 0, bool shown = true) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->target = target;
    // Before it is queued: one asked for by a hidden screen must not take a place even for a moment.
    transfer->shown = shown;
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
