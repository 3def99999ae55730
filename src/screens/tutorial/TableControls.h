#pragma once

#include <array>

#include "engine/scene/SceneObject.h"
#include "model/table/RummyRecords.h"

namespace velmora {

class GameButton;

/// The PASS, KNOCK, GIN and SORT buttons of the rummy table, in the world. Only the tutorial switches them on.
class TableControls : public Component {
public:
    /// Their sorting layer: over the tutorial's input blocker.
    static constexpr int Layer = 20;

    static EndingRequestData BuildEndingRequest(SortingResult sorted, int gostergeId);

    GameButton* ButtonPass() const { return _buttonPass; }
    GameButton* ButtonKnock() const { return _buttonKnock; }
    GameButton* ButtonGin() const { return _buttonGin; }
    GameButton* ButtonSort() const { return _buttonSort; }

    void DisableAll();
    /// Also under the interface.
    void Enable(GameButton* button);
    void Restore();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    std::array<GameButton*, 4> All() const { return {_buttonPass, _buttonKnock, _buttonGin, _buttonSort}; }
    void FitScreen();
    void HideCentreButtons();
    void OnDeadwoodUpdated(int deadwood, int highest);
    void OnClickPass();
    Task<> OnClickGin();
    Task<> OnClickKnock();
    Task<EndingRequestData> PrepareEnding(GameButton* pressed);

    GameButton* _buttonPass = nullptr;
    GameButton* _buttonKnock = nullptr;
    GameButton* _buttonGin = nullptr;
    GameButton* _buttonSort = nullptr;
};

}  // namespace velmora
