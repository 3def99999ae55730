#pragma once

#include "ui/Extras.h"
#include "ui/Kit.h"

namespace velmora {

/// An overlay that shows rewards one at a time, each flying to its balance before the next:
/// `kit::Widget(_displayer).Fill().Hidden()`.
class RewardDisplayer : public Component {
public:
    /// Beside the cards that are already there.
    void Show(GenericReward reward) { Begin({std::move(reward)}); }
    /// The last is shown first.
    void Show(std::vector<GenericReward> rewards);
    void Hide() { SetActive(false); }

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override { _showing.Cancel(); }

private:
    void Begin(std::vector<GenericReward> rewards);
    Task<> Run(std::vector<GenericReward> rewards);
    std::string RequestFlight(const GenericReward& reward, Vec2 from);

    CanvasGroup* _background = nullptr;
    SceneObject* _container = nullptr;
    /// The flight that is waited for; empty when there is none.
    std::string _animationId;
    Task<> _showing;
};

}  // namespace velmora
