/*
 * Rereads the vibration switch whenever the device record is loaded or replaced, and passes
 * patterns to the device only while it is on; Test goes there directly.
 */
#include "core/VibrationManager.h"

#include "core/DeviceServices.h"
#include "core/StorageManager.h"

namespace velmora {

void VibrationManager::WhenEnabled() {
    Listen(StorageManager::OnSharedSettingsUpdated, [this] {
        _isVibrationsEnabled = StorageManager::Instance()->StoredSwitch(SharedSwitch::Vibration).value_or(false);
    });
}

void VibrationManager::Test() const {
    DeviceServices::Vibration->Play({.Amplitude = 0.05f, .Frequency = 1, .Duration = 0.1f});
}

void VibrationManager::Play(HapticPattern pattern) const {
    if (_isVibrationsEnabled) DeviceServices::Vibration->Play(pattern);
}

}  // namespace velmora
