/*
 * Collects the buttons and switches that features declare in their own source files, and hands
 * them out sorted by order number. Both classes use the same templates, which keep one registry
 * for each Options type.
 */
#include "screens/settings/SettingsPlaces.h"

#include "core/StorageManager.h"

namespace velmora {
namespace {

template <class Options>
auto& Registered() {
    // Made on first use, so constants can register during static initialisation whichever source
    // file comes first. Equal orders keep the sequence in which they registered.
    static std::multimap<int, Options> registered;
    return registered;
}

template <class Options>
std::vector<const Options*> InOrder() {
    std::vector<const Options*> all;
    for (const auto& [order, options] : Registered<Options>()) all.push_back(&options);
    return all;
}

}  // namespace

SettingsButton::SettingsButton(int order, Options options) {
    Registered<Options>().emplace(order, std::move(options));
}

std::vector<const SettingsButton::Options*> SettingsButton::All() {
    return InOrder<Options>();
}

// The pointer stays valid as others register, since a multimap never moves its elements.
SettingsSwitch::SettingsSwitch(int order, Options options)
    : _options(&Registered<Options>().emplace(order, std::move(options))->second) {}

bool SettingsSwitch::IsOn() const {
    return IsOn(*_options);
}

bool SettingsSwitch::IsOn(const Options& options) {
    const auto* storage = StorageManager::Instance();
    return storage->StoredSwitch(options.Key).value_or(options.IsOnByDefault);
}

std::vector<const SettingsSwitch::Options*> SettingsSwitch::All() {
    return InOrder<Options>();
}

}  // namespace velmora
