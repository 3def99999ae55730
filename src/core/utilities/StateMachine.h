#pragma once

#include <string>

#include "core/Singleton.h"

namespace velmora {

class StateMachine;
class Text;

class BaseState {
public:
    BaseState(std::string name, StateMachine* stateMachine) : Name(std::move(name)), _stateMachine(stateMachine) {}
    virtual ~BaseState() = default;

    virtual void Enter() {}
    virtual void UpdateLogic() {}
    virtual void UpdatePhysics() {}
    virtual void Exit() {}

    std::string Name;

protected:
    StateMachine* _stateMachine;
};

/// A minimal state machine, stepped by its owner. The derived machine owns the states.
class StateMachine {
public:
    virtual ~StateMachine() = default;

    void Start();
    void Update();
    void LateUpdate();
    /// Needs a current state.
    void ChangeState(BaseState& newState);
    BaseState* CurrentState() const { return _currentState; }
    /// Markup that names the current state.
    std::string DebugLabel() const;
    /// Puts it on a label in the top left corner of the label's canvas.
    void DrawDebugLabel(Text& label) const;

protected:
    virtual BaseState* GetInitialState() { return nullptr; }

private:
    BaseState* _currentState = nullptr;
};

enum class ExampleGameState { Starting, SpawningHeroes, SpawningEnemies, HeroTurn, EnemyTurn, Win, Lose };

/// A template for the flow of a turn-based game.
class ExampleGameManager : public StaticInstance<ExampleGameManager> {
public:
    static inline Event<ExampleGameState> OnBeforeStateChanged;
    static inline Event<ExampleGameState> OnAfterStateChanged;

    void ChangeState(ExampleGameState newState);

    ExampleGameState State = ExampleGameState::Starting;

protected:
    void WhenStarted() override { ChangeState(ExampleGameState::Starting); }

private:
    void HandleStarting() { ChangeState(ExampleGameState::SpawningHeroes); }
    void HandleSpawningHeroes() { ChangeState(ExampleGameState::SpawningEnemies); }
    void HandleSpawningEnemies() { ChangeState(ExampleGameState::HeroTurn); }
    void HandleHeroTurn() {}
};

}  // namespace velmora
