#include "ui/popups/ToastView.h"

#include "engine/scene/Camera.h"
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
constexpr float LeastGap = 12;

/// The standard popup's frame, with the title plate that stands half over its top edge, and its border and corners.
constexpr float TitlePlateOverhang = 48;
constexpr float FrameBorder = 3, FrameCorner = 40;

struct ToastPlace {
    Vec2 At;
    Vec2 Offset;
    float Width = ToastWidth;
};

/// Over a popup, the toast takes the room above its frame, or below it, where it covers neither the title nor the
/// buttons; in a wide window, the room beside it; over a large popup, the room above the frame beside its title. A
/// popup with a look of its own leaves it where it always is. `body` is the toast's size at its widest.
std::optional<ToastPlace> BesideTopPopup(const SceneObject& root, Vec2 body) {
    const float height = body.y;
    const View* top = ViewManager::Instance()->TopPopup();
    if (!top) return std::nullopt;
    const SceneObject* frame = top->Object()->Find("frame");
    if (!frame || !frame->IsActive()) {
        // A popup with a look of its own that names its title has it near the top: the toast goes under everything.
        const SceneObject* title = top->Object()->Find("title_plate");
        if (title && title->IsActive()) return ToastPlace{Anchor::Bottom, {0, LeastGap}};
        return std::nullopt;
    }
    const Vec2 screen = root.Size();
    const float unitsPerPixel = screen.y / Screen::Size().y;
    const Rect rect = frame->ScreenRect();
    const float above = screen.y - rect.Max().y * unitsPerPixel - TitlePlateOverhang;
    const float below = rect.Min.y * unitsPerPixel;
    const float beside = rect.Min.x * unitsPerPixel;
    if (above >= height + 2 * LeastGap) return ToastPlace{Anchor::Top, {0, -(above - height) / 2}};
    if (below >= height + 2 * LeastGap) return ToastPlace{Anchor::Bottom, {0, (below - height) / 2}};
    constexpr float NarrowestBeside = 300;
    if (beside >= NarrowestBeside + 2 * LeastGap) {
        // Halfway down, clear of the buttons that stand over the frame's corners.
        return ToastPlace{Anchor::Left, {LeastGap, 0}, std::min(beside - 2 * LeastGap, ToastWidth)};
    }
    // Only the title plate reaches up out of the frame, so there is more room above the frame beside it: on the left,
    // clear of the close button over the right hand corner.
    const SceneObject* title = frame->Find("title_plate");
    const float besideTitle = title ? title->ScreenRect().Min.x * unitsPerPixel - 2 * LeastGap : 0;
    const float aboveFrame = above + TitlePlateOverhang;
    if (body.x <= besideTitle && aboveFrame >= height + 2 * LeastGap) {
        return ToastPlace{Anchor::TopLeft, {LeastGap, -(aboveFrame - height) / 2}, besideTitle};
    }
    // Else a large popup keeps its title, and the toast stands inside its frame, clear of the lower border: one laid
    // across the border looks like a fault rather than a message.
    const float inside = rect.Size.x * unitsPerPixel - 2 * (FrameCorner + LeastGap);
    return ToastPlace{Anchor::Bottom, {0, below + FrameBorder + LeastGap}, std::min(inside, ToastWidth)};
}

}  // namespace

void QueuedToastView::WhenEnabled() {
    const auto* toast = Extras<ToastExtras>();
    if (toast && !IsAlreadyShown(toast->Message)) {
        _closeDelay = Present(*toast);
    } else {
        _closeDelay = After(0s, [this] { Hide(); });
    }
}

void QueuedToastView::WhenDisabled() {
    _closeDelay.Cancel();
    _animation.Kill();
    _queue.clear();
    _shown.reset();
    _isPlaced = false;
    OverlayLanes::Leave(this);
}

// With no timer running the last toast is on its way out, and the new one takes its place.
void QueuedToastView::Reopened() {
    const auto* toast = Extras<ToastExtras>();
    if (!toast || IsAlreadyShown(toast->Message)) return;
    if (_closeDelay.IsRunning()) {
        _queue.push_back(*toast);
    } else {
        _closeDelay = Present(*toast);
    }
}

bool QueuedToastView::IsAlreadyShown(const std::string& message) {
    const auto* views = ViewManager::Instance();
    return std::ranges::any_of(std::array{ViewKey::Toast, ViewKey::GameToast}, [&](ViewKey key) {
        const auto* toast = dynamic_cast<const QueuedToastView*>(views->GetView(key));
        return toast && toast->IsEnabled() && toast->Holds(message);
    });
}

bool QueuedToastView::Holds(const std::string& message) const {
    return (_closeDelay.IsRunning() && _shown == message) ||
           std::ranges::any_of(_queue, [&](const ToastExtras& queued) { return queued.Message == message; });
}

Task<> QueuedToastView::Present(ToastExtras toast) {
    _shown = toast.Message;
    _textMessage->SetText(toast.Message);
    _animation.Kill();
    _isPlaced = false;
    if (RidesLane()) {
        // Measured at the lane's width, and out of sight until the lane has room for it.
        _container->SetAlpha(0);
        OverlayLanes::Fit(OverlayLane::Messages, *_holder, _widest, 0);
        co_await NextFrame();
        co_await WaitUntil([this] { return _isPlaced || !RidesLane(); });
    }
    _animation = Appear().Unscaled();
    co_await DelayUnscaled(Seconds(toast.CloseDelay));
    OnClickClose();
}

void QueuedToastView::LateUpdate() {
    if (_shown && RidesLane()) {
        // Its words wrap anew when the window changes shape.
        OverlayLanes::Fit(OverlayLane::Messages, *_holder, _widest, 0);
        _isPlaced = OverlayLanes::Place(OverlayLane::Messages, this, *_holder);
    } else if (OverlayLanes::Rides(this)) {
        OverlayLanes::Leave(this);
    }
}

void QueuedToastView::OnClickClose() {
    _closeDelay.Cancel();
    if (_queue.empty()) {
        _animation.Kill();
        _animation = Vanish().Unscaled().OnComplete([this] { Hide(); });
        return;
    }
    ToastExtras next = std::move(_queue.front());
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

bool ToastView::RidesLane() const {
    return QueuedToastView::RidesLane() && ViewManager::Instance()->IsOpen(ViewKey::Table) &&
           !ViewManager::Instance()->TopPopup();
}

Tween ToastView::Appear() {
    if (!RidesLane()) {
        _holder->SetWidth(ToastWidth);
        const auto place =
            BesideTopPopup(*Object(), _container->Object()->Size()).value_or(ToastPlace{Anchor::Top, {0, -ToastTop}});
        _holder->Pin(place.At, place.Offset);
        _holder->SetWidth(place.Width);
    }
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutSine))
        .Join(Tween::Scale(_container->Object(), 1, ShowDuration).From(0).Ease(Ease::OutBack));
}

Tween ToastView::Vanish() {
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 0, HideDuration))
        .Join(Tween::Scale(_container->Object(), 0, HideDuration).Ease(Ease::InBack));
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

Tween GameToastView::Appear() {
    auto* body = _container->Object();
    const bool inLane = RidesLane();
    if (!inLane) _holder->Pin(Anchor::TopLeft, {0, -GameToastTop});
    const float from = inLane ? -LaneSlide : -body->Size().x;
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutQuart))
        .Join(Tween::MoveX(body, inLane ? 0 : GameToastMargin, ShowDuration).From(from).Ease(Ease::OutQuart));
}

Tween GameToastView::Vanish() {
    return Tween::Fade(_container, 0, HideDuration).Ease(Ease::OutQuart);
}

}  // namespace velmora
