/*
 * Runs the pool inside a real engine with a scene and two small templates, and follows copies
 * through their possible ends: parked and taken again, ended through an old handle, rescued from a
 * dying parent, destroyed directly, changed in shape, or gone with the scene. Zero-length ticks
 * let pending destruction and scene changes happen without time passing. One further test covers
 * how the template parser treats left-out and unknown component types.
 */
#include "platform/engine/TemplatePool.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Counts how often its object is shown.
class PoolProbe final : public Component {
  public:
    // Goes up with each OnEnable, so it tells a real hide and show from a mere change of flags.
    int shown = 0;
    float strength = 1.0f;

  protected:
    void OnEnable() override { ++shown; }
};

class TemplatePoolTest : public ::testing::Test {
  protected:
    // PoolProbe is registered before the templates are parsed, since the parser looks component
    // types up by name. The scene comes first too, because TemplatePool::Current() gives null
    // without a target scene.
    TemplatePoolTest() {
        ComponentRegistry::Instance()
            .Register<PoolProbe>("PoolProbe")
            .Field("strength", &PoolProbe::strength);
        engine.sceneManager().RegisterScene("Battle", [](Scene&) {});
        engine.sceneManager().RegisterScene("End", [](Scene&) {});
        engine.sceneManager().LoadScene("Battle");
        engine.Tick(0.0f);
        // The tests rely on this shape: Glow is child 0 with a local y of 1, and Smoke is child 1
        // and starts inactive. The root and Glow each carry a probe.
        spark = Template::Parse(R"(<GameObject name="Spark"><Component type="PoolProbe"/>)"
                                R"(<GameObject name="Glow"><Transform position="0,1,0"/>)"
                                R"(<Component type="PoolProbe"/></GameObject>)"
                                R"(<GameObject name="Smoke" active="false"/></GameObject>)",
                                "Spark");
        splash = Template::Parse(R"(<GameObject name="Splash"/>)", "Splash");
    }

    static GameObject* Glow(GameObject* copy) { return copy->child(0); }

    // Member order matters: the log is listening before the engine is built and until after it is
    // gone, the clock outlives the engine that points to it, and the templates are released before
    // the engine.
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    std::unique_ptr<GameObject> spark, splash;
};

TEST_F(TemplatePoolTest, ALeftOutTypeIsReadWithoutItAndAnUnknownOneIsAnError) {
    ComponentRegistry::Instance().LeaveOut("TestLeftOutLook");
    const std::unique_ptr<GameObject> t = Template::Parse(
        R"(<GameObject name="Flag"><Component type="TestLeftOutLook"><Field name="x" value="1"/></Component>)"
        R"(<Component type="PoolProbe"/><GameObject name="Pole"><Component type="TestNoSuchType"/></GameObject>)"
        R"(</GameObject>)",
        "Flag");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->GetComponent<PoolProbe>(), nullptr);
    EXPECT_FALSE(log.Has(LogType::Error, "TestLeftOutLook"));
    EXPECT_TRUE(log.Has(LogType::Error, "unknown component type \"TestNoSuchType\" on \"Pole\""));
    // A count of exactly one shows that the left-out type and its field raised no error under some
    // other wording either.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(TemplatePoolTest, AnEndedCopyComesBackAsAFreshCopyOfItsTemplate) {
    TemplatePool* pool = TemplatePool::Current();
    ASSERT_NE(pool, nullptr);
    const TemplatePool::Copy first = pool->Take(spark.get(), {1, 0, 2}, Quaternion::identity());
    ASSERT_NE(first.object, nullptr);
    EXPECT_EQ(first.object->name(), "Spark(Clone)");
    // Used: moved, parented, parts shown, hidden and switched off.
    GameObject* unit = GameObject::Create("unit");
    // Each change from here to the SetEnabled call touches something Restore has to put back, on
    // the root as well as on the children.
    first.object->transform()->SetParent(unit->transform(), true);
    Glow(first.object)->transform()->SetLocalPosition({5, 5, 5});
    Glow(first.object)->SetActive(false);
    first.object->child(1)->SetActive(true);
    first.object->GetComponent<PoolProbe>()->SetEnabled(false);

    pool->End(first);
    EXPECT_FALSE(first.object->activeSelf());
    EXPECT_EQ(first.object->parent(), pool->gameObject()) << "parked away from the unit, so it outlives it";
    EXPECT_EQ(pool->ParkedCount(), 1u);

    const TemplatePool::Copy second = pool->Take(spark.get(), {7, 0, 8}, Quaternion::identity());
    EXPECT_EQ(second.object, first.object);
    EXPECT_EQ(pool->CopyCount(), 1u);
    EXPECT_EQ(pool->ParkedCount(), 0u);
    GameObject* copy = second.object;
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 7.0f);
    EXPECT_FLOAT_EQ(copy->transform()->position().z, 8.0f);
    // Back from the 5 set above to the template's own 1.
    EXPECT_FLOAT_EQ(Glow(copy)->transform()->localPosition().y, 1.0f);
    EXPECT_TRUE(Glow(copy)->activeSelf());
    EXPECT_FALSE(copy->child(1)->activeSelf());
    auto* probe = copy->GetComponent<PoolProbe>();
    EXPECT_TRUE(probe->enabled());
    // One show per Take. The probe was switched on again while the root was still inactive, so
    // that step adds no third one.
    EXPECT_EQ(probe->shown, 2) << "shown again, as a fresh copy is";
    EXPECT_EQ(Glow(copy)->GetComponent<PoolProbe>()->shown, 2);
}

