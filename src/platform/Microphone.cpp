/*
 * Captures sound through SDL's audio queue: SDL's own thread fills the queue and Read empties it,
 * so no callback is needed here.
 */
#include "platform/Microphone.h"

#include <SDL.h>

namespace velmora {
namespace {

class DeviceMicrophone final : public Microphone {
public:
    explicit DeviceMicrophone(int sampleRate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
        const SDL_AudioSpec wanted{.freq = sampleRate, .format = AUDIO_S16SYS, .channels = 1, .samples = 1024};
        _device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &wanted, nullptr, 0);
        if (_device == 0) {
            // Copied before SDL_QuitSubSystem can replace SDL's error text. The destructor does
            // not run for a constructor that throws, so the subsystem is released by hand.
            const std::string reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error(reason);
        }
        SDL_PauseAudioDevice(_device, SDL_FALSE);
    }

    ~DeviceMicrophone() override {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::vector<std::int16_t> Read() override {
        constexpr Uint32 SampleBytes = sizeof(std::int16_t);
        // Sound may arrive between the two calls. The buffer takes only what was counted, and the
        // rest stays queued for the next Read.
        std::vector<std::int16_t> samples(SDL_GetQueuedAudioSize(_device) / SampleBytes);
        samples.resize(SDL_DequeueAudio(_device, samples.data(), samples.size() * SampleBytes) / SampleBytes);
        return samples;
    }

    void Stop() override { SDL_PauseAudioDevice(_device, SDL_TRUE); }

private:
    SDL_AudioDeviceID _device = 0;
};

}  // namespace

std::unique_ptr<Microphone> Microphone::OpenDefault(int sampleRate) {
    return std::make_unique<DeviceMicrophone>(sampleRate);
}

}  // namespace velmora
