/*
 * Turns haptic presets into patterns of strength, pitch and length, and plays a pattern on the
 * first attached controller. Play starts SDL's joystick subsystem on first need; if that fails,
 * this object stops trying for good.
 */
#include "platform/Haptics.h"

#include <SDL.h>

namespace velmora {

HapticPattern HapticPattern::Of(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.3f, 0.8f, 0.03f};
        case HapticPreset::Success: return {0.6f, 0.6f, 0.2f};
        case HapticPreset::Warning: return {0.8f, 0.3f, 0.25f};
        case HapticPreset::LightImpact: return {0.35f, 0.5f, 0.05f};
        case HapticPreset::HeavyImpact: return {1.0f, 0.1f, 0.15f};
        case HapticPreset::RigidImpact: return {0.8f, 1.0f, 0.04f};
        case HapticPreset::Failure: return {1.0f, 0.4f, 0.4f};
        case HapticPreset::MediumImpact: return {0.6f, 0.4f, 0.08f};
        case HapticPreset::SoftImpact: return {0.3f, 0.1f, 0.12f};
        // None, like a value outside the enumeration, yields the zero pattern.
        case HapticPreset::None: break;
    }
    return {};
}

void DesktopHaptics::Play(HapticPattern pattern) {
    if (!_useControllers) return;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        _useControllers = false;
        return;
    }
    if (SDL_NumJoysticks() <= 0) return;
    // It stays open until SDL quits: closing it would cut the rumble short.
    SDL_Joystick* controller = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
    // Opened only when no open handle was found, since each SDL_JoystickOpen adds a reference.
    if (!controller) controller = SDL_JoystickOpen(0);
    if (!controller) return;
    const auto motor = [&](float share) {
        // Clamped before the cast, as a float outside the integer's range has no defined
        // conversion.
        return static_cast<Uint16>(std::clamp(pattern.Amplitude * share, 0.0f, 1.0f) * SDL_MAX_UINT16);
    };
    const auto milliseconds = static_cast<Uint32>(std::clamp(pattern.Duration, 0.0f, 10.0f) * 1000);
    // Frequency divides the amplitude between the low and high motors. HeavyImpact, 1.0 at 0.1,
    // gives the low one about 90% of full strength and the high one 10%, for 150 ms.
    SDL_JoystickRumble(controller, motor(1 - pattern.Frequency), motor(pattern.Frequency), milliseconds);
}

}  // namespace velmora
