// One world step of a battle-like scene: radius-0 dynamic sensors (units)
// steering across the map, static trigger circles, projectiles added and
// removed every step. Our fixed-point world beside Box2D (float) stepping the
// same scene; both count begin and end contacts.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <deque>
#include <vector>

#include "platform/physics/World.h"

namespace naval {
namespace {

// Times one step of a generated scene in two physics worlds. Layout turns a fixed seed into
// integer bodies; each scene class keeps its own copy, converts tenths to its own number type and
// holds pointers to the movers it made. BM_WorldStep relies on both classes offering the same
// constructor, Step and Contacts. The scenes stay comparable because both draw random numbers in
// the same order, at construction and when Step replaces projectiles.
constexpr int kMapWidth = 100;
constexpr int kMapHeight = 60;
constexpr int kFrameRate = 30;
constexpr int kProjectilesPerStep = 2;

// The scene as plain integers, shared by both worlds.
struct Layout {
    struct Item {
        int x, y;    // tenths of a unit
        int vx, vy;  // tenths of a unit per second
        int radius;  // tenths; 0 for units and projectiles
    };
    std::vector<Item> units, triggers, projectiles;
    uint64_t seed = 0x9E3779B97F4A7C15ULL;

    // Linear congruential step, wrapping modulo 2^64. The shift drops the low 33 bits, which
    // repeat with short periods in such a generator; the remainder gives 0 to range - 1. The range
    // must be positive, as zero would divide by zero.
    int Next(int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<uint64_t>(range));
    }
    Item Projectile() {
        // Braces evaluate left to right, so the order of the four draws is fixed. Next(301) - 150
        // spans -150 to 150, up to 15 units a second either way.
        return {Next(kMapWidth * 10), Next(kMapHeight * 10), Next(301) - 150, Next(301) - 150, 0};
    }

    explicit Layout(int bodies) {
        // Integer division: 50 bodies give 5 triggers, 2 projectiles and 43 units; 300 give 30, 15
        // and 255.
        const int triggerCount = bodies / 10;
        const int projectileCount = bodies / 20;
        for (int i = 0; i < triggerCount; ++i) {
            triggers.push_back({Next(kMapWidth * 10), Next(kMapHeight * 10), 0, 0, 30 + Next(31)});
        }
        for (int i = 0; i < projectileCount; ++i) projectiles.push_back(Projectile());
        for (int i = triggerCount + projectileCount; i < bodies; ++i) {
            units.push_back({Next(kMapWidth * 10), Next(kMapHeight * 10), Next(81) - 40, Next(81) - 40, 0});
        }
    }
};

// Steering the units do between steps: turn back at the map edges.
template <typename Position>
void Bounce(Layout::Item& u, Position x, Position y, Position width, Position height) {
    // Turns only a unit still heading outwards. At x = -0.1, vx = -30 becomes 30; if the next step
    // still finds x below zero, vx stays, where a plain edge test would flip it back and hold the
    // unit outside.
    if ((x < Position{} && u.vx < 0) || (x > width && u.vx > 0)) u.vx = -u.vx;
    if ((y < Position{} && u.vy < 0) || (y > height && u.vy > 0)) u.vy = -u.vy;
}

class FixedScene {
public:
    explicit FixedScene(int bodies) : layout_(bodies), world_(Vector2d(FInt::Zero, FInt(-10))) {
        // Begin adds and end subtracts, so this counts open contacts, not all seen. The callbacks
        // capture this, so the scene must stay where it was built.
        world_.BeginContact = [this](physics::Contact&) { ++contacts_; };
        world_.EndContact = [this](physics::Contact&) { --contacts_; };
        for (const auto& t : layout_.triggers) {
            physics::Body* b = world_.CreateBody(physics::BodyType::Static);
            b->CreateFixture(physics::Shape::Circle(Tenths(t.radius)));
            b->SetSensor(true);
            b->SetPosition({Tenths(t.x), Tenths(t.y)});
        }
        // Same order as layout_.units, because Step pairs the two by index.
        for (const auto& u : layout_.units) units_.push_back(AddMover(u));
        for (const auto& p : layout_.projectiles) projectiles_.push_back(AddMover(p));
    }

