// The step driver against fake windows and probe events: list loading by
// window and war level, highlight steps, event steps that end at once, wait,
// end themselves during their start, or collide with a running event of the
// same id, and the start of a new tutorial run.

#include "ui/guide/NoviceGuideMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/RectTransform.h"
#include "ui/guide/testing/GuideTestSupport.h"

namespace naval {
namespace {

using testing::Row;

// Probe events on ids without a catalogue class: they count their starts and
// ends, and end themselves during the start when told to.
struct Probe {
    int starts = 0;
    int overs = 0;
    bool endInStart = false;
};
std::map<int, Probe>& Probes() {
    static std::map<int, Probe> probes;
    return probes;
}

class ProbeEvent final : public GuideEventBase {
  public:
    void Implementation() override {
        Started();
        Probe& p = Probes()[m_GuideEventID];
        ++p.starts;
        if (p.endInStart) Over();
    }
    void Over() override {
        ++Probes()[m_GuideEventID].overs;
        Ended();
    }
};

class NoviceGuideMgrTest : public ::testing::Test {
  protected:
    NoviceGuideMgrTest() {
        engine.sceneManager().RegisterScene("Guide", [](Scene&) {});
        engine.sceneManager().LoadScene("Guide");
        engine.Tick(0.0f);
        for (int id : {120, 121, 122})
            GuideEventFactoryMgr::RegisterClass("NoviceGuide." + GuideEventIDName(id),
                                                [] { return std::make_unique<ProbeEvent>(); });
        Probes().clear();
        for (const char* name : {"Skill1", "Skill2", "Skill3"}) {
            GameObject* go = GameObject::Create(name);
            seams.screen.controls[std::string("UICommon/NRightDown/") + name] =
                go->AddComponent<RectTransform>();
        }
    }
    ~NoviceGuideMgrTest() override {
        for (int id : {120, 121, 122})
            GuideEventFactoryMgr::RegisterClass("NoviceGuide." + GuideEventIDName(id), {});
    }
    RectTransform* Control(const char* name) {
        return seams.screen.controls[std::string("UICommon/NRightDown/") + name];
    }
    int Index() const { return NoviceGuideMgr::CurrIndex; }

