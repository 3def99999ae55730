// The device's own switches among the settings: sound, music and vibration.

#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "screens/settings/SettingsPlaces.h"

namespace velmora {
namespace {

// Order 10 puts sound before music at 20 and vibration at 30, and the gaps leave room for a switch
// in between. None of the three sets IsOnByDefault, so each counts as on until a state is stored
// for it.
const SettingsSwitch Sound(10, {.Name = "sound",
                                .Icon = "volume_up",
                                .Label = Localised("Settings.Sound"),
                                .Key = SharedSwitch::SoundFx,
                                .Apply = [](bool isOn) {
                                    Log::Info("OnSoundsChanged {0}", isOn ? "True" : "False");
                                    SoundManager::Instance()->SetIsSoundFXEnabled(isOn);
                                }});

// Apply is a plain function pointer, so the lambda can capture nothing and asks for the manager on
// each flip.
const SettingsSwitch Music(20, {.Name = "music",
                                .Icon = "music_note",
                                .Label = Localised("Settings.Music"),
                                .Key = SharedSwitch::Music,
                                .Apply = [](bool isOn) { SoundManager::Instance()->SetIsMusicEnabled(isOn); }});

// Changing a key would cut the switch off from the state already stored under the old one.
const SettingsSwitch Vibration(30, {.Name = "vibration",
                                    .Icon = "vibration",
                                    .Label = Localised("Settings.Vibration"),
                                    .Key = SharedSwitch::Vibration,
                                    .Apply = [](bool isOn) {
                                        VibrationManager::Instance()->SetIsVibrationsEnabled(isOn);
                                    }});

}  // namespace
}  // namespace velmora
