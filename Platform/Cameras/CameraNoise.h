#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"

namespace engine {

// The shake stage of a virtual camera, on the virtual camera's object: while its virtual camera is
// live, the real camera is shaken by amplitudeGain (0: still) at a rate scaled by frequencyGain.
class CameraNoise final : public Component {
public:
    float amplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float frequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }

    // The shake at `time` seconds, in the camera's own axes (x right, y up): deterministic, so a
    // run under the manual clock frames the same every time.
    Vector3 Offset(double time) const;

    void Reflect(Reflector& reflector) override;

private:
    float amplitudeGain_ = 0.0f;
    float frequencyGain_ = 1.0f;
};

}  // namespace engine
