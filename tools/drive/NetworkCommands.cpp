// Commands that make the connection misbehave.
#include "drive/Driver.h"
#include "local_server/LocalServer.h"
#include "platform/Reachability.h"

namespace velmora {
namespace {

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

const DriverCommand Drop("drop", [](Driver& driver, DriverCommand::Arguments&) {
    driver.Server().Controls().DropConnections();
    driver.Frame();
    return Json::object();
});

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

}  // namespace
}  // namespace velmora
