/*
 * Offers testers a view of trial buttons, a choice of test accounts, and the button both are made
 * of. TesterButton is the common gate: it asks for the tester role at each tap, so the actions
 * passed to it carry no check of their own. TestView gathers sections of such buttons with a few
 * readouts; the buttons show views, play haptics, report an error or clear the tutorial progress.
 * LoginTestUserSelector makes its buttons without captions and fills them from the configuration
 * when it is added to the scene.
 */
#include "screens/developer/TesterTools.h"

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/ErrorManager.h"
#include "core/RatingManager.h"
#include "core/StorageManager.h"
#include "engine/base/Random.h"
#include "engine/scene/Camera.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "platform/Haptics.h"
#include "platform/identity/IdentityServices.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Six to a row: the twelve haptic buttons fill two rows, and a seventh button in a section would
// start a second.
kit::Node Section(Localised title, std::vector<kit::Node> buttons) {
    return kit::Column{kit::Label(title, theme::Caption), kit::Grid{}.Children(std::move(buttons)).Gap(12).Columns(6)}
        .Gap(8)
        .Align(Anchor::Left)
        .Wide();
}

/// Plays each haptic effect, whatever the player's vibration switch says.
class VibrationTester : public Component {
protected:
    void Build(SceneObject& root) override {
        using enum HapticPreset;
        const auto of = HapticPattern::Of;
        const std::pair<const char*, HapticPattern> effects[] = {{"Vibrate", {1, 0, 0.5f}},
                                                                 {"PresetSelection", of(Selection)},
                                                                 {"PresetSuccess", of(Success)},
                                                                 {"PresetWarning", of(Warning)},
                                                                 {"PresetFailure", of(Failure)},
                                                                 {"PresetLight", of(LightImpact)},
                                                                 {"PresetMedium", of(MediumImpact)},
                                                                 {"PresetHeavy", of(HeavyImpact)},
                                                                 {"PresetRigidImpact", of(RigidImpact)},
                                                                 {"PresetSoft", of(SoftImpact)},
                                                                 {"PresetNone", of(None)},
                                                                 {"PresetEmphasis", {1, 0, 0.02f}}};
        std::vector<kit::Node> buttons;
        for (const auto& [entry, pattern] : effects) {
            // Each entry serves as the button's name and as the end of its text key, so
            // "PresetSoft" needs a text "Tester.PresetSoft". The pattern is captured by copy,
            // because the array is gone once Build returns.
            buttons.push_back(TesterButton(entry, Localised(fmt::format("Tester.{}", entry)),
                                           [pattern] { DeviceServices::Vibration->Play(pattern); }));
        }
        kit::BuildOn(root, Section(Localised("Tester.Haptics"), buttons));
    }
};

class DeviceIdTester : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(
            root,
            kit::Row{kit::Label(_textPersistent, theme::Small), kit::Label(_textNonPersistent, theme::Small)}.Gap(48));
    }
    // A desktop has no identifier that changes with the installation, so one made for this run stands in.
    void WhenStarted() override {
        kit::Words(Localised("Tester.PersistentId", DeviceServices::DeviceId())).ShowOn(_textPersistent);
        // Made anew each time the component starts, and kept nowhere but in the text.
        kit::Words(Localised("Tester.RunId", Random::Guid())).ShowOn(_textNonPersistent);
    }

private:
    Text* _textPersistent = nullptr;
    Text* _textNonPersistent = nullptr;
};

class ManualCrashReportButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, TesterButton("crash_report", Localised("Tester.CrashReport"), [&root] {
                         // Disabled before the report, so the pause of two seconds holds even if
                         // ManualException throws.
                         root.Get<Button>()->DisableFor(2s);
                         ErrorManager::Instance()->ManualException();
                     }));
    }
};

class TestView : public View {
protected:
    void Build(SceneObject& root) override {
        // Returns the action instead of running it, with key and extras copied, so the view opens
        // at the tap and not while the panel is built.
        const auto show = [](ViewKey key, std::any extras = {}) {
            return [=] { ViewManager::Instance()->Show(key, extras); };
        };
        kit::Popup(
            root, Localised("Tester.Title"), {1640, Auto},
            kit::Column{
                Section(Localised("Tester.State"),
                        {TesterButton("reset_tutorial", Localised("Tester.ResetTutorial"), ResetTutorialProgress),
                         TesterButton("check_rating", Localised("Tester.CheckRating"), show(ViewKey::RateUs))
                             .Bind(_buttonCheckRating),
                         kit::Widget<ManualCrashReportButton>()}),
                Section(Localised("Tester.Animations"),
                        {TesterButton("chips_added", Localised("Tester.Chips"), OnShowChipAdded),
                         TesterButton("both_added", Localised("Tester.ChipsAndGems"), OnShowChipAdded2),
                         TesterButton("gems_added", Localised("Tester.Gems"), OnShowChipAdded3),
                         TesterButton("piggy_broken", Localised("Tester.Piggy"), TestFbInit)}),
                kit::Widget<VibrationTester>(), kit::Divider(), kit::Label(_textFbLoggedIn, theme::Small),
                kit::Widget<DeviceIdTester>()}
                .Gap(18));
    }

