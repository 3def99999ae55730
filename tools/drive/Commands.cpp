/*
 * Turns a line of text into a call on the Driver and answers in JSON. Execute takes the first word
 * as the command's name, looks it up in a shared table and passes on the remaining Arguments,
 * which the command uses up from left to right. The table is filled by the constructors of the
 * Registrations, as the program's static objects are built. Commands report trouble by throwing,
 * and Execute turns the exception into an answer.
 */
#include <charconv>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "drive/Driver.h"
#include "drive/Gallery.h"
#include "drive/LobbyPanels.h"
#include "drive/TablePieces.h"
#include "drive/WidgetGallery.h"
#include "engine/scene/Camera.h"
#include "local_server/LocalServer.h"
#include "platform/DeepLinks.h"
#include "screens/developer/Prototypes.h"

namespace velmora {
namespace {

using Arguments = DriverCommand::Arguments;

constexpr std::string_view Blanks = " \t\r";

// The table is made on first use, so a DriverCommand built as a static object in another source
// finds it ready, whatever order the sources are initialised in.
std::map<std::string, DriverCommand::Run>& Commands() {
    static std::map<std::string, DriverCommand::Run> commands;
    return commands;
}

// Takes a word only as a whole: "12" passes, while "12x", "+3" and the empty word give nothing.
std::optional<double> ParseNumber(std::string_view word) {
    constexpr double Largest = 1e7;
    double number = 0;
    const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
    // The limit also keeps out infinity and NaN, which from_chars can read; a comparison with NaN
    // is false.
    return error == std::errc{} && end == word.end() && std::abs(number) <= Largest ? std::optional(number)
                                                                                    : std::nullopt;
}

ViewKey KeyNamed(const std::string& name) {
    if (const auto key = ParseViewKey(name)) return *key;
    throw std::runtime_error(fmt::format("no screen is called \"{}\"", name));
}

/// A command that answers nothing but "ok".
DriverCommand Action(std::string name, void (*act)(Driver&, Arguments&)) {
    return {std::move(name), [act](Driver& driver, Arguments& arguments) {
                act(driver, arguments);
                return Json::object();
            }};
}

void Tap(Driver& driver, Arguments& arguments) {
    // Looks ahead on a copy, so that the real arguments are still whole for the call chosen. "100
    // 200" is a point; "100" and "1 2 3" are taken as a name or label, because what follows the
    // first word is not exactly one number.
    Arguments words = arguments;
    const bool isPoint = ParseNumber(words.Word()) && ParseNumber(words.Rest());
    isPoint ? driver.Tap(arguments.Point()) : driver.Tap(arguments.Rest());
}

void Until(Driver& driver, Arguments& arguments) {
    const ViewKey key = KeyNamed(arguments.Word());
    driver.Until(key, Seconds(arguments.IsEmpty() ? 30 : arguments.Number()));
}

void Drag(Driver& driver, Arguments& arguments) {
    // Read in a statement of its own: the order in which a call's arguments are evaluated is not
    // fixed, and the two points could change places.
    const Vec2 from = arguments.Point();
    driver.Drag(from, arguments.Point());
}

void Hold(Driver& driver, Arguments& arguments) {
    const Vec2 point = arguments.Point();
    driver.Hold(point, Seconds(arguments.Number()));
}

void Wheel(Driver& driver, Arguments& arguments) {
    const Vec2 point = arguments.Point();
    driver.Wheel(point, static_cast<float>(arguments.Number()));
}

void PressKey(Driver& driver, Arguments& arguments) {
    static const std::map<std::string, KeyCode> Keys{{"enter", KeyCode::Enter},
                                                     {"tab", KeyCode::Tab},
                                                     {"backspace", KeyCode::Backspace},
                                                     {"left", KeyCode::Left},
                                                     {"right", KeyCode::Right}};
    const std::string name = arguments.Word();
    // One byte is typed as that character. A letter of several bytes is looked up among the names
    // and refused.
    if (name.size() == 1) return driver.Key({KeyCode::Character, name[0]});
    if (!Keys.contains(name)) throw std::runtime_error(fmt::format("no key is called \"{}\"", name));
    driver.Key({Keys.at(name)});
}

void Show(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    if (name == "Gallery") {
        Gallery::Open();
    } else if (name == "Widgets") {
        WidgetGallery::Open();
    } else if (name == "AsyncFlow") {
        TestAsyncFlow::OpenScene();
    } else if (name == "LeaderboardPrototype") {
        // The two helpers are tried in turn and tell whether they knew the name; what neither
        // knows must be a screen key, or KeyNamed throws.
        LeaderboardTab::OpenSheet();
    } else if (!ShowLobbyPanel(name) && !ShowTablePieces(name)) {
        // Returns early because Driver::Show runs a frame itself; the other ways share the one
        // below.
        return driver.Show(KeyNamed(name));
    }
    driver.Frame();
}

void Resize(Driver& driver, Arguments& arguments) {
    const auto size = WindowSize::Parse(arguments.Word());
    driver.Resize(Vec2(size.Width, size.Height));
}

/// A phone's notch on the left; rows that keep clear of it decide when they first start.
void Notch(Driver& driver, Arguments& arguments) {
    Screen::Resize(Screen::Size(), {static_cast<float>(arguments.Number()), 0, 0, 0});
    driver.Frame();
}

/// Takes the game's own names and the short ones; anything else falls back to Turkish, as in the game.
void SwitchLanguage(Driver&, Arguments& arguments) {
    std::string language = arguments.Word();
    if (language == "en") language = LocaleManager::English;
    if (language == "tr") language = LocaleManager::Turkish;
    LocaleManager::Instance()->SetLanguage(std::move(language));
}

void Push(Driver& driver, Arguments& arguments) {
    // Malformed JSON throws here, before anything is pushed, and comes back as the command's
    // error.
    driver.Server().Controls().Push(Json::parse(arguments.Rest()));
    driver.Frame();
}

void OpenLink(Driver& driver, Arguments& arguments) {
    if (!DeviceServices::Links->Open(arguments.Rest())) {
        throw std::runtime_error(fmt::format("expected a {}:// link", Configuration::Current().LinkScheme));
    }
    driver.Frame();
}

Json Buttons(Driver& driver, Arguments&) {
    Json buttons = Json::array();
    for (const auto& [name, label, point] : driver.Buttons()) {
        // Rounded to whole window pixels, which the tap command accepts as they are.
        buttons.push_back({{"name", name}, {"label", label}, {"x", std::lround(point.x)}, {"y", std::lround(point.y)}});
    }
    return {{"buttons", buttons}};
}

// Nothing reads this array; building its elements is what enters the commands into the table.
const DriverCommand Registrations[] = {
    Action("wait", [](Driver& driver, Arguments& arguments) { driver.Wait(Seconds(arguments.Number())); }),
    Action("until", Until),
    Action("tap", Tap),
    Action("drag", Drag),
    Action("hold", Hold),
    Action("wheel", Wheel),
    Action("type", [](Driver& driver, Arguments& arguments) { driver.Type(arguments.Rest()); }),
    Action("key", PressKey),
    Action("back", [](Driver& driver, Arguments&) { driver.Back(); }),
    Action("link", OpenLink),
    Action("lobby", [](Driver& driver, Arguments&) { driver.EnterLobby(); }),
    Action("push", Push),
    Action("show", Show),
    Action("shot", [](Driver& driver, Arguments& arguments) { driver.Shot(arguments.Rest()); }),
    Action("size", Resize),
    Action("notch", Notch),
    Action("language", SwitchLanguage),
    Action("skip",
           [](Driver&, Arguments& arguments) {
               // Seconds holds fractions and TimeSpan is the calendar's unit, hence the rounding.
               // No frame is run, so the game notices the jump with the next one.
               Clock::SkipCalendar(std::chrono::round<TimeSpan>(Seconds(arguments.Number())));
           }),
    {"views", [](Driver& driver, Arguments&) { return Json{{"views", driver.Views()}}; }},
    {"texts", [](Driver& driver, Arguments&) { return Json{{"texts", driver.Texts()}}; }},
    {"buttons", Buttons},
    {"sent", [](Driver& driver, Arguments&) { return Json{{"sent", driver.Sent()}}; }},
};

}  // namespace

DriverCommand::DriverCommand(std::string name, Run run) {
    // emplace keeps what is there, so of two commands with one name the first registered stays.
    Commands().emplace(std::move(name), std::move(run));
}

// Null for an unknown name. The pointer stays good when more commands are added, since a map does
// not move its elements.
const DriverCommand::Run* DriverCommand::Find(const std::string& name) {
    const auto found = Commands().find(name);
    return found == Commands().end() ? nullptr : &found->second;
}

// Trims both ends and uses nothing up; blanks between words stay, so a label such as "Play now"
// survives. The view points into the line given to Execute and is valid as long as that is.
std::string_view Arguments::Rest() const {
    const size_t begin = _rest.find_first_not_of(Blanks);
    return begin == _rest.npos ? "" : _rest.substr(begin, _rest.find_last_not_of(Blanks) - begin + 1);
}

std::string Arguments::Word() {
    const std::string_view rest = Rest();
    if (rest.empty()) throw std::runtime_error("an argument is missing");
    // For the last word no blank is found, and substr then takes everything that is left.
    const std::string_view word = rest.substr(0, rest.find_first_of(Blanks));
    _rest = rest.substr(word.size());
    return std::string(word);
}

double Arguments::Number() {
    const std::string word = Word();
    if (const auto number = ParseNumber(word)) return *number;
    throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
}

Vec2 Arguments::Point() {
    // The first number has to be taken before the second, which a single expression with two calls
    // would not ensure.
    const double x = Number();
    return Vec2(x, Number());
}

// Does not let a std::exception out: a missing argument, an unknown name or a failed wait gives
// "ok" false with its message. Whatever the command did before failing stays done.
Json Driver::Execute(std::string_view line) {
    try {
        Arguments arguments(line);
        const std::string name = arguments.Word();
        const auto* run = DriverCommand::Find(name);
        if (!run) throw std::runtime_error(fmt::format("there is no command \"{}\"", name));
        Json answer{{"ok", true}};
        // The command's fields are merged into the answer, so one named "ok" would replace the
        // flag set above.
        if (const Json extra = (*run)(*this, arguments); extra.is_object()) answer.update(extra);
        return answer;
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

}  // namespace velmora
