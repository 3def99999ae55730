#include "model/account/AvatarManager.h"

#include "engine/base/Assets.h"

namespace velmora {

void AvatarManager::Authorized(const Json& avatarArray) {
    // The default entry added next makes the list non-empty, so even a catalogue without one
    // readable entry counts as the first.
    if (!_avatarList.empty()) return;
    _avatarList.push_back(AvatarData::CreateDefault());
    for (const AvatarData& avatar : AvatarData::FromJArray(avatarArray)) {
        // The list already holds the default entry and those accepted so far, so the first of two
        // equal ids wins and no entry can replace the default.
        if (std::ranges::count(_avatarList, avatar.Id, &AvatarData::Id) > 0) continue;
        _avatarList.push_back(avatar);
        const std::string sprite = fmt::format("avatars/Avatar-{0}-200", avatar.Id);
        // An avatar without its art file stays in the list but gets the default picture.
        if (Assets::Exists("art/" + sprite + ".svg")) _sprites[avatar.Id] = sprite;
    }
    // Nobody can choose this one, so no catalogue lists it.
    _sprites.try_emplace(TutorialOpponentAvatar, fmt::format("avatars/Avatar-{0}-200", TutorialOpponentAvatar));
    Log::Info("There are {0} avatars.", _avatarList.size());
}

AvatarData AvatarManager::GetAvatarWithId(int avatarId) const {
    const auto found = std::ranges::find(_avatarList, avatarId, &AvatarData::Id);
    return found == _avatarList.end() ? AvatarData::CreateDefault() : *found;
}

std::string AvatarManager::GetSpriteForAvatar(int avatarId) const {
    const auto found = _sprites.find(avatarId);
    return found == _sprites.end() ? DefaultAvatarSprite : found->second;
}

}  // namespace velmora
