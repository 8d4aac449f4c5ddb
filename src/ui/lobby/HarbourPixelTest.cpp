// The harbour drawn with OpenGL: the islands window, the chat, the upgrade
// window and the match windows, each compared with its committed reference.
// Skips when no display can be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "lobby/net/NetworkProbe.h"
#include "platform/android/AndroidActivity.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Renderer.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/DockMediator.h"
#include "ui/lobby/NetworkBtn.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class FixedDevice final : public android::AndroidActivity, public INetworkProbe {
  public:
    void Call(const std::string&, const std::string&) override {}
    std::string CallString(const std::string&) override { return "80|1"; }
    NetworkReachability Reachability() const override {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void StartPing(const std::string&, std::int32_t) override {}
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
    const INetworkProbe& p_;
};

class HarbourPixelTest : public testing::HarbourFixture {
  protected:
    HarbourPixelTest() { android::AndroidActivity::SetCurrentActivity(&device); }
    ~HarbourPixelTest() override { android::AndroidActivity::SetCurrentActivity(nullptr); }

    // Draws the frame and compares it with testdata/<name>.png (or writes it with NAVAL_UPDATE_REFERENCE).
    void Shot(GlBackend& gl, const std::string& name) {
        SCOPED_TRACE(name);
        Renderer::RenderFrame(gl, gl.width(), gl.height());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
        const char* src = std::getenv("NAVAL_SOURCE_DIR");
        const auto ref = std::filesystem::path(src ? src : ".") / "src/ui/lobby/testdata" / (name + ".png");
        if (std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::create_directories(ref.parent_path());
            ASSERT_TRUE(stbi_write_png(ref.string().c_str(), w, h, 4, px.data(), w * 4));
            return;
        }
        int rw = 0, rh = 0, rn = 0;
        stbi_set_flip_vertically_on_load(0);  // the backend turns it on for its textures
        unsigned char* expected = stbi_load(ref.string().c_str(), &rw, &rh, &rn, 4);
        ASSERT_NE(expected, nullptr) << "no reference image " << ref;
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        // Within a tolerance: rasterisers differ at edges and in blending by a few steps.
        std::size_t off = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px[i + c]) - int(expected[i + c])));
            off += d > 24;
        }
        stbi_image_free(expected);
        const double share = static_cast<double>(off) / static_cast<double>(w * h);
        EXPECT_LT(share, 0.01) << off << " pixels differ";
        if (share >= 0.01) {
            const auto got = std::filesystem::temp_directory_path() / ("HarbourPixelTest-" + name + ".png");
            stbi_write_png(got.string().c_str(), w, h, 4, px.data(), w * 4);
            ADD_FAILURE() << "actual image written to " << got;
        }
    }
    FixedDevice device;

    // The tavern with three offers (one hired), a crew of four and one sailor lined up.
    static lobby::CrewDataRes TavernData() {
        lobby::CrewDataRes d;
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
        d.set_nextrefreshsecond(3725);
        return d;
    }
    void TavernShots(GlBackend& gl, const std::string& aspect) {
        tavernData = TavernData();
        LogIn(testing::HarbourRole(500, 3));
        Tap(2);
        ASSERT_TRUE(Find("Drunkery", "Panel/DrunkeryTran") != nullptr);
        Seconds(0.5f);
        Shot(gl, "TavernOffers_" + aspect);
        ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_2"));
        ASSERT_TRUE(Click("Drunkery", "Panel/LineupTran/Items/LineUpItem_5"));
        Seconds(0.6f);
        Shot(gl, "TavernLineup_" + aspect);
        ASSERT_TRUE(Click("Drunkery", "Panel/Other/Button_3"));
        Seconds(0.5f);
        Shot(gl, "TavernCrew_" + aspect);
    }
};

TEST_F(HarbourPixelTest, IslandsChatUpgradeAndMatchMatchTheirReferences) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "harbour pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    Screen::SetResolution(kWidth, kHeight);
    LogIn(testing::HarbourRole(500, 3));
    if (auto* network = Find("PublicFunc", "Network")->GetComponent<NetworkBtn>())
        network->SetProbe(std::make_unique<ProbeOf>(device));
    Seconds(1.2f);
    Shot(gl, "Islands");

    for (const char* line : {"Bob:fair winds", "Ann:<color=red>hi</color>"}) {
        lobby::ReceiveChatRes push;
        const std::string text = line;
        push.set_rolename(text.substr(0, text.find(':')));
        push.set_content(text.substr(text.find(':') + 1));
        Push(506, push);
    }
    Seconds(0.5f);
    Shot(gl, "Chat");

    Tap(4);
    Tap(2);
    ASSERT_TRUE(Open("BuildUpgrade"));
    Seconds(0.5f);
    Shot(gl, "Upgrade");
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/CloseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MainIslands", "BuildUpgradeModeObj/ReturnBtn"));

    Tap(3);
    ASSERT_TRUE(Click("Match", "Toggle/Mode3V3Btn"));
    lobby::QiuckMatchRes accepted;
    accepted.set_teamnum(3);
    Answer<lobby::QiuckMatchReq>(accepted);
    Seconds(2.0f);
    Shot(gl, "Match");
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

TEST_F(HarbourPixelTest, TavernTabsAt16By9AndTheDockMatchTheirReferences) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "harbour pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    Screen::SetResolution(kWidth, kHeight);
    TavernShots(gl, "16x9");
    ASSERT_TRUE(Click("Drunkery", "Panel/Other/Back"));
    Tap(1);
    ASSERT_TRUE(Open("Dock"));
    DockManager::Instance()->DockMediatorFunc->ShowMessage(1);
    ASSERT_TRUE(Open("DockInfo"));
    Seconds(2.6f);
    Shot(gl, "Dock");
}

TEST_F(HarbourPixelTest, TavernTabsAt4By3MatchTheirReferences) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(480, 360, "harbour pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    Screen::SetResolution(480, 360);
    TavernShots(gl, "4x3");
}

}  // namespace
}  // namespace naval
