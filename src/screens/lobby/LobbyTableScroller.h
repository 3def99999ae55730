/*
 * Declares a saloon's filtered table list and the overlay that covers a view during a change of
 * saloon. The list polls from the moment it enters the scene until it is disabled, and its events
 * update it in between. Its widget pointers are filled by Build and are null before that, so the
 * methods that touch the view need a built object.
 */
#pragma once

#include "core/storage/SettingsValues.h"
#include "ui/Kit.h"

namespace velmora {

class LobbyTableListScrollerController;
class TableScrollerFilterPopup;
struct TableData;

/// Covers a table list while the saloon is being changed.
class SaloonLoadingScreen : public Component {
public:
    void ToggleSaloonLoading(bool isChanging);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    CanvasGroup* _fade = nullptr;
    SceneObject* _spinner = nullptr;
};

/// The current saloon's tables, filtered, and polled for as long as the list is shown.
class LobbyTableScroller : public Component {
public:
    // The wait between two requests, not counting the time that sending one takes.
    static constexpr Seconds RefreshTableIntervalInSeconds = 5s;
    static constexpr float MinWidthToUseTriples = 1680;

    /// `tools` go under the filter button.
    explicit LobbyTableScroller(std::vector<kit::Node> tools = {}) : _tools(std::move(tools)) {}

    void StartRefreshTables();
    // Cancels the poll only; the tables on screen stay until Reset or the next fill.
    void StopRefreshTables() const { _refreshTableRoutine.Cancel(); }
    void FillTables();
    bool HasNewTables() const;
    void RefreshFilters();
    void ResetFilters();
    void LoadFiltersFromCache();
    // Empties the list, hides the note and the banner, and keeps filters and polling.
    void Reset();

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Rail();
    kit::Node Summary();
    Task<> Poll();
    bool Passes(const TableData& table) const;
    void StartOver();
    void ToggleNewTablesAvailable(bool isVisible, bool animated = true);
    void OnClickLoadNewTables();
    void OnClickFilter() const;
    // Position 0 is the top of the list; anything beyond it holds back automatic refills.
    void OnScrollValueChanged(float position) { _scrollerNotOnTop = position > 0; }
    void OnTablesUpdated();
    void OnChangingSaloonUpdated() const;
    void OnFiltersUpdated(TableFilterValue teamed, TableFilterValue colored, TableFilterValue duel);

    // Holds the tools only until Rail moves them into the tree.
    std::vector<kit::Node> _tools;
    LobbyTableListScrollerController* _tableListScrollerController = nullptr;
    RecyclingList* _list = nullptr;
    SceneObject* _emptyNote = nullptr;
    Text* _textEmpty = nullptr;
    CanvasGroup* _banner = nullptr;
    CanvasGroup* _summary = nullptr;
    Text* _textFilterSummary = nullptr;
    Text* _textOnlineCount = nullptr;
    SaloonLoadingScreen* _saloonLoadingScreen = nullptr;
    TableScrollerFilterPopup* _tableScrollerFilterPopup = nullptr;
    Task<> _refreshTableRoutine;
    TableSelectFilterData _filters;
    // Set by scrolling, cleared by Reset and by FillTables.
    bool _scrollerNotOnTop = false;
};

}  // namespace velmora
