/*
 * Shows a saloon's tables as cards in a recycling list, two or three to a row. FillData sorts the
 * tables, cuts them into rows and reloads the list; the list then calls back with a row widget and
 * an index, and the row passes its tables on to its cells. A SaloonTableItem redraws itself from
 * the table it is given, since its widget may have shown another before. Tapping a card checks
 * that table's data and either shows a warning or asks LobbyServices to join. SetColumnCount must
 * run after Build has found the list.
 */
#include "screens/lobby/SaloonTableItem.h"

#include "core/Helpers.h"
#include "engine/widgets/ScrollView.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/account/AvatarPicture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr float CellGap = 18;
constexpr float SeatSize = 72;
constexpr ShapeStyle CardStyle = theme::Panel.Filled(Color::Hex(0x244A68), color::PanelDark);
constexpr ShapeStyle NamePlate{Color::Hex(0x06121F, 0.85f), Color::Hex(0x06121F, 0.85f), ShapeStyle::Round};
/// A duel is played from seats 0 and 2, so those two face each other along the table.
constexpr Vec2 SeatPlaces[TableSeatCount] = {{-192, 6}, {0, -84}, {192, 6}, {0, 100}};

kit::Node Tag(kit::Node label, Color top, Color bottom) {
    return kit::Row{label}.Background({top, bottom, 12}).Height(38).Pad({14, 0});
}

kit::Node TagLabel(kit::Words words, Color ink = color::Ivory) {
    return kit::Label(words, theme::Strong.Sized(23).Inked(ink));
}

// Carpanli wins when both flags are set. A double-canak duel gives lobby/table_double_canak_duel.
std::string BackgroundOf(const TableData& table) {
    const char* kind = table.IsCarpanli ? "carpanli" : table.IsDoubleCanak ? "double_canak" : "normal";
    return fmt::format("lobby/table_{}{}", kind, table.IsDuel ? "_duel" : "");
}

kit::Node Cell(SaloonTableItem*& cell) {
    return kit::Widget(cell).Grow().Tall();
}

}  // namespace

// Binds the seat's parts into _seats[pos] for FillPlayers to switch. The free-seat picture and the
// player's marker lie on the same spot, so at most one of them may be active.
kit::Node SaloonTableItem::SeatAt(int pos) {
    Seat& seat = _seats[pos];
    const kit::Node name = kit::Row{kit::Label(seat.Name, theme::Strong.Sized(21)).Name("seat_name").Grow()};
    return kit::Box{kit::Picture("lobby/free_seat", SeatSize, SeatSize).Bind(seat.Vacancy),
                    kit::Box{kit::Widget(seat.Picture, SeatSize),
                             name.Background(NamePlate).Size(136, 28).Pad({8, 0}).Offset({0, -39})}
                        .Bind(seat.Marker),
                    kit::Picture("lobby/dealer", 34, 34).Name("dealer").Offset({34, 20}).Bind(seat.DealerIcon)}
        .Offset(SeatPlaces[pos]);
}

kit::Node SaloonTableItem::Stakes() {
    constexpr TextStyle Stake{40, Font::Black, color::Gold, 0, Color::Clear, color::Shadow};
    const kit::Node canak =
        kit::Row{kit::Picture("ending/canak", 34, 34), kit::Label(_textCanak, theme::Strong.Sized(23))};
    return kit::Column{kit::Row{kit::Picture("common/chip", 38, 38), kit::Label(_textCost, Stake)}.Gap(8).Size(240, 44),
                       canak.Gap(6).Size(220, 30)}
        .Gap(0)
        .Offset({0, -3});
}

std::vector<kit::Node> SaloonTableItem::Tags() {
    constexpr float Margin = 14;
    const auto stack = [](std::vector<kit::Node> tags, Vec2 corner) {
        // The offset points from the corner to the middle: top left is (0, 1), so (0.5, -0.5) * 28
        // moves the stack 14 right and 14 down.
        return kit::Column{}.Children(tags).Gap(5).Align(corner).At(corner, (Anchor::Centre - corner) * 2.0f * Margin);
    };
    const auto gold = [](Localised words) {
        return Tag(TagLabel(words, color::OnGold), color::GoldLight, color::GoldDark);
    };
    // The teamed tag binds its label because its text changes; the other tags keep their words and
    // bind the whole tag, to be shown or hidden.
    return {stack({Tag(TagLabel("").Bind(_textTeamed), color::TealLight, color::TealDark)}, Anchor::TopLeft),
            stack({Tag(TagLabel(Localised("Renkli")), color::PlumLight, color::PlumDark).Bind(_textColored)},
                  Anchor::TopRight),
            stack({Tag(TagLabel(Localised("Lobby.Table.Quick")), color::RedLight, color::RedDark).Bind(_textQuick)},
                  Anchor::BottomRight),
            stack({gold(Localised("Lobby.Table.DoubleCanak")).Bind(_doubleCanakState),
                   gold(Localised("Lobby.Table.Carpanli")).Bind(_carpanliState)},
                  Anchor::BottomLeft)};
}

