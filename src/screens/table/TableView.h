#pragma once

#include "ui/View.h"

namespace velmora {

class FullScreenCutoutAnimation;
class TableHeader;
class TableLeavePrompt;
class TableMenu;
class TableThrownTiles;

/// The page that is open while the player sits at or watches a table. Its widgets follow the table model on their own;
/// other features add theirs through TablePlaces.h. Closing it gives up the table, so whatever opens from it is a
/// popup.
class TableView : public View {
public:
    static inline Event<> OnTableViewAdded;
    /// The table model still holds the old table.
    static inline Event<> OnTableViewRemoved;
    /// The player has moved to another table without the screen closing.
    static inline Event<> OnTableChanged;

    /// Every request to leave: at once, after a question, or not at all.
    void OnMenuLeaveSelected();
    bool HandleBack() override;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    void Open();
    void ClosePanels();
    void AnnounceTableChange();

    TableHeader* _tableHeader = nullptr;
    TableMenu* _tableMenu = nullptr;
    TableLeavePrompt* _leavePrompt = nullptr;
    TableThrownTiles* _tableThrownTiles = nullptr;
    FullScreenCutoutAnimation* _fullScreenCutoutAnimation = nullptr;
};

}  // namespace velmora
