#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

// Camera-facing particles shot from the object's position in a cone around
// its up direction. Over its life a particle goes from the start size to the
// end size and from the start colour to the end colour (by default the start
// colour fading out). Runs on scaled time. Usage:
//     auto* ps = go->AddComponent<ParticleSystem>();
//     ps->emissionRate = 30; ps->startLifetime = 0.6f; ps->startSpeed = 4;
//     ps->startSize = 0.4f; ps->endSize = 1.2f;
//     ps->startColor = {1, 0.8f, 0.3f, 1}; ps->SetEndColor({1, 0.2f, 0, 0});
//     ps->blend = ParticleSystem::Blend::Additive;  // fire and sparks
//     ps->texture = Resources::Load<Sprite>("Effects/Texture/Spark");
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

    enum class Blend { Alpha = 0, Additive = 1 };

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
    float endSize = -1.0f;  // below 0: the start size throughout
    Blend blend = Blend::Alpha;
    const Object* texture = nullptr;  // a Sprite or Texture2D; null draws soft dots

    // The colour a particle ends its life with; unset, the start colour fading out.
    void SetEndColor(Color c) {
        endColor_ = c;
        hasEndColor_ = true;
    }
    Color endColor() const {
        return hasEndColor_ ? endColor_ : Color{startColor.r, startColor.g, startColor.b, 0};
    }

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
    bool enabledBefore_ = false;
    bool hasEndColor_ = false;
    Color endColor_;
};

}  // namespace naval
