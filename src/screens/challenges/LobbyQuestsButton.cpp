/*
 * Puts a shortcut to the challenges in the lobby and keeps its badge and glow in step with
 * ChallengeManager. Both marks are worked out afresh from the manager in Refresh, when the button
 * is added and at each of its two events, so no state of their own can go stale.
 */
#include "model/challenges/ChallengeManager.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Badges.h"

namespace velmora {
namespace {

/// The lobby's way to the challenges: marked while some are unseen, and glowing while a reward waits.
class LobbyQuestsButton : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node picture = kit::Box{kit::Glow(190)
                                               .Name("reward_glow")
                                               .With<VibratingBounce>(VibratingBounceSettings{.GrownScale = 1.3f})
                                               .Bind(_rewardGlow),
                                           kit::Picture("challenges/board", 84)};
        kit::BuildOn(root, kit::Shortcut(picture, Localised("Lobby.Button.Quests"))
                               .Children({kit::Badge(_badgeNotification, NotificationType::Exclamation)})
                               .OnTap([] { ViewManager::Instance()->Show(ViewKey::Challenges); }));
    }

    void WhenEnabled() override {
        Listen(ChallengeManager::OnChallengesMarkedAsSeen, &LobbyQuestsButton::Refresh);
        // A claim leaves the lobby showing, and must put the glow out.
        Listen(ChallengeManager::OnChallengesUpdated, &LobbyQuestsButton::Refresh);
    }
    // Catches up with whatever changed while the button wasn't listening.
    void WhenAddedToScene() override { Refresh(); }

    // Virtual so that the subscriptions above, made with a pointer to this method, also reach the
    // override in a derived button.
    virtual void Refresh() {
        const ChallengeManager& challenges = *ChallengeManager::Instance();
        // The badge tells only whether there is something new, so any number of unseen challenges
        // counts as 1.
        _badgeNotification->SetCount(challenges.HasUnseenChallenges() ? 1 : 0);
        _rewardGlow->SetActive(challenges.HasCompletedChallenges());
    }

private:
    BadgeNotification* _badgeNotification = nullptr;
    SceneObject* _rewardGlow = nullptr;
};

/// The same, captioned with the number of challenges.
class LobbyChallengesButtonWide : public LobbyQuestsButton {
    void Build(SceneObject& root) override {
        LobbyQuestsButton::Build(root);
        // Looks for the caption among the children that the base has just built, so the base's
        // Build must run first.
        _textNewQuests = root.GetInChildren<Text>();
    }

    void Refresh() override {
        LobbyQuestsButton::Refresh();
        // Zero has a sentence of its own; any other count is inserted into the text, so 3 waiting
        // challenges pass 3 to it.
        const int count = ChallengeManager::Instance()->WaitingChallengeCount();
        _textNewQuests->SetText(count == 0 ? Localised("Lobby.Button.Quests.NoQuestsToday")
                                           : Localised("Lobby.Button.Quests.NewQuests", count));
    }

    Text* _textNewQuests = nullptr;
};

const LobbyWidget Registration(LobbyPlace::LeftColumn, 20,
                               [] { return kit::Widget<LobbyQuestsButton>().Name("quests"); });

}  // namespace
}  // namespace velmora
