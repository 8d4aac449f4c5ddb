// The function bar's widgets: battery, phone and Wi-Fi indicators, the network
// button and the buttons that open windows.

#include <gtest/gtest.h>

#include "lobby/net/NetworkProbe.h"
#include "platform/android/AndroidActivity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/lobby/BatteryBtn.h"
#include "ui/lobby/NetworkBtn.h"
#include "ui/lobby/PhoneView.h"
#include "ui/lobby/WIFIView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Stands in for the Android side: GetBatteryInfo returns the text in battery, other methods an
// empty string. The text is the level, a bar and the charging flag, so "57|0" is 57 percent and
// not charging.
class FakeActivity final : public android::AndroidActivity {
  public:
    void Call(const std::string&, const std::string&) override {}
    std::string CallString(const std::string& method) override {
        return method == "GetBatteryInfo" ? battery : "";
    }
    std::string battery = "57|0";
};

// A probe whose ping completes as soon as one has been started; reach and ms can be changed
// between refreshes to steer what the button sees.
class FakeProbe final : public INetworkProbe {
  public:
    NetworkReachability Reachability() const override { return reach; }
    void StartPing(const std::string&, std::int32_t) override { ++pings; }
    bool PingDone() const override { return pings > 0; }
    float PingMs() const override { return ms; }
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    float ms = 37.9f;
    int pings = 0;
};