TEST_F(TemplatePoolTest, AHandleOfAnEndedUseNeverEndsTheNextOne) {
    TemplatePool* pool = TemplatePool::Current();
    const TemplatePool::Copy first = pool->Take(spark.get(), {}, Quaternion::identity());
    // It ends on its own (its time is up) while its first owner still holds the handle.
    TemplatePool::EndObject(first.object);
    // In this new pool the first use is number 1 and this one is number 2, on the same object;
    // only the number tells the two handles apart.
    const TemplatePool::Copy second = pool->Take(spark.get(), {}, Quaternion::identity());
    ASSERT_EQ(second.object, first.object);
    EXPECT_FALSE(pool->InUse(first));
    pool->End(first);
    EXPECT_TRUE(pool->InUse(second));
    EXPECT_TRUE(second.object->activeSelf());
    pool->End(second);
    // The entry's use is already 0 while the handle still says 2, so the second End finds no match
    // and the copy is parked only once.
    pool->End(second);
    EXPECT_EQ(pool->ParkedCount(), 1u);
    // Copies of other templates are never mixed in.
    const TemplatePool::Copy other = pool->Take(splash.get(), {}, Quaternion::identity());
    EXPECT_NE(other.object, first.object);
    EXPECT_EQ(other.object->name(), "Splash(Clone)");
}

TEST_F(TemplatePoolTest, ACopyBoundToAnObjectThatGoesIsParkedInsteadOfLost) {
    TemplatePool* pool = TemplatePool::Current();
    GameObject* unit = GameObject::Create("unit");
    // The copy hangs two levels below the destroyed object, so the rescue has to search the whole
    // subtree and not just the direct children.
    GameObject* mast = GameObject::Create("mast", unit->transform());
    const TemplatePool::Copy bound = pool->Take(spark.get(), {}, Quaternion::identity());
    bound.object->transform()->SetParent(mast->transform(), true);
    Object::Destroy(unit);
    engine.Tick(0.0f);
    EXPECT_EQ(GameObject::FindIncludingInactive("mast"), nullptr);
    ASSERT_EQ(pool->CopyCount(), 1u);
    EXPECT_EQ(pool->ParkedCount(), 1u);
    // Reading through the old pointer is valid here only because the copy was parked and not freed
    // with the unit.
    EXPECT_FALSE(bound.object->IsDestroyed());
    EXPECT_EQ(bound.object->parent(), pool->gameObject());
    EXPECT_FALSE(pool->InUse(bound));
    const TemplatePool::Copy again = pool->Take(spark.get(), {}, Quaternion::identity());
    EXPECT_EQ(again.object, bound.object);
    EXPECT_TRUE(again.object->activeInHierarchy());
}

TEST_F(TemplatePoolTest, ACopyThatGoesAnotherWayLeavesThePool) {
    TemplatePool* pool = TemplatePool::Current();
    const TemplatePool::Copy destroyed = pool->Take(spark.get(), {}, Quaternion::identity());
    Object::Destroy(destroyed.object);
    engine.Tick(0.0f);  // the copy is freed
    // The marker on the copy's root removed the entry as it was destroyed; nothing told the pool
    // directly.
    EXPECT_EQ(pool->CopyCount(), 0u);
    EXPECT_FALSE(pool->InUse(destroyed));
    pool->End(destroyed);  // a handle of a freed copy is never followed
    const TemplatePool::Copy fresh = pool->Take(spark.get(), {}, Quaternion::identity());
    ASSERT_NE(fresh.object, nullptr);
    EXPECT_EQ(pool->CopyCount(), 1u);

    // A copy that changed shape while out is destroyed instead of handed out again.
    GameObject::Create("extra", fresh.object->transform());
    // End parks the copy without looking at its shape; the check comes with the next Take.
    pool->End(fresh);
    // Restore matches the two template children, finds three in the copy and gives up, so this is
    // a newly instantiated copy.
    const TemplatePool::Copy next = pool->Take(spark.get(), {}, Quaternion::identity());
    EXPECT_EQ(next.object->childCount(), 2u);
    // Holds before the tick, because the rejected copy's entry is dropped at once while its object
    // is freed later.
    EXPECT_EQ(pool->CopyCount(), 1u);
    engine.Tick(0.0f);
    EXPECT_EQ(GameObject::FindIncludingInactive("extra"), nullptr);
}

TEST_F(TemplatePoolTest, TheSceneGoingTakesThePoolAndItsCopiesAlong) {
    TemplatePool* pool = TemplatePool::Current();
    const TemplatePool::Copy parked = pool->Take(spark.get(), {}, Quaternion::identity());
    const TemplatePool::Copy out = pool->Take(spark.get(), {}, Quaternion::identity());
    // One copy is parked under the pool's object and the other is a root of the scene, so both
    // places are covered when the scene goes.
    pool->End(parked);
    engine.sceneManager().LoadScene("End");
    engine.Tick(0.0f);
    EXPECT_EQ(TemplatePool::Live(), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("Spark(Clone)"), nullptr);
    // The next battle gets a pool of its own.
    TemplatePool* next = TemplatePool::Current();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->CopyCount(), 0u);
    // The new pool has no entries yet, so the old handle matches nothing, and its freed object is
    // not followed.
    EXPECT_FALSE(next->InUse(out));
    const TemplatePool::Copy copy = next->Take(spark.get(), {}, Quaternion::identity());
    EXPECT_NE(copy.object, nullptr);
}

}  // namespace
}  // namespace naval
