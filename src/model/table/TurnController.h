#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "model/table/TableScene.h"

namespace velmora {

/// Counts down the turn of whoever's turn it is. It only reports that the time ran out: the server decides what
/// follows. Reached through GameManager::Turn.
class TurnController : public Component {
public:
    // In seconds.
    static constexpr int TurnTime = 20;
    static constexpr int TurnTimeQuick = 10;
    static constexpr int FirstTurnExtension = 10;
    static constexpr int TakeExtraTime = 5;

    static inline Event<> TimerCompleted;
    /// The server grants no extra time today, so neither of these is raised.
    static inline Event<> OnExtraTimeStartedForPlayer;
    static inline Event<> OnExtraTimeEnded;

    /// The full length of the current turn, extensions included.
    static inline float TotalSecondsLeft = 25;

    float RemainingTime() const { return _remainingTime; }
    bool InExtraTime() const { return _inExtraTime; }
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool isRunning);
    void Reset() { SetIsRunning(false); }
    /// A draw was confirmed.
    void ExtendTake();
    /// The bar starts hidden.
    void SetBottomTimer(TurnTimerBar* bar);

protected:
    void WhenEnabled() override;
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override { Reset(); }

private:
    static int TurnSeconds();
    void StartTurn();
    void OnTableSynced(bool isGameActive);
    void ShowTime() const;
    void HideBottomTimer();

    float _remainingTime = 0;
    bool _isRunning = false;
    bool _inExtraTime = false;
    /// Set while the application is in the background.
    std::optional<DateTime> _pausedAt;
    TurnTimerBar* _tableBottomTimer = nullptr;
};

}  // namespace velmora
