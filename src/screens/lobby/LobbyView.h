/*
 * Declares the lobby page, which keeps one current LobbyState, a map from states to panels and a
 * task for the change between them, next to an idle timer and return checks.
 */
#pragma once

#include <set>

#include "screens/lobby/LobbyPlaces.h"
#include "ui/View.h"

namespace velmora {

class LobbyHeader;

enum class EarnChipsSuggestion { None, WatchWin, FreeLuckyWheel, PiggyBank };

/// The page between games: a header over one of three panels.
class LobbyView : public View {
public:
    static constexpr Seconds IdleKillSeconds = 300s;

    LobbyState CurrentState() const { return _currentState; }
    void SetCurrentState(LobbyState state);
    bool HandleBack() override;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    Task<> ChangeState();
    void RunReturnChecks();
    void SuggestEarningChips();
    void RequestNews() const;
    void RefreshMusic() const;
    void OnIdle() const;

    LobbyHeader* _header = nullptr;
    // The map holds plain pointers, so erasing an entry destroys no panel.
    std::map<LobbyState, LobbyPanel*> _panels;
    LobbyState _currentState = LobbyState::Intro;
    Task<> _stateChange;
    Task<> _idleTimer;
    int _openedLobbyCount = 0;
    // Being a set, it holds a suggestion at most once.
    std::set<EarnChipsSuggestion> _shownEarnChipSuggestions;
};

}  // namespace velmora
