#include "platform/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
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

    // The worker's, until it posts the outcome.
    HttpResponse response;
    std::ofstream file;
    CURL* easy = nullptr;
    std::size_t received = 0;
    bool paused = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    // Shared.
    std::atomic<bool> cancelled = false;
    std::atomic<bool> settled = false;
    std::mutex mutex;
    std::string unread;
};

namespace {

using Transfer = std::shared_ptr<HttpTransfer>;

constexpr std::size_t MaxBodyBytes = 32 << 20;
constexpr std::size_t StreamWindowBytes = 256 << 10;
constexpr std::size_t StreamFlowingBytes = 64 << 10;
constexpr long ConnectTimeoutSeconds = 15;
constexpr long StallTimeoutSeconds = 30;
constexpr long MaxRedirects = 8;
constexpr int IdlePollMs = 60'000;

bool HasRoom(HttpTransfer& stream) {
    std::lock_guard lock(stream.mutex);
    return stream.unread.size() < StreamWindowBytes;
}

std::size_t Receive(char* data, std::size_t, std::size_t size, void* context) {
    auto& transfer = *static_cast<HttpTransfer*>(context);
    switch (transfer.target) {
        case HttpTransfer::Target::Memory:
            if (transfer.received + size > MaxBodyBytes) return CURL_WRITEFUNC_ERROR;
            transfer.response.Body.append(data, size);
            break;
        case HttpTransfer::Target::File:
            if (!transfer.file.write(data, static_cast<std::streamsize>(size))) return CURL_WRITEFUNC_ERROR;
            break;
        case HttpTransfer::Target::Stream: {
            transfer.paused = !HasRoom(transfer);
            if (transfer.paused) return CURL_WRITEFUNC_PAUSE;
            std::lock_guard lock(transfer.mutex);
            transfer.unread.append(data, size);
            if (transfer.received + size >= StreamFlowingBytes) transfer.settled = true;
            break;
        }
    }
    transfer.received += size;
    return size;
}

CURL* Configure(HttpTransfer& transfer) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // Addresses come from servers and lists; none of them may reach a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velmora");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (transfer.url.starts_with("http://127.0.0.1:") || transfer.url.starts_with("http://localhost:")) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    return easy;
}

void Deliver(Transfer transfer) {
    MainThreadQueue::Post([transfer] {
        transfer->done = true;
        if (auto callback = std::exchange(transfer->callback, {})) callback(transfer->response);
    });
}

/// The one thread that runs every transfer.
class Worker {
public:
    /// Null once the process has begun to exit.
    static Worker* Get() {
        static Worker worker;
        return _stopping ? nullptr : &worker;
    }

    void Add(Transfer transfer) {
        std::lock_guard lock(_mutex);
        _transfers.push_back(std::move(transfer));
        Wake();
    }

    void Wake() { curl_multi_wakeup(_multi); }

    void Settle(Seconds limit) {
        std::unique_lock lock(_mutex);
        _progressed.wait_for(lock, limit, [this] {
            return std::ranges::all_of(_transfers, [](const Transfer& each) { return each->settled.load(); });
        });
        for (auto& transfer : _transfers) transfer->settled = true;
    }

    static inline bool Started = false;

private:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
        Started = true;
    }

    ~Worker() {
        _stopping = true;
        Wake();
        _thread.join();
        for (auto& transfer : Snapshot()) Remove(transfer);
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    std::vector<Transfer> Snapshot() {
        std::lock_guard lock(_mutex);
        return _transfers;
    }

    void Run() {
        while (!_stopping) {
            Step();
            curl_multi_poll(_multi, nullptr, 0, IdlePollMs, nullptr);
        }
    }

    void Step() {
        const auto transfers = Snapshot();
        for (const auto& transfer : transfers) Tend(transfer);
        int count = 0;
        curl_multi_perform(_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            const auto ended = std::ranges::find(transfers, message->easy_handle, &HttpTransfer::easy);
            if (message->msg == CURLMSG_DONE && ended != transfers.end()) Finish(*ended, message->data.result);
        }
        std::lock_guard lock(_mutex);
        _progressed.notify_all();
    }

    void Tend(const Transfer& transfer) {
        if (transfer->cancelled) {
            Remove(transfer);
        } else if (!transfer->easy) {
            transfer->easy = Configure(*transfer);
            if (curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) Finish(transfer, CURLE_FAILED_INIT);
        } else if (transfer->paused && HasRoom(*transfer)) {
            transfer->paused = false;
            curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
        }
    }

    void Finish(const Transfer& transfer, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->response.Status = static_cast<int>(status);
        if (transfer->file.is_open()) transfer->file.close();
        if (result == CURLE_OK && transfer->file.fail()) result = CURLE_WRITE_ERROR;
        if (result != CURLE_OK) {
            transfer->response.Error = transfer->errorText[0] ? transfer->errorText.data() : curl_easy_strerror(result);
        }
        Deliver(transfer);
        Remove(transfer);
    }

    void Remove(const Transfer& transfer) {
        if (CURL* easy = std::exchange(transfer->easy, nullptr)) {
            curl_multi_remove_handle(_multi, easy);
            curl_easy_cleanup(easy);
        }
        std::lock_guard lock(_mutex);
        std::erase(_transfers, transfer);
    }

    static inline std::atomic<bool> _stopping = false;
    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::condition_variable _progressed;
    std::vector<Transfer> _transfers;
    std::thread _thread;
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
    } else if (auto* worker = Worker::Get()) {
        worker->Add(transfer);
    }
    return HttpRequest(std::move(transfer));
}

void WakeWorker() {
    if (auto* worker = Worker::Get()) worker->Wake();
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
    transfer->cancelled = true;
    WakeWorker();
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
    if (bytes.size() >= StreamWindowBytes) WakeWorker();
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
    if (auto* worker = Worker::Started ? Worker::Get() : nullptr) worker->Settle(limit);
}

}  // namespace velmora
