/*
 * Lays sample widgets on a cloth over the whole screen, one sheet for each name that
 * ShowTablePieces knows. The function behind a name first calls OpenSheet, which builds the
 * widgets and fills the caller's local pointers, and then feeds those widgets made-up players and
 * amounts. No pointer to a sheet is kept between calls: it lives under the ViewManager's overlay
 * and is found again by its name.
 */
#include "drive/TablePieces.h"

#include "model/chat/EmojiManager.h"
#include "screens/ending/PostGamePanels.h"
#include "screens/rack/Deadwood.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/GameButtons.h"
#include "screens/table/SeatWidgets.h"
#include "screens/tutorial/Avatar.h"
#include "screens/tutorial/RummyWidgets.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr const char* SheetName = "table pieces";

PlayerPtr SamplePlayer(std::string name, int avatarId, std::int64_t chips) {
    return std::make_shared<Player>(Player{.Name = std::move(name), .AvatarId = avatarId, .Chips = chips});
}

/// A cloth over the whole screen, in place of any earlier sheet.
SceneObject* OpenSheet(std::vector<kit::Node> pieces) {
    SceneObject& overlay = *ViewManager::Instance()->Overlay();
    // The name is all that marks a sheet, so anything else on the overlay stays, and a sheet under
    // another name would pile up here.
    for (SceneObject* child : overlay.Children()) {
        if (child->Name() == SheetName) child->Destroy();
    }
    SceneObject* sheet = kit::Build(
        overlay, kit::Box{kit::FeltBackdrop().Blocking()}.Children(std::move(pieces)).Name(SheetName).Fill());
    // Under the flights, as a screen would be.
    sheet->SetAsFirstSibling();
    // Built after the sheet because the callback needs its pointer, which is captured by value
    // since this function has returned by the time of a tap.
    kit::Build(*sheet, kit::IconButton("close", theme::Red).At(Anchor::TopRight, {-28, -24}).OnTap([sheet] {
        sheet->Destroy();
    }));
    return sheet;
}

void ShowPostGame() {
    // These stay null until OpenSheet has built the nodes that name them, so the calls on them
    // have to come after it.
    AvatarPostGame* winner = nullptr;
    AvatarPostGame* loser = nullptr;
    PostGameRewardsView* rewards = nullptr;
    OpenSheet({kit::Widget(winner).Offset({-340, 130}), kit::Widget(loser).Offset({340, 130}),
               kit::Widget(rewards).Offset({0, -310})});
    winner->SetPlayer(SamplePlayer("Zeynep", 6, 84'500));
    winner->SetWinner(true, true);
    loser->SetPlayer(SamplePlayer("Kemal", 3, 12'000));
    loser->SetReady(true);
    rewards->Show(2, 120, 5'000, false);
}

void ShowEndingControls() {
    EndingAnimationControls* controls = nullptr;
    OpenSheet({kit::Widget(controls).Fill()});
    controls->Show();
    controls->ShowChatButtons();
}

kit::Node KnockButton(GameButton*& button) {
    constexpr float PressedOffset = -6;
    // Then runs when the node is built, after this function has returned, so the callback captures
    // by value. The label is built in there because KnockButtonAligner takes the finished object.
    return kit::Picture("tutorial/button_gold_up", 260, 120)
        .Name("knock_sample")
        .As(button, "tutorial/button_gold_up", "tutorial/button_gold_down")
        .Then([=](SceneObject& face) {
            SceneObject* value = kit::Build(face, kit::Label("7", theme::Gold.Label.Sized(52)).Offset({0, 6}));
            face.Add<KnockButtonAligner>(value, PressedOffset);
        });
}

void ShowRummyTable() {
    Avatar* onTurn = nullptr;
    Avatar* waiting = nullptr;
    AvatarTimer* ring = nullptr;
    DeadwoodSumLabel* deadwood = nullptr;
    BetweenRounds* countdown = nullptr;
    ChatBalloonSprite* balloon = nullptr;
    GameButton* knock = nullptr;
    GinKnockAnimation* banner = nullptr;
    SceneObject* sheet = OpenSheet({kit::Widget(onTurn), kit::Widget(waiting), kit::Widget(countdown).Offset({0, 170}),
                                    kit::Widget(balloon).Offset({0, 380}), kit::Widget(deadwood).Offset({-560, -260}),
                                    kit::Widget(ring).Offset({0, -260}), KnockButton(knock).Offset({560, -260}),
                                    kit::Widget(banner, "KNOCK").Fill().Hidden()});
    // Halfway in from the side seats, seen through the table's camera: open it at a table.
    const TableGeometry table = TableGeometry::Current();
    // The midpoint between a seat and the centre: a seat at x = 600 with the centre at x = 0 gives
    // x = 300.
    const auto inFrom = [&](int place) { return (table.Seat(place) + table.Centre()) / 2.0f; };
    sheet->Add<AvatarPositioner>(onTurn->Object(), waiting->Object(), inFrom(3), inFrom(1));

    onTurn->SetPlayer(SamplePlayer("Zeynep", 6, 84'500));
    onTurn->Active();
    onTurn->ResetTimer(false);
    onTurn->ShowEmoji(EmojiData::Smile);
    waiting->SetPlayer(SamplePlayer("Kemal", 3, 12'000));
    waiting->Inactive(true);
    ring->UpdateProgress(0.7f, false);
    deadwood->SetCount(12, 1s);
    countdown->StartCountdown();
    balloon->Show(Localised("Ending.Chat.GoodGame"), true);
    knock->OverridesOverlay = true;
    // The banner was built hidden, so it waits for a click on the knock button before it shows.
    banner->ListenUntilDestroyed(knock->OnClick, [banner] { banner->Show(); });
}

}  // namespace

// Names must match exactly, capitals included: "postgame" answers false and leaves an open sheet
// as it is.
bool ShowTablePieces(std::string_view name) {
    if (name == "PostGame") {
        ShowPostGame();
    } else if (name == "EndingControls") {
        ShowEndingControls();
    } else if (name == "RummyTable") {
        ShowRummyTable();
    } else {
        return false;
    }
    return true;
}

}  // namespace velmora
