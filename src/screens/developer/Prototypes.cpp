/*
 * Holds two trials that stand apart from the game: a chain of three card moves that can be
 * cancelled, and a ranking sheet that fills itself after a wait. TestAsyncFlow builds its own
 * scene, and its button starts RunChain, which awaits MoveCard card by card; the key and the focus
 * handler only cancel the shared source, and the awaiting code does the rest. LeaderboardTab
 * builds an empty list, and its rows arrive through UpdateLeaderboardListItems.
 */
#include "screens/developer/Prototypes.h"

#include "core/Helpers.h"
#include "engine/scene/Camera.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float TargetX = 3;
constexpr const char* ViewersTestName = "Deniz";

// Indexes 0, 1 and 2 give y = 2.6, 0 and -2.6, a column centred on zero.
Vec2 StartOfCard(int index) {
    return {-6, 2.6f * (1 - index)};
}

kit::Node LeaderboardListItem(const LeaderboardData& row) {
    constexpr Color Medals[] = {theme::color::Gold, Color::Hex(0xD5DEE6), Color::Hex(0xD68F52)};
    // Ranks above 3 are taken out first, so Rank - 1 stays within the three medals. A rank of 0 or
    // less gets an empty box, whose width of 80 still keeps the names in line.
    const kit::Node place = row.Rank > 3   ? kit::Label(std::to_string(row.Rank), theme::Heading)
                            : row.Rank > 0 ? kit::Icon("military_tech", 68, Medals[row.Rank - 1])
                                           : kit::Box{};
    return kit::Row{place.Width(80), kit::Label(row.Name).Align(Anchor::Left).Grow(),
                    kit::Label(Helpers::ToCurrency(row.Chips), theme::Amount)}
        .Background(row.Name == ViewersTestName ? theme::ChosenCard : theme::Card)
        .Height(104)
        .Wide()
        .Pad({24, 0});
}

}  // namespace

TestAsyncFlow* TestAsyncFlow::OpenScene() {
    for (auto* view : ViewManager::Instance()->OpenViews()) view->Hide();
    ViewManager::Instance()->ShowGameContainer(false);
    return Scene::Root()->AddChild("AsyncFlowScene")->Add<TestAsyncFlow>();
}

void TestAsyncFlow::Build(SceneObject& root) {
    root.Add<Camera>(5.0f, std::numeric_limits<int>::max());
    auto* canvas = root.AddChild("canvas")->Add<Canvas>(-1)->Object();
    kit::Build(*canvas, kit::FeltBackdrop());
    kit::Build(*canvas, kit::Button("ASYNC", theme::Gold).Size(180, 75).At(Anchor::TopLeft, {15, -15}).OnTap([this] {
        RunChain();
    }));
    for (int i = 0; i < 3; ++i) _cards[i] = CardManager::Instance()->CreateCard(i, &root, false)->Object();
    PutCardsBack();
}

void TestAsyncFlow::WhenEnabled() {
    Listen(Input::OnKeyDown, [this](const KeyEvent& key) {
        if (key.Character == 'c') _testCancellationTokenSource.Cancel();
    });
}

void TestAsyncFlow::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !_isTestAnimationInProgress) return;
    Log::Info("Task should be cancelled!");
    _testCancellationTokenSource.Cancel();
}

void TestAsyncFlow::PutCardsBack() const {
    for (int i = 0; i < 3; ++i) _cards[i]->SetPosition(StartOfCard(i));
}

Task<> TestAsyncFlow::RunChain() {
    _isTestAnimationInProgress = true;
    // A fresh source for each run, since a cancelled one would stop this run too; the token must
    // be taken after it.
    _testCancellationTokenSource = {};
    const CancellationToken cancel = _testCancellationTokenSource.Token();
    PutCardsBack();
    try {
        for (int i = 0; i < 3; ++i) co_await MoveCard(i, cancel);
        Log::Info("OnComplete!!");
    } catch (const OperationCanceled&) {
        Log::Info("Cancelled.");
    }
    PutCardsBack();
    // Cleared last, so a watcher of IsTestAnimationInProgress finds the cards back in place.
    _isTestAnimationInProgress = false;
}

Task<> TestAsyncFlow::MoveCard(int index, CancellationToken cancel) {
    const int number = index + 1;
    // MoveCard catches the cancellation of its own tween, so the chain goes on to the next card,
    // which ends here: cancelled during card 2, card 3 does not move. The first card skips the
    // check and leaves it to its tween.
    if (index > 0 && cancel.IsCancellationRequested())
        co_return Log::Info("Cancellation was requested at TestMoveCard{}.", number);
    Log::Info("Moving card {}...", number);
    try {
        co_await Tween::MoveX(_cards[index], TargetX, 2s * number).Until(cancel);
    } catch (const OperationCanceled&) {
        number < 3 ? Log::Warning("Operation cancelled {}.", number) : Log::Warning("Operation cancelled.");
    }
    Log::Info("{} Moved card {}.", std::string(number, '+'), number);
}

LeaderboardTab* LeaderboardTab::OpenSheet() {
    LeaderboardTab* tab = nullptr;
    kit::Build(*ViewManager::Instance()->Overlay(), kit::Box{}.Fill().As(tab));
    return tab;
}

void LeaderboardTab::Build(SceneObject& root) {
    kit::PanelPopup(root, Localised("Tester.Ranking"), {1000, 600},
                    kit::Column{}.Gap(14).Bind(_leaderboardListItemContainer));
}

Task<> LeaderboardTab::FillLater() {
    // Rows that a caller sets within these two seconds are replaced by the test rows.
    co_await DelayUnscaled(2s);
    UpdateLeaderboardListItems({{1, "Zeynep", 300'011'111},
                                {2, "Murat", 200'011'111},
                                {3, ViewersTestName, 1'001'111},
                                {4, "Selin", 100'111}});
}

void LeaderboardTab::UpdateLeaderboardListItems(const std::vector<LeaderboardData>& rows) const {
    // Clearing first makes each call replace the list; no rows leave it empty.
    _leaderboardListItemContainer->DestroyChildren();
    for (const auto& row : rows) kit::Build(*_leaderboardListItemContainer, LeaderboardListItem(row));
}

}  // namespace velmora
