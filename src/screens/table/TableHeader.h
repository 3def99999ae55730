#pragma once

#include <array>

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "model/table/TableTypes.h"

namespace velmora {

class Image;
class LaneRider;
class ParticleEmitter;
class TableMenu;

/// The badge of a player who is too rich to break this table's çanak.
class TableCanakDisablerButton : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void ShowTooltip();
    void HideTooltip();
    Task<> PresentTooltip();

    Button* _button = nullptr;
    CanvasGroup* _tooltip = nullptr;
    LaneRider* _tooltipRider = nullptr;
    Task<> _tooltipShowing;
};

/// The menu button, the stake or pot, and the çanak or multiplier limit. Its object covers the screen.
class TableHeader : public Component {
public:
    /// Of the two pictures that winnings fly from.
    static constexpr const char* PotTag = "table/pot";
    static constexpr const char* CanakTag = "table/canak";

    static inline Event<> OnColoredIconAnimationComplete;

    void SetMenu(TableMenu* menu) { _tableMenu = menu; }
    void OnClickMenu();
    void OnClickCanakDisabler();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ShowTable(); }
    void WhenDisabled() override { RemoveColoredIcon(); }

private:
    void ShowTable();
    void FillSettings();
    void ShowStake(bool asPot);
    void ShowCanak();
    void OnCanakIncreased(std::int64_t increasedBy, std::int64_t canak);
    Task<> FlyChipsToCanak();
    void BreakCanak();
    Task<> ShowColoredIcon();
    void RemoveColoredIcon();

    Button* _buttonMenu = nullptr;
    TableMenu* _tableMenu = nullptr;
    Text* _textGameCost = nullptr;
    Text* _textGameCostLabel = nullptr;
    Text* _textCanak = nullptr;
    Text* _textCarpan = nullptr;
    Image* _canakPicture = nullptr;
    SceneObject* _canakContainer = nullptr;
    SceneObject* _carpanContainer = nullptr;
    TableCanakDisablerButton* _buttonCanakDisabler = nullptr;
    std::array<ParticleEmitter*, TableSeatCount> _avatarCanakParticles{};
    SceneObject* _coloredIcon2X = nullptr;
    SceneObject* _coloredIcon2XFinalPosition = nullptr;
    Task<> _coloredIconAnimation;
};

}  // namespace velmora
