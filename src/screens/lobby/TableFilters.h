#pragma once

#include "core/storage/SettingsValues.h"
#include "ui/Kit.h"

namespace velmora {

/// A titled drop-down that stands for one TableFilterValue.
class LobbyTableSettingsFilter : public Component {
public:
    /// `entries` name All, Yes and No, in that order; No may be left out.
    LobbyTableSettingsFilter(kit::Words title, std::vector<kit::Words> entries)
        : _title(std::move(title)), _entries(std::move(entries)) {}

    static kit::Node Teamed(LobbyTableSettingsFilter*& filter);
    static kit::Node Colored(LobbyTableSettingsFilter*& filter);
    static kit::Node Duel(LobbyTableSettingsFilter*& filter);

    Event<TableFilterValue> OnValueSelected;

    /// While enabled, a change is reported as the player's pick would be.
    void UpdateValue(TableFilterValue value);
    static int FindValueInDropdown(TableFilterValue value);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    kit::Words _title;
    std::vector<kit::Words> _entries;
    Dropdown* _dropdown = nullptr;
};

/// The table list's filter panel. Every pick filters at once; closing the panel stores the choice.
class TableScrollerFilterPopup : public Component {
public:
    /// Teamed, coloured, duel.
    static inline Event<TableFilterValue, TableFilterValue, TableFilterValue> OnFiltersUpdated;

    void LoadFilters(TableSelectFilterData filters);
    void ResetFilters() { LoadFilters({}); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnFilterTeamedChanged(TableFilterValue value);
    void OnFilterColoredChanged(TableFilterValue value);
    void OnFilterDuelChanged(TableFilterValue value);
    void Announce() const;
    void OnClickApply() const;
    void OnClickReset();

    LobbyTableSettingsFilter* _filterTeamed = nullptr;
    LobbyTableSettingsFilter* _filterColored = nullptr;
    LobbyTableSettingsFilter* _filterDuel = nullptr;
    TableSelectFilterData _filters;
};

}  // namespace velmora
