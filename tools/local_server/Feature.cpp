/*
 * Collects the factories that features register by name, and makes a fresh set of features from
 * them for each server.
 */
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

// A static inside a function is made at the first call, so registrations that run before main find
// it ready in whatever order the source files are initialised.
std::multimap<std::string, Feature::Factory>& Factories() {
    static std::multimap<std::string, Feature::Factory> factories;
    return factories;
}

}  // namespace

void Feature::Register(std::string name, Factory factory) {
    Factories().emplace(std::move(name), factory);
}

std::vector<std::unique_ptr<Feature>> Feature::CreateAll(LocalServer& server) {
    std::vector<std::unique_ptr<Feature>> features;
    for (const auto& [name, create] : Factories()) {
        // The multimap keeps both of two equal names, so the clash is reported here, where a
        // caller can catch it, and not before main.
        if (Factories().count(name) > 1) throw std::logic_error(fmt::format("two features are named {}", name));
        Feature& feature = *features.emplace_back(create());
        feature._server = &server;
        feature._name = name;
    }
    return features;
}

Json& Feature::StateOf(Account& account) const {
    return account.Features.try_emplace(_name, Json::object()).first->second;
}

Json& Feature::SharedState() const {
    return _server->Accounts().Shared().try_emplace(_name, Json::object()).first->second;
}

}  // namespace velmora::server
