#pragma once

#include "engine/scene/SceneObject.h"
#include "model/table/TableTypes.h"

namespace velmora {

class GameButtonColored;

/// Keeps its object off while there is no hand to sort.
class SortButton : public Component {
public:
    bool IsVisible() const { return _isVisible; }
    void Show();
    void Hide(bool forced = false);

protected:
    void Build(SceneObject& root) override;

private:
    void OnAfterGameStateChanged(GameState state);

    bool _isVisible = true;
    bool _inTableView = false;
};

/// The buttons beside the rack: the two sorts, going for pairs, and the thrown tiles.
class TableButtons : public Component {
public:
    static inline Event<> OnShowGroundRequested;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void FitScreen();
    void RefreshState();
    void SetSortable(bool isSortable);
    static void OnClickGoDouble();

    GameButtonColored* _buttonSortSeries = nullptr;
    GameButtonColored* _buttonSortPairs = nullptr;
    GameButtonColored* _buttonGoDouble = nullptr;
    GameButtonColored* _buttonShowGround = nullptr;
};

}  // namespace velmora
