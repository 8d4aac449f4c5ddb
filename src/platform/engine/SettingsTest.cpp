/*
 * Tests settings on real files in temporary folders: that they last over a restart, survive two
 * writers at once and fall back to defaults when the file is broken or unusable. Some tests use
 * Settings directly, others go through PlayerPrefs and a running engine, whose shutdown does the
 * saving. The remaining tests cover where the engine's paths point and how the resource and data
 * folders are chosen.
 */
#include "platform/engine/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(SettingsTest, SurviveARestart) {
    testing::TempDir dir;
    {
        // The inner scope ends this engine before the next one starts on the same folder, so the
        // values below can only have come through the file.
        Engine e(EngineConfig{"data", dir.path(), nullptr});
        PlayerPrefs::SetInt("MusicMute", 1);
        PlayerPrefs::SetFloat("MusicVolume", 0.25f);
        PlayerPrefs::SetString("Account", "船长");
        PlayerPrefs::SetInt("Gone", 3);
        PlayerPrefs::DeleteKey("Gone");
    }  // shutdown saves
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp"));
    Engine e(EngineConfig{"data", dir.path(), nullptr});
    EXPECT_EQ(PlayerPrefs::GetInt("MusicMute"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Account"), "船长");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // A key read as another type gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", -1), -1);
    // Types are not converted, not even from int to float: "MusicMute" was stored as the integer
    // 1, so GetFloat gives 2.0.
    EXPECT_EQ(PlayerPrefs::GetString("MusicMute", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicMute", 2.0f), 2.0f);
}

// Two clients on one data folder saving at the same moment: every save of each lands whole, and
// the file holds the last one, never a mix or a lost write.
TEST(SettingsTest, TwoWritersAtOnceLoseNeitherSave) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    int failed[2] = {0, 0};
    // Each writer loads the file once, at its first SetInt, and from then on writes out its own
    // copy of all the values. The other writer's key may therefore be old or absent in the final
    // file, and is not checked. Padding of different letters and lengths, 2000 times 'a' or 3000
    // times 'b', would reveal a file mixed from two saves.
    auto writer = [&](int k) {
        Settings s(file);
        for (int i = 0; i < 150; ++i) {
            s.SetInt("writer" + std::to_string(k), i);
            s.SetString("pad", std::string(2000 + 1000 * k, static_cast<char>('a' + k)));
            // Each thread touches only its own element of the array, so the counts need no lock.
            if (!s.Save()) ++failed[k];
        }
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    EXPECT_EQ(failed[0], 0);
    EXPECT_EQ(failed[1], 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    Settings last(file);
    // The padding says whose save came last; that save is the writer's last one, whole.
    const std::string pad = last.GetString("pad");
    ASSERT_TRUE(pad == std::string(2000, 'a') || pad == std::string(3000, 'b')) << pad.size();
    // The loop runs from 0 to 149, so the last save of either writer holds 149 under its own key.
    EXPECT_EQ(last.GetInt(pad[0] == 'a' ? "writer0" : "writer1", -1), 149);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "settings.json") << "a temporary file was left behind";
}

TEST(SettingsTest, CorruptFileGivesAnErrorAndDefaults) {
    testing::LogCapture log;
    testing::TempDir dir;
    // In turn: an object cut short, valid JSON that is no object, an empty file, and bytes that
    // are no JSON text. Each must read as empty settings and must not stop a later save from
    // replacing the file.
    for (const char* content : {"{\"a\": 1", "[1,2]", "", "\xff\xfe"}) {
        const auto file = dir.Write("settings.json", content);
        Settings s(file);
        EXPECT_EQ(s.GetInt("a", 9), 9) << content;
        s.SetInt("a", 2);
        EXPECT_TRUE(s.Save());
        Settings again(file);
        EXPECT_EQ(again.GetInt("a"), 2);
    }
    EXPECT_TRUE(log.Has(LogType::Error, "is corrupt"));
}

// A FIFO in the settings file's place once kept start-up waiting for a writer.
TEST(SettingsTest, ASettingsPathThatIsNoFileGivesAnErrorAndDefaults) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "folder" / "settings.json");
    // Nobody ever opens the other end of this FIFO, so a plain blocking open for reading would
    // hang the test here.
    ASSERT_EQ(::mkfifo((dir.path() / "settings.json").c_str(), 0600), 0);
    for (const auto& [file, says] : {std::pair{dir.path() / "settings.json", "is a FIFO"},
                                     std::pair{dir.path() / "folder" / "settings.json", "is a directory"}}) {
        // A new capture for each path, so that the error for the first cannot satisfy the check
        // for the second.
        testing::LogCapture log;
        Settings s(file);
        EXPECT_EQ(s.GetInt("a", 9), 9);
        EXPECT_TRUE(log.Has(LogType::Error, file.string() + ": " + says)) << file;
    }
    {
        testing::LogCapture log;
        Engine e(EngineConfig{"data", dir.path(), nullptr});  // start-up reads the FIFO's path
        EXPECT_EQ(PlayerPrefs::GetInt("MusicMute", 7), 7);
        EXPECT_TRUE(log.Has(LogType::Error, "is a FIFO"));
    }
}

