/*
 * Hands the server's lucky wheel messages to LuckyWheelManager. Routes ties each server command to
 * a handler, and a separate authorise step passes on the wheel's part of that reply. The handlers
 * keep no state of their own.
 */
#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/Helpers.h"
#include "model/wheel/LuckyWheelManager.h"
#include "net/ServerCommands.h"

namespace velmora {
namespace {

void HandleSpinLuckyWheel(const Json& reply) {
    LuckyWheelManager::Instance()->LuckyWheelSpun(reply);
}

void HandleLuckyWheelProgressUpdated(const Json& push) {
    if (HasKey(push, "progress")) LuckyWheelManager::Instance()->UpdateProgress(push);
}

// A refusal is reported to the manager too, by a call that carries no amount, because "reward" is
// read only from a successful reply.
void HandleWatchLuckyWheelAd(const Json& reply) {
    if (Helpers::IsSuccess(reply)) {
        LuckyWheelManager::Instance()->WatchedFreeSpinAd(GetLong(reply, "reward"));
    } else {
        LuckyWheelManager::Instance()->FreeSpinAdRefused();
    }
}

void HandleMegaSpinPurchased(const Json& push) {
    // Without an id there is no purchase to name, so the push is dropped whole.
    if (!HasKey(push, "mega_spin_id")) return;
    LuckyWheelManager::Instance()->MegaSpinPurchased(GetInt(push, "mega_spin_id"), GetJArray(push, "user_mega_spins"));
}

const ReplyRoutes Routes{
    {ServerCommands::UserSpinLuckyWheel, HandleSpinLuckyWheel},
    {ServerCommands::UserLuckyWheelProgress, HandleLuckyWheelProgressUpdated},
    {ServerCommands::UserWatchLuckyWheelAd, HandleWatchLuckyWheelAd},
    {ServerCommands::IAPPurchasedMegaSpin, HandleMegaSpinPurchased},
};

const OnAuthorize Wheel(AuthorizeStep::LuckyWheel, [](const Json& reply) {
    // A reply without "lucky_wheel" leaves the manager as it was.
    if (const Json* wheel = TryGetJson(reply, "lucky_wheel")) LuckyWheelManager::Instance()->Authorized(*wheel);
});

}  // namespace
}  // namespace velmora
