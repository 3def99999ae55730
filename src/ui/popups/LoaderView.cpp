#include "ui/popups/LoaderView.h"

#include "ui/animation/ViewAnimation.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

const ViewRegistration<LoaderView> Registration(ViewKey::Loader, [] { return Localised("Sample.Loader").Text(); });

}  // namespace

kit::Node Hourglass(float size) {
    std::vector<std::string> frames;
    for (int frame = 0; frame < 6; ++frame) frames.push_back(fmt::format("widgets/hourglass_{}", frame));
    return kit::Picture(frames.front(), size).With<UISpriteAnimation>(std::move(frames), 7.0f, 0.35s);
}

void LoaderView::Build(SceneObject& root) {
    ViewAnimation::Parts parts;
    root.Add<BoxCollider>();
    kit::Build(root, kit::Scrim().Bind(parts.Background));
    kit::Build(root, kit::Panel({Hourglass(), kit::Paragraph(_textMessage)}, theme::PopupPanel)
                         .Width(820)
                         .Gap(32)
                         .Pad(56)
                         .Bind(parts.Content));
    _viewAnimation = root.Add<ViewAnimation>(parts);
}

void LoaderView::WhenAddedToScene() {
    const auto* message = Extras<std::string>();
    _textMessage->SetText(message ? *message : "");
}

// Asked for again on its way out: the new wait must not be left unguarded.
void LoaderView::Reopened() {
    if (!_viewAnimation->IsHiding()) return;
    WhenAddedToScene();
    _viewAnimation->AnimateShow();
}

Task<> LoaderView::Close() {
    if (!IsEnabled()) co_return;
    // Closed in the frame of its first showing, there is nothing on screen to animate yet.
    if (!IsStarted()) co_return Hide();
    co_await _viewAnimation->AnimateHide();
}

}  // namespace velmora
