/*
 * Builds the game's settings from defaults, a JSON file, environment variables and command line
 * flags. One table, made by Settings, drives all three sources: each entry holds a name and a
 * setter that checks or converts the text it is given. Load reads the command line, applies the
 * overrides, then the file, then the overrides again, and only at the end replaces the shared
 * Configuration. Bad input surfaces as a ConfigurationError that names its source, and a request
 * for help or the version as HelpRequested.
 */
#include "core/Configuration.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>

#include "engine/base/Json.h"
#include "platform/Device.h"

namespace velmora {
namespace {

// SetBuildKey's message spells this length out as 32, so change the two together.
constexpr std::size_t BuildKeyLength = 32;
constexpr int SmallestWindowSide = 240;
constexpr int LargestWindowSide = 8192;
constexpr auto DefaultFileName = "config.json";

// The whole text has to be the number: "80x", an empty text and a value too large for an int all
// give nothing, as does one outside min to max, both of which are allowed.
std::optional<int> NumberBetween(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const auto end = std::min(text.find(separator), text.size());
        // Empty pieces are dropped, so "a,,b," gives just "a" and "b".
        if (end > 0) pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

void SetBuildKey(Configuration& configuration, const std::string& key) {
    // The message describes the expected form without quoting the value, since main prints it and
    // the value is a secret. Keep it so in the other setters that handle secrets.
    if (key.size() != BuildKeyLength || key.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw ConfigurationError("expected 32 lower-case hexadecimal characters");
    }
    configuration.BuildKey = key;
}

void SetWebBase(Configuration& configuration, const std::string& address) {
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        throw ConfigurationError("expected an address that begins with http:// or https://");
    }
    configuration.WebBase = address;
}

void SetTestIdentities(Configuration& configuration, const std::string& list) {
    // Overrides are applied twice in one Load, so without this the same identities would be listed
    // twice.
    configuration.TestIdentities.clear();
    for (const auto& entry : Split(list, ',')) {
        const auto fields = Split(entry, ':');
        if (fields.size() < 4) throw ConfigurationError("expected ID:NAME:EMAIL:TOKEN for each identity");
        // A token may itself contain colons: in "1:Ann:mail:x:y" the fields from the fourth on are
        // joined again into "x:y". A comma cannot be part of an identity, because the list is
        // split at commas first.
        const auto token = fmt::format("{}", fmt::join(fields.begin() + 3, fields.end(), ":"));
        configuration.TestIdentities.push_back({fields[0], fields[1], fields[2], token});
    }
}

/// One setting: its name is the flag's and the file's key, and gives the variable's.
struct Setting {
    using Setter = std::function<void(Configuration&, const std::string&)>;

    std::string Name;
    std::string Help;
    Setter Set;

    // Derives the name by rule, so "data-dir" is read from VELMORA_DATA_DIR.
    std::string Variable() const {
        std::string variable = "VELMORA_";
        for (const char c : Name) variable += c == '-' ? '_' : static_cast<char>(std::toupper(c));
        return variable;
    }