    naval::testing::LogCapture log;
    Engine engine{EngineConfig{}};
    naval::testing::GuideSeamsScope seams;
};

TEST_F(NoviceGuideMgrTest, TheFirstListStartsAtRowZeroAndReopeningItsWindowAdvancesOneStep) {
    seams.rows = {Row(10, "NRightDown", 0, false, "UICommon/NRightDown/Skill1", {"10,20,0", "1", "7"}),
                  Row(11, "LeftUp", 0, false, "UICommon/NRightDown/Skill2"),
                  Row(12, "NRightDown", 0, false, "UICommon/NRightDown/Skill2"),
                  Row(13, "NRightDown", 0, false, "UICommon/NRightDown/Skill3"),
                  Row(14, "NRightDown", 0, false, "UICommon/NRightDown/Skill1", {}, 1)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 0);
    ASSERT_EQ(NoviceGuideMgr::m_GuideList.size(), 3u) << "only this window's rows of war level 2";
    ASSERT_EQ(seams.screen.signs.size(), 1u);
    EXPECT_EQ(seams.screen.signs[0], std::make_pair(Control("Skill1"), 0));
    const auto* param = seams.screen.Arg<NoviceGuideSignParam>(kNoviceGuideSignViewClass);
    ASSERT_NE(param, nullptr);
    EXPECT_FLOAT_EQ(param->offX, 10.0f);
    EXPECT_FLOAT_EQ(param->offY, 20.0f);
    EXPECT_EQ(param->ViewType, 1);
    EXPECT_EQ(param->TextId, 7);
    EXPECT_TRUE(log.Has(LogType::Log, "------------Next-----------0 --------------->    索引号 : 10"));

    // A window without rows of this level leaves the running step alone.
    NoviceGuideMgr::AddGuideList("MiniMap");
    NoviceGuideMgr::AddGuideList("nrightdown");
    EXPECT_EQ(Index(), 0);

    // Reopening the script's window reloads it and moves one step on, closing the highlight.
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(seams.screen.Count(std::string("close ") + kNoviceGuideSignViewClass), 1);
    EXPECT_EQ(seams.screen.signs.back().first, Control("Skill2"));

    // The finger lifted from the control ends the step.
    GuideEventDone(0);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(seams.screen.signs.back().first, Control("Skill3"));
}

TEST_F(NoviceGuideMgrTest, HighlightRowsWithoutAFindableControlAreSkippedAtOnce) {
    seams.rows = {Row(1, "NRightDown", 0, false), Row(2, "NRightDown", -1, false, "UICommon/NRightDown/Gone"),
                  Row(3, "NRightDown", 0, false, "UICommon/NRightDown/Skill3")};
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 2);
    ASSERT_EQ(seams.screen.signs.size(), 1u);
    EXPECT_EQ(seams.screen.signs[0].first, Control("Skill3"));
}

TEST_F(NoviceGuideMgrTest, ASecondReportOfTheSameReleaseDoesNotSkipAStep) {
    seams.rows = {Row(1, "NRightDown", 0, false, "UICommon/NRightDown/Skill1"),
                  Row(2, "NRightDown", 0, false, "UICommon/NRightDown/Skill2"),
                  Row(3, "NRightDown", 0, false, "UICommon/NRightDown/Skill3")};
    NoviceGuideMgr::AddGuideList("NRightDown");
    GuideEventDone(0);
    GuideEventDone(-1);  // the mask's second handler on the same control
    EXPECT_EQ(Index(), 1);
    GuideEventDone(0);
    EXPECT_EQ(Index(), 2);
}

TEST_F(NoviceGuideMgrTest, TipOffsetNeedsThreeNumbers) {
    struct Case {
        const char* text;
        Vector3 want;
    };
    for (const Case& c : {Case{"", {}}, Case{"5", {}}, Case{"1,2", {}}, Case{"1.5,-2,3", {1.5f, -2.0f, 3.0f}},
                          Case{"4,5,6,7", {4.0f, 5.0f, 6.0f}}, Case{"a,b,c", {}}, Case{"1,2x,3", {}}}) {
        const Vector3 got = NoviceGuideMgr::ParseOffset(c.text);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.text;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.text;
        EXPECT_FLOAT_EQ(got.z, c.want.z) << c.text;
    }
}

TEST_F(NoviceGuideMgrTest, EventsThatEndDuringTheirStartAdvanceTheGuideExactlyOnce) {
    Probes()[120].endInStart = true;
    Probes()[121].endInStart = true;
    seams.rows = {Row(1, "NRightDown", 120, false), Row(2, "NRightDown", 121, true),
                  Row(3, "NRightDown", 122, true)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    // 120 ends itself, the guide moves (re-entrantly) into 121, which ends itself too, then 122 waits.
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Probes()[120].overs, 1);
    EXPECT_EQ(Probes()[121].overs, 1);
    EXPECT_EQ(Probes()[122].starts, 1);
    EXPECT_EQ(Probes()[122].overs, 0);
    EXPECT_FALSE(GuideEventFactoryMgr::GetInstance().IsRegistered(120));
    EXPECT_TRUE(GuideEventFactoryMgr::GetInstance().IsRegistered(122));
}

TEST_F(NoviceGuideMgrTest, AnEventThatEndsDuringItsStartOnAHighlightRowShowsTheHighlightOnce) {
    Probes()[120].endInStart = true;
    seams.rows = {Row(1, "NRightDown", 120, false, "UICommon/NRightDown/Skill1"),
                  Row(2, "NRightDown", 0, false, "UICommon/NRightDown/Skill2")};
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Probes()[120].overs, 1);
    ASSERT_EQ(seams.screen.signs.size(), 1u);
    EXPECT_EQ(seams.screen.signs[0], std::make_pair(Control("Skill1"), 120));
    // The highlight's end releases the event and goes on.
    GuideEventDone(120);
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(GuideEventFactoryMgr::GetInstance().IsRegistered(120));
}

