#pragma once

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

class ConfettiFX;
class Image;
class ParticleEmitter;
struct EndingResponse;

/// The banner that names the winner in the middle of the table, and breaks the çanak when the game did.
class WinnerNameAnimation : public Component {
public:
    /// The çanak has just been shown breaking.
    static inline Event<std::shared_ptr<EndingResponse>> OnCanakBrokenAnimationShown;

    /// Ends when the banner is hidden again, also after a cancellation. `smallCanak` is the header's, in screen pixels.
    Task<> ShowWinner(std::shared_ptr<EndingResponse> ending, Vec2 smallCanak);
    /// Centres the banner on a point of the screen.
    void PlaceAt(Vec2 screenPoint);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void Update() override;

private:
    using Ending = std::shared_ptr<EndingResponse>;

    void SetTexts(const EndingResponse& ending);
    Task<> Animate(Ending ending);
    Tween AnnounceName();
    Tween BreakCanak(const Ending& ending);
    void ResetAnimation();
    void OnAnimationCancelled(const Ending& ending);

    CanvasGroup* _darkener = nullptr;
    SceneObject* _stage = nullptr;
    Image* _rays = nullptr;
    SceneObject* _ribbon = nullptr;
    ParticleEmitter* _sparkles = nullptr;
    Text* _textWinnerName = nullptr;
    Text* _textWon = nullptr;
    SceneObject* _potContainer = nullptr;
    SceneObject* _wholeCanak = nullptr;
    CanvasGroup* _imageCanakBroken = nullptr;
    ParticleEmitter* _chipBurst = nullptr;
    ConfettiFX* _confetti = nullptr;

    Vec2 _smallCanakPosition{};
    Tween _sequence;
    Ending _endingResponse;
};

}  // namespace velmora
