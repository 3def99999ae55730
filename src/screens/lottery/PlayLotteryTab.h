#pragma once

#include "model/lottery/LotteryRecords.h"
#include "ui/Kit.h"

namespace velmora {

class ChipLabel;
class ProgressBar;

/// The card of one open lottery.
class LotteryItem : public Component {
public:
    static inline Event<LotteryData> OnBuyTickets;

    void UpdateLotteryItem(const LotteryData& lottery);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenStarted() override;
    void WhenAddedToScene() override;

private:
    ChipLabel* _textRewards = nullptr;
    Text *_textAttendees = nullptr, *_textYourTickets = nullptr;
    Button* _buttonBuyTickets = nullptr;
    ProgressBar* _progressBar = nullptr;
    std::array<SceneObject*, 3> _graphics{};
    LotteryData _lotteryData;
};

/// The panel in which a number of tickets is chosen and paid for.
class BuyLotteryTickets : public Component {
public:
    std::optional<LotteryData> CurrentLotteryData;

    void SetTicketsToBuy(int count);
    void Close();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    kit::Node Prize();
    kit::Node Order();
    void FillFigures() const;
    void RefreshButtons() const;
    void OnClickBuy() const;

    ChipLabel *_textReward = nullptr, *_textTicketCost = nullptr, *_textTotalCost = nullptr;
    Text *_textAttendees = nullptr, *_inputCount = nullptr;
    Image* _ticket = nullptr;
    ProgressBar* _attendeeProgressBar = nullptr;
    Button *_buttonMinus = nullptr, *_buttonPlus = nullptr, *_buttonClose = nullptr, *_buttonBuy = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    int _ticketsToBuy = 1;
};

/// The open lotteries, asked for again and again while the tab shows.
class PlayLotteryTab : public Component {
public:
    /// Answers whether the purchase panel was open.
    bool ClosePurchase() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _refreshLoop.Cancel(); }

private:
    Task<> RefreshLoop();
    void OnLotteriesUpdated();

    SceneObject* _lotteryContainer = nullptr;
    SceneObject* _noLotteries = nullptr;
    BuyLotteryTickets* _buyLotteryTickets = nullptr;
    std::map<std::string, LotteryItem*> _lotteryItems;
    Task<> _refreshLoop;
};

/// The picture of a ticket of that prize level, from 1 to 3.
std::string LotteryTicketSprite(int tier);

}  // namespace velmora
