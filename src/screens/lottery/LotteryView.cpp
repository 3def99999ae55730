/*
 * Builds the lottery popup with its tabs for playing, the player's own tickets and past winners.
 * The two list tabs send a request through LotteryServices when they are added to the scene, and
 * fill their lists when LotteryManager raises the matching update event. Both lists run on one
 * template, which keeps the records and draws each through a method of its row class. At the end
 * the view is registered and a lobby button that opens it is declared.
 */
#include "engine/widgets/ScrollView.h"
#include "model/lottery/LotteryManager.h"
#include "model/lottery/LotteryServices.h"
#include "screens/account/AvatarPicture.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/lottery/PlayLotteryTab.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

namespace color = theme::color;

// The position of the play tab in both the tab labels and SetContents; it must change if the tabs
// are reordered.
constexpr int PlayTab = 0;
// Serves as the cell height of both lists and as the height of the ticket paper.
constexpr float RowHeight = 200;
constexpr float TicketWidth = 1200;

/// The player's tickets in one lottery, and how they fare.
class LotteryTicketItem : public Component {
public:
    // The list recycles its rows, so each call sets every varying part, whether on or off. A part
    // touched only when its flag is true would keep the look of the record shown before.
    void UpdateLotteryTicketData(const LotteryTicketData& owned) const {
        _inProgressCircle->SetActive(!owned.IsCompleted);
        _ticketBackground->SetTint(owned.IsCompleted ? CompletedColor : Color::White);
        _winnerCrown->SetActive(owned.IsWinner);
        kit::Words(Localised(StatusOf(owned))).ShowOn(_textStatus);
        _textStatus->SetColor(owned.IsWinner ? WinnerInk : color::OnGold);
        const int tier = LotteryManager::Instance()->GetTierFromReward(owned.Reward);
        // Tiers count from 1 and the array from 0: tier 2 shows _lotteryTiers[1] and hides the
        // other two. A tier outside 1 to 3 hides all three.
        for (int i = 0; i < std::ssize(_lotteryTiers); ++i) _lotteryTiers[i]->SetActive(tier == i + 1);
        _textTicketsBought->SetText(std::to_string(owned.TicketCount()));
        _textReward->UpdateChips(owned.Reward);
    }

protected:
    void Build(SceneObject& root) override {
        constexpr TextStyle Printed = theme::Heading.Inked(color::OnGold);
        // Takes an index from 0 and asks for the sprite numbered one higher, so tier(0) draws
        // ticket 1. The three pictures share one position, since the update shows at most one of
        // them.
        const auto tier = [this](int index) {
            return kit::Picture(LotteryTicketSprite(index + 1), 220)
                .Rotate(6)
                .At(Anchor::Left, {56, 0})
                .Bind(_lotteryTiers[index]);
        };
        kit::Build(
            root,
            kit::Box{
                kit::Picture(_ticketBackground, "lottery/paper", TicketWidth, RowHeight), tier(0), tier(1), tier(2),
                kit::Chips(_textReward, Printed.Sized(56)).At(Anchor::Left, {320, 30}),
                kit::Label(_textStatus, Printed.Sized(32)).Align(Anchor::Left).Width(490).At(Anchor::Left, {320, -38}),
                kit::Picture("lottery/hourglass", 96).At(Anchor::Right, {-272, 0}).Bind(_inProgressCircle),
                // The paper greys once drawn, so the win needs a light of its own.
                kit::Box{kit::Glow(260, color::Gold), kit::Picture("lottery/crown", 130)}
                    .Size(130, 130)
                    .At(Anchor::Right, {-256, 0})
                    .Bind(_winnerCrown),
                kit::Column{kit::Label(_textTicketsBought, Printed.Sized(72)),
                            kit::Label(Localised("Lottery.TicketCount"), Printed.Sized(26))}
                    .Gap(0)
                    .Width(170)
                    .At(Anchor::Right, {-36, 4})}
                .Size(TicketWidth, RowHeight));
    }

private:
    static constexpr Color CompletedColor{0.8f, 0.8f, 0.8f, 1};
    static constexpr Color WinnerInk = Color::Hex(0x137A55);

    // Completion is tested first, so IsWaitingResults matters only while the lottery is
    // unfinished. The returned texts are handed to Localised, so rewording one here changes what
    // is looked up.
    static const char* StatusOf(const LotteryTicketData& owned) {
        if (owned.IsCompleted) return owned.IsWinner ? "Tebrikler kazandın!" : "Piyango sana vurmadı.";
        return owned.IsWaitingResults ? "Sonuçlar birazdan açıklanacak." : "Hala devam ediyor...";
    }

