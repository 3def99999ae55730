#include "core/VibrationManager.h"

#include "core/DeviceServices.h"
#include "core/StorageManager.h"

namespace velmora {

void VibrationManager::WhenEnabled() {
    Listen(StorageManager::OnSharedSettingsUpdated, [this] {
        const auto& settings = StorageManager::Instance()->SharedSettings();
        _isVibrationsEnabled = settings && settings->Vibration;
    });
}

void VibrationManager::Test() const {
    DeviceServices::Vibration->Play({.Amplitude = 0.05f, .Frequency = 1, .Duration = 0.1f});
}

void VibrationManager::Play(HapticPattern pattern) const {
    if (_isVibrationsEnabled) DeviceServices::Vibration->Play(pattern);
}

}  // namespace velmora
