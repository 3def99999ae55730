#pragma once

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "model/table/TableScene.h"
#include "model/table/TableTypes.h"

namespace velmora {

/// The four seats: who is shown where, which are hidden, and whose turn it is. It follows the table model even while
/// the table screen is closed.
class AvatarController : public Component, public SeatAvatars {
public:
    AvatarSprite* GetAvatar(int uiPos) const { return _avatars.at(uiPos); }
    AvatarSprite* GetAvatarAtPos(int pos) const;
    bool IsEmptyAvatarsHidden() const { return _isEmptyAvatarsHidden; }

    AvatarSprite* GetAvatarAtUIPos(int uiPosition) override { return GetAvatar(uiPosition); }
    void ResetTurnTimer(int uiPosition) override;
    void ShowTurnTime(int uiPosition, float secondsLeft, bool inExtraTime) override;

protected:
    void Build(SceneObject& root) override;
    void WhenDestroyed() override;

private:
    void FollowTable();
    void OnGameActiveUpdated(bool wasActive, bool isActiveNow);
    void OnGameStarted();
    void OnTableSynced(bool isActive);
    void OnTableViewRemoved();
    /// Draws the table as it is now, whatever was shown before.
    void ShowTable();

    void UpdatePlayers(bool reset);
    void ClearUnmatchedAvatars();
    void HideEmptySeats();
    void RestoreAllAvatars();
    void PlaceSeats();
    void HighlightTurn();
    void PulseTeams();
    void HighlightWinner(int uiPos);
    void RemoveWinnerHighlight();

    std::array<AvatarSprite*, TableSeatCount> _avatars{};
    Graphic* _avatarHighlightShade = nullptr;
    Tween _pulse;
    bool _isEmptyAvatarsHidden = false;
};

}  // namespace velmora
