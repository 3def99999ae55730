/*
 * Declares the form for reporting a player and the row that offers one possible helper. The form
 * owns the choice; a row only shows a switch and announces its changes through a static event that
 * carries the player. Two numberings meet here and must be kept apart: dropdown positions inside
 * the form, and report types in what is sent.
 */
#pragma once

#include "model/account/UserProfileData.h"
#include "model/table/Player.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
class ChipLabel;
class SwitchToggle;

/// The kinds of report, as the server numbers them.
struct ReportType {
    static constexpr int ProfileImage = 1;
    static constexpr int Chat = 2;
    static constexpr int ChipTransfer = 3;
    static constexpr int TradingTiles = 4;
    static constexpr int Other = 5;
    static constexpr int ProfileName = 6;
};

/// One of the players who may have helped the reported one.
class ReportHelpingPlayer : public Component {
public:
    // Shared by all rows, so the form listens once, however many players are listed; the PlayerPtr
    // tells which row it was.
    static inline Event<PlayerPtr, bool> OnSelectionChanged;

    // Build reads the name and the id from the player, so the pointer must not be null.
    explicit ReportHelpingPlayer(PlayerPtr player) : _playerData(std::move(player)) {}

    const PlayerPtr& PlayerData() const { return _playerData; }
    void SetIsSelected(bool isSelected) const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    PlayerPtr _playerData;
    SwitchToggle* _switch = nullptr;
};

/// Reports a player, with the table's chat and okey discards as evidence.
class ProfileReportAbuseTab : public Component {
public:
    // Positions in the dropdown, counted from 0 in the order of its entries. A new entry in the
    // middle shifts those after it.
    static constexpr int ComplaintCategoryIndexNone = 0;
    static constexpr int ComplaintCategoryIndexProfilePicture = 1;
    static constexpr int ComplaintCategoryIndexProfileName = 2;
    static constexpr int ComplaintCategoryIndexAbusiveChat = 3;
    static constexpr int ComplaintCategoryIndexCheating = 4;
    static constexpr int ComplaintCategoryIndexTradingTiles = 5;

    void Show(const UserProfileData& profile);
    void Hide();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    int GetReportType() const;
    bool NeedsHelpingPlayer() const;
    void SetSelectedCategoryIndex(int index);
    void OnCategoryChanged(int index);
    void ListHelpingPlayers();
    void SelectHelpingPlayer(PlayerPtr player);
    void OnSelectionChanged(PlayerPtr player, bool isSelected);
    void Submit();

    UserProfileData _reportingPlayer;
    int _selectedCategoryIndex = ComplaintCategoryIndexNone;
    // Null while nobody is chosen, and again after each change of category.
    PlayerPtr _helpingPlayer;
    // Not owned: the rows belong to _rowContainer, and the list is valid only until its children
    // are destroyed.
    std::vector<ReportHelpingPlayer*> _rows;

    CanvasGroup* _fade = nullptr;
    Button *_buttonClose = nullptr, *_buttonSubmit = nullptr;
    Dropdown* _dropdown = nullptr;
    SceneObject *_helpingSection = nullptr, *_rowContainer = nullptr, *_nobodyNote = nullptr;
    Text* _textName = nullptr;
    ChipLabel* _chips = nullptr;
    AvatarPicture* _picture = nullptr;
};

}  // namespace velmora
