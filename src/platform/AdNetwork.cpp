/*
 * Simulates loading and showing advertisements without a real network. Load waits, then hands its
 * callback either an advertisement or an error text. Showing one raises the static OnShow event
 * with an `end` function, and whoever listens calls that to decide how the showing ends.
 */
#include "platform/AdNetwork.h"

namespace velmora {
namespace {

using Ending = SimulatedAdNetwork::Ending;

class SimulatedAd : public FullScreenAd, public std::enable_shared_from_this<SimulatedAd> {
public:
    explicit SimulatedAd(AdFormat format) : _format(format) {}

    bool CanShow() const override { return !_wasShown; }

    void Show(std::function<void(const AdReward&)> whenRewarded) override {
        if (std::exchange(_wasShown, true)) return;
        _whenRewarded = std::move(whenRewarded);
        // The showing keeps the advertisement, so that a reward survives the game's dropping it meanwhile.
        const auto end = [self = shared_from_this()](Ending ending) { self->End(ending); };
        // With no listener this fails before Show returns, so handlers of OnFailed must be
        // attached before the call.
        if (!SimulatedAdNetwork::OnShow.HasListeners()) return end(Ending::Failed);
        SimulatedAdNetwork::OnShow.Raise({_format, end});
    }

private:
    void End(Ending ending) {
        // One showing reports one ending: OnFailed alone, or OnClosed, preceded by the reward if
        // it was watched out.
        if (std::exchange(_hasEnded, true)) return;
        if (ending == Ending::Failed) return OnFailed.Raise("The advertisement could not be played.");
        if (ending == Ending::WatchedOut && _whenRewarded) _whenRewarded({"reward", 1});
        OnClosed.Raise();
    }

    AdFormat _format;
    std::function<void(const AdReward&)> _whenRewarded;
    bool _wasShown = false;
    bool _hasEnded = false;
};

}  // namespace

void SimulatedAdNetwork::Initialize(std::function<void()> whenDone) {
    Later(0s, std::move(whenDone));
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId, LoadCallback whenDone) {
    // The id is a reference that may be gone after the wait, so only whether it was empty is
    // captured. Stock is read after the wait, so a change to the flags meanwhile still counts.
    Later(LoadTime, [format, isKnown = !adUnitId.empty(), whenDone = std::move(whenDone)] {
        if (!isKnown) return whenDone(nullptr, "Unknown ad unit.");
        const bool isInStock = format == AdFormat::Rewarded ? HasRewardedAds : HasInterstitials;
        if (!isInStock) return whenDone(nullptr, "No advertisement is available.");
        whenDone(std::make_shared<SimulatedAd>(format), {});
    });
}

Task<> SimulatedAdNetwork::Later(Seconds delay, std::function<void()> work) {
    // Even a delay of 0 s passes through the next frame, so a callback never runs inside the call
    // that asked for it.
    co_await NextFrame();
    co_await DelayUnscaled(delay);
    work();
}

}  // namespace velmora
