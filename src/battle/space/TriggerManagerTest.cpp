/*
 * Runs distance passes by hand and compares the enter and leave events, in order, with the
 * expected ones. Hero() fills a fake registry that the manager reads, Area() makes trigger bodies
 * that write into events, and Pass() calls Logic(). InitWorld must come first in a test, since its
 * argument decides whether the distance pass works at all.
 */
#include "battle/space/TriggerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/space/SpaceTestSupport.h"
#include "battle/space/TriggerBody.h"

namespace naval {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerManagerTest : public testing::SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        TriggerManager::SetHeroRegistry(&heroes);
    }
    // The manager holds a bare pointer to the fixture's registry, so it must be taken back before
    // the fixture is destroyed.
    void TearDown() override {
        TriggerManager::SetHeroRegistry(nullptr);
        SpaceTest::TearDown();
    }
    BodyBehaviour* Hero(int index, Vector2d at) {
        auto* b = GameObject::Create("hero" + std::to_string(index))->AddComponent<BodyBehaviour>();
        b->Initialize(at, PhysicsLayer::WarRoleHero, 1, true);
        heroes.Add(index, b);
        return b;
    }
    // The area's name goes into each event, which lets a test see which trigger reported and in
    // what order.
    BodyBehaviour* Area(const std::string& name, Vector2d at, FInt radius) {
        auto* b = GameObject::Create(name)->AddComponent<BodyBehaviour>();
        b->SetTriggerEvent([this, name](GameObject* o) { events.push_back(name + " enter " + o->name()); },
                           [this, name](GameObject* o) { events.push_back(name + " leave " + o->name()); });
        b->InitializeTrigger(nullptr, at, FSQuaternion::identity, PhysicsLayer::Fountain, radius);
        return b;
    }
    static void Pass(int times = 1) {
        for (int i = 0; i < times; ++i) TriggerManager::GetInstance()->Logic();
    }

    testing::FakeHeroes heroes;
    std::vector<std::string> events;
};