    void Step() {
        for (size_t i = 0; i < units_.size(); ++i) {
            Layout::Item& u = layout_.units[i];
            const Vector2d p = units_[i]->Position();
            Bounce(u, p.x, p.y, FInt(kMapWidth), FInt(kMapHeight));
            units_[i]->SetLinearVelocity({Tenths(u.vx), Tenths(u.vy)});
        }
        // Replaces the oldest first and keeps the number constant. With 2 projectiles, a new one
        // lasts one step; with 15, seven or eight. The empty test protects front() in scenes of
        // fewer than 20 bodies.
        for (int i = 0; i < kProjectilesPerStep && !projectiles_.empty(); ++i) {
            world_.RemoveBody(projectiles_.front());
            projectiles_.pop_front();
            projectiles_.push_back(AddMover(layout_.Projectile()));
        }
        world_.Step(kDt);
    }
    int Contacts() const { return contacts_; }

private:
    static FInt Tenths(int v) { return FInt(v) / FInt(10); }
    physics::Body* AddMover(const Layout::Item& item) {
        physics::Body* b = world_.CreateBody(physics::BodyType::Dynamic);
        b->CreateFixture(physics::Shape::Circle(FInt::Zero));
        b->SetSensor(true);
        b->SetIgnoreGravity(true);
        b->SetLinearDrag(FInt(3));
        b->SetPosition({Tenths(item.x), Tenths(item.y)});
        b->SetLinearVelocity({Tenths(item.vx), Tenths(item.vy)});
        return b;
    }

    const FInt kDt = FInt::One / FInt(kFrameRate);
    Layout layout_;
    physics::World world_;
    std::vector<physics::Body*> units_;
    std::deque<physics::Body*> projectiles_;
    int contacts_ = 0;
};

class Box2DScene : public b2ContactListener {
public:
    explicit Box2DScene(int bodies) : layout_(bodies), world_(b2Vec2(0.0f, -10.0f)) {
        world_.SetContactListener(this);
        for (const auto& t : layout_.triggers) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(Tenths(t.x), Tenths(t.y));
            b2Body* b = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = Tenths(t.radius);
            b2FixtureDef fd;
            // Box2D clones the shape in CreateFixture, so a local circle is enough.
            fd.shape = &circle;
            fd.isSensor = true;
            b->CreateFixture(&fd);
        }
        for (const auto& u : layout_.units) units_.push_back(AddMover(u));
        for (const auto& p : layout_.projectiles) projectiles_.push_back(AddMover(p));
    }

    void Step() {
        for (size_t i = 0; i < units_.size(); ++i) {
            Layout::Item& u = layout_.units[i];
            const b2Vec2 p = units_[i]->GetPosition();
            Bounce(u, p.x, p.y, static_cast<float>(kMapWidth), static_cast<float>(kMapHeight));
            // Needed even without a turn: damping scales velocity by about 1 / (1 + 3 / 30) = 0.91
            // a step, so 4.0 would drop to about 3.64 and keep falling.
            units_[i]->SetLinearVelocity(b2Vec2(Tenths(u.vx), Tenths(u.vy)));
        }
        for (int i = 0; i < kProjectilesPerStep && !projectiles_.empty(); ++i) {
            // Box2D reports EndContact for touching contacts of a destroyed body, so contacts_ can
            // fall here, before world_.Step.
            world_.DestroyBody(projectiles_.front());
            projectiles_.pop_front();
            projectiles_.push_back(AddMover(layout_.Projectile()));
        }
        world_.Step(1.0f / kFrameRate, 8, 3);
    }
    int Contacts() const { return contacts_; }

    void BeginContact(b2Contact*) override { ++contacts_; }
    void EndContact(b2Contact*) override { --contacts_; }

private:
    static float Tenths(int v) { return static_cast<float>(v) / 10.0f; }
    b2Body* AddMover(const Layout::Item& item) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(Tenths(item.x), Tenths(item.y));
        def.linearVelocity.Set(Tenths(item.vx), Tenths(item.vy));
        def.gravityScale = 0.0f;
        def.linearDamping = 3.0f;
        b2Body* b = world_.CreateBody(&def);
        b2CircleShape point;
        point.m_radius = 0.0f;
        b2FixtureDef fd;
        fd.shape = &point;
        fd.isSensor = true;
        // A circle of radius 0 has no area, so this adds no mass; the mover travels by its set
        // velocity.
        fd.density = 1.0f;
        b->CreateFixture(&fd);
        return b;
    }

    Layout layout_;
    b2World world_;
    std::vector<b2Body*> units_;
    std::deque<b2Body*> projectiles_;
    int contacts_ = 0;
};

template <typename Scene>
void BM_WorldStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) scene.Step();  // let contacts form
    for (auto _ : state) scene.Step();
    // Read after the last step. The library chooses the iteration count, so the two scenes may be
    // sampled at different moments.
    state.counters["touching"] = scene.Contacts();
}

BENCHMARK_TEMPLATE(BM_WorldStep, FixedScene)
    ->Name("PhysicsStep/FInt")
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WorldStep, Box2DScene)
    ->Name("PhysicsStep/Box2D")
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
