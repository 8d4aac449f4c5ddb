// The looks of the local battle as the client shows it in its window: the client's wiring, the
// battle's own scene and view, drawn with OpenGL. Checked in the drawn frame: the own hero's
// weapon range is a ring around it, and the hero in stealth is drawn faded over the sea. Skips
// when no display can be opened; ctest runs it under a virtual X server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "BattleWiring.h"
#include "app/testing/AppTestSupport.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/tips/RangeTips.h"
#include "battle/view/units/UnitEff.h"
#include "foundation/services/TableServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace naval {
namespace {

constexpr int kW = 1280, kH = 720;
// The stealth buff of the sample skills: five seconds in stealth, faded over half a second.
constexpr int32_t kStealthBuff = 200301;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Frame {
  public:
    bool Grab(GlBackend& gl) {
        Renderer::RenderFrame(gl, kW, kH);
        return gl.ReadPixels(px_, w_, h_);
    }
    // The pixel where a world point lands; none off screen.
    bool At(Vector3 world, Rgb& out) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world, w_, h_);
        const int x = static_cast<int>(s.x), y = h_ - 1 - static_cast<int>(s.y);
        if (s.z <= 0.0f || x < 0 || y < 0 || x >= w_ || y >= h_) return false;
        const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        out = {p[0], p[1], p[2]};
        return true;
    }
    // The mean colour of the 5 x 5 pixels where a world point lands; none off screen.
    bool Around(Vector3 world, Rgb& out) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world, w_, h_);
        const int cx = static_cast<int>(s.x), cy = h_ - 1 - static_cast<int>(s.y);
        if (s.z <= 0.0f || cx < 2 || cy < 2 || cx >= w_ - 2 || cy >= h_ - 2) return false;
        int r = 0, g = 0, b = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
                r += p[0], g += p[1], b += p[2];
            }
        out = {r / 25, g / 25, b / 25};
        return true;
    }

  private:
    std::vector<std::uint8_t> px_;
    int w_ = 0, h_ = 0;
};

// The weapon rings' template: black at this alpha, glowing cyan.
constexpr float kRingAlpha = 0.6f;

const WarRole* Hero() {
    const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    return roles != nullptr ? roles->GetWarRole(roles->GetProtagonistIndex()) : nullptr;
}

std::vector<MeshRenderer*> HullRenderers(const WarRole& hero) {
    std::vector<MeshRenderer*> out;
    GameObject* model = hero.RoleObject()->childCount() > 0 ? hero.RoleObject()->child(0) : nullptr;
    if (model == nullptr) return out;
    std::vector<MeshRenderer*> all;
    model->GetComponentsInChildren<MeshRenderer>(all, false);
    for (MeshRenderer* r : all)
        if (r->material() != nullptr && r->material()->shader() == "Invisible") out.push_back(r);
    return out;
}

class BattleLooksTest : public ::testing::Test {
  protected:
    BattleLooksTest() : engine_(EngineConfig{testing::AppSourceData(), {}, &clock_}) {}
    ~BattleLooksTest() override {
        SetBattleViewShown(false);
        engine_.sceneManager().Shutdown();
        testing::ResetAppStatics();
    }

#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations_;
#endif
    ManualClock clock_;
    Engine engine_;
    testing::TempDir writable_;
};

