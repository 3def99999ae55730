#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Task.h"

namespace velmora {

enum class AdFormat { Interstitial, Rewarded };

struct AdReward {
    std::string Type;
    double Amount = 0;
};

/// A loaded advertisement, good for one showing. Dropping it destroys it.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual bool CanShow() const = 0;
    /// `whenRewarded` is called, before OnClosed, for a rewarded one that was watched out.
    virtual void Show(std::function<void(const AdReward&)> whenRewarded) = 0;

    Event<> OnClosed;
    Event<std::string> OnFailed;
    /// Travels with the network's own reward notice to the game server.
    std::string ServerSideCustomData;
};

/// The advertising network. It answers on a later frame, on the main thread.
class AdNetwork {
public:
    /// Without an advertisement, the text says why.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

    virtual ~AdNetwork() = default;

    virtual void Initialize(std::function<void()> whenDone) = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId, LoadCallback whenDone) = 0;
};

/// The desktop's network, whose advertisements are placeholders.
class SimulatedAdNetwork : public AdNetwork, public Trackable {
public:
    enum class Ending { WatchedOut, ClosedEarly, Failed };

    /// An advertisement that wants the screen.
    struct Showing {
        AdFormat Format = AdFormat::Rewarded;
        /// Only the first call counts.
        std::function<void(Ending)> End;
    };

    /// A showing that nobody listens for fails.
    static inline Event<Showing> OnShow;
    /// While false, every load of that format fails.
    static inline bool HasInterstitials = true;
    static inline bool HasRewardedAds = true;
    static constexpr Seconds UsualLoadTime = 0.6s;
    /// How long a load takes.
    static inline Seconds LoadTime = UsualLoadTime;

    void Initialize(std::function<void()> whenDone) override;
    void Load(AdFormat format, const std::string& adUnitId, LoadCallback whenDone) override;

private:
    Task<> Later(Seconds delay, std::function<void()> work);
};

}  // namespace velmora
