#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "model/radio/RadioManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "platform/AdNetwork.h"
#include "support/Openings.h"

namespace velmora {
namespace {

/// Where an object lies under a view, by names and places among siblings, so that it is found again in the next
/// opening, whose rows may be made anew.
std::string PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path;
    for (const SceneObject* at = &object; at && at != &root && at->Parent(); at = at->Parent()) {
        const auto siblings = at->Parent()->Children();
        const auto place = std::ranges::find(siblings, at) - siblings.begin();
        path = fmt::format("/{}#{}", at->Name(), place) + path;
    }
    return path;
}

SceneObject* AtPath(SceneObject& root, const std::string& path) {
    for (auto* component : root.ComponentsInChildren()) {
        if (PathOf(*component->Object(), root) == path) return component->Object();
    }
    return nullptr;
}

/// Hears whether a tap worked the control on an object: a button's click, a field's focus, a slider's value.
class Answers {
public:
    explicit Answers(const SceneObject& object) {
        for (auto* component : object.Components()) {
            if (auto* button = dynamic_cast<Button*>(component)) {
                _heard.push_back(button->OnClick.Subscribe([this] { _answered = true; }));
            } else if (auto* field = dynamic_cast<InputField*>(component)) {
                _field = field;
            } else if (auto* slider = dynamic_cast<Slider*>(component)) {
                // Away from where the tap at rest left it.
                slider->SetValueWithoutNotify(slider->Value() > slider->MinValue() ? slider->MinValue()
                                                                                   : slider->MaxValue());
                _heard.push_back(slider->OnValueChanged.Subscribe([this] { _answered = true; }));
            }
        }
    }
    bool Answered() const { return _answered || (_field && Input::Focused() == _field); }

private:
    std::vector<Subscription> _heard;
    const InputField* _field = nullptr;
    bool _answered = false;
};

/// When in an opening a tap begins: kept while a cold opening waits for its pictures, or so long into a warm one.
struct Moment {
    std::optional<Seconds> Into;
    std::string Name() const { return Into ? fmt::format("{:.2f} s in", Into->count()) : "kept"; }
    bool operator==(const Moment&) const = default;
};
constexpr Moment Kept{};
/// A tap let go in the frame it was pressed, and one held as a finger does.
constexpr Seconds Instant = 0s, Held = 0.1s;

/// Every control at every moment, with both taps, where frames are quick. Under the sanitizers that would take the
/// test run past its minutes, so there each control takes the kept tap and one other moment and hold, in turn, so
/// that every moment and hold is still tapped across a popup's controls; VELMORA_EVERY_MOMENT=1 asks for the whole.
bool EveryMoment() {
#ifdef NDEBUG
    return true;
#else
    static const bool every = [] {
        const char* asked = std::getenv("VELMORA_EVERY_MOMENT");
        return asked && std::string_view(asked) == "1";
    }();
    return every;
#endif
}

/// A size, a share of the popups and the moments tapped: the whole at one size takes too long for one test under
/// the sanitizers.
struct Part {
    Vec2 Size;
    int Share;
    int Shares;
    std::vector<Moment> Moments;
};

void PrintTo(const Part& part, std::ostream* out) {
    *out << fmt::format("{}x{}, share {} of {}", part.Size.x, part.Size.y, part.Share + 1, part.Shares);
}

/// The moment after the kept one, and the hold, that the control counted `control` takes when not every one is tapped:
/// eight controls in a row take every pair.
Moment SampledMoment(const Part& part, int control) {
    const auto others = static_cast<int>(part.Moments.size()) - 1;
    return others > 0 ? part.Moments[1 + control % others] : Kept;
}

Seconds SampledHold(const Part& part, int control) {
    const auto others = std::max(static_cast<int>(part.Moments.size()) - 1, 1);
    return (control / others) % 2 ? Held : Instant;
}

/// The popups that no tap or awaited answer of the player's brings: the level-up banner is the server's news of a
/// level reached at a game's end.
bool ComesUnasked(ViewKey key) {
    return key == ViewKey::LevelUp;
}

class KeptInput : public OpeningJourney, public testing::WithParamInterface<Part> {
protected:
    // An ad is ready a frame after it is asked for: the watch button that waits for one takes no tap while it
    // loads, and whether a kept tap was given before the load's 0.6 s were up or after would depend on how long the
    // opening's pictures took to paint, not on the opening.
    KeptInput() { SimulatedAdNetwork::LoadTime = 0s; }
    ~KeptInput() override { SimulatedAdNetwork::LoadTime = SimulatedAdNetwork::UsualLoadTime; }

