#pragma once

// What the table model needs of the screens. A screen plugs itself into GameManager when it wakes and takes itself out
// (by setting null) when it is destroyed. The model plays on with any of them missing.

namespace velmora {

class AvatarSprite;
class Card;

/// The four avatar places of the table screen; place 0 is the viewer's, at the bottom.
class SeatAvatars {
public:
    virtual AvatarSprite* GetAvatarAtUIPos(int uiPosition) = 0;
    /// A turn begins at that place: its timer shows full.
    virtual void ResetTurnTimer(int uiPosition) = 0;
    /// Every frame of that turn. The full length is TurnController::TotalSecondsLeft.
    virtual void ShowTurnTime(int uiPosition, float secondsLeft, bool inExtraTime) = 0;

protected:
    ~SeatAvatars() = default;
};

/// The bar that counts down the local player's own turn.
class TurnTimerBar {
public:
    virtual void Active(bool isActive) = 0;
    virtual void UpdateProgress(float secondsLeft, float totalSeconds) = 0;

protected:
    ~TurnTimerBar() = default;
};

/// The tutorial's script, which stands in for the server during the tutorial game.
class TutorialScript {
public:
    virtual bool InTutorialMode() const = 0;
    virtual void ActTakeFromDiscard(Card* tile) = 0;
    virtual void ExitTutorial() = 0;

protected:
    ~TutorialScript() = default;
};

}  // namespace velmora
