/*
 * Walks one pool through its whole life in a small engine scene: copy, park, reuse, destroy, and a
 * request for an unknown name.
 */
#include "foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(ObjectPoolTest, ParksAndReusesCopiesOfItsTemplates) {
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    engine.sceneManager().RegisterScene("S", [](Scene&) {});
    engine.sceneManager().LoadScene("S");
    engine.Tick(0.0f);
    GameObject* host = GameObject::Create("Pool");
    auto* pool = host->AddComponent<ObjectPool>();
    // Awake has already run inside AddComponent, without a further Tick.
    EXPECT_EQ(ObjectPool::instance, pool);
    GameObject* tpl = GameObject::Create("Splash", host->transform());
    tpl->SetActive(false);
    pool->templates = {tpl};

    GameObject* a = pool->GetOut("Splash", {1, 2, 3});
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, tpl);
    EXPECT_EQ(a->transform()->position().y, 2.0f);
    pool->SetIn("Splash", a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(log.Has(LogType::Log, "ObjectPool Splash parked: 1"));
    // The same pointer proves reuse rather than a second copy, and the new position shows that a
    // reused object is placed again.
    EXPECT_EQ(pool->GetOut("Splash", {4, 5, 6}), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position().x, 4.0f);
    pool->SetIn("Splash", a);
    pool->DestroyPool("Splash");
    EXPECT_EQ(pool->ParkedCount("Splash"), 0u);
    // "Smoke" has neither a parked object nor a template, so the result is null with an error
    // line.
    EXPECT_EQ(pool->GetOut("Smoke", {}), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "no template named Smoke"));
    Object::DestroyImmediate(host);
    // The destroyed pool has cleared the static pointer itself.
    EXPECT_EQ(ObjectPool::instance, nullptr);
}

}  // namespace
}  // namespace naval
