#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "platform/Http.h"

namespace velmora {

struct RadioStation {
    std::string Name;
    /// The address of its MP3 stream.
    std::string Url;
};

/// A list of stations, read from {"stations": [{"name": ..., "url": ...}]}. A url without a scheme is taken to lie
/// beside the list's address. A list that cannot be read is logged and never becomes ready.
class RadioProvider {
public:
    void LoadUrl(const std::string& listUrl);
    void LoadResource(std::string_view asset, const std::string& listUrl);
    const std::vector<RadioStation>& Stations() const { return _stations; }

    Event<> OnReady;

private:
    std::vector<RadioStation> _stations;
    HttpRequest _request;
};

/// Plays one station of its list at a time.
class RadioPlayer {
public:
    RadioPlayer();
    ~RadioPlayer();

    /// Appends the stations whose names are new.
    void AddStations(const std::vector<RadioStation>& stations);
    const std::vector<RadioStation>& Stations() const { return _stations; }
    std::optional<RadioStation> Station() const;
    /// Chooses a station without announcing it. A player that is playing follows.
    void Select(std::size_t index);

    void Play();
    void Stop();
    void Next();
    void Previous();
    void SetVolume(float volume);
    /// Keeps the sound flowing; call it every frame.
    void Update();

    Event<RadioStation> OnBufferingStarted;
    Event<RadioStation> OnPlaybackStarted;
    Event<RadioStation> OnPlaybackEnded;
    Event<RadioStation, std::string> OnError;
    Event<RadioStation> OnStationChanged;

private:
    class Reception;

    void Tune();
    void Step(std::size_t places);

    std::vector<RadioStation> _stations;
    std::size_t _index = 0;
    float _volume = 1;
    std::unique_ptr<Reception> _reception;
};

}  // namespace velmora
