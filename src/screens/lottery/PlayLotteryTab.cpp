/*
 * Shows the open lotteries as a row of cards and sells tickets for the one that is tapped. While
 * the tab is up, a loop keeps requesting the list, and the update event makes or refreshes one
 * card per lottery. A card's buy button raises a static event, on which the tab hands that lottery
 * to the purchase panel and then switches the panel on. That order matters, because the panel
 * fills its figures as it appears. The order goes out through LotteryServices, and the panel
 * closes when LotteryManager raises its bought-tickets event.
 */
#include "screens/lottery/PlayLotteryTab.h"

#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/lottery/LotteryManager.h"
#include "model/lottery/LotteryServices.h"
#include "screens/rewards/RewardParts.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr Seconds RefreshPeriod = 10s;

kit::Node Look(int tier, Color top, Color bottom) {
    return kit::Box{kit::Glow(400, Color::White.WithAlpha(0.4f)).At(Anchor::Top, {0, 40}),
                    kit::Picture(fmt::format("lottery/prize_{}", tier), 340).At(Anchor::Top, {0, -14})}
        .Background(theme::Card.Filled(top, bottom).Rounded(30).Bordered(color::Gold.WithAlpha(0.7f), 2))
        .Fill();
}

kit::Node PriceLine(kit::Words caption, kit::Node amount) {
    return kit::Row{kit::Label(caption, theme::Body.Inked(color::Muted)), kit::Spacer(), amount}.Wide().Height(60);
}

// Stops at INT64_MAX where the plain product would overflow, which is undefined behaviour for
// signed numbers. 3 and 500 give 1500; 4 and 4,000,000,000,000,000,000 give INT64_MAX. A negative
// overflow would end at INT64_MAX too, so this suits factors that are not negative.
std::int64_t SaturatedProduct(std::int64_t one, std::int64_t other) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(one, other, &product) ? INT64_MAX : product;
}

}  // namespace

std::string LotteryTicketSprite(int tier) {
    // Tiers outside the range borrow the nearest picture: 0 gives ticket_1 and 7 gives ticket_3.
    return fmt::format("lottery/ticket_{}", std::clamp(tier, 1, 3));
}

void LotteryItem::Build(SceneObject& root) {
    const kit::Node figures =
        kit::Column{kit::Label(Localised("Lottery.Prize"), theme::Strong.Sized(26)),
                    kit::Chips(_textRewards, theme::Display.Sized(56)),
                    kit::Progress(_progressBar, ProgressBar::Caption::None, theme::GoldFill).Wide(),
                    kit::Label(_textAttendees, theme::Caption.Inked(color::Ivory)),
                    kit::Label(_textYourTickets, theme::Strong.Inked(color::Gold)),
                    kit::Button(_buttonBuyTickets, Localised("Lottery.BuyTickets"), theme::Green).Wide()}
            .Gap(10)
            .Width(380)
            .At(Anchor::Bottom, {0, 28});
    // All three looks are built on top of each other, because the card's place in the row is read
    // only in WhenStarted, which leaves on the one that matches.
    kit::BuildOn(root, kit::Box{Look(1, color::TealLight, Color::Hex(0x0C4350)).Bind(_graphics[0]),
                                Look(2, color::PlumLight, Color::Hex(0x30205F)).Bind(_graphics[1]),
                                Look(3, color::RedLight, Color::Hex(0x611626)).Bind(_graphics[2]), figures}
                           .Background(theme::Card.Rounded(30))
                           .Size(448, 640));
}

void LotteryItem::WhenEnabled() {
    // The lambda reads _lotteryData at the moment of the tap, so the panel receives the figures of
    // the latest update, not those the card was made with.
    Listen(_buttonBuyTickets->OnClick, [this] {
        Log::Info("Buying tickets for {}", _lotteryData.Id);
        OnBuyTickets.Raise(_lotteryData);
    });
}

void LotteryItem::WhenStarted() {
    // The look follows the place in the row. The second card has position 1: _graphics[1] stays
    // on, the other two go off, and the button is named lottery_1.
    const int position = Object()->SiblingIndex();
    for (int i = 0; i < std::ssize(_graphics); ++i) _graphics[i]->SetActive(i == position);
    _buttonBuyTickets->Object()->SetName(fmt::format("lottery_{}", position));
}

void LotteryItem::WhenAddedToScene() {
    // Each card waits 0.1 s longer than its left neighbour, so the row pops up in turn: the third
    // card, index 2, starts after 0.2 s and is full size at 0.7 s.
    Tween::Scale(Object(), 1, 0.5s).From(0).Ease(Ease::OutBack).Delay(0.1s * Object()->SiblingIndex());
}

