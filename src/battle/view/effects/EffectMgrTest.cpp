/*
 * Checks EffectMgr against a running engine with a table that has extra rows for a looping, a
 * timed, a refused, a scaled effect and one without a template. The environment installs that
 * table for the whole run; the fixture builds an engine and a combat clock for each test and
 * empties the shared manager afterwards. Tests move time by Frame, which sets the clock and runs
 * one Logic pass, then look at the copies and at the pool's counts.
 */
#include "battle/view/effects/EffectMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/Global.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"

namespace naval {
namespace {

// Effect rows of this binary, appended to the sample table.
constexpr int kLoop = 9001, kTimed = 9002, kRefused = 9003, kNoTemplate = 9004, kScaled = 9005;
// Tab-separated: id, name, template path, type, time, base scale. Times of 0 and -5 both mean
// looping, and type 2 is the refused one.
const char* const kRows[] = {
    "9001\tloop\tEffects/DropBoxAppear\t1\t0\t1,1,1",
    "9002\ttimed\tEffects/DropBoxPickUp\t1\t500\t2,2",
    "9003\trefused\tEffects/DropBoxPickUp\t2\t500\t1,1,1",
    "9004\tno template\tEffects/Nowhere\t1\t500\t1,1,1",
    "9005\tscaled\tEffects/DropBoxPickUp\t1\t-5\t2,3,4",
};

class EffectTablesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Only the effect table is replaced; other paths go to the default source. The asset is
        // built at the first request and kept in table_, because callers get a plain pointer to
        // it.
        TableSource::Set([this](std::string_view path) -> Object* {
            if (path != "TxtTable/Effect") return TableSource::Default()(path);
            if (!table_) {
                const auto* base = dynamic_cast<const TextAsset*>(TableSource::Default()(path));
                std::string text = base != nullptr ? base->text() : std::string();
                // Ends the last sample row, or the first added row would run into it.
                if (!text.empty() && text.back() != '\n') text += '\n';
                for (const char* row : kRows) text += std::string(row) + "\n";
                table_ = std::make_unique<TextAsset>("Effect", std::move(text));
            }
            return table_.get();
        });
    }
    // The source captures this, so it is unset before GoogleTest deletes the environment.
    void TearDown() override { TableSource::Set({}); }

  private:
    std::unique_ptr<TextAsset> table_;
};

// Registered during static initialization, before the tests run; GoogleTest owns the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EffectTablesEnvironment);

std::filesystem::path SourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
}

class EffectMgrTest : public ::testing::Test {
  protected:
    EffectMgrTest() {
        engine = std::make_unique<Engine>(EngineConfig{SourceDir() / "data"});
        engine->sceneManager().RegisterScene("Battle", [](Scene&) {});
        engine->sceneManager().LoadScene("Battle");
        engine->Tick(0.0f);
        Global::InstallCombatClock();
        Global::CombatTime = 0;
        parent = GameObject::Create("Ship");
    }
    ~EffectMgrTest() override {
        // The manager outlives each test, so its copies are released while the engine still
        // exists, and the tick carries out the pending destruction.
        mgr().Release();
        engine->Tick(0.0f);
        engine.reset();
        Global::CombatTime = 0;
    }
    static EffectMgr& mgr() { return EffectMgr::GetInstance(); }
    // ms is the absolute combat time, not a step.
    void Frame(int32_t ms) {
        Global::CombatTime = ms;
        mgr().Logic();
    }

    testing::LogCapture log;
    std::unique_ptr<Engine> engine;
    GameObject* parent = nullptr;
};

