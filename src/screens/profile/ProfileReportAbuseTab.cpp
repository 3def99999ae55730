/*
 * Lets the player report another one, naming a category and, for two of the categories, a second
 * player who helped. Show fills the form from a profile, resets the choice and lists the other
 * players at the table. The dropdown decides whether the submit button works and whether the
 * helper rows are visible. Each row raises a shared static event when its switch moves, and the
 * tab keeps at most one helper from these. Submit checks the helper, sends the report with the
 * chat history and the okey throwers, and hides the form.
 */
#include "screens/profile/ProfileReportAbuseTab.h"

#include "core/StringExtensions.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"
#include "screens/account/AvatarPicture.h"
#include "ui/ViewManager.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Dropdown.h"
#include "ui/widgets/SwitchToggle.h"

namespace velmora {
namespace {

constexpr float FormWidth = 720;

std::vector<kit::Words> Categories() {
    std::vector<kit::Words> categories;
    // The position in this list is the index the dropdown reports, so the order must match the
    // ComplaintCategoryIndex constants. "Other" stands at 6, has no constant and falls to the
    // default in GetReportType.
    for (const std::string name : {"None", "Picture", "Name", "Chat", "ChipTransfer", "TradingTiles", "Other"}) {
        categories.emplace_back(Localised("Profile.Report.Category." + name));
    }
    return categories;
}

}  // namespace

void ReportHelpingPlayer::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Label(_playerData->DisplayName()).Align(Anchor::Left).Grow(),
                                kit::Widget(_switch).Name(fmt::format("helper_{}", _playerData->FbUid))}
                           .Background(theme::Card)
                           .Size(FormWidth, 84)
                           .Pad({26, 0, 16, 0}));
}

void ReportHelpingPlayer::WhenEnabled() {
    SetIsSelected(false);
    Listen(_switch->OnChange, [this](bool isOn) { OnSelectionChanged.Raise(_playerData, isOn); });
}

void ReportHelpingPlayer::SetIsSelected(bool isSelected) const {
    _switch->SetIsOn(isSelected);
}

void ProfileReportAbuseTab::Build(SceneObject& root) {
    const kit::Node player = kit::Column{kit::Widget(_picture, 190.0f),
                                         kit::Label(_textName, theme::Heading).Width(320), kit::Chips(_chips)};
    const kit::Node helpers = kit::Column{
        kit::Label(Localised("Profile.Report.HelpingPlayer"), theme::Strong.Inked(theme::color::Gold)),
        kit::Column{}.Gap(10).Bind(_rowContainer),
        kit::Paragraph(Localised("Profile.Report.NobodyElse"), theme::Caption).Width(FormWidth).Bind(_nobodyNote)};
    const kit::Node form = kit::Column{kit::Paragraph(Localised("Profile.Report.Hint")).Width(FormWidth),
                                       kit::DropdownBox(_dropdown, Categories()).Name("category").Width(FormWidth),
                                       helpers.Gap(12).Bind(_helpingSection)};
    const kit::Node content =
        kit::Column{kit::Row{player.Background(theme::Well).Size(370, 350).Gap(10), form.Gap(22)}.Gap(40),
                    kit::Button(_buttonSubmit, Localised("Profile.Report.Submit"), theme::Gold).Name("submit")};
    _buttonClose = kit::PopupFrame(root, Localised("Profile.Report.Title"), {1240, Auto}, content.Gap(32)).Close;
    _fade = root.Add<CanvasGroup>();
}

void ProfileReportAbuseTab::WhenEnabled() {
    Listen(_buttonClose->OnClick, &ProfileReportAbuseTab::Hide);
    Listen(_buttonSubmit->OnClick, &ProfileReportAbuseTab::Submit);
    Listen(_dropdown->OnValueChanged, &ProfileReportAbuseTab::OnCategoryChanged);
    Listen(ReportHelpingPlayer::OnSelectionChanged, &ProfileReportAbuseTab::OnSelectionChanged);
}

// Clears the last player's name, chips and picture, so that none of them is on the form when it
// opens for someone else.
void ProfileReportAbuseTab::WhenDisabled() {
    Tween::Kill(_fade);
    _textName->SetText("");
    _chips->Label()->SetText("");
    _picture->Reset();
}