TEST_F(NoviceGuideMgrTest, AnEventIdStillRunningBlocksTheNextStepOfTheSameId) {
    seams.rows = {Row(1, "NRightDown", 120, true), Row(2, "NRightDown", 120, true),
                  Row(3, "NRightDown", 121, true)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    ASSERT_EQ(Probes()[120].starts, 1);
    // Something else moves the guide on while 120 still runs: the second 120 does not start.
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Probes()[120].starts, 1);
    EXPECT_EQ(Probes()[121].starts, 0);
    // The first 120 ends: the open step (row 2) ends with it and 121 starts.
    GuideEventOver(120);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(Probes()[121].starts, 1);
    // Ending an id that does not run changes nothing.
    GuideEventOver(119);
    EXPECT_EQ(Index(), 2);
}

TEST_F(NoviceGuideMgrTest, AnEventEndingAfterTheGuideMovedOnDoesNotCutTheRunningStepShort) {
    seams.rows = {Row(1, "NRightDown", 120, true), Row(2, "NRightDown", 121, true),
                  Row(3, "NRightDown", 122, true)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    // The script's window opens again while 120 runs: the guide moves into 121.
    NoviceGuideMgr::AddGuideList("NRightDown");
    ASSERT_EQ(Index(), 1);
    ASSERT_EQ(Probes()[121].starts, 1);
    GuideEventOver(120);
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(GuideEventFactoryMgr::GetInstance().IsRegistered(120));
    EXPECT_TRUE(GuideEventFactoryMgr::GetInstance().IsRegistered(121));
    EXPECT_EQ(Probes()[122].starts, 0);
    GuideEventOver(121);
    EXPECT_EQ(Index(), 2);
}

TEST_F(NoviceGuideMgrTest, AStepWhoseEventHasNoClassIsSkipped) {
    seams.rows = {Row(1, "NRightDown", 125, true), Row(2, "NRightDown", 121, true)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Probes()[121].starts, 1);
    EXPECT_TRUE(log.Has(LogType::Log, "no class"));
}

TEST_F(NoviceGuideMgrTest, ANewRunStartsAtRowZeroAndDropsTheOldRunsEvents) {
    seams.rows = {Row(1, "NRightDown", 120, true),
                  Row(2, "NRightDown", 0, false, "UICommon/NRightDown/Skill1")};
    NoviceGuideMgr::AddGuideList("NRightDown");
    GuideEventOver(120);
    ASSERT_EQ(Index(), 1);
    NoviceGuideMgr::pWarSituation = 9;
    NoviceGuideMgr::StartRun();
    EXPECT_EQ(Index(), -1);
    EXPECT_EQ(NoviceGuideMgr::pWarSituation, 0);
    EXPECT_EQ(GuideEventFactoryMgr::GetInstance().Count(), 0u);
    EXPECT_EQ(seams.pieces.calls, std::vector<std::string>{"release walls"});
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Probes()[120].starts, 2);
}

TEST_F(NoviceGuideMgrTest, ReleaseEmptiesTheListAndTellsTheLobbyOnce) {
    seams.rows = {Row(1, "NRightDown", 120, true), Row(2, "NRightDown", 121, true),
                  Row(3, "LeftUp", 121, true)};
    NoviceGuideMgr::AddGuideList("NRightDown");
    NoviceGuideMgr::Release();
    EXPECT_TRUE(NoviceGuideMgr::m_GuideList.empty());
    EXPECT_EQ(GuideEventFactoryMgr::GetInstance().Count(), 0u);
    EXPECT_EQ(seams.screen.noviceDone, 1);
    EXPECT_EQ(seams.pieces.calls, std::vector<std::string>{"release walls"});
    // A released event ended later by its window does not move the guide.
    GuideEventOver(120);
    EXPECT_EQ(Probes()[120].overs, 0);
    EXPECT_EQ(Index(), 0);
}

TEST_F(NoviceGuideMgrTest, AStoppedGuideIgnoresWindowOpenings) {
    seams.rows = {Row(1, "NRightDown", 120, true)};
    NoviceGuideMgr::StopGuide(true);
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), -1);
    NoviceGuideMgr::StopGuide(false);
}

