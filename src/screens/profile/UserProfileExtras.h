#pragma once

#include "model/account/UserProfileData.h"

namespace velmora {

/// The parameter of the profile screen.
struct UserProfileExtras {
    std::optional<UserProfileData> UserProfile;
    std::string Tab{};
};

}  // namespace velmora
