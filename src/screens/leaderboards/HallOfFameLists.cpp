/*
 * Fills the global and the friends' rankings, which share one kind of row. HallOfFameItem takes
 * either a ranking entry or a friend, and both ways go through ShowPlace for the rank, the medal
 * and the crown. Each controller keeps the data that its rows look up by index, so FillData stores
 * the new data before it reloads the list. Global entries bring their own rank, while a friend's
 * rank comes from sorting by chips.
 */
#include "screens/leaderboards/HallOfFameLists.h"

#include "core/Helpers.h"
#include "engine/widgets/ScrollView.h"
#include "screens/account/AvatarPicture.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

constexpr int HighestShownRank = 100'000;
constexpr int LastListedRank = 25;
constexpr float PinnedRowRoom = 120;
constexpr const char* Metals[] = {"gold", "silver", "bronze"};

}  // namespace

void HallOfFameItem::Build(SceneObject& root) {
    const kit::Node place =
        kit::Box{kit::Picture(_medal, "rankings/medal_gold", 92, 92), kit::Label(_textRank, theme::Heading).Width(120)};
    const kit::Node crown =
        kit::Picture(_crown, "rankings/crown_gold", 58, 46).At(Anchor::TopLeft, {-20, 16}).Rotate(24).Name("crown");
    kit::BuildOn(root, kit::Row{kit::Plate(theme::Card).Fill().Bind(_background),
                                kit::Plate(theme::ChosenCard).Fill().Bind(_ownBackground), place.Size(120, 100),
                                kit::Box{kit::Widget(_picture, 80.0f), crown}.Size(80, 80),
                                kit::Label(_textName, theme::Heading.Sized(36)).Align(Anchor::Left).Height(60).Grow(),
                                kit::Chips(_chips)}
                           .Pad({12, 0, 28, 0})
                           .Gap(22));
}

void HallOfFameItem::SetGlobalData(const LeaderboardRankingData& row) {
    ShowPlace(row.Rank, row.Self());
    _textName->SetText(row.DisplayName());
    _chips->UpdateChips(row.Chips);
    _picture->Load(row.FbId.value_or(""), row.AvatarId);
}

void HallOfFameItem::SetFriendData(const FriendData& player, int index) {
    // The index counts from 0 and places from 1, so the first friend gets the gold medal.
    ShowPlace(index + 1, player.IsSelf());
    _textName->SetText(player.DisplayName());
    _chips->UpdateChips(player.Chips);
    _picture->Load(player.FbUid, player.AvatarId);
}

void HallOfFameItem::ShowPlace(int rank, bool isSelf) {
    // With three metals, ranks 1 to 3 are crowned. The lower bound also keeps a rank of 0 from
    // reaching Metals[-1] below.
    const bool isCrowned = rank >= 1 && rank <= std::ssize(Metals);
    _background->SetActive(!isSelf);
    _ownBackground->SetActive(isSelf);
    // Rank 100,000 is still written out; 100,001 is the first to show as "100,000+".
    _textRank->SetText(rank > HighestShownRank ? "100,000+" : Helpers::ToCurrency(rank));
    _textRank->SetColor(isCrowned ? theme::color::OnGold : theme::color::Ivory);
    // Set for every rank, because a reused row may still carry the medal and crown of a better
    // place.
    _medal->SetActive(isCrowned);
    _crown->SetActive(isCrowned);
    if (!isCrowned) return;
    _medal->SetSprite(fmt::format("rankings/medal_{}", Metals[rank - 1]));
    _crown->SetSprite(fmt::format("rankings/crown_{}", Metals[rank - 1]));
}

void GlobalHallOfFameScrollerController::Build(SceneObject& root) {
    kit::BuildOn(
        root, kit::Box{kit::List(_scroller).Fill().Name("rankings"),
                       kit::EmptyNote("leaderboard", _emptyWords).Bind(_emptyNote),
                       kit::Widget(_myRankingItem).Height(HallOfFameItem::Height).At(Anchor::Bottom).Wide().Hidden()});
    _scroller->SetCells<HallOfFameItem>(
        HallOfFameItem::Height, [this](HallOfFameItem& item, int index) { item.SetGlobalData(_data.at(index)); });
    // Leaves room before the first row for its crown, which sticks out of the row.
    _scroller->SetPadding(HallOfFameItem::CrownReach, 0);
}

void GlobalHallOfFameScrollerController::FillData(Leaderboard data) {
    _data = std::move(data);
    _emptyNote->SetActive(_data.empty());
    _scroller->Reload(static_cast<int>(_data.size()));
}

void GlobalHallOfFameScrollerController::ShowOwnRank(int rank) {
    // Rank 25 counts as listed and is not pinned; 26 is. A rank of 0 is not pinned either.
    const bool isPinned = rank > LastListedRank;
    _myRankingItem->SetActive(isPinned);
    // While the own row is pinned, the list ends 120 units higher, so that its last rows are not
    // covered.
    _scroller->Object()->Fill({0, 0, 0, isPinned ? PinnedRowRoom : 0});
    if (isPinned) _myRankingItem->SetGlobalData(LeaderboardRankingData::FromMyself(rank));
}

void FriendsHallOfFameScrollerController::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::List(_scroller).Fill(),
                                kit::EmptyNote("group_add", Localised("Leaders.NoFriends")).Bind(_aloneNote)});
    _scroller->SetCells<HallOfFameItem>(HallOfFameItem::Height, [this](HallOfFameItem& item, int index) {
        item.SetFriendData(*_data.at(index), index);
    });
    _scroller->SetPadding(HallOfFameItem::CrownReach, 0);
}

// Taken by value, since the sort reorders it.
void FriendsHallOfFameScrollerController::FillData(FriendList data) {
    _data = std::move(data);
    // Most chips first; friends with equal chips keep the order they came in. Chips of 500, 900
    // and 500 give places 2, 1 and 3, so a tie still gets two different places.
    std::ranges::stable_sort(_data, std::greater{}, &FriendData::Chips);
    // The list can hold the player's own row, which SetFriendData marks, so a single row still
    // counts as having no friends.
    _aloneNote->SetActive(_data.size() <= 1);
    _scroller->Reload(static_cast<int>(_data.size()));
}

}  // namespace velmora
