#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmora {

/// Mono 16-bit sound, captured from the moment it is opened.
class Microphone {
public:
    /// Throws when nothing can be recorded.
    using Opener = std::function<std::unique_ptr<Microphone>(int sampleRate)>;

    static std::unique_ptr<Microphone> OpenDefault(int sampleRate);

    virtual ~Microphone() = default;
    /// Takes what has been captured since the last call, without waiting. Usable from any thread.
    virtual std::vector<std::int16_t> Read() = 0;
    /// Ends the capture; what was captured can still be read.
    virtual void Stop() = 0;
};

}  // namespace velmora
