/*
 * Checks that the sound switch and the analytics ids keep their defaults until a setting is
 * stored, and follow it afterwards.
 */
#include "foundation/Constant.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

TEST(ConstantTest, SoundSwitchAndAnalyticsIdsAreSettingsWithShippedDefaults) {
    testing::LogCapture log;
    testing::TempDir dir;
    ManualClock clock;
    Engine engine{EngineConfig{"data", dir.path(), &clock}};
    EXPECT_TRUE(Constant::bStopMusicSystem);
    // Nothing is stored yet, so loading must leave the switch on.
    Constant::LoadSettings();
    EXPECT_TRUE(Constant::bStopMusicSystem);
    EXPECT_EQ(Constant::AppId(), Constant::DefaultAppId);
    EXPECT_EQ(Constant::ChannelId(), "测试渠道_1");

    PlayerPrefs::SetInt(Constant::StopMusicSystemKey, 0);
    PlayerPrefs::SetString(Constant::AppIdKey, "0123456789ABCDEF0123456789ABCDEF");
    Constant::LoadSettings();
    EXPECT_FALSE(Constant::bStopMusicSystem);
    EXPECT_EQ(Constant::AppId(), "0123456789ABCDEF0123456789ABCDEF");
    // The switch is static, so it is put back for tests that run later in this process.
    Constant::bStopMusicSystem = true;
}

}  // namespace
}  // namespace naval