    Text *_textStatus = nullptr, *_textTicketsBought = nullptr;
    ChipLabel* _textReward = nullptr;
    SceneObject *_inProgressCircle = nullptr, *_winnerCrown = nullptr;
    std::array<SceneObject*, 3> _lotteryTiers{};
    Image* _ticketBackground = nullptr;
};

/// One past winner.
class LotteryWinnerItem : public Component {
public:
    // Sets all parts of the row on each call, as recycling requires here too.
    void UpdateLotteryWinnerData(const LotteryResultData& result) const {
        _textReward->UpdateChips(result.Reward);
        _textWinner->SetText(result.WinnerName);
        _picture->Load(result.WinnerFbId, result.WinnerAvatarId);
    }

protected:
    void Build(SceneObject& root) override {
        kit::Build(root, kit::Row{kit::Widget(_picture, 140.0f),
                                  kit::Label(_textWinner, theme::Heading).Align(Anchor::Left).Grow(),
                                  kit::Chips(_textReward, theme::Amount.Sized(46))}
                             .Background(theme::Card)
                             .Pad({28, 0})
                             .Fill({12, 12, 12, 0}));
    }

private:
    Text* _textWinner = nullptr;
    ChipLabel* _textReward = nullptr;
    AvatarPicture* _picture = nullptr;
};

/// Shows records in the recycling list of its own object, each through that method of a row.
template <class Record, class Row, void (Row::*Show)(const Record&) const>
class RecordListController : public Component {
public:
    // The list receives only a count and fetches the records by index, so _data has to be replaced
    // before the reload. In the reverse order, rows could show old records or ask for an index
    // beyond them.
    void FillData(std::vector<Record> data) {
        _data = std::move(data);
        _list->Reload(static_cast<int>(_data.size()));
    }
    void Reset() { FillData({}); }

protected:
    void Build(SceneObject& root) override {
        // Expects a RecyclingList on the same object, which is why both tabs attach their
        // controller to a kit::List.
        _list = root.Get<RecyclingList>();
        // The callback reads _data when a row is drawn, so a row scrolled into view shows the
        // current records. at() throws on an index past the end instead of reading beyond the
        // vector. Show is the row method given as the template argument.
        _list->SetCells<Row>(RowHeight, [this](Row& row, int index) { (row.*Show)(_data.at(index)); });
    }

private:
    RecyclingList* _list = nullptr;
    std::vector<Record> _data;
};

using LotteryTicketsEnhancedController =
    RecordListController<LotteryTicketData, LotteryTicketItem, &LotteryTicketItem::UpdateLotteryTicketData>;
using LotteryWinnerEnhancedController =
    RecordListController<LotteryResultData, LotteryWinnerItem, &LotteryWinnerItem::UpdateLotteryWinnerData>;

/// The player's tickets, lottery by lottery.
class LotteryTicketsTab : public Component {
public:
    explicit LotteryTicketsTab(TabGroup* lotteryTabGroup) : _lotteryTabGroup(lotteryTabGroup) {}

protected:
    void Build(SceneObject& root) override {
        // Needed only while the tree is described; afterwards the list is reached through the
        // controller.
        RecyclingList* list = nullptr;
        kit::BuildOn(
            root,
            kit::Box{
                kit::List(list).As(_ticketsController).Fill({0, 14, 0, 14}),
                kit::Column{
                    kit::Picture("lottery/drum", 280), kit::Label(Localised("Lottery.NoTickets")),
                    kit::Button(_buyTicketsButton, Localised("Lottery.BuyTickets"), theme::Gold).Name("find_tickets")}
                    .Bind(_noTicketsContainer)}
                .Background(theme::Well));
    }
    void WhenEnabled() override {
        // The note and the list are set from the same tickets, so they always agree. FillData
        // takes its argument by value, so the controller keeps a copy and later changes in the
        // manager show only after another update event.
        Listen(LotteryManager::OnTicketsUpdated, [this] {
            const auto& owned = LotteryManager::Instance()->OwnedTickets();
            _noTicketsContainer->SetActive(owned.empty());
            _ticketsController->FillData(owned);
        });
        // Leads to the play tab through the tab group that was handed to the constructor.
        Listen(_buyTicketsButton->OnClick, [this] { _lotteryTabGroup->SetSelectedIndex(PlayTab); });
    }
    // The note stays hidden until the update event, because a list that is empty while waiting
    // does not yet mean that the player has no tickets. The clearing follows the request, so it
    // relies on the event coming after this method; tickets delivered inside GetTickets would be
    // wiped.
    void WhenAddedToScene() override {
        LotteryServices::GetTickets();
        _noTicketsContainer->SetActive(false);
        // They may be another account's.
        _ticketsController->Reset();
    }

private:
    TabGroup* _lotteryTabGroup;
    LotteryTicketsEnhancedController* _ticketsController = nullptr;
    Button* _buyTicketsButton = nullptr;
    SceneObject* _noTicketsContainer = nullptr;
};

