/*
 * Checks that a health line draws the right number of ticks at the right places and that ticks
 * travel correctly between line and pool. A fixture builds one manager and one line; the tests
 * feed maxima to Show, or a count and spacing to SetItem, and read the result from the line's
 * list, the ticks' transforms and images, and the pool's counters. The last test destroys the line
 * to see its ticks leave the pool.
 */
#include "ui/battle/bars/HPLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/testing/UiTestSupport.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/TopUIBinder.h"

namespace naval {
namespace {

class HPLineTest : public testing::UiFixture {
  protected:
    HPLineTest() {
        RegisterBattleBarTypes();
        // The manager comes before any drawing: its Awake publishes the instance that the tests
        // and ended ticks look up.
        GameObject::Create("HPLineItemManager")->AddComponent<HPLineItemManager>();
        line = GameObject::Create("Line")->AddComponent<HPLine>();
    }

    std::vector<float> TickXs() const {
        std::vector<float> xs;
        for (const HPLineItem* item : line->linelist) xs.push_back(item->transform()->localPosition().x);
        return xs;
    }

    HPLine* line = nullptr;
};

TEST_F(HPLineTest, OneTickPerFiveHundredHealthAlongTheBar) {
    struct Case {
        float maxHp;
        std::vector<float> xs;
    };
    // Ticks stand 184 * 500 / maxHp apart, and their number is maxHp / 500 rounded down. For 1250
    // that is two ticks, 73.6 apart; for 1000 the second lands on the bar's end at 184. The cases
    // share one line, so each also tests the redraw from the one before.
    const Case cases[] = {
        {499.0f, {}},
        {500.0f, {184.0f}},
        {1250.0f, {73.6f, 147.2f}},
        {1000.0f, {92.0f, 184.0f}},
        {2600.0f, {35.3846f, 70.7692f, 106.1538f, 141.5385f, 176.9231f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHp);
        line->Show(c.maxHp);
        const std::vector<float> xs = TickXs();
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f);
        for (const HPLineItem* item : line->linelist) {
            EXPECT_EQ(item->transform()->parent(), line->transform());
            EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 4.0f);
            EXPECT_FLOAT_EQ(item->image->rectTransform()->sizeDelta().y, 8.0f);
            EXPECT_TRUE(item->gameObject()->activeSelf());
        }
    }
}

TEST_F(HPLineTest, ARedrawKeepsTheTicksItHasAndPoolsTheSurplus) {
    line->Show(1250.0f);
    const std::vector<HPLineItem*> first = line->linelist;
    line->Show(2600.0f);
    ASSERT_EQ(line->linelist.size(), 5u);
    EXPECT_EQ(line->linelist[0], first[0]) << "the old ticks move, three new ones are taken";
    EXPECT_EQ(line->linelist[1], first[1]);
    EXPECT_NEAR(line->linelist[1]->transform()->localPosition().x, 70.7692f, 1e-3f);

    const std::vector<HPLineItem*> five = line->linelist;
    line->Show(1000.0f);
    ASSERT_EQ(line->linelist.size(), 2u);
    HPLineItemManager* manager = HPLineItemManager::Instance();
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(five[i]->transform()->parent(), manager->transform())
            << "ended ticks go back under the manager";
        EXPECT_FALSE(five[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(manager->Items->available(), 3u);

    line->Show(499.0f);
    EXPECT_TRUE(line->linelist.empty());
    EXPECT_FLOAT_EQ(line->nowHp, -1.0f);
    // Three surplus ticks from before plus the last two.
    EXPECT_EQ(manager->Items->available(), 5u);
}

TEST_F(HPLineTest, AnUnchangedMaximumLeavesTheTicksUntouched) {
    line->Show(1250.0f);
    HPLineItem* tick = line->linelist[0];
    // A position no layout gives marks the tick: a redraw would put x back to 73.6.
    tick->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    line->Show(1250.0f);
    EXPECT_EQ(tick->transform()->localPosition().x, 1.0f) << "no redraw for the same maximum";
}

TEST_F(HPLineTest, BrokenOrHugeMaximaDrawABoundedLine) {
    line->Show(std::nanf(""));
    EXPECT_TRUE(line->linelist.empty());
    line->Show(INFINITY);
    EXPECT_TRUE(line->linelist.empty());
    line->Show(-800.0f);
    EXPECT_TRUE(line->linelist.empty());
    line->Show(1.0e9f);
    EXPECT_EQ(line->linelist.size(), static_cast<size_t>(HPLine::viewLength))
        << "at most one tick per unit of bar length, not two million scene objects";
}

TEST_F(HPLineTest, TheTwoLevelLayoutDrawsTallTicksAndThinsTightSmallOnes) {
    // 11 ticks 3 apart: every tenth is tall; at this spacing only every second small one shows.
    line->SetItem(line->linelist, 11, 3.0f);
    ASSERT_EQ(line->linelist.size(), 11u);
    for (size_t k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const HPLineItem* item = line->linelist[k];
        // Index 9 is the tenth tick, where 10 * 500 reaches the 5000 of a tall one; it stands at
        // 10 * 3 = 30.
        if (k == 9) {
            EXPECT_FLOAT_EQ(item->image->rectTransform()->sizeDelta().y, 15.0f);
            EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 0.0f);
            EXPECT_FLOAT_EQ(item->transform()->localPosition().x, 30.0f);
        } else {
            // Odd indices are the second, fourth and so on, so the eleventh tick, index 10, is
            // hidden too.
            EXPECT_EQ(item->image->enabled(), k % 2 == 1);
        }
    }
    // The same ticks are laid out again, so images switched off at spacing 3 must come back on at
    // spacing 4.
    line->SetItem(line->linelist, 11, 4.0f);
    for (const HPLineItem* item : line->linelist) EXPECT_TRUE(item->image->enabled());
}

TEST_F(HPLineTest, TicksDestroyedWithTheirLineLeaveThePool) {
    line->Show(2600.0f);
    HPLineItemManager* manager = HPLineItemManager::Instance();
    EXPECT_EQ(manager->Items->instanceCount(), 5u);
    // Immediate destruction makes each tick's OnDestroy, and with it Forget, run before the next
    // check.
    Object::DestroyImmediate(line->gameObject());
    EXPECT_EQ(manager->Items->instanceCount(), 0u) << "the pool must not hand out a destroyed tick";
    HPLine* again = GameObject::Create("Line2")->AddComponent<HPLine>();
    again->Show(1000.0f);
    EXPECT_EQ(again->linelist.size(), 2u);
}

}  // namespace
}  // namespace naval
