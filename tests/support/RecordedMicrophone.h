/*
 * Plays a recording through the Microphone interface: the first Read hands over all of it as
 * 16-bit samples, and later ones return nothing.
 */
#pragma once

#include <algorithm>

#include "platform/Files.h"
#include "platform/Microphone.h"

namespace velmora {

/// Someone saying "go forward ten meters".
class RecordedMicrophone : public Microphone {
public:
    std::vector<std::int16_t> Read() override {
        // Two bytes make a sample, so an odd last byte is dropped.
        std::vector<std::int16_t> samples(_bytes.size() / 2);
        std::copy_n(_bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        _bytes.clear();
        return samples;
    }
    void Stop() override {}

private:
    std::string _bytes = Files::Read("/usr/share/pocketsphinx/test/data/goforward.raw").value();
};

}  // namespace velmora
