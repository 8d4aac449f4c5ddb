/*
 * Emits particles and moves them frame by frame on the CPU. Update hands the frame time to
 * Simulate, which ages and moves the living particles, drops the expired ones and then, while
 * playing, calls Emit for the new ones. When frames go unseen, Update skips all that and advances
 * only the clock. Enabled systems are listed in a shared registry.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // Enabled again (a pooled effect handed out anew), a system that plays on awake starts over.
    if (enabledBefore_ && playOnAwake) {
        Clear();
        pending_ = 0.0f;
        Play();
    }
    enabledBefore_ = true;
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void ParticleSystem::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return Registry();
}

// Rewinds the clock only: living particles stay, and calling it while playing restarts the
// duration.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.0f;
}

// Ends the emission but not the particles, which Simulate carries on to the end of their lifetime.
void ParticleSystem::Stop() {
    playing_ = false;
}

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not
// postponed, and a count of zero or less adds none.
void ParticleSystem::Emit(int count) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vector3 origin = gameObject() ? transform()->position() : Vector3{};
    const Quaternion rot = gameObject() ? transform()->rotation() : Quaternion{};
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The square root spreads the directions about evenly over the cone's cross-section; a
        // plain random factor would crowd them at the axis. With coneAngle 25, a draw of 0.25
        // gives a tilt of 12.5 degrees, so a quarter of the particles fall within half the angle.
        const float tilt = coneAngle * kDeg * std::sqrt(unit(rng_));
        const float around = 2.0f * std::numbers::pi_v<float> * unit(rng_);
        const Vector3 dir{std::sin(tilt) * std::cos(around), std::cos(tilt),
                          std::sin(tilt) * std::sin(around)};
        Particle p;
        p.position = origin;
        // The direction is built around +y and turned by the object's rotation once, here. Moving
        // or turning the object later doesn't affect particles already emitted.
        p.velocity = (rot * dir) * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        // The lower bound on the lifetime avoids a division by zero when startLifetime is 0.
        const float life = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
        const Color end = endColor();
        // Blends from the system's present settings, not from values stored at birth, so changing
        // startColor or the end colour also recolours living particles.
        p.color = startColor + (end - startColor) * life;
        // With startSize 0.5 and endSize 1.5, a particle a quarter through its life has size 0.75.
        p.size = endSize < 0.0f ? startSize : startSize + (endSize - startSize) * life;
    }
    // Done before emitting, so expired particles free their places under maxParticles in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    time_ += dt;
    // The step that passes the duration emits nothing more. A looping system never gets here and
    // its clock just keeps growing.
    if (!loop && time_ > duration) {
        playing_ = false;
        return;
    }
    // Carries the fraction over between frames, or low rates would never emit. At 10 per second
    // and 0.016 s a frame adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    pending_ += emissionRate * dt;
    const int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    // Particles are only drawn: unseen frames make none, yet the system's own clock runs, so a
    // seen frame later shows it as far on as it would be.
    if (Engine::FramesUnseen()) {
        particles_.clear();
        pending_ = 0.0f;
        if (playing_ && dt > 0.0f) {
            time_ += dt;
            if (!loop && time_ > duration) playing_ = false;
        }
        return;
    }
    Simulate(dt);
}

void ParticleSystem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("endSize", &ParticleSystem::endSize);
    UiFields::ColorField("ParticleSystem", "startColor", &ParticleSystem::startColor);
    UiFields::Enum("ParticleSystem", "blend", &ParticleSystem::blend);
    ComponentRegistry::Field end;
    end.name = "endColor";
    end.parse = [](Component& c, std::string_view v, const RefResolver&) {
        Color col;
        if (!UiFields::ParseColor(v, col)) return false;
        static_cast<ParticleSystem&>(c).SetEndColor(col);
        return true;
    };
    end.copy = [](Component& d, const Component& s, const CloneMap&) {
        auto& dst = static_cast<ParticleSystem&>(d);
        const auto& src = static_cast<const ParticleSystem&>(s);
        // The flag goes along with the colour, so a clone of a system without an end colour still
        // fades out its own start colour.
        dst.hasEndColor_ = src.hasEndColor_;
        dst.endColor_ = src.endColor_;
    };
    UiFields::Add("ParticleSystem", std::move(end));
    // A resource path: "Effects/Texture/Spark".
    ComponentRegistry::Field tex;
    tex.name = "texture";
    tex.parse = [](Component& c, std::string_view v, const RefResolver&) {
        // A path that loads nothing fails the parse and keeps the previous texture.
        const Object* t = Resources::Load(v);
        if (t == nullptr) return false;
        static_cast<ParticleSystem&>(c).texture = t;
        return true;
    };
    tex.copy = [](Component& d, const Component& s, const CloneMap&) {
        static_cast<ParticleSystem&>(d).texture = static_cast<const ParticleSystem&>(s).texture;
    };
    UiFields::Add("ParticleSystem", std::move(tex));
}

}  // namespace naval
