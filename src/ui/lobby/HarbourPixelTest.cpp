// The harbour drawn with OpenGL: the islands window, the chat, the upgrade
// window and the match windows, each compared with its committed reference.
// Skips when no display can be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>

#include "lobby/net/NetworkProbe.h"
#include "platform/android/AndroidActivity.h"
#include "platform/render/testing/ReferenceImage.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/DockMediator.h"
#include "ui/lobby/NetworkBtn.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// 640 by 360 is the 16:9 size; the 4:3 test uses 480 by 360 instead.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Plays both the phone and the network probe with constant answers, so battery, connection and
// delay look the same in every picture whatever machine runs the test.
class FixedDevice final : public android::AndroidActivity, public INetworkProbe {
  public:
    void Call(const std::string&, const std::string&) override {}
    std::string CallString(const std::string&) override { return "80|1"; }
    NetworkReachability Reachability() const override {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void StartPing(const std::string&, std::int32_t) override {}
    // A ping counts as finished without being started, so the 42 ms delay is available at the
    // first refresh.
    bool PingDone() const override { return true; }
    float PingMs() const override { return 42.0f; }
};

// Forwards to the fixture's device, so the widget can own its probe.
class ProbeOf final : public INetworkProbe {
  public:
    explicit ProbeOf(const INetworkProbe& p) : p_(p) {}
    NetworkReachability Reachability() const override { return p_.Reachability(); }
    void StartPing(const std::string&, std::int32_t) override {}
    bool PingDone() const override { return p_.PingDone(); }
    float PingMs() const override { return p_.PingMs(); }

  private:
    // Held by reference, so the device must stay alive for as long as the probe is asked.
    const INetworkProbe& p_;
};

class HarbourPixelTest : public testing::HarbourFixture {
  protected:
    HarbourPixelTest() { android::AndroidActivity::SetCurrentActivity(&device); }
    // Clears the global pointer before the device member is destroyed.
    ~HarbourPixelTest() override { android::AndroidActivity::SetCurrentActivity(nullptr); }

    FixedDevice device;

