#include "ui/popups/ToastView.h"

#include "engine/scene/Camera.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

std::any SampleToast() {
    return ToastExtras{Localised("Sample.Toast")};
}

const ViewRegistration<ToastView> ToastRegistration(ViewKey::Toast, SampleToast);
const ViewRegistration<GameToastView> GameToastRegistration(ViewKey::GameToast, SampleToast);

/// Right of the table's league badge and under its header, which the toast must not cover.
constexpr float GameToastMargin = 150;
constexpr float GameToastTop = 122;
constexpr float ToastWidth = 1300;
constexpr float ToastTop = 150;
/// At the table the top of the screen is the top seat's, and a toast takes the table toast's corner.
constexpr float TableToastWidth = 560;
constexpr float LeastGap = 12;

/// The table toast keeps its corner and a toast stands under it, so that neither hides the other.
float TableToastTop() {
    const auto* views = ViewManager::Instance();
    if (!views->IsOpen(ViewKey::GameToast)) return GameToastTop;
    const SceneObject* body = views->GetView(ViewKey::GameToast)->Object()->Find("table_toast");
    return body ? GameToastTop + body->Size().y + LeastGap : GameToastTop;
}

bool IsOverBareTable() {
    const auto* views = ViewManager::Instance();
    if (!views->IsOpen(ViewKey::Table)) return false;
    return std::ranges::none_of(views->OpenViews(), [](const View* view) {
        return view->LayerId() == ViewLayer::POPUP && view->Key() != ViewKey::Toast &&
               view->Key() != ViewKey::GameToast;
    });
}

/// The standard popup's frame, with the title plate that stands half over its top edge.
constexpr float TitlePlateOverhang = 48;

struct ToastPlace {
    Vec2 At;
    Vec2 Offset;
    float Width = ToastWidth;
};

/// Over a popup, the toast takes the room above its frame, or below it, where it covers neither the title nor the
/// buttons; in a wide window, the room beside it. A popup with a look of its own leaves it where it always is.
std::optional<ToastPlace> BesideTopPopup(const SceneObject& root, float height) {
    const auto open = ViewManager::Instance()->OpenViews();
    const auto top = std::ranges::find_if(open.rbegin(), open.rend(), [](const View* view) {
        return view->LayerId() == ViewLayer::POPUP && view->Key() != ViewKey::Toast &&
               view->Key() != ViewKey::GameToast;
    });
    if (top == open.rend()) return std::nullopt;
    const SceneObject* frame = (*top)->Object()->Find("frame");
    if (!frame || !frame->IsActive()) {
        // A popup with a look of its own that names its title has it near the top: the toast goes under everything.
        const SceneObject* title = (*top)->Object()->Find("title_plate");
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
    constexpr float NarrowestBeside = 400;
    if (beside >= NarrowestBeside + 2 * LeastGap) {
        return ToastPlace{Anchor::TopLeft, {LeastGap, -2 * LeastGap}, std::min(beside - 2 * LeastGap, ToastWidth)};
    }
    // A large popup keeps its title, and a snackbar's place costs it no more than a strip of its bottom edge.
    return ToastPlace{Anchor::Bottom, {0, LeastGap}};
}

}  // namespace

void QueuedToastView::WhenEnabled() {
    const auto* toast = Extras<ToastExtras>();
    _closeDelay = toast ? Present(*toast) : After(0s, [this] { Hide(); });
}

void QueuedToastView::WhenDisabled() {
    _closeDelay.Cancel();
    _animation.Kill();
    _queue.clear();
}

// With no timer running the last toast is on its way out, and the new one takes its place.
void QueuedToastView::Reopened() {
    const auto* toast = Extras<ToastExtras>();
    if (!toast) return;
    if (_closeDelay.IsRunning()) {
        _queue.push_back(*toast);
    } else {
        _closeDelay = Present(*toast);
    }
}

Task<> QueuedToastView::Present(ToastExtras toast) {
    _textMessage->SetText(toast.Message);
    _animation.Kill();
    _animation = Appear().Unscaled();
    co_await DelayUnscaled(Seconds(toast.CloseDelay));
    OnClickClose();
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
    _holder = kit::Build(root, kit::Column{body}.Width(ToastWidth).At(Anchor::Top, {0, -ToastTop}));
}

Tween ToastView::Appear() {
    _tableTop.reset();
    if (IsOverBareTable()) {
        FollowTableToast();
        _holder->SetWidth(TableToastWidth);
    } else {
        _holder->SetWidth(ToastWidth);
        const auto place =
            BesideTopPopup(*Object(), _container->Object()->Size().y).value_or(ToastPlace{Anchor::Top, {0, -ToastTop}});
        _holder->Pin(place.At, place.Offset);
        _holder->SetWidth(place.Width);
    }
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutSine))
        .Join(Tween::Scale(_container->Object(), 1, ShowDuration).From(0).Ease(Ease::OutBack));
}

// A table toast may come or go while this one is shown.
void ToastView::LateUpdate() {
    if (_tableTop) FollowTableToast();
}

void ToastView::FollowTableToast() {
    const float top = TableToastTop();
    if (std::exchange(_tableTop, top) != top) _holder->Pin(Anchor::TopLeft, {GameToastMargin, -top});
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
    // Narrow enough to stop short of the top seat in a 4:3 window.
    kit::Build(root, kit::Column{body}
                         .Width(470)
                         .Align(Anchor::Left)
                         .Pivot(Anchor::TopLeft)
                         .At(Anchor::TopLeft, {0, -GameToastTop}));
}

Tween GameToastView::Appear() {
    auto* body = _container->Object();
    return Tween::Sequence(this)
        .Append(Tween::Fade(_container, 1, ShowDuration).Ease(Ease::OutQuart))
        .Join(Tween::MoveX(body, GameToastMargin, ShowDuration).From(-body->Size().x).Ease(Ease::OutQuart));
}

Tween GameToastView::Vanish() {
    return Tween::Fade(_container, 0, HideDuration).Ease(Ease::OutQuart);
}

}  // namespace velmora