    // The state is read at this moment and not followed afterwards, so the rating button and the
    // Facebook line show how things stood when the view was added. Both pointers come from Build,
    // which must have run.
    void WhenAddedToScene() override {
        _buttonCheckRating->SetInteractable(RatingManager::Instance()->AreConditionsMet());
        const auto& facebook = LoginManager::Instance()->Facebook();
        const auto word = [](bool flag) { return flag ? "True" : "False"; };
        _textFbLoggedIn->SetText(fmt::format("FB.IsLoggedIn = {0}, FB.IsInitialized = {1}",
                                             word(facebook.CurrentAccessToken().has_value()),
                                             word(facebook.IsInitialized())));
    }

private:
    static void ResetTutorialProgress() {
        StorageManager::Instance()->ClearTutorialProgress();
        ViewManager::Instance()->Toast(Localised("Tutorial Progress Cleared!"));
    }
    static void OnShowChipAdded() { ShowAdded(1000, 0); }
    static void OnShowChipAdded2() { ShowAdded(1000, 10); }
    static void OnShowChipAdded3() { ShowAdded(0, 100); }
    // Shows the piggy bank's breaking with a sum of chips, and buys nothing.
    static void TestFbInit() { ViewManager::Instance()->Show(ViewKey::PiggyBroken, std::int64_t{100'000}); }
    // Only asks for the view; no balance is touched here. The extras travel as a std::any, so the
    // receiver has to ask for CurrencyAddedExtras exactly. For the same reason the piggy bank's
    // sum is spelled out as std::int64_t, since a plain int would be another type.
    static void ShowAdded(std::int64_t chips, int gems) {
        ViewManager::Instance()->Show(
            ViewKey::CurrencyAddedView,
            CurrencyAddedExtras{.Chips = chips, .Gems = gems, .StartPosition = Screen::Size() / 2.0f});
    }

    Button* _buttonCheckRating = nullptr;
    Text* _textFbLoggedIn = nullptr;
};

const ViewRegistration<TestView> Registration(ViewKey::Test);

}  // namespace

// A button can outlive a change of role, hence the check inside the tap and not around the making.
// The action must not be empty, as calling an empty std::function throws; a button without effect
// passes a lambda that does nothing.
kit::Node TesterButton(std::string name, kit::Words caption, std::function<void()> action) {
    return kit::Button(caption, theme::Slate.Sized(27).Rounded(18)).Name(name).Size(246, 76).OnTap([action] {
        if (UserManager::Instance()->IsTester()) action();
    });
}

void LoginTestUserSelector::Build(SceneObject& root) {
    std::vector<kit::Node> slots;
    for (int slot = 0; slot < std::ssize(_buttons); ++slot) {
        // The slot is copied, so each button keeps its own number. The selector switches itself
        // off before it asks for the new identity.
        const auto choose = [this, slot] {
            SetActive(false);
            LoginManager::Instance()->SwitchToTestIdentity(slot);
        };
        slots.push_back(TesterButton(fmt::format("test_user_{}", slot), "", choose).Wide().Bind(_buttons[slot]));
    }
    kit::PanelPopup(root, Localised("Tester.Accounts"), {860, Auto},
                    kit::Column{}
                        .Children(slots)
                        .Children({kit::Paragraph(Localised("Tester.AccountsHint"), theme::Caption)})
                        .Gap(14));
}

void LoginTestUserSelector::WhenAddedToScene() {
    const auto& identities = Configuration::Current().TestIdentities;
    for (size_t slot = 0; slot < _buttons.size(); ++slot) {
        // With two identities configured, slots 0 and 1 carry the full names and can be tapped,
        // and the rest are disabled and show the "Tester.NoAccount" text. Identities beyond the
        // last button are not offered.
        const bool isSet = slot < identities.size();
        _buttons[slot]->SetInteractable(isSet);
        _buttons[slot]->Label()->SetText(isSet ? identities[slot].FullName : Localised("Tester.NoAccount").Text());
    }
}

}  // namespace velmora
