#pragma once

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

struct SortingResult;

/// The small rack beside a seat on which a hand is shown for a moment when the game is over. It is centred on its
/// object, which it scales and switches on and off.
class AvatarIstakaPreview : public Component {
public:
    static constexpr int MaxCardsInRow = 10;
    /// In world units, when fully shown.
    static constexpr Vec2 Size{7.95f, 2.7f};

    /// Where a hand comes to lie in the world, and when it has gone: the piles under it step aside meanwhile.
    static inline Event<Rect> OnShown;
    static inline Event<Rect> OnHidden;

    void Show(const SortingResult& result);
    void Reset();

protected:
    void Build(SceneObject& root) override;
    /// What passes over the table keeps clear of the hand while it is shown.
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Rect WorldRect() const { return Rect::Around(Object()->WorldPosition(), Size); }
    void Vanished();

    SceneObject* _container = nullptr;
    std::optional<Rect> _shownAt;
    Tween _showTween;
};

}  // namespace velmora
