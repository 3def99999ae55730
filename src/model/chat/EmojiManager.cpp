/*
 * Builds the table that maps an emoji's id to its sprite and motion, and answers lookups in it.
 * Build fills the list through AddEmoji, which refuses an id that is already present. Lookups walk
 * the list from its start and compare ids.
 */
#include "model/chat/EmojiManager.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace velmora {

void EmojiManager::Build(SceneObject&) {
    using enum EmojiTemplate::Motion;
    // The order of these calls is the order of the list and does not follow the ids: ThumbsDown
    // has id 40 but stands ninth. Moving a line therefore moves the emoji in the picker without
    // touching what is sent.
    AddEmoji(EmojiData::Angel, {"emoji/angel", Float});
    AddEmoji(EmojiData::Smile, {"emoji/smile", Bounce});
    AddEmoji(EmojiData::Pleading, {"emoji/pleading", Sway});
    AddEmoji(EmojiData::Angry, {"emoji/angry", Shake});
    AddEmoji(EmojiData::ScreamingInFear, {"emoji/screaming_in_fear", Shake});
    AddEmoji(EmojiData::Money, {"emoji/money", Bounce});
    AddEmoji(EmojiData::Clapping, {"emoji/clapping", Beat});
    AddEmoji(EmojiData::ThumbsUp, {"emoji/thumbs_up", Bounce});
    AddEmoji(EmojiData::ThumbsDown, {"emoji/thumbs_down", Bounce});
    AddEmoji(EmojiData::Bomb, {"emoji/bomb", Beat});
    AddEmoji(EmojiData::Fire, {"emoji/fire", Flicker});
    AddEmoji(EmojiData::Fish, {"emoji/fish", Sway});
    AddEmoji(EmojiData::Sleep, {"emoji/sleep", Float});
    AddEmoji(EmojiData::Sunglasses, {"emoji/sunglasses", Sway});
    AddEmoji(EmojiData::Cry, {"emoji/cry", Flicker});
    AddEmoji(EmojiData::HeartEyes, {"emoji/heart_eyes", Beat});
    AddEmoji(EmojiData::Party, {"emoji/party", Sway});
    AddEmoji(EmojiData::Horns, {"emoji/horns", Sway});
    AddEmoji(EmojiData::ExplodingHead, {"emoji/exploding_head", Shake});
    AddEmoji(EmojiData::RollEyes, {"emoji/roll_eyes", Float});
    AddEmoji(EmojiData::Think, {"emoji/think", Sway});
    AddEmoji(EmojiData::LaughJoy, {"emoji/laugh_joy", Shake});
    AddEmoji(EmojiData::BrokenHeart, {"emoji/broken_heart", Beat});
    AddEmoji(EmojiData::PartyPopper, {"emoji/party_popper", Beat});
    AddEmoji(EmojiData::FlexedBiceps, {"emoji/flexed_biceps", Flicker});
    AddEmoji(EmojiData::Rooster, {"emoji/rooster", Bounce});
    AddEmoji(EmojiData::Facepalm, {"emoji/facepalm", Sway});
    AddEmoji(EmojiData::Shrugging, {"emoji/shrugging", Bounce});
    AddEmoji(EmojiData::ShushingFace, {"emoji/shushing_face", Float});
    AddEmoji(EmojiData::ThinkingFace, {"emoji/thinking_face", Sway});
    AddEmoji(EmojiData::Unamused, {"emoji/unamused", Float});
    AddEmoji(EmojiData::Sad, {"emoji/sad", Float});
}

void EmojiManager::AddEmoji(int id, EmojiTemplate visual) {
    // The first definition wins. A duplicate is logged and dropped, so ids stay unique and a
    // lookup has one answer.
    if (TryGetEmojiTemplate(id)) return Log::Error("Emoji {0} already defined before.", id);
    _emojiList.push_back({id, std::move(visual)});
}

std::vector<EmojiTemplate> EmojiManager::EmojiTemplates() const {
    std::vector<EmojiTemplate> templates;
    // Copied in list order, so an index here belongs to the same emoji as in EmojiList.
    for (const EmojiData& emoji : _emojiList) templates.push_back(emoji.Template);
    return templates;
}

const EmojiTemplate* EmojiManager::TryGetEmojiTemplate(int id) const {
    const auto emoji = std::ranges::find(_emojiList, id, &EmojiData::Id);
    // The pointer leads into the vector, and a later AddEmoji may reallocate it, so it must not be
    // kept across one.
    return emoji == _emojiList.end() ? nullptr : &emoji->Template;
}

}  // namespace velmora