    // Setters don't know where their text came from, so the flag, variable or file key is put in
    // front of their message here.
    void Apply(Configuration& configuration, const std::string& value, std::string_view source) const {
        try {
            Set(configuration, value);
        } catch (const ConfigurationError& error) {
            throw ConfigurationError(fmt::format("{}: {}", source, error.what()));
        }
    }
};

// Makes a setter that stores the text unchecked. Plain assignment lets it serve the path in
// DataFolder as well as the strings.
template <class Field>
Setting::Setter Text(Field Configuration::* field) {
    return [field](Configuration& configuration, const std::string& value) { configuration.*field = value; };
}

// Makes a setter for a type with its own Parse. When Parse throws, the field keeps its earlier
// value.
template <class Field>
Setting::Setter Parsed(Field Configuration::* field) {
    return
        [field](Configuration& configuration, const std::string& value) { configuration.*field = Field::Parse(value); };
}

// An entry added here becomes a flag, a variable and a file key at once, so its name must be
// unique.
std::vector<Setting> Settings() {
    using C = Configuration;
    return {
        {"server", "The game server, as HOST[:PORT]", Parsed(&C::Production)},
        {"staging-server", "The testers' staging server", Parsed(&C::Staging)},
        {"local-server", "The testers' server on this machine", Parsed(&C::Localhost)},
        {"build-key", "The key shared with the server; prefer the variable or the file", SetBuildKey},
        {"web-base", "Where the web pages and downloads are", SetWebBase},
        {"install-url", "The page that installs or updates the game", Text(&C::InstallUrl)},
        {"feedback-form-url", "The players' feedback form", Text(&C::FeedbackFormUrl)},
        {"radio-stations-url", "The list of radio stations", Text(&C::RadioStationsUrl)},
        {"speech-model-url", "The speech model's archive", Text(&C::SpeechModelUrl)},
        {"speech-model-entry", "The model's folder inside that archive", Text(&C::SpeechModelEntry)},
        {"graph-url", "Where social accounts' pictures are", Text(&C::GraphUrl)},
        {"support-email", "Where support mail goes", Text(&C::SupportEmail)},
        {"package-id", "The game's id in the store", Text(&C::PackageId)},
        {"link-scheme", "The scheme of the game's own links", Text(&C::LinkScheme)},
        {"push-app-id", "The game's id at the push service", Text(&C::PushAppId)},
        {"gift-reminder-text", "New players' gift reminder; {0} is the coupon", Text(&C::GiftReminderText)},
        {"day3-coupon", "The coupon of the third day's reminder", Text(&C::Day3Coupon)},
        {"day7-coupon", "The coupon of the seventh day's reminder", Text(&C::Day7Coupon)},
        {"interstitial-ad-unit", "The ad unit between games", Text(&C::InterstitialAdUnit)},
        {"daily-bonus-ad-unit", "The daily bonus's rewarded ad unit", Text(&C::DailyBonusAdUnit)},
        {"lucky-wheel-ad-unit", "The lucky wheel's rewarded ad unit", Text(&C::LuckyWheelAdUnit)},
        {"chest-ad-unit", "The rewarded ad unit that shortens a chest's wait", Text(&C::ChestShortenerAdUnit)},
        {"test-devices", "Testers' device ids, separated by commas",
         [](C& configuration, const std::string& list) { configuration.TestDeviceIds = Split(list, ','); }},
        {"test-identities", "Testers' accounts as ID:NAME:EMAIL:TOKEN, separated by commas", SetTestIdentities},
        {"data-dir", "Where the game keeps its files", Text(&C::DataFolder)},
        {"device-id", "Overrides this device's id", Text(&C::DeviceId)},
        {"locale", "Overrides the system's regional format, such as tr-TR", Text(&C::Locale)},
        {"size", "The window's size, as WIDTHxHEIGHT", Parsed(&C::Window)},
    };
}

std::optional<std::string> Variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A variable that is set but empty counts as not set, so it cannot blank out a value from the
    // file.
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

/// A file's value as a flag would give it; a list of texts is joined with commas.
std::string AsText(const Json& value, std::string_view source) {
    if (value.is_string()) return value;
    // Numbers and booleans are refused, so even a numeric value has to be quoted in the file.
    if (!value.is_array()) throw ConfigurationError(fmt::format("{}: expected a text", source));
    std::string joined;
    for (const auto& item : value) {
        if (!item.is_string()) throw ConfigurationError(fmt::format("{}: expected a list of texts", source));
        // The comma left after the last item does no harm to a list setting, as Split drops the
        // empty piece behind it.
        joined += item.get<std::string>() + ',';
    }
    return joined;
}

void ApplyFile(Configuration& configuration, const std::vector<Setting>& settings, const std::filesystem::path& file) {
    std::ifstream stream(file);
    // On some systems a directory opens as a stream without complaint, hence the second test.
    if (!stream || std::filesystem::is_directory(file)) throw ConfigurationError(file.string() + ": cannot be read");
    // The parser's own message quotes the text around the fault, which may be the key.
    const auto root = Json::parse(stream, nullptr, false, true);
    // The parser is told not to throw and to accept comments. Broken JSON then comes back as a
    // discarded value, which is not an object, so this one test covers both faults.
    if (!root.is_object()) throw ConfigurationError(file.string() + ": not a valid JSON object");
    for (const auto& [name, value] : root.items()) {
        const auto source = fmt::format("{}: \"{}\"", file.string(), name);
        const auto setting = std::ranges::find(settings, name, &Setting::Name);
        // A misspelt key stops the start instead of being ignored. "config" is not a setting
        // either, so a file cannot point to another file.
        if (setting == settings.end()) throw ConfigurationError(source + ": no such setting");
        setting->Apply(configuration, AsText(value, source), source);
    }
}

// An empty optional means that the flag was not given, which lets ApplyOverrides fall back to the
// variable.
struct CommandLine {
    std::map<std::string, std::optional<std::string>> Flags;
    std::optional<std::string> File;
    std::string Link;
};

CommandLine ReadCommandLine(const std::vector<Setting>& settings, int argc, const char* const* argv) {
    CommandLine line;
    CLI::App app("Velmora, an online Okey game.", "velmora");
    app.footer("Each option is also a key of the file and a variable: --build-key is VELMORA_BUILD_KEY.");
    app.set_version_flag("--version", std::string(Device::AppVersion));
    // Keeps unknown arguments out of the parser's own errors, so that the code below can word the
    // message.
    app.allow_extras();
    app.add_option("link", line.Link, "A link to open, such as velmora://coupon/CODE");
    app.add_option("--config", line.File, "A JSON file of settings; by default config.json in the data folder");
    // The parser keeps a reference to each map value until parse runs. Map nodes stay in place as
    // others are added, and every setting gets an entry, which ApplyOverrides relies on.
    for (const auto& setting : settings) app.add_option("--" + setting.Name, line.Flags[setting.Name], setting.Help);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& version) {
        throw HelpRequested(version.what());
    } catch (const CLI::Success&) {
        throw HelpRequested(app.help());
    } catch (const CLI::ParseError& error) {
        throw ConfigurationError(error.what());
    }
    // What follows a misspelt flag may be a secret, so only the flag is named.
    if (const auto extras = app.remaining(); !extras.empty()) {
        if (!extras[0].starts_with('-')) throw ConfigurationError("expected at most one link; see --help");
        // Cuts at "=", so "--build-kee=abc" is reported as "--build-kee" alone.
        throw ConfigurationError(extras[0].substr(0, extras[0].find('=')) + ": no such option; see --help");
    }
    if (!line.Link.empty() && line.Link.find("://") == std::string::npos) {
        throw ConfigurationError("the argument is not a link; see --help");
    }
    return line;
}

void ApplyOverrides(Configuration& configuration, const std::vector<Setting>& settings, const CommandLine& line) {
    for (const auto& setting : settings) {
        // The variable is not even looked at when the flag is given, so a bad value in it goes
        // unnoticed then.
        if (const auto& flag = line.Flags.at(setting.Name)) {
            setting.Apply(configuration, *flag, "--" + setting.Name);
        } else if (const auto value = Variable(setting.Variable())) {
            setting.Apply(configuration, *value, setting.Variable());
        }
    }
}

}  // namespace

