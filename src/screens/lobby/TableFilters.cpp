/*
 * Builds the table list's filter panel out of three titled drop-downs and turns picks into filter
 * values. A pick travels from the drop-down through OnValueSelected to the popup, which notes it
 * in _filters and raises OnFiltersUpdated with all three values. Storage is written in
 * OnClickApply, which the Apply and Reset buttons and a tap outside all reach, so a pick filters
 * the list before it is saved.
 */
#include "screens/lobby/TableFilters.h"

#include "core/StorageManager.h"
#include "ui/widgets/Dropdown.h"

namespace velmora {
namespace {

// The position here is the drop-down's entry index, so this order must match the labels that
// Filter passes: All is 0, Yes is 1, No is 2.
constexpr std::array Entries{TableFilterValue::All, TableFilterValue::Yes, TableFilterValue::No};

kit::Node Filter(LobbyTableSettingsFilter*& filter, Localised title, Localised yes, Localised no) {
    return kit::Widget(filter, title, std::vector<kit::Words>{Localised("Lobby.Filter.All"), yes, no});
}

}  // namespace

// Renaming the drop-down gives the three rows of one panel distinct names. Find's result is used
// unchecked, so the row must already hold an object called "dropdown" when this runs.
kit::Node LobbyTableSettingsFilter::Teamed(LobbyTableSettingsFilter*& filter) {
    return Filter(filter, Localised("Lobby.Filter.Partners"), Localised("Table.Settings.Teamed"),
                  Localised("Table.Settings.Single"))
        .Then([](SceneObject& row) { row.Find("dropdown")->SetName("filter_teamed"); });
}

kit::Node LobbyTableSettingsFilter::Colored(LobbyTableSettingsFilter*& filter) {
    return Filter(filter, Localised("Lobby.Filter.Colour"), Localised("Renkli"), Localised("Lobby.Filter.NotColored"))
        .Then([](SceneObject& row) { row.Find("dropdown")->SetName("filter_colored"); });
}

kit::Node LobbyTableSettingsFilter::Duel(LobbyTableSettingsFilter*& filter) {
    return Filter(filter, Localised("Lobby.Filter.Seats"), Localised("Teke Tek"), Localised("Lobby.Filter.NotDuel"))
        .Then([](SceneObject& row) { row.Find("dropdown")->SetName("filter_duel"); });
}

void LobbyTableSettingsFilter::Build(SceneObject& root) {
    kit::BuildOn(
        root, kit::Row{kit::Label(_title).Align(Anchor::Left).Grow(), kit::DropdownBox(_dropdown, _entries).Width(370)}
                  .Wide());
}

void LobbyTableSettingsFilter::WhenEnabled() {
    Listen(_dropdown->OnValueChanged, [this](int entry) {
        // An index outside the table, such as -1, is dropped rather than read past the array.
        if (entry >= 0 && entry < std::ssize(Entries)) OnValueSelected.Raise(Entries[entry]);
    });
}

// Yes gives 1; a value missing from Entries would give 3, one past the last entry.
int LobbyTableSettingsFilter::FindValueInDropdown(TableFilterValue value) {
    return static_cast<int>(std::ranges::find(Entries, value) - Entries.begin());
}

void LobbyTableSettingsFilter::UpdateValue(TableFilterValue value) {
    _dropdown->SetValue(FindValueInDropdown(value));
}

void TableScrollerFilterPopup::Build(SceneObject& root) {
    const auto apply = [this] { OnClickApply(); };
    const kit::Node actions =
        kit::Row{kit::Button(Localised("Lobby.Filter.Reset"), theme::Slate).Name("reset").Grow().OnTap([this] {
                     OnClickReset();
                 }),
                 kit::Button(Localised("Lobby.Filter.Apply"), theme::Green).Name("apply").Grow().OnTap(apply)};
    const kit::Node panel = kit::Column{
        kit::Label(Localised("Lobby.Filter.Title"), theme::Heading), LobbyTableSettingsFilter::Teamed(_filterTeamed),
        LobbyTableSettingsFilter::Colored(_filterColored), LobbyTableSettingsFilter::Duel(_filterDuel), actions.Wide()};
    // Named so that the back key, like a tap beside the panel, puts it away.
    const kit::Node outside = kit::Box{}.Name("close").Fill().OnTap(apply);
    kit::BuildOn(root, kit::Box{outside, panel.Background(theme::PopupPanel)
                                             .Width(700)
                                             .Gap(20)
                                             .Pad({36, 28})
                                             .At(Anchor::TopRight, {-112, -20})
                                             .Blocking()});
}

void TableScrollerFilterPopup::WhenEnabled() {
    Listen(_filterTeamed->OnValueSelected, &TableScrollerFilterPopup::OnFilterTeamedChanged);
    Listen(_filterColored->OnValueSelected, &TableScrollerFilterPopup::OnFilterColoredChanged);
    Listen(_filterDuel->OnValueSelected, &TableScrollerFilterPopup::OnFilterDuelChanged);
}

// _filters is replaced before the drop-downs move, because on an enabled panel each change comes
// back through the handlers below, which announce all three values. Replacing it later would send
// out old values for the filters not yet moved.
void TableScrollerFilterPopup::LoadFilters(TableSelectFilterData filters) {
    _filters = filters;
    _filterTeamed->UpdateValue(filters.FilterTeamed);
    _filterColored->UpdateValue(filters.FilterColored);
    _filterDuel->UpdateValue(filters.FilterDuel);
}

void TableScrollerFilterPopup::OnFilterTeamedChanged(TableFilterValue value) {
    _filters.FilterTeamed = value;
    Announce();
}

void TableScrollerFilterPopup::OnFilterColoredChanged(TableFilterValue value) {
    _filters.FilterColored = value;
    Announce();
}

void TableScrollerFilterPopup::OnFilterDuelChanged(TableFilterValue value) {
    _filters.FilterDuel = value;
    // _filters.FilterTeamed is not written here: the change returns through OnFilterTeamedChanged,
    // which announces as well. With Teamed at Yes, picking a duel thus raises OnFiltersUpdated
    // twice, both times with All and Yes, since FilterDuel is already set.
    if (value == TableFilterValue::Yes) _filterTeamed->UpdateValue(TableFilterValue::All);
    Announce();
}

void TableScrollerFilterPopup::Announce() const {
    OnFiltersUpdated.Raise(_filters.FilterTeamed, _filters.FilterColored, _filters.FilterDuel);
}

void TableScrollerFilterPopup::OnClickApply() const {
    SetActive(false);
    StorageManager::Instance()->SaveTableSelectFilters(_filters.FilterTeamed, _filters.FilterColored,
                                                       _filters.FilterDuel);
}

void TableScrollerFilterPopup::OnClickReset() {
    ResetFilters();
    // Announced outright, because drop-downs that already hold the default have no change to
    // report. OnClickApply comes last so that it stores the cleared values.
    Announce();
    OnClickApply();
}

}  // namespace velmora
