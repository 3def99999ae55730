#pragma once

#include <any>

#include "screens/leagues/LeagueWidgets.h"

namespace velmora {

class AvatarPicture;

/// One player's row of a ranking. It takes the size that it is given.
class LeagueItemCellView : public Component {
public:
    static constexpr float Height = 88;

    void SetData(const LeagueRankingData& row) const;
    /// The player's own row of a finished week.
    void SetData(const LeagueResultData& result) const;
    void UpdateRank(int from, int to, Seconds duration) const { _zoneItem->UpdateRank(from, to, duration); }
    void SetRankImmediate(int rank) const { _zoneItem->SetRankImmediate(rank); }

protected:
    void Build(SceneObject& root) override;

private:
    void Show(const DivisionPtr& division, const LeagueRankingData& row, bool isMe) const;

    Shape* _background = nullptr;
    LeagueZoneItem* _zoneItem = nullptr;
    AvatarPicture* _avatar = nullptr;
    Text *_textName = nullptr, *_textScore = nullptr;
};

/// The ranking of the player's division, filled at each showing with the player's row in sight.
class LeagueRankingItemScrollerController : public Component {
public:
    void FillData();
    /// Starts `startOffset` rows further down, and ends with the player's row third from the top.
    Task<> ScrollToMe(int startOffset, Seconds duration);
    /// 0, and null, when the player is not ranked.
    int FindMyIndex() const;
    const LeagueRankingData* MyData() const;
    /// Null for a row that is out of sight.
    SceneObject* CellAt(int index) const;

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { FillData(); }

private:
    float PositionOf(int index) const;

    RecyclingList* _list = nullptr;
    SceneObject* _emptyNote = nullptr;
    /// A copy: the model may replace its rows while these are on the screen.
    std::vector<LeagueRankingData> _rows;
};

/// The summary screen's name for the same list.
using LeagueDivisionRankingScrollerController = LeagueRankingItemScrollerController;

/// All divisions with their prizes.
class LeagueDivisionScrollerController : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    RecyclingList* _list = nullptr;
    std::vector<DivisionPtr> _rows;
};

/// Puts the player into a division with a filled board, unless the league has already done so; for `show`.
std::any SampleLeague();

}  // namespace velmora
