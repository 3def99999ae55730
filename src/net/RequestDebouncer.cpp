/*
 * Decides whether a command may go out now, by looking up its interval in a fixed table and
 * comparing that with the time of its last accepted sending; commands outside the table pass
 * unrecorded.
 */
#include "net/RequestDebouncer.h"

#include "net/ServerCommands.h"

namespace velmora {
namespace {

struct DebounceInterval {
    std::string_view Command;
    TimeSpan Length;
};

constexpr DebounceInterval DebounceIntervals[] = {
    {ServerCommands::InboxGet, 600s},
    {ServerCommands::UserGetFriendRequests, 120s},
    {ServerCommands::LeagueGetProgress, 120s},
    {ServerCommands::UserGetRewards, 120s},
};

}  // namespace

bool RequestDebouncer::CanSendRequest(const std::string& requestKey) {
    const auto* interval = std::ranges::find(DebounceIntervals, requestKey, &DebounceInterval::Command);
    if (interval == std::end(DebounceIntervals)) return true;

    const DateTime now = Clock::UtcNow();
    const auto last = _lastRequestTimes.find(requestKey);
    // Refuses only inside the interval: InboxGet accepted at 0 s is refused at 599 s and accepted
    // at 600 s.
    if (last != _lastRequestTimes.end() && now - last->second < interval->Length) return false;
    _lastRequestTimes[requestKey] = now;
    return true;
}

}  // namespace velmora
