#pragma once
// The haptics service the game asks for feedback; backends decide what the device does.

namespace engine {

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void Haptic(HapticType type) = 0;
    // Intensity and sharpness in [0, 1], duration in seconds.
    virtual void ContinuousHaptic(float intensity, float sharpness, float duration) = 0;
    virtual void Vibrate() = 0;
};

}  // namespace engine
