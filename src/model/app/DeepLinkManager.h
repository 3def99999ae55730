#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/DeepLinks.h"

namespace velmora {

/// Redeems the coupon of a link such as velmora://coupon/CODE, as soon as there is a session to redeem it in.
class DeepLinkManager : public MonoSingleton<DeepLinkManager> {
public:
    void OnDeepLinkActivated(const std::string& link) const;

protected:
    void WhenAwake() override;

private:
    Task<> OnCustomSchemeUrlOpen(std::optional<DeepLinkOpenResult> result);
    Task<> WhenUserAuthorized();
    void ProcessDeepLink(const DeepLinkOpenResult& result) const;
    void ProcessDeepLinkUri(const std::optional<Uri>& uri) const;

    /// The link that waits for an authorisation; a newer one replaces it.
    std::optional<DeepLinkOpenResult> _deepLinkOpenResult;
};

}  // namespace velmora
