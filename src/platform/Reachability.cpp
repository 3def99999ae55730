/*
 * Tells which kind of network the device has by listing its interfaces, at most once per
 * ScanInterval. Towards looks at the simulated state first, then at hosts on this machine, then at
 * the last scan, which all other hosts share.
 */
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/base/Clock.h"

namespace velmora {
namespace {

using enum NetworkReachability;

constexpr Seconds ScanInterval = 1s;

std::optional<NetworkReachability> simulated;

bool IsOnThisMachine(std::string_view host) {
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

bool CarriesTraffic(const ifaddrs& link) {
    // An interface can be listed without an address, so ifa_addr is tested for null before its
    // family is read.
    const bool hasAddress =
        link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6);
    return hasAddress && (link.ifa_flags & IFF_RUNNING) && !(link.ifa_flags & IFF_LOOPBACK);
}

bool IsModem(std::string_view name) {
    return name.starts_with("ww") || name.starts_with("rmnet");
}

NetworkReachability ScanInterfaces() {
    ifaddrs* links = nullptr;
    // Not being allowed to look is no reason to stop trying to connect.
    if (getifaddrs(&links) != 0) return ReachableViaLocalAreaNetwork;
    NetworkReachability best = NotReachable;
    for (const ifaddrs* link = links; link; link = link->ifa_next) {
        if (!CarriesTraffic(*link)) continue;
        // Relies on the enum's order, from none through carrier to local: with a modem and a cable
        // both running, the local network wins.
        best = std::max(best, IsModem(link->ifa_name) ? ReachableViaCarrierDataNetwork : ReachableViaLocalAreaNetwork);
    }
    freeifaddrs(links);
    return best;
}

}  // namespace

std::string_view ToString(NetworkReachability reachability) {
    // In the enum's order; at() throws for a value beyond it.
    constexpr std::array Names{"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"};
    return Names.at(static_cast<std::size_t>(reachability));
}

NetworkReachability Reachability::Towards(std::string_view host) {
    if (simulated) return *simulated;
    if (IsOnThisMachine(host)) return ReachableViaLocalAreaNetwork;

    static NetworkReachability scanned = NotReachable;
    // Zero makes the first call scan.
    static Seconds nextScan = 0s;
    if (Clock::UnscaledTime() >= nextScan) {
        scanned = ScanInterfaces();
        nextScan = Clock::UnscaledTime() + ScanInterval;
    }
    return scanned;
}

void Reachability::Simulate(std::optional<NetworkReachability> state) {
    simulated = state;
}

}  // namespace velmora