bool Shown(const GameObject* go) {
    return go != nullptr && go->activeSelf();
}
bool Lit(const Image* i) {
    return i != nullptr && i->enabled();
}
// Compares exactly, without a tolerance: the widgets are expected to show the FunctionBtnBase
// colours unchanged, so a blended or rounded colour fails.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class FunctionBarTest : public testing::HarbourFixture {
  protected:
    FunctionBarTest() { android::AndroidActivity::SetCurrentActivity(&activity); }
    // The activity is a member of this fixture, so the global pointer is cleared before the member
    // is destroyed.
    ~FunctionBarTest() override { android::AndroidActivity::SetCurrentActivity(nullptr); }
    template <class T>
    T* Widget(const std::string& path) {
        // Gives null both for a missing object and for a missing component, so callers assert on
        // the result before using it.
        GameObject* go = Find("PublicFunc", path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    FakeActivity activity;
};

TEST_F(FunctionBarTest, TheBatteryShowsLevelColourAndChargeAndRefreshesOnRealTimeInTheHarbour) {
    struct Case {
        const char* info;
        const char* text;
        float fill;
        Color colour;
        bool charging;
    };
    // The rows sit on the edges of the colour bands: 32 is still red and 33 yellow, 66 is green,
    // and 101 turns black with the fill held at 1. A negative level or unreadable text shows the
    // unknown label, an empty bar in red and no charge mark, even when the flag says charging, as
    // in "-1|1".
    const Case cases[] = {
        {"32|0", "32%", 0.32f, FunctionBtnBase::kRed, false},
        {"33|1", "33%", 0.33f, FunctionBtnBase::kYellow, true},
        {"66|0", "66%", 0.66f, FunctionBtnBase::kGreen, false},
        {"100|0", "100%", 1.0f, FunctionBtnBase::kGreen, false},
        {"101|0", "101%", 1.0f, FunctionBtnBase::kBlack, false},
        {"-1|1", "未知", 0.0f, FunctionBtnBase::kRed, false},
        {"nonsense", "未知", 0.0f, FunctionBtnBase::kRed, false},
    };
    // Set before login, so the widget starts from the first row and not from the default 57|0.
    activity.battery = cases[0].info;
    LogIn();
    BatteryBtn* battery = Widget<BatteryBtn>("Battery");
    ASSERT_NE(battery, nullptr);
    for (const Case& c : cases) {
        activity.battery = c.info;
        // The combat clock stands still in the harbour; real time moves the refresh on.
        Seconds(1.05f);
        EXPECT_EQ(TextOf("PublicFunc", "Battery/Info"), c.text) << c.info;
        EXPECT_FLOAT_EQ(battery->Slider_->value(), c.fill) << c.info;
        EXPECT_TRUE(Same(battery->Fill->color(), c.colour)) << c.info;
        EXPECT_EQ(Lit(battery->ChargeTip), c.charging) << c.info;
    }
}

TEST_F(FunctionBarTest, PhoneBarsAndWifiPicturesFollowTheDelay) {
    LogIn();
    PhoneView* phone = Widget<PhoneView>("Network/Phone");
    WIFIView* wifi = Widget<WIFIView>("Network/Wifi");
    ASSERT_TRUE(phone && wifi);
    struct PhoneCase {
        float ms;
        int bars;
        Color colour;
    };
    // The indicator has to be shown first, because a hidden one does not take delays.
    phone->Show(true);
    // Both 115 and 230 ms give four green bars, and 300 ms gives three yellow ones. The last step
    // is tested right at its edge: 459.9 ms still has two red bars, 460 ms has one black bar.
    for (const PhoneCase& c :
         {PhoneCase{115.0f, 4, FunctionBtnBase::kGreen}, PhoneCase{230.0f, 4, FunctionBtnBase::kGreen},
          PhoneCase{300.0f, 3, FunctionBtnBase::kYellow}, PhoneCase{459.9f, 2, FunctionBtnBase::kRed},
          PhoneCase{460.0f, 1, FunctionBtnBase::kBlack}}) {
        phone->SetDelay(c.ms, nullptr);
        // Each Lit result counts as 0 or 1, so the sum is the number of bars switched on.
        const int bars = Lit(phone->Img_1) + Lit(phone->Img_2) + Lit(phone->Img_3) + Lit(phone->Img_4);
        EXPECT_EQ(bars, c.bars) << c.ms;
        EXPECT_TRUE(Same(phone->nowColor(), c.colour)) << c.ms;
        EXPECT_TRUE(Same(phone->Img_1->color(), c.colour)) << c.ms;
    }
    struct WifiCase {
        float ms;
        int picture;
        Color colour;
    };
    Text* label = Widget<Text>("Network/Ping");
    wifi->Show(true);
    // The green limit includes 150 ms, as 151 ms is already yellow. The three checks below require
    // exactly one picture at a time, and the label passed in takes the same colour.
    for (const WifiCase& c :
         {WifiCase{150.0f, 3, FunctionBtnBase::kGreen}, WifiCase{151.0f, 2, FunctionBtnBase::kYellow},
          WifiCase{300.0f, 1, FunctionBtnBase::kRed}}) {
        wifi->SetDelay(c.ms, label);
        EXPECT_EQ(Lit(wifi->WifiImg_1), c.picture == 1) << c.ms;
        EXPECT_EQ(Lit(wifi->WifiImg_2), c.picture == 2) << c.ms;
        EXPECT_EQ(Lit(wifi->WifiImg_3), c.picture == 3) << c.ms;
        EXPECT_TRUE(Same(label->color(), c.colour)) << c.ms;
    }
    // A hidden indicator ignores delays.
    phone->Show(false);
    phone->SetDelay(460.0f, nullptr);
    // Black is also what the last phone case left behind, so the 10 ms call that follows is the
    // telling one: a visible indicator would turn green.
    EXPECT_TRUE(Same(phone->nowColor(), FunctionBtnBase::kBlack));
    phone->SetDelay(10.0f, nullptr);
    EXPECT_TRUE(Same(phone->nowColor(), FunctionBtnBase::kBlack));
}

TEST_F(FunctionBarTest, TheNetworkButtonShowsTheKindOfNetworkAndTheCappedDelay) {
    LogIn();
    NetworkBtn* button = Widget<NetworkBtn>("Network");
    ASSERT_NE(button, nullptr);
    auto probe = std::make_unique<FakeProbe>();
    // The raw pointer is taken before the move, which hands ownership to the button and leaves
    // probe null. Through p the test can still change the readings while the button lives.
    FakeProbe* p = probe.get();
    button->SetProbe(std::move(probe));
    p->ms = 512.7f;
    // A little over a second, enough for the button to refresh and pick up the new readings.
    Seconds(1.1f);
    EXPECT_TRUE(Shown(Find("PublicFunc", "Network/Wifi/Go")));
    EXPECT_FALSE(Shown(Find("PublicFunc", "Network/Phone/Go")));
    // 512.7 ms is over the cap and is shown as 460.
    EXPECT_EQ(TextOf("PublicFunc", "Network/Ping"), "460ms");
    // Without a reachable network the phone indicator is the one on show, and the delay is still
    // printed.
    p->reach = NetworkReachability::NotReachable;
    p->ms = 37.9f;
    Seconds(1.1f);
    EXPECT_TRUE(Shown(Find("PublicFunc", "Network/Phone/Go")));
    // The fraction is cut off, not rounded: 37.9 becomes 37.
    EXPECT_EQ(TextOf("PublicFunc", "Network/Ping"), "37ms");
}

TEST_F(FunctionBarTest, MailOpensTheFeedbackAndTheCoinCounterTellsTopUpsAreNotOpen) {
    LogIn();
    ASSERT_TRUE(Click("PublicFunc", "Gold"));
    EXPECT_TRUE(log_.Has(LogType::Log, "请求打开充值界面"));
    // The coin counter's answer is read from the message panel in another window,
    // MainIslandsConnect.
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"), "充值功能暂未开放");
    ASSERT_TRUE(Click("PublicFunc", "MailBox"));
    // MailBtn writes this line before it asks for the window.
    EXPECT_TRUE(log_.Has(LogType::Log, "请求打开邮箱界面"));
}

}  // namespace
}  // namespace naval
