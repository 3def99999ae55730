#pragma once

#include "core/Localisation.h"
#include "core/Singleton.h"
#include "ui/Extras.h"
#include "ui/View.h"

namespace velmora {

/// Shows and hides every screen: at most one page, with popups stacked over it.
class ViewManager : public PersistentSingleton<ViewManager> {
public:
    /// What the manager asks of the layers above it; the application fills these in.
    struct Hooks {
        std::function<bool()> IsAdmin = [] { return false; };
        std::function<bool()> IsTester = [] { return false; };
        /// The parameter of the not-enough-chips popup for a player who needs that many in all; empty when the shop
        /// has no product that covers the gap.
        std::function<std::any(std::int64_t neededAmount)> OfferChips;
    };
    static Hooks Ask;

    /// Registered screens are built with the manager; `startingViewKey` is shown when it starts.
    explicit ViewManager(ViewKey startingViewKey = ViewKey::Unassigned) : _startingViewKey(startingViewKey) {}

    bool IsInitialized() const { return _isInitialized; }
    void Init() {}

    /// `extras` is held by value, and the screen asks for exactly its type: pass std::string, not a literal.
    void Show(ViewKey key, std::any extras = {}, bool remember = true);
    void Show(View* view, std::any extras = {}, bool remember = true);
    template <class T>
    void Show(bool remember = true) {
        if (auto* view = GetView<T>()) Show(view, {}, remember);
    }
    Task<> ShowDelayed(ViewKey key, float seconds, std::any extras = {}, bool remember = true);
    void ShowLast();
    void Hide(ViewKey key);
    void Hide(View* view) { view->Hide(); }
    bool IsOpen(ViewKey key) const;
    /// The open screens, topmost last.
    std::vector<View*> OpenViews() const;
    /// The topmost open popup of its own, which what passes over keeps clear of; null when there is none. A popup
    /// that is part of its page is none.
    const View* TopPopup() const;
    /// Hides everything and shows the login screen.
    void Restart();
    /// Raised by Restart, which ends the player's session: what a screen keeps of that player, a search or a draft,
    /// goes with it, so that the next one to sign in never sees it.
    static inline Event<> OnRestarted;

    View* GetView(ViewKey key) const;
    template <class T>
    T* GetView() const {
        for (auto* view : _views) {
            if (auto* found = dynamic_cast<T*>(view)) return found;
        }
        return nullptr;
    }

    void Alert(std::string title, std::string message, std::string acceptLabel = Localised("TAMAM"),
               Action acceptCallback = nullptr, std::optional<std::string> declineLabel = {},
               Action declineCallback = nullptr);
    void AlertUnclosable(std::string title, std::string message, std::string acceptLabel = "OK",
                         Action acceptCallback = nullptr, std::optional<std::string> declineLabel = {},
                         Action declineCallback = nullptr);
    /// For administrators only.
    void TestAlert(std::string title, std::string message, std::string acceptLabel = "OK",
                   Action acceptCallback = nullptr, std::optional<std::string> declineLabel = {},
                   Action declineCallback = nullptr);

    void Toast(std::string message, float closeDelay = 2);
    /// For what must be read at once: it takes the place of a toast already up, which, if it was read, is done.
    void UrgentToast(std::string message);
    void ToastError(std::string message);
    /// Only while the table is open.
    void GameToast(std::string message);
    /// For testers only.
    void TestToast(std::string message);

    void ShowLoader(std::string message);
    void HideLoader();

    /// These answer the id under which the end of the flight is announced. Positions are in screen pixels.
    std::string CurrencyAdded(std::int64_t chips, int gems, bool showModal, Vec2 startPosition, bool currencyWasAdded,
                              CurrencyAddedLocation location = CurrencyAddedLocation::Default);
    std::string XpAdded(int xp, bool showModal, Vec2 startPosition, bool currencyWasAdded,
                        CurrencyAddedLocation location = CurrencyAddedLocation::Default);

    void RewardAdded(GenericReward singleReward, Action onComplete = nullptr);
    void RewardAdded(std::vector<GenericReward> rewardList, Action onComplete = nullptr);
    void RewardAdded(std::int64_t chips = 0, std::int64_t gems = 0, std::int64_t rewardTokens = 0,
                     std::int64_t challengePoints = 0, Action onComplete = nullptr);
    void RewardChipAdded(std::int64_t chips, Action onComplete);

    void NotEnoughChips(std::int64_t neededAmount);

    /// The root of the table's world objects.
    SceneObject* GameContainer() const { return _gameContainer; }
    void ShowGameContainer(bool isVisible) { _gameContainer->SetActive(isVisible); }
    void ToggleGameContainer() { ShowGameContainer(!_gameContainer->IsActiveSelf()); }
    /// A canvas over all screens, for what is no registered screen: system overlays and simulated vendor sheets.
    SceneObject* Overlay() const { return _overlay; }
    SceneObject* ScreenDebugger() const { return _screenDebugger; }
    void ToggleDebugger(bool isOn) { _screenDebugger->SetActive(isOn); }

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
    void Update() override;

private:
    /// A page that another has replaced, still drawn until that one is.
    bool IsLeaving(const View* view) const;
    View* Require(ViewKey key) const;
    std::string ShowCurrency(CurrencyAddedExtras extras);
    void OnBack();

    ViewKey _startingViewKey;
    std::vector<View*> _views;
    std::vector<View*> _pageLayer;
    std::map<ViewKey, View*> _viewMap;
    std::vector<View*> _history;
    std::vector<View*> _leavingPages;
    View* _arrivingPage = nullptr;
    View* _currentView = nullptr;
    SceneObject* _gameContainer = nullptr;
    SceneObject* _overlay = nullptr;
    SceneObject* _screenDebugger = nullptr;
    bool _isInitialized = false;
};

}  // namespace velmora
