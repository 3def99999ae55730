#pragma once

#include <vector>

#include "ui/View.h"

namespace velmora {

class Button;
class Card;
class Croupier;
class HandHelper;
class TableControls;
class Text;

/// Stands over the table while the tutorial runs. It speaks each step, points at the move, keeps the player from every
/// other one, and reports the table's doings to the script.
class TutorialView : public View {
public:
    void Initialize() override;
    bool HandleBack() override;
    bool IsPartOfPage() const override { return true; }
    /// The rack's tiles, in rack order.
    void OnRepositionComplete(const std::vector<Card*>& cards);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    void ConnectTable();
    Task<> Arrive();
    void AskToExit();

    void OnTutorialStepStarted(int step);
    Task<> Greet();
    Task<> AskForPass();
    Task<> AskForTake(std::string line, std::function<Vec2()> pile);
    Task<> AskForSort();
    Task<> AskForThrow();
    Task<> AskForGin();
    Task<> SayGoodbye();
    Task<> OnGameExecutionStarted(int step);

    /// These end with the dialogue that is running. A line's English is its key in the table of texts.
    Task<> ShowInformative(std::string line);
    Wait Pause(Seconds time) const { return Delay(time, _dialogue.Token()); }
    Wait ShowTapHelper(const SceneObject* button);
    void ShowThrowHelper();

    void LockAllCards();
    void LockAllCardsExceptLast();

    Text* _textCurrentStep = nullptr;
    Croupier* _croupier = nullptr;
    HandHelper* _handHelper = nullptr;
    /// Covers the lobby until the table opens.
    SceneObject* _curtain = nullptr;
    Button* _buttonExitTutorial = nullptr;
    Button* _buttonRematch = nullptr;
    /// These two stand in the table's world.
    SceneObject* _gameBlocker = nullptr;
    TableControls* _controls = nullptr;

    std::vector<Weak<Card>> _cards;
    Weak<Card> _throwableCard;
    /// Renewed by each dialogue or reaction, and by every exit.
    CancellationSource _dialogue;
};

}  // namespace velmora
