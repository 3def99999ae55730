#include "ui/View.h"

#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"

namespace velmora {
namespace {

std::map<ViewKey, const ViewEntry*>& Entries() {
    static std::map<ViewKey, const ViewEntry*> entries;
    return entries;
}

}  // namespace

void View::Show() {
    _shownAt = Clock::UnscaledTime();
    SetActive(true);
}

void View::Hide() {
    SetActive(false);
    OnViewHidden.Raise(_key);
}

void View::SetLayer() {
    const auto* canvas = Object()->GetInParent<Canvas>();
    if (canvas && canvas->SortingOrder() == 0) _layerId = ViewLayer::Page;
    if (canvas && canvas->SortingOrder() == 1) _layerId = ViewLayer::Popup;
}

namespace {

/// Whether a tap could work the button once it is in reach: nothing it lies under refuses taps.
bool MayBeTapped(const Button& button) {
    if (!button.IsEnabled() || !button.IsInteractable()) return false;
    for (const SceneObject* object = button.Object(); object; object = object->Parent()) {
        const auto* group = object->Get<CanvasGroup>();
        if (group && group->IsEnabled() && (!group->IsInteractable() || !group->BlocksRaycasts())) return false;
    }
    return true;
}

}  // namespace

bool View::HandleBack() {
    // As at rest: in the first frames of its opening a popup is still fading in, and the key would find no button.
    const auto controls = Input::ReachableControls(true);
    for (auto each = controls.rbegin(); each != controls.rend(); ++each) {
        auto* button = dynamic_cast<Button*>(each->Control);
        if (!button || button->Object()->Name() != "close" || !button->Object()->IsUnder(Object())) continue;
        button->Click();
        return true;
    }
    if (_layerId != ViewLayer::Popup) return false;
    // A panel that slides in has its button out of reach until it arrives.
    for (auto* button : Object()->GetAllInChildren<Button>()) {
        if (button->Object()->Name() != "close" || !button->Object()->IsActive() || !MayBeTapped(*button)) continue;
        button->Click();
        return true;
    }
    return true;
}

ViewEntry::ViewEntry(ViewKey key, View* (*addTo)(SceneObject&), Sample sample)
    : AddTo(addTo), MakeSample(std::move(sample)) {
    if (!Entries().emplace(key, this).second) Log::Error("Two screens have the key {}", ToString(key));
}

const std::map<ViewKey, const ViewEntry*>& ViewEntry::All() {
    return Entries();
}

}  // namespace velmora