TEST_F(BattleLooksTest, TheOwnHeroShowsItsWeaponRangeAsARingAndFadesIntoStealth) {
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kW, kH, "battle looks")) GTEST_SKIP() << "no display: " << gl.lastError();
    // As the client starts a local battle in its window.
    AudioSystem::Install(nullptr);
    RenderComponents::RegisterAll();
    TableServices::Connect();
    Global::SetFilesPath(writable_.path().string());
    InstallLocalBattleHud(engine_.sceneManager());
    SetBattleViewShown(true);
    BattleFog::Threaded() = false;

    HeadlessBattleOptions run;
    run.warLevel = 1;
    run.frames = 120;
    run.dataDir = testing::AppSourceData();
    run.roomId = 103;
    run.hashEveryFrame = false;
    run.frameSeconds = 1.0f / 30.0f;
    // The player's seat, his controls left out: the hero stays where the checks look for it.
    run.ownSeatPlayed = true;
    run.sceneContent = AddLocalBattleHud;
    run.onStart = [] {
        AddLocalBattleHudTeardown();
        AddBattleView();
    };
    int drawn = 0;
    bool ringChecked = false, fadeChecked = false;
    run.onRendered = [&] {
        ++drawn;
        const WarRole* hero = Hero();
        if (hero == nullptr || Camera::main() == nullptr) return;
        if (drawn == 45) {
            // The light of the stealth layer is there, for that layer alone.
            const GameObject* light = GameObject::Find(UnitEffManager::kInvisibleLight);
            ASSERT_NE(light, nullptr);
            ASSERT_NE(light->GetComponent<Light>(), nullptr);
            EXPECT_EQ(light->GetComponent<Light>()->cullingMask, 1 << UnitEffManager::kStealthLayer);
            EXPECT_EQ(Camera::main()->depthTextureMode, Camera::DepthTextureMode::Depth);

            const auto* tips = hero->RoleObject()->GetComponentInChildren<TAction::WeaponRangeTip>(true);
            ASSERT_NE(tips, nullptr) << "the hero shows no weapon rings";
            ASSERT_FALSE(tips->_range.empty());
            const float r = tips->_range.front().ToFloat();
            // The frame, and the same frame once more without the rings.
            Frame f, bare;
            ASSERT_TRUE(f.Grab(gl)) << gl.lastError();
            std::vector<MeshRenderer*> rings;
            tips->gameObject()->GetComponentsInChildren<MeshRenderer>(rings, false);
            ASSERT_FALSE(rings.empty());
            for (MeshRenderer* ring : rings) ring->SetEnabled(false);
            ASSERT_TRUE(bare.Grab(gl));
            for (MeshRenderer* ring : rings) ring->SetEnabled(true);
            const Vector3 at = hero->GetRolePos();
            int overSea = 0, visible = 0, glowing = 0, inside = 0;
            for (int i = 0; i < 24; ++i) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 24.0f;
                const Vector3 dir{std::cos(a), 0.0f, std::sin(a)};
                Rgb c, sea;
                // On the band: the tip's cyan over the sea below, at its template's alpha, wherever
                // the sea is in sight (not under the scenery or the fog).
                const Vector3 band = at + dir * (r * 0.975f) + Vector3{0, 0.05f, 0};
                if (f.At(band, c) && bare.At(band, sea) && sea.g + sea.b > 150) ++overSea;
                if (f.At(band, c) && bare.At(band, sea) && sea.g + sea.b > 150 &&
                    (c.r != sea.r || c.g != sea.g || c.b != sea.b)) {
                    ++visible;
                    const bool glow = std::abs(c.r - (1 - kRingAlpha) * sea.r) <= 12 &&
                                      std::abs(c.g - (kRingAlpha * 255 + (1 - kRingAlpha) * sea.g)) <= 12 &&
                                      std::abs(c.b - (kRingAlpha * 255 + (1 - kRingAlpha) * sea.b)) <= 12;
                    glowing += glow ? 1 : 0;
                }
                // Inside the band the sea shows as it is.
                const Vector3 in = at + dir * (r * 0.7f);
                if (f.At(in, c) && bare.At(in, sea) && (c.r != sea.r || c.g != sea.g || c.b != sea.b))
                    ++inside;
            }
            // The harbour's mole hides a part of the ring, and over the sea a wave's crest or a bar's
            // edge may spoil a point or two.
            EXPECT_GE(overSea, 8) << "the sea is in sight on too few of the ring's points";
            EXPECT_GE(visible * 4, overSea * 3) << "the ring shows on " << visible << " of its " << overSea
                                               << " points over the sea";
            EXPECT_GE(glowing * 10, visible * 8) << glowing << " of " << visible << " points glow as the tip";
            EXPECT_EQ(inside, 0) << "the tip covers the sea inside its ring";
            ringChecked = true;

            // Stealth through the sample skill's buff, as the skill gives it.
            hero->GetUnit()->Buff->AddBuff(kStealthBuff);
        }
        if (drawn == 75) {
            const std::vector<MeshRenderer*> hull = HullRenderers(*hero);
            ASSERT_FALSE(hull.empty()) << "the hero's model took no stealth look";
            EXPECT_FLOAT_EQ(hull.front()->material()->GetFloat("_di_you"), 1.0f) << "an own ship";
            EXPECT_FLOAT_EQ(hull.front()->material()->GetFloat("_node_760"), 0.0f) << "the fade is done";
            const Vector3 deck = hero->GetRolePos() + Vector3{0, 0.5f, 0};
            Frame faded, sea, whole;
            ASSERT_TRUE(faded.Grab(gl));
            // The same frame once more without the ship, and with it whole.
            for (MeshRenderer* r : hull) r->SetEnabled(false);
            ASSERT_TRUE(sea.Grab(gl));
            for (MeshRenderer* r : hull) {
                r->SetEnabled(true);
                r->material()->SetShader("Standard");
            }
            ASSERT_TRUE(whole.Grab(gl));
            for (MeshRenderer* r : hull) r->material()->SetShader("Invisible");
            Rgb f, s, w;
            ASSERT_TRUE(faded.Around(deck, f) && sea.Around(deck, s) && whole.Around(deck, w));
            const int paint = std::abs(w.r - s.r) + std::abs(w.g - s.g) + std::abs(w.b - s.b);
            ASSERT_GT(paint, 60) << "the ship stands out from the sea";
            // Ship over sea by the fade's alpha: once where one part of the model shows, about
            // twice where one part shows over another; well short of the whole ship.
            const float dr = w.r - s.r, dg = w.g - s.g, db = w.b - s.b;
            const float t =
                ((f.r - s.r) * dr + (f.g - s.g) * dg + (f.b - s.b) * db) / (dr * dr + dg * dg + db * db);
            const float k = MaterialLook::kOwnStealthAlpha;
            EXPECT_GT(t, k - 0.1f);
            EXPECT_LT(t, 1.0f - (1.0f - k) * (1.0f - k) + 0.1f);
            fadeChecked = true;
        }
    };
    const HeadlessBattleResult result = RunHeadlessBattle(run);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(ringChecked);
    EXPECT_TRUE(fadeChecked);
}

}  // namespace
}  // namespace naval
