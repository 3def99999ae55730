#pragma once

#include "core/Singleton.h"

namespace velmora {

/// An emoji's picture and the way it moves; screens/chat/EmojiImage.h brings one to life.
struct EmojiTemplate {
    enum class Motion { Bounce, Beat, Flicker, Float, Shake, Sway };

    std::string Sprite;
    Motion Moves = Motion::Bounce;
};

struct EmojiData {
    /// The ids on the wire.
    enum : int {
        Angel = 1,
        Smile = 2,
        Pleading = 3,
        Angry = 4,
        ScreamingInFear = 5,
        Money = 6,
        Sleep = 7,
        Sunglasses = 8,
        Clapping = 9,
        ThumbsUp = 11,
        Cry = 13,
        HeartEyes = 14,
        Party = 21,
        Bomb = 23,
        Horns = 24,
        ExplodingHead = 25,
        RollEyes = 26,
        Think = 27,
        LaughJoy = 28,
        Fire = 29,
        Fish = 30,
        FlexedBiceps = 31,
        PartyPopper = 32,
        Facepalm = 33,
        Shrugging = 34,
        Rooster = 35,
        ShushingFace = 36,
        ThinkingFace = 37,
        Unamused = 38,
        ThumbsDown = 40,
        BrokenHeart = 41,
        Sad = 42,
    };

    int Id = 0;
    EmojiTemplate Template;
};

/// The fixed catalogue of the emoji that players send at the table.
class EmojiManager : public MonoSingleton<EmojiManager> {
public:
    void AddEmoji(int id, EmojiTemplate visual);
    /// In the picker's order.
    const std::vector<EmojiData>& EmojiList() const { return _emojiList; }
    std::vector<EmojiTemplate> EmojiTemplates() const;
    /// Null for an id that has no emoji.
    const EmojiTemplate* TryGetEmojiTemplate(int id) const;

protected:
    void Build(SceneObject& root) override;

private:
    std::vector<EmojiData> _emojiList;
};

}  // namespace velmora