TEST_F(NoviceGuideMgrTest, TheGuideStopsWithItsBattleAndAnUnfinishedTutorialIsNotToldAsDone) {
    seams.rows = {Row(1, "NRightDown", 120, true), Row(2, "NRightDown", 121, true)};
    NoviceGuideMgr::StartRun();
    NoviceGuideMgr::AddGuideList("NRightDown");
    seams.screen.open.insert(kNoviceGuideViewClass);
    ASSERT_TRUE(NoviceGuideMgr::RunUnderWay());
    seams.pieces.calls.clear();
    // The battle is over before the script: the dialogue closes, the running event ends, and the
    // lobby is not told that a tutorial the player never finished is done.
    NoviceGuideMgr::EndRun(true);
    EXPECT_EQ(seams.screen.Count(std::string("close ") + kNoviceGuideViewClass), 1);
    EXPECT_EQ(GuideEventFactoryMgr::GetInstance().Count(), 0u);
    EXPECT_EQ(seams.pieces.calls, std::vector<std::string>{"release walls"});
    EXPECT_EQ(seams.screen.noviceDone, 0);
    EXPECT_FALSE(NoviceGuideMgr::RunUnderWay());
    // The dialogue's event ending later, and windows opening in the harbour, start nothing.
    GuideEventOver(120);
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Probes()[121].starts, 0);
    NoviceGuideMgr::EndRun(true);
    EXPECT_EQ(seams.screen.noviceDone, 0);
    // The next battle runs a new guide.
    NoviceGuideMgr::StartRun();
    NoviceGuideMgr::AddGuideList("NRightDown");
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Probes()[120].starts, 2);
}

TEST_F(NoviceGuideMgrTest, EndingTheBattleAfterTheLastStepOrWithoutStepsSendsNothingMore) {
    const struct {
        bool steps;
        bool released;
        bool finished;
        int done;
    } cases[] = {{true, true, true, 1}, {false, false, true, 0}, {true, false, false, 0}, {true, false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << c.released << c.finished);
        seams.rows = {Row(1, "NRightDown", 120, true)};
        seams.screen.noviceDone = 0;
        NoviceGuideMgr::StartRun();
        if (c.steps) NoviceGuideMgr::AddGuideList("NRightDown");
        if (c.released) NoviceGuideMgr::Release();
        NoviceGuideMgr::EndRun(c.finished);
        EXPECT_EQ(seams.screen.noviceDone, c.done);
        EXPECT_EQ(GuideEventFactoryMgr::GetInstance().Count(), 0u);
        // Only a run that had steps stops later window openings.
        EXPECT_EQ(NoviceGuideMgr::StopGuide(), c.steps);
    }
    NoviceGuideMgr::StartRun();
    EXPECT_FALSE(NoviceGuideMgr::StopGuide());
}

TEST_F(NoviceGuideMgrTest, TheBattleIsHeldFromTheScriptsStartToItsRelease) {
    seams.rows = {Row(1, "NRightDown", 120, true), Row(2, "NRightDown", 121, true)};
    const struct {
        bool steps;
        bool released;
        bool held;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << c.released);
        NoviceGuideMgr::StartRun();
        seams.pieces.basesHeld = false;
        // No steps yet: an ordinary battle, whose rendered frames hold nothing.
        if (c.steps) NoviceGuideMgr::AddGuideList("NRightDown");
        NoviceGuideMgr::HoldTheBattle();
        if (c.released) {
            ASSERT_TRUE(seams.pieces.basesHeld);
            NoviceGuideMgr::Release();
            // Frames after the release hold nothing again.
            NoviceGuideMgr::HoldTheBattle();
        }
        EXPECT_EQ(seams.pieces.basesHeld, c.held);
    }
    // A run stopped with its battle holds nothing in the frames its scene has left.
    NoviceGuideMgr::StartRun();
    NoviceGuideMgr::AddGuideList("NRightDown");
    NoviceGuideMgr::EndRun(true);
    seams.pieces.basesHeld = false;
    NoviceGuideMgr::HoldTheBattle();
    EXPECT_FALSE(seams.pieces.basesHeld);
    NoviceGuideMgr::StartRun();
}

}  // namespace
}  // namespace naval
