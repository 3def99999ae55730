/*
 * Holds two separate state flows. StateMachine passes its owner's calls on to a current state that
 * it only points to, and Start has to set that state before ChangeState can be used.
 * ExampleGameManager keeps an enumeration value and runs a handler for it between two events.
 */
#include "core/utilities/StateMachine.h"

#include "engine/draw/Text.h"

namespace velmora {

void StateMachine::Start() {
    _currentState = GetInitialState();
    if (_currentState) _currentState->Enter();
}

void StateMachine::Update() {
    if (_currentState) _currentState->UpdateLogic();
}

void StateMachine::LateUpdate() {
    if (_currentState) _currentState->UpdatePhysics();
}

void StateMachine::ChangeState(BaseState& newState) {
    if (!_currentState) throw std::logic_error("the machine has no current state");
    // The old state leaves while it is still current, and the new one enters once it is current,
    // so Enter may itself change the state again. Passing the current state leaves and re-enters
    // it.
    _currentState->Exit();
    _currentState = &newState;
    newState.Enter();
}

std::string StateMachine::DebugLabel() const {
    return "<color='black'><size=40>" + (_currentState ? _currentState->Name : "(no current state)") +
           "</size></color>";
}

void StateMachine::DrawDebugLabel(Text& label) const {
    auto* object = label.Object();
    object->SetAnchors(Anchor::TopLeft, Anchor::TopLeft);
    object->SetPivot(Anchor::TopLeft);
    object->SetPosition({10, -10});
    object->SetSize({200, 100});
    label.SetMarkup(DebugLabel());
}

void ExampleGameManager::ChangeState(ExampleGameState newState) {
    OnBeforeStateChanged.Raise(newState);
    State = newState;
    // The handlers call ChangeState themselves, so the calls nest. From Starting, the events
    // before a change come in order up to HeroTurn, but those after it come in reverse, with
    // Starting last, when State is already HeroTurn.
    switch (newState) {
        case ExampleGameState::Starting: HandleStarting(); break;
        case ExampleGameState::SpawningHeroes: HandleSpawningHeroes(); break;
        case ExampleGameState::SpawningEnemies: HandleSpawningEnemies(); break;
        case ExampleGameState::HeroTurn: HandleHeroTurn(); break;
        case ExampleGameState::EnemyTurn:
        case ExampleGameState::Win:
        case ExampleGameState::Lose: break;
        default: throw std::out_of_range("newState");
    }
    OnAfterStateChanged.Raise(newState);
}

}  // namespace velmora
