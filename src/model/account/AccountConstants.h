#pragma once

namespace velmora {

/// How a session was authorised, as the server numbers it in "auth_type".
struct AuthType {
    static constexpr int None = 0;
    static constexpr int Guest = 1;
    static constexpr int Facebook = 2;
    static constexpr int Firebase = 3;
};

/// The bits of the account's settings word.
struct AppSettings {
    static constexpr int SoundFX = 1;
    static constexpr int FriendRequests = 2;
    static constexpr int Music = 4;
    static constexpr int Vibration = 8;
    static constexpr int Notifications = 16;
    static constexpr int ChallengeRequests = 32;
    static constexpr int All = SoundFX | FriendRequests | Music | Vibration | Notifications | ChallengeRequests;
};

}  // namespace velmora
