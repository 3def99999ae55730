#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Event.h"

namespace velmora {

/// The mixer. The clip "click" is assets/sounds/click.ogg, read when it is first played. Until Open succeeds
/// everything works as usual, in silence. Main thread only.
class Audio {
public:
    /// Answers whether there is a device to play on.
    static bool Open();
    static void Close();

    static bool HasClip(std::string_view clip);
    /// Plays the clip to its end, mixed with whatever else is playing.
    static void PlayOneShot(std::string_view clip, float volume = 1);

    /// Raised with the name of every clip that starts, heard or not.
    static inline Event<std::string> OnPlayed;
};

/// Repeats one clip until it is stopped.
class AudioSource {
public:
    enum class Kind {
        Loop,
        /// Decoded as it plays, which suits a long clip. Starting one stops the other.
        Music
    };

    AudioSource(Kind kind, float volume, std::string clip = {});
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip);
    /// Starts from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

private:
    Kind _kind;
    float _volume;
    std::string _clip;
    bool _playing = false;
    int _channel = -1;
};

/// Plays samples as they are supplied. Without a device they are used up at the pace of the clock.
class AudioStream {
public:
    /// Throws for a format that cannot be converted.
    AudioStream(int sampleRate, int channels);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    /// Appends interleaved samples.
    void Write(std::span<const std::int16_t> samples);
    /// How much has been written and not yet played.
    Seconds Queued() const;
    void SetVolume(float volume);

    struct Buffer;

private:
    std::unique_ptr<Buffer> _buffer;
    int _samplesPerSecond;
    Seconds _silentUntil{};
};

}  // namespace velmora
