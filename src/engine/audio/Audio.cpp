/*
 * Plays sounds through SDL_mixer and keeps its books even when no device is open. Clips go to a
 * mixer channel or the single music slot. Streams instead queue samples in a converter that
 * MixStreams drains on the device's thread, so what the two threads share is touched under the
 * mixer's mutex. Every path checks the mixer's open flag first: without a device nothing is loaded
 * or heard, but sources still change state, events are raised and streams run down by the clock.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Assets.h"

namespace velmora {

// Once the stream is registered, both threads use these fields, and only under the mixer's mutex.
struct AudioStream::Buffer {
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter{nullptr, SDL_FreeAudioStream};
    int volume = SDL_MIX_MAXVOLUME;
};

namespace {

constexpr int SampleRate = 44100;
constexpr int Speakers = 2;
constexpr int DeviceBufferFrames = 1024;
constexpr int ChannelStep = 16;
constexpr int MusicFadeInMs = 600;
constexpr int Forever = -1;

using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
using Music = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

struct Mixer {
    bool open = false;
    std::map<std::string, Chunk, std::less<>> chunks;
    Music music{nullptr, Mix_FreeMusic};
    // The source that is playing music, or null. A playing Music source is the owner, which lets
    // Stop clear this without comparing.
    AudioSource* musicOwner = nullptr;
    /// Guards the streams, which the device's thread reads.
    std::mutex mutex;
    std::vector<AudioStream::Buffer*> streams;
};

// Never destroyed: sources held by other statics may stop after it would have been.
Mixer& mixer = *new Mixer;

std::string FileOf(std::string_view clip) {
    return fmt::format("sounds/{}.ogg", clip);
}

// Clamps to the mixer's integer range: 0.5 gives 64, anything above 1 gives 128, and zero,
// negative or NaN gives 0.
int MixerVolume(float volume) {
    return volume > 0 ? static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME) : 0;
}

Mix_Chunk* ChunkOf(std::string_view clip) {
    auto found = mixer.chunks.find(clip);
    if (found == mixer.chunks.end()) {
        // A clip that fails to load is cached as null too, so the error is logged once and the
        // file is not tried again until Close empties the cache.
        Chunk chunk(Mix_LoadWAV(Assets::Path(FileOf(clip)).c_str()), Mix_FreeChunk);
        if (!chunk) Log::Error("Cannot load the sound {}: {}", clip, Mix_GetError());
        found = mixer.chunks.emplace(clip, std::move(chunk)).first;
    }
    return found->second.get();
}

/// Adds channels when all are busy, so that no sound cuts another off.
int FreeChannel() {
    if (const int channel = Mix_GroupAvailable(-1); channel >= 0) return channel;
    // Passing -1 only asks for the count. Channels are numbered from zero, so the old count is the
    // first new channel: with 16 busy, the total grows to 32 and 16 is returned.
    const int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(count + ChannelStep);
    return count;
}

// Returns the channel, or -1 when nothing could be played. Repeats counts the plays after the
// first: 0 plays once, Forever loops.
int PlayOnChannel(std::string_view clip, float volume, int repeats) {
    Mix_Chunk* chunk = mixer.open ? ChunkOf(clip) : nullptr;
    if (!chunk) return -1;
    const int channel = FreeChannel();
    Mix_Volume(channel, MixerVolume(volume));
    return Mix_PlayChannel(channel, chunk, repeats);
}

void StartMusic(std::string_view clip, float volume) {
    if (!mixer.open) return;
    mixer.music.reset(Mix_LoadMUS(Assets::Path(FileOf(clip)).c_str()));
    Mix_VolumeMusic(MixerVolume(volume));
    if (!mixer.music || Mix_FadeInMusic(mixer.music.get(), Forever, MusicFadeInMs) != 0) {
        Log::Error("Cannot play the music {}: {}", clip, Mix_GetError());
    }
}

// Runs on the device's thread after SDL_mixer has mixed its own channels, and adds each stream on
// top. A full callback of 1024 frames, two speakers and two bytes a sample is 4096 bytes, which
// fits one block; larger ones take several rounds.
void MixStreams(void*, Uint8* output, int size) {
    std::array<Uint8, 4096> block;
    std::lock_guard lock(mixer.mutex);
    for (auto* stream : mixer.streams) {
        for (int done = 0; done < size;) {
            const int wanted = std::min<int>(size - done, block.size());
            const int got = SDL_AudioStreamGet(stream->converter.get(), block.data(), wanted);
            // The stream has run dry. The rest of the output keeps what was already mixed there,
            // so an underrun is heard as a silence in this stream alone.
            if (got <= 0) break;
            SDL_MixAudioFormat(output + done, block.data(), AUDIO_S16SYS, got, stream->volume);
            done += got;
        }
    }
}

}  // namespace

bool Audio::Open() {
    if (mixer.open) return true;
    constexpr int KeepFormat = 0;
    // The flag is set only if both steps succeed, since everything else takes it as leave to call
    // the mixer.
    mixer.open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Speakers, DeviceBufferFrames, nullptr, KeepFormat) == 0;
    if (!mixer.open) {
        Log::Warning("No audio device; the game runs silently ({})", SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(ChannelStep);
    Mix_SetPostMix(MixStreams, nullptr);
    return true;
}

void Audio::Close() {
    if (!std::exchange(mixer.open, false)) return;
    // The order matters: the callback is unhooked first, then music and chunks are freed while
    // SDL_mixer is still open, and only then is the device closed.
    Mix_SetPostMix(nullptr, nullptr);
    mixer.music.reset();
    mixer.chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::HasClip(std::string_view clip) {
    return mixer.chunks.contains(clip) || Assets::Exists(FileOf(clip));
}

void Audio::PlayOneShot(std::string_view clip, float volume) {
    PlayOnChannel(clip, volume, 0);
    OnPlayed.Raise(std::string(clip));
}

AudioSource::AudioSource(Kind kind, float volume, std::string clip)
    : _kind(kind), _volume(volume), _clip(std::move(clip)) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::string clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    // Stopping first makes a second Play restart the clip rather than layer it. With an empty clip
    // the source simply ends up stopped.
    Stop();
    if (_clip.empty()) return;
    if (_kind == Kind::Music) {
        // The former owner's Stop also resets its playing flag, so it does not go on reporting
        // that it plays.
        if (mixer.musicOwner) mixer.musicOwner->Stop();
        mixer.musicOwner = this;
        StartMusic(_clip, _volume);
    } else {
        _channel = PlayOnChannel(_clip, _volume, Forever);
    }
    // Set even if the clip failed to load or there is no device. It comes before the event, so a
    // listener already sees the source as playing and may stop it.
    _playing = true;
    Audio::OnPlayed.Raise(_clip);
}

void AudioSource::Stop() {
    // Makes repeated calls harmless, and keeps a Music source that is not playing from cutting off
    // another one's music.
    if (!std::exchange(_playing, false)) return;
    if (_kind == Kind::Music) {
        mixer.musicOwner = nullptr;
        mixer.music.reset();
    } else if (mixer.open && _channel >= 0) {
        Mix_HaltChannel(_channel);
    }
}

AudioStream::AudioStream(int sampleRate, int channels)
    : _buffer(std::make_unique<Buffer>()), _samplesPerSecond(sampleRate * channels) {
    _buffer->converter.reset(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), sampleRate, AUDIO_S16SYS, Speakers, SampleRate));
    if (!_buffer->converter) throw std::runtime_error(SDL_GetError());
    // Registered only once the converter exists, so the callback never meets a null one.
    std::lock_guard lock(mixer.mutex);
    mixer.streams.push_back(_buffer.get());
}

AudioStream::~AudioStream() {
    // Leaves the list before the buffer member is freed. Taking the lock waits for a running
    // callback to finish with it.
    std::lock_guard lock(mixer.mutex);
    std::erase(mixer.streams, _buffer.get());
}

void AudioStream::Write(std::span<const std::int16_t> samples) {
    if (!mixer.open) {
        // Samples are counted across channels. At 44100 Hz stereo, 44100 samples last 0.5 s:
        // written at clock time 10, they move the end to 10.5, and a second such write to 11. If
        // the end has already passed, counting restarts from now.
        const Seconds length(static_cast<double>(samples.size()) / _samplesPerSecond);
        _silentUntil = std::max(_silentUntil, Clock::UnscaledTime()) + length;
        return;
    }
    std::lock_guard lock(mixer.mutex);
    SDL_AudioStreamPut(_buffer->converter.get(), samples.data(), static_cast<int>(samples.size_bytes()));
}

Seconds AudioStream::Queued() const {
    if (!mixer.open) return std::max(_silentUntil - Clock::UnscaledTime(), Seconds::zero());
    // The converter reports bytes in the output format, whatever the input was, so the device's
    // rate applies: 88200 bytes out of 176400 a second are 0.5 s.
    constexpr double BytesPerSecond = sizeof(std::int16_t) * SampleRate * Speakers;
    std::lock_guard lock(mixer.mutex);
    return Seconds(SDL_AudioStreamAvailable(_buffer->converter.get()) / BytesPerSecond);
}

void AudioStream::SetVolume(float volume) {
    std::lock_guard lock(mixer.mutex);
    _buffer->volume = MixerVolume(volume);
}

}  // namespace velmora
