#pragma once

#include <string>
#include <vector>

namespace velmora::http {

/// For tests: closes the connections kept for reuse, once no transfer runs, so that a test counts only its own sockets.
void ForgetConnections();

/// For tests: "HOST:PORT:ADDRESS[,ADDRESS...]" entries that stand in for looking those names up; none for the system's
/// lookup again.
void PinAddresses(std::vector<std::string> entries);

}  // namespace velmora::http
