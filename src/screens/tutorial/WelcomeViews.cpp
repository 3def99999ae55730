/*
 * Two popups with the croupier beside a message, one for a new player and one for a returning
 * player. The first also counts up the player's chips and can start the tutorial, while the second
 * only shows its words and a picture. Both are laid out by Greeting and registered under their own
 * view keys.
 */
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/tutorial/TutorialManager.h"
#include "ui/Kit.h"
#include "ui/View.h"
#include "ui/animation/ViewAnimation.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

constexpr Vec2 PopupSize{1200, 700};

/// The croupier beside what she has to say.
kit::Node Greeting(kit::Node words) {
    // The two parts take 400 and 640, so 1040 of the popup's 1200 before the gap between them.
    return kit::Row{kit::Box{kit::Glow(520), kit::Picture("tutorial/croupier", 380)}.Size(400, 520),
                    words.Gap(36).Width(640)}
        .Gap(theme::Gap);
}

/// Greets a new player, counts the starting chips up and offers the tutorial.
class WelcomeView : public View {
protected:
    void Build(SceneObject& root) override {
        const auto chips =
            kit::Row{kit::Picture("common/chip", 96),
                     kit::Counter(_textChips, theme::Display, {.Duration = 1s, .AnimateOnEnable = false})};
        const auto words = kit::Column{
            kit::Paragraph(Localised("Welcome.Message")).Wide(), chips.Gap(18),
            kit::Button(_buttonTutorial, Localised("Welcome.Tutorial"), theme::Gold).Name("tutorial").Width(480)};
        _viewAnimation = kit::Popup(root, Localised("Welcome.Title"), PopupSize, Greeting(words)).Animation;
    }

    void WhenEnabled() override { Listen(_buttonTutorial->OnClick, &WelcomeView::OnClickTutorial); }
    // The counter is told not to animate on being enabled, so the count is started here, when the
    // view enters the scene.
    void WhenAddedToScene() override { _textChips->UpdateValuesWithAnimation(UserManager::Instance()->Chips(), 0); }
    // Noted as the view starts, so it does not matter how the player leaves the popup.
    void WhenStarted() override { StorageManager::Instance()->WelcomeShown(); }

private:
    Task<> OnClickTutorial() {
        // A second tap during the hiding would otherwise start the tutorial twice.
        if (_viewAnimation->IsHiding()) co_return;
        co_await _viewAnimation->AnimateHide();
        TutorialManager::Instance()->StartTutorial();
    }

    IncreasingText* _textChips = nullptr;
    Button* _buttonTutorial = nullptr;
    ViewAnimation* _viewAnimation = nullptr;
};

// Has no button of its own to listen to, so it keeps nothing from the build.
class WelcomeBackView : public View {
protected:
    void Build(SceneObject& root) override {
        const auto words = kit::Column{kit::Picture("ending/canak", 280),
                                       kit::Paragraph(Localised("WelcomeBack.Message"), theme::Heading).Wide()};
        kit::Popup(root, Localised("WelcomeBack.Title"), PopupSize, Greeting(words));
    }
};

const ViewRegistration<WelcomeView> WelcomeRegistration(ViewKey::Welcome);
const ViewRegistration<WelcomeBackView> WelcomeBackRegistration(ViewKey::WelcomeBack);

}  // namespace
}  // namespace velmora
