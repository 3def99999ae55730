#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/base/Clock.h"

namespace velmora {

/// Keeps a few chatty commands from going out more often than their intervals allow.
class RequestDebouncer : public MonoSingleton<RequestDebouncer> {
public:
    /// Records the sending when it answers true; a refusal does not push the window further.
    bool CanSendRequest(const std::string& requestKey);

private:
    std::map<std::string, DateTime> _lastRequestTimes;
};

}  // namespace velmora
