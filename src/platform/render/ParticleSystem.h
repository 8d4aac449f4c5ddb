#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

// Camera-facing particles shot from the object's position in a cone around
// its up direction, fading out over their life. Runs on scaled time.
class ParticleSystem final : public Component {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    ~ParticleSystem() override;

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.5f;
    Color startColor = Color::white();
    float emissionRate = 10.0f;  // per second
    float coneAngle = 25.0f;     // degrees
    float gravity = 0.0f;        // downwards acceleration
    int maxParticles = 200;

    void Play();
    void Stop();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void Seed(std::uint32_t s) { rng_.seed(s); }

    static const std::vector<ParticleSystem*>& all();
    static void RegisterType();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    std::vector<Particle> particles_;
    std::mt19937 rng_{12345u};
    float time_ = 0.0f;
    float pending_ = 0.0f;
    bool playing_ = false;
};

}  // namespace naval
