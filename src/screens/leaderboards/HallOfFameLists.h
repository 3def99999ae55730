#pragma once

#include "model/friends/FriendRecords.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
class ChipLabel;

/// One row of the hall of fame.
class HallOfFameItem : public Component {
public:
    static constexpr float Height = 108;
    /// How far a crown reaches above the row: a list leaves that much room over its first row.
    static constexpr float CrownReach = 28;

    void SetGlobalData(const LeaderboardRankingData& row);
    void SetFriendData(const FriendData& player, int index);

protected:
    void Build(SceneObject& root) override;

private:
    void ShowPlace(int rank, bool isSelf);

    SceneObject *_background = nullptr, *_ownBackground = nullptr;
    Image *_medal = nullptr, *_crown = nullptr;
    Text *_textRank = nullptr, *_textName = nullptr;
    ChipLabel* _chips = nullptr;
    AvatarPicture* _picture = nullptr;
};

/// One of the server's rankings. A player below its top is pinned under it.
class GlobalHallOfFameScrollerController : public Component {
public:
    explicit GlobalHallOfFameScrollerController(Localised emptyNote) : _emptyWords(std::move(emptyNote)) {}

    void FillData(Leaderboard data);
    void Reset() { FillData({}); }
    void ShowOwnRank(int rank);

protected:
    void Build(SceneObject& root) override;

private:
    Localised _emptyWords;
    Leaderboard _data;
    RecyclingList* _scroller = nullptr;
    HallOfFameItem* _myRankingItem = nullptr;
    SceneObject* _emptyNote = nullptr;
};

using CityHallOfFameScrollerController = GlobalHallOfFameScrollerController;

/// The player and the friends, ranked here by their chips.
class FriendsHallOfFameScrollerController : public Component {
public:
    void FillData(FriendList data);
    void Reset() { FillData({}); }

protected:
    void Build(SceneObject& root) override;

private:
    FriendList _data;
    RecyclingList* _scroller = nullptr;
    SceneObject* _aloneNote = nullptr;
};

}  // namespace velmora
