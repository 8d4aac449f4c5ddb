/*
 * Drives the manager through whole battle setups and checks the bodies, messages and ray hits that
 * come out. Tests that need an empty world call InitWorld and add objects with Circle; tests about
 * scene registration write a config, start the engine with a scene and let VantrelManager::Init
 * bring up the manager. Each object made by Circle carries a recorder that appends what it
 * receives to messages as "receiver<-message(sender)", so the checks cover order as well as
 * content.
 */
#include "battle/space/Physics2DWorldManager.h"

#include <functional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/space/FSBoxCollider2D.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/SpaceTestSupport.h"
#include "math/testing/Printers.h"
#include "platform/physics/Body.h"

namespace naval {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Physics2DWorldManagerTest : public testing::SpaceTest {
  protected:
    // A circle body: static unless dynamic, a sensor when trigger.
    GameObject* Circle(const std::string& name, Vector2d at, FInt radius, bool trigger, bool dynamic) {
        GameObject* go = GameObject::Create(name);
        auto* t = go->AddComponent<FSTransform2D>();
        auto* c = go->AddComponent<FSCircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        if (dynamic) {
            auto* rb = go->AddComponent<FSRigidBody2D>();
            // Without gravity a dynamic circle stays where the test puts it, so the distances
            // chosen in the tests hold.
            rb->SetUseGravity(false);
            c->SetFsRigidBody(rb);
        }
        go->AddComponent<testing::MessageRecorder>(&messages);
        // The rigid body has to be set on the collider before this call, which creates the body.
        // The transform is initialised afterwards, so that a body exists when SetPosition places
        // it.
        Physics2DWorldManager::instance->AddBody(c);
        t->Initialize();
        t->SetPosition(at);
        return go;
    }
    static physics::Body* BodyOf(GameObject* go) { return go->GetComponent<FSCollider2D>()->CurrentBody(); }
    static void MoveTo(GameObject* go, Vector2d at) { go->GetComponent<FSTransform2D>()->SetPosition(at); }

