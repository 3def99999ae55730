// Commands that make the connection misbehave.
#include "drive/Driver.h"
#include "local_server/LocalServer.h"
#include "platform/Reachability.h"

namespace velmora {
namespace {

// An unknown word throws before anything is simulated, so the reachability stays as it was. The
// frame afterwards lets the game run once under the new state before the command answers.
const DriverCommand Network("network", [](Driver& driver, DriverCommand::Arguments& arguments) {
    using enum NetworkReachability;
    const std::map<std::string, NetworkReachability> states{
        {"none", NotReachable}, {"carrier", ReachableViaCarrierDataNetwork}, {"lan", ReachableViaLocalAreaNetwork}};
    const auto state = states.find(arguments.Word());
    if (state == states.end()) throw std::runtime_error("the network is none, carrier or lan");
    Reachability::Simulate(state->second);
    driver.Frame();
    return Json::object();
});

// Needs the in-process server: against an outside one Server() throws and nothing is dropped.
const DriverCommand Drop("drop", [](Driver& driver, DriverCommand::Arguments&) {
    driver.Server().Controls().DropConnections();
    driver.Frame();
    return Json::object();
});

// Any word but the two throws before the server's controls are touched or a frame is run.
const DriverCommand Connections("connections", [](Driver& driver, DriverCommand::Arguments& arguments) {
    const std::string choice = arguments.Word();
    if (choice == "refuse") {
        driver.Server().Controls().RefuseConnections();
    } else if (choice == "accept") {
        driver.Server().Controls().AcceptConnections();
    } else {
        throw std::runtime_error("connections are refused or accepted");
    }
    driver.Frame();
    return Json::object();
});

// The local server answers late from now on, as over a phone's network: `latency MILLISECONDS [JITTER]`.
const DriverCommand Latency("latency", [](Driver& driver, DriverCommand::Arguments& arguments) {
    const double latency = arguments.Number();
    // A jitter left out is 0 and replaces an earlier one: `latency 200 50` and then `latency 200`
    // ends with no jitter.
    const double jitter = arguments.IsEmpty() ? 0 : arguments.Number();
    // Asked as what is allowed, so that a NaN, which fails both comparisons, is refused too.
    const auto inRange = [](double milliseconds) { return milliseconds >= 0 && milliseconds <= 60'000; };
    if (!inRange(latency) || !inRange(jitter)) {
        throw std::runtime_error("the latency and its jitter are milliseconds from 0 to 60000");
    }
    // A reference to the running server's own options, written only after both numbers have
    // passed. Fractions are rounded, so 12.5 becomes 13 milliseconds.
    auto& options = driver.Server().Options();
    options.Latency = TimeSpan(std::lround(latency));
    options.Jitter = TimeSpan(std::lround(jitter));
    return Json::object();
});

}  // namespace
}  // namespace velmora
