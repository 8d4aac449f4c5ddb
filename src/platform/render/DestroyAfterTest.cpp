#include "platform/render/DestroyAfter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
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
    static bool Alive() { return GameObject::FindIncludingInactive("Spark(Clone)") != nullptr ||
                                 GameObject::FindIncludingInactive("Spark") != nullptr; }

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

}  // namespace
}  // namespace naval
