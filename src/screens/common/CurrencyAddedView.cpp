#include "screens/common/CurrencyAddedView.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "model/account/UserManager.h"
#include "ui/ViewManager.h"
#include "ui/effects/CurrencyFlight.h"

namespace velmora {
namespace {

const ViewRegistration<CurrencyAddedView> Registration(ViewKey::CurrencyAddedView, [] {
    return CurrencyAddedExtras{.Chips = 25'000, .ShowModal = true, .StartPosition = Screen::Size() / 2.0f};
});

/// Clear of the chips' counter, for when both fly.
constexpr float GemCounterX = 400;

}  // namespace

void CurrencyAddedView::Build(SceneObject& root) {
    MovingXPAnimation* xp = nullptr;
    kit::Build(root, kit::Widget(_movingChipsAnimation, SpriteOf(CurrencyType::Chip)).Fill());
    kit::Build(root, kit::Widget(_movingGemsAnimation, SpriteOf(CurrencyType::Gem), GemCounterX).Fill());
    kit::Build(root, kit::Widget(xp).Fill());
    _movingXpAnimation = xp;
}

// It is never brought to the front, so its fixed place is above every popup that chips can fly out of.
void CurrencyAddedView::Initialize() {
    Object()->SetParent(ViewManager::Instance()->Overlay(), false);
    Object()->SetAsFirstSibling();
}

void CurrencyAddedView::WhenEnabled() {
    for (auto* flight : {_movingChipsAnimation, _movingGemsAnimation, _movingXpAnimation}) {
        Listen(flight->OnAnimationComplete, &CurrencyAddedView::OnFlightComplete);
    }
    const auto* extras = Extras<CurrencyAddedExtras>();
    _extras = extras ? *extras : CurrencyAddedExtras{};
    _runInNextUpdate = true;
}

void CurrencyAddedView::WhenDisabled() {
    _finishing.Cancel();
    _unannounced.clear();
    _flights = 0;
}

void CurrencyAddedView::Reopened() {
    const auto* extras = Extras<CurrencyAddedExtras>();
    if (!extras) return;
    _unannounced.push_back(_runInNextUpdate ? std::exchange(_extras, *extras) : *extras);
}

void CurrencyAddedView::Update() {
    if (std::exchange(_runInNextUpdate, false)) Play();
}

void CurrencyAddedView::Play() {
    const auto& user = *UserManager::Instance();
    Fly(_movingChipsAnimation, user.Chips(), _extras.Chips);
    Fly(_movingGemsAnimation, user.Gems(), _extras.Gems);
    if (_flights == 0) Fly(_movingXpAnimation, user.Xp(), _extras.Xp);
    if (_flights > 0) return SoundManager::Play(SoundKey::ChipsAdded);

    Log::Error("This shouldn't happen!");
    _finishing = Finish();
}

void CurrencyAddedView::Fly(MovingCurrencyAnimation* flight, std::int64_t balance, std::int64_t amount) {
    if (amount <= 0) return;
    balance = std::max<std::int64_t>(balance, 0);
    // Neither end is negative or past the largest amount, whatever was spent meanwhile or the server sent.
    const auto from = _extras.CurrencyWasAdded ? balance - std::min(amount, balance) : balance;
    const auto to = _extras.CurrencyWasAdded ? balance : balance + std::min(amount, INT64_MAX - balance);
    flight->IsModalActive = _extras.ShowModal && _flights == 0;
    flight->Animate(_extras.StartPosition, from, to);
    ++_flights;
}

void CurrencyAddedView::OnFlightComplete() {
    if (--_flights == 0) _finishing = Finish();
}

Task<> CurrencyAddedView::Finish() {
    _unannounced.insert(_unannounced.begin(), _extras);
    while (true) {
        for (const auto& request : std::exchange(_unannounced, {})) {
            OnCurrencyAnimationFinished.Raise(request.CurrencyAddedLocation, request.AnimationId);
        }
        if (_unannounced.empty()) break;
        // A listener made a request of its own, and doesn't know its id until it has returned.
        co_await NextFrame();
    }
    _finishing = {};
    Hide();
}

}  // namespace velmora
