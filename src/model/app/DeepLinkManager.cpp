/*
 * Takes links in two ways: OnDeepLinkActivated parses and acts at once, while a custom-scheme
 * opening waits out SettleDelay and acts only if the game is connected and authorised. Otherwise
 * the result is kept until WhenUserAuthorized picks it up. Both ways end in ProcessDeepLinkUri,
 * which acts on the `coupon` host and merely logs others.
 */
#include "model/app/DeepLinkManager.h"

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "model/account/UserActionEvents.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"

namespace velmora {
namespace {

/// Lets the game come to the front, or the lobby appear, before the reward does.
constexpr auto SettleDelay = 1s;

}  // namespace

void DeepLinkManager::WhenAwake() {
    if (const auto& link = Configuration::Current().LaunchLink; link.empty()) {
        Log::Warning("Launched without deep link.");
    } else {
        Log::Warning("Launched with deep link. {}", link);
    }
    Listen(UserActionEvents::WhenUserAuthorized, &DeepLinkManager::WhenUserAuthorized);
    Listen(DeviceServices::Links->OnCustomSchemeUrlOpen, &DeepLinkManager::OnCustomSchemeUrlOpen);
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& link) const {
    Log::Info("Deep link activated: {}", link);
    ProcessDeepLinkUri(Uri::Parse(link));
}

Task<> DeepLinkManager::OnCustomSchemeUrlOpen(std::optional<DeepLinkOpenResult> result) {
    if (!result) {
        Log::Warning("Deep link OnCustomSchemeUrlOpen: arg is null");
        co_return;
    }
    co_await Delay(SettleDelay);
    // Tested after the delay, not before it, since the session may come or go in the meantime.
    if (NetworkManager::Instance()->IsConnected() && UserManager::Instance()->IsAuthorized()) {
        ProcessDeepLink(*result);
    } else {
        _deepLinkOpenResult = std::move(result);
    }
}

Task<> DeepLinkManager::WhenUserAuthorized() {
    if (!_deepLinkOpenResult) co_return;
    co_await Delay(SettleDelay);
    // Taken out only after the delay, so a newer link that arrived meanwhile is the one used, and
    // a second authorisation within that second finds nothing left to redeem.
    if (const auto pending = std::exchange(_deepLinkOpenResult, std::nullopt)) ProcessDeepLink(*pending);
}

void DeepLinkManager::ProcessDeepLink(const DeepLinkOpenResult& result) const {
    Log::Warning("Processing deep link result: {}", result.Url.Text);
    ProcessDeepLinkUri(result.Url);
}

void DeepLinkManager::ProcessDeepLinkUri(const std::optional<Uri>& uri) const {
    Log::Warning("Processing deep link URI: {}", uri ? uri->Text : "");
    if (!uri) {
        Log::Info("Deep link URI is null.");
    } else if (uri->Host != "coupon") {
        Log::Info("Unknown deep link host: {}", uri->Host);
    } else {
        const auto code = uri->PathAndQuery.substr(1);
        Log::Info("Coupon code is: {}", code);
        UserServices::UseCoupon(code);
    }
}

}  // namespace velmora
