#include "ui/popups/ToastView.h"

#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layout.h"
#include "ui/LayoutAdapters.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const ViewRegistration<ToastView> ToastRegistration(ViewKey::Toast,
                                                    [] { return ToastExtras{Localised("Sample.Toast")}; });
const ViewRegistration<GameToastView> GameToastRegistration(ViewKey::GameToast,
                                                            [] { return ToastExtras{Localised("Sample.GameToast")}; });

/// Right of the table's league badge and under its header: where the table toast stands when no lane is lent.
constexpr float GameToastMargin = 150;
constexpr float GameToastTop = 122;
constexpr float GameToastWidth = 470;
/// In the table's lane it slides in only this far, so that it never crosses the seat beside the lane.
constexpr float LaneSlide = 40;
constexpr float ToastWidth = 1300;
constexpr float ToastTop = 150;
constexpr float LaneToastWidth = 560;
/// Beside a popup it wraps at this width first, and at the lane's where that finds no room.
constexpr float BesidePopupWidth = 900;
/// Where it stands in given room, it grows in from this size, and shrinks to it as it goes.
constexpr float GrowFrom = 0.9f;
/// Out of sight while it waits for room, but drawn, so that its pictures are painted by the time it appears; it lets
/// taps through meanwhile.
constexpr float Unseen = 0.001f;
/// How often, in frames, the room beside a popup is looked for again while the popup stays.
constexpr std::int64_t RoomCheckFrames = 15;
/// What the game says this soon after the player did something answers it: the server's reply to a tap, say.
constexpr Seconds AnswerTime = 5s;
/// Where a page of a long toast ends, and where the next begins.
constexpr std::string_view Ellipsis = "…";

float PixelsPerUnit() {
    return CanvasScalerAdapter::PixelsPerUnit();
}

}  // namespace

QueuedToastView::Stand QueuedToastView::Where() const {
    if (ViewManager::Instance()->TopPopup()) return Stand::BesidePopup;
    return OverlayLanes::IsOpen(OverlayLane::Messages) ? Stand::InLane : Stand::OwnPlace;
}

void QueuedToastView::WhenEnabled() {
    const auto* toast = Extras<ToastExtras>();
    if (toast && !IsAlreadyShown(toast->Message)) {
        _closeDelay = Present({*toast, AnsweredPopup()});
    } else {
        _closeDelay = After(0s, [this] { Hide(); });
    }
}

void QueuedToastView::WhenDisabled() {
    _closeDelay.Cancel();
    _animation.Kill();
    _queue.clear();
    _current.reset();
    _isPlaced = false;
    _hasAppeared = false;
    _rest.clear();
    _turnsPage = false;
    _roomBeside = nullptr;
    OverlayLanes::Leave(this);
}

// With no timer running the last toast is on its way out, and the new one takes its place. An urgent toast
// overtakes one that is not, and an answer to the player one that waits out of sight for room over their popup:
// one that was never in sight then comes next, and one already read is done.
void QueuedToastView::Reopened() {
    const auto* toast = Extras<ToastExtras>();
    if (!toast || IsAlreadyShown(toast->Message)) return;
    Said said{*toast, AnsweredPopup()};
    const bool overtakes = _current && ((said.Toast.AtOnce && !_current->Toast.AtOnce) || (said.Answers && !_isPlaced));
    if (_closeDelay.IsRunning() && !overtakes) {
        _queue.push_back(std::move(said));
        return;
    }
    if (_closeDelay.IsRunning()) {
        _closeDelay.Cancel();
        if (!_hasAppeared) _queue.push_front(*_current);
    }
    _closeDelay = Present(std::move(said));
}

const View* QueuedToastView::AnsweredPopup() {
    const View* popup = ViewManager::Instance()->TopPopup();
    const Seconds act = Input::LastActTime();
    if (!popup || act < popup->ShownAt() || Clock::UnscaledTime() - act > AnswerTime) return nullptr;
    return popup;
}

