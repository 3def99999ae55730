/*
 * Offers ready-made haptic effects that share one private Play, where the switch is tested.
 */
#pragma once

#include "core/Singleton.h"
#include "platform/Haptics.h"

namespace velmora {

/// The game's haptic effects, all silenced by the player's vibration switch.
class VibrationManager : public MonoSingleton<VibrationManager> {
public:
    bool IsVibrationsEnabled() const { return _isVibrationsEnabled; }
    // Changes only the value in memory. The stored switch is untouched, and the next
    // OnSharedSettingsUpdated puts its value back here.
    void SetIsVibrationsEnabled(bool enabled) { _isVibrationsEnabled = enabled; }

    void Rigid() const { Play(HapticPattern::Of(HapticPreset::RigidImpact)); }
    void Heavy() const { Play(HapticPattern::Of(HapticPreset::HeavyImpact)); }
    void Selection() const { Play(HapticPattern::Of(HapticPreset::Selection)); }
    void Warning() const { Play(HapticPattern::Of(HapticPreset::Warning)); }
    void Success() const { Play(HapticPattern::Of(HapticPreset::Success)); }
    void LightImpact() const { Play(HapticPattern::Of(HapticPreset::LightImpact)); }
    void Vibrate(float seconds) const { Play({.Amplitude = 1, .Frequency = 0, .Duration = seconds}); }
    /// Plays whatever the switch says.
    void Test() const;

protected:
    void WhenEnabled() override;

private:
    void Play(HapticPattern pattern) const;

    // Off at first, so effects stay silent until the setter or the first settings event turns them
    // on.
    bool _isVibrationsEnabled = false;
};

}  // namespace velmora
