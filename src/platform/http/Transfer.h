#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Http.h"
#include "platform/http/Unpack.h"

namespace velmora {

using SteadyTime = std::chrono::steady_clock::time_point;

namespace http {

/// An answer's headers, its redirects' and trailers included, may not pass these.
constexpr std::size_t MaxHeaderBytes = 64 << 10;
constexpr int MaxHeaderLines = 100;
/// A connection, its name's lookup and secure handshake included, must be made within this.
constexpr std::chrono::milliseconds ConnectWithin{15'000};

}  // namespace http

struct HttpTransfer {
    enum class Target { Memory, Picture, File, Stream };

    Target target = Target::Memory;
    /// The address of the hop under way, as asked for.
    std::string url;
    std::size_t largestBytes = 0;
    int largestSide = 0;

    // The main thread's.
    Http::Callback callback;
    bool done = false;

    // The transfers' thread's, until it posts the outcome.
    HttpResponse response;
    std::ofstream file;
    std::size_t received = 0;
    /// Over the whole transfer, its redirects included.
    std::size_t headerBytes = 0;
    int headerLines = 0;
    int redirects = 0;
    /// Of the hop under way: whether the next header line is a status line, and what the last one said.
    bool awaitingStatus = true;
    bool inBody = false;
    int status = 0;
    std::optional<std::string> location;
    /// The hop's length as its headers give it, and its codings in the order they were applied: its content's,
    /// then those of its transfer but for the chunks.
    std::optional<std::uint64_t> length;
    std::vector<std::string> codings;
    http::Unpacker unpacker;
    /// libcurl's handle of the hop under way, and the request headers that it reads.
    void* hop = nullptr;
    std::shared_ptr<void> asked;
    /// Where the hop's chunked body stands, as it comes before the library takes it apart.
    struct Chunks {
        enum class At {
            Off,
            Size,
            AfterSize,
            Extension,
            SizeEnd,
            Data,
            DataEnd,
            DataEndLine,
            Trailers,
            TrailerLine,
            LastLineEnd,
            Ended
        };
        At at = At::Off;
        std::uint64_t left = 0;
        int digits = 0;
    } chunks;
    /// What a redirect's or an error's body has taken, which is thrown away.
    std::size_t discarded = 0;
    /// Addresses pinned for a test, kept as long as the library may read them.
    std::shared_ptr<void> pinned;

    // The worker's, under its mutex.
    std::string host;
    SteadyTime deadline;
    /// Since when nothing shows a running transfer; unset while something does.
    SteadyTime hiddenSince;
    bool running = false;
    bool started = false;
    bool shown = true;
    /// A stream read since it was held back, to be let go again.
    bool resume = false;

    // Shared.
    /// Set by a cancel, the deadline or a hidden transfer's grace; the transfers' thread then lets go of it at once.
    std::atomic<bool> cut = false;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> expired = false;
    /// Cut because nothing showed it: it waits to start again once something does.
    std::atomic<bool> parked = false;
    std::atomic<bool> settled = false;
    /// Held back at the server until its reader takes what came.
    std::atomic<bool> paused = false;
    std::mutex mutex;
    std::string unread;
};

}  // namespace velmora
