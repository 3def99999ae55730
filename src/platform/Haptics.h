#pragma once

namespace velmora {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    LightImpact,
    HeavyImpact,
    RigidImpact,
    Failure,
    MediumImpact,
    SoftImpact,
    None
};

struct HapticPattern {
    /// From 0 to 1.
    float Amplitude = 0;
    /// From 0, a low rumble, to 1, a fine buzz.
    float Frequency = 0;
    /// In seconds.
    float Duration = 0;

    static HapticPattern Of(HapticPreset preset);
    bool operator==(const HapticPattern&) const = default;
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPattern pattern) = 0;
};

/// Rumbles a game controller, when one is attached.
class DesktopHaptics : public Haptics {
public:
    explicit DesktopHaptics(bool useControllers) : _useControllers(useControllers) {}
    void Play(HapticPattern pattern) override;

private:
    bool _useControllers;
};

}  // namespace velmora
