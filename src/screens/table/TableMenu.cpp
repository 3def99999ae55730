/*
 * Builds the side menu and the question asked before leaving, and moves both in and out of view.
 * The menu slides by a tween on its container: Show brings it to x = 0, Hide sends it back and
 * then switches the object off. Its leave entry decides nothing; it raises OnLeaveSelected, and
 * TableView answers by leaving, showing TableLeavePrompt or refusing. The prompt words its
 * question from the game's state when shown, and asks for that state again when the player
 * confirms.
 */
#include "screens/table/TableMenu.h"

#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "net/NetworkManager.h"
#include "screens/table/TableView.h"
#include "screens/table/TableWidgets.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

// With the 60 added below, the closed panel rests at x = -620.
constexpr float PanelWidth = 560;
/// The panel's place when it is slid away, shadow and all.
constexpr float ContainerWidth = -PanelWidth - 60;
/// Keeps the panel's other three edges off the screen.
constexpr float Overhang = 44;

// The ink colours the icon alone; the label keeps its heading style, even on the red leave entry.
kit::Node Entry(std::string name, std::string icon, std::string key, Color ink = theme::color::Gold) {
    return kit::Widget<TableMenuButton>(std::move(icon), std::move(key), ink).Name(std::move(name)).Wide();
}

}  // namespace

// The label grows to take the spare width, which pushes the chevron to the right end.
void TableMenuButton::Build(SceneObject& root) {
    kit::BuildOn(
        root, kit::Row{kit::Icon(_icon, 54, _ink),
                       kit::Label(Localised(_localizedLabelKey), theme::Heading.Sized(36)).Align(Anchor::Left).Grow(),
                       kit::Icon("chevron_right", 44, theme::color::Muted)}
                  .Background(theme::Card)
                  .Pad({26, 0})
                  .Height(106));
}

void TableMenu::Build(SceneObject& root) {
    // The inner closure copies the key because it runs on a later tap, long after this call has
    // returned.
    const auto opens = [this](ViewKey key) {
        return [this, key] {
            ViewManager::Instance()->Show(key);
            Hide();
        };
    };
    const auto leave = [this] {
        OnLeaveSelected.Raise();
        Hide();
    };
    // Leaves the menu open, unlike the other entries.
    const auto debug = [] {
        NetworkManager::Instance()->LogStatus();
        NetworkManager::Instance()->Reconnect();
    };
    const kit::Node content = kit::Column{
        kit::Row{kit::Label(Localised("Table.Menu.Title"), theme::Title), kit::Spacer(), kit::CloseButton(_buttonClose)}
            .Wide(),
        Entry("shop", "storefront", "Table.Menu.Shop").OnTap(opens(ViewKey::Shop)),
        Entry("settings", "settings", "Table.Menu.Settings").OnTap(opens(ViewKey::Settings)),
        Entry("radio", "radio", "Table.Menu.Radio").OnTap(opens(ViewKey::RadioPlayer)),
        Entry("help", "help", "Table.Menu.Help").OnTap(opens(ViewKey::SendFeedback)),
        Entry("debug", "bug_report", "Table.Menu.Debug").OnTap(debug).Bind(_buttonDebug),
        Entry("leave", "exit_to_app", "Masadan Kalk", theme::color::Bad).OnTap(leave),
        kit::Spacer(),
        kit::Column{SettingChip(TableSetting::Teamed).Bind(_textTeamed),
                    SettingChip(TableSetting::Duel).Bind(_textDuel), SettingChip(TableSetting::Quick).Bind(_textFast),
                    SettingChip(TableSetting::Colored).Bind(_textColored)}
            .Gap(10)};

    // Built before the panel so that it lies behind it; a tap beside the panel closes the menu,
    // while the panel's blocking plate keeps its own taps from getting here.
    kit::Build(root, kit::Scrim().Name("outside_menu").Alpha(0.7f).Tappable(_modalButton).Sound(SoundKey::CloseScreen));
    kit::Build(root, kit::Box{kit::Plate(theme::PopupPanel).Fill({-Overhang, -Overhang, 0, -Overhang}).Blocking(),
                              content.Gap(16).Pad({32, 26}).Fill()}
                         .Width(PanelWidth)
                         .At(Anchor::Left, {ContainerWidth, 0})
                         .Tall()
                         .Bind(_mainContainer));
    _modalButton->SetFeedback(false);
    // Matches the closed state. Show makes the button usable once the panel has arrived.
    _buttonClose->SetInteractable(false);

    Listen(_buttonClose->OnClick, [this] { Hide(); });
    Listen(_modalButton->OnClick, [this] { Hide(); });
    Listen(GameManager::OnJoinedTable, &TableMenu::RefreshSettings);
    // A zero duration puts the panel away at once, as the screen is going too.
    Listen(TableView::OnTableViewRemoved, [this] { Hide(0s); });
}

