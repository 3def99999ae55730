/*
 * Lists the passing notices that are visible now, each with its name, its rectangle on the screen
 * and its object.
 */
#include "support/Overlays.h"

#include "engine/scene/Modifiers.h"
#include "ui/ViewManager.h"

namespace velmora {

std::vector<ShownOverlay> ShownPassingOver() {
    std::vector<ShownOverlay> shown;
    const auto* views = ViewManager::Instance();
    for (const ViewKey key : {ViewKey::Toast, ViewKey::GameToast, ViewKey::FriendRequest, ViewKey::IncomingInvitation,
                              ViewKey::FriendNotification}) {
        const View* view = views->GetView(key);
        if (!view->IsEnabled()) continue;
        const SceneObject* body = view->Object();
        if (key == ViewKey::Toast) body = body->Find("close_toast");
        if (key == ViewKey::GameToast) body = body->Find("table_toast");
        // The other three views have their body as first child.
        if (key != ViewKey::Toast && key != ViewKey::GameToast) body = body->Children().front();
        const CanvasGroup* group = body ? body->Get<CanvasGroup>() : nullptr;
        // A body at an alpha of 0.5 or less does not count as shown; one that was not found has no
        // group and is skipped.
        if (group && group->Alpha() > 0.5f && body->IsActive()) {
            shown.push_back({std::string(ToString(key)), body->ScreenRect(), body});
        }
    }
    return shown;
}

}  // namespace velmora