bool QueuedToastView::IsAlreadyShown(const std::string& message) {
    const auto* views = ViewManager::Instance();
    return std::ranges::any_of(std::array{ViewKey::Toast, ViewKey::GameToast}, [&](ViewKey key) {
        const auto* toast = dynamic_cast<const QueuedToastView*>(views->GetView(key));
        return toast && toast->IsEnabled() && toast->Holds(message);
    });
}

bool QueuedToastView::Holds(const std::string& message) const {
    return (_closeDelay.IsRunning() && _current && _current->Toast.Message == message) ||
           std::ranges::any_of(_queue, [&](const Said& queued) { return queued.Toast.Message == message; });
}

Task<> QueuedToastView::Present(Said said) {
    _current = said;
    const ToastExtras toast = std::move(said.Toast);
    _animation.Kill();
    _isPlaced = false;
    _hasAppeared = false;
    _turnsPage = false;
    _roomBeside = nullptr;
    // A toast cut off while it waited for room had let taps through.
    _container->SetBlocksRaycasts(true);
    ShowPage(toast.Message);
    if (Where() != Stand::OwnPlace) {
        // Measured where it will stand, and out of sight until there is room for it.
        _container->SetAlpha(Unseen);
        _container->SetBlocksRaycasts(false);
        if (Where() == Stand::InLane) OverlayLanes::Fit(OverlayLane::Messages, *_holder, LaneWidest(), 0);
        co_await NextFrame();
        co_await WaitUntil([this] { return _isPlaced || Where() == Stand::OwnPlace; });
    }
    _container->SetBlocksRaycasts(true);
    _animation = Appear().Unscaled();
    _hasAppeared = true;
    for (;;) {
        // Its time runs only while it is in sight: one that gives its place to what must be read at once gets it
        // back. Each page has the whole of it.
        for (Seconds left{toast.CloseDelay}; left > 0s && !_turnsPage;) {
            co_await NextFrame();
            if (_isPlaced) left -= Seconds(Clock::UnscaledDeltaTime());
        }
        _turnsPage = false;
        if (_rest.empty()) break;
        ShowPage(std::exchange(_rest, {}));
        _animation.Kill();
        _animation = Appear().Unscaled();
    }
    OnClickClose();
}

float QueuedToastView::LaneWidest() const {
    return _isWide ? Layout::Unbounded : _widest;
}