    // The tavern with three offers (one hired), a crew of four and one sailor lined up.
    static lobby::CrewDataRes TavernData() {
        // All values are fixed, so the tavern pictures can be repeated exactly.
        lobby::CrewDataRes d;
        // Offers are stored in a map under their slot number written as text.
        auto offer = [&](const char* slot, int duty, int quality, int price, bool bought) {
            lobby::TavernCrew& c = (*d.mutable_taverncrews())[slot];
            c.set_duty(duty);
            c.set_quality(quality);
            c.set_price(price);
            c.set_isbought(bought);
        };
        offer("0", 0, 1, 50, false);
        offer("1", 3, 2, 80, false);
        offer("2", 4, 4, 120, false);
        auto crew = [&](int id, int duty, int quality, const char* maj, const char* min) {
            lobby::CrewInfo* c = d.add_allcrews();
            c->set_id(id);
            c->set_duty(duty);
            c->set_quality(quality);
            // The price follows from the id, so sailor 3 costs 30.
            c->set_price(10 * id);
            c->set_maj(maj);
            c->set_min(min);
        };
        crew(1, 4, 2, "6:520", "22:300");
        crew(2, 4, 1, "6:300", "19:150");
        crew(3, 1, 4, "17:250", "3:120|0:900");
        crew(4, 0, 0, "19:200", "");
        auto* g = d.add_groups();
        g->set_key("0");
        g->add_value(1);
        g->add_value(3);
        d.set_nextcost(20);
        // 3725 seconds is 1 hour, 2 minutes and 5 seconds, which gives a countdown a value in each
        // of its places.
        d.set_nextrefreshsecond(3725);
        return d;
    }
    // Walks through the tavern's three tabs and takes a picture of each. The aspect becomes part
    // of the picture's name, so 16x9 and 4x3 have separate references. The window must be open and
    // the screen size set before the call.
    void TavernShots(testing::ReferenceWindow& window, const std::string& aspect) {
        // Prepared before login and before the tavern is opened, so the data is in place when the
        // window needs it.
        tavernData = TavernData();
        LogIn(testing::HarbourRole(500, 3));
        Tap(2);
        ASSERT_TRUE(Find("Drunkery", "Panel/DrunkeryTran") != nullptr);
        // Gives the window time to settle, as a picture taken halfway through a movement would not
        // match; the waits before the other shots serve the same end.
        Seconds(0.5f);
        window.Shot("TavernOffers_" + aspect);
        ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_2"));
        ASSERT_TRUE(Click("Drunkery", "Panel/LineupTran/Items/LineUpItem_5"));
        Seconds(0.6f);
        window.Shot("TavernLineup_" + aspect);
        ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_3"));
        Seconds(0.5f);
        window.Shot("TavernCrew_" + aspect);
    }
};

// Runs one continuous session: each picture depends on the windows opened and closed before it, so
// the steps cannot be reordered freely.
TEST_F(HarbourPixelTest, IslandsChatUpgradeAndMatchMatchTheirReferences) {
    testing::ReferenceWindow window("src/ui/lobby/testdata", "HarbourPixelTest-");
    // A machine without a display skips the test instead of failing it.
    if (!window.Open(kWidth, kHeight, "harbour pixel test")) GTEST_SKIP() << "no display: " << window.Error();
    // The interface's screen size has to agree with the window being drawn, and is set before
    // login builds the screens.
    Screen::SetResolution(kWidth, kHeight);
    LogIn(testing::HarbourRole(500, 3));
    // Replaces the real network readings before the first picture, so the delay shown does not
    // vary.
    if (auto* network = Find("PublicFunc", "Network")->GetComponent<NetworkBtn>())
        network->SetProbe(std::make_unique<ProbeOf>(device));
    // Over a second, so the network button can refresh from the new probe.
    Seconds(1.2f);
    window.Shot("Islands");

    // Each line is split at its first colon: "Bob:fair winds" becomes the name Bob and the content
    // "fair winds". Ann's line carries a colour tag, so the picture also covers how markup in chat
    // is drawn.
    for (const char* line : {"Bob:fair winds", "Ann:<color=red>hi</color>"}) {
        lobby::ReceiveChatRes push;
        const std::string text = line;
        push.set_rolename(text.substr(0, text.find(':')));
        push.set_content(text.substr(text.find(':') + 1));
        Push(506, push);
    }
    Seconds(0.5f);
    window.Shot("Chat");

    Tap(4);
    Tap(2);
    ASSERT_TRUE(Open("BuildUpgrade"));
    Seconds(0.5f);
    window.Shot("Upgrade");
    // The upgrade window and then its mode are left, so that the match picture starts from the
    // plain islands view.
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/CloseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MainIslands", "BuildUpgradeModeObj/ReturnBtn"));

    Tap(3);
    ASSERT_TRUE(Click("Match", "Toggle/Mode3V3Btn"));
    lobby::QiuckMatchRes accepted;
    accepted.set_teamnum(3);
    // Plays the server's acceptance of the quick match request; the picture is taken 2 seconds
    // later.
    Answer<lobby::QiuckMatchReq>(accepted);
    Seconds(2.0f);
    window.Shot("Match");
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

TEST_F(HarbourPixelTest, TavernTabsAt16By9AndTheDockMatchTheirReferences) {
    testing::ReferenceWindow window("src/ui/lobby/testdata", "HarbourPixelTest-");
    if (!window.Open(kWidth, kHeight, "harbour pixel test")) GTEST_SKIP() << "no display: " << window.Error();
    Screen::SetResolution(kWidth, kHeight);
    TavernShots(window, "16x9");
    // Leaves the tavern before the dock is opened in the same session.
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Back"));
    Tap(1);
    ASSERT_TRUE(Open("Dock"));
    // Calls the dock's mediator directly instead of clicking, and the next line checks that
    // DockInfo has opened.
    DockManager::Instance()->DockMediatorFunc->ShowMessage(1);
    ASSERT_TRUE(Open("DockInfo"));
    Seconds(2.6f);
    window.Shot("Dock");
}

// Repeats the tavern pictures on a narrower screen of the same height, so layout that depends on
// the width is covered too.
TEST_F(HarbourPixelTest, TavernTabsAt4By3MatchTheirReferences) {
    testing::ReferenceWindow window("src/ui/lobby/testdata", "HarbourPixelTest-");
    if (!window.Open(480, 360, "harbour pixel test")) GTEST_SKIP() << "no display: " << window.Error();
    Screen::SetResolution(480, 360);
    TavernShots(window, "4x3");
}

}  // namespace
}  // namespace naval
