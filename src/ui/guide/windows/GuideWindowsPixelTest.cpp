// The highlight cover drawn with OpenGL over the skill panel's first skill
// button, compared with its committed reference. Skips when no display can
// be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/NarratorTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/testing/ReferenceImage.h"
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
};

TEST_F(GuideWindowsPixelTest, TheCoverOverTheSkillButtonMatchesItsReference) {
    testing::ReferenceWindow window("src/ui/guide/windows/testdata", "GuideWindowsPixelTest-");
    if (!window.Open(kWidth, kHeight, "guide pixel test")) GTEST_SKIP() << "no display: " << window.Error();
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
    window.Shot("HighlightOverSkillButton");
    Object::Destroy(hud);
}

}  // namespace
}  // namespace naval
