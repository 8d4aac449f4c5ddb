#include "platform/render/DestroyAfter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplatePool.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// A one-shot effect as the generated effect templates write it: half a second of life.
class DestroyAfterTest : public testing::UiFixture {
  protected:
    DestroyAfterTest() {
        RenderComponents::RegisterAll();
        templ_ = Template::Parse(
            R"(<GameObject name="Spark"><Component type="DestroyAfter"><Field name="seconds" value="0.5"/>)"
            R"(</Component><GameObject name="Card"/></GameObject>)",
            "Spark");
    }
    GameObject* Copy() { return Template::Instantiate(templ_.get()); }
    static bool Alive() {
        return GameObject::FindIncludingInactive("Spark(Clone)") != nullptr ||
               GameObject::FindIncludingInactive("Spark") != nullptr;
    }

    std::unique_ptr<GameObject> templ_;
};

TEST_F(DestroyAfterTest, ACopyEndsItselfOnceItsTimeIsUpAndTheTemplateStays) {
    ASSERT_NE(templ_, nullptr);
    GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<DestroyAfter>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<DestroyAfter>()->seconds, 0.5f);
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_TRUE(Alive());
    Frame(0.2f);
    EXPECT_FALSE(Alive());
    // The template runs no life cycle: copies made later live their full time again.
    EXPECT_EQ(templ_->GetComponent<DestroyAfter>()->elapsed(), 0.0f);
    Copy();
    Frame(0.4f);
    EXPECT_TRUE(Alive());
}

TEST_F(DestroyAfterTest, OnlyActiveTimeCountsAndShowingAgainStartsOver) {
    GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    Frame(0.4f);
    // Parked by a pool: however long it waits, it stays.
    copy->SetActive(false);
    for (int i = 0; i < 5; ++i) Frame(0.5f);
    EXPECT_TRUE(Alive());
    copy->SetActive(true);
    Frame(0.4f);
    EXPECT_TRUE(Alive()) << "the count started over when it was shown again";
    Frame(0.2f);
    EXPECT_FALSE(Alive());
}

TEST_F(DestroyAfterTest, ItsTimeIsGameTime) {
    Copy();
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_TRUE(Alive()) << "0.375 s of game time";
    Frame(0.25f);
    Frame(0.25f);
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Alive());
}

// A replay sought headless steps the battle with no drawn frame between the steps (each drawn
// frame only settles what they left): a copy made in those steps lives its time in steps, so
// that once frames are drawn again it shows only as long as it would have with every frame
// drawn, however many steps came after it.
TEST_F(DestroyAfterTest, StepsTakenWithoutDrawnFramesCountToo) {
    Time::SetFixedDeltaTime(0.05f);
    struct Case {
        int steps;       // fixed steps after the copy, with no drawn time
        float drawn;     // then drawn time, with no step
        bool alive;
    };
    for (const Case c : {Case{4, 0.0f, true}, Case{11, 0.0f, false}, Case{200, 0.0f, false},
                         Case{8, 0.05f, true}, Case{8, 0.15f, false}}) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, then " + std::to_string(c.drawn) + " s drawn");
        GameObject* copy = Copy();
        ASSERT_NE(copy, nullptr);
        for (int i = 0; i < c.steps; ++i) engine_.FixedStep();
        // The frames drawn after the steps: the first draws no time, as a seek's first frame.
        Frame(0.0f);
        if (c.drawn > 0.0f) Frame(c.drawn);
        EXPECT_EQ(Alive(), c.alive);
        if (Alive()) Object::DestroyImmediate(copy);
    }
}

// A pooled copy whose time is up goes back to its pool instead of being destroyed, and comes out
// again with its full time and its particles playing from the start, like a fresh copy.
TEST_F(DestroyAfterTest, APooledCopyGoesBackToItsPoolAndComesOutLikeAFreshOne) {
    auto sparks = Template::Parse(
        R"(<GameObject name="Burst"><Component type="DestroyAfter"><Field name="seconds" value="0.5"/>)"
        R"(</Component><Component type="ParticleSystem"><Field name="loop" value="false"/>)"
        R"(<Field name="duration" value="0.2"/></Component></GameObject>)",
        "Burst");
    ASSERT_NE(sparks, nullptr);
    TemplatePool* pool = TemplatePool::Current();
    ASSERT_NE(pool, nullptr);
    const TemplatePool::Copy first = pool->Take(sparks.get(), {}, Quaternion::identity());
    ASSERT_NE(first.object, nullptr);
    auto* particles = first.object->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    Frame(0.3f);
    EXPECT_FALSE(particles->isPlaying()) << "a 0.2 s burst";
    Frame(0.3f);
    EXPECT_FALSE(first.object->IsDestroyed());
    EXPECT_FALSE(first.object->activeSelf());
    EXPECT_FALSE(pool->InUse(first));
    EXPECT_EQ(pool->ParkedCount(), 1u);

    const TemplatePool::Copy again = pool->Take(sparks.get(), {}, Quaternion::identity());
    ASSERT_EQ(again.object, first.object);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(again.object->GetComponent<DestroyAfter>()->elapsed(), 0.0f);
    Frame(0.4f);
    EXPECT_TRUE(pool->InUse(again)) << "its full time again";
    Frame(0.2f);
    EXPECT_FALSE(pool->InUse(again));
    EXPECT_EQ(pool->CopyCount(), 1u);
}

}  // namespace
}  // namespace naval