// The refresh covers a table joined before this menu began to listen for joins.
void TableMenu::WhenAddedToScene() {
    _buttonDebug->SetActive(UserManager::Instance()->IsTester());
    RefreshSettings();
}

// Shows a chip for a setting that is on. A table with none of the four leaves the column empty.
void TableMenu::RefreshSettings() {
    const GameManager& game = *GameManager::Instance();
    _textColored->SetActive(game.IsColored());
    _textTeamed->SetActive(game.IsTeamed());
    _textDuel->SetActive(game.IsDuel());
    _textFast->SetActive(game.IsQuick());
}

void TableMenu::Show() {
    SetActive(true);
    _modalButton->SetActive(true);
    // Stops a closing slide that is still under way; its completion would switch the reopened menu
    // off. The new slide starts from wherever the panel is.
    Tween::Kill(_mainContainer);
    Tween::MoveX(_mainContainer, 0, HideShowDuration).OnComplete([this] { _buttonClose->SetInteractable(true); });
}

// Input goes first, so neither the scrim nor the close button can be tapped during the slide. The
// object must stay active until the slide ends, or the panel would vanish at once.
void TableMenu::Hide(Seconds duration) {
    _buttonClose->SetInteractable(false);
    _modalButton->SetActive(false);
    Tween::Kill(_mainContainer);
    const Tween slide = Tween::MoveX(_mainContainer, ContainerWidth, duration).OnComplete([this] { SetActive(false); });
    // Runs the end of the slide now, so the menu is already off when this returns.
    if (duration <= 0s) slide.Complete();
}

void TableLeavePrompt::Build(SceneObject& root) {
    const kit::Node content = kit::Column{
        kit::Picture("table/pot", 150, 150), kit::Paragraph(_textWarning, theme::Heading).Wide(),
        kit::Row{kit::Button(_buttonLeave, Localised("Table.Leave.Leave"), theme::Red).Name("confirm_leave"),
                 kit::Button(_buttonStay, Localised("Table.Leave.Stay"), theme::Gold).Name("stay")}};
    _panel = kit::PanelPopup(root, Localised("Masadan Kalk"), {960, Auto}, content.Gap(30)).Panel;
    // The panel handles the stay button as its close button, which is why WhenEnabled listens to
    // the leave button alone.
    _panel->AddCloseButton(_buttonStay);
}

void TableLeavePrompt::WhenEnabled() {
    Listen(_buttonLeave->OnClick, &TableLeavePrompt::Leave);
}

void TableLeavePrompt::Show() {
    const GameManager& game = *GameManager::Instance();
    const std::string penalty = Helpers::ToCurrency(game.LeavePenalty());
    // The empty argument fills {0}, so the penalty lands in {1}, the placeholder the message uses.
    // The text is set before the prompt is switched on.
    _textWarning->SetMarkup(game.InTutorial() ? Localised(LeaveTutorialMessage)
                                              : Localised(LeaveTableMessage, "", penalty));
    SetActive(true);
}

void TableLeavePrompt::Leave() {
    auto* game = GameManager::Instance();
    _panel->Hide();
    game->InTutorial() ? game->LeaveTutorial() : TableServices::Leave();
}

}  // namespace velmora