void LotteryItem::UpdateLotteryItem(const LotteryData& lottery) {
    // The copy is kept for the buy button, which passes the whole record on.
    _lotteryData = lottery;
    _textRewards->UpdateChips(lottery.Reward);
    kit::Words(Localised("Katılımcı: {0} / {1}", lottery.TicketsSold, lottery.MaxTickets)).ShowOn(_textAttendees);
    kit::Words(Localised("Biletlerin: {0}", lottery.BoughtTickets)).ShowOn(_textYourTickets);
    _progressBar->SetValues(lottery.TicketsSold, lottery.MaxTickets);
}

// The sprite of tier 1 only fills the place until FillFigures sets the one for the lottery's own
// tier.
kit::Node BuyLotteryTickets::Prize() {
    return kit::Column{
        kit::Box{kit::Rays(420), kit::Picture(_ticket, LotteryTicketSprite(1), 400).Rotate(8)}.Size(460, 340),
        kit::Label(Localised("Lottery.Prize"), theme::Strong), kit::Chips(_textReward, theme::Display.Sized(68)),
        kit::Progress(_attendeeProgressBar, ProgressBar::Caption::None, theme::GoldFill),
        kit::Label(_textAttendees, theme::Caption)}
        .Gap(10)
        .Width(620);
}

kit::Node BuyLotteryTickets::Order() {
    // Despite its name, _inputCount is a label: the number changes only through SetTicketsToBuy,
    // so nothing typed has to be parsed or checked.
    const kit::Node count = kit::Plate(theme::Well, 240, 100).Children({kit::Label(_inputCount, theme::Title)});
    return kit::Column{
        kit::Label(Localised("Lottery.HowMany"), theme::Heading),
        kit::Row{kit::IconButton(_buttonMinus, "remove").Name("fewer_tickets"), count,
                 kit::IconButton(_buttonPlus, "add").Name("more_tickets")},
        PriceLine(Localised("Lottery.TicketCost"), kit::Chips(_textTicketCost)),
        kit::Divider(),
        PriceLine(Localised("Lottery.Total"), kit::Chips(_textTotalCost, theme::Amount.Sized(48))),
        kit::Row{kit::Button(_buttonClose, Localised("Lottery.Cancel"), theme::Slate).Name("cancel_tickets").Width(240),
                 kit::Button(_buttonBuy, Localised("Lottery.Buy"), theme::Gold).Name("buy_tickets").Grow()}
            .Wide()}
        .Gap(26)
        .Width(620);
}

void BuyLotteryTickets::Build(SceneObject& root) {
    kit::BuildOn(root,
                 kit::Row{Prize(), Order()}.Gap(50).Background(theme::Panel.Rounded(30)).Blocking().Bind(_canvasGroup));
}

void BuyLotteryTickets::WhenEnabled() {
    Listen(_buttonMinus->OnClick, [this] { SetTicketsToBuy(_ticketsToBuy - 1); });
    Listen(_buttonPlus->OnClick, [this] { SetTicketsToBuy(_ticketsToBuy + 1); });
    Listen(_buttonClose->OnClick, &BuyLotteryTickets::Close);
    Listen(_buttonBuy->OnClick, &BuyLotteryTickets::OnClickBuy);
    Listen(LotteryManager::OnBoughtTickets, &BuyLotteryTickets::Close);
}

// Undoes what Close left behind: a fade that may still be running, a canvas that takes no taps and
// the last count. CurrentLotteryData must be set by now, or FillFigures returns without a word and
// RefreshButtons logs an error.
void BuyLotteryTickets::WhenAddedToScene() {
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 1, 0.5s).From(0);
    _canvasGroup->SetInteractable(true);
    SetTicketsToBuy(1);
    FillFigures();
}

void BuyLotteryTickets::SetTicketsToBuy(int count) {
    // One ticket is the least that can be ordered. A minus at 1 asks for 0 and gets 1 again.
    _ticketsToBuy = std::max(count, 1);
    RefreshButtons();
}

void BuyLotteryTickets::FillFigures() const {
    if (!CurrentLotteryData) return;
    const LotteryData& lottery = *CurrentLotteryData;
    _ticket->SetSprite(LotteryTicketSprite(lottery.Tier));
    _textReward->UpdateChips(lottery.Reward);
    _textTicketCost->UpdateChips(lottery.TicketCost);
    kit::Words(Localised("Katılımcı sayısı: {0}", lottery.TicketsSold)).ShowOn(_textAttendees);
    _attendeeProgressBar->SetValues(lottery.TicketsSold, lottery.MaxTickets);
}

