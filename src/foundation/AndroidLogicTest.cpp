/*
 * Checks that toasts and device queries reach the current activity by method name, how a battery
 * string becomes text, fill and colour, and which ceshinamemanager instance answers. The first
 * test installs a recording fake and clears it again before comparing the record. The last test
 * builds a live engine, because its components have to go through a tick before Instance is set.
 */
#include "foundation/AndroidLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ceshinamemanager.h"
#include "platform/android/AndroidActivity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class FakeActivity final : public android::AndroidActivity {
  public:
    void Call(const std::string& m, const std::string& a) override { calls.push_back(m + "(" + a + ")"); }
    // Every name but GetBatteryInfo gets "WIFI", so a wrong name shows in the recorded calls, not
    // in the returned text.
    std::string CallString(const std::string& m) override {
        calls.push_back(m + "()");
        return m == "GetBatteryInfo" ? "80|1" : "WIFI";
    }
    std::vector<std::string> calls;
};

TEST(AndroidLogicTest, CallsTheActivityMethodsByName) {
    FakeActivity fake;
    android::AndroidActivity::SetCurrentActivity(&fake);
    AndroidLogic::Instance().ShowMsg("hi");
    EXPECT_EQ(AndroidLogic::Instance().GetBatteryInfo(), "80|1");
    EXPECT_EQ(AndroidLogic::Instance().GetNetworkInfo(), "WIFI");
    // The fake lives on this stack frame, so the pointer to it is cleared before the test ends.
    android::AndroidActivity::SetCurrentActivity(nullptr);
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"ShowToast(hi)", "GetBatteryInfo()", "GetNetworkInfo()"}));
}

TEST(AndroidLogicTest, BatteryButtonReading) {
    using C = BatteryDisplay::Colour;
    struct Case {
        const char* info;
        bool known;
        const char* text;
        bool charging;
        C colour;
    };
    // The rows sit on the colour edges: 32 is red and 33 yellow, 66 is already green, and 101 is
    // still a known reading but black.
    for (const Case& c :
         {Case{"-1|0", false, "未知", false, C::Black}, Case{"32|1", true, "32%", true, C::Red},
          Case{"33|0", true, "33%", false, C::Yellow}, Case{"66|0", true, "66%", false, C::Green},
          Case{"100|1", true, "100%", true, C::Green}, Case{"101|0", true, "101%", false, C::Black},
          Case{"x|y", false, "未知", false, C::Black}, Case{"", false, "未知", false, C::Black}}) {
        const BatteryDisplay d = AndroidLogic::DescribeBattery(c.info);
        EXPECT_EQ(d.known, c.known) << c.info;
        EXPECT_EQ(d.text, c.text) << c.info;
        EXPECT_EQ(d.charging, c.charging) << c.info;
        if (c.known) {
            EXPECT_EQ(d.colour, c.colour) << c.info;
        }
    }
    EXPECT_FLOAT_EQ(AndroidLogic::DescribeBattery("32|1").fill, 0.32f);
}

TEST(CeshinamemanagerTest, FirstStartedInstanceAnswersForListedNames) {
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    engine.sceneManager().RegisterScene("S", [](Scene&) {});
    engine.sceneManager().LoadScene("S");
    engine.Tick(0.0f);
    using vorlith::mvcs::ceshinamemanager;
    auto* first = GameObject::Create("a")->AddComponent<ceshinamemanager>();
    auto* second = GameObject::Create("b")->AddComponent<ceshinamemanager>();
    first->ceshinameList = {"Role_3"};
    // Both components go through the same tick; the one created first holds Instance and the
    // second does not replace it.
    engine.Tick(0.0f);
    EXPECT_EQ(ceshinamemanager::Instance, first);
    // A listed name is not enough: the answer stays false until isEnable is set.
    EXPECT_FALSE(first->CanLogToName("Role_3"));
    first->isEnable = true;
    EXPECT_TRUE(first->CanLogToName("Role_3"));
    EXPECT_FALSE(first->CanLogToName("Role_4"));
    (void)second;
    // Instance becomes null with its holder; the second component, still alive, does not take
    // over.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(ceshinamemanager::Instance, nullptr);
}

}  // namespace
}  // namespace naval
