/*
 * Declares a gallery whose public pointers give its caller the widgets inside it, ready to use
 * once Open has returned.
 */
#pragma once

#include "screens/common/RewardDisplayer.h"
#include "ui/popups/InformativePopup.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/Tabs.h"

namespace velmora {

class ConfettiFX;
class FullScreenCutoutAnimation;

/// The gallery's second sheet, for `show Widgets` and for the widgets' tests.
class WidgetGallery : public Component {
public:
    static WidgetGallery* Open();

    TabGroup* Tabs = nullptr;
    ToggleButton* Choices[2]{};
    ProgressBar* Percent = nullptr;
    CountdownText* Timer = nullptr;
    StreakIcon* Streak = nullptr;
    CurrencyIncreasingText* Gain = nullptr;
    InformativePopup* Info = nullptr;
    RewardDisplayer* Rewards = nullptr;

protected:
    void Build(SceneObject& root) override;

private:
    // These describe nodes and build nothing, so a pointer named in one stays null until Build has
    // placed the result.
    kit::Node Controls();
    kit::Node Gauges();
    kit::Node Effects();
    kit::Node Actions();

    // The copy button holds a reference to _code itself, so that one must remain a member and not
    // become a local of Gauges.
    ConfettiFX* _confetti = nullptr;
    FullScreenCutoutAnimation* _cutout = nullptr;
    Text* _code = nullptr;
    Button* _plus = nullptr;
};

}  // namespace velmora
