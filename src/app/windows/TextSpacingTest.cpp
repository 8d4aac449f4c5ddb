/*
 * Tests several small visual components on objects built in code, inside an empty scene. Some
 * tests call a component's method directly, as with the mesh change and the drags; others advance
 * frames of a fixed length and compare the result with speed times elapsed time. Tolerances allow
 * for rounding or for an extra frame.
 */
#include "app/windows/TextSpacing.h"

#include <gtest/gtest.h>

#include "app/testing/AppTestSupport.h"
#include "app/windows/AnimaColorA.h"
#include "app/windows/RotateTarget.h"
#include "app/windows/UIDepth.h"
#include "app/windows/UIFollowCar.h"
#include "app/windows/VelociraptorController.h"
#include "app/windows/move.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventData.h"

namespace naval {
namespace {

class EffectsTest : public testing::AppFixture {
  protected:
    // An empty scene is enough, since each test creates the objects it needs.
    EffectsTest() {
        engine_.sceneManager().RegisterScene("Empty", [](Scene&) {});
        engine_.sceneManager().LoadScene("Empty");
        Frame();
    }
    // Glyphs one unit wide, ten apart.
    static VertexHelper Glyphs(int n) {
        VertexHelper vh;
        for (int g = 0; g < n; ++g) {
            const float x = 10.0f * static_cast<float>(g);
            // The corners run bottom left, top left, top right, bottom right, and this order fixes
            // what corner k means in the checks.
            std::array<UIVertex, 4> q{};
            q[0].position = {x, 0, 0};
            q[1].position = {x, 1, 0};
            q[2].position = {x + 1, 1, 0};
            q[3].position = {x + 1, 0, 0};
            vh.AddUIVertexQuad(q);
        }
        return vh;
    }
    // ModifyMesh does nothing on an inactive component, so the effect is put on a live object
    // instead of being constructed alone.
    TextSpacing* Spacing(int count, float spacing, float noteX) {
        auto* s = GameObject::Create("Label")->AddComponent<TextSpacing>();
        s->count = count;
        s->_textSpacing = spacing;
        s->NoteX = noteX;
        return s;
    }
};

TEST_F(EffectsTest, SpacingMovesLaterGlyphsAndNeverTheFirst) {
    // The rows cover a count reaching past glyph 1, different values for spacing and NoteX, a
    // count of zero where only NoteX applies, and a single glyph that must not move.
    const struct {
        int glyphs, count;
        float spacing, noteX;
        std::vector<float> shift;  // per glyph, of every corner
    } cases[] = {
        {4, 11, 47.0f, 47.0f, {0, 47, 47, 47}},
        {4, 11, 37.0f, 35.6f, {0, 37, 35.6f, 35.6f}},
        {3, 0, 99.0f, 5.0f, {0, 5, 5}},
        {1, 11, 47.0f, 47.0f, {0}},
    };
    for (const auto& c : cases) {
        VertexHelper vh = Glyphs(c.glyphs);
        // A copy taken before the change, so that the checks compare shifts and not absolute
        // positions.
        const VertexHelper before = vh;
        Spacing(c.count, c.spacing, c.noteX)->ModifyMesh(vh);
        for (int g = 0; g < c.glyphs; ++g)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(vh.vertices()[4 * g + k].position.x - before.vertices()[4 * g + k].position.x,
                            c.shift[g], 1e-4f)
                    << "glyphs " << c.glyphs << " count " << c.count << " glyph " << g << " corner " << k;
    }
}

TEST_F(EffectsTest, PanelFadesInWhenEnabledAndOutOnRequest) {
    GameObject* panel = GameObject::Create("Panel");
    // Switched off before the components are added, so that the speed and the listeners are in
    // place when the panel is enabled.
    panel->SetActive(false);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* fade = panel->AddComponent<AnimaColorA>();
    fade->animaSpeed = 2.0f;
    int opened = 0, closed = 0;
    fade->onOpen.AddListener([&opened] { ++opened; });
    fade->onClose.AddListener([&closed] { ++closed; });
    panel->SetActive(true);
    EXPECT_EQ(group->alpha(), 0.0f);
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    // 20 frames of 0.02 s are 0.4 s; at speed 2 a full fade needs 0.5 s, so it has not opened yet.
    EXPECT_EQ(opened, 0);
    EXPECT_LT(group->alpha(), 1.0f);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    // After 0.6 s the fade is complete, and the alpha stops at exactly 1.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(group->alpha(), 1.0f);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    // Further frames must not report the opening again.
    EXPECT_EQ(opened, 1);

    fade->ColorAnimaClose();
    EXPECT_EQ(group->alpha(), 1.0f);
    // 0.24 s is about halfway through the closing fade.
    for (int i = 0; i < 12; ++i) Frame(0.02f);
    fade->ColorAnimaClose();  // restarts from full
    EXPECT_EQ(group->alpha(), 1.0f);
    for (int i = 0; i < 30; ++i) Frame(0.02f);
    // The interrupted close never reports; only the restarted one does, after 0.6 s more.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(EffectsTest, SpinTurnsAQuarterPerSecondAboutTheLocalAxis) {
    GameObject* target = GameObject::Create("Target");
    auto* spin = GameObject::Create("Spinner")->AddComponent<RotateTarget>();
    spin->Target = target->transform();
    spin->Local = true;
    spin->Speed = {0.0f, 90.0f, 0.0f};
    Frame();
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    // 50 frames of 0.02 s at 90 degrees per second make 90 degrees. The tolerance of 2.5 leaves
    // room for one more step of 1.8.
    EXPECT_NEAR(target->transform()->localEulerAngles().y, 90.0f, 2.5f);
}

TEST_F(EffectsTest, TheDragTrialHoldsItsControlWithinItsReachAndSteersItsShip) {
    GameObject* ship = GameObject::Create("Ship");
    auto* stick = GameObject::Create("Stick")->AddComponent<move>();
    stick->palyer = ship;
    Frame();
    // The drag handlers are called directly with this event, and no frame runs between the calls.
    PointerEventData e;
    e.position = {100.0f, 50.0f};
    stick->OnBeginDrag(e);
    // Thirty to the right: the control stops ten to the right, the ship turns to 0 + 90 degrees
    // and sails forward by five a second.
    e.position = {130.0f, 50.0f};
    stick->OnDrag(e);
    // The drag went 30 to the right, but the control stops at its reach of 10, at 100 + 10 = 110.
    EXPECT_FLOAT_EQ(stick->transform()->position().x, 110.0f);
    EXPECT_FLOAT_EQ(stick->transform()->position().y, 50.0f);
    EXPECT_NEAR(ship->transform()->localEulerAngles().y, 90.0f, 0.01f);
    // No frame has run since the drag, so this is the same frame time the handler saw.
    const float step = 5.0f * Time::deltaTime();
    EXPECT_NEAR(ship->transform()->position().x, step, 1e-4f) << "yaw 90 faces +x";
    // A drag within reach is followed exactly; the end puts the control back where the drag began.
    e.position = {100.0f, 44.0f};
    stick->OnDrag(e);
    // Six units down is within the reach of ten, so the control sits right under the pointer.
    EXPECT_FLOAT_EQ(stick->transform()->position().y, 44.0f);
    EXPECT_NEAR(ship->transform()->localEulerAngles().y, 0.0f, 0.01f) << "straight down: -90 + 90";
    stick->OnEndDrag(e);
    EXPECT_FLOAT_EQ(stick->transform()->position().x, 100.0f);
    EXPECT_FLOAT_EQ(stick->transform()->position().y, 50.0f);
}

TEST_F(EffectsTest, TheSpeedTrialTellsItsAnimatorHowFastItsObjectMoved) {
    GameObject* raptor = GameObject::Create("Raptor");
    auto* anim = raptor->AddComponent<Animator>();
    raptor->AddComponent<VelociraptorController>();
    auto* follow = GameObject::Create("Car")->AddComponent<UIFollowCar>();
    follow->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    // This frame gives the speed measurement a resting position to start from.
    Frame(0.02f);
    EXPECT_EQ(follow->carPosition, (Vector3{1.0f, 2.0f, 3.0f}));
    raptor->transform()->SetPosition({0.0f, 0.0f, 0.1f});
    Frame(0.02f);
    // The speed is distance over frame time: 0.1 / 0.02 = 5.
    EXPECT_NEAR(anim->GetFloat("Velocity"), 5.0f, 1e-3f) << "a tenth in a fiftieth of a second";
    Frame(0.02f);
    // The object did not move in this frame, so the speed must fall straight back to zero and not
    // keep its last value.
    EXPECT_NEAR(anim->GetFloat("Velocity"), 0.0f, 1e-6f) << "standing still";
    EXPECT_TRUE(log_.Has(LogType::Log, "Car"));
}

TEST_F(EffectsTest, DepthSetsTheSortingOfEveryRendererBelow) {
    GameObject::Create("UICamera")->AddComponent<Camera>();
    GameObject* card = GameObject::Create("Card");
    auto* a = GameObject::Create("A", card->transform())->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B", card->transform())->AddComponent<MeshRenderer>();
    auto* depth = card->AddComponent<UIDepth>();
    // Set before the first frame, so the order is already there when the component first applies
    // it.
    depth->order = 12;
    Frame();
    EXPECT_EQ(a->sortingOrder, 12);
    EXPECT_EQ(b->sortingOrder, 12);
    // The test adds no Canvas to the card, so the one found here came with the depth component.
    ASSERT_NE(card->GetComponent<Canvas>(), nullptr);
    EXPECT_FALSE(card->GetComponent<Canvas>()->overrideSorting());

    depth->isUI = true;
    // Applied by a direct call, so the switch to UI sorting is checked without waiting for a
    // frame.
    depth->Apply();
    EXPECT_TRUE(card->GetComponent<Canvas>()->overrideSorting());
    // The canvas takes the same order, 12, that the renderers received.
    EXPECT_EQ(card->GetComponent<Canvas>()->sortingOrder(), 12);
}

}  // namespace
}  // namespace naval
