/*
 * Plays a scripted scene of moving heroes and trigger circles, then compares the crossings and the
 * per-frame state hashes between runs and against pinned values. The remaining tests change one
 * body at a time and check that the hash follows, also when terms kept from an earlier hash are in
 * use. Every scene starts from a new engine and freshly written settings, so pointers into an
 * earlier scene must not be used after the next one is built.
 */
#include "battle/space/SpaceStateHash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "battle/common/StateHasher.h"
#include "battle/space/BattleStep.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/SpaceTestSupport.h"

namespace naval {
namespace {

using ::testing::ElementsAreArray;

// Heroes sailing through trigger circles, driven the way the lockstep frame
// drives them: the world steps, then the roles move, and every tenth frame
// the trigger manager tests distances. A projectile crosses the areas too,
// on a layer the settings keep away from them.
class SpaceScenarioTest : public testing::SpaceTest {
  protected:
    // The outcome of one playthrough: crossings in the order they fired and one hash per frame.
    // The fold chains those hashes in frame order, so a single number pins the whole run.
    struct Run {
        std::vector<std::string> events;
        std::vector<uint64_t> hashes;
        uint64_t folded = SpaceStateHash::Seed;
    };

    // The control points at the path inside the same object, so a Sailor must stay at one address
    // while its body is in use.
    struct Sailor {
        testing::FakePath path;
        testing::FakeControl control;
        BodyBehaviour* body = nullptr;
    };

