#pragma once

#include "ui/Kit.h"

namespace velmora {

/// A ready reaction to a game's end: an emoji, a line, or the one a second after the other.
class EndGameChatButton : public Component {
public:
    /// The emoji, or 0, and the message.
    static inline Event<int, std::string> OnSelected;

    /// `message` is a text's key, or empty.
    EndGameChatButton(int emojiId, std::string message) : _emojiId(emojiId), _message(std::move(message)) {}

    Task<> OnClickButton();

protected:
    void Build(SceneObject& root) override;

private:
    int _emojiId;
    std::string _message;
};

/// The reactions that fit the player's result, which slide in from the right edge for a moment after a game.
class EndGameChatButtons : public Component {
public:
    static constexpr Seconds DelayAutoHide = 3s;
    static constexpr Seconds DurationShowHide = 0.5s;

    void AnimateShow();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    Task<> Present();
    /// Whether the bar, come to rest, would lie over a hand that is turned up beside a seat, or about to be.
    bool IsOverAHand() const;
    Tween SlideOut();
    void StopTweens();

    SceneObject* _bar = nullptr;
    Task<> _showing;
    /// Those turned up now, in the world.
    std::vector<Rect> _hands;
};

}  // namespace velmora
