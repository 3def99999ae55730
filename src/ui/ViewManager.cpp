/*
 * Creates the game's screens, shows and hides them, passes the back key down through them, and
 * offers short calls for common popups. Build makes one object per registered entry, and
 * WhenStarted then initialises and indexes them; until that is done, showing or hiding by key does
 * nothing. Opening a screen ends in the Show that takes a View, which keeps the history, the
 * stacking and the change of pages. A replaced page may wait in _leavingPages, still drawn but no
 * longer counted as open, until Update hides it.
 */
#include "ui/ViewManager.h"

#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/draw/Renderer.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "ui/LayoutAdapters.h"
#include "ui/SpriteManager.h"
#include "ui/popups/LoaderView.h"

namespace velmora {
namespace {

constexpr float GameToastDelay = 1.5f;

// Decides the canvas that Build puts a screen in, and through that its layer: SetLayer reads Page
// from sorting order 0 and Popup from 1. A new page has to be named here, or it is treated as a
// popup.
bool IsPage(ViewKey key) {
    return key == ViewKey::Login || key == ViewKey::Lobby || key == ViewKey::Table;
}

SceneObject* AddCanvas(SceneObject& parent, std::string name, int sortingOrder) {
    auto* object = parent.AddChild(std::move(name));
    object->Add<Canvas>(sortingOrder);
    object->Add<CanvasScalerAdapter>();
    return object;
}

}  // namespace

ViewManager::Hooks ViewManager::Ask;

void ViewManager::Build(SceneObject& root) {
    if (!IsTheInstance()) return;
    _gameContainer = root.AddChild("gameContainer", false);
    auto* pages = AddCanvas(root, "pages", 0);
    auto* popups = AddCanvas(root, "popups", 1);
    _overlay = AddCanvas(root, "overlay", 2);
    _screenDebugger = AddCanvas(root, "screenDebugger", 3);
    _screenDebugger->SetActive(false);
    _overlay->AddChild("gestureBlocker")->Add<BottomGestureBlocker>();
    root.Add<SpriteManager>();

    for (const auto& [key, entry] : ViewEntry::All()) {
        auto* object = (IsPage(key) ? pages : popups)->AddChild(std::string(ToString(key)), false);
        object->Fill();
        Guarded(object->Name(), [&] {
            auto* view = entry->AddTo(*object);
            view->_key = key;
            object->SetKeepsInput(!view->PassesOver());
            // Comes last, so that a screen whose set-up throws never enters _views and the later
            // loops don't meet it.
            _views.push_back(view);
        });
    }
}

// The layer must be set before it is tested for _pageLayer, and Initialize runs while _viewMap is
// still being filled.
void ViewManager::WhenStarted() {
    for (auto* view : _views) {
        view->SetLayer();
        Guarded(view->Object()->Name(), [view] { view->Initialize(); });
        view->Hide();
        if (view->LayerId() == ViewLayer::Page) _pageLayer.push_back(view);
        _viewMap[view->Key()] = view;
    }
    // Must precede the Show below: Require answers null until this is set, and the starting screen
    // would be dropped without a word.
    _isInitialized = true;
    ListenUntilDestroyed(Input::OnBack, &ViewManager::OnBack);
    if (_startingViewKey != ViewKey::Unassigned) Show(_startingViewKey);
}

View* ViewManager::GetView(ViewKey key) const {
    const auto found = _viewMap.find(key);
    return found == _viewMap.end() ? nullptr : found->second;
}

// Before start-up is done it answers null silently; afterwards an unknown key is logged as well.
View* ViewManager::Require(ViewKey key) const {
    if (!_isInitialized) return nullptr;
    auto* view = GetView(key);
    if (!view) Log::Error("key is not {}. {}", key == ViewKey::Unassigned ? "assigned" : "defined", ToString(key));
    return view;
}

void ViewManager::Show(ViewKey key, std::any extras, bool remember) {
    if (auto* view = Require(key)) Show(view, std::move(extras), remember);
}

// The extras are stored before the screen opens, since it reads them while opening. With
// `remember`, the screen shown last goes on the history, even if it has been hidden since.
void ViewManager::Show(View* view, std::any extras, bool remember) {
    Log::Info("Showing the screen {}", ToString(view->Key()));
    if (remember && _currentView) _history.push_back(_currentView);
    view->_extras = std::move(extras);
    // A page that is shown again while it is leaving must come off the list, or the next Update
    // would hide it.
    std::erase(_leavingPages, view);
    if (view->LayerId() == ViewLayer::Page) {
        // Hiding the table gives up the seat, which a player who has just changed tables must keep.
        const bool staysOpen = view->Key() == ViewKey::Table && view->IsActive();
        // While frames are drawn, a page stays on screen until the one that replaces it is drawn: it may wait for
        // its pictures, and nothing would be seen meanwhile.
        const bool isDrawing = Renderer::IsDrawingEveryFrame();
        // Pages in sight are put off to Update while frames are drawn; the others are hidden now.
        // That includes the requested page itself, unless it is the open table: hidden here, it
        // goes through a full Show below instead of Reopened.
        for (auto* page : _pageLayer) {
            if (page == view && staysOpen) continue;
            if (page != view && page->IsEnabled() && isDrawing) {
                // A page can still be leaving when the next change comes. With Lobby leaving for
                // Login, showing Table adds Login, and Lobby must not be listed twice.
                if (std::ranges::count(_leavingPages, page) == 0) _leavingPages.push_back(page);
            } else {
                page->Hide();
            }
        }
        _arrivingPage = view;
    }
    // Raised before it opens, so that a popup which it opens in turn ends up above it.
    if (view->Key() != ViewKey::CurrencyAddedView) view->Object()->SetAsLastSibling();
    // What passes over stays above a screen opened after it, in the order it came.
    if (!view->PassesOver()) {
        // OpenViews returns a sorted copy, so moving siblings doesn't disturb the loop, and
        // raising them from back to front keeps their order: Toast, Card, Alert becomes Alert,
        // Toast, Card.
        for (View* over : OpenViews()) {
            if (over->PassesOver() && over->Object()->Parent() == view->Object()->Parent()) {
                over->Object()->SetAsLastSibling();
            }
        }
    }
    if (view->IsActive()) {
        Guarded(view->Object()->Name(), [view] { view->Reopened(); });
    } else {
        view->Show();
    }
    _currentView = view;
}

// The key is looked up only after the wait, which is rounded down to a whole TimeSpan.
Task<> ViewManager::ShowDelayed(ViewKey key, float seconds, std::any extras, bool remember) {
    co_await Delay(std::chrono::floor<TimeSpan>(Seconds(seconds)));
    Show(key, std::move(extras), remember);
}

// Shows without remembering, or the screen being left would go on the history and two screens
// would alternate for ever. With a history of Lobby, Shop, the first call shows Shop and the
// second Lobby; both open with empty extras.
void ViewManager::ShowLast() {
    if (_history.empty()) return;
    auto* view = _history.back();
    _history.pop_back();
    Show(view, {}, false);
}

void ViewManager::Hide(ViewKey key) {
    if (auto* view = Require(key)) view->Hide();
}

// A leaving page is still enabled, so being enabled is not enough. An unknown key is simply not
// open, and nothing is logged.
bool ViewManager::IsOpen(ViewKey key) const {
    const auto* view = GetView(key);
    return view && view->IsEnabled() && !IsLeaving(view);
}

bool ViewManager::IsLeaving(const View* view) const {
    return std::ranges::count(_leavingPages, view) > 0;
}

// The list is emptied before the first Hide, so listeners that show another page in response can't
// change the list being walked.
void ViewManager::Update() {
    if (_leavingPages.empty() || (_arrivingPage && Renderer::IsWaiting(*_arrivingPage->Object()))) return;
    for (auto* page : std::exchange(_leavingPages, {})) page->Hide();
}

// Sorted from back to front, by canvas and then by place among siblings: (0, 9) comes before (1,
// 0), so the last one is topmost.
std::vector<View*> ViewManager::OpenViews() const {
    std::vector<View*> open;
    std::ranges::copy_if(_views, std::back_inserter(open),
                         [this](const View* view) { return view->IsEnabled() && !IsLeaving(view); });
    std::ranges::sort(open, {}, [](const View* view) {
        const auto* object = view->Object();
        return std::pair(object->GetInParent<Canvas>()->SortingOrder(), object->SiblingIndex());
    });
    return open;
}

// Goes from the topmost screen down and stops at the first that takes the key. It walks a copy,
// since a handler may open or close screens.
void ViewManager::OnBack() {
    const auto open = OpenViews();
    for (auto view = open.rbegin(); view != open.rend(); ++view) {
        if ((*view)->HandleBack()) return;
    }
}

const View* ViewManager::TopPopup() const {
    const auto open = OpenViews();
    const auto top = std::ranges::find_if(open.rbegin(), open.rend(), [](const View* view) {
        return view->LayerId() == ViewLayer::Popup && !view->PassesOver() && !view->IsPartOfPage();
    });
    return top == open.rend() ? nullptr : *top;
}

// All pages are hidden at once here, so the leaving list is cleared first, and Show then finds no
// page in sight to keep for Login. Listeners of OnRestarted run between the two, with the screens
// hidden.
void ViewManager::Restart() {
    _leavingPages.clear();
    for (auto* view : _views) view->Hide();
    OnRestarted.Raise();
    Show(ViewKey::Login);
}

void ViewManager::Alert(std::string title, std::string message, std::string acceptLabel, Action acceptCallback,
                        std::optional<std::string> declineLabel, Action declineCallback) {
    Show(ViewKey::Alert, AlertExtras{title, message, acceptCallback, declineCallback, acceptLabel, declineLabel, true});
}

// Differs from Alert only in the last field, false here.
void ViewManager::AlertUnclosable(std::string title, std::string message, std::string acceptLabel,
                                  Action acceptCallback, std::optional<std::string> declineLabel,
                                  Action declineCallback) {
    Show(ViewKey::Alert,
         AlertExtras{title, message, acceptCallback, declineCallback, acceptLabel, declineLabel, false});
}

void ViewManager::TestAlert(std::string title, std::string message, std::string acceptLabel, Action acceptCallback,
                            std::optional<std::string> declineLabel, Action declineCallback) {
    if (Ask.IsAdmin()) Alert("TEST: " + title, message, acceptLabel, acceptCallback, declineLabel, declineCallback);
}

void ViewManager::Toast(std::string message, float closeDelay) {
    Show(ViewKey::Toast, ToastExtras{std::move(message), closeDelay});
}

void ViewManager::UrgentToast(std::string message) {
    Show(ViewKey::Toast, ToastExtras{.Message = std::move(message), .AtOnce = true});
}

void ViewManager::ToastError(std::string message) {
    SoundManager::Play(SoundKey::Error);
    Toast(std::move(message));
}

// Dropped unless the table is open; a table that is leaving no longer counts.
void ViewManager::GameToast(std::string message) {
    if (IsOpen(ViewKey::Table)) Show(ViewKey::GameToast, ToastExtras{std::move(message), GameToastDelay});
}

void ViewManager::TestToast(std::string message) {
    if (Ask.IsTester()) Toast("TEST: " + message);
}

void ViewManager::ShowLoader(std::string message) {
    Show(ViewKey::Loader, std::move(message));
}

void ViewManager::HideLoader() {
    if (auto* loader = static_cast<LoaderView*>(Require(ViewKey::Loader))) loader->Close();
}

// Gives each call a fresh id, replacing one that the caller set. The extras are copied into Show,
// not moved, because the id is still needed for the answer.
std::string ViewManager::ShowCurrency(CurrencyAddedExtras extras) {
    extras.AnimationId = Random::Guid();
    Show(ViewKey::CurrencyAddedView, extras);
    return extras.AnimationId;
}

std::string ViewManager::CurrencyAdded(std::int64_t chips, int gems, bool showModal, Vec2 startPosition,
                                       bool currencyWasAdded, CurrencyAddedLocation location) {
    return ShowCurrency({.Chips = chips,
                         .Gems = gems,
                         .ShowModal = showModal,
                         .StartPosition = startPosition,
                         .CurrencyWasAdded = currencyWasAdded,
                         .CurrencyAddedLocation = location});
}

std::string ViewManager::XpAdded(int xp, bool showModal, Vec2 startPosition, bool currencyWasAdded,
                                 CurrencyAddedLocation location) {
    return ShowCurrency({.ShowModal = showModal,
                         .StartPosition = startPosition,
                         .CurrencyWasAdded = currencyWasAdded,
                         .CurrencyAddedLocation = location,
                         .Xp = xp});
}

void ViewManager::RewardAdded(GenericReward singleReward, Action onComplete) {
    RewardAdded(std::vector{std::move(singleReward)}, std::move(onComplete));
}

void ViewManager::RewardAdded(std::vector<GenericReward> rewardList, Action onComplete) {
    Show(ViewKey::Reward, RewardViewExtras{std::move(rewardList), std::move(onComplete)});
}

void ViewManager::RewardAdded(std::int64_t chips, std::int64_t gems, std::int64_t rewardTokens,
                              std::int64_t challengePoints, Action onComplete) {
    std::vector<GenericReward> rewards{{RewardCurrency::Chip, chips},
                                       {RewardCurrency::Gem, gems},
                                       {RewardCurrency::Key, rewardTokens},
                                       {RewardCurrency::ChallengePoint, challengePoints}};
    // Amounts of zero or less are left out: 500 chips, 0 gems, 2 tokens and 0 points give two
    // rewards.
    std::erase_if(rewards, [](const GenericReward& reward) { return reward.Reward <= 0; });
    RewardAdded(std::move(rewards), std::move(onComplete));
}

void ViewManager::RewardChipAdded(std::int64_t chips, Action onComplete) {
    RewardAdded(GenericReward{RewardCurrency::Chip, chips}, std::move(onComplete));
}

// The hook may be unset or may answer with an empty value; either way the shop opens instead, and
// the toast is shown after it so that it lies on top.
void ViewManager::NotEnoughChips(std::int64_t neededAmount) {
    if (auto offer = Ask.OfferChips ? Ask.OfferChips(neededAmount) : std::any{}; offer.has_value()) {
        Show(ViewKey::NotEnoughChips, std::move(offer));
        return;
    }
    Show(ViewKey::Shop);
    Toast(Localised("Yetersiz Çip"));
}

}  // namespace velmora