ServerAddress ServerAddress::Parse(std::string_view text) {
    ServerAddress address;
    // The last colon separates the port, unless the text ends in "]": then the colons belong to a
    // bracketed IPv6 host and no port follows.
    const auto colon = text.ends_with(']') ? std::string_view::npos : text.rfind(':');
    auto host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    // "game:8080" gives port 8080 and "game" the default one, while "game:" is refused because its
    // port is empty.
    const auto port = colon == std::string_view::npos ? DefaultPort : NumberBetween(text.substr(colon + 1), 1, 65535);
    if (host.empty() || !port) throw ConfigurationError("expected HOST or HOST:PORT, with a port from 1 to 65535");
    address.Host = host;
    address.Port = static_cast<std::uint16_t>(*port);
    return address;
}

WindowSize WindowSize::Parse(std::string_view text) {
    if (const auto cross = text.find('x'); cross != std::string_view::npos) {
        // Both sides must pass: "800x600" is accepted, but "100x600" fails as 100 is below the
        // smallest side.
        const auto width = NumberBetween(text.substr(0, cross), SmallestWindowSide, LargestWindowSide);
        const auto height = NumberBetween(text.substr(cross + 1), SmallestWindowSide, LargestWindowSide);
        if (width && height) return {*width, *height};
    }
    throw ConfigurationError(
        fmt::format("expected WIDTHxHEIGHT, each from {} to {}", SmallestWindowSide, LargestWindowSide));
}

// Created with the defaults on first use, so anything that reads it before Load sees those.
Configuration& Configuration::Current() {
    static Configuration current;
    return current;
}

void Configuration::Load(int argc, const char* const* argv) {
    const auto settings = Settings();
    const auto line = ReadCommandLine(settings, argc, argv);

    // Filled apart from Current(), so an error on the way leaves the shared settings untouched.
    Configuration loaded;
    loaded.DataFolder = Device::DefaultDataFolder();
    loaded.LaunchLink = line.Link;
    loaded.UseDesktopPrograms = true;
    // Applied before the file as well as after it, because they say where the file is.
    ApplyOverrides(loaded, settings, line);
    std::error_code ignored;
    // The flag wins over VELMORA_CONFIG. A file named by either must be readable, whereas the
    // usual one may be missing.
    if (const auto named = line.File ? line.File : Variable("VELMORA_CONFIG")) {
        // With --data-dir=/tmp/v, the first pass has already moved the folder, so
        // /tmp/v/config.json is looked for. The error code makes a failed check count as a missing
        // file instead of throwing.
        ApplyFile(loaded, settings, *named);
    } else if (const auto usual = loaded.DataFolder / DefaultFileName; std::filesystem::exists(usual, ignored)) {
        ApplyFile(loaded, settings, usual);
    }
    // Puts back whatever the file has just overwritten, which is how flags and variables win.
    ApplyOverrides(loaded, settings, line);
    Current() = std::move(loaded);
}

std::string Configuration::WebUrl(std::string_view address) const {
    if (!address.starts_with('/')) return std::string(address);
    // Strips the base's trailing slashes, since the address brings its own: "base/" and "/install"
    // give "base/install".
    return WebBase.substr(0, WebBase.find_last_not_of('/') + 1).append(address);
}

}  // namespace velmora