TEST_F(EffectMgrTest, ATimedEffectEndsAtItsTimeAndItsCopyIsReusedByTheNextRequest) {
    // Starting at 100 with a time of 500 gives an end at 600; the second start at 600 gives 1100.
    Frame(100);
    GameObject* a = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_NE(a->GetComponent<EffectDetection>(), nullptr);
    // "2,2" is no scale of three parts: (1, 1, 1).
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    Frame(599);
    EXPECT_TRUE(a->activeSelf());
    Frame(600);  // the end time itself counts
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 500.0f);
    EXPECT_EQ(mgr().Pool().ParkedCount(kTimed), 1u);
    GameObject* again =
        mgr().CreatEffect(Vector3{1.0f, 2.0f, 3.0f}, Quaternion::identity(), kTimed, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(again, a);
    EXPECT_FLOAT_EQ(again->transform()->position().z, 3.0f);
    // Its time counts from this start.
    Frame(1'099);
    EXPECT_TRUE(again->activeSelf());
    Frame(1'100);
    EXPECT_FALSE(again->activeSelf());
}

// Prepared as the battle starts, the table's effects are made without a look on disk; one without
// a template is still refused, and reported, when it is asked for.
TEST_F(EffectMgrTest, PreparedEffectsAreMadeWithoutALookOnDisk) {
    mgr().Prepare();
    // Prepare meets the row without a template but logs nothing; the message comes from
    // CreatEffectObj.
    EXPECT_FALSE(log.Has(LogType::Error, "Effects/Nowhere"));
    std::vector<std::string> lookedUp;
    engine->resources().SetDiskObserver([&lookedUp](std::string_view path) { lookedUp.emplace_back(path); });
    EXPECT_NE(mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f), nullptr);
    EXPECT_NE(mgr().CreatEffect(Vector3{}, Quaternion::identity(), kLoop, 1.0f, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(mgr().CreatEffect(parent->transform(), kNoTemplate, 1.0f, 1.0f, 1.0f), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Effects/Nowhere"));
    EXPECT_EQ(lookedUp, std::vector<std::string>{});
    // The observer refers to the local lookedUp, so it is removed before that goes out of scope.
    engine->resources().SetDiskObserver(nullptr);
}

TEST_F(EffectMgrTest, TwoRunningCopiesOfOneIdBothParkAndServeTheNextTwoRequests) {
    GameObject* a = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    GameObject* b = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Both started at 0 and end at 500. Logic parks them in starting order, and the pool gives out
    // the one parked first.
    Frame(500);
    EXPECT_EQ(mgr().Pool().ParkedCount(kTimed), 2u);
    GameObject* c = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    GameObject* d = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(c, a);
    EXPECT_EQ(d, b);
    EXPECT_EQ(mgr().Pool().RecordCount(kTimed), 2u);
}

TEST_F(EffectMgrTest, ALoopingEffectRunsUntilRemovedAndATimedOneIgnoresRemoval) {
    GameObject* loop = mgr().CreatEffect(parent->transform(), kLoop, 1.0f, 1.0f, 1.0f);
    GameObject* timed = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(loop && timed);
    EXPECT_TRUE(mgr().LoopEffects().contains(loop->GetInstanceID()));
    Frame(1'000'000);
    EXPECT_TRUE(loop->activeSelf());
    // The timed copy has no entry in the looping map, so the call changes nothing.
    mgr().RemoveEffect(timed);
    EXPECT_TRUE(mgr().LoopEffects().contains(loop->GetInstanceID()));
    mgr().RemoveEffect(loop);
    EXPECT_FALSE(loop->activeSelf());
    EXPECT_TRUE(mgr().LoopEffects().empty());
    EXPECT_EQ(mgr().Pool().ParkedCount(kLoop), 1u);
}

TEST_F(EffectMgrTest, RequestsThatCannotBeServedGiveNone) {
    struct Case {
        int32_t id;
        Vector3 scale;
        bool withParent;
        bool logged;
    };
    // In order: negative id, zero factor, negative factor, no parent, unknown id, refused type,
    // missing template. Only the last one logs an error.
    const Case cases[] = {
        {-1, {1, 1, 1}, true, false},         {kTimed, {1, 1, 0}, true, false},
        {kTimed, {1, -1, 1}, true, false},    {kTimed, {1, 1, 1}, false, false},
        {123456, {1, 1, 1}, true, false},     {kRefused, {1, 1, 1}, true, false},
        {kNoTemplate, {1, 1, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The capture counts across cases, so each one compares with its own starting count.
        const int errors = log.Count(LogType::Error);
        EXPECT_EQ(mgr().CreatEffect(c.withParent ? parent->transform() : nullptr, c.id, c.scale.x, c.scale.y,
                                    c.scale.z),
                  nullptr);
        EXPECT_EQ(log.Count(LogType::Error) - errors, c.logged ? 1 : 0);
        EXPECT_EQ(mgr().Pool().RecordCount(c.id), 0u);
    }
    EXPECT_TRUE(log.Has(LogType::Error, "不存在的特效路径：Effects/Nowhere"));
    // The refused kind kept no copy in the scene.
    engine->Tick(0.0f);
    // Inactive objects are searched too, so a copy that was merely switched off would also be
    // found.
    EXPECT_EQ(GameObject::FindIncludingInactive("DropBoxPickUp(Clone)"), nullptr);
}

TEST_F(EffectMgrTest, TheBaseScaleMultipliesTheRequestedOne) {
    // Each axis has its own pair of factors, so mixed-up axes would show in the results.
    GameObject* e = mgr().CreatEffect(parent->transform(), kScaled, 2.0f, 1.0f, 0.5f);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->transform()->localScale().x, 4.0f);
    EXPECT_FLOAT_EQ(e->transform()->localScale().y, 3.0f);
    EXPECT_FLOAT_EQ(e->transform()->localScale().z, 2.0f);
}

TEST_F(EffectMgrTest, ADestroyedCopyLeavesItsRecordAndItsPool) {
    GameObject* loop = mgr().CreatEffect(parent->transform(), kLoop, 1.0f, 1.0f, 1.0f);
    GameObject* timed = mgr().CreatEffect(parent->transform(), kTimed, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(loop && timed);
    // Destroying the parent takes both children with it; each detector reports its copy, one
    // through the looping map and one through the record search.
    Object::DestroyImmediate(parent);
    EXPECT_TRUE(mgr().LoopEffects().empty());
    EXPECT_TRUE(mgr().TimedEffects().empty());
    EXPECT_EQ(mgr().Pool().RecordCount(kLoop), 0u);
    EXPECT_EQ(mgr().Pool().RecordCount(kTimed), 0u);
    // Well past the timed effect's end at 500: Logic must not meet its freed record.
    Frame(10'000);
    // A new request makes a new copy.
    GameObject* fresh = GameObject::Create("Ship2");
    EXPECT_NE(mgr().CreatEffect(fresh->transform(), kTimed, 1.0f, 1.0f, 1.0f), nullptr);
}

}  // namespace
}  // namespace naval