void ProfileReportAbuseTab::Show(const UserProfileData& profile) {
    _reportingPlayer = profile;
    _textName->SetText(StringExtensions::PlayerName(profile.Name, profile.FbId));
    _chips->UpdateChips(profile.Chips);
    _picture->Load(profile.FbId, profile.AvatarId);
    SetActive(true);
    // The dropdown is set without its event, so OnCategoryChanged does not run; the next line does
    // the reset that it would have done. Without that, the category and helper of the last report
    // would survive.
    _dropdown->SetValueWithoutNotify(ComplaintCategoryIndexNone);
    SetSelectedCategoryIndex(ComplaintCategoryIndexNone);
    Tween::Kill(_fade);
    _fade->SetInteractable(true);
    Tween::Fade(_fade, 1, 0.5s).From(0);
    // The list is taken once for each Show. Whoever sits down while the form is open does not
    // appear in it.
    ListHelpingPlayers();
}

void ProfileReportAbuseTab::Hide() {
    Tween::Kill(_fade);
    // A second tap during the fade would send the report twice.
    _fade->SetInteractable(false);
    Tween::Fade(_fade, 0, 0.25s).OnComplete([this] { SetActive(false); });
}

// Translates the dropdown position into the report number; the two orders differ. The profile name
// is position 2 but type 6, and abusive chat is position 3 but type 2.
int ProfileReportAbuseTab::GetReportType() const {
    switch (_selectedCategoryIndex) {
        case ComplaintCategoryIndexProfilePicture: return ReportType::ProfileImage;
        case ComplaintCategoryIndexProfileName: return ReportType::ProfileName;
        case ComplaintCategoryIndexAbusiveChat: return ReportType::Chat;
        case ComplaintCategoryIndexCheating: return ReportType::ChipTransfer;
        case ComplaintCategoryIndexTradingTiles: return ReportType::TradingTiles;
        default: return ReportType::Other;
    }
}

bool ProfileReportAbuseTab::NeedsHelpingPlayer() const {
    return _selectedCategoryIndex == ComplaintCategoryIndexCheating ||
           _selectedCategoryIndex == ComplaintCategoryIndexTradingTiles;
}

// Whoever was named under the last category is no part of a report under this one.
void ProfileReportAbuseTab::SetSelectedCategoryIndex(int index) {
    _selectedCategoryIndex = index;
    // With no category chosen the button is off, so position 0 does not reach GetReportType by a
    // tap, where it would pass for Other.
    _buttonSubmit->SetInteractable(index > ComplaintCategoryIndexNone);
    SelectHelpingPlayer(nullptr);
    _helpingSection->SetActive(NeedsHelpingPlayer());
}

void ProfileReportAbuseTab::OnCategoryChanged(int index) {
    SetSelectedCategoryIndex(index);
    Log::Info("Complaint category selected = {0}", index);
}

void ProfileReportAbuseTab::ListHelpingPlayers() {
    _rowContainer->DestroyChildren();
    // The rows are plain pointers to children just destroyed, so they have to be dropped before
    // anything walks the list again.
    _rows.clear();
    for (const PlayerPtr& player : GameManager::Instance()->Players()) {
        // Neither the reported player nor the one who reports can be the helper.
        if (player->FbUid == _reportingPlayer.FbId || player->Self()) continue;
        _rows.push_back(_rowContainer->AddChild("helping_player")->Add<ReportHelpingPlayer>(player));
    }
    _nobodyNote->SetActive(_rows.empty());
}

void ProfileReportAbuseTab::SelectHelpingPlayer(PlayerPtr player) {
    // The new choice is stored before the other switches go off. Should one of those raise its
    // event, OnSelectionChanged then sees a player who is no longer the helper and leaves the new
    // choice alone. A null player switches every row off.
    _helpingPlayer = std::move(player);
    for (const auto* row : _rows) {
        if (row->PlayerData() != _helpingPlayer) row->SetIsSelected(false);
    }
}

void ProfileReportAbuseTab::OnSelectionChanged(PlayerPtr player, bool isSelected) {
    if (isSelected) {
        SelectHelpingPlayer(std::move(player));
    } else if (player == _helpingPlayer) {
        _helpingPlayer = nullptr;
    }
}

void ProfileReportAbuseTab::Submit() {
    // The form stays open after this warning, so the player can still pick a helper. The other
    // categories skip the check.
    if (NeedsHelpingPlayer() && !_helpingPlayer) {
        return ViewManager::Instance()->Toast(Localised("Profile.Report.WarningSelectHelpingPlayer"));
    }
    const auto* game = GameManager::Instance();
    // A helper can be set here only under the two categories that need one, since each change of
    // category clears it.
    UserServices::ReportUser(GetReportType(), _reportingPlayer.FbId, _helpingPlayer ? _helpingPlayer->FbUid : "",
                             game->TableId(), "", ChatManager::Instance()->GetChatHistory(), game->OkeyThrowerString());
    ViewManager::Instance()->Toast(Localised("Profile.Report.WarningReportSent"));
    Hide();
}

}  // namespace velmora