    // Writes the settings before the engine starts and the world is initialised, because both
    // steps drop or replace what an earlier run left. The same switch value must give the same Run
    // each time.
    Run Play(bool useEngine) {
        nlohmann::json matrix(VantrelConfig::COLLISION_TOGGLES, false);
        for (const int layer : {3, 4, 7})
            matrix[static_cast<size_t>(VantrelConfig::FlagIndex(5, layer))] = true;
        WriteConfig(useEngine, {{"physics2DIgnoreMatrix", matrix}});
        StartEngine();
        VantrelManager::Init(2024);
        Physics2DWorldManager& world = *Physics2DWorldManager::instance;

        Run run;
        // The handlers fire long after this call has returned, so each holds its own copy of the
        // name; the run is shared by reference and collects from all three areas.
        const auto area = [&run](const std::string& name, Vector2d at, FInt radius, PhysicsLayer layer) {
            auto* b = GameObject::Create(name)->AddComponent<BodyBehaviour>();
            b->SetTriggerEvent(
                [&run, name](GameObject* o) { run.events.push_back(name + " enter " + o->name()); },
                [&run, name](GameObject* o) { run.events.push_back(name + " leave " + o->name()); });
            b->InitializeTrigger(nullptr, at, FSQuaternion::identity, layer, radius);
        };
        area("fountain", {FInt(0), FInt(0)}, FInt(3), PhysicsLayer::Fountain);
        area("box", {FInt(10), FInt(0)}, FInt(2), PhysicsLayer::DropBox);
        area("point", {FInt(5), FInt(8)}, FInt::FromDecimal("2.5"), PhysicsLayer::OccupyPoint);

        // Held by pointer because growing the vector would otherwise move the sailors and leave
        // the control and path pointers dangling.
        std::vector<std::unique_ptr<Sailor>> sailors;
        testing::FakeHeroes heroes;
        const auto hero = [&](const std::string& name, Vector2d from, std::vector<Vector2d> path, FInt speed,
                              int16_t group) {
            auto s = std::make_unique<Sailor>();
            s->path.points = std::move(path);
            s->control.path = &s->path;
            s->control.moveSpeed = speed;
            // An empty path leaves the hero standing, which also keeps FakePath from being asked
            // for a point it does not have.
            s->control.moving = !s->path.points.empty();
            s->body = GameObject::Create(name)->AddComponent<BodyBehaviour>();
            s->body->Initialize(from, PhysicsLayer::WarRoleHero, group, true);
            s->body->SetPlayerControl(&s->control);
            heroes.Add(static_cast<int>(heroes.order.size()), s->body);
            sailors.push_back(std::move(s));
        };
        const FInt tenth = FInt::EN1;
        // Along y = 0 anna cuts the fountain from x = -3 to 3 and the box from x = 8 to 12, but
        // passes 8 below the centre of the point, whose radius is 2.5.
        hero("anna", {FInt::FromDecimal("-10.05"), FInt(0)}, {{FInt(20), FInt(0)}}, FInt(3), 1);
        hero("bo", {FInt(5), FInt(30)}, {{FInt(5), FInt(15)}, {FInt(5), FInt(-10)}}, FInt(6), 2);
        hero("cy", {FInt(1), FInt(1)}, {}, FInt(3), 1);
        hero("dag", {FInt(40), FInt(40)}, {{FInt(-10), FInt(-8) + tenth}}, FInt::FromDecimal("4.5"), 2);
        TriggerManager::SetHeroRegistry(&heroes);

        auto* shot = GameObject::Create("shot")->AddComponent<BodyBehaviour>();
        shot->IsTrigger = true;
        // Its line y = -1 cuts both the fountain and the box, yet the expected crossings name no
        // shot: the ignored layers have to keep it out.
        shot->InitializeBall({FInt(-6), FInt(-1)}, PhysicsLayer::Bullet, FInt::Zero);

        // The order within a frame is part of what is pinned: step, moves, trigger test, then the
        // hash, which therefore already includes any crossing found in that frame.
        for (int frame = 1; frame <= 480; ++frame) {
            world.UpdateStep();
            for (auto& s : sailors) s->body->Move();
            shot->SetVelocity({FInt(2), FInt::Zero});
            if (frame % BattleStep::stepOver == 0) TriggerManager::GetInstance()->Logic();
            run.hashes.push_back(SpaceStateHash::Compute());
            run.folded = SpaceStateHash::Mix(run.folded, run.hashes.back());
        }
        // The registry is a local of this method, so the manager must let go of its pointer before
        // the return.
        TriggerManager::SetHeroRegistry(nullptr);
        return run;
    }
};

TEST_F(SpaceScenarioTest, BothEngineSwitchPathsSeeTheSameCrossings) {
    const Run on = Play(true);
    const Run off = Play(false);
    // The fountain's enter for cy comes first, since he starts at (1, 1), about 1.41 from its
    // centre and inside its radius of 3. He never moves, so no leave follows. bo sails down x = 5,
    // which crosses the point but stays 5 away from the centres of the fountain and the box.
    const std::vector<std::string> expected = {
        "fountain enter cy",   "fountain enter anna", "point enter bo",     "point leave bo",
        "fountain leave anna", "box enter anna",      "box leave anna",     "point enter dag",
        "point leave dag",     "fountain enter dag",  "fountain leave dag",
    };
    EXPECT_THAT(on.events, ElementsAreArray(expected));
    EXPECT_THAT(off.events, ElementsAreArray(expected));
}

// Two runs in one process show that nothing carries over from scene to scene; the pinned fold
// extends the comparison to other builds.
TEST_F(SpaceScenarioTest, FrameHashesRepeatExactlyAndArePinned) {
    for (const bool useEngine : {true, false}) {
        SCOPED_TRACE(useEngine);
        const Run first = Play(useEngine);
        const Run second = Play(useEngine);
        // Stops the test on unequal lengths, as the loop indexes both vectors by the first one's
        // size.
        ASSERT_EQ(first.hashes.size(), second.hashes.size());
        for (size_t i = 0; i < first.hashes.size(); ++i)
            ASSERT_EQ(first.hashes[i], second.hashes[i]) << "frame " << i + 1;
        // Pinned, so that another build type or compiler that computes one bit
        // differently is caught.
        const uint64_t pinned = useEngine ? 0x5ac033ce94868ca5ULL : 0x3ec7822362b0d6dcULL;
        // Printed before the check, so the new value can be read when an intended change to the
        // hash moves the pin. The two pins differ at least because the switch itself is hashed, as
        // 2 when on and 1 when off.
        std::printf("folded frame hashes, switch %s: 0x%016" PRIx64 "\n", useEngine ? "on" : "off",
                    first.folded);
        EXPECT_EQ(first.folded, pinned);
    }
}

// Each hash is compared with the one just before it, so every inequality answers for a single
// change. The last line hashes an unchanged world again to show that hashing does not alter what
// it reads.
TEST_F(SpaceScenarioTest, TheHashSeesPositionsHeadingsAndTriggerCounts) {
    InitWorld(false);
    auto* u = GameObject::Create("u")->AddComponent<BodyBehaviour>();
    u->Initialize({}, PhysicsLayer::WarRoleHero, 1, true);
    const uint64_t h0 = SpaceStateHash::Compute();
    // One raw unit is the smallest step an FInt can hold, so a hash that rounded or dropped low
    // bits would fail here.
    u->SetPosition({FInt::FromRaw(1), FInt::Zero});
    const uint64_t h1 = SpaceStateHash::Compute();
    u->SetAngle(FInt::FromRaw(1));
    const uint64_t h2 = SpaceStateHash::Compute();
    u->OnSyncedTriggerEnter(GameObject::Create("v"));
    const uint64_t h3 = SpaceStateHash::Compute();
    EXPECT_NE(h0, h1);
    EXPECT_NE(h1, h2);
    EXPECT_NE(h2, h3);
    EXPECT_EQ(h3, SpaceStateHash::Compute());
}

// The hash keeps what a body's id, radius, trigger count, layer and trigger flag add, and a body at
// rest its pose's: a hash taken after any of them changed (or the body was set moving), or after
// an earlier body went and moved the later ones' places, is the one a walk with nothing kept
// gives, and the one a world built with the change from the start gives.
TEST_F(SpaceScenarioTest, AChangeAfterAHashHashesAsTheSameWorldBuiltWithIt) {
    // The change receives its bodies as arguments because it is applied twice, to bodies of two
    // different worlds.
    struct Case {
        const char* what;
        std::function<void(BodyBehaviour& first, BodyBehaviour& second)> change;
    };
    const std::vector<Case> cases = {
        {"radius",
         [](BodyBehaviour&, BodyBehaviour& b) { b.Radius = FInt::FromRaw(b.Radius.RawValue() + 1); }},
        {"trigger count", [](BodyBehaviour&, BodyBehaviour& b) { b.TriggerCount = -1; }},
        {"layer", [](BodyBehaviour&, BodyBehaviour& b) { b.Layer = PhysicsLayer::Fountain; }},
        {"trigger flag", [](BodyBehaviour&, BodyBehaviour& b) { b.IsTrigger = !b.IsTrigger; }},
        {"earlier body gone",
         [](BodyBehaviour& a, BodyBehaviour&) { Object::DestroyImmediate(a.gameObject()); }},
        {"position at rest",
         [](BodyBehaviour&, BodyBehaviour& b) {
             // From (3, 4) this alters x alone; the next case alters y alone. A kept pose compared
             // by only one coordinate would fail one of them.
             b.SetPosition({FInt(5), FInt(4)});
         }},
        {"position across at rest",
         [](BodyBehaviour&, BodyBehaviour& b) {
             b.SetPosition({FInt(3), FInt(6)});
         }},
        {"angle at rest", [](BodyBehaviour&, BodyBehaviour& b) { b.SetAngle(FInt(30)); }},
        {"set moving",
         [](BodyBehaviour&, BodyBehaviour& b) {
             // Takes the body out of the at-rest branch, where the velocity's zeros come from kept
             // terms.
             b.SetVelocity({FInt(1), FInt::Zero});
         }},
        {"set moving across",
         [](BodyBehaviour&, BodyBehaviour& b) {
             // With x still zero, only the check on y can tell that the body is moving.
             b.SetVelocity({FInt::Zero, FInt(1)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto build = [this]() {
            InitWorld(false);
            auto* a = GameObject::Create("a")->AddComponent<BodyBehaviour>();
            a->Initialize({FInt(1), FInt(2)}, PhysicsLayer::WarRoleHero, 1, true);
            auto* b = GameObject::Create("b")->AddComponent<BodyBehaviour>();
            b->InitializeBall({FInt(3), FInt(4)}, PhysicsLayer::Bullet, FInt(2));
            return std::pair{a, b};
        };
        auto [a, b] = build();
        // Fills the kept terms before the change; without this hash there would be nothing stale
        // to detect.
        const uint64_t before = SpaceStateHash::Compute();
        ASSERT_EQ(before, SpaceStateHash::Compute());
        c.change(*a, *b);
        const uint64_t after = SpaceStateHash::Compute();
        EXPECT_NE(after, before);
        StateHasher fresh;
        SpaceStateHash::AddFresh(fresh);
        EXPECT_EQ(after, fresh.Value());

        // Here the change comes before the first hash of the world, so its terms are computed from
        // the changed values.
        auto [freshA, freshB] = build();
        c.change(*freshA, *freshB);
        EXPECT_EQ(after, SpaceStateHash::Compute());
    }
}

}  // namespace
}  // namespace naval