void QueuedToastView::ShowPage(std::string text) {
    _textMessage->SetText(text);
    _rest.clear();
    _isWide = false;
    _isPagedInLane = Where() == Stand::InLane;
    _pagedRoom = OverlayLanes::Room(OverlayLane::Messages);
    const auto lane = _isPagedInLane ? OverlayLanes::Width(OverlayLane::Messages, *_holder) : std::nullopt;
    _pageFrom = std::move(text);
    if (!lane) return;
    SceneObject& body = *_container->Object();
    const auto fits = [&](float width) {
        return OverlayLanes::FitsAlone(OverlayLane::Messages, {width, Layout::Measure(body, width).y}, *_holder);
    };
    if (fits(std::min(*lane, _widest))) return;
    _isWide = *lane > _widest;
    if (fits(*lane)) return;
    // A lane-full at a time, broken between words, rather than lie over what the lane keeps clear or wait for ever.
    std::vector<size_t> breaks;
    for (size_t at = _pageFrom.find(' '); at != std::string::npos; at = _pageFrom.find(' ', at + 1)) {
        breaks.push_back(at);
    }
    if (breaks.empty()) return;
    const auto upTo = [&](size_t words) { return _pageFrom.substr(0, breaks[words - 1]) + std::string(Ellipsis); };
    // The most words that fit, and at least one, which the lane then takes down as far as it must.
    size_t most = 1;
    for (size_t low = 1, high = breaks.size(); low <= high;) {
        const size_t middle = (low + high) / 2;
        _textMessage->SetText(upTo(middle));
        if (fits(*lane)) {
            most = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    _textMessage->SetText(upTo(most));
    _rest = std::string(Ellipsis) + _pageFrom.substr(breaks[most - 1] + 1);
}

void QueuedToastView::LateUpdate() {
    if (!_current) {
        if (OverlayLanes::Rides(this)) OverlayLanes::Leave(this);
        return;
    }
    const Stand where = Where();
    if (where != Stand::InLane && OverlayLanes::Rides(this)) OverlayLanes::Leave(this);
    if (where == Stand::InLane) {
        // Laid out for the lane once it stands there, and its words wrap anew when the window changes shape.
        if (!_hasAppeared && (!_isPagedInLane || OverlayLanes::Room(OverlayLane::Messages) != _pagedRoom)) {
            ShowPage(_pageFrom);
        }
        OverlayLanes::Fit(OverlayLane::Messages, *_holder, LaneWidest(), 0);
        _holder->SetScale(1);
        _isPlaced = OverlayLanes::Place(OverlayLane::Messages, this, *_holder, Claim());
    } else if (where == Stand::BesidePopup) {
        _holder->SetScale(1);
        _isPlaced = PlaceBesidePopup();
        // Until it has faded all the way out, so that the other toast does not come over it meanwhile.
        if (_isPlaced) OverlayLanes::StandsBeside(this, *_roomFound);
    } else {
        _isPlaced = true;
    }
    ShowPlaced();
}

void QueuedToastView::ShowPlaced() {
    if (!_hasAppeared || _animation.IsPlaying()) return;
    const float alpha = _container->Alpha();
    if (!_isPlaced && alpha > 0) _container->SetAlpha(0);
    if (_isPlaced && alpha < 1 && _closeDelay.IsRunning()) _container->SetAlpha(1);
}

bool QueuedToastView::PlaceBesidePopup() {
    const View* popup = ViewManager::Instance()->TopPopup();
    const std::int64_t frame = Clock::FrameCount();
    const bool isFresh =
        popup == _roomBeside && Screen::Size() == _roomScreen && frame < _roomFoundAt + RoomCheckFrames;
    if (!isFresh) {
        _roomBeside = popup;
        _roomScreen = Screen::Size();
        _roomFoundAt = frame;
        _roomFound.reset();
        const float perPixel = Object()->Size().y / Screen::Size().y;
        // As wide as its words at each width, so that it takes no more room than it shows.
        std::vector<Vec2> sizes;
        for (const float width : {std::max(BesidePopupWidth, _widest), _widest}) {
            _holder->SetWidth(Layout::Measure(*_container->Object(), width).x);
            sizes.push_back(_holder->Size() / perPixel);
        }
        // The page's lane first, where that is clear of the popup, so that it covers nothing of the page either.
        std::vector<Rect> within;
        if (const Rect lane = OverlayLanes::Room(OverlayLane::Messages); !lane.IsEmpty()) within.push_back(lane);
        const OverPopup over = _current && popup == _current->Answers ? OverPopup::Pictures : OverPopup::Nothing;
        _roomFound = OverlayLanes::ClearOf(*popup->Object(), sizes, WantedCentre(sizes.front()), over, within, this);
    }
    if (!_roomFound) return false;
    const float perPixel = Object()->Size().y / Screen::Size().y;
    _holder->SetWidth(_roomFound->Size.x * perPixel);
    const Vec2 origin = _holder->Parent()->ScreenRect().Min;
    _holder->Pin(Anchor::BottomLeft, (_roomFound->Min - origin) * perPixel);
    return true;
}

void QueuedToastView::OnClickClose() {
    // A tap on a page of a long toast turns to the next.
    if (!_rest.empty() && _hasAppeared && _closeDelay.IsRunning()) {
        _turnsPage = true;
        return;
    }
    _closeDelay.Cancel();
    if (_queue.empty()) {
        _animation.Kill();
        _animation = Vanish().Unscaled().OnComplete([this] { Hide(); });
        return;
    }
    Said next = std::move(_queue.front());
    _queue.pop_front();
    _closeDelay = Present(std::move(next));
}

void ToastView::Build(SceneObject& root) {
    const kit::Node body = kit::Row{kit::Paragraph(_textMessage), kit::Icon("close", 34, theme::color::Muted)}
                               .Name("close_toast")
                               .Background(theme::Panel.Rounded(44).Bordered(theme::color::Gold, 2))
                               .Pad({44, 22, 30, 24})
                               .Bind(_container)
                               .OnTap([this] { OnClickClose(); });
    _widest = LaneToastWidth;
    _holder = kit::Build(root, kit::Column{body}.Width(ToastWidth).At(Anchor::Top, {0, -ToastTop}));
}

Vec2 ToastView::WantedCentre(Vec2 size) const {
    const Vec2 screen = Screen::Size();
    return {screen.x / 2, screen.y - ToastTop * PixelsPerUnit() - size.y / 2};
}

// In its own place it pops; in a lane or beside a popup it only grows within the room it was given, for a pop swings
// past it over what that room keeps clear.
Tween ToastView::Appear() {
    const bool ownPlace = Where() == Stand::OwnPlace;
    if (ownPlace) {
        _holder->SetWidth(ToastWidth);
        _holder->Pin(Anchor::Top, {0, -ToastTop});
    }
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutSine))
        .Join(Tween::Scale(_container->Object(), 1, ShowDuration)
                  .From(ownPlace ? 0 : GrowFrom)
                  .Ease(ownPlace ? Ease::OutBack : Ease::OutQuart));
}

