#pragma once

#include <string>

namespace velmora {

/// A user of the e-mail and Apple sign-in service.
struct FirebaseUser {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string ProviderId;

    bool IsValid() const { return !UserId.empty(); }
};

}  // namespace velmora
