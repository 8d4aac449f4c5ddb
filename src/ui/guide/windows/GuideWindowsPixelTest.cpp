// The highlight cover drawn with OpenGL over the skill panel's first skill
// button, compared with its committed reference. Skips when no display can
// be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/NarratorTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/guide/windows/GuideWindows.h"
#include "ui/guide/windows/NoviceGuideSignMediator.h"
#include "ui/guide/windows/NoviceGuideSignView.h"
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

std::string ReadSource(const std::string& rel) {
    std::ifstream in(testing::AppSourceData() / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GuideWindowsPixelTest : public testing::AppFixture {
  protected:
    GuideWindowsPixelTest() {
        // The real skill panel, not the app layer's stand-in.
        data_.Write("UI/Prefab/NRightDown.xml", ReadSource("UI/Prefab/NRightDown.xml"));
        BattleHud::RegisterComponents();
        GuideWindows::Register();
    }

    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) Frame();
    }

    // Draws the frame and compares it with testdata/<name>.png (or writes it with NAVAL_UPDATE_REFERENCE).
    void Shot(GlBackend& gl, const std::string& name) {
        SCOPED_TRACE(name);
        Renderer::RenderFrame(gl, gl.width(), gl.height());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
        const char* src = std::getenv("NAVAL_SOURCE_DIR");
        const auto ref =
            std::filesystem::path(src ? src : ".") / "src/ui/guide/windows/testdata" / (name + ".png");
        if (std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::create_directories(ref.parent_path());
            ASSERT_TRUE(stbi_write_png(ref.string().c_str(), w, h, 4, px.data(), w * 4));
            return;
        }
        int rw = 0, rh = 0, rn = 0;
        stbi_set_flip_vertically_on_load(0);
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
            const auto got =
                std::filesystem::temp_directory_path() / ("GuideWindowsPixelTest-" + name + ".png");
            stbi_write_png(got.string().c_str(), w, h, 4, px.data(), w * 4);
            ADD_FAILURE() << "actual image written to " << got;
        }
    }
};

TEST_F(GuideWindowsPixelTest, TheCoverOverTheSkillButtonMatchesItsReference) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "guide pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    Screen::SetResolution(kWidth, kHeight);
    LoadAndStart("MainIslands");
    UIManager* windows = UIManager::Instance();
    // A light sea behind the HUD, so the cover's shade shows.
    GameObject* sea = GameObject::Create("Sea", windows->LayerRoot(WindowsLayer::Battle));
    auto* seaRect = sea->AddComponent<RectTransform>();
    seaRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    seaRect->SetSizeDelta({0.0f, 0.0f});
    sea->AddComponent<Image>()->SetColor(Color{0.25f, 0.55f, 0.75f, 1.0f});
    sea->GetComponent<Image>()->SetRaycastTarget(false);
    // The skill panel's template as the battle shows it, on the HUD's layer.
    const GameObject* panel = CommonFunc::LoadResources("UI/Prefab/NRightDown");
    ASSERT_NE(panel, nullptr);
    GameObject* hud = Template::Instantiate(panel, windows->LayerRoot(WindowsLayer::Battle));
    ASSERT_NE(hud, nullptr);
    GameObject* button = UiDriver::Find(hud, "Obj/USParent/Slot0/Btn");
    ASSERT_NE(button, nullptr);
    int textId = -1;
    for (const NarratorTable& row : NarratorTableMgr::Instance().TableData())
        if (row.NarratorTable_Type == 0 && row.NarratorTable_ID > 0) {
            textId = row.NarratorTable_Index;
            break;
        }
    windows->OpenWindow<NoviceGuideSignView>(
        ArgList{Boxed::Of(NoviceGuideSignMediator::Param{-360.0f, 160.0f, 0.0f, 1, textId})});
    MvcsManager::Instance()->OpenNoviceGuideSign(button->GetComponent<RectTransform>(), 30);
    Seconds(0.5f);
    Shot(gl, "HighlightOverSkillButton");
    Object::Destroy(hud);
}

}  // namespace
}  // namespace naval
