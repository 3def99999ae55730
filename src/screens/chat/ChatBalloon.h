#pragma once

#include "ui/Kit.h"

namespace velmora {

/// The text on one line; when it has more than `maxChars` characters, its beginning and "...", that long together.
std::string ChatExcerpt(std::string_view text, int maxChars);

/// A speech bubble that pops up for a moment. Its object's place is the tip of its tail.
class ChatBalloon : public Component {
public:
    static constexpr int MaxChars = 50;

    /// `tail` is the Anchor of the bubble at which the tail sits.
    explicit ChatBalloon(Vec2 tail = Anchor::Bottom, SoundKey sound = SoundKey::Pop) : _tail(tail), _sound(sound) {}

    void Show(std::string_view text);
    void Hide();

protected:
    void Build(SceneObject& root) override;
    void WhenDisabled() override { Tween::Kill(this); }

private:
    Vec2 _tail;
    SoundKey _sound;
    Text* _text = nullptr;
};

class ChatBalloonPrompt : public ChatBalloon {
public:
    explicit ChatBalloonPrompt(Vec2 tail = Anchor::Bottom) : ChatBalloon(tail, SoundKey::Notification) {}
};

}  // namespace velmora
