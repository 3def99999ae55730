#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora::server {

struct WebResponse {
    std::string ContentType;
    std::string Body;
    /// Sends the body again and again for as long as the client reads, as a radio station does.
    bool Repeats = false;
};

/// The HTTP side, on loopback. Serves the files of data/www as they are, and the routes that features add.
class WebHost {
public:
    /// Gets the path after the route's prefix; none is a 404. It runs on another thread, so it must own what it reads.
    using Handler = std::function<std::optional<WebResponse>(const std::string& rest)>;

    /// Port 0 is any. Throws when the port is taken.
    explicit WebHost(int port);
    ~WebHost();

    int Port() const;
    /// "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path = {}) const;

    /// The longest matching prefix wins, and a later route replaces an earlier one with the same prefix.
    void Route(const std::string& prefix, Handler handler);
    void Serve(const std::string& path, WebResponse response);

private:
    struct Service;
    std::unique_ptr<Service> _service;
};

}  // namespace velmora::server
