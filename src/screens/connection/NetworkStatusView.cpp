/*
 * Shows a banner at the top of the screen when the network is lost, restored or slow. Present is
 * the one way in: it ends the running presentation, blanks the three notices and starts the
 * coroutine for the new event. The notices sit inside _modal, so they are seen only while that
 * group is opaque too. A loss stays up until the next event, while the other two fade out by
 * themselves.
 */
#include "screens/connection/NetworkStatusView.h"

#include "net/NetworkManager.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr Seconds ModalFadeIn = 0.25s;
constexpr Seconds SlowFade = 0.5s;
constexpr Seconds RestoredStay = 1s;
constexpr Seconds SlowNoticeStay = 1.5s;
/// Over the lobby's balances, plus buttons and all, which stand a little right of the middle.
constexpr Vec2 BannerSize{700, 104};
constexpr float BannerShift = 90;

// `group` is a reference to the caller's member, which Bind fills with the notice's group.
kit::Node Notice(CanvasGroup*& group, std::string picture, std::string textKey) {
    return kit::Row{kit::Picture(std::move(picture), 76, 76), kit::Label(Localised(std::move(textKey)))}.Gap(18).Bind(
        group);
}

}  // namespace

void NetworkStatusView::Build(SceneObject& root) {
    root.Fill();
    kit::Build(root, kit::Box{Notice(_iconConnected, "connection/online", "NetworkStatus.Restored"),
                              Notice(_iconDisconnected, "connection/offline", "NetworkStatus.Lost"),
                              Notice(_slowNetworkGroup, "connection/slow", "NetworkStatus.Slow")}
                         .Size(BannerSize)
                         .At(Anchor::Top, {BannerShift, -28})
                         .Background(theme::Pill)
                         .Bind(_modal));
    _modal->SetAlpha(0);
    // Touches go through the banner to the screen beneath it.
    _modal->SetBlocksRaycasts(false);
}

void NetworkStatusView::WhenAwake() {
    // These last until destruction rather than for one showing, so an event can still reach
    // Present, which switches the object on.
    ListenUntilDestroyed(NetworkManager::OnNetworkLost, [this] { Present(&NetworkStatusView::ShowLost); });
    ListenUntilDestroyed(NetworkManager::OnNetworkRestored, [this] { Present(&NetworkStatusView::ShowRestored); });
    ListenUntilDestroyed(NetworkManager::OnNetworkSlow, [this] { Present(&NetworkStatusView::ShowSlow); });
}

void NetworkStatusView::Present(Task<> (NetworkStatusView::*presentation)()) {
    SetActive(true);
    // Without the cancel, an older coroutine could wake from its delay and fade out the newer
    // notice.
    _presentation.Cancel();
    for (auto* notice : {_iconConnected, _iconDisconnected, _slowNetworkGroup}) {
        Tween::Kill(notice);
        notice->SetAlpha(0);
    }
    _presentation = (this->*presentation)();
}

Task<> NetworkStatusView::ShowLost() {
    co_await FadeModal(1, ModalFadeIn).From(0);
    // There is no fade-out here, so the banner stays until another event calls Present.
    Tween::Fade(_iconDisconnected, 1, SlowFade);
}

Task<> NetworkStatusView::ShowRestored() {
    // The backdrop keeps its opacity, so the first sight of the network at start-up shows nothing.
    co_await Tween::Fade(_iconConnected, 1, SlowFade);
    co_await Delay(RestoredStay);
    FadeModal(0, SlowFade);
}

Task<> NetworkStatusView::ShowSlow() {
    // The notice is opaque at once and comes in with the backdrop: 0.25 s in, 1.5 s of stay, 0.5 s
    // out.
    _slowNetworkGroup->SetAlpha(1);
    co_await FadeModal(1, ModalFadeIn).From(0);
    co_await Delay(SlowNoticeStay);
    FadeModal(0, SlowFade);
}

Tween NetworkStatusView::FadeModal(float alpha, Seconds duration) {
    // Two fades on the same group would pull its alpha in different directions, so the earlier one
    // goes first.
    Tween::Kill(_modal);
    return Tween::Fade(_modal, alpha, duration);
}

}  // namespace velmora
