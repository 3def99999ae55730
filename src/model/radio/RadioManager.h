#pragma once

#include "core/Singleton.h"
#include "platform/RadioPlayer.h"

namespace velmora {

/// The internet radio: what is on, how loud, and telling the table about it.
class RadioManager : public MonoSingleton<RadioManager> {
public:
    /// With the old and the new value, on every assignment.
    static inline Event<bool, bool> OnIsStreamingUpdated;
    static inline Event<bool, bool> OnIsBufferingUpdated;
    static inline Event<std::optional<RadioStation>> OnCurrentStationChanged;

    void Play();
    void Stop();
    void Next() { _radioPlayer.Next(); }
    void Prev() { _radioPlayer.Previous(); }

    bool IsStreaming() const { return _isStreaming; }
    bool IsBuffering() const { return _isBuffering; }
    bool HasChannels() const { return !_radioPlayer.Stations().empty(); }
    std::optional<RadioStation> CurrentStation() const { return _radioPlayer.Station(); }
    float RadioVolume() const { return _volume; }
    void SetRadioVolume(float volume);

    /// Restores the signed-in player's station and volume.
    void SelectLastRadioStation();

protected:
    void WhenEnabled() override;
    void WhenStarted() override;
    void Update() override { _radioPlayer.Update(); }

private:
    void SetIsStreaming(bool streaming);
    void SetIsBuffering(bool buffering);
    void OnPlaybackChanged(bool streaming);
    void OnRadioStationChanged(const RadioStation& station);
    void OnProviderReady(std::string_view logPrefix, const RadioProvider& provider);
    void Select(std::size_t index);
    void Announce(bool isPlaying) const;

    RadioPlayer _radioPlayer;
    RadioProvider _radioProviderURL;
    RadioProvider _radioProviderResource;
    bool _isStreaming = false;
    bool _isBuffering = false;
    float _volume = 1;
};

}  // namespace velmora
