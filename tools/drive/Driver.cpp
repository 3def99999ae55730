/*
 * Runs the game without a window and plays it through synthetic input. The constructor settles the
 * configuration, the clock and the server before it builds the Application, which starts from
 * them. Game time passes through Frame, which steps the game by a sixtieth of a second. The input
 * methods post an event and run a frame so that the game takes it in; the Until methods run frames
 * until something holds, and those that wait for a screen or a text throw if it does not.
 */
#include "drive/Driver.h"

#include <thread>

#include "app/Application.h"
#include "core/Configuration.h"
#include "core/StorageManager.h"
#include "engine/base/Random.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Text.h"
#include "engine/scene/Camera.h"
#include "local_server/LocalServer.h"
#include "platform/Http.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using namespace std::chrono;

constexpr Seconds FrameTime{1.0 / 60};
/// Long enough for a press to count as more than a brush.
constexpr Seconds TapTime = 0.1s;
/// A Wednesday noon, clear of the day's and the week's ends.
constexpr DateTime VirtualStart = sys_days{2026y / March / 4} + 12h;

// Icons are glyphs of a font and so Text objects too; they are left out of labels and listed
// texts.
bool IsWords(const Text& text) {
    return text.Style().Face != Font::Icons && !text.Source().empty();
}

std::string LabelOf(const SceneObject& object) {
    for (const auto* text : object.GetAllInChildren<Text>()) {
        if (text->IsEnabled() && IsWords(*text)) return text->Plain();
    }
    return "";
}

}  // namespace

// Naming a server switches to real time, as that server's clock cannot be steered from here.
// Without one, a local server and a virtual calendar are used, and the seed fixes the random
// numbers.
Driver::Driver(DriverOptions options) : _isRealTime(!options.Server.empty()) {
    auto& configuration = Configuration::Current();
    configuration.Window = {static_cast<int>(options.Size.x), static_cast<int>(options.Size.y)};
    configuration.UseDesktopPrograms = false;
    configuration.DataFolder = options.DataDir;
    if (configuration.Locale.empty()) configuration.Locale = "tr-TR";
    Random::Seed(options.Seed);

    if (_isRealTime) {
        // Both addresses are set, so the game reaches this server whichever of the two it picks.
        configuration.Production = configuration.Staging = ServerAddress::Parse(options.Server);
    } else {
        Clock::UseVirtualCalendar(VirtualStart);
        // Both ends are in this process, so any key will do.
        if (configuration.BuildKey.empty()) configuration.BuildKey = Random::Guid();
        server::ServerOptions server{.BuildKey = configuration.BuildKey, .Seed = options.Seed};
        if (!options.DataDir.empty()) server.DataDir = options.DataDir / "local-server";
        // Called last, so the caller can override what was filled in above, and before the options
        // are moved into the server.
        if (options.SetUpServer) options.SetUpServer(server);
        _link.StartServer(std::move(server));
    }
    _application = std::make_unique<Application>(Application::Mode::Headless);
    Frame();
}

// Defaulted here, where Application is a complete type, as its unique_ptr needs in order to delete
// it.
Driver::~Driver() = default;

void Driver::Frame() {
    if (_isRealTime) {
        // Frames keep step with the wall clock, their own work included, so that the game's clock does not fall
        // behind the server's; after a long pause between commands the time is skipped rather than run through.
        using std::chrono::steady_clock;
        constexpr auto Step = std::chrono::duration_cast<steady_clock::duration>(FrameTime);
        constexpr auto LongestCatchUp = 15 * Step;
        // The steps are 16.7 ms and the longest catch-up 250 ms. After a pause of 10 seconds the
        // next frame is due 233 ms ago, so a short run of frames follows without sleeping and the
        // remaining time is dropped.
        _nextFrame = std::max(_nextFrame, steady_clock::now() - LongestCatchUp) + Step;
        std::this_thread::sleep_until(_nextFrame);
    } else {
        // Work under way on the link, in requests and on worker threads is finished first, so that
        // what a frame sees does not depend on how fast those threads ran.
        _link.Settle();
        Http::Settle();
        Scheduler::WaitForWorkers();
    }
    RunFrame(FrameTime);
}