void SaloonTableItem::Build(SceneObject& root) {
    const kit::Node disabler =
        kit::Plate({Color::Hex(0x06121F, 0.55f), Color::Hex(0x06121F, 0.55f), CardStyle.Radius}).Fill();
    const kit::Node unavailable =
        Tag(TagLabel("").Bind(_textUnavailable), theme::Slate.Face.Top, theme::Slate.Face.Bottom);
    // The card is a child of the cell's root, so SetData can hide it for an empty place while the
    // cell keeps its width in the row.
    _card =
        kit::Build(root, kit::Box{kit::Glow(280, color::TealLight.WithAlpha(0.25f)).Bind(_normalState),
                                  kit::Picture(_background, "", 400, 216).Offset({0, -2}), Stakes(), SeatAt(0),
                                  SeatAt(1), SeatAt(2), SeatAt(3)}
                             .Children(Tags())
                             .Children({disabler.Bind(_imageDisabler), unavailable.At(Anchor::BottomLeft, {14, 14})})
                             .Background(CardStyle)
                             .Fill()
                             .OnTap([this] { OnClickJoin(); }));
}

void SaloonTableItem::SetData(const std::optional<TableData>& table) {
    _tableData = table;
    _card->SetActive(table.has_value());
    if (!table) return;

    _card->SetName(fmt::format("table_{}", table->Id));
    _textCost->SetText(Helpers::ToCurrencyWithM(table->Cost));
    _textCanak->SetText(Helpers::ToCurrencyWithM(table->Canak));
    _background->SetSprite(BackgroundOf(*table));
    // Must be set before the unavailable tag further down, which reads this object's active flag
    // and stays hidden on Carpanli and double-canak tables.
    _normalState->SetActive(!table->IsCarpanli && !table->IsDoubleCanak);
    _doubleCanakState->SetActive(table->IsDoubleCanak);
    _carpanliState->SetActive(table->IsCarpanli);
    kit::Words(table->IsTeamed ? Localised("Table.Settings.Teamed") : Localised("Table.Settings.Single"))
        .ShowOn(_textTeamed);
    _textColored->SetActive(table->IsColored);
    _textQuick->SetActive(table->IsQuick);

    const bool isFull = !table->HasEmptySeats();
    // Dimming follows fullness alone: a table in play with a free seat stays bright, yet
    // OnClickJoin turns the tap away.
    _imageDisabler->SetActive(isFull);
    // An event's tag has the same corner.
    _textUnavailable->Object()->Parent()->SetActive((isFull || table->IsActive) && _normalState->IsActiveSelf());
    kit::Words(table->IsActive ? Localised("Lobby.Table.Playing") : Localised("Lobby.Table.Full"))
        .ShowOn(_textUnavailable);
    FillPlayers();
}

void SaloonTableItem::FillPlayers() {
    // Clears what a previous table left in the recycled card before players are put in. A duel
    // offers only seats 0 and 2, and a full table shows no free seat.
    for (int pos = 0; pos < TableSeatCount; ++pos) {
        const Seat& seat = _seats[pos];
        seat.Vacancy->SetActive(_tableData->HasEmptySeats() && (!_tableData->IsDuel || pos % 2 == 0));
        seat.Marker->SetActive(false);
        seat.Name->SetText("");
        seat.DealerIcon->SetActive(false);
    }
    for (const PlayerPtr& player : _tableData->Players) Guarded("FillPlayer", [&] { FillPlayer(*player); });
}

void SaloonTableItem::FillPlayer(const Player& player) {
    // A Pos without a seat makes at() throw, and FillPlayers wraps each player in a Guarded call
    // of its own.
    const Seat& seat = _seats.at(player.Pos);
    seat.Vacancy->SetActive(false);
    seat.Marker->SetActive(true);
    seat.Picture->Load(player.FbUid, player.AvatarId);
    seat.Name->SetText(player.DisplayName());
    // Two empty ids would compare equal, so a player without one is never marked as dealer.
    seat.DealerIcon->SetActive(!player.FbUid.empty() && player.FbUid == _tableData->DealerFbId);
}

