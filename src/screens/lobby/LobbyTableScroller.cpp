/*
 * Shows the current saloon's tables, narrowed by three filters, and keeps them fresh by polling.
 * Poll only sends requests; the result is picked up in OnTablesUpdated, which refills the list
 * while it stands at its top and otherwise offers a banner. Reset empties the view but leaves the
 * poll and the filters alone, StartOver resets and polls anew, and disabling cancels the poll. The
 * loading overlay is a component of its own, which the saloon popup uses too.
 */
#include "screens/lobby/LobbyTableScroller.h"

#include <fmt/ranges.h>

#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "engine/widgets/ScrollView.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/SaloonTableItem.h"
#include "screens/lobby/TableFilters.h"

namespace velmora {
namespace {

constexpr Seconds FadeTime = 0.5s;
constexpr float RailWidth = 112;
constexpr float TopPadding = 50;
// The larger padding keeps the first row of tables clear of the filter summary that lies over the
// top of the list.
constexpr float TopPaddingWithSummary = 120;
constexpr float BottomPadding = 24;

// Fades the group out and then deactivates it. A fade still running on the group is killed first,
// or two tweens would drive one alpha. A group that is already transparent or inactive has nothing
// to show, so it is switched off at once.
void FadeAway(CanvasGroup* group) {
    Tween::Kill(group);
    if (group->Alpha() == 0 || !group->IsActive()) return group->SetActive(false);
    Tween::Fade(group, 0, FadeTime).Ease(Ease::OutQuart).OnComplete([group] { group->SetActive(false); });
}

// All lets every table through, Yes only those with the property, and any other value only those
// without it: for Yes and a table without it, true == false fails.
bool Matches(TableFilterValue filter, bool hasProperty) {
    return filter == TableFilterValue::All || (filter == TableFilterValue::Yes) == hasProperty;
}

}  // namespace

void SaloonLoadingScreen::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Column{kit::Picture("common/spinner", 96, 96).Bind(_spinner),
                                   kit::Label(Localised("Lobby.ChangingSaloon"))}
                           .Background(theme::Well)
                           .Blocking()
                           .Alpha(0)
                           .Bind(_fade));
}

void SaloonLoadingScreen::WhenEnabled() {
    Tween::Rotate(_spinner, -360, 1s).From(0).Ease(Ease::Linear).Loops(Tween::Forever);
}

void SaloonLoadingScreen::WhenDisabled() {
    Tween::Kill(_spinner);
}

// Touches are blocked or let through at once, ahead of the fade, so the list can be used as soon
// as the change ends. Showing kills a fade-out in progress first, since its completion would
// deactivate the overlay again, and activates the object, which also starts the spinner through
// WhenEnabled.
void SaloonLoadingScreen::ToggleSaloonLoading(bool isChanging) {
    _fade->SetBlocksRaycasts(isChanging);
    if (!isChanging) return FadeAway(_fade);
    Tween::Kill(_fade);
    SetActive(true);
    Tween::Fade(_fade, 1, FadeTime).From(0).Ease(Ease::OutQuart);
}

kit::Node LobbyTableScroller::Rail() {
    const kit::Node online = kit::Column{kit::Icon("people", 44, theme::color::Good),
                                         kit::Label(_textOnlineCount, theme::Caption).Size(RailWidth - 16, 32)};
    return kit::Column{kit::IconButton("filter_list").Name("filter").OnTap([this] { OnClickFilter(); })}
        .Children(std::exchange(_tools, {}))
        .Children({online.Gap(0)})
        .Gap(20)
        .Width(RailWidth)
        .At(Anchor::TopRight, {0, -TopPadding});
}

kit::Node LobbyTableScroller::Summary() {
    return kit::Row{kit::Icon("filter_list", 40, theme::color::Gold), kit::Label(_textFilterSummary, theme::Strong),
                    kit::Button(Localised("Lobby.Filter.Reset"), theme::Slate.Sized(26).Rounded(ShapeStyle::Round))
                        .Name("reset_filters")
                        .Size(190, 60)
                        .OnTap([this] { ResetFilters(); })}
        .Background(theme::Pill)
        .Height(76)
        .Gap(18)
        .Pad({28, 0, 10, 0})
        .At(Anchor::Top, {0, -26})
        .Blocking()
        .Bind(_summary);
}