TEST_F(TriggerManagerTest, WithTheSwitchOnAPassDoesNothing) {
    InitWorld(true);
    // The hero stands 1 from the centre of a radius of 5, so a working pass would certainly report
    // it.
    Area("zone", {}, FInt(5));
    Hero(0, {FInt(1), FInt(0)});
    Pass();
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(TriggerManagerTest, OneEnterPerStayAndTheCircleItselfIsOutside) {
    InitWorld(false);
    BodyBehaviour* zone = Area("zone", {}, FInt(2));
    BodyBehaviour* h = Hero(0, {FInt(1), FInt(0)});
    Hero(1, {FInt(5), FInt(0)});
    // Logic() tells the body "enter" on each of the five passes, and the body must report only the
    // first. Hero 1 is told "exit" each time, but never entered, so nothing is reported for it.
    Pass(5);
    EXPECT_THAT(events, ElementsAre("zone enter hero0"));
    // Exactly on the circle: the squared distance 4 is not below 2 * 2 = 4, so the hero leaves.
    h->SetPosition({FInt(2), FInt(0)});
    Pass();
    EXPECT_THAT(events, ElementsAre("zone enter hero0", "zone leave hero0"));
    EXPECT_EQ(zone->TriggerCount, 0);
}

TEST_F(TriggerManagerTest, HeroesInListOrderAgainstTriggersInRegistrationOrder) {
    InitWorld(false);
    Area("b", {}, FInt(3));
    Area("a", {}, FInt(3));
    Hero(7, {FInt(1), FInt(0)});
    Hero(2, {FInt(0), FInt(1)});
    heroes.order.push_back(99);  // names no role: passed over
    Pass();
    // Heroes are the outer loop and triggers the inner one. Both follow insertion order, not index
    // or name: 7 before 2, b before a.
    EXPECT_THAT(events, ElementsAre("b enter hero7", "a enter hero7", "b enter hero2", "a enter hero2"));
}

TEST_F(TriggerManagerTest, BodiesWithoutTriggerFlagOrRadiusNeverReport) {
    InitWorld(false);
    Area("flat", {}, FInt::Zero);
    BodyBehaviour* off = Area("off", {}, FInt(3));
    off->IsTrigger = false;
    Hero(0, {});
    Pass();
    EXPECT_THAT(events, IsEmpty());
    // Both bodies stay registered; the pass skips them each time, so setting the flag or radius
    // later would bring them in.
    EXPECT_EQ(TriggerManager::GetInstance()->triggerList().size(), 2u);
}

TEST_F(TriggerManagerTest, DisabledBodiesArePassedOverAndDestroyedOnesLeave) {
    InitWorld(false);
    BodyBehaviour* zone = Area("zone", {}, FInt(3));
    BodyBehaviour* box = Area("box", {}, FInt(3));
    Hero(0, {});
    zone->SetEnabled(false);
    Pass();
    EXPECT_THAT(events, ElementsAre("box enter hero0"));
    zone->SetEnabled(true);
    Pass();
    // The box already holds the hero and stays silent; only the zone, enabled again, has a new
    // enter to report.
    EXPECT_THAT(events, ElementsAre("box enter hero0", "zone enter hero0"));

    Object::DestroyImmediate(box->gameObject());
    engine->Tick(0.0f);  // frees it
    EXPECT_EQ(TriggerManager::GetInstance()->triggerList().size(), 1u);
    Pass();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TriggerManagerTest, ADestroyingCallbackDoesNotBreakThePass) {
    InitWorld(false);
    BodyBehaviour* first = Area("first", {}, FInt(3));
    BodyBehaviour* second = Area("second", {}, FInt(3));
    bool destroyed = false;
    // Adds to the recording callbacks from Area() rather than replacing them, which is why "first"
    // still appears in events.
    first->SetTriggerEvent(
        [&](GameObject*) {
            // Destroys only once, because the enter of hero 1 runs this again when second is
            // already gone.
            if (!std::exchange(destroyed, true)) Object::DestroyImmediate(second->gameObject());
        },
        {});
    Hero(0, {});
    Hero(1, {});
    Pass();
    EXPECT_THAT(events, ElementsAre("first enter hero0", "first enter hero1"));
    // The slot is emptied during the pass and erased at its end, so the list has shrunk without a
    // further call.
    EXPECT_EQ(TriggerManager::GetInstance()->triggerList().size(), 1u);
}

TEST_F(TriggerManagerTest, ClearStartsTheNextBattleEmpty) {
    InitWorld(false);
    Area("zone", {}, FInt(3));
    // Release() leaves the list alone; only Clear() drops the instance and its registrations.
    TriggerManager::GetInstance()->Release();
    EXPECT_EQ(TriggerManager::GetInstance()->triggerList().size(), 1u);
    TriggerManager::Clear();
    EXPECT_EQ(TriggerManager::CurrentInstance(), nullptr);
    EXPECT_THAT(TriggerManager::GetInstance()->triggerList(), IsEmpty());
}

TEST_F(TriggerManagerTest, TriggerBodyIgnoresWhatItReceives) {
    InitWorld(false);
    GameObject* go = GameObject::Create("tb");
    auto* body = go->AddComponent<BodyBehaviour>();
    auto* tb = go->AddComponent<TriggerBody>();
    int raised = 0;
    tb->Init(FInt(9), [&raised](BodyBehaviour*) { ++raised; }, {});
    EXPECT_EQ(tb->body(), body);
    // The 9 passed to Init is ignored: the square comes from TriggerRadius, which is still 0.
    EXPECT_EQ(tb->sqrRiggerRadius, FInt::Zero);
    go->SendMessage("OnSyncedTriggerEnter", go);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(tb->enterEvent.size(), 1u);
}

}  // namespace
}  // namespace naval