void SaloonTableItem::OnClickJoin() const {
    if (!_tableData) return;
    auto* views = ViewManager::Instance();
    // Comes before the seat check, so a table both in play and full is reported as in play, like
    // the text of its tag.
    if (_tableData->IsActive) return views->Toast(Localised("Lobby.Warning.TableIsActive"));
    if (!_tableData->HasEmptySeats()) return views->Toast(Localised("Lobby.Warning.NoSeatsLeft"));
    if (LobbyManager::Instance()->JustLeftTable(_tableData->Id)) {
        return views->ToastError(Localised("Lobby.Warning.JustLeftTable"));
    }
    // At a teamed table the player picks a partner by picking a seat.
    LobbyServices::JoinTable(_tableData->Id, /*autoSit=*/!_tableData->IsTeamed);
}

void SaloonTableItemPair::Build(SceneObject& root) {
    kit::Build(root, kit::Row{Cell(_left), Cell(_right)}.Gap(CellGap).Fill({CellGap, 0}));
}

void SaloonTableItemPair::SetData(const TableDataTuple& row) {
    _left->SetData(row.Left);
    _right->SetData(row.Right);
}

void SaloonTableItemTriple::Build(SceneObject& root) {
    kit::Build(root, kit::Row{Cell(_left), Cell(_center), Cell(_right)}.Gap(CellGap).Fill({CellGap, 0}));
}

void SaloonTableItemTriple::SetData(const TableDataTriple& row) {
    _left->SetData(row.Left);
    _center->SetData(row.Center);
    _right->SetData(row.Right);
}

void LobbyTableListScrollerController::Build(SceneObject& root) {
    _list = root.Get<RecyclingList>();
    _list->SetGap(CellGap);
    SetColumnCount(_columnCount);
}

void LobbyTableListScrollerController::SetColumnCount(int columns) {
    // The count has to be 2 or 3: FillData steps by this number, while the layout is either threes
    // or pairs.
    _columnCount = columns;
    if (columns == 3) {
        _list->SetCells<SaloonTableItemTriple>(
            SaloonTableItem::Height, [this](SaloonTableItemTriple& row, int i) { row.SetData(_dataTriples.at(i)); });
    } else {
        _list->SetCells<SaloonTableItemPair>(
            SaloonTableItem::Height, [this](SaloonTableItemPair& row, int i) { row.SetData(_dataTuples.at(i)); });
    }
    Reset();
}

bool LobbyTableListScrollerController::SortTables(const TableData& one, const TableData& other) {
    const auto rank = [](const TableData& table) {
        // Tuples compare from the left and false sorts before true: tables not in play come first,
        // then those with free seats, then the fuller ones, through the minus sign. Three seated
        // players give (false, false, -3), which goes ahead of (false, false, -1).
        return std::tuple(table.IsActive, !table.HasEmptySeats(), -table.NumPlayers());
    };
    return rank(one) < rank(other);
}

void LobbyTableListScrollerController::FillData(std::vector<TableData> tables) {
    // Stable, so that equal tables do not swap places under the player's finger at every poll.
    std::ranges::stable_sort(tables, SortTables);
    // Past the end it gives nullopt, an empty place in the row. It moves the table out, so an
    // index may be taken only once.
    const auto take = [&](size_t i) { return i < tables.size() ? std::optional(std::move(tables[i])) : std::nullopt; };
    _dataTuples.clear();
    _dataTriples.clear();
    // Seven tables in threes make rows starting at 0, 3 and 6, the last with two empty places; in
    // pairs they make four rows.
    for (size_t i = 0; i < tables.size(); i += _columnCount) {
        if (_columnCount == 3) {
            _dataTriples.push_back({take(i), take(i + 1), take(i + 2)});
        } else {
            _dataTuples.push_back({take(i), take(i + 1)});
        }
    }
    // Comes last, because the list is told the number of rows and its cell callbacks read them by
    // index.
    _list->Reload(GetNumberOfCells());
}

int LobbyTableListScrollerController::GetNumberOfCells() const {
    return static_cast<int>(_columnCount == 3 ? _dataTriples.size() : _dataTuples.size());
}

}  // namespace velmora
