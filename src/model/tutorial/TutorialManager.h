#pragma once

#include "core/Singleton.h"
#include "model/table/TableScene.h"

namespace velmora {

struct EndingRequestData;

struct TutorialStep {
    enum : int {
        Intro,
        Pass,
        TakeStack,
        SortAfterStack,
        ThrowHighestAfterSort,
        TakeDiscard,
        SortAfterDiscard,
        Gin,
        GameEnded
    };
};

/// The script of the first game: nine steps against an opponent who exists only here. It stands in for the server, and
/// tells the overlay what to say through its events. Tiles are only compared, never read.
class TutorialManager : public MonoSingleton<TutorialManager>, public TutorialScript {
public:
    static constexpr int MaxTutorialStep = TutorialStep::GameEnded;

    /// These four carry the step.
    static inline Event<int> OnTutorialStepStarted;
    static inline Event<int> OnTutorialStepCompleted;
    /// The player's move for the step is being acted on; and that is over.
    static inline Event<int> OnGameExecutionStarted;
    static inline Event<int> OnGameExecutionEnded;
    /// The last step is done. Leaving early does not raise it.
    static inline Event<> OnTutorialFinished;
    /// Raised by every assignment.
    static inline Event<> OnCanPassUpdated;
    static inline Event<> OnCurrentTutorialStepUpdated;
    static inline Event<> OnTutorialModeChanged;

    bool InTutorialMode() const override { return _inTutorialMode; }
    int CurrentTutorialStep() const { return _currentTutorialStep; }
    bool IsAt(int step) const { return _inTutorialMode && _currentTutorialStep == step; }
    bool CanPass() const { return _canPass; }
    void SetCanPass(bool canPass);
    bool IsTutorialCompletedBefore() const;

    /// Refused, with a word to the player, at a table.
    void StartTutorial();
    void ExitTutorial() override;
    void StartIntro();

    // The player's moves. Each does nothing outside its own step.

    Task<> ActPass();
    void ActTakeFromStack();
    Task<> ActThrowCard(int tileId);
    void ActTakeFromDiscard(Card* tile) override;
    void ActGin(const EndingRequestData& request);
    void ActEndGame();

    // What the table reports

    void OnDealingCompleted();
    void OnTakenFromDeck(const Card* tile);
    void OnTakenFromDiscard(const Card* tile);
    void OnDragEnded(const Card* tile);
    void OnPostGameAnimationComplete();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void SetInTutorialMode(bool isOn);
    void SetCurrentTutorialStep(int step);
    void StartStep(int step);
    void PrepareTable();
    void EndStep();
    void Advance();
    void Abandon();
    void OnSortFinished();
    Task<> ConfirmTake(int tileId, int takeLocation);

    bool _inTutorialMode = false;
    int _currentTutorialStep = TutorialStep::Intro;
    bool _canPass = false;
    const Card* _takeStackCard = nullptr;
    const Card* _takeDiscardCard = nullptr;
    /// Where the server still believes the player to be.
    std::optional<int> _saloonBefore;
    /// Renewed by every exit, which ends the script's waits.
    CancellationSource _run;
};

}  // namespace velmora