void LobbyTableScroller::Build(SceneObject& root) {
    constexpr auto BannerStyle = theme::Green.Sized(30).Rounded(ShapeStyle::Round);
    const kit::Node banner =
        kit::ButtonOf({kit::Icon("arrow_upward", 40), kit::Label(Localised("Lobby.NewTables"), BannerStyle.Label)},
                      BannerStyle)
            .Name("load_new_tables")
            .Size(460, 76)
            .OnTap([this] { OnClickLoadNewTables(); });
    const kit::Node tables = kit::Box{kit::List(_list).Fill().As(_tableListScrollerController),
                                      kit::EmptyNote("event_seat", {}).Hidden().Bind(_emptyNote), Summary(),
                                      banner.At(Anchor::Bottom, {0, 20}).Hidden().Bind(_banner),
                                      kit::Widget(_saloonLoadingScreen).Fill(14).Hidden()};
    kit::BuildOn(root, kit::Box{tables.Fill({0, 0, RailWidth, 0}), Rail(),
                                kit::Widget(_tableScrollerFilterPopup).Fill().Hidden()});
    // The note binds only its object, so its text is fetched from among the children, as the last
    // one found. FillTables changes the wording through it.
    _textEmpty = _emptyNote->GetAllInChildren<Text>().back();
}

void LobbyTableScroller::WhenStarted() {
    // Decided once, when the object has its size: at exactly 1680 there are still two columns,
    // above that three.
    _tableListScrollerController->SetColumnCount(Object()->Size().x > MinWidthToUseTriples ? 3 : 2);
}

void LobbyTableScroller::WhenEnabled() {
    Listen(LobbyManager::OnTablesUpdated, &LobbyTableScroller::OnTablesUpdated);
    Listen(LobbyManager::OnChangingSaloonUpdated, &LobbyTableScroller::OnChangingSaloonUpdated);
    // Otherwise the tables of the saloon just left would stay up, and joinable, until the next poll.
    Listen(LobbyManager::OnJoinedSaloon, &LobbyTableScroller::StartOver);
    Listen(TableScrollerFilterPopup::OnFiltersUpdated, &LobbyTableScroller::OnFiltersUpdated);
    Listen(_list->OnScrolled, &LobbyTableScroller::OnScrollValueChanged);
}

// Events raised while the list was out of the scene were not heard, so the overlay is first
// matched to the manager's present state. The filters must be loaded before StartOver, so that the
// first answer is already filtered.
void LobbyTableScroller::WhenAddedToScene() {
    OnChangingSaloonUpdated();
    _tableScrollerFilterPopup->SetActive(false);
    LoadFiltersFromCache();
    StartOver();
}

void LobbyTableScroller::WhenDisabled() {
    StopRefreshTables();
    Reset();
}

void LobbyTableScroller::StartOver() {
    Reset();
    StartRefreshTables();
}

// Unlike WhenDisabled, this leaves polling on, so the next update fills the list again. Clearing
// the scroll flag is what allows that: a flag left over from the old list would make the update
// show the banner instead.
void LobbyTableScroller::Reset() {
    _tableListScrollerController->Reset();
    _emptyNote->SetActive(false);
    _scrollerNotOnTop = false;
    ToggleNewTablesAvailable(false, /*animated=*/false);
}

void LobbyTableScroller::StartRefreshTables() {
    // Cancelling the earlier loop keeps repeated starts from adding up to several polls.
    StopRefreshTables();
    _refreshTableRoutine = Poll();
}

// The first request goes out at once and the others after each wait. The saloon is read anew every
// round, so the loop follows a change of saloon, and a round without one just waits. It ends only
// by being cancelled.
Task<> LobbyTableScroller::Poll() {
    while (true) {
        if (const auto& saloon = LobbyManager::Instance()->CurrentSaloon()) LobbyServices::GetTableList(saloon->Id);
        co_await Delay(RefreshTableIntervalInSeconds);
    }
}

bool LobbyTableScroller::Passes(const TableData& table) const {
    return Matches(_filters.FilterTeamed, table.IsTeamed) && Matches(_filters.FilterColored, table.IsColored) &&
           Matches(_filters.FilterDuel, table.IsDuel);
}

// Tells whether at least one of the manager's tables passes the filters. It does not compare them
// with the rows on screen.
bool LobbyTableScroller::HasNewTables() const {
    return std::ranges::any_of(LobbyManager::Instance()->Tables(), [this](const auto& table) { return Passes(table); });
}

