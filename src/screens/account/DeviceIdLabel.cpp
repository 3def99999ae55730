/*
 * Shows the device id behind dots, uncovers or covers it at a tap, and covers it again whenever it
 * is enabled.
 */
#include "screens/account/DeviceIdLabel.h"

#include "model/account/UserManager.h"

namespace velmora {

void DeviceIdLabel::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Label(_text, _style), kit::Icon("visibility", 28)}.Gap(12).OnTap(
                           [this] { SetRevealed(!_isRevealed); }));
    root.SetName("device_id");
}

void DeviceIdLabel::WhenEnabled() {
    SetRevealed(false);
}

void DeviceIdLabel::SetRevealed(bool isRevealed) {
    _isRevealed = isRevealed;
    const std::string& id = UserManager::Instance()->DeviceId();
    // A 16-character id shows its first 4; the dots don't tell its length.
    _text->SetText(isRevealed ? id : id.substr(0, id.size() / 4) + "••••••••••••");
}

}  // namespace velmora
