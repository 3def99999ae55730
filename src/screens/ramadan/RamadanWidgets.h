/*
 * Declares a calendar day card and a streak bar that show what their callers pass in. Both keep
 * raw pointers to parts that Build binds, so the update methods may be called only after it.
 */
#pragma once

#include "ui/Kit.h"

namespace velmora {

class ChipLabel;

/// One day of the Ramadan calendar.
class RamadanDayLargeItem : public Component {
public:
    void UpdateItem(int day, int reward, bool isClaimed, int currentDay);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnClickClaim() const;

    int _day = 0;
    Text* _textDay = nullptr;
    ChipLabel* _textReward = nullptr;
    Button* _buttonClaim = nullptr;
    SceneObject *_claimedTick = nullptr, *_missedCross = nullptr, *_backgroundDisabled = nullptr;
    SceneObject *_todayImage = nullptr, *_arrow = nullptr, *_readyParticles = nullptr;
};

/// The bar of claimed days, which lights the extra rewards as it passes them.
class RamadanStreakTracker : public Component {
public:
    void UpdateDay(int count);

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;
    // Stops the count from writing to the bar while the component is disabled.
    void WhenDisabled() override { _tweenDayCount.Kill(); }

private:
    struct Milestone {
        int Days;
        SceneObject* Check = nullptr;
        Text* TextExtraBonus = nullptr;
    };

    kit::Node Describe(Milestone& milestone);
    void SetFill(float width) const;
    void ShowCount(int days) const;

    // Each entry gives just its day; the pointers stay null until Build passes the entry to
    // Describe. The days must not exceed the bar's 30, or the mark would fall beyond its end.
    std::array<Milestone, 3> _milestones{{{10}, {20}, {30}}};
    SceneObject *_fillTransform = nullptr, *_currentDayTransform = nullptr;
    Text *_textCurrentDay = nullptr, *_textTotalReward = nullptr;
    Tween _tweenDayCount;
};

}  // namespace velmora