    /// Whether the last opening tapped was held back for its pictures when tapped.
    bool _wasHeld = false;
    /// Whether the last tap in an opening of a popup that comes unasked came, unkept, where nothing of it lay yet.
    bool _cameUnseen = false;
    /// What the frame before the last tap lacked, and whether the tap was kept: what to look at when it went astray.
    std::string _seenAtTap;

    struct Outcome {
        bool Answered;
        std::vector<std::string> Screens;
        bool operator==(const Outcome&) const = default;
    };
    struct Target {
        std::string Path;
        Vec2 Point;
    };
    /// A popup as it is at rest: how long its opening takes, and its controls, with the point where a tap reaches each.
    struct AtRest {
        Seconds Opening;
        std::vector<Target> Targets;
    };

    /// The shortest time a popup is given to come to rest, and the longest.
    static constexpr Seconds ShortestRest = 0.6s, LongestRest = 4s;

    /// Opens the popup and waits until nothing under it is on its way anywhere, but for what pulses for ever.
    AtRest Survey(View& view) {
        Game().RunFrame = Engine::Frame;
        ReturnToLobby();
        Game().Show(view.Key());
        const Seconds shown = Clock::UnscaledTime();
        Game().Wait(ShortestRest);
        Game().Until([&] { return !IsSettling(*view.Object(), Tween::SettlingTargets()); }, LongestRest - ShortestRest);
        AtRest rest{Clock::UnscaledTime() - shown, {}};
        if (!view.IsEnabled()) return rest;
        for (const auto& [control, point] : Input::ReachableControls()) {
            if (control->Object()->IsUnder(view.Object())) {
                rest.Targets.push_back({PathOf(*control->Object(), *view.Object()), point});
            }
        }
        return rest;
    }

    static bool IsSettling(const SceneObject& object, const std::unordered_set<const Trackable*>& settling) {
        if (settling.contains(&object)) return true;
        const auto components = object.Components();
        if (std::ranges::any_of(components, [&](const Component* each) { return settling.contains(each); }))
            return true;
        const auto children = object.Children();
        return std::ranges::any_of(children, [&](const SceneObject* child) { return IsSettling(*child, settling); });
    }

    /// Back to the lobby alone, from wherever a tap took the player: a table, the tutorial, the login screen.
    void ReturnToLobby() {
        // A table that a tap sat the player at is left as the player leaves it, so that its game does not go on
        // behind the popups that follow and raise its own alerts over them.
        if (Views().IsOpen(ViewKey::Table)) {
            BackToLobby();
            auto* game = GameManager::Instance();
            game->InTutorial() ? game->LeaveTutorial() : TableServices::Leave();
            Game().Until([] { return !ViewManager::Instance()->IsOpen(ViewKey::Table); }, 5s);
            Game().Wait(0.5s);
        }
        // A station that a tap on play started plays on behind the popups, and would leave the next opening of the
        // radio its pause button where play was: it is stopped as the player would stop it.
        if (auto* radio = RadioManager::Instance(); radio->IsStreaming() || radio->IsBuffering()) radio->Stop();
        // As the player closes them, so that a panel opened within a popup is closed too.
        for (int back = 0; back < 3 && Views().OpenViews().size() > 1; ++back) {
            Game().Back();
            Game().Wait(0.4s);
        }
        BackToLobby();
        if (Views().OpenViews().size() == 1 && Views().IsOpen(ViewKey::Lobby)) return;
        for (auto* view : Views().OpenViews()) {
            if (view->Key() != ViewKey::Lobby) view->Hide();
        }
        if (!Views().IsOpen(ViewKey::Lobby)) Views().Show(ViewKey::Lobby);
        Game().Wait(0.5s);
        BackToLobby();
    }