    std::vector<std::string> messages;
};

TEST_F(Physics2DWorldManagerTest, SwitchOffLeavesTheWorldStillAndSilent) {
    Physics2DWorldManager& m = InitWorld(false);
    GameObject* zone = Circle("zone", {FInt(0), FInt(0)}, FInt(2), true, false);
    // The hero stands 1 from the centre of a zone of radius 2 and is given a speed, so a single
    // real step would both move it and raise a trigger message.
    GameObject* hero = Circle("hero", {FInt(1), FInt(0)}, FInt(0), true, true);
    BodyOf(hero)->SetPosition({FInt(1), FInt(0)});
    BodyOf(hero)->SetLinearVelocity({FInt(3), FInt(0)});
    const uint64_t before = m.GetWorld()->StateHash();
    for (int i = 0; i < 3; ++i) m.UpdateStep();
    EXPECT_EQ(m.GetWorld()->StateHash(), before);
    EXPECT_EQ(BodyOf(hero)->Position(), Vector2d(FInt(1), FInt(0)));
    EXPECT_THAT(messages, IsEmpty());
    (void)zone;
}

TEST_F(Physics2DWorldManagerTest, SceneCollidersGetIdsInOrdinalNameOrder) {
    WriteConfig(true);
    StartEngine([] {
        for (const char* name : {"b", "A", "a", "B2", "off"}) {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<FSTransform2D>();
            go->AddComponent<FSBoxCollider2D>();
            // The inactive object must get no body, which leaves four of the five. Scenodes lists
            // by id, so the names come out in the order of registration.
            if (std::string(name) == "off") go->SetActive(false);
        }
    });
    VantrelManager::Init(0);
    std::vector<std::string> names;
    for (const auto& [id, go] : Physics2DWorldManager::instance->Scenodes()) names.push_back(go->name());
    // Upper case sorts before lower case; a locale-aware compare would interleave them.
    EXPECT_THAT(names, ElementsAre("A", "B2", "a", "b"));
    EXPECT_EQ(Physics2DWorldManager::instance->GetWorld()->BodyCount(), 4u);
}

TEST_F(Physics2DWorldManagerTest, ChildKeepsItsOffsetFromTheNearestColliderAbove) {
    WriteConfig(true);
    StartEngine([] {
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetPosition({1.0f, 0.0f, 1.0f});
        parent->AddComponent<FSTransform2D>();
        auto* pc = parent->AddComponent<FSCircleCollider2D>();
        auto* rb = parent->AddComponent<FSRigidBody2D>();
        rb->SetUseGravity(false);
        pc->SetFsRigidBody(rb);
        // This object has no collider, so the search for the child's parent body has to pass over
        // it.
        GameObject* plain = GameObject::Create("plain", parent->transform());
        GameObject* child = GameObject::Create("child", plain->transform());
        child->transform()->SetPosition({3.0f, 0.0f, 1.0f});
        child->AddComponent<FSTransform2D>();
        child->AddComponent<FSCircleCollider2D>();
        GameObject* loner = GameObject::Create("loner");
        loner->AddComponent<FSTransform2D>();
        loner->AddComponent<FSCircleCollider2D>();
    });
    VantrelManager::Init(0);
    Physics2DWorldManager& m = *Physics2DWorldManager::instance;
    GameObject* child = GameObject::Find("parent/plain/child");
    GameObject* parent = GameObject::Find("parent");
    ASSERT_TRUE(child && parent);
    physics::Body* cb = BodyOf(child);
    // By name order the child registers before its parent, yet it must end up tied to the parent's
    // body. The offset is (2, 0) because the two objects stand 2 apart on the first axis and level
    // on the other.
    ASSERT_EQ(cb->HierarchyConstraints().size(), 1u);
    EXPECT_EQ(cb->HierarchyConstraints()[0].parent, BodyOf(parent));
    EXPECT_EQ(cb->HierarchyConstraints()[0].childOffset, Vector2d(FInt(2), FInt(0)));
    EXPECT_THAT(BodyOf(GameObject::Find("loner"))->HierarchyConstraints(), IsEmpty());

    // A second AddBody of a registered collider adds nothing.
    m.AddBody(child->GetComponent<FSCollider2D>());
    EXPECT_EQ(cb->HierarchyConstraints().size(), 1u);
    EXPECT_EQ(m.Scenodes().size(), 3u);

    // The child is not moved itself: the step has to carry it to (5, 5) + (2, 0) = (7, 5).
    MoveTo(parent, {FInt(5), FInt(5)});
    m.UpdateStep();
    EXPECT_EQ(child->GetComponent<FSTransform2D>()->position(), Vector2d(FInt(7), FInt(5)));
}

TEST_F(Physics2DWorldManagerTest, SensorContactsSendTriggerMessagesToBothObjectsFixtureAFirst) {
    Physics2DWorldManager& m = InitWorld(true);
    GameObject* zone = Circle("zone", {FInt(0), FInt(0)}, FInt(1), true, false);
    GameObject* ship = Circle("ship", {FInt(5), FInt(0)}, FInt::Half, false, true);
    m.UpdateStep();
    EXPECT_THAT(messages, IsEmpty());
    // The radii 1 and 0.5 touch below a distance of 1.5. At 5 the ship is clear, at 0.5 the first
    // step enters and the second stays, and at 9 the contact ends. The ship is solid, so the zone
    // alone makes these trigger messages.
    MoveTo(ship, {FInt::Half, FInt(0)});
    m.UpdateStep();
    m.UpdateStep();
    MoveTo(ship, {FInt(9), FInt(0)});
    m.UpdateStep();
    EXPECT_THAT(messages, ElementsAre("zone<-OnSyncedTriggerEnter(ship)", "ship<-OnSyncedTriggerEnter(zone)",
                                      "zone<-OnSyncedTriggerStay(ship)", "ship<-OnSyncedTriggerStay(zone)",
                                      "zone<-OnSyncedTriggerExit(ship)", "ship<-OnSyncedTriggerExit(zone)"));
    (void)zone;
}

TEST_F(Physics2DWorldManagerTest, SolidContactsSendCollisionMessages) {
    Physics2DWorldManager& m = InitWorld(true);
    Circle("rock", {FInt(0), FInt(0)}, FInt(1), false, false);
    // Two circles of radius 1 with centres 1 apart overlap from the start. A single step gives an
    // enter and no stay yet.
    Circle("ship", {FInt(1), FInt(0)}, FInt(1), false, true);
    m.UpdateStep();
    EXPECT_THAT(messages,
                ElementsAre("rock<-OnSyncedCollisionEnter(ship)", "ship<-OnSyncedCollisionEnter(rock)"));
}

TEST_F(Physics2DWorldManagerTest, IgnoredLayerPairsNeverTouch) {
    nlohmann::json matrix(VantrelConfig::COLLISION_TOGGLES, false);
    // The one flag set in an otherwise clear matrix. Hero and other both lie within the fountain's
    // radius of 3, so the hero's silence can only come from this flag.
    matrix[static_cast<size_t>(VantrelConfig::FlagIndex(1, 3))] = true;
    WriteConfig(true, {{"physics2DIgnoreMatrix", matrix}});
    StartEngine();
    VantrelManager::Init(0);
    Physics2DWorldManager& m = *Physics2DWorldManager::instance;
    GameObject* fountain = Circle("fountain", {FInt(0), FInt(0)}, FInt(3), true, false);
    GameObject* hero = Circle("hero", {FInt(1), FInt(0)}, FInt(0), true, true);
    GameObject* other = Circle("other", {FInt(1), FInt(1)}, FInt(0), true, true);
    // The filter reads the layer from the body, so it is set there, and before the first step,
    // since a contact made earlier would already have sent its message.
    BodyOf(fountain)->SetLayer(PhysicsLayer::Fountain);
    BodyOf(hero)->SetLayer(PhysicsLayer::WarRoleHero);
    BodyOf(other)->SetLayer(PhysicsLayer::WarRoleOther);
    m.UpdateStep();
    EXPECT_THAT(messages, ElementsAre("fountain<-OnSyncedTriggerEnter(other)",
                                      "other<-OnSyncedTriggerEnter(fountain)"));
}

TEST_F(Physics2DWorldManagerTest, RemovedBodiesLeaveTheMapAndGoneObjectsGetNoMessages) {
    Physics2DWorldManager& m = InitWorld(true);
    GameObject* zone = Circle("zone", {FInt(0), FInt(0)}, FInt(2), true, false);
    GameObject* a = Circle("a", {FInt(1), FInt(0)}, FInt(0), true, true);
    GameObject* b = Circle("b", {FInt(0), FInt(1)}, FInt(0), true, true);
    physics::Body* bodyA = BodyOf(a);
    // Kept as a number because the collider that leads to the body is destroyed further down.
    const uint32_t idB = BodyOf(b)->Id();
    EXPECT_EQ(m.GetScenode(bodyA), a);
    EXPECT_EQ(m.GetBodyLayer(*bodyA), 0);

    m.RemoveBody(bodyA);
    // Id 0 belongs to the zone, the first body made; removing another body must leave it
    // registered.
    EXPECT_EQ(m.Scenodes().count(0u), 1u);
    EXPECT_EQ(m.Scenodes().size(), 2u);
    // Taking the body out of the world reaches the collider through the removal event, which makes
    // it forget the body.
    EXPECT_FALSE(a->GetComponent<FSCollider2D>()->IsBodyInitialized());

    // The object dies but its body stays inside the zone, so the next step still finds the pair.
    // GetScenode has no live object for it, and so the zone hears nothing either.
    Object::DestroyImmediate(b);
    m.UpdateStep();
    EXPECT_THAT(messages, IsEmpty()) << "the body of a destroyed object stays, silently";
    EXPECT_EQ(m.Scenodes().count(idB), 1u);
    EXPECT_EQ(m.GetWorld()->BodyCount(), 2u);
    (void)zone;
}

// The walk over every scene body (the state hash's) follows the map through each way it changes:
// a body added, one the world removed, a collider gone, the world made again.
TEST_F(Physics2DWorldManagerTest, TheBodyWalkFollowsEveryChangeOfTheMap) {
    Physics2DWorldManager& m = InitWorld(true);
    using Entries = std::vector<std::pair<uint32_t, const GameObject*>>;
    // Reads through the flat list that the manager rebuilds on demand, whereas mapped reads the
    // map itself; the two must agree.
    const auto walked = [&m] {
        Entries out;
        m.ForEachScenodeBody(
            [&out](uint32_t id, const GameObject* go, const BodyBehaviour*) { out.emplace_back(id, go); });
        return out;
    };
    const auto mapped = [&m] {
        Entries out;
        for (const auto& [id, go] : m.Scenodes()) out.emplace_back(id, go);
        return out;
    };
    GameObject* a = Circle("a", {FInt(1), FInt(0)}, FInt(0), true, true);
    GameObject* b = Circle("b", {FInt(0), FInt(1)}, FInt(0), true, true);
    EXPECT_EQ(walked(), mapped());
    struct Change {
        const char* name;
        std::function<void()> write;
    };
    // The order matters: each change works on what the earlier ones left, so a must still have its
    // body and b its collider when their turn comes.
    const Change changes[] = {
        {"a body added",
         [&] {
             Circle("c", {FInt(2), FInt(2)}, FInt(1), false, false);
         }},
        {"a body the world removed", [&] { m.RemoveBody(BodyOf(a)); }},
        {"a collider gone", [&] { Object::DestroyImmediate(b->GetComponent<FSCollider2D>()); }},
        {"the world made again", [&] { m.Init(); }},
    };
    for (const Change& c : changes) {
        // Walking here brings the flat list up to date first. A change that failed to mark it
        // stale would then show up as an old list in the last check.
        const Entries before = walked();
        c.write();
        // Makes sure the change really altered the map; otherwise the next comparison would pass
        // without testing anything.
        EXPECT_NE(mapped(), before) << c.name;
        EXPECT_EQ(walked(), mapped()) << c.name;
    }
}

TEST_F(Physics2DWorldManagerTest, RayCastsReportCollidersOrNothing) {
    Physics2DWorldManager& m = InitWorld(true);
    EXPECT_FALSE(m.RaycastAll({FInt(0), FInt(0)}, {FInt(1), FInt(0)}, FInt(10)).has_value());
    EXPECT_FALSE(m.Raycast({FInt(0), FInt(0)}, {FInt(1), FInt(0)}, FInt(10)).has_value());
    // The circles cover x from 2 to 4 and from 6 to 8, so a ray of length 10 along the axis
    // crosses both.
    GameObject* near = Circle("near", {FInt(3), FInt(0)}, FInt(1), false, false);
    Circle("far", {FInt(7), FInt(0)}, FInt(1), false, false);
    const auto hit = m.Raycast({FInt(0), FInt(0)}, {FInt(1), FInt(0)}, FInt(10));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, near->GetComponent<FSCollider2D>());
    EXPECT_EQ(hit->transform, near->GetComponent<FSTransform2D>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    const auto all = m.RaycastAll({FInt(0), FInt(0)}, {FInt(1), FInt(0)}, FInt(10));
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2u);
    // A ray of length 1 ends at x = 1, short of the first circle's edge at 2.
    EXPECT_FALSE(m.RaycastAll({FInt(0), FInt(0)}, {FInt(1), FInt(0)}, FInt(1)).has_value());
}

}  // namespace
}  // namespace naval
