// The tutorial's dialogue window, highlight window and text tooltip in the
// harbour scene's window manager, driven through the interface's test
// driver on a manual clock.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "app/windows/UITipsLimit.h"
#include "app/windows/UIWindowsState.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/TipsTableItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "ui/guide/windows/GuideEventLink.h"
#include "ui/guide/windows/GuideHighlightMask.h"
#include "ui/guide/windows/GuideWindows.h"
#include "ui/guide/windows/NoviceGuideMediator.h"
#include "ui/guide/windows/NoviceGuideSignMediator.h"
#include "ui/guide/windows/NoviceGuideSignView.h"
#include "ui/guide/windows/NoviceGuideView.h"
#include "ui/guide/windows/UITips_TextMediator.h"
#include "ui/guide/windows/UITips_TextView.h"
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

namespace naval {
namespace {

// The guide as the windows see it: the ending calls recorded; a finished
// highlight step closes the highlight window, as the step driver's next step
// does; a forgotten event is recorded too.
class RecordingLink {
  public:
    // Both hooks are installed before a test body runs, and they write into one record list. Tests
    // compare that whole list, so an unexpected extra entry fails them as surely as a missing one.
    RecordingLink() {
        testing::RecordedGuideSeams::Reset();
        testing::RecordedGuideSeams::OnDone() = [](int) {
            // The check lets a step finish while no highlight is open, or after the window manager
            // has gone.
            if (UIManager* w = UIManager::Instance(); w != nullptr && w->IsOpen("NoviceGuideSign"))
                w->CloseWindow("NoviceGuideSign");
        };
        GuideEventLink::SetForgetEvent(
            [](int id) { testing::RecordedGuideSeams::Calls().push_back("forget " + std::to_string(id)); });
    }
    ~RecordingLink() {
        // The hook is held outside this object, so it is taken out here; otherwise it would go on
        // recording after the test that set it.
        GuideEventLink::SetForgetEvent(nullptr);
        testing::RecordedGuideSeams::Reset();
    }
    std::vector<std::string> Take() { return testing::RecordedGuideSeams::Take(); }
};

using Strings = std::vector<std::string>;

// The first narrator row that the windows show as text, with that text.
struct Narration {
    // The row's own index, which is what a dialogue takes as its text id. It is not
    // NarratorTable_ID, which points into the tips table. It stays -1 when no row fits.
    int id = -1;
    std::string text;
    int endTime = 0;
};
// With `minEndTime` above 0, only a line that closes a banner after that many ms.
Narration FindNarration(int minEndTime = 0) {
    for (const NarratorTable& row : NarratorTableMgr::Instance().TableData()) {
        // These are the conditions under which the dialogue's Show() sets a text, so a row found
        // here is sure to have one.
        if (row.NarratorTable_Type != 0 || row.NarratorTable_ID <= 0) continue;
        if (minEndTime > 0 && row.NarratorTable_endTime < minEndTime) continue;
        const TipsTableItem* tip = TipsTableMgr::Instance().GetItem(row.NarratorTable_ID);
        if (tip == nullptr || tip->Tips_Str.empty()) continue;
        return {row.NarratorTable_Index, tip->Tips_Str, row.NarratorTable_endTime};
    }
    return {};
}
// Returns the row's index, or -1 if the table has no row of that type; callers skip the test on
// that.
int FindNarrationOfType(int type) {
    for (const NarratorTable& row : NarratorTableMgr::Instance().TableData())
        if (row.NarratorTable_Type == type && row.NarratorTable_ID > 0) return row.NarratorTable_Index;
    return -1;
}

// The first n UTF-8 characters.
std::string Prefix(const std::string& s, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n && at < s.size(); ++i) {
        // Steps over the lead byte, then over its continuation bytes (10xxxxxx). For "拖动" and n =
        // 1 this stops at byte 3, so no character is cut in half.
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    }
    return s.substr(0, at);
}
int Chars(const std::string& s) {
    int n = 0;
    // Counts the bytes that are not continuation bytes: the six bytes of "拖动" give 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Starts the harbour scene with the guide's windows registered. link_ is built after the
// AppFixture base and before the constructor's body, so the hooks are in place when the scene
// loads; it is destroyed before the base is.
class GuideWindowsTest : public testing::AppFixture {
  protected:
    GuideWindowsTest() {
        // The real tooltip, not the app layer's stand-in.
        std::ifstream in(testing::AppSourceData() / "UI/Prefab/UITips_Text.xml", std::ios::binary);
        std::stringstream tip;
        tip << in.rdbuf();
        // The prefab has to be in the test data before LoadAndStart, and the windows registered
        // too; the window manager is picked up only once the scene runs.
        data_.Write("UI/Prefab/UITips_Text.xml", tip.str());
        GuideWindows::Register();
        LoadAndStart("MainIslands");
        windows_ = UIManager::Instance();
    }

    void Seconds(float s, float dt = 0.01f) {
        // The small slack absorbs rounding in the summed steps: 0.05 s at 0.01 s a step gives five
        // frames, not a sixth because the sum fell just short of 0.05.
        for (float t = 0.0f; t < s - 1e-4f; t += dt) Frame(dt);
    }

    NoviceGuideMediator* Dialogue() {
        UIWindowsState* s = windows_->GetUIState("NoviceGuide");
        // Null when the window has no state or its mediator is of another type, so tests assert on
        // it before using a look.
        return s != nullptr ? dynamic_cast<NoviceGuideMediator*>(s->UIWindowMediator) : nullptr;
    }
    NoviceGuideView::SunView& Look(int i) {
        // Needs an open dialogue. The index equals the view type: 0 is the banner that types its
        // text, 3 the large panel with the close button.
        return Dialogue()->view->m_SunViews[static_cast<std::size_t>(i)];
    }
    // textId is a narrator row's index and imgId an index into the mediator's picture list; -1 for
    // either leaves that part of the template alone.
    void OpenDialogue(int eventId, int viewType, int textId, int imgId) {
        windows_->OpenWindow<NoviceGuideView>(
            ArgList{Boxed::Of(NoviceGuideMediator::Param{eventId, viewType, textId, imgId})});
    }

    RecordingLink link_;
    UIManager* windows_ = nullptr;
};

TEST_F(GuideWindowsTest, TheBannerDropsInThenTypesOneCharacterEveryFiftyMilliseconds) {
    Narration n = FindNarration();
    ASSERT_GT(n.id, 0) << "the sample data has no narrator line";
    // The steps below compare prefixes of one, two and three characters.
    ASSERT_GE(Chars(n.text), 3);
    // A banner with an end time closes itself: typing must be over by then.
    if (n.endTime > 0 && n.endTime < 1500 + 50 * Chars(n.text)) n = FindNarration(1500 + 50 * Chars(n.text));
    // Checked again because the second search may find no row with a long enough end time and
    // return -1.
    ASSERT_GT(n.id, 0);
    OpenDialogue(100, 0, n.id, -1);
    ASSERT_NE(Dialogue(), nullptr);
    Text* label = Look(0).m_pText;
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(Look(0).obj->activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Look(i).obj->activeSelf()) << i;
    // Dropping in: nothing typed yet.
    Seconds(0.45f);
    EXPECT_EQ(label->text(), "");
    // 0.52 s since opening. Together with the check at 0.45 s this pins the end of the drop
    // between the two times.
    Seconds(0.07f);
    // The tween has ended: the first character comes at once, then one per 0.05 s.
    EXPECT_EQ(label->text(), Prefix(n.text, 1));
    // Each wait is exactly one typing interval, so the checks stay in step with the typing: two
    // characters at 0.57 s, three at 0.62 s.
    Seconds(0.05f);
    EXPECT_EQ(label->text(), Prefix(n.text, 2));
    Seconds(0.05f);
    EXPECT_EQ(label->text(), Prefix(n.text, 3));
    // Three characters are out already, so one interval for every character of the text is more
    // than enough for the rest.
    Seconds(0.05f * static_cast<float>(Chars(n.text)));
    EXPECT_EQ(label->text(), n.text);
    // Ten more intervals, in which a repeating call that was not cancelled would have time to
    // append something.
    Seconds(0.5f);
    EXPECT_EQ(label->text(), n.text) << "typing did not stop at the end";
}

TEST_F(GuideWindowsTest, TheCloseButtonWorksOnlyAfterThreeAndAHalfSecondsAndEndsTheEvent) {
    const Narration n = FindNarration();
    OpenDialogue(100, 3, n.id, 0);
    ASSERT_NE(Dialogue(), nullptr);
    NoviceGuideView::SunView& big = Look(3);
    ASSERT_NE(big.m_pButton, nullptr);
    // The large panel shows its text at once, and the picture.
    EXPECT_EQ(big.m_pText->text(), n.text);
    ASSERT_NE(big.m_pImage, nullptr);
    // Picture index 0 names this sprite.
    EXPECT_EQ(big.m_pImage->sprite(), CommonFunc::LoadSprite("NoviceGuide", "xinshou_caozuozhishi"));
    EXPECT_FALSE(big.tipobj->activeSelf());
    Seconds(3.4f);
    // The button takes the touch, but it has no close handler until ForcedEnd() runs, so the
    // window must stay.
    EXPECT_TRUE(UiDriver::Click(big.m_pButton));
    EXPECT_TRUE(windows_->IsOpen("NoviceGuide")) << "closable before 3.5 s";
    EXPECT_FALSE(big.tipobj->activeSelf());
    // Brings the total to 3.51 s, just past the 3.5 s at which the tip appears and the button
    // starts to work.
    Seconds(0.11f);
    EXPECT_TRUE(big.tipobj->activeSelf());
    ASSERT_TRUE(UiDriver::Click(big.m_pButton));
    EXPECT_FALSE(windows_->IsLoad("NoviceGuide"));
    // Removal runs by the end of the frame. Reading the record only after that would also catch a
    // "forget 100" from OnRemove().
    Frame();
    // Ended once; a close through the window is no close from outside.
    EXPECT_EQ(link_.Take(), (Strings{"over 100"}));
}

TEST_F(GuideWindowsTest, ABannerWithAnEndTimeClosesItselfAndOtherLooksIgnoreIt) {
    // A minimum of 1 ms accepts any row with an end time.
    const Narration n = FindNarration(1);
    if (n.id <= 0) GTEST_SKIP() << "the sample data has no narrator line with an end time";
    OpenDialogue(100, 1, n.id, -1);
    // Waits 0.2 s past the end time; with 4000 ms that is 4.2 s. Look 1 must still be open, as the
    // timed close is armed for look 0 only.
    Seconds(n.endTime / 1000.0f + 0.2f);
    EXPECT_TRUE(windows_->IsOpen("NoviceGuide"));
    windows_->CloseWindow("NoviceGuide");
    Frame();
    // Discards the "forget 100" left by the close above, so that the last check sees the banner's
    // own ending alone.
    link_.Take();
    OpenDialogue(100, 0, n.id, -1);
    // Stops 0.1 s short of the end time; the next wait goes 0.1 s beyond it.
    Seconds(n.endTime / 1000.0f - 0.1f);
    EXPECT_TRUE(windows_->IsOpen("NoviceGuide"));
    Seconds(0.2f);
    EXPECT_FALSE(windows_->IsLoad("NoviceGuide"));
    Frame();
    EXPECT_EQ(link_.Take(), (Strings{"over 100"}));
}

TEST_F(GuideWindowsTest, AnOutsideCloseDropsTheEventSoTheNextDialogueIsNotBlocked) {
    OpenDialogue(100, 2, FindNarration().id, -1);
    windows_->CloseWindow("NoviceGuide");
    // The event is dropped when the window is removed, not by the CloseWindow call itself, so a
    // frame has to pass.
    Frame();
    EXPECT_EQ(link_.Take(), (Strings{"forget 100"}));
    // Closed from outside and the next dialogue of the same event opened in the same frame:
    // the event is the new window's, which ends it when it closes.
    OpenDialogue(100, 3, FindNarration().id, -1);
    windows_->CloseWindow("NoviceGuide");
    OpenDialogue(100, 3, FindNarration().id, -1);
    Frame();
    // The first mediator found its event in the new window and left it alone. A "forget 100" here
    // would have taken the event from a dialogue still on screen.
    EXPECT_TRUE(link_.Take().empty());
    Seconds(3.6f);
    ASSERT_TRUE(UiDriver::Click(Look(3).m_pButton));
    Frame();
    EXPECT_EQ(link_.Take(), (Strings{"over 100"}));
    // An event id of 0 or less is nobody's.
    OpenDialogue(0, 2, -1, -1);
    windows_->CloseWindow("NoviceGuide");
    Frame();
    EXPECT_TRUE(link_.Take().empty());
}

TEST_F(GuideWindowsTest, AnUnknownLookEndsTheStepWithALogLineInsteadOfWaiting) {
    // One value past the last look (0 to 3) and one below the first.
    for (int bad : {5, -1}) {
        SCOPED_TRACE(bad);
        OpenDialogue(100, bad, FindNarration().id, -1);
        ASSERT_NE(Dialogue(), nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(Look(i).obj->activeSelf()) << "the template's looks start hidden";
        // The close is a delayed call with no delay, which still needs a frame to run after the
        // window has opened.
        Frames(2);
        EXPECT_FALSE(windows_->IsLoad("NoviceGuide"));
        // The event counts as over, not forgotten, so the guide can go on.
        EXPECT_EQ(link_.Take(), (Strings{"over 100"}));
        EXPECT_TRUE(log_.Has(LogType::Warning, "NoviceGuideView: unknown view type " + std::to_string(bad)));
    }
}

TEST_F(GuideWindowsTest, NarratorRowsOfAnotherKindShowNoTextAndPicturesNeedAKnownIndex) {
    const int other = FindNarrationOfType(1);
    if (other <= 0) GTEST_SKIP() << "the sample data has no narrator line of another kind";
    // Picture index 3 lies outside the picture list, and the row's type is not 0, so Show() sets
    // neither a sprite nor a text.
    OpenDialogue(100, 3, other, 3);
    EXPECT_EQ(Look(3).m_pText->text(), "");
    // The template's own picture stays.
    EXPECT_NE(Look(3).m_pImage->sprite(), nullptr);
    EXPECT_NE(Look(3).m_pImage->sprite(), CommonFunc::LoadSprite("NoviceGuide", "xinshou_caozuozhishi"));
}

TEST_F(GuideWindowsTest, TheTextTooltipNeverShowsFillerAndTakesNoTouches) {
    windows_->OpenWindow<UITips_TextView>();
    UIWindowsState* s = windows_->GetUIState("UITips_Text");
    ASSERT_NE(s, nullptr);
    auto* m = dynamic_cast<UITips_TextMediator*>(s->UIWindowMediator);
    ASSERT_NE(m, nullptr);
    auto* v = dynamic_cast<UITips_TextView*>(s->UIWindowView);
    ASSERT_NE(v->m_Text, nullptr);
    // Opened without a text, the label must be empty and not show what the template holds.
    EXPECT_EQ(v->m_Text->text(), "");
    EXPECT_NE(v->gameObject()->GetComponent<UITipsLimit>(), nullptr);
    m->SetTipText("拖动摇杆");
    EXPECT_EQ(v->m_Text->text(), "拖动摇杆");
    // Hiding and showing the window again must not clear the text that was set.
    windows_->HideWindow(*s);
    windows_->ShowWindow(*s);
    EXPECT_EQ(v->m_Text->text(), "拖动摇杆");
    // Null means the ray hit nothing at the tooltip's centre: neither the tooltip nor its label
    // catches a touch meant for what lies below.
    EXPECT_EQ(UiDriver::Events().RaycastTop(UiDriver::ScreenCenter(v->gameObject())), nullptr);
}

// ---- highlight window ------------------------------------------------------------------------

class HighlightTest : public GuideWindowsTest {
  protected:
    HighlightTest() {
        // A button of the HUD, 200 × 100 at (1500, 300) on the battle layer.
        control_ = GameObject::Create("SkillBtn", windows_->LayerRoot(WindowsLayer::Battle));
        auto* rt = control_->AddComponent<RectTransform>();
        // With both anchors in the lower left corner the anchored position counts from there, so
        // the tests can use the same numbers as screen points.
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetSizeDelta({200.0f, 100.0f});
        rt->SetAnchoredPosition({1500.0f, 300.0f});
        control_->AddComponent<Image>();
        // Stands for the control's own action. It is set before any highlight, so the count shows
        // whether the highlight leaves it working.
        UIButtonTrigger::Get(control_)->onUp = [this](GameObject*) { ++ownUps_; };
    }
    NoviceGuideSignMediator* Sign() {
        UIWindowsState* s = windows_->GetUIState("NoviceGuideSign");
        return s != nullptr ? dynamic_cast<NoviceGuideSignMediator*>(s->UIWindowMediator) : nullptr;
    }
    // Needs an open highlight window, as it goes through Sign() unchecked.
    GuideHighlightMask* Mask() { return Sign()->view->pGuideHighlightMask; }
    // The parameter holds the tip's offset, its kind and its narrator row. The default, kind 0
    // with row -1, shows no text tip.
    void Highlight(int eventId, NoviceGuideSignMediator::Param p = {0.0f, 0.0f, 0.0f, 0, -1}) {
        windows_->OpenWindow<NoviceGuideSignView>(ArgList{Boxed::Of(p)});
        // The window must be open before it can be given a target. A failed assertion leaves only
        // this helper, not the test that called it.
        ASSERT_NE(Sign(), nullptr);
        MvcsManager::Instance()->OpenNoviceGuideSign(control_->GetComponent<RectTransform>(), eventId);
    }
    GameObject* Hit(Vector2 p) { return UiDriver::Events().RaycastTop(p); }
    // Presses and releases at a point, whatever lies there, whereas UiDriver::Click aims at a
    // given object.
    void Tap(Vector2 p) {
        UiDriver::Events().PointerDown(1, p);
        UiDriver::Events().PointerUp(1, p);
    }

    GameObject* control_ = nullptr;
    int ownUps_ = 0;
};

TEST_F(HighlightTest, TouchesPassOnlyInsideTheHole) {
    ASSERT_NE(MvcsManager::Instance(), nullptr);
    // Opened directly, since Highlight() would set a target at once.
    windows_->OpenWindow<NoviceGuideSignView>(ArgList{Boxed::Of(NoviceGuideSignMediator::Param{})});
    GameObject* cover = Sign()->view->gameObject();
    // Without a target the cover takes every touch.
    EXPECT_EQ(Hit({1500.0f, 300.0f}), cover);
    EXPECT_EQ(Hit({10.0f, 10.0f}), cover);
    MvcsManager::Instance()->OpenNoviceGuideSign(control_->GetComponent<RectTransform>(), 7);
    // The control spans x 1400..1600, y 250..350.
    const struct {
        Vector2 at;
        // The points lie half a unit inside the corners and one unit outside the edges, so a hole
        // slightly too large or too small fails.
        bool reachesControl;
    } cases[] = {
        {{1500.0f, 300.0f}, true},  {{1400.5f, 250.5f}, true},  {{1599.5f, 349.5f}, true},
        {{1399.0f, 300.0f}, false}, {{1601.0f, 300.0f}, false}, {{1500.0f, 249.0f}, false},
        {{1500.0f, 351.0f}, false}, {{960.0f, 540.0f}, false},  {{0.5f, 0.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        // A miss must land on the cover itself; hitting nothing would let the touch through to the
        // scene.
        EXPECT_EQ(Hit(c.at), c.reachesControl ? control_ : cover);
    }
    // The mesh: the frame of eight triangles round a hole that is the control's rectangle.
    const VertexHelper& mesh = Mask()->mesh();
    // Four outer corners and four corners of the hole; eight triangles of three indices make the
    // 24 below.
    ASSERT_EQ(mesh.currentVertCount(), 8);
    EXPECT_EQ(mesh.currentIndexCount(), 24);
    // The mesh is in the cover's local space, so the control's corners are converted before
    // comparing.
    const Vector3 lo = cover->transform()->InverseTransformPoint({1400.0f, 250.0f, 0.0f});
    const Vector3 hi = cover->transform()->InverseTransformPoint({1600.0f, 350.0f, 0.0f});
    // In the mask's vertex order, 7 is the hole's lower left corner and 5 its upper right.
    EXPECT_EQ(mesh.vertices()[7].position, (Vector3{lo.x, lo.y, 0.0f}));
    EXPECT_EQ(mesh.vertices()[5].position, (Vector3{hi.x, hi.y, 0.0f}));
    // The hint sits on the control.
    ASSERT_NE(Mask()->Jt, nullptr);
    EXPECT_EQ(Mask()->Jt->position(), control_->transform()->position());
}

TEST_F(HighlightTest, ReleasingOnTheControlEndsTheStepOnceAndKeepsTheControlsOwnHandler) {
    Highlight(9);
    // A tap beside the control is swallowed.
    Tap({1000.0f, 500.0f});
    EXPECT_TRUE(link_.Take().empty());
    EXPECT_EQ(ownUps_, 0);
    ASSERT_TRUE(UiDriver::Click(control_));
    EXPECT_EQ(ownUps_, 1);
    // The release was recorded once, and the recorded step's callback then closed the window,
    // which is why it is no longer loaded.
    EXPECT_EQ(link_.Take(), (Strings{"done 9"}));
    EXPECT_FALSE(windows_->IsLoad("NoviceGuideSign"));
    Frame();
    // The highlight is gone and its handler with it.
    ASSERT_TRUE(UiDriver::Click(control_));
    // The control's own handler ran again, while the empty record below shows that the highlight
    // no longer listens.
    EXPECT_EQ(ownUps_, 2);
    EXPECT_TRUE(link_.Take().empty());
}

TEST_F(HighlightTest, ASecondSetTargetDoesNotSkipAStep) {
    Highlight(11);
    // The same control and event are set again. If each call added a listener, one release would
    // record "done 11" twice and the guide would jump a step.
    MvcsManager::Instance()->OpenNoviceGuideSign(control_->GetComponent<RectTransform>(), 11);
    ASSERT_TRUE(UiDriver::Click(control_));
    EXPECT_EQ(link_.Take(), (Strings{"done 11"}));
    Frame();
    // The next highlight on the same control ends on its own release only.
    Highlight(12);
    // Opening a highlight must not end a step by itself, for instance through a listener left over
    // from step 11.
    EXPECT_TRUE(link_.Take().empty());
    ASSERT_TRUE(UiDriver::Click(control_));
    EXPECT_EQ(link_.Take(), (Strings{"done 12"}));
}

TEST_F(HighlightTest, AControlThatGoesDuringTheHighlightLeavesACoverWithoutHole) {
    Highlight(13);
    Object::DestroyImmediate(control_);
    // The object is gone, so the fixture must not keep a pointer to it.
    control_ = nullptr;
    EXPECT_FALSE(Mask()->listening());
    EXPECT_EQ(Mask()->_target, nullptr);
    // Four vertices are one plain rectangle, without the inner corners of a hole.
    EXPECT_EQ(Mask()->mesh().currentVertCount(), 4);
    EXPECT_EQ(Hit({1500.0f, 300.0f}), Sign()->view->gameObject());
    Frame();
    // Losing the control is not a release on it, so no step is recorded as done.
    EXPECT_TRUE(link_.Take().empty());
}

TEST_F(HighlightTest, TheTextTipShowsItsNarrationBesideTheControlOnlyForTheTextKind) {
    const Narration n = FindNarration();
    // Offset (-250, 120), kind 1 for text, and the narrator row to show.
    Highlight(20, {-250.0f, 120.0f, 0.0f, 1, n.id});
    const NoviceGuideSignView::TipsType_Text& tip = Sign()->view->pTipsType_Text;
    ASSERT_NE(tip.Obj, nullptr);
    ASSERT_NE(tip.m_Text, nullptr);
    EXPECT_TRUE(tip.Obj->activeInHierarchy());
    EXPECT_EQ(tip.m_Text->text(), n.text);
    RectTransform* rootRect = UIManager::canvas->gameObject()->GetComponent<RectTransform>();
    Vector2 local;
    const Vector3 w = control_->transform()->position();
    // The tip is placed in the canvas root's local space: the control's screen point is converted
    // first and the offset added afterwards.
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, {w.x, w.y}, nullptr, local));
    EXPECT_EQ(tip.Obj->GetComponent<RectTransform>()->anchoredPosition(),
              (Vector2{local.x - 250.0f, local.y + 120.0f}));
    windows_->CloseWindow("NoviceGuideSign");
    Frame();
    // Everything but kind 1 must leave the text tip hidden, including -1, which is no kind at all.
    for (int kind : {0, 2, -1}) {
        SCOPED_TRACE(kind);
        Highlight(21, {-250.0f, 120.0f, 0.0f, kind, n.id});
        EXPECT_FALSE(Sign()->view->pTipsType_Text.Obj->activeSelf());
        EXPECT_EQ(Sign()->tipsType, NoviceGuideSignMediator::TipsType::TipsType_Null);
        windows_->CloseWindow("NoviceGuideSign");
        Frame();
    }
}

TEST_F(HighlightTest, ATipBesideAControlAtTheScreenEdgeStaysOnTheScreen) {
    const Narration n = FindNarration();
    RectTransform* rootRect = UIManager::canvas->gameObject()->GetComponent<RectTransform>();
    const Rect screen = rootRect->rect();
    // The store button at the upper left, a skill button at the lower right, one in the middle.
    const struct {
        // The offset puts the second tip's centre at y 40 - 120 = -80, below the screen, so it has
        // to move. The middle one lands at y 420 with room all round and must stay.
        Vector2 at;
        Vector2 off;
        bool moved;
    } cases[] = {{{60.0f, 640.0f}, {0.0f, -120.0f}, true},
                 {{1880.0f, 40.0f}, {0.0f, -120.0f}, true},
                 {{960.0f, 540.0f}, {0.0f, -120.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        control_->GetComponent<RectTransform>()->SetAnchoredPosition(c.at);
        Highlight(30, {c.off.x, c.off.y, 0.0f, 1, n.id});
        RectTransform* tip = Sign()->view->pTipsType_Text.Obj->GetComponent<RectTransform>();
        // Corner 0 is the lower left and corner 2 the upper right; both are taken into the
        // canvas's space to compare with its rectangle.
        const std::array<Vector3, 4> k = tip->GetWorldCorners();
        const Vector3 lo = rootRect->transform()->InverseTransformPoint(k[0]);
        const Vector3 hi = rootRect->transform()->InverseTransformPoint(k[2]);
        // The hundredth allows for rounding in the conversions.
        const float margin = NoviceGuideSignMediator::kTipMargin - 0.01f;
        EXPECT_GE(lo.x, screen.xMin() + margin);
        EXPECT_LE(hi.x, screen.xMax() - margin);
        EXPECT_GE(lo.y, screen.yMin() + margin);
        EXPECT_LE(hi.y, screen.yMax() - margin);
        Vector2 local;
        const Vector3 w = control_->transform()->position();
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect, {w.x, w.y}, nullptr, local));
        // Compares with the plain position, control plus offset, so a tip that already fits must
        // not be shifted at all.
        EXPECT_EQ(tip->anchoredPosition() != (Vector2{local.x + c.off.x, local.y + c.off.y}), c.moved);
        windows_->CloseWindow("NoviceGuideSign");
        Frame();
    }
}

TEST(HighlightTipTest, KeepInsideMovesABoxJustFarEnough) {
    // The bounds run from -960 to 960 and from -540 to 540; the margin of 10 leaves -950 to 950
    // and -530 to 530 for the box.
    const Rect bounds(-960.0f, -540.0f, 1920.0f, 1080.0f);
    const struct {
        Rect box;
        // Third case: the box ends at x 800 + 420 = 1220, so it moves 950 - 1220 = -270; its lower
        // edge at -600 moves up 70 to -530.
        Vector2 shift;
    } cases[] = {
        {{-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, 0.0f}},
        {{-1100.0f, 0.0f, 420.0f, 110.0f}, {150.0f, 0.0f}},
        {{800.0f, -600.0f, 420.0f, 110.0f}, {-270.0f, 70.0f}},
        {{0.0f, 500.0f, 100.0f, 100.0f}, {0.0f, -70.0f}},
        // Wider than the screen: centred on it.
        {{-1500.0f, 0.0f, 3000.0f, 100.0f}, {0.0f, 0.0f}},
        {{-1000.0f, 0.0f, 3000.0f, 100.0f}, {-500.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box.x << "," << c.box.y);
        // A box too wide to fit is centred instead: from -1000 to 2000 its centre is 500, hence a
        // shift of -500.
        const Vector2 shift = NoviceGuideSignMediator::KeepInside(c.box, bounds, 10.0f);
        EXPECT_FLOAT_EQ(shift.x, c.shift.x);
        EXPECT_FLOAT_EQ(shift.y, c.shift.y);
    }
}

}  // namespace
}  // namespace naval