    /// Taps the target once the popup is at rest, or in its opening: at `moment`, held for `hold`. Kept, the tap is
    /// given before a cold opening shows, or in its first frame, when it is held back for its pictures and the tap is
    /// kept too, or was painted in time and begins to come in. Answers what the tap did; nothing when the control is
    /// not there, which in an opening it must not be at rest either.
    std::optional<Outcome> Tap(View& view, const AtRest& rest, const Target& target, std::optional<Moment> moment,
                               Seconds hold = Held, bool beforeItShows = false) {
        ReturnToLobby();
        Game().RunFrame = moment ? DrawnFrame : Engine::Frame;
        if (moment == Kept) {
            LobbyAloneFor(0.2s);
            Renderer::GiveBackIdleTextures();
        }
        Game().Show(view.Key());
        if (!moment) {
            Game().Wait(rest.Opening);
        } else if (moment->Into) {
            // Warm, it shows in the frame it was asked for, unless something of it was given back meanwhile.
            for (int frame = 0; frame < Renderer::LongestHold.count() * 60 && view.Object()->IsHeld(); ++frame) {
                Painters::WaitForAll();
                Game().Frame();
            }
            Game().Wait(*moment->Into);
        } else {
            if (!beforeItShows) Game().Frame();
            _wasHeld = beforeItShows || view.Object()->IsHeld();
        }
        SceneObject* object = AtPath(*view.Object(), target.Path);
        if (!object || !object->IsActive()) {
            // What follows goes undrawn, as after a tap: a miss is no reason to draw the way back to the lobby.
            Game().RunFrame = Engine::Frame;
            if (moment) ExpectNotThereAtRest(view, rest, target, *moment);
            return std::nullopt;
        }
        const Answers answers(*object);
        const Vec2 point = Driver::ToWindow(target.Point);
        // A banner that comes unasked and slides in with no backdrop leaves the player seeing what lies beneath
        // until it arrives, and a tap there reaches that (RackJourney); every other popup takes it.
        const SceneObject* there = Input::HitTest(target.Point);
        _cameUnseen = ComesUnasked(view.Key()) && moment && (moment->Into || !_wasHeld) &&
                      !(there && there->IsUnder(view.Object()));
        const auto flaws = Renderer::LastFrameFlaws();
        _seenAtTap = fmt::format("the frame before the tap lacked [{}]", fmt::join(flaws.What, ", "));
        SyntheticInput::Move(point);
        SyntheticInput::Press(point);
        if (hold > 0s) Game().Wait(hold);
        SyntheticInput::Release(point);
        if (moment) {
            for (int frame = 0; frame < Renderer::LongestHold.count() * 60 && (frame == 0 || view.Object()->IsHeld());
                 ++frame) {
                if (view.Object()->IsHeld()) Painters::WaitForAll();
                Game().Frame();
            }
            Game().RunFrame = Engine::Frame;
        }
        // Long enough for what it opens to open, and for a button that locks itself after a tap to be free again.
        Game().Wait(1.6s);
        Outcome outcome{answers.Answered(), OpenScreens()};
        // The store's own sheet, which a purchase brings up over the game.
        if (const auto cancel = Game().FindButton("store_cancel")) {
            outcome.Screens.push_back("store");
            Game().Tap(cancel->Point);
            Game().Wait(0.5s);
        }
        return outcome;
    }

    /// A control missing at a moment of an opening is missing at its end too: then a tap before had changed it, a
    /// play button now the pause button. There at rest, it missed the tap for the moment alone.
    void ExpectNotThereAtRest(View& view, const AtRest& rest, const Target& target, const Moment& moment) {
        Game().RunFrame = DrawnFrame;
        for (int frame = 0; frame < Renderer::LongestHold.count() * 60 && view.Object()->IsHeld(); ++frame) {
            Painters::WaitForAll();
            Game().Frame();
        }
        Game().RunFrame = Engine::Frame;
        Game().Wait(rest.Opening);
        const SceneObject* later = AtPath(*view.Object(), target.Path);
        EXPECT_FALSE(later && later->IsActive())
            << ToString(view.Key()) << " " << target.Path << " is there at rest but not " << moment.Name();
    }

    /// The popups of one share, dealt so that each share has about as many buttons to tap: those built with the
    /// popup, which every share counts alike, as rows made when it opens would not be.
    std::vector<View*> ShareOfPopups(const Part& part) {
        std::vector<std::pair<int, View*>> popups;
        for (const auto& [key, entry] : ViewEntry::All()) {
            View* view = Views().GetView(key);
            if (view->LayerId() == ViewLayer::Page || view->PassesOver()) continue;
            popups.emplace_back(static_cast<int>(view->Object()->GetAllInChildren<Button>().size()), view);
        }
        // The largest first, each to the share with the fewest so far.
        std::ranges::stable_sort(popups, std::greater{}, &std::pair<int, View*>::first);
        std::vector<int> load(part.Shares);
        std::vector<View*> share;
        for (const auto& [buttons, view] : popups) {
            const auto lightest = std::ranges::min_element(load) - load.begin();
            load[lightest] += buttons + 1;
            if (lightest == part.Share) share.push_back(view);
        }
        return share;
    }