void BuyLotteryTickets::RefreshButtons() const {
    if (!CurrentLotteryData) return Log::Error("Lottery data is null!");
    // The product is taken in 64 bits and saturates, so a large order cannot wrap round to a small
    // or negative price. Three tickets at 500 chips show 1500.
    const std::int64_t total = SaturatedProduct(_ticketsToBuy, CurrentLotteryData->TicketCost);
    _textTotalCost->UpdateChips(total);
    _inputCount->SetText(std::to_string(_ticketsToBuy));
    _buttonMinus->SetInteractable(_ticketsToBuy > 1);
    _buttonPlus->SetInteractable(UserManager::Instance()->Chips() >= total);
}

void BuyLotteryTickets::OnClickBuy() const {
    if (!CurrentLotteryData) return Log::Error("CurrentLotteryData is null");
    Log::Info("Buying {} tickets for {}", _ticketsToBuy, CurrentLotteryData->Id);
    // The request names the lottery by Id, whereas the tab keys its cards by Uid; the two fields
    // are not interchangeable here.
    LotteryServices::BuyTickets(CurrentLotteryData->Id, _ticketsToBuy);
}

// Input goes off first, so that no button reacts during the fade. The object itself stays active
// for another 0.25 s, until the fade completes.
void BuyLotteryTickets::Close() {
    _canvasGroup->SetInteractable(false);
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 0, 0.25s).OnComplete([this] { SetActive(false); });
}

void PlayLotteryTab::Build(SceneObject& root) {
    ScrollView* scroll = nullptr;
    kit::BuildOn(root,
                 kit::Box{kit::ScrollRow(scroll).Gap(28).Pad({12, 0}).Fill(),
                          kit::EmptyNote("confirmation_number", Localised("Lottery.NoLotteries")).Bind(_noLotteries),
                          kit::Widget(_buyLotteryTickets).Fill().Hidden()});
    // The scroll pointer is null until the tree above has been made, so its content can be asked
    // for only here.
    _lotteryContainer = scroll->Content();
}

void PlayLotteryTab::WhenEnabled() {
    Listen(LotteryManager::OnLotteriesUpdated, &PlayLotteryTab::OnLotteriesUpdated);
    Listen(LotteryItem::OnBuyTickets, [this](const LotteryData& lottery) {
        _buyLotteryTickets->CurrentLotteryData = lottery;
        _buyLotteryTickets->SetActive(true);
    });
}

void PlayLotteryTab::WhenAddedToScene() {
    // The map holds plain pointers to the cards, so it has to be emptied together with the
    // container; a leftover entry would point to a destroyed card.
    _lotteryItems.clear();
    _lotteryContainer->DestroyChildren();
    _buyLotteryTickets->SetActive(false);
    // Hidden until a list has come in, so that waiting for the first answer does not look like
    // having no lotteries.
    _noLotteries->SetActive(false);
    _refreshLoop = RefreshLoop();
}

// Also answers true while the panel is still fading out, since it counts as active until the fade
// ends.
bool PlayLotteryTab::ClosePurchase() const {
    if (!_buyLotteryTickets->IsActive()) return false;
    _buyLotteryTickets->Close();
    return true;
}

// Never returns by itself: WhenDisabled cancels it through _refreshLoop. The first request goes
// out at once, the next after RefreshPeriod.
Task<> PlayLotteryTab::RefreshLoop() {
    for (;;) {
        LotteryServices::GetLotteries();
        co_await Delay(RefreshPeriod);
    }
}

// A lottery that has left the list keeps its card, so that nothing moves under the player's finger.
void PlayLotteryTab::OnLotteriesUpdated() {
    for (const LotteryData& lottery : LotteryManager::Instance()->LotteryList()) {
        // For a new Uid, operator[] adds a null entry. The reference leads into the map, so
        // kit::Widget stores the new card right there. A known Uid, even one listed twice, reuses
        // its card.
        LotteryItem*& item = _lotteryItems[lottery.Uid];
        if (!item) kit::Build(*_lotteryContainer, kit::Widget(item));
        item->UpdateLotteryItem(lottery);
    }
    // Counts cards, not the list just received: if A and B were shown and the list comes back
    // empty, both cards stay and the note stays hidden.
    _noLotteries->SetActive(_lotteryItems.empty());
}

}  // namespace velmora
