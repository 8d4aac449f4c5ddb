// The icon buttons' tooltips over the harbour: the hovered button's name beside the pointer, drawn
// over every window, and every button of the harbour's bar has one.

#include "app/windows/ButtonTips.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/windows/WindowsLayer.h"
#include "platform/input/Input.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

class ButtonTipsTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        GameObject* go = GameObject::Create("ButtonTips");
        go->AddComponent<RectTransform>();
        tips = go->AddComponent<ButtonTips>();
    }
    void HoverOver(Vector2 at) {
        Input::SetMousePosition(at);
        Tick();
        Tick();
    }
    ButtonTips* tips = nullptr;
};

TEST_F(ButtonTipsTest, TheHoveredIconButtonsNameShowsOverEveryWindowAndGoesWithThePointer) {
    const struct {
        const char* path;
        const char* tip;
    } cases[] = {{"Network", "网络"}, {"Battery", "电量"}, {"Gold", "金币"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* button = Find("PublicFunc", c.path);
        ASSERT_NE(button, nullptr);
        HoverOver(UiDriver::ScreenCenter(button));
        EXPECT_EQ(tips->Shown(), c.tip);
        // Drawn last: its object is the last child of the layer drawn last.
        Transform* top = Windows().LayerRoot(kAllWindowsLayers.back());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(tips->transform()->parent(), top);
        EXPECT_EQ(tips->transform()->GetSiblingIndex(), static_cast<int>(top->childCount()) - 1);
        // A held button hides it (a press, a drag of the stick).
        Input::SetMouseButton(0, true);
        Tick();
        EXPECT_EQ(tips->Shown(), "");
        Input::SetMouseButton(0, false);
        Tick();
    }
    // Off the buttons, over the open sea of the islands: no tip.
    HoverOver({640.0f, 300.0f});
    EXPECT_EQ(tips->Shown(), "");
}

// A client without a mouse (headless) shows no tip, even for the button under the place where a
// mouse would rest; the first position a mouse reports there shows it.
TEST_F(ButtonTipsTest, WithoutAMouseNoButtonIsHovered) {
    GameObject* button = Find("PublicFunc", "Gold");
    ASSERT_NE(button, nullptr);
    // Under the resting mouse: the screen's origin. The interface's world points are screen points.
    const Vector2 centre = UiDriver::ScreenCenter(button);
    Transform* t = button->transform();
    t->SetPosition(t->position() - Vector3(centre.x, centre.y, 0.0f));
    Tick();
    Tick();
    const Vector2 moved = UiDriver::ScreenCenter(button);
    ASSERT_NEAR(moved.x, 0.0f, 1.0f);
    ASSERT_NEAR(moved.y, 0.0f, 1.0f);
    EXPECT_EQ(tips->Shown(), "");
    HoverOver({0.0f, 0.0f});
    EXPECT_EQ(tips->Shown(), "金币");
}

TEST_F(ButtonTipsTest, EveryButtonOfTheHarboursBarHasATip) {
    WindowView* view = Windows().GetUIBase("PublicFunc");
    ASSERT_NE(view, nullptr);
    GameObject* bar = view->gameObject();
    std::vector<std::string> missing;
    int icons = 0;
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        // Its icons show a value at most (the ping, the charge, the coins), never what they do.
        if (ExecuteEvents::CanHandle<IPointerClickHandler>(go)) {
            ++icons;
            if (ButtonTips::TipOf(go).empty()) missing.push_back(go->name());
        }
        for (std::size_t i = 0; i < go->transform()->childCount(); ++i)
            walk(go->transform()->GetChild(i)->gameObject());
    };
    walk(bar);
    EXPECT_EQ(icons, 5);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace naval