    /// At every control of every popup of the share, a tap at each moment of the opening, held or let go at once,
    /// does what the same tap does at rest.
    void EveryControlAnswersAsAtRest(const Part& part) {
        ExpectError("A league row has no division");
        // The sample profile is a friend already.
        ExpectError("Error sending friend request");
        // The way in is not what is tested, and goes undrawn. At the part's size the lobby is drawn as the player
        // sees it until it shows whole, and the rest of its second goes undrawn, as the surveys and taps at rest do.
        Game().RunFrame = Engine::Frame;
        LogInAsGuest();
        Game().Until(ViewKey::Lobby);
        Game().Resize(part.Size);
        const Seconds resized = Clock::UnscaledTime();
        Game().RunFrame = DrawnFrame;
        const auto* lobby = Views().GetView(ViewKey::Lobby)->Object();
        const auto from = Scene::Steps();
        Game().Until(
            [&] {
                Painters::WaitForAll();
                return Scene::Steps() >= from + 2 && !lobby->IsHeld() && !Renderer::IsOpeningWaiting();
            },
            1s);
        Game().RunFrame = Engine::Frame;
        Game().Wait(1s - (Clock::UnscaledTime() - resized));
        int controls = 0, compared = 0, kept = 0, given = 0, held = 0, same = 0, rested = 0, unseen = 0;
        for (View* popup : ShareOfPopups(part)) {
            View& view = *popup;
            const ViewKey key = view.Key();
            const AtRest rest = Survey(view);
            for (const Target& target : rest.Targets) {
                ++controls;
                auto atRest = Tap(view, rest, target, std::nullopt);
                for (const Moment& moment : part.Moments) {
                    if (!EveryMoment() && moment != Kept && moment != SampledMoment(part, controls)) continue;
                    // Its opening over by then, the popup is at rest: the tap would be the one at rest again.
                    if (moment.Into && *moment.Into >= rest.Opening) {
                        ++rested;
                        continue;
                    }
                    for (const Seconds hold : {Instant, Held}) {
                        if (!EveryMoment() && hold != SampledHold(part, controls)) continue;
                        SCOPED_TRACE(fmt::format("{} {} at {}, {}: {}, held {} s", ToString(key), target.Path,
                                                 target.Point.x, target.Point.y, moment.Name(), hold.count()));
                        const bool beforeItShows = moment == Kept && controls % 2;
                        const auto opening = Tap(view, rest, target, moment, hold, beforeItShows);
                        if (!atRest || !opening || _cameUnseen) {
                            unseen += _cameUnseen;
                            continue;
                        }
                        // A tap that changed what the next one does, a tutorial begun or a city asked for, is
                        // measured against a second tap at rest, made in the state the other one found.
                        if (opening != atRest) atRest = Tap(view, rest, target, std::nullopt).value_or(*atRest);
                        ++compared;
                        if (moment == Kept) {
                            ++kept;
                            given += beforeItShows;
                            held += _wasHeld;
                        }
                        same += opening == atRest;
                        EXPECT_EQ(opening->Answered, atRest->Answered) << _seenAtTap;
                        EXPECT_EQ(opening->Screens, atRest->Screens) << _seenAtTap;
                    }
                }
            }
        }
        std::cout << fmt::format(
            "{} of {} taps in openings did as at rest, at {} controls; {} of {} kept taps were "
            "kept for a cold opening, {} of them given before it showed; {} moments came after the opening, {} taps "
            "before a banner come unasked lay there\n",
            same, compared, controls, held, kept, given, rested, unseen);
        EXPECT_GT(compared, 0);
        if (kept == 0) return;
        // Every other control's kept tap is given before its opening shows, whatever the machine; those that reached
        // no control are not compared, so the share of those given is the machine's and the popups', not a half.
        EXPECT_GT(given, 0) << "no tap given before an opening showed was compared";
        // Whether some openings are painted before their first frame depends on the machine's load, so it is not
        // asked: on a loaded one every opening is held, and the taps at a moment into a warm one cover the others.
    }
};

TEST_P(KeptInput, ATapInAnOpeningDoesWhatItDoesAtRest) {
    EveryControlAnswersAsAtRest(GetParam());
}

/// Every moment at a small and a wide window, and the kept taps at a large one, in parts that each take under a
/// minute under the sanitizers on a busy machine.
std::vector<Part> Parts() {
    const std::vector<Moment> every{Kept, {0.05s}, {0.3s}, {0.6s}, {1.1s}};
    std::vector<Part> parts;
    const auto add = [&](Vec2 size, int shares, const std::vector<Moment>& moments) {
        for (int share = 0; share < shares; ++share) parts.push_back({size, share, shares, moments});
    };
    add({1280, 720}, 24, every);
    add({2400, 1080}, 24, every);
    add({2560, 1440}, 8, {Kept});
    return parts;
}

INSTANTIATE_TEST_SUITE_P(EverySize, KeptInput, testing::ValuesIn(Parts()), [](const auto& info) {
    return fmt::format("{}x{}_{}of{}", info.param.Size.x, info.param.Size.y, info.param.Share + 1, info.param.Shares);
});

}  // namespace
}  // namespace velmora