// Rebuilds the list from the tables that the manager already holds, without a request. The result
// counts as standing at the top, so later updates refill it directly.
void LobbyTableScroller::FillTables() {
    RefreshFilters();
    std::vector<TableData> kept;
    std::ranges::copy_if(LobbyManager::Instance()->Tables(), std::back_inserter(kept),
                         [this](const TableData& table) { return Passes(table); });
    _emptyNote->SetActive(kept.empty());
    // Telling a player to change filters that he never set would send him looking for them.
    const bool isFiltered = _filters != TableSelectFilterData{};
    kit::Words(Localised(isFiltered ? "Lobby.NoTables" : "Lobby.NoTablesOpen")).ShowOn(_textEmpty);
    _tableListScrollerController->FillData(std::move(kept));
    _scrollerNotOnTop = false;
}

// Brings the summary strip in line with the filters. With teamed and duel on Yes it names those
// two, parted by a comma; without any word it turns transparent and the list's top padding drops
// from 120 to 50. The list itself is not refilled here.
void LobbyTableScroller::RefreshFilters() {
    std::vector<std::string> words;
    if (_filters.FilterTeamed == TableFilterValue::Yes) words.push_back(Localised("Eşli"));
    if (_filters.FilterColored == TableFilterValue::Yes) words.push_back(Localised("Renkli"));
    if (_filters.FilterDuel == TableFilterValue::Yes) words.push_back(Localised("Teke Tek"));
    _summary->SetAlpha(words.empty() ? 0 : 1);
    _textFilterSummary->SetText(Localised("Lobby.ShowingTablesWithFilters", fmt::format("{}", fmt::join(words, ", "))));
    _list->SetPadding(words.empty() ? TopPadding : TopPaddingWithSummary, BottomPadding);
}

// The filters live in three places, this object, the popup and the storage, and all three are
// reset together; otherwise the popup or the next load would bring the old choice back.
void LobbyTableScroller::ResetFilters() {
    _filters = {};
    _tableScrollerFilterPopup->ResetFilters();
    FillTables();
    StorageManager::Instance()->SaveTableSelectFilters(_filters.FilterTeamed, _filters.FilterColored,
                                                       _filters.FilterDuel);
}

void LobbyTableScroller::LoadFiltersFromCache() {
    _filters = StorageManager::Instance()->GetTableSelectFilters();
    _tableScrollerFilterPopup->LoadFilters(_filters);
    RefreshFilters();
}

void LobbyTableScroller::ToggleNewTablesAvailable(bool isVisible, bool animated) {
    if (!isVisible) {
        // With the alpha at 0, FadeAway takes its immediate path and no tween is left running on a
        // banner that is being reset.
        if (!animated) _banner->SetAlpha(0);
        return FadeAway(_banner);
    }
    Tween::Kill(_banner);
    _banner->SetActive(true);
    // Fades from the present alpha, so a banner that is already up does not flicker when a later
    // poll shows it again.
    Tween::Fade(_banner, 1, FadeTime);
}

// A list that the player is reading stays still; the banner offers the fresh one.
void LobbyTableScroller::OnTablesUpdated() {
    if (!_scrollerNotOnTop) FillTables();
    ToggleNewTablesAvailable(_scrollerNotOnTop && HasNewTables());
    _textOnlineCount->SetText(Helpers::ToCurrency(LobbyManager::Instance()->TotalOnlineUsers()));
}

// Shows the tables of the latest update, which may be newer than the one that raised the banner.
// FillTables also clears the scroll flag, so automatic refilling resumes.
void LobbyTableScroller::OnClickLoadNewTables() {
    ToggleNewTablesAvailable(false);
    FillTables();
}

void LobbyTableScroller::OnClickFilter() const {
    _tableScrollerFilterPopup->SetActive(true);
}

void LobbyTableScroller::OnChangingSaloonUpdated() const {
    _saloonLoadingScreen->ToggleSaloonLoading(LobbyManager::Instance()->IsChangingSaloon());
}

void LobbyTableScroller::OnFiltersUpdated(TableFilterValue teamed, TableFilterValue colored, TableFilterValue duel) {
    _filters = {teamed, colored, duel};
    FillTables();
}

}  // namespace velmora
