#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace velmora {

/// The table of texts by key and language, read from assets/locale/<language>/*.json.
///
/// A fixed Turkish sentence is its own key, so it needs only an English entry.
class Localisation {
public:
    static inline Event<> OnLanguageChanged;

    /// Reads the tables; the first look-up does so too.
    static void Read();
    static const std::string& Language();
    /// "Turkish" or "English". Any other language shows the Turkish texts.
    static void SetLanguage(std::string language);

    /// The text in the current language, else the Turkish one, else the key.
    static std::string Get(std::string_view key);
    /// The same, with {0}, {1}... filled in.
    static std::string Format(std::string_view key, const std::vector<std::string>& arguments);
    static bool Has(std::string_view key);
};

/// A text of the table. It converts to a string in the current language; a kit label given one follows the language.
class Localised {
public:
    template <class... Args>
    explicit Localised(std::string key, const Args&... arguments)
        : _key(std::move(key)), _arguments{AsText(arguments)...} {}

    const std::string& Key() const { return _key; }
    std::string Text() const { return Localisation::Format(_key, _arguments); }
    operator std::string() const { return Text(); }

private:
    template <class T>
    static std::string AsText(const T& argument) {
        if constexpr (std::is_convertible_v<T, std::string>) {
            return argument;
        } else {
            return fmt::to_string(argument);
        }
    }

    std::string _key;
    std::vector<std::string> _arguments;
};

}  // namespace velmora
