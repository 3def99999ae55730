#pragma once

#include "platform/identity/SimulatedIdentity.h"

namespace velmora {

/// What the simulated services remember between runs. It holds no password and no token.
class SimulatedAccounts {
public:
    struct Account {
        FirebaseUser User;
        std::string Salt;
        std::string PasswordHash;
        bool IsVerified = false;

        void SetPassword(const std::string& password);
        bool HasPassword(const std::string& password) const;
    };

    /// A file that cannot be read is set aside, not overwritten.
    explicit SimulatedAccounts(std::filesystem::path file);
    /// Answers whether the file was written.
    bool Save() const;

    Account* FindById(const std::string& userId);
    /// Addresses match whatever their case.
    Account* FindByEmail(const std::string& email);

    std::vector<Account> Accounts;
    std::vector<SimulatedMail> Mailbox;
    // Who is signed in to each service; empty for nobody.
    std::string FacebookUserId;
    std::string FirebaseUserId;
    std::string AppleUserId;

private:
    void Load();

    std::filesystem::path _file;
};

}  // namespace velmora
