/*
 * Checks how skill descriptions and skill stage cells are turned into text, records and lists,
 * including defaults and malformed input. Two helpers build rows by hand with a fixed table line,
 * so the views are read lazily unless a test puts the rows into a manager. A log capture counts
 * the errors, which shows both that bad cells are reported and that cached results are not
 * reported again.
 */
#include "foundation/tables/SkillStage.h"

#include <gtest/gtest.h>

#include "foundation/tables/SkillBase.h"
#include "foundation/tables/testing/TableText.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The table line set here is the "row 3" that the error texts below are expected to name.
SkillBase Skill(const std::string& desc) {
    SkillBase s;
    s.ID = 8000;
    s.Desc = desc;
    s.m_tableLine = 3;
    return s;
}

// Covers level 0 being raised to 1, a level beyond the last part giving nothing (hence the two
// spaces in "deals  damage"), and a repeated placeholder.
TEST(SkillBaseTest, DescriptionPlaceholders) {
    testing::LogCapture log;
    struct Case {
        const char* desc;
        int level;
        const char* text;
    } cases[] = {
        {"{1|2|3}%", 0, "1%"},
        {"{1|2|3}%", 3, "3%"},
        {"deals {100|150|200} damage", 2, "deals 150 damage"},
        {"deals {100|150|200} damage", 4, "deals  damage"},
        {"{5|6} and {5|6} again", 2, "6 and 6 again"},
        {"{a|b} then {c|d}", 1, "a then c"},
        {"no placeholder", 2, "no placeholder"},
        {"", 2, ""},
    };
    // Each case uses a new row, so no kept description can carry over from the case before.
    for (const auto& c : cases)
        EXPECT_EQ(Skill(c.desc).GetDesc(c.level), c.text) << c.desc << " @" << c.level;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(SkillBaseTest, DescriptionKeepsTheLastLevel) {
    SkillBase s = Skill("{1|2}");
    EXPECT_EQ(s.GetDesc(2), "2");
    EXPECT_EQ(s.localLevel, 2);
    s.Desc = "{7|8}";  // the cached text answers while the level stays
    EXPECT_EQ(s.GetDesc(2), "2");
    // Asking for another level rebuilds from the new template, whose first part is 7.
    EXPECT_EQ(s.GetDesc(1), "7");
}

// Malformed templates end the substitution with one error instead of
// throwing or looping.
TEST(SkillBaseTest, MalformedTemplatesAreReported) {
    struct Case {
        const char* desc;
        const char* text;
        const char* why;
    } cases[] = {
        {"{1|2} and {3|4", "1 and {3|4", "without a closing"},
        {"x {a{b}c} y", "x {a{b}c} y", "holds another"},
        {"} {1|2}", "} 1", nullptr},
    };
    for (const auto& c : cases) {
        // A capture per case keeps the error counts apart, so each malformed template must log
        // exactly one.
        testing::LogCapture log;
        EXPECT_EQ(Skill(c.desc).GetDesc(1), c.text) << c.desc;
        // A null `why` marks a template that must pass without an error: the stray "}" in front is
        // plain text, and the placeholder after it is still replaced.
        if (c.why) {
            EXPECT_EQ(log.Count(LogType::Error), 1) << c.desc;
            EXPECT_TRUE(log.Has(LogType::Error, c.why)) << c.desc;
            EXPECT_TRUE(log.Has(LogType::Error, "Table SkillBase row 3 column Desc")) << c.desc;
        } else {
            EXPECT_EQ(log.Count(LogType::Error), 0) << c.desc;
        }
    }
}

SkillStage Stage() {
    SkillStage s;
    s.ID = 80001;
    s.m_tableLine = 4;
    return s;
}

// The second entry has no time and must get 0. Sound 2001 is used by steps 1 and 3 but is listed
// once.
TEST(SkillStageTest, StepSounds) {
    SkillStage s = Stage();
    s.StepSoundInfo = "1-2001-50|1-2002|3-2001";
    const auto& info = s.SoundInfo();
    // The size checks are assertions that end the test, because the lines after them index into
    // the lists.
    ASSERT_EQ(info.size(), 2u);
    ASSERT_EQ(info.at(1).size(), 2u);
    EXPECT_EQ(info.at(1)[0].SoundID, 2001);
    EXPECT_EQ(info.at(1)[0].TimePoint, 50);
    EXPECT_EQ(info.at(1)[1].SoundID, 2002);
    EXPECT_EQ(info.at(1)[1].TimePoint, 0);
    EXPECT_EQ(info.at(3)[0].StepIndex, 3);
    EXPECT_EQ(s.SoundList(), (std::vector<int>{2001, 2002}));
    EXPECT_TRUE(Stage().SoundInfo().empty());
    EXPECT_TRUE(Stage().SoundList().empty());
}

// Steps 5 and 2 appear in falling order, so a list built in the map's key order would start with
// 10 and fail.
TEST(SkillStageTest, SoundListFollowsFirstAppearanceOfSteps) {
    SkillStage s = Stage();
    s.StepSoundInfo = "5-30|2-10|5-20|2-30";
    EXPECT_EQ(s.SoundList(), (std::vector<int>{30, 20, 10}));
}

// Three entries are refused: "x-5" for its letter, "2-3-4-5" for its fourth part and the empty one
// between the two bars. The good entries around them still give steps 1 and 2.
TEST(SkillStageTest, BadStepSoundEntriesAreSkipped) {
    testing::LogCapture log;
    SkillStage s = Stage();
    s.StepSoundInfo = "1-2001|x-5|2-3-4-5||2-7";
    EXPECT_EQ(s.SoundInfo().size(), 2u);
    EXPECT_EQ(s.SoundList(), (std::vector<int>{2001, 7}));
    // `SoundList` ran after `SoundInfo`, so a count of three also shows that the cell was read
    // only once.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Has(LogType::Error, "Table SkillStage row 4 column StepSoundInfo: step sound \"x-5\""));
}

// No cell is set, so each view must answer with its record's own defaults; for targets some of
// these are not zero.
TEST(SkillStageTest, EmptyColumnsGiveDefaultRecords) {
    const SkillStage s = Stage();
    const TargetInfo& t = s.TargetData();
    EXPECT_EQ(t.Camp, 6);
    EXPECT_EQ(t.Type, 11);
    EXPECT_EQ(t.Min, 0);
    EXPECT_EQ(t.Max, -1);
    EXPECT_EQ(t.IncludeSelf, 0);
    EXPECT_TRUE(t.Order.empty());
    EXPECT_EQ(t.IsUnit, 1);
    EXPECT_EQ(s.ReleaseData().Range, 0);
    EXPECT_EQ(s.LinkData().CheckTime, 0);
    EXPECT_EQ(s.ConsumeData().Num, 0);
    EXPECT_TRUE(s.EventData().empty());
    EXPECT_TRUE(s.InterruptData().empty());
    EXPECT_TRUE(s.SkipData().empty());
    EXPECT_TRUE(s.PressData().empty());
}

// Each text leaves out some members, so the test checks both that given values arrive and that
// absent ones, such as the target type 11, keep their defaults.
TEST(SkillStageTest, JsonViewsFillMembersByName) {
    testing::LogCapture log;
    SkillStage s = Stage();
    s.ReleaseInfo = R"({"Type":2,"Range":8,"Width":3,"Length":12})";
    s.TargetInfo = R"({"Camp":1,"Max":3,"Order":[2,1,3]})";
    s.LinkInfo = R"({"Type":1,"StartCheckTimePoint":200,"CheckTime":800})";
    s.ConsumeInfo = R"({"Type":2,"Num":40})";
    s.StepEventInfo =
        R"([{"StepIndex":1,"events":[{"EventId":5,"StartPoint":100},{"EventId":6}]},{"StepIndex":2}])";
    s.StepStateInfo = R"({"InterruptInfo":"1|2","PressInfo":"3"})";
    EXPECT_EQ(s.ReleaseData().Type, 2);
    EXPECT_EQ(s.ReleaseData().Length, 12);
    EXPECT_EQ(s.ReleaseData().Radius, 0);
    EXPECT_EQ(s.TargetData().Camp, 1);
    EXPECT_EQ(s.TargetData().Type, 11);
    EXPECT_EQ(s.TargetData().Order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(s.LinkData().StartCheckTimePoint, 200);
    EXPECT_EQ(s.ConsumeData().Num, 40);
    ASSERT_EQ(s.EventData().size(), 2u);
    ASSERT_EQ(s.EventData()[0].events.size(), 2u);
    EXPECT_EQ(s.EventData()[0].events[0].StartPoint, 100);
    EXPECT_EQ(s.EventData()[0].events[1].EventId, 6);
    EXPECT_TRUE(s.EventData()[1].events.empty());
    EXPECT_EQ(s.InterruptData(), (std::vector<int>{1, 2}));
    // "SkipInfo" is absent from the step state text, so its list is empty and no error is logged.
    EXPECT_TRUE(s.SkipData().empty());
    EXPECT_EQ(s.PressData(), (std::vector<int>{3}));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Covers three failures: text that is no JSON, a member of the wrong type, and an object where an
// array is wanted.
TEST(SkillStageTest, MalformedJsonIsReportedOnceAndGivesDefaults) {
    testing::LogCapture log;
    SkillStage s = Stage();
    s.TargetInfo = R"({"Camp":1,)";
    s.ReleaseInfo = R"({"Range":"far","Width":4})";
    s.StepEventInfo = R"({"StepIndex":1})";
    EXPECT_EQ(s.TargetData().Camp, 6);
    // The repeated call must be answered from the cache; parsing again would raise the error count
    // below to four.
    EXPECT_EQ(s.TargetData().Camp, 6);
    EXPECT_EQ(s.ReleaseData().Range, 0);
    // The bad "Range" does not discard the record: "Width" from the same text is still read.
    EXPECT_EQ(s.ReleaseData().Width, 4);
    EXPECT_TRUE(s.EventData().empty());
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Has(LogType::Error,
                        "Table SkillStage row 4 column TargetInfo: \"{\"Camp\":1,\" is no JSON text"));
    EXPECT_TRUE(log.Has(LogType::Error, "column ReleaseInfo: member \"Range\" is no 32-bit integer"));
    EXPECT_TRUE(log.Has(LogType::Error, "column StepEventInfo: the JSON text is no array"));
}

// A table reads its rows' views as it loads: a battle, on whatever thread, only reads them then,
// and a malformed cell is heard of at load, once.
TEST(SkillStageTest, ATableReadsItsViewsAsItLoads) {
    testing::LogCapture log;
    SkillStage bad = Stage();
    bad.TargetInfo = R"({"Camp":1,)";
    SkillStage good = Stage();
    good.ID = 80002;
    good.StepSoundInfo = "1-2001";
    // Building the manager is what loads the rows here; no view has been called by the test before
    // the first count.
    const SkillStageManager table(std::vector<SkillStage>{bad, good});
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(table.GetItem(80001)->TargetData().Camp, 6);
    EXPECT_EQ(table.GetItem(80002)->SoundList(), (std::vector<int>{2001}));
    // The count is still one after both lookups, so reading the bad row's view did not parse its
    // cell again.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace naval
