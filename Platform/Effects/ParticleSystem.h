#pragma once

#include "Engine/Objects/Component.h"

namespace engine {

// A particle effect. It plays while its object is shown (with playOnAwake) and stops when hidden;
// a non-looping effect ends after `duration` seconds of game time.
class ParticleSystem final : public Component {
public:
    void Play();
    void Stop();
    bool isPlaying() const;

    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool playOnAwake_ = true;
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playing_ = false;
    double startedAt_ = 0.0;  // game seconds
};

}  // namespace engine
