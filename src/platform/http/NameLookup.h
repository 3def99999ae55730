#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace velmora::http {

/// Finds a host's addresses without the system resolver's thread, which nothing can stop: the lookup runs on the
/// caller's thread, ends by `deadline` and, when `cut` is set, within a poll's time, and leaves no socket behind.
class NameLookup {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    /// The addresses as text, in the resolver's order; a number is its own address. Empty when cut. Throws, saying
    /// why, when there is none or the name server keeps silent until the deadline.
    static std::vector<std::string> Find(const std::string& host, Deadline deadline, const std::atomic<bool>& cut);

    /// For tests: "IP:PORT,..." to ask instead of the system's name servers; empty for the system's again.
    static void UseServers(std::string servers);
};

}  // namespace velmora::http
