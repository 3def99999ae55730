#pragma once

namespace velmora {

/// The three ways to open an account. One that lacks the identity it needs sends nothing.
class RegisterServices {
public:
    static void RegisterAsGuest();
    static void RegisterWithFacebook();
    static void RegisterWithFirebase();
};

}  // namespace velmora
