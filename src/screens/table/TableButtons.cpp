/*
 * Puts four action buttons beside the rack and shows them as the game allows. Build creates each
 * in its own world panel, hidden; WhenEnabled connects the clicks and game events, then places and
 * refreshes them. The two sort buttons carry a SortButton, which follows the game state and the
 * table view to show or hide them, while TableButtons itself switches the other two and blocks
 * sorting while a sort is running.
 */
#include "screens/table/TableButtons.h"

#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "model/table/TableServices.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/GameButtons.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Dereferences the instance unchecked, so the callers here rely on a GameManager being present.
GameManager& Game() {
    return *GameManager::Instance();
}

kit::Node ActionButton(const std::string& name, const std::string& label, const theme::ButtonStyle& style) {
    // ButtonSize is in world units while kit nodes are measured in reference units, hence the
    // division.
    const Vec2 size = TableGeometry::ButtonSize / TableUnit;
    return kit::Column{kit::Picture("table/" + name, 112, 62),
                       kit::Label(Localised(label), style.Label.Sized(27)).Width(size.x - 18)}
        .Name(name)
        .Background(style.Face)
        .Size(size)
        .Gap(6)
        .Pad({0, 2, 0, style.Face.LipHeight});
}

}  // namespace

void SortButton::Build(SceneObject& /*root*/) {
    // These subscriptions have to outlive deactivation: Hide switches off the button's own object,
    // and it is a later event that must bring it back.
    ListenUntilDestroyed(GameManager::OnAfterGameStateChanged, &SortButton::OnAfterGameStateChanged);
    ListenUntilDestroyed(GameManager::OnGinTableSynced,
                         [this] { _inTableView&& Game().GameActive() ? Show() : Hide(); });
    ListenUntilDestroyed(TableView::OnTableViewAdded, [this] {
        _inTableView = true;
        if (Game().InPlayingState()) Show();
    });
    // Only the flag changes. The button stays as it is until the next state change or sync, which
    // then hides it.
    ListenUntilDestroyed(TableView::OnTableViewRemoved, [this] { _inTableView = false; });
}

void SortButton::OnAfterGameStateChanged(GameState state) {
    using enum GameState;
    const bool isBusy = state == Starting || state == StackingDeck || state == DealingCards || state == WinnerScreen;
    _inTableView && !isBusy ? Show() : Hide();
}

void SortButton::Show() {
    SetActive(true);
    _isVisible = true;
}

void SortButton::Hide(bool /*forced*/) {
    _isVisible = false;
    SetActive(false);
}

void TableButtons::Build(SceneObject& root) {
    // Between games, and for a watcher, there is no hand to act on.
    root.Add<GameStateVisibilityManagerUI>(std::vector{GameState::Unstated, GameState::WinnerScreen}, true);
    const auto add = [&root](const kit::Node& button) {
        AddWorldPanel(root, TableOrder::RackFittings, button.Hidden());
    };
    add(ActionButton("sort_series", "SERİ DİZ", theme::Teal).As(_buttonSortSeries).With<SortButton>());
    add(ActionButton("sort_pairs", "ÇİFT DİZ", theme::Teal).As(_buttonSortPairs).With<SortButton>());
    add(ActionButton("go_double", "ÇİFTE GİT", theme::Plum).As(_buttonGoDouble));
    add(ActionButton("show_ground", "YERE BAK", theme::Plum).As(_buttonShowGround));
}

void TableButtons::WhenEnabled() {
    Listen(_buttonSortSeries->OnClick, [] { Game().SortHand(false); });
    Listen(_buttonSortPairs->OnClick, [] { Game().SortPairs(); });
    Listen(_buttonGoDouble->OnClick, [] { OnClickGoDouble(); });
    Listen(_buttonShowGround->OnClick, [] { OnShowGroundRequested.Raise(); });
    Listen(GameManager::OnAfterGameStateChanged, [this] {
        // Any change of state makes sorting available again, so a sort cut short by it cannot
        // leave the buttons blocked.
        SetSortable(true);
        RefreshState();
    });
    Listen(GameManager::OnPlayerWentDouble, &TableButtons::RefreshState);
    Listen(GameManager::OnTableSynced, &TableButtons::RefreshState);
    Listen(SortingHelper::OnSortingChanged, [this](bool isSorting) { SetSortable(!isSorting); });
    Listen(Screen::OnResized, &TableButtons::FitScreen);
    // Catches up with a resize or a game change that came while the component was disabled and not
    // listening.
    FitScreen();
    RefreshState();
}

void TableButtons::FitScreen() {
    const TableGeometry table = TableGeometry::Current();
    const auto place = [](const Component* button, Vec2 position) {
        // Moves the parent, which is the panel made for this one button, and leaves the button's
        // place within the panel alone.
        button->Object()->Parent()->SetPosition(position);
    };
    place(_buttonSortPairs, table.LeftButton(0));
    place(_buttonGoDouble, table.LeftButton(1));
    place(_buttonSortSeries, table.RightButton(0));
    place(_buttonShowGround, table.RightButton(1));
}

void TableButtons::RefreshState() {
    // The two conditions exclude each other: during play a player sees go_double until going
    // double, then show_ground. Outside play both are off.
    _buttonGoDouble->SetActive(Game().InPlayingState() && !Game().IsGoingDouble());
    _buttonShowGround->SetActive(Game().InPlayingState() && Game().IsGoingDouble());
}

void TableButtons::SetSortable(bool isSortable) {
    _buttonSortSeries->SetInteractable(isSortable);
    _buttonSortPairs->SetInteractable(isSortable);
}

void TableButtons::OnClickGoDouble() {
    // The button may still be tapped before RefreshState has hidden it, so the state is checked
    // again. GoForDouble is handed to the alert as the action of its confirming button and is not
    // called here.
    if (Game().IsGoingDouble()) return Log::Error("You are already going for double");
    ViewManager::Instance()->Alert(Localised("Çifte Git"),
                                   Localised("7 çift ile oyunu bitirmen gerekli. Gitmek istediğine emin misin?"),
                                   Localised("ÇİFTE GİT"), TableServices::GoForDouble, Localised("VAZGEÇ").Text());
}

}  // namespace velmora