void Driver::Wait(Seconds time) {
    // Rounded, because a quotient such as 0.1 / (1 / 60) may come out just under 6 and cutting it
    // off would lose a frame. Less than half a frame runs none.
    for (auto frames = std::llround(time / FrameTime); frames > 0; --frames) Frame();
}

bool Driver::Until(const std::function<bool()>& condition, Seconds limit) {
    // The condition is tested before the first frame and again after the last, ahead of the time
    // limit, so something that comes true in the final frame still counts. Unscaled time keeps the
    // limit independent of the game's time scale.
    for (const Seconds end = Clock::UnscaledTime() + limit; !condition(); Frame()) {
        if (Clock::UnscaledTime() >= end) return false;
    }
    return true;
}

void Driver::Until(ViewKey key, Seconds limit) {
    if (!Until([&] { return IsOpen(key); }, limit)) Fail(fmt::format("{} did not open", ToString(key)));
}

void Driver::UntilClosed(ViewKey key, Seconds limit) {
    if (!Until([&] { return !IsOpen(key); }, limit)) Fail(fmt::format("{} did not close", ToString(key)));
}

void Driver::UntilText(std::string_view text, Seconds limit) {
    if (!Until([&] { return Shows(text); }, limit)) {
        Fail(fmt::format("\"{}\" is not among the texts {}", text, fmt::join(Texts(), " | ")));
    }
}

// Ends in a throw every time, so callers need no return after it. The open screens and reachable
// buttons are added to show where the game stood.
void Driver::Fail(std::string_view problem) const {
    std::vector<std::string> names;
    for (const auto& button : Buttons()) names.push_back(button.Name);
    throw std::runtime_error(
        fmt::format("{}; open: {}; buttons: {}", problem, fmt::join(Views(), ", "), fmt::join(names, ", ")));
}

bool Driver::IsOpen(ViewKey key) const {
    return ViewManager::Instance()->IsOpen(key);
}

std::vector<std::string> Driver::Views() const {
    std::vector<std::string> keys;
    for (const auto* view : ViewManager::Instance()->OpenViews()) keys.emplace_back(ToString(view->Key()));
    return keys;
}

std::vector<std::string> Driver::Texts() const {
    std::vector<std::string> texts;
    for (const auto& item : DrawList::Graphics()) {
        const auto* text = dynamic_cast<Text*>(item.Part);
        // The tint carries the opacity inherited in the draw list; a text that is fully
        // transparent through it or by its own alpha does not count as shown.
        if (!text || !IsWords(*text) || item.Tint.A * text->Alpha() <= 0) continue;
        // Texts that are scrolled or cut out of their clipping area are left out as well.
        if (!item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) texts.push_back(text->Plain());
    }
    return texts;
}

bool Driver::Shows(std::string_view text) const {
    return std::ranges::any_of(Texts(), [=](const std::string& shown) { return shown.find(text) != shown.npos; });
}

std::vector<Driver::Control> Driver::Buttons() const {
    std::vector<Control> buttons;
    for (const auto& [control, point] : Input::ReachableControls()) {
        buttons.push_back({control->Object()->Name(), LabelOf(*control->Object()), ToWindow(point)});
    }
    return buttons;
}

std::optional<Driver::Control> Driver::FindButton(std::string_view nameOrLabel) const {
    const auto buttons = Buttons();
    // All names are searched before any label, so a button named "x" wins over one labelled "x".
    // Among equals the last in the list is taken.
    for (const auto field : {&Control::Name, &Control::Label}) {
        const auto found = std::ranges::find(buttons.rbegin(), buttons.rend(), nameOrLabel, field);
        if (found != buttons.rend()) return *found;
    }
    return std::nullopt;
}

