#include "screens/settings/SettingsPlaces.h"

namespace velmora {
namespace {

auto& Registered() {
    static std::multimap<int, SettingsButton::Options> buttons;
    return buttons;
}

}  // namespace

SettingsButton::SettingsButton(int order, Options options) {
    Registered().emplace(order, std::move(options));
}

std::vector<const SettingsButton::Options*> SettingsButton::All() {
    std::vector<const Options*> all;
    for (const auto& [order, options] : Registered()) all.push_back(&options);
    return all;
}

}  // namespace velmora
