#pragma once

#include "ui/Extras.h"
#include "ui/View.h"

namespace velmora {

class MovingCurrencyAnimation;

/// Shows an amount arriving in the player's balance; opened by ViewManager::CurrencyAdded.
class CurrencyAddedView : public View {
public:
    /// Once for every request, with its location and id. One request is played at a time: those that it kept from
    /// playing are announced right after it.
    static inline Event<CurrencyAddedLocation, std::string> OnCurrencyAnimationFinished;

    void Initialize() override;
    void Reopened() override;
    bool HandleBack() override { return _extras.ShowModal; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Update() override;

private:
    void Play();
    void Fly(MovingCurrencyAnimation* flight, std::int64_t balance, std::int64_t amount);
    void OnFlightComplete();
    Task<> Finish();

    MovingCurrencyAnimation* _movingChipsAnimation = nullptr;
    MovingCurrencyAnimation* _movingGemsAnimation = nullptr;
    MovingCurrencyAnimation* _movingXpAnimation = nullptr;
    CurrencyAddedExtras _extras;
    std::vector<CurrencyAddedExtras> _unannounced;
    Task<> _finishing;
    int _flights = 0;
    bool _runInNextUpdate = false;
};

}  // namespace velmora
