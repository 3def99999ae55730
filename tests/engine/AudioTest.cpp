/*
 * Plays sound through SDL's disk driver and reads the written file back as samples, then repeats
 * playback where no device opens. SDL picks its driver from environment variables, so each test
 * sets them before Audio::Open.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestFiles.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

TEST(Audio, AStreamReachesTheDeviceConvertedAndAtItsVolume) {
    const TempFolder folder;
    const auto recording = folder.Path() / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    ASSERT_TRUE(Audio::Open());
    {
        AudioStream stream(22050, 1);
        stream.SetVolume(0.5f);
        stream.Write(std::vector<std::int16_t>(22050, 8000));
        EXPECT_TRUE(Eventually([&] { return stream.Queued() == 0s; }));
    }
    Audio::Close();

    std::vector<std::int16_t> heard(std::filesystem::file_size(recording) / 2);
    std::ifstream(recording, std::ios::binary).read(reinterpret_cast<char*>(heard.data()), std::ssize(heard) * 2);
    const auto atHalfVolume = std::ranges::count_if(heard, [](int sample) { return std::abs(sample - 4000) < 100; });
    // One second of mono at 22050 Hz becomes 44100 stereo frames, 88200 samples, each near 8000 *
    // 0.5 = 4000. The tolerance leaves room for edges.
    EXPECT_NEAR(atHalfVolume, 2 * 44100, 6000);
}

TEST(Audio, WithoutADeviceEverythingGoesOnInSilence) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_FALSE(Audio::Open());
    AudioSource first(AudioSource::Kind::Music, 1, "music");
    AudioSource second(AudioSource::Kind::Music, 1, "music");
    first.Play();
    second.Play();
    Audio::PlayOneShot("click");
    // Starting the second Music source ends the first, even with no device.
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
}

}  // namespace
}  // namespace velmora
