#pragma once

#include "model/lobby/LobbyRecords.h"
#include "model/table/TableData.h"
#include "ui/Kit.h"

namespace velmora {

class AvatarPicture;
class ChipLabel;

/// One side of a match: a player, or a reel of faces while one is being looked for.
class LobbyMatchMakingAvatar : public Component {
public:
    int PlId() const { return _plId; }
    void SetPlayer(const Player& player);
    void SetWaiting();
    void SetReady(bool isReady);
    /// The reel slows to a stop, and the player fades in over it.
    void MatchFound(const Player& player);
    void Reset();

protected:
    void Build(SceneObject& root) override;

private:
    Task<> ShowSearching();
    void RollStrips(float phase) const;

    AvatarPicture* _profileImage = nullptr;
    CanvasGroup* _pictureFade = nullptr;
    /// The reel in its ring, and the window of the reel, which holds the two strips.
    SceneObject* _strips = nullptr;
    SceneObject* _reel = nullptr;
    SceneObject* _iconReady = nullptr;
    Text* _textName = nullptr;
    ChipLabel* _textChips = nullptr;
    Task<> _searching;
    Tween _roll;
    int _plId = 0;
};

/// The V and the S, which fly in between the cards.
class MatchMakingVsAnimation : public Component {
public:
    void Animate();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { Animate(); }
    void WhenDisabled() override { _sequence.Kill(); }

private:
    SceneObject* _vLetter = nullptr;
    SceneObject* _sLetter = nullptr;
    SceneObject* _lightEffect = nullptr;
    Tween _sequence;
};

enum class MatchMakingState { Waiting, InCountdown };

/// Pairs the player with one opponent. Nothing opens it: the protocol has no matchmaking.
class LobbyMatchMaking : public Component {
public:
    static constexpr int CountdownSeconds = 10;
    static constexpr Seconds MatchWithBotDelay = 3s;

    void Show(const GameTemplateData& data);
    void MatchReady(const TableData& table);
    void ChangeState(MatchMakingState state);
    Task<> CloseForGame();
    void Hide() const { SetActive(false); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void WhenPlayerReady(int profileId);
    void OnClickLeave();
    void OnMatchNotFound() const;
    Task<> StartCountdown();
    void StopCountdown() const;
    void KillBotDelay() const { _virtualBotDelayedCall.Kill(); }
    Tween Announce(const Localised& text, Seconds punch) const;

    LobbyMatchMakingAvatar* _avatarSelf = nullptr;
    LobbyMatchMakingAvatar* _avatarOpponent = nullptr;
    Button* _buttonLeave = nullptr;
    Button* _buttonReady = nullptr;
    Text* _textStarting = nullptr;
    Text* _textTargetPoints = nullptr;
    ChipLabel* _chipLabelCost = nullptr;
    GameTemplateData _gameTemplateData;
    MatchMakingState _currentState = MatchMakingState::Waiting;
    Task<> _countdown;
    Tween _virtualBotDelayedCall;
    bool _isReady = false;
};

}  // namespace velmora
