/*
 * Fills the league's lists, namely the ranking rows and the divisions with their prizes, and can
 * supply a sample league. Each list copies its rows from the league manager when it is added to
 * the scene, then gives a recycling list their number and a callback that fills a cell by index.
 * Rows and number have to change together, because the callbacks look rows up by that index. The
 * ranking also finds the player's row and scrolls to it, which the rank replay of the leaderboard
 * view builds on.
 */
#include "screens/leagues/LeagueLists.h"

#include "core/Helpers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/leagues/LeagueManager.h"
#include "screens/account/AvatarPicture.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

constexpr float RowGap = 10;
constexpr float ListMargin = 14;
// Keeps two rivals in view over the player, whose row thus comes third.
constexpr int RowsAboveMine = 2;

/// A division with its weekly prize.
class LeagueDivisionItemCellView : public Component {
public:
    void SetData(const DivisionPtr& division) const {
        const DivisionPtr& mine = LeagueManager::Instance()->Division();
        // Both styles are set explicitly because cells are reused: one that showed the player's
        // division before must lose its highlight. Without a division of their own, the player
        // sees plain cards throughout.
        _background->SetStyle(mine && mine->Id == division->Id ? theme::ChosenCard : theme::Card);
        _badge->SetLeagueDivision(division);
        _textLabel->SetText(division->DisplayLabel());
        _reward->SetValue(division->RewardTokens);
    }

private:
    void Build(SceneObject& root) override {
        kit::Build(root, kit::Row{kit::Widget(_badge, 80.0f), kit::Label(_textLabel).Align(Anchor::Left).Grow(),
                                  kit::Currency(_reward, CurrencyType::Key)}
                             .Pad({16, 0, 28, 0})
                             .Background(theme::Card)
                             .Fill()
                             .Bind(_background));
    }

    Shape* _background = nullptr;
    LeagueBadge* _badge = nullptr;
    Text* _textLabel = nullptr;
    CurrencyLabel* _reward = nullptr;
};

// Takes the member pointer by reference so that building the node can set it; callers use the list
// after BuildOn, not before.
kit::Node ListInAWell(RecyclingList*& list) {
    return kit::Box{kit::List(list).Gap(RowGap).Fill(ListMargin)}.Background(theme::Well);
}

}  // namespace

void LeagueItemCellView::Build(SceneObject& root) {
    kit::Build(root, kit::Row{kit::Widget(_zoneItem), kit::Widget(_avatar, 68.0f),
                              kit::Label(_textName).Align(Anchor::Left).Grow(),
                              kit::Label(_textScore, theme::Amount.Sized(34)), kit::Picture("common/star", 36)}
                         .Gap(16)
                         .Pad({16, 0, 24, 0})
                         .Background(theme::Card)
                         .Fill()
                         .Bind(_background));
}

void LeagueItemCellView::SetData(const LeagueRankingData& row) const {
    Show(LeagueManager::Instance()->Division(), row, row.IsMe());
}

void LeagueItemCellView::SetData(const LeagueResultData& result) const {
    const UserManager& user = *UserManager::Instance();
    // A result carries no name or picture, so the row is completed from the signed-in user.
    LeagueRankingData row(result.Rank, user.Username(), result.Score);
    row.FbId = user.FbUid();
    row.AvatarId = user.AvatarId();
    // The rank was reached in the division of that week, so its zone comes from PrevTier and not
    // from the tier that the player has moved to.
    Show(LeagueManager::Instance()->FindDivisionByTier(result.PrevTier), row, true);
}

void LeagueItemCellView::Show(const DivisionPtr& division, const LeagueRankingData& row, bool isMe) const {
    if (!division) Log::Error("A league row has no division to take its zone from");
    // Without a division the row is still drawn, in the yellow zone, after the error has been
    // logged.
    _zoneItem->SetRank(row.Rank, division ? division->FindZone(row.Rank) : LeagueZone::Yellow);
    _avatar->Load(row.FbId, row.AvatarId);
    _textName->SetText(row.DisplayName());
    _textScore->SetText(Helpers::ToCurrencyWithM(row.Score));
    _background->SetStyle(isMe ? theme::ChosenCard : theme::Card);
}

