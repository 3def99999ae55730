#pragma once

#include "ui/Kit.h"

// Experiments that no road of the game leads to; the driver can show them.

namespace velmora {

/// Three tiles move one after another, and the log shows how a cancelled chain unwinds. C, or losing the focus,
/// cancels.
class TestAsyncFlow : public Component {
public:
    static TestAsyncFlow* OpenScene();
    bool IsTestAnimationInProgress() const { return _isTestAnimationInProgress; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Task<> RunChain();
    Task<> MoveCard(int index, CancellationToken cancel);
    void PutCardsBack() const;

    std::array<SceneObject*, 3> _cards{};
    CancellationSource _testCancellationTokenSource;
    bool _isTestAnimationInProgress = false;
};

struct LeaderboardData {
    int Rank = 0;
    std::string Name;
    int Chips = 0;
};

/// An early ranking, which fills itself with test rows.
class LeaderboardTab : public Component {
public:
    static LeaderboardTab* OpenSheet();
    void UpdateLeaderboardListItems(const std::vector<LeaderboardData>& rows) const;

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override { FillLater(); }

private:
    Task<> FillLater();

    SceneObject* _leaderboardListItemContainer = nullptr;
};

/// The place of a city on a map view that was never made.
class MapCityButton : public Component {};

}  // namespace velmora
