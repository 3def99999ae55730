/*
 * Measures how much resident memory the HTTP client takes while it unpacks large gzip answers.
 * PackedServer packs its two answers once and serves each connection from a forked child, so the
 * answers are sent in parallel. MeasureUnpacking fetches them through Http::Get and reads the
 * process's own figures from /proc, which ties the measurement to Linux.
 */
#include "Unpacking.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "platform/Http.h"

namespace velmora::speed {
namespace {

using namespace std::chrono_literals;

std::string PackedZeros(std::size_t size) {
    // Window bits of 15 + 16 ask zlib for a gzip wrapper, matching the Content-Encoding header
    // added below.
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string packed;
    char out[1 << 14];
    for (std::size_t left = size;;) {
        // The same 1 MiB block is fed again and again, so the unpacked data never exists in full
        // here. Z_FINISH is passed only once all input is consumed, and repeated until the trailer
        // has been written.
        if (stream.avail_in == 0 && left > 0) {
            const std::size_t take = std::min(left, zeros.size());
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(take);
            left -= take;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        const int result = deflate(&stream, left == 0 && stream.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        packed.append(out, sizeof out - stream.avail_out);
        if (result == Z_STREAM_END) break;
    }
    deflateEnd(&stream);
    return fmt::format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: {}\r\n\r\n", packed.size()) +
           packed;
}

double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel reports kB: a line "VmRSS: 20480 kB" gives 20. stod skips the blanks and
        // stops before the unit.
        if (line.starts_with(field)) return std::stod(line.substr(std::string_view(field).size())) / 1024;
    }
    return 0;
}

/// Fetches `urls` all at once and waits for them; the most resident over `before` meanwhile.
double PeakOf(const std::vector<std::string>& urls, double before) {
    // The kernel's high-water mark starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    std::vector<HttpRequest> requests;
    for (const auto& url : urls) requests.push_back(Http::Get(url));
    // After 60 seconds the peak so far is returned, even if some requests are still open.
    for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
        MainThreadQueue::Drain();
        if (std::ranges::all_of(requests, [](const HttpRequest& each) { return each.IsDone(); })) break;
        std::this_thread::sleep_for(5ms);
    }
    return StatusMegabytes("VmHWM:") - before;
}

}  // namespace

// Both answers are packed while the lambda is built, before any connection. "under" unpacks to
// 33554432 - 262144 = 33292288 bytes.
PackedServer::PackedServer()
    : _server(64, [under = PackedZeros((std::size_t(32) << 20) - (256 << 10)),
                   over = PackedZeros(std::size_t(40) << 20)](int listener) {
          // With SIGCHLD ignored, Linux reaps finished children itself, so no zombies pile up.
          signal(SIGCHLD, SIG_IGN);
          for (;;) {
              const int taken = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
              if (taken < 0) continue;
              if (fork() == 0) {
                  std::string asked;
                  char buffer[4096];
                  for (ssize_t got; asked.find("\r\n\r\n") == std::string::npos &&
                                    (got = recv(taken, buffer, sizeof buffer, 0)) > 0;) {
                      asked.append(buffer, static_cast<std::size_t>(got));
                  }
                  const std::string& answer = asked.starts_with("GET /over") ? over : under;
                  for (std::string_view left = answer; !left.empty();) {
                      const auto sent = send(taken, left.data(), left.size(), MSG_NOSIGNAL);
                      if (sent <= 0) break;
                      left.remove_prefix(static_cast<std::size_t>(sent));
                  }
                  // Sends the end of the stream, then reads until the client closes. Closing with
                  // unread input could reset the connection and lose the tail of the answer.
                  shutdown(taken, SHUT_WR);
                  for (ssize_t got; (got = recv(taken, buffer, sizeof buffer, 0)) > 0;) {
                  }
                  // Skips the exit handlers and destructors inherited from the parent.
                  _exit(0);
              }
              close(taken);
          }
      }) {}

std::string PackedServer::Url(const char* path) const {
    return fmt::format("http://127.0.0.1:{}{}", _server.Port(), path);
}

UnpackingFigures MeasureUnpacking(const PackedServer& server) {
    const double before = StatusMegabytes("VmRSS:");
    UnpackingFigures figures;
    figures.OnePeak = PeakOf({server.Url("/under")}, before);
    figures.OverPeak = PeakOf({server.Url("/over")}, before);
    figures.SixPeak = PeakOf(std::vector<std::string>(6, server.Url("/under")), before);
    // PeakOf has destroyed its requests by now, so this shows what stays resident after them.
    figures.After = StatusMegabytes("VmRSS:") - before;
    return figures;
}

}  // namespace velmora::speed