void LeagueRankingItemScrollerController::Build(SceneObject& root) {
    const kit::Node emptyNote =
        kit::Column{
            kit::Box{kit::Glow(420, theme::color::TealLight.WithAlpha(0.5f)), kit::Picture("leagues/step_play", 240)},
            kit::Paragraph(Localised("League.Empty"), theme::Body.Inked(theme::color::Muted))}
            .Gap(18)
            .Pad({60, 0})
            .Fill();
    kit::BuildOn(root, ListInAWell(_list).Children({emptyNote.Bind(_emptyNote)}));
    // The checked at() throws if the list asks for an index beyond the copied rows, so _rows must
    // not shrink without a Reload.
    _list->SetCells<LeagueItemCellView>(LeagueItemCellView::Height,
                                        [this](LeagueItemCellView& cell, int index) { cell.SetData(_rows.at(index)); });
}

void LeagueRankingItemScrollerController::FillData() {
    _rows = LeagueManager::Instance()->DivisionLeaderboard();
    _emptyNote->SetActive(_rows.empty());
    // No offset and no duration: the list goes to the player's row without a visible scroll.
    ScrollToMe(0, 0s);
}

Task<> LeagueRankingItemScrollerController::ScrollToMe(int startOffset, Seconds duration) {
    const int count = static_cast<int>(_rows.size());
    // Comes before the test for an empty ranking, so that rows of an earlier showing are cleared
    // as well.
    _list->Reload(count, true);
    if (count == 0) co_return;
    // Index 5 gives 3, and index 1 gives 0 since nothing lies above the first row. A player who is
    // not ranked has index 0, which shows the top.
    const int target = std::max(0, FindMyIndex() - RowsAboveMine);
    if (startOffset != 0) {
        // PositionOf needs the list's scroll range, so a frame passes between the reload and its
        // first use.
        co_await NextFrame();
        // The clamp keeps the starting row within the list: with 20 rows and target 10, an offset
        // of 15 is cut to 9 and starts at index 19, while a negative one stops at index 0. As
        // count is at least 1 here, the lower bound cannot exceed the upper.
        _list->SetScrollPosition(PositionOf(target + std::clamp(startOffset, -target, count - 1 - target)));
    }
    co_await NextFrame();
    // A tween is started only for a positive duration; otherwise the position is set at once.
    if (duration <= 0s) co_return _list->SetScrollPosition(PositionOf(target));
    co_await Tween::Value(this, _list->ScrollPosition(), PositionOf(target), duration, [this](float position) {
        _list->SetScrollPosition(position);
    }).Ease(Ease::OutCirc);
}

float LeagueRankingItemScrollerController::PositionOf(int index) const {
    // A row and its gap take 88 + 10 = 98, so index 3 lies at 294. The upper limit keeps the last
    // rows from scrolling past the end, which is why a player near the bottom appears lower than
    // third.
    return std::min(index * (LeagueItemCellView::Height + RowGap), _list->MaxScroll());
}

const LeagueRankingData* LeagueRankingItemScrollerController::MyData() const {
    const auto mine = std::ranges::find_if(_rows, &LeagueRankingData::IsMe);
    // Points into _rows, so it holds only until FillData replaces them.
    return mine == _rows.end() ? nullptr : &*mine;
}

int LeagueRankingItemScrollerController::FindMyIndex() const {
    const LeagueRankingData* mine = MyData();
    // The distance from the start of the vector's storage is the index. Since 0 also means not
    // found, a caller that has to tell the two apart asks MyData, as the leaderboard view does
    // before highlighting.
    return mine ? static_cast<int>(mine - _rows.data()) : 0;
}

SceneObject* LeagueRankingItemScrollerController::CellAt(int index) const {
    return _list->CellAt(index);
}

void LeagueDivisionScrollerController::Build(SceneObject& root) {
    kit::BuildOn(root, ListInAWell(_list));
    _list->SetCells<LeagueDivisionItemCellView>(
        LeagueItemCellView::Height,
        [this](LeagueDivisionItemCellView& cell, int index) { cell.SetData(_rows.at(index)); });
}

void LeagueDivisionScrollerController::WhenAddedToScene() {
    _rows = LeagueManager::Instance()->LeagueDivisions();
    _list->Reload(static_cast<int>(_rows.size()));
}