Tween ToastView::Vanish() {
    const bool ownPlace = Where() == Stand::OwnPlace;
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 0, HideDuration))
        .Join(Tween::Scale(_container->Object(), ownPlace ? 0 : GrowFrom, HideDuration)
                  .Ease(ownPlace ? Ease::InBack : Ease::InQuart));
}

void GameToastView::Build(SceneObject& root) {
    const kit::Node body = kit::Row{kit::Icon("info", 32, theme::color::Gold),
                                    kit::Paragraph(_textMessage, theme::Body.Sized(26)).Align(Anchor::Left)}
                               .Background(theme::Panel)
                               .Gap(12)
                               .Pad({18, 10, 24, 12})
                               .Name("table_toast")
                               .Bind(_container);
    _widest = GameToastWidth;
    _holder = kit::Build(root, kit::Column{body}
                                   .Width(GameToastWidth)
                                   .Align(Anchor::Left)
                                   .Pivot(Anchor::TopLeft)
                                   .At(Anchor::TopLeft, {0, -GameToastTop}));
}

Vec2 GameToastView::WantedCentre(Vec2 size) const {
    const Vec2 screen = Screen::Size();
    return Vec2{GameToastMargin * PixelsPerUnit(), screen.y - GameToastTop * PixelsPerUnit()} +
           Vec2{size.x, -size.y} / 2.0f;
}

Tween GameToastView::Appear() {
    auto* body = _container->Object();
    const bool ownPlace = Where() == Stand::OwnPlace;
    if (ownPlace) {
        _holder->SetWidth(GameToastWidth);
        _holder->Pin(Anchor::TopLeft, {0, -GameToastTop});
    }
    const float from = ownPlace ? -body->Size().x : -LaneSlide;
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutQuart))
        .Join(Tween::MoveX(body, ownPlace ? GameToastMargin : 0, ShowDuration).From(from).Ease(Ease::OutQuart));
}

Tween GameToastView::Vanish() {
    return Tween::Fade(_container, 0, HideDuration).Ease(Ease::OutQuart);
}

}  // namespace velmora
