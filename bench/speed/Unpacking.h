#pragma once

#include <sys/types.h>
#include <string>

namespace velmora::speed {

/// An HTTP server on loopback, in a process of its own so that what it holds is not counted, that answers
/// "/under" with zeros packed as gzip that unpack to just under the 32 MB cap of an answer held in memory, and
/// "/over" with some that unpack past it. Made before any thread starts, since it forks.
class PackedServer {
public:
    PackedServer();
    PackedServer(const PackedServer&) = delete;
    ~PackedServer();
    std::string Url(const char* path) const;

private:
    int _port = 0;
    pid_t _child = -1;
};

/// Resident memory over what the process held before, in MB.
struct UnpackingFigures {
    double OnePeak = 0;
    double OverPeak = 0;
    double SixPeak = 0;
    /// Once every answer was dropped.
    double After = 0;
};

UnpackingFigures MeasureUnpacking(const PackedServer& server);

}  // namespace velmora::speed
