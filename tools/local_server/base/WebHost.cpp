/*
 * Answers HTTP GET requests on loopback, from a mounted folder first and then from a table of
 * prefix routes. The constructor binds the port and starts a thread that listens; a small pool of
 * workers runs the requests through Service::Answer. Routes may be added while requests are
 * served, so the table sits behind a mutex. The destructor stops the server and joins the thread
 * before the Service goes away.
 */
#include "local_server/base/WebHost.h"

#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "local_server/base/Support.h"

namespace velmora::server {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr int NotFound = 404;
constexpr int InternalError = 500;
constexpr int WorkerCount = 4;
constexpr std::size_t StreamChunkBytes = 4096;

void Repeat(WebResponse content, httplib::Response& response) {
    response.set_content_provider(
        content.ContentType, [body = std::move(content.Body)](std::size_t offset, httplib::DataSink& sink) {
            // An empty body has to end the stream here, since the modulo below would divide by
            // zero.
            if (body.empty()) return false;
            // The offset counts all bytes sent so far, and the modulo turns it into a place in the
            // body. With 10,000 bytes, offset 8,192 yields the last 1,808, and offset 10,000
            // starts again at 0.
            const std::string_view chunk = std::string_view(body).substr(offset % body.size(), StreamChunkBytes);
            return sink.write(chunk.data(), chunk.size());
        });
}

}  // namespace

struct WebHost::Service {
    httplib::Server Server;
    std::thread Thread;
    std::atomic<bool> HasEnded = false;
    int Port = 0;
    std::mutex Mutex;
    // Descending order puts "/radio/jazz" ahead of "/radio", so the first prefix that matches is
    // also the longest.
    std::map<std::string, Handler, std::greater<>> Routes;

    std::optional<WebResponse> Find(const std::string& path) {
        std::unique_lock lock(Mutex);
        const auto route =
            std::ranges::find_if(Routes, [&](const auto& entry) { return path.starts_with(entry.first); });
        if (route == Routes.end()) return std::nullopt;
        // Copies the entry so that the handler runs without the lock. A slow handler then holds up
        // no other lookup, may add routes itself, and stays alive if its route is replaced
        // meanwhile.
        const auto [prefix, handler] = *route;
        lock.unlock();
        return handler(path.substr(prefix.size()));
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::optional<WebResponse> content;
        if (!Guarded("a web route", [&] { content = Find(request.path); })) {
            response.status = InternalError;
        } else if (!content) {
            response.status = NotFound;
        } else if (content->Repeats) {
            Repeat(std::move(*content), response);
        } else {
            response.set_content(content->Body, content->ContentType);
        }
    }
};

WebHost::WebHost(int port) : _service(std::make_unique<Service>()) {
    httplib::Server& server = _service->Server;
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };
    // Idle and stalled connections would hold up the shutdown.
    server.set_keep_alive_max_count(1).set_keep_alive_timeout(1).set_write_timeout(2s);
    // The library's default would let a second server share the port unnoticed.
    server.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    server.set_mount_point("/", DataFolder() / "www");
    server.Get("/(install|feedback)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect(request.path + ".html");
    });
    // Registered after the redirect because patterns are tried in order and this one matches every
    // path.
    server.Get(".*", [service = _service.get()](const httplib::Request& request, httplib::Response& response) {
        service->Answer(request, response);
    });

    // Folds both ways of failing into -1. Throwing comes before the thread exists, so no joinable
    // thread is left behind.
    _service->Port = port == 0 ? server.bind_to_any_port(Loopback) : server.bind_to_port(Loopback, port) ? port : -1;
    if (_service->Port < 0) throw std::runtime_error(fmt::format("cannot use port {} for HTTP", port));
    _service->Thread = std::thread([service = _service.get()] {
        service->Server.listen_after_bind();
        // Also set when listening fails at once; without it the destructor would wait forever for
        // a server that never runs.
        service->HasEnded = true;
    });
}

WebHost::~WebHost() {
    // Stopping does nothing until the thread has begun to listen.
    while (!_service->Server.is_running() && !_service->HasEnded) std::this_thread::yield();
    _service->Server.stop();
    _service->Thread.join();
}

int WebHost::Port() const {
    return _service->Port;
}

std::string WebHost::Url(const std::string& path) const {
    return fmt::format("http://{}:{}{}", Loopback, Port(), path);
}

void WebHost::Route(const std::string& prefix, Handler handler) {
    const std::lock_guard lock(_service->Mutex);
    _service->Routes[prefix] = std::move(handler);
}

void WebHost::Serve(const std::string& path, WebResponse response) {
    Route(path, [response = std::move(response)](const std::string& rest) {
        // Routes match by prefix, so this narrows the match to the exact path: "/a" refuses "/ab",
        // whose rest is "b". A refusal is a 404 and does not fall back to a shorter prefix.
        return rest.empty() ? std::optional(response) : std::nullopt;
    });
}

}  // namespace velmora::server
