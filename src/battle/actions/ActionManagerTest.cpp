/*
 * Checks the action file cache against real sample files and deliberately broken ones. The fixture
 * writes files into a temporary resource folder; a test fills it with Copy or dir.Write, calls
 * Start to open an engine on it, and then asks its own manager, not the shared instance. Captured
 * log messages show how often a load failed.
 */
#include "battle/actions/ActionManager.h"

#include <gtest/gtest.h>

#include "battle/actions/records/testing/ConfigFiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

std::string FileText(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes = testing::ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

// A resource folder holding copies of some sample files, and some broken ones.
class ActionManagerTest : public ::testing::Test {
  protected:
    void Copy(int32_t id) {
        dir.Write("ActionConfig/Action_" + std::to_string(id) + ".bytes",
                  FileText(testing::ConfigDir() / ("Action_" + std::to_string(id) + ".bytes")));
    }
    void Start() { engine = std::make_unique<Engine>(EngineConfig{dir.path(), {}, nullptr}); }
    int Errors(const std::string& part) const {
        int n = 0;
        for (const std::string& m : log.Messages()) n += m.find(part) != std::string::npos;
        return n;
    }

    // Members are destroyed in reverse order, so the manager goes before the engine, and the log
    // capture outlives both.
    testing::LogCapture log;
    testing::TempDir dir;
    std::unique_ptr<Engine> engine;
    ActionManager manager;
};

TEST_F(ActionManagerTest, PreloadsAllSeventeenSampleFiles) {
    // This test opens the engine on the real data folder, so every id in actionIds must have a
    // file there that decodes.
    engine = std::make_unique<Engine>(EngineConfig{testing::SourceDir() / "data", {}, nullptr});
    manager.InitInfo();
    EXPECT_EQ(manager.CachedCount(), 17u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    const TAction::UnitActionInfo* hero = manager.GetUnitActionInfo(1003);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero, manager.GetUnitActionInfo(1003));  // shared, decoded once
    EXPECT_EQ(hero->ID, 1003);
}

// One bad file skips only itself; each failure is logged once and not retried.
TEST_F(ActionManagerTest, BadFilesInThePreloadSkipOnlyThemselves) {
    // Leaves out three ids, one for each kind of failure: 99 is cut in half, 200 holds a file with
    // a different root record, and 1005 is not written at all.
    for (int32_t id : ActionManager::actionIds) {
        if (id != 99 && id != 200 && id != 1005) Copy(id);
    }
    const std::string good = FileText(testing::ConfigDir() / "Action_99.bytes");
    dir.Write("ActionConfig/Action_99.bytes", good.substr(0, good.size() / 2));  // truncated
    dir.Write("ActionConfig/Action_200.bytes",
              FileText(testing::ConfigDir() / "BuffTable.bytes"));  // other root
    Start();                                                        // 1005 missing
    manager.InitInfo();
    // Seventeen ids less the three bad ones.
    EXPECT_EQ(manager.CachedCount(), 14u);
    EXPECT_NE(manager.GetUnitActionInfo(1004), nullptr);  // after the bad ones
    for (int32_t id : {99, 200, 1005}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(manager.GetUnitActionInfo(id), nullptr);
        // The preload already failed on these ids, so a count of 1 after another request proves
        // that the second one logged nothing. The colon ends the id, so a longer id beginning with
        // the same digits cannot match.
        EXPECT_EQ(Errors("ActionConfig/Action_" + std::to_string(id) + ":"), 1);
    }
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Has(LogType::Error, "ActionConfig/Action_1005: no such resource"));
}

TEST_F(ActionManagerTest, InitInfoLoadsNothingOnceAFileIsCached) {
    Copy(1);
    Copy(99);
    Start();
    // Caching 99 first makes InitInfo return at once. File 1 is present yet stays unloaded, and
    // the preload ids without a file log no error.
    ASSERT_NE(manager.GetUnitActionInfo(99), nullptr);
    manager.InitInfo();
    EXPECT_EQ(manager.CachedCount(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ActionManagerTest, UnitsOutsideThePreloadLoadOnFirstRequest) {
    Copy(200);
    // 4242 is not in actionIds, so only a direct request can load it.
    dir.Write("ActionConfig/Action_4242.bytes", FileText(testing::ConfigDir() / "Action_200.bytes"));
    Start();
    const TAction::UnitActionInfo* info = manager.GetUnitActionInfo(4242);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ID, 200);  // the id inside the file is not compared with the name
    EXPECT_EQ(ActionManager::FilePath(4242), "ActionConfig/Action_4242");
}

}  // namespace
}  // namespace naval
