#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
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

/// A size, and which half of the popups: the whole at one size takes too long for one test under the sanitizers.
struct Share {
    Vec2 Size;
    int Half;
};

class KeptInput : public OpeningJourney, public testing::WithParamInterface<Share> {
protected:
    /// Whether the last opening tapped was held back for its pictures when tapped.
    bool _wasHeld = false;

    struct Outcome {
        bool Answered;
        std::vector<std::string> Screens;
        bool operator==(const Outcome&) const = default;
    };
    struct Target {
        std::string Path;
        Vec2 Point;
    };

    /// Every control of the popup at rest, with the point where a tap reaches it.
    std::vector<Target> ControlsAtRest(View& view) {
        Game().RunFrame = Engine::Frame;
        ReturnToLobby();
        Game().Show(view.Key());
        Game().Wait(0.6s);
        std::vector<Target> targets;
        if (!view.IsEnabled()) return targets;
        for (const auto& [control, point] : Input::ReachableControls()) {
            if (control->Object()->IsUnder(view.Object())) {
                targets.push_back({PathOf(*control->Object(), *view.Object()), point});
            }
        }
        return targets;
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

    /// Taps the target once the popup is at rest, or as its cold opening begins: `beforeItShows`, when the tap is
    /// kept for it, or in its first frame, when it is held back for its pictures and the tap is kept too, or was
    /// painted in time and begins to come in. Answers what the tap did; nothing when the tap at rest changed the
    /// control, a radio's play button that became its pause button.
    std::optional<Outcome> Tap(View& view, const Target& target, bool whileOpening, bool beforeItShows = false) {
        ReturnToLobby();
        Game().RunFrame = whileOpening ? DrawnFrame : Engine::Frame;
        if (whileOpening) {
            Game().Wait(0.2s);
            Renderer::GiveBackIdleTextures();
        }
        Game().Show(view.Key());
        if (whileOpening) {
            if (!beforeItShows) Game().Frame();
            _wasHeld = beforeItShows || view.Object()->IsHeld();
        } else {
            Game().Wait(0.6s);
        }
        SceneObject* object = AtPath(*view.Object(), target.Path);
        if (!object || !object->IsActive()) return std::nullopt;
        const Answers answers(*object);
        const Vec2 point = Driver::ToWindow(target.Point);
        if (whileOpening) {
            SyntheticInput::Move(point);
            SyntheticInput::Press(point);
            SyntheticInput::Release(point);
            for (int frame = 0; frame < Renderer::LongestHold.count() * 60 && (frame == 0 || view.Object()->IsHeld());
                 ++frame) {
                if (view.Object()->IsHeld()) Painters::WaitForAll();
                Game().Frame();
            }
            Game().RunFrame = Engine::Frame;
        } else {
            Game().Tap(point);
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

    /// At every control of every popup, a tap given while the opening waits does what the same tap does at rest.
    void EveryControlAnswersAKeptTap(Vec2 size, int half) {
        ExpectError("A league row has no division");
        // The sample profile is a friend already.
        ExpectError("Error sending friend request");
        LogInAsGuest();
        Game().Until(ViewKey::Lobby);
        Game().Resize(size);
        Game().Wait(1s);
        int controls = 0, compared = 0, held = 0, same = 0, popups = 0;
        for (const auto& [key, entry] : ViewEntry::All()) {
            View& view = *Views().GetView(key);
            if (view.LayerId() == ViewLayer::PAGE || view.PassesOver() || popups++ % 2 != half) continue;
            for (const Target& target : ControlsAtRest(view)) {
                SCOPED_TRACE(
                    fmt::format("{} {} at {}, {}", ToString(key), target.Path, target.Point.x, target.Point.y));
                ++controls;
                auto atRest = Tap(view, target, false);
                const auto opening = Tap(view, target, true, controls % 2 == 0);
                if (!atRest || !opening) continue;
                // A tap that changed what the next one does, a tutorial begun or a city asked for, is measured
                // against a second tap at rest, made in the state the other one found.
                if (opening != atRest) atRest = Tap(view, target, false).value_or(*atRest);
                ++compared;
                held += _wasHeld;
                same += opening == atRest;
                EXPECT_EQ(opening->Answered, atRest->Answered) << (_wasHeld ? "kept" : "coming in");
                EXPECT_EQ(opening->Screens, atRest->Screens) << (_wasHeld ? "kept" : "coming in");
            }
        }
        std::cout << fmt::format(
            "{} of {} controls tapped in their opening's first frame did as at rest, {} of them "
            "kept for it; {} changed by the tap before\n",
            same, compared, held, controls - compared);
        EXPECT_GT(held, compared / 2) << "the taps were kept";
        EXPECT_LT(held, compared) << "some openings were painted in time";
    }
};

TEST_P(KeptInput, ATapWhileAnOpeningWaitsDoesWhatItDoesAtRest) {
    EveryControlAnswersAKeptTap(GetParam().Size, GetParam().Half);
}

INSTANTIATE_TEST_SUITE_P(EverySize, KeptInput,
                         testing::Values(Share{{1280, 720}, 0}, Share{{1280, 720}, 1}, Share{{2560, 1440}, 0},
                                         Share{{2560, 1440}, 1}),
                         [](const auto& info) {
                             return fmt::format("{}x{}_{}", info.param.Size.x, info.param.Size.y,
                                                info.param.Half ? "second" : "first");
                         });

}  // namespace
}  // namespace velmora