TEST(SettingsTest, UnwritableFolderIsReportedNotFatal) {
    testing::LogCapture log;
    testing::TempDir dir;
    // A regular file stands where the settings folder should be, so neither the folder nor the
    // file in it can be created.
    dir.Write("blocker", "x");
    Settings s(dir.path() / "blocker" / "settings.json");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Has(LogType::Error, "settings file"));
}

TEST(ApplicationTest, PathsComeFromTheEngine) {
    EngineConfig c("res", "/tmp/naval-data");
    Engine e(c);
    EXPECT_EQ(Application::dataPath(), "res");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/naval-data");
    EXPECT_EQ(Application::streamingAssetsPath(), "res/StreamingAssets");
    // Quit only raises a request that the engine's owner can read; the engine goes on living until
    // the end of the test.
    Application::Quit();
    EXPECT_TRUE(e.quitRequested());
}

// Started from another folder, the client still finds its tables: beside its
// executable in a build tree or an installed layout.
TEST(DataFolderTest, TheResourceFolderIsFoundInTheWorkingFolderOrBesideTheExecutable) {
    testing::TempDir dir;
    const std::filesystem::path root = dir.path();
    // Makes a folder count as resources: the search accepts a "data" folder only if it holds
    // "TxtTable".
    auto tables = [](const std::filesystem::path& data) {
        std::filesystem::create_directories(data / "TxtTable");
        return data;
    };
    const auto source = root / "src";
    // The build tree puts the executable four folders below the source root, so the search has to
    // climb from "naval" through "apps", "asan" and "build" to reach "src/data". In the installed
    // layout the tables lie in "share/naval/data" beside "bin". The executables themselves are
    // never created; only their paths matter.
    const auto built = source / "build" / "asan" / "apps" / "naval" / "naval";
    const auto installed = root / "usr" / "bin" / "naval";
    const auto elsewhere = root / "home";
    std::filesystem::create_directories(built.parent_path());
    std::filesystem::create_directories(installed.parent_path());
    std::filesystem::create_directories(elsewhere / "data");  // a "data" without tables is not it
    const auto inSource = tables(source / "data");
    const auto inShare = tables(root / "usr" / "share" / "naval" / "data");
    EXPECT_EQ(DataFolder::FindResources(built, elsewhere).found, inSource);
    EXPECT_EQ(DataFolder::FindResources(installed, elsewhere).found, inShare);
    const auto here = tables(root / "work" / "data");
    // Tables can be found from the executable here as well, which is what makes this a test of the
    // order.
    EXPECT_EQ(DataFolder::FindResources(built, root / "work").found, here) << "the working folder first";

    // Nothing fits this time, and the result must list the places tried, the working folder first,
    // then those around the executable.
    const DataFolder::ResourceSearch none = DataFolder::FindResources(root / "opt" / "naval", elsewhere);
    EXPECT_TRUE(none.found.empty());
    ASSERT_FALSE(none.looked.empty());
    EXPECT_EQ(none.looked.front(), elsewhere / "data");
    EXPECT_NE(std::find(none.looked.begin(), none.looked.end(), root / "opt" / "data"), none.looked.end());
    EXPECT_NE(std::find(none.looked.begin(), none.looked.end(), root / "share" / "naval" / "data"),
              none.looked.end());
}

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    testing::TempDir dir;
    EXPECT_EQ(DataFolder::Resolve(dir.path() / "x"), dir.path() / "x");
    // Resolve does not just name the folder, it creates it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "x"));
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because a later setenv may invalidate the pointer that getenv gave.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve(), dir.path() / "naval");
    // A relative XDG_DATA_HOME does not count, so the choice falls through to HOME.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (dir.path() / "home").c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve(), dir.path() / "home/.local/share/naval");
    if (oldHome) {
        setenv("HOME", savedHome.c_str(), 1);
    }
    if (oldXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        // An unset variable is removed again, as an empty one would not be the same state for
        // later tests.
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace naval
