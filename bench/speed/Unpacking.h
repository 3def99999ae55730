#pragma once

#include <string>

#include "LoopbackServer.h"

namespace velmora::speed {

/// An HTTP server on loopback that answers
/// "/under" with zeros packed as gzip that unpack to just under the 32 MB cap of an answer held in memory, and
/// "/over" with some that unpack past it.
class PackedServer {
public:
    PackedServer();
    std::string Url(const char* path) const;

private:
    LoopbackServer _server;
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