std::any SampleLeague() {
    LeagueManager& leagues = *LeagueManager::Instance();
    // A board that already has rows is left alone, so the sample does not replace real standings.
    // The result is an empty value on both paths; the effect lies in the manager's state.
    if (!leagues.DivisionLeaderboard().empty()) return {};
    if (leagues.LeagueDivisions().empty()) {
        const auto division = [](int tier, const char* label) {
            // Numbers follow from the tier: tier 3 promotes to 4 at 1,200,000 chips, demotes to 2
            // and gives 15 tokens.
            return Json{{"id", tier},
                        {"tier", tier},
                        {"label", label},
                        {"sub_level", 1},
                        {"badge_asset", fmt::format("league_badge_{}", tier)},
                        {"is_instant_promotable", true},
                        {"promote_tier", tier + 1},
                        {"promote_chips", 400'000 * tier},
                        {"promote_region", 7},
                        {"demote_tier", tier - 1},
                        {"demote_region", 5},
                        {"reward_tokens", 5 * tier},
                        {"capacity", 30}};
        };
        leagues.Authorized(Json{{"divisions", {division(2, "Gümüş"), division(3, "Altın"), division(4, "Safir")}}});
    }
    // Prefers the middle sample tier, which has neighbours on both sides, and otherwise takes the
    // first division known. front() needs a list with entries, hence the filling step before it.
    const DivisionPtr shown =
        leagues.FindDivisionByTier(3) ? leagues.FindDivisionByTier(3) : leagues.LeagueDivisions().front();
    const UserManager& user = *UserManager::Instance();
    constexpr int MyRank = 6;
    // The sixth entry is blank because MyRank replaces it with the user's own name; moving one
    // means moving the other.
    const char* names[] = {"Kemal Aydın",  "Zeynep Şahin", "Murat Öztürk", "Elif Yıldız", "Burak Kaya",  "",
                           "Gülşen Çelik", "Hakan Arslan", "Ebru Koç",     "204817",      "Selin Demir", "Okan Polat",
                           "Derya Aksoy",  "Cem Yılmaz",   "Nur Erdem",    "Tolga Işık",  "Aylin Kurt",  "Serkan Tekin",
                           "Pınar Uçar",   "Emre Doğan"};
    Json list = Json::array();
    for (int rank = 1; rank <= static_cast<int>(std::size(names)); ++rank) {
        const bool isMe = rank == MyRank;
        // Scores drop faster with every rank but stay positive: 411,050 at rank 1, 377,800 at rank
        // 6 and 32,000 at rank 20. Avatar ids run from 1 to 12, with rank 12 wrapping round to 1.
        list.push_back({{"fb_id", isMe ? user.FbUid() : fmt::format("g{}", 900 + rank)},
                        {"name", isMe ? user.Username() : std::string(names[rank - 1])},
                        {"rank", rank},
                        {"score", 412'000 - rank * rank * 950},
                        {"avatar_id", rank % 12 + 1}});
    }
    Json division{{"id", shown->Id},
                  {"tier", shown->Tier},
                  {"label", shown->Label},
                  {"sub_level", shown->SubLevel},
                  {"badge_asset", shown->BadgeAsset},
                  {"is_instant_promotable", shown->IsInstantPromotable},
                  {"reward_tokens", shown->RewardTokens},
                  {"capacity", shown->Capacity}};
    // The server leaves out the keys that do not hold.
    if (shown->PromoteRegion > 0) {
        division.update({{"promote_tier", shown->PromoteTier},
                         {"promote_chips", shown->PromoteChips},
                         {"promote_region", shown->PromoteRegion}});
    }
    if (shown->DemoteRegion > 0) {
        division.update({{"demote_tier", shown->DemoteTier}, {"demote_region", shown->DemoteRegion}});
    }
    if (shown->IsMax) division["is_max"] = true;
    // A week end that the manager already knows is kept, so the countdown does not change with the
    // sample.
    leagues.UpdateLeagueProgress({{"week_ends_at", leagues.WeekEndsAt().value_or("2027-01-03 23:59:59.0")},
                                  {"division", division},
                                  {"list", std::move(list)}});
    return {};
}

}  // namespace velmora
