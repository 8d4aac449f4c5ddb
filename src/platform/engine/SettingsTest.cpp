#include "platform/engine/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(PlayerPrefs::GetString("MusicMute", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicMute", 2.0f), 2.0f);
}

TEST(SettingsTest, CorruptFileGivesAnErrorAndDefaults) {
    testing::LogCapture log;
    testing::TempDir dir;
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
    ASSERT_EQ(::mkfifo((dir.path() / "settings.json").c_str(), 0600), 0);
    for (const auto& [file, says] : {std::pair{dir.path() / "settings.json", "is a FIFO"},
                                     std::pair{dir.path() / "folder" / "settings.json", "is a directory"}}) {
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
    Application::Quit();
    EXPECT_TRUE(e.quitRequested());
}

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    testing::TempDir dir;
    EXPECT_EQ(DataFolder::Resolve(dir.path() / "x"), dir.path() / "x");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "x"));
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(DataFolder::Resolve(), dir.path() / "naval");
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
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace naval
