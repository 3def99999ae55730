#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene/SceneObject.h"

namespace velmora {

class Graphic;
class ParticleEmitter;
class WinnerCarpanAnimation;
class WinnerNameAnimation;
struct EndingResponse;

/// Presents a won game: a shade, the multiplier's count, the winner's banner, the payout and the other players' hands.
/// It also pays out a game that the opponents left. It fills the table screen.
class EndingAnimation : public Component {
public:
    /// The fixed part of the wait for the rack's count of multiplier tiles.
    static constexpr Seconds DelayAfterCarpans = 2.5s;

    /// Once for every game that a player won, after the table model has heard; true when it was cut short.
    static inline Event<bool> OnAnimationEnded;

protected:
    void Build(SceneObject& root) override;
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void LateUpdate() override;

private:
    using Ending = std::shared_ptr<EndingResponse>;

    Task<> OnGameFinished(Ending ending);
    Task<> ShadeTable(Ending ending);
    Task<> PresentWinner(Ending ending);
    Task<> ShowWinnerParticle(Ending ending);
    Task<> ShowHands(Ending ending);

    void OnPlayersLeftAndGameEnded();
    void OnOneTeamLeftAndGameEnded();
    void PayThoseWhoStayed(std::int64_t share);

    void PaySeat(int seat, std::int64_t chips);
    void ShowPotParticle(int uiPosition);
    void ShowCanakParticle(const EndingResponse& ending);
    void HideParticles();
    void StoreAvatarPositions();

    /// These three are by place on the screen.
    std::array<SceneObject*, 4> _avatarAttractors{};
    std::array<ParticleEmitter*, 4> _potParticles{};
    std::array<ParticleEmitter*, 4> _canakParticles{};
    Graphic* _tableShade = nullptr;
    WinnerNameAnimation* _winnerNameAnimation = nullptr;
    WinnerCarpanAnimation* _winnerCarpanAnimation = nullptr;
};

}  // namespace velmora