/// The latest winners.
class LotteryWinnersTab : public Component {
protected:
    void Build(SceneObject& root) override {
        RecyclingList* list = nullptr;
        const kit::Node hero = kit::Column{
            kit::Box{kit::Rays(420), kit::Picture("lottery/drum", 320), kit::Sparkles({320, 320})}.Size(400, 400),
            kit::Paragraph(Localised("Lottery.NextIsYou"), theme::Heading.Inked(color::Gold)).Width(380)};
        kit::BuildOn(
            root,
            kit::Row{hero,
                     kit::Box{kit::List(list).Gap(0).As(_winnersController).Fill(),
                              kit::EmptyNote("emoji_events", Localised("Lottery.NoWinners")).Bind(_noWinners).Hidden()}
                         .Background(theme::Well)
                         .Tall()
                         .Grow()});
    }
    void WhenEnabled() override {
        // The note starts hidden and appears only once an update has brought an empty list.
        Listen(LotteryManager::OnWinnerResultsUpdated, [this] {
            const auto& winners = LotteryManager::Instance()->WinnerResults();
            _noWinners->SetActive(winners.empty());
            _winnersController->FillData(winners);
        });
    }
    // Unlike the tickets tab, this one clears nothing, so the winners shown before stay until the
    // next update.
    void WhenAddedToScene() override { LotteryServices::GetWinners(false); }

private:
    LotteryWinnerEnhancedController* _winnersController = nullptr;
    SceneObject* _noWinners = nullptr;
};

/// The lottery's three tabs.
class LotteryView : public View {
public:
    // Back first closes an open purchase in the play tab, and || then stops, leaving the popup
    // open. Only when ClosePurchase answers false does the view's own handling run.
    bool HandleBack() override { return _playTab->ClosePurchase() || View::HandleBack(); }

protected:
    void Build(SceneObject& root) override {
        LotteryTicketsTab* tickets = nullptr;
        LotteryWinnersTab* winners = nullptr;
        // The tickets tab copies the tab group pointer in its constructor. It is passed through
        // std::ref so that the pointer is read when the tab is constructed, not while this tree is
        // being described, and it must be set by then.
        kit::Popup(root, Localised("Lottery.Title"), {1520, 890},
                   kit::Column{kit::Tabs(_tabGroup, {Localised("Lottery.Tab.Play"), Localised("Lottery.Tab.Tickets"),
                                                     Localised("Lottery.Tab.Winners")})
                                   .Width(1020),
                               kit::Box{kit::Widget(_playTab).Fill(), kit::Widget(tickets, std::ref(_tabGroup)).Fill(),
                                        kit::Widget(winners).Fill()}
                                   .Wide()
                                   .Grow()});
        // Follows the build because the tabs' objects do not exist earlier. The order must match
        // that of the labels above, or a label would open the wrong page.
        _tabGroup->SetContents({_playTab->Object(), tickets->Object(), winners->Object()});
    }
    // Each opening starts on the play tab, whichever tab was left selected.
    void WhenAddedToScene() override { _tabGroup->SetSelectedIndex(PlayTab); }

private:
    TabGroup* _tabGroup = nullptr;
    PlayLotteryTab* _playTab = nullptr;
};

const ViewRegistration<LotteryView> Registration(ViewKey::Lottery);

// Constructed during static initialisation. ViewManager is asked for only inside the tap handler,
// so declaring the button does not need the manager to exist yet.
const LobbyWidget LobbyButton(LobbyPlace::LeftColumn, 50, [] {
    return kit::Shortcut(kit::Picture("lottery/drum", Auto, 84), Localised("Lottery.Shortcut"))
        .Name("lottery")
        .OnTap([] { ViewManager::Instance()->Show(ViewKey::Lottery); });
});

}  // namespace
}  // namespace velmora
