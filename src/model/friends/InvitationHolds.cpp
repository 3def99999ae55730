/*
 * Collects hold functions and asks them in turn until one answers true; without any, nothing is
 * held.
 */
#include "model/friends/InvitationHolds.h"

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

// Created on first use, so global holds can register whatever order their files are initialised
// in.
std::vector<InvitationHold::Holds>& Registered() {
    static std::vector<InvitationHold::Holds> holds;
    return holds;
}

}  // namespace

InvitationHold::InvitationHold(Holds holds) {
    Registered().push_back(holds);
}

bool InvitationHold::AnyHolds(const IncomingInvitation& invitation) {
    return std::ranges::any_of(Registered(), [&](Holds holds) { return holds(invitation); });
}

}  // namespace velmora
