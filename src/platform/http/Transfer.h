#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/Http.h"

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
    /// Over the whole transfer, its redirects included.
    std::size_t headerBytes = 0;
    int headerLines = 0;

    // The worker's, under its mutex.
    std::string host;
    SteadyTime deadline;
    /// Since when nothing shows a running transfer; unset while something does.
    SteadyTime hiddenSince;
    bool running = false;
    bool shown = true;

    // Shared.
    /// Set by a cancel, the deadline or a hidden transfer's grace; the transfer then ends as soon as it notices.
    std::atomic<bool> cut = false;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> expired = false;
    /// Cut because nothing showed it: it waits to start again once something does.
    std::atomic<bool> parked = false;
    std::atomic<bool> settled = false;
    std::mutex mutex;
    std::condition_variable roomMade;
    std::string unread;
    /// Under the mutex: the socket in use, so that a cut can shut it at any stage; -1 once it is closed, so that a cut
    /// never shuts a number that now belongs to someone else.
    int socket = -1;
};

}  // namespace velmora
