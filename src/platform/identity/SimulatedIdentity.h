#pragma once

#include "platform/identity/IdentityServices.h"

namespace velmora {

/// The dialog that a real provider would put over the game.
struct SimulatedSignInPrompt {
    enum class Provider { Facebook, Apple };

    Provider From = Provider::Facebook;
    std::vector<std::string> AccountNames;
    /// Call it once; `account` is an index into the names and counts only on success.
    std::function<void(IdentityOutcome outcome, std::size_t account)> Answer;
};

/// A mail that a real service would have sent.
struct SimulatedMail {
    enum class Purpose { VerifyAddress, ResetPassword };

    Purpose For = Purpose::VerifyAddress;
    std::string To;

    bool operator==(const SimulatedMail&) const = default;
};

/// The other side of the desktop's identity services: their dialogs, their mailbox and their failures.
class SimulatedIdentity {
public:
    enum class Call {
        FacebookInitialize,
        FacebookProfile,
        FacebookFriends,
        Dependencies,
        Token,
        SignIn,
        CreateUser,
        SendMail,
        GameServices
    };

    /// A prompt that nobody listens for is cancelled.
    static inline Event<SimulatedSignInPrompt> OnPrompt;
    static inline Event<> OnMailboxChanged;

    /// The mails whose link has not been followed yet, oldest first.
    static std::vector<SimulatedMail> Mailbox();
    /// Follows a mail's link, which works once. A reset needs the new password.
    static void FollowLink(const SimulatedMail& mail, const std::string& newPassword = {});
    static void Discard(const SimulatedMail& mail);

    /// Makes the next call of that kind end in `outcome`.
    static void ForceNext(Call call, IdentityOutcome outcome);
    /// A desktop has no game service unless it is given a player.
    static void OfferGameServicesPlayer(GameServicesPlayer player);
};

}  // namespace velmora
