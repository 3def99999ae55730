#pragma once

#include "model/friends/FriendRecords.h"

namespace velmora {

/// What may keep another player's invitation to a table from being shown, added by a feature from its own file:
///
///     const InvitationHold OnBreak([](const IncomingInvitation&) { return BreakManager::Instance()->IsOnBreak(); });
///
/// The table's dispatcher asks them once it has read an invitation that the player's own switch and seat let
/// through; one hold that answers true keeps it unseen, and it is not shown later.
class InvitationHold {
public:
    using Holds = bool (*)(const IncomingInvitation& invitation);

    explicit InvitationHold(Holds holds);

    static bool AnyHolds(const IncomingInvitation& invitation);
};

}  // namespace velmora
