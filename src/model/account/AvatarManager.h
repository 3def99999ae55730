#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "model/account/AvatarData.h"

namespace velmora {

/// The avatar catalogue, and the names of its pictures.
class AvatarManager : public MonoSingleton<AvatarManager> {
public:
    static constexpr int TutorialOpponentAvatar = 27;

    static constexpr int DefaultAvatarId = AvatarData::DefaultId;
    static constexpr const char* DefaultAvatarSprite = "avatars/Avatar-Default-200";
    /// For an empty seat that may be offered to a friend.
    static constexpr const char* InviteAvatarSprite = "avatars/Avatar-Invite-200";

    /// Only the first catalogue of the process counts.
    void Authorized(const Json& avatarArray);
    /// The default avatar first; empty until the first authorisation.
    const std::vector<AvatarData>& AvatarList() const { return _avatarList; }
    /// Both answer with the default avatar for an unknown id.
    AvatarData GetAvatarWithId(int avatarId) const;
    std::string GetSpriteForAvatar(int avatarId) const;

private:
    std::vector<AvatarData> _avatarList;
    std::map<int, std::string> _sprites;
};

}  // namespace velmora
