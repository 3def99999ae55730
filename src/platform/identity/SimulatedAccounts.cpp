/*
 * Holds the simulated services' accounts, mailbox and signed-in ids in memory and mirrors them in
 * one JSON file. The constructor loads the file; from then on callers change the public fields
 * directly and must call Save, which writes the whole state anew. Load and Save have to agree on
 * the keys, since Load throws on a missing one.
 */
#include "platform/identity/SimulatedAccounts.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "platform/Files.h"
#include "platform/identity/Crypto.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t SaltBytes = 16;

bool SameAddress(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// Salt and hash change together, as HasPassword hashes with the stored salt. The same password set
// twice gives two different hashes.
void SimulatedAccounts::Account::SetPassword(const std::string& password) {
    Salt = Crypto::RandomHex(SaltBytes);
    PasswordHash = Crypto::HashPassword(password, Salt);
}

// An account made from a provider's credential has an empty hash, which no password matches, as a
// computed one has 64 characters.
bool SimulatedAccounts::Account::HasPassword(const std::string& password) const {
    return Crypto::HashPassword(password, Salt) == PasswordHash;
}

SimulatedAccounts::SimulatedAccounts(fs::path file) : _file(std::move(file)) {
    std::error_code error;
    // No file yet is a first run: everything stays empty and nothing is set aside.
    if (!fs::exists(_file, error) || Guarded("Reading the simulated accounts", [this] { Load(); })) return;
    // Becomes "simulated-identity.json.damaged", which leaves the name free for the next Save. The
    // error code keeps a failed rename from throwing.
    fs::rename(_file, fs::path(_file) += ".damaged", error);
}

void SimulatedAccounts::Load() {
    const Json saved = Json::parse(Files::Read(_file).value());
    for (const Json& entry : saved.at("accounts")) {
        Accounts.push_back({.User = {entry.at("id"), entry.at("name"), entry.at("email"), entry.at("provider")},
                            .Salt = entry.at("salt"),
                            .PasswordHash = entry.at("hash"),
                            .IsVerified = entry.at("verified")});
    }
    for (const Json& entry : saved.at("mailbox")) {
        using enum SimulatedMail::Purpose;
        Mailbox.push_back({entry.at("reset").get<bool>() ? ResetPassword : VerifyAddress, entry.at("to")});
    }
    FacebookUserId = saved.at("facebook");
    FirebaseUserId = saved.at("firebase");
    AppleUserId = saved.at("apple");
}

bool SimulatedAccounts::Save() const {
    Json saved = {{"facebook", FacebookUserId},
                  {"firebase", FirebaseUserId},
                  {"apple", AppleUserId},
                  {"accounts", Json::array()},
                  {"mailbox", Json::array()}};
    for (const Account& account : Accounts) {
        saved["accounts"].push_back({{"id", account.User.UserId},
                                     {"name", account.User.DisplayName},
                                     {"email", account.User.Email},
                                     {"provider", account.User.ProviderId},
                                     {"salt", account.Salt},
                                     {"hash", account.PasswordHash},
                                     {"verified", account.IsVerified}});
    }
    for (const SimulatedMail& mail : Mailbox) {
        saved["mailbox"].push_back({{"reset", mail.For == SimulatedMail::Purpose::ResetPassword}, {"to", mail.To}});
    }
    return Guarded("Saving the simulated accounts", [&] { Files::Replace(_file, saved.dump(1)); });
}

// The pointer leads into the vector, so it holds only until accounts are added or removed.
SimulatedAccounts::Account* SimulatedAccounts::FindById(const std::string& userId) {
    const auto found = std::ranges::find_if(Accounts, [&](const Account& a) { return a.User.UserId == userId; });
    return found == Accounts.end() ? nullptr : &*found;
}

SimulatedAccounts::Account* SimulatedAccounts::FindByEmail(const std::string& email) {
    const auto found =
        std::ranges::find_if(Accounts, [&](const Account& a) { return SameAddress(a.User.Email, email); });
    return found == Accounts.end() ? nullptr : &*found;
}

}  // namespace velmora
