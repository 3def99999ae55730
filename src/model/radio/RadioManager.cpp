/*
 * Connects the radio player to the rest of the game. Two providers deliver station lists, which
 * are added to one player, and the player's events drive the streaming and buffering flags and
 * their own events. Play, Stop and a station change while streaming also tell the server through
 * UserServices. The flags follow the player's events, not the calls to Play and Stop.
 */
#include "model/radio/RadioManager.h"

#include "core/Configuration.h"
#include "core/StorageManager.h"
#include "core/storage/SettingsData.h"
#include "model/account/UserServices.h"

namespace velmora {

// These handlers have to be in place before WhenStarted begins loading, or a provider that is
// ready at once would go unheard.
void RadioManager::WhenEnabled() {
    Listen(_radioPlayer.OnBufferingStarted, [this](const RadioStation& station) {
        Log::Info("Buffering {0}", station.Name);
        SetIsBuffering(true);
    });
    Listen(_radioPlayer.OnPlaybackStarted, [this](const RadioStation& station) {
        Log::Info("Playback started {0}", station.Name);
        OnPlaybackChanged(true);
    });
    Listen(_radioPlayer.OnPlaybackEnded, [this](const RadioStation& station) {
        Log::Info("Playback ended {0}", station.Name);
        OnPlaybackChanged(false);
    });
    // An error counts as the end of playback, so neither flag is left standing at true.
    Listen(_radioPlayer.OnError, [this](const RadioStation& station, const std::string& information) {
        Log::Warning("Error {0} {1}", station.Name, information);
        OnPlaybackChanged(false);
    });
    Listen(_radioPlayer.OnStationChanged, &RadioManager::OnRadioStationChanged);
    Listen(_radioProviderURL.OnReady, [this] { OnProviderReady("🎤🎤🎤 OnRadioProviderReady: ", _radioProviderURL); });
    Listen(_radioProviderResource.OnReady,
           [this] { OnProviderReady("🎤🎤🎤 OnRadioProviderResourceReady: ", _radioProviderResource); });
}

void RadioManager::WhenStarted() {
    const auto& configuration = Configuration::Current();
    const auto listUrl = configuration.WebUrl(configuration.RadioStationsUrl);
    _radioProviderResource.LoadResource("data/radio_stations.json", listUrl);
    _radioProviderURL.LoadUrl(listUrl);
}

// The announcement goes out with the request, before the player reports that playback has started.
void RadioManager::Play() {
    _radioPlayer.Play();
    Announce(true);
}

void RadioManager::Stop() {
    _radioPlayer.Stop();
    Announce(false);
}

// Clamps to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. NaN fails the comparison, so it
// becomes 0 too.
void RadioManager::SetRadioVolume(float volume) {
    // The stored value comes from a file, and may be anything.
    _volume = volume > 0 ? std::min(volume, 1.0f) : 0;
    _radioPlayer.SetVolume(_volume);
}

// Does nothing until the user settings exist. The station is looked up by name, not by position,
// and the first one is taken when that name is gone.
void RadioManager::SelectLastRadioStation() {
    const auto& stored = StorageManager::Instance()->UserSettings();
    if (!stored) return;
    const auto& stations = _radioPlayer.Stations();
    const auto last = std::ranges::find(stations, stored->LastSelectedRadioStation, &RadioStation::Name);
    Select(last == stations.end() ? 0 : last - stations.begin());
    SetRadioVolume(stored->LastRadioVolume);
}

void RadioManager::SetIsStreaming(bool streaming) {
    // The exchange stores the new value before the event is raised, so a listener that asks
    // IsStreaming already gets it. Going from false to true raises (false, true).
    OnIsStreamingUpdated.Raise(std::exchange(_isStreaming, streaming), streaming);
}

void RadioManager::SetIsBuffering(bool buffering) {
    OnIsBufferingUpdated.Raise(std::exchange(_isBuffering, buffering), buffering);
}

void RadioManager::OnPlaybackChanged(bool streaming) {
    SetIsStreaming(streaming);
    SetIsBuffering(false);
}

// While nothing is streaming, only the local event is raised; the server hears of the station at
// the next Play.
void RadioManager::OnRadioStationChanged(const RadioStation& station) {
    Log::Info("🎤 OnRadioStationChanged: {0}", station.Name);
    OnCurrentStationChanged.Raise(station);
    if (_isStreaming) Announce(true);
}

// Runs for either provider. Each arrival selects station 0 after adding its list, so
// SelectLastRadioStation must come later for a restored choice to last.
void RadioManager::OnProviderReady(std::string_view logPrefix, const RadioProvider& provider) {
    std::string names;
    for (const auto& station : provider.Stations()) names += (names.empty() ? "" : ", ") + station.Name;
    Log::Info("{}{}", logPrefix, names);
    _radioPlayer.AddStations(provider.Stations());
    Log::Info("🎤 Total Stations: {0}", _radioPlayer.Stations().size());
    Select(0);
}

void RadioManager::Select(std::size_t index) {
    _radioPlayer.Select(index);
    OnCurrentStationChanged.Raise(CurrentStation());
}

void RadioManager::Announce(bool isPlaying) const {
    // Without a current station there is no name to report, and nothing is sent.
    if (const auto station = CurrentStation()) UserServices::UpdateRadio(isPlaying, station->Name);
}

}  // namespace velmora