void Driver::Tap(std::string_view nameOrLabel) {
    constexpr int StillFrames = 2;
    std::optional<Control> button;
    int still = 0;
    Until(
        [&] {
            // exchange evaluates the new search first, then stores it and returns the previous
            // one, so before holds the last frame's button.
            const auto before = std::exchange(button, FindButton(nameOrLabel));
            // Two still steps mean three sightings in a row, each within a pixel of the one
            // before. Moving further or vanishing starts the count again, so a button sliding in
            // is not tapped where it no longer is.
            still = button && before && glm::distance(button->Point, before->Point) <= 1 ? still + 1 : 0;
            return still >= StillFrames;
        },
        3s);
    // After the 3 seconds a button that keeps moving is tapped where it was last seen; only a
    // missing one is a failure.
    if (!button) Fail(fmt::format("no button \"{}\" is within reach", nameOrLabel));
    Tap(button->Point);
}

void Driver::Tap(Vec2 point) {
    Hold(point, TapTime);
}

void Driver::Hold(Vec2 point, Seconds time) {
    Press(point);
    // Press has already run one frame of the hold. A tap of 0.1 seconds is thus 1 + 5 frames
    // before the release.
    Wait(time - FrameTime);
    Release();
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Press(from);
    MoveTo(to);
    Release();
}

void Driver::Press(Vec2 point) {
    // The position is kept in _pointer, from which MoveTo starts and at which Release lets go.
    SyntheticInput::Move(_pointer = point);
    SyntheticInput::Press(point);
    Frame();
}

void Driver::MoveTo(Vec2 point, Seconds time) {
    const Vec2 from = _pointer;
    // A time shorter than a frame still makes one step, which avoids a division by zero and
    // reaches the target at once.
    const int steps = std::max(1, static_cast<int>(time / FrameTime));
    for (int step = 1; step <= steps; ++step) {
        // Each step is measured from the fixed start, so errors do not add up and the last one
        // lands on the point itself.
        SyntheticInput::Move(_pointer = glm::mix(from, point, static_cast<float>(step) / steps));
        Frame();
    }
}

void Driver::Release() {
    SyntheticInput::Release(_pointer);
    Frame();
}

void Driver::Wheel(Vec2 point, float notches) {
    SyntheticInput::Move(_pointer = point);
    SyntheticInput::Wheel(notches);
    Frame();
}

void Driver::Type(std::string_view text) {
    SyntheticInput::Type(text);
    Frame();
}

void Driver::Key(const KeyEvent& key) {
    SyntheticInput::Key(key);
    Frame();
}

void Driver::EnterLobby() {
    if (IsOpen(ViewKey::Login)) {
        // Both are marked as done before the guest login, so that neither the tutorial nor the
        // welcome comes between it and the lobby.
        StorageManager::Instance()->CompleteTutorial();
        StorageManager::Instance()->WelcomeShown();
        Tap("guest");
    }
    Until(ViewKey::Lobby);
    // Other screens may open over the lobby a little later. After each second the topmost is
    // hidden, one at a time, until the lobby has been on top at the end of a whole second.
    for (Wait(1s); Views().back() != ToString(ViewKey::Lobby); Wait(1s)) {
        ViewManager::Instance()->OpenViews().back()->Hide();
        Until(ViewKey::Lobby);
    }
}

void Driver::Show(ViewKey key) {
    const auto entry = ViewEntry::All().find(key);
    if (entry == ViewEntry::All().end()) throw std::runtime_error(fmt::format("there is no {} screen", ToString(key)));
    // A screen that needs data gets its sample; one without a sample maker is shown with an empty
    // value.
    ViewManager::Instance()->Show(key, entry->second->MakeSample ? entry->second->MakeSample() : std::any{});
    Frame();
}

void Driver::Resize(Vec2 size) {
    Screen::Resize(size);
    Frame();
}

void Driver::Shot(const std::filesystem::path& file) {
    // The renderer is opened with the first shot, and one that is already open is used as it is.
    if (!Renderer::IsOpen()) Renderer::Open("velmora-drive", Renderer::Mode::Offscreen);
    Renderer::Capture().SavePng(file);
}

// Screen points count y from the bottom, window points from the top: at a height of 1080, y 1000
// becomes 80. Applying it twice gives the point back.
Vec2 Driver::ToWindow(Vec2 screenPoint) {
    return {screenPoint.x, Screen::Size().y - screenPoint.y};
}

}  // namespace velmora
