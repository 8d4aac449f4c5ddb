// Vision eyes: what is refused, the lifetime on the combat clock, eyes that
// last for ever, the end time near the largest time, the revealer only for
// the local camp, and eyes staying out of team vision.

#include "battle/objects/vision/EyesMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/vision/IVisionView.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/testing/RoleWorld.h"

namespace naval {
namespace {

// Records what the view is told, as "created 0", "revealer 0 on", "removed 0".
class EyesView final : public IVisionView {
  public:
    void EyeCreated(int32_t index, float, float, float, float) override { Note("created", index); }
    void EyeRevealer(int32_t index, bool on) override {
        Note("revealer", index);
        calls.back() += on ? " on" : " off";
        revealing[index] = on;
    }
    void EyeRemoved(int32_t index) override {
        Note("removed", index);
        revealing.erase(index);
    }
    void Note(const char* what, int32_t index) {
        calls.push_back(std::string(what) + " " + std::to_string(index));
    }
    std::vector<std::string> calls;
    std::map<int32_t, bool> revealing;
};

class EyesMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        IVisionView::Install(&view);
        Global::CombatTime = 0;
    }
    void TearDown() override {
        EyesMgr::Clear();
        SightStatisticsMgr::Clear();
        IVisionView::Install(nullptr);
        Global::CombatTime = 0;
    }
    static EyesMgr& Mgr() { return EyesMgr::GetInstance(); }
    // A red eye (the local camp without a room) at (10, 0, 20).
    static int32_t Make(int32_t ms, float range = 6.0f, WarRoleOwn own = WarRoleOwn::RedTeam) {
        return Mgr().CreatEyes(10.0f, 0.0f, 20.0f, own, ms, range);
    }

    ::naval::testing::RoleWorld world;
    EyesView view;
};

TEST_F(EyesMgrTest, NoLifetimeNoRangeOrATemplateMakesNoEye) {
    const struct {
        int32_t ms;
        float range;
        bool useTemplate;
    } cases[] = {
        {0, 5.0f, false},     {-100, 5.0f, false},          {1000, 0.0f, false},
        {1000, -2.0f, false}, {1000, std::nanf(""), false}, {1000, 5.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms, range " + std::to_string(c.range));
        EXPECT_EQ(Mgr().CreatEyes(1.0f, 0.0f, 1.0f, WarRoleOwn::RedTeam, c.ms, c.range, c.useTemplate), -1);
    }
    EXPECT_EQ(Mgr().Count(), 0u);
    EXPECT_TRUE(view.calls.empty());
    // Refusals use up no index.
    EXPECT_EQ(Make(1000), 0);
}

TEST_F(EyesMgrTest, AnEyeRevealsUntilItsEndAndGoesInTheFirstStepAtOrAfterIt) {
    Global::CombatTime = 500;
    const int32_t eye = Make(1000);
    ASSERT_EQ(eye, 0);
    EXPECT_EQ(Mgr().GetEyes(eye)->EndTime(), 1500);
    EXPECT_TRUE(view.revealing.at(eye));
    for (const int32_t t : {500, 1000, 1499}) {
        Global::CombatTime = t;
        Mgr().Logic();
        EXPECT_NE(Mgr().GetEyes(eye), nullptr) << t;
    }
    Global::CombatTime = 1500;
    Mgr().Logic();
    EXPECT_EQ(Mgr().GetEyes(eye), nullptr);
    EXPECT_EQ(view.calls.back(), "removed 0");
    EXPECT_EQ(view.calls[view.calls.size() - 2], "revealer 0 off");
}

TEST_F(EyesMgrTest, AnEyeOfTheOtherCampIsKeptAlikeButRevealsNothingHere) {
    const int32_t own = Make(300);
    const int32_t other = Make(300, 6.0f, WarRoleOwn::BlueTeam);
    EXPECT_TRUE(view.revealing.at(own));
    EXPECT_FALSE(view.revealing.at(other));
    Global::CombatTime = 299;
    Mgr().Logic();
    EXPECT_EQ(Mgr().Count(), 2u);
    Global::CombatTime = 300;
    Mgr().Logic();
    EXPECT_EQ(Mgr().Count(), 0u);

    // A change of camp decides again.
    const int32_t turned = Make(300, 6.0f, WarRoleOwn::BlueTeam);
    EXPECT_TRUE(Mgr().ChangeEyesOwn(turned, WarRoleOwn::RedTeam));
    EXPECT_TRUE(view.revealing.at(turned));
    EXPECT_FALSE(Mgr().ChangeEyesOwn(99, WarRoleOwn::RedTeam));
}

TEST_F(EyesMgrTest, AnEyeForEverOutlivesAnyTimeUntilItIsDeleted) {
    const int32_t eye = Make(Eyes::kForever);
    Global::CombatTime = std::numeric_limits<int32_t>::max();
    Mgr().Logic();
    ASSERT_NE(Mgr().GetEyes(eye), nullptr);
    Mgr().DeleEyes(eye);
    EXPECT_EQ(Mgr().GetEyes(eye), nullptr);
    Mgr().DeleEyes(eye);  // twice is harmless
}

TEST_F(EyesMgrTest, TheEndTimeSaturatesInsteadOfWrapping) {
    // Made late in a very long battle: a wrapped end would lie before the start and end the eye at once.
    Global::CombatTime = std::numeric_limits<int32_t>::max() - 10;
    const int32_t eye = Make(1000);
    EXPECT_EQ(Mgr().GetEyes(eye)->EndTime(), std::numeric_limits<int32_t>::max());
    Mgr().Logic();
    EXPECT_NE(Mgr().GetEyes(eye), nullptr);
    Global::CombatTime = std::numeric_limits<int32_t>::max();
    Mgr().Logic();
    EXPECT_EQ(Mgr().GetEyes(eye), nullptr);
}

TEST_F(EyesMgrTest, ReleaseDestroysEveryEyeAndIndicesStartAgain) {
    Make(1000);
    Make(1000);
    EXPECT_EQ(Make(1000), 2);
    Mgr().Release();
    EXPECT_EQ(Mgr().Count(), 0u);
    EXPECT_TRUE(view.revealing.empty());
    EXPECT_EQ(Make(1000), 0);
}

TEST_F(EyesMgrTest, EyesStayOutOfTeamVisionButInTheStateHash) {
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, Vector2d(FInt(10), FInt(26)));
    WarRole* blue = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, Vector2d(FInt(10), FInt(20)));
    ASSERT_TRUE(red && blue);
    red->SetPoint2d(Vector2d(FInt(200), FInt(200)));  // far from the blue hero, beside nothing
    const auto hash = [] {
        StateHasher h;
        EyesMgr::HashCurrent(h);
        return h.Value();
    };
    const uint64_t none = hash();
    Make(5000, 30.0f);  // a red eye right on the blue hero
    EXPECT_NE(hash(), none);
    SightStatisticsMgr& vision = SightStatisticsMgr::GetInstance();
    vision.Logic(world.Registry().GetRoleList());
    EXPECT_TRUE(vision.GetNoSelfTeamList(0).empty());
}

}  // namespace
}  // namespace naval
