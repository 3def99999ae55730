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

/// Slides the settings away, and answers once they are gone.
Task<> CloseSettings();

}  // namespace velmora
