#pragma once

#include "ui/Kit.h"

namespace velmora {

/// Puts a feature's button among the settings' actions, two to a row beside the language, from the feature's own
/// source file. Lower orders come first.
///
///     const SettingsButton Registration(10, {.Name = "tutorial", .Icon = "school",
///                                            .Label = Localised("Settings.Tutorial"), .Style = theme::Plum,
///                                            .Tap = [] { ... }});
class SettingsButton {
public:
    struct Options {
        /// What the driver taps.
        const char* Name;
        /// A Material icon.
        const char* Icon;
        Localised Label;
        theme::ButtonStyle Style;
        /// The settings stay open under whatever it opens, unless it closes them with CloseSettings.
        void (*Tap)();
        /// Asked each time the settings open; without it the button always shows.
        bool (*IsShown)() = nullptr;
    };

    SettingsButton(int order, Options options);

    /// Lowest order first.
    static std::vector<const Options*> All();
};

/// Puts a feature's switch among the settings, three to a row above the language, from the feature's own source file.
/// Lower orders come first; take one that no switch holds, in the game or its tests (`git grep "SettingsSwitch"`).
/// Its state is kept under its key across runs (StorageManager::StoredSwitch: a new key lives in preferences.json)
/// and written when the settings close; Apply acts on a flip at once.
///
///     const SettingsSwitch Clock(80, {.Name = "table_clock", .Icon = "schedule",
///                                     .Label = Localised("Clock.Switch"), .Key = "table_clock"});
///     ... if (Clock.IsOn()) ...
class SettingsSwitch {
public:
    struct Options {
        /// What the driver taps.
        const char* Name;
        /// A Material icon.
        const char* Icon;
        Localised Label;
        /// Where its state is kept: a lower_snake_case key of its own in preferences.json, or one of the device
        /// record's own (SharedSwitch).
        const char* Key;
        /// While nothing is stored.
        bool IsOnByDefault = true;
        /// What a flip does at once.
        void (*Apply)(bool isOn) = nullptr;
    };

    SettingsSwitch(int order, Options options);

    /// The stored state, or the default.
    bool IsOn() const;
    static bool IsOn(const Options& options);
    /// Lowest order first.
    static std::vector<const Options*> All();

private:
    const Options* _options;
};

/// Slides the settings away, and answers once they are gone.
Task<> CloseSettings();

}  // namespace velmora
