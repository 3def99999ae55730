#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view ToString(NetworkReachability reachability);

/// What kind of network the device has. Main thread only.
class Reachability {
public:
    /// Cheap enough for every frame. A host on this machine needs no network and counts as on the local one.
    static NetworkReachability Towards(std::string_view host);
    /// Overrides what the system says, until called with nothing.
    static void Simulate(std::optional<NetworkReachability> state);
};

}  // namespace velmora
