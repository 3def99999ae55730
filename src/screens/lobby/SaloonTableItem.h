#pragma once

#include "model/table/TableData.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;

/// One table of the list, seen from above; a tap joins it.
class SaloonTableItem : public Component {
public:
    static constexpr float Height = 286;
    /// From the top of its row: the foot of the names beside the table, above the seat at the table's foot, so that
    /// a list that ends there cuts no name short.
    static constexpr float SideNamesFoot = 191;

    /// With no table the cell is hidden and forgets the one it showed.
    void SetData(const std::optional<TableData>& table);
    void OnClickJoin() const;

protected:
    void Build(SceneObject& root) override;

private:
    struct Seat {
        SceneObject* Vacancy = nullptr;
        SceneObject* Marker = nullptr;
        AvatarPicture* Picture = nullptr;
        Text* Name = nullptr;
        SceneObject* DealerIcon = nullptr;
    };

    kit::Node SeatAt(int pos);
    kit::Node Stakes();
    std::vector<kit::Node> Tags();
    void FillPlayers();
    void FillPlayer(const Player& player);

    std::optional<TableData> _tableData;
    std::array<Seat, TableSeatCount> _seats;
    SceneObject* _card = nullptr;
    Image* _background = nullptr;
    Text* _textCost = nullptr;
    Text* _textCanak = nullptr;
    Text* _textTeamed = nullptr;
    Text* _textUnavailable = nullptr;
    SceneObject* _textColored = nullptr;
    SceneObject* _textQuick = nullptr;
    SceneObject* _imageDisabler = nullptr;
    SceneObject* _normalState = nullptr;
    SceneObject* _doubleCanakState = nullptr;
    SceneObject* _carpanliState = nullptr;
};

/// A row of two tables.
class SaloonTableItemPair : public Component {
public:
    void SetData(const TableDataTuple& row);

protected:
    void Build(SceneObject& root) override;

private:
    SaloonTableItem* _left = nullptr;
    SaloonTableItem* _right = nullptr;
};

/// A row of three.
class SaloonTableItemTriple : public Component {
public:
    void SetData(const TableDataTriple& row);

protected:
    void Build(SceneObject& root) override;

private:
    SaloonTableItem* _left = nullptr;
    SaloonTableItem* _center = nullptr;
    SaloonTableItem* _right = nullptr;
};

/// Sorts tables and feeds them, two or three to a row, to the recycling list on its own object.
class LobbyTableListScrollerController : public Component {
public:
    int ColumnCount() const { return _columnCount; }
    /// Empties the list.
    void SetColumnCount(int columns);
    void FillData(std::vector<TableData> tables);
    int GetNumberOfCells() const;
    void Reset() { FillData({}); }

    /// Waiting before running, then open before full, then the fuller first.
    static bool SortTables(const TableData& one, const TableData& other);

protected:
    void Build(SceneObject& root) override;

private:
    RecyclingList* _list = nullptr;
    std::vector<TableDataTuple> _dataTuples;
    std::vector<TableDataTriple> _dataTriples;
    int _columnCount = 2;
};

}  // namespace velmora
