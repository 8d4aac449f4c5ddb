// The left-up panel in a local battle: the recommendation signal fills the
// one-tap slots, a tap queues the store's purchase record (the frame applies
// it, the bag shows it) and flies the item to the hero; the gold follows the
// purse. Driving the battle through the team windows gives the same hash
// trace as queuing the same records by hand.

#include "ui/battle/team/testing/TeamBattle.h"

#include <algorithm>
#include <array>

#include "battle/actions/units/Unit.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/ShopManager.h"
#include "battle/view/minimap/MiniMapView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/team/LeftUpMediator.h"
#include "ui/battle/team/LeftUpView.h"
#include "ui/battle/team/RightUpMediator.h"
#include "ui/battle/team/RightUpView.h"
#include "ui/battle/team/TeamSignals.h"

namespace naval {
namespace {

constexpr int32_t kShot = 5001;   // a weapon, 300 gold
constexpr int32_t kChart = 5010;  // a prop, 200 gold
constexpr int32_t kShip = 5026;   // a ship

class LeftUpTest : public testing::TeamBattle {
  protected:
    // A test that stops at a failed assertion must not leave the zoom signal pointing at its locals.
    ~LeftUpTest() override { MiniMapView::ZoomSignal() = nullptr; }
    LeftUpMediator* Panel() { return Mediator<LeftUpMediator>("LeftUp"); }
    LeftUpView* View() { return Panel()->view; }
    LeftUpView::WeaponItem& Slot(size_t i) { return View()->WeaponItemList.at(i); }
    bool SlotShown(size_t i) { return Slot(i).ItemObj->activeSelf(); }
    void Recommend(std::array<CurrentPrice, 2> items) {
        MvcsManager::Instance()->Dispatch<SetRecommendlistSignal>(items);
    }
    // The effects of that name playing under the object.
    static int Effects(GameObject* root, const std::string& name) {
        std::vector<UIEff*> all;
        root->GetComponentsInChildren(all, false);
        int n = 0;
        for (UIEff* e : all) n += e->Name == name && e->Playing();
        return n;
    }
    int PlayingAnywhere(const std::string& name) {
        int n = 0;
        for (GameObject* root : engine_.sceneManager().GetActiveScene()->GetRootGameObjects())
            n += Effects(root, name);
        return n;
    }
    int Count(int32_t id) {
        int n = 0;
        for (const auto& item : Hero()->ItemManager->ItemList) n += item != nullptr && item->ItemID == id;
        return n;
    }
};

TEST_F(LeftUpTest, AOneTapBuyQueuesThePurchaseAndFliesTheItemToTheHero) {
    StartBattle();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(SlotShown(0));
    Recommend({CurrentPrice{kShot, 300}, CurrentPrice{-1, 0}});
    ASSERT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(Slot(0).Item.Price->text(), "300");
    EXPECT_EQ(Slot(0).Explain.Name->text(), ShopManager::Instance()->AllShopItem()[0]->ItemName);
    EXPECT_TRUE(Slot(0).Explain.ExplainObj->activeSelf());
    EXPECT_EQ(Effects(Slot(0).Item.Btn->gameObject(), "UI_Recommend"), 1);

    const int coins = Hero()->MyCurrency->Coin();
    ASSERT_GE(coins, 300);
    ASSERT_TRUE(UiDriver::Click(Slot(0).Item.Btn->gameObject()));
    EXPECT_EQ(Effects(Slot(0).Item.Btn->gameObject(), "UI_GetRecommend"), 1);
    EXPECT_EQ(PlayingAnywhere("UI_ItemLine"), 1) << "the item flies to the hero";
    const int had = Count(kShot);
    const size_t before = specials.size();
    Frame();
    ASSERT_EQ(specials.size(), before + 1);
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::BuyItem));
    EXPECT_EQ(specials.back().param1, kShot);
    EXPECT_EQ(Count(kShot), had + 1) << "the frame bought it";
    EXPECT_EQ(Hero()->MyCurrency->Coin(), coins - 300);
    EXPECT_EQ(View()->GoldText->text(), std::to_string(coins - 300));
    // The flight ends and hands the effect back.
    Seconds(1.5f);
    EXPECT_EQ(PlayingAnywhere("UI_ItemLine"), 0);
    // The explanations go after ten seconds of combat time; the buttons stay.
    Seconds(10.2f);
    EXPECT_FALSE(Slot(0).Explain.ExplainObj->activeSelf());
    EXPECT_TRUE(SlotShown(0));
}

// The screen rectangle of an object's rect.
Rect ScreenRect(const GameObject* go) {
    const std::array<Vector3, 4> c = go->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

float OverlapHeight(const Rect& a, const Rect& b) {
    if (a.xMax() <= b.xMin() || b.xMax() <= a.xMin()) return 0.0f;
    return std::max(0.0f, std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()));
}

TEST_F(LeftUpTest, TheRecommendedPriceShowsWholeBelowItsIconAndItsRing) {
    StartBattle();
    Recommend({CurrentPrice{kShot, 300}, CurrentPrice{kChart, 1250}});
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(SlotShown(i));
        const Text* price = Slot(i).Item.Price;
        const Rect text = ScreenRect(price->gameObject());
        // Inside the slot, clear of the icon, tall enough for its line, and under the ring by at most its
        // stroke.
        const Rect slot = ScreenRect(Slot(i).ItemObj);
        EXPECT_GE(text.yMin(), slot.yMin());
        EXPECT_EQ(OverlapHeight(text, ScreenRect(Slot(i).Item.Icon->gameObject())), 0.0f);
        const float scale = text.height / price->rectTransform()->rect().height;
        EXPECT_GE(text.height, price->preferredHeight() * scale - 0.5f);
        std::vector<UIEff*> rings;
        Slot(i).Item.Btn->gameObject()->GetComponentsInChildren(rings, false);
        ASSERT_FALSE(rings.empty());
        for (UIEff* ring : rings)
            for (size_t k = 0; k < ring->transform()->childCount(); ++k)
                EXPECT_LE(OverlapHeight(text, ScreenRect(ring->transform()->GetChild(k)->gameObject())),
                          4.0f * scale);
    }
}

TEST_F(LeftUpTest, RecommendationsFillTheSlotsInOrderOfTheItemsFound) {
    StartBattle();
    Recommend({CurrentPrice{-1, 0}, CurrentPrice{kChart, 450}});
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(Slot(0).Item.Price->text(), "450");
    Recommend({CurrentPrice{kShot, 300}, CurrentPrice{kChart, 200}});
    EXPECT_TRUE(SlotShown(0));
    EXPECT_TRUE(SlotShown(1));
    EXPECT_EQ(Slot(1).Item.Price->text(), "200");
    // Exactly one effect per shown slot: the earlier glows were stopped.
    EXPECT_EQ(Effects(Slot(0).Item.Btn->gameObject(), "UI_Recommend"), 1);
    // Only arrays of two change anything.
    for (size_t n : {size_t{1}, size_t{3}}) {
        View()->SetRecommend(std::vector<CurrentPrice>(n, CurrentPrice{kShip, 1}), true);
        EXPECT_EQ(Slot(1).Item.Price->text(), "200") << n;
    }
    // The tutorial shows one recommendation only.
    Constant::WarlevelId = 2;
    Recommend({CurrentPrice{kChart, 200}, CurrentPrice{kShot, 300}});
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(Slot(0).Item.Price->text(), "200");
    Constant::WarlevelId = 1;
    // A bag without room: both empty.
    Recommend({CurrentPrice{}, CurrentPrice{}});
    EXPECT_FALSE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
}

TEST_F(LeftUpTest, AShipTapQueuesAShipPurchaseWithoutTheFlight) {
    StartBattle();
    Recommend({CurrentPrice{kShip, 1600}, CurrentPrice{-1, 0}});
    ASSERT_TRUE(SlotShown(0));
    ASSERT_TRUE(UiDriver::Click(Slot(0).Item.Btn->gameObject()));
    EXPECT_EQ(PlayingAnywhere("UI_ItemLine"), 0);
    EXPECT_EQ(Effects(Slot(0).Item.Btn->gameObject(), "UI_GetRecommend"), 1);
    Frame();
    ASSERT_FALSE(specials.empty());
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::BuyShip));
    EXPECT_EQ(specials.back().param1, kShip);
    // A tapped id that is no shop item queues nothing.
    const size_t before = specials.size();
    Panel()->BuyItem("0|424242");
    Panel()->BuyItem("0|");
    Panel()->BuyItem("");
    Frame();
    EXPECT_EQ(specials.size(), before);
}

TEST_F(LeftUpTest, TheZoomButtonShowsWithTheMinimapAndSwapsItsPicture) {
    StartBattle();
    ASSERT_TRUE(Windows().IsOpen("MiniMap"));
    ASSERT_TRUE(View()->SizeButton->gameObject()->activeInHierarchy()) << "the minimap opens after the panel";
    Image* picture = View()->SizeButton->gameObject()->child(0)->GetComponent<Image>();
    // The minimap's style change moves the button to its corner, as the app wires it.
    MiniMapView::ZoomSignal() = [](Vector3 pos) { MvcsManager::Instance()->SetMiniMapZoomSignal(pos); };
    for (const char* want : {"fangda", "suoxiao", "fangda"}) {
        ASSERT_TRUE(UiDriver::Click(View()->SizeButton->gameObject()));
        EXPECT_EQ(picture->sprite()->name(), want);
    }
    EXPECT_EQ(MiniMapView::Instance()->transform()->localScale().x, 0.6f);
    MiniMapView::ZoomSignal() = nullptr;
}

// A client nobody watches leaves the recommendation's explanations and the zoom button as they
// are between its steps; the first seen step brings both up to the clock and the minimap.
TEST_F(LeftUpTest, UnseenStepsLeaveTheExplanationsAndTheZoomButtonUntilTheNextSeenStep) {
    StartBattle();
    Recommend({CurrentPrice{kShot, 300}, CurrentPrice{kChart, 200}});
    GameObject* explain = Slot(0).Explain.ExplainObj;
    ASSERT_NE(explain, nullptr);
    ASSERT_TRUE(explain->activeSelf());
    std::vector<Vector3> sent;
    MiniMapView::ZoomSignal() = [&sent](Vector3 pos) { sent.push_back(pos); };
    Transform* anchor = MiniMapView::Instance()->SizeBtnPos;
    ASSERT_NE(anchor, nullptr);
    const Vector3 moved = anchor->position() + Vector3(40.0f, 0.0f, 0.0f);
    anchor->SetPosition(moved);

    engine_.SetFramesSeen(false);
    // A second past the explanations' time.
    Frames(StepsFor(static_cast<float>(Panel()->HideExplainCD) + 1.0f));
    EXPECT_TRUE(explain->activeSelf()) << "past its time, but nobody looked";
    EXPECT_TRUE(sent.empty());

    engine_.SetFramesSeen(true);
    Frame();
    EXPECT_FALSE(explain->activeSelf());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_LT(Vector3::Distance(sent[0], moved), 0.01f);
    MiniMapView::ZoomSignal() = nullptr;
}

TEST_F(LeftUpTest, TheStoreButtonRefusesInCombatAwayFromTheOwnRegions) {
    StartBattle();
    ASSERT_EQ(Panel()->selfWarole(), Hero());
    auto storeOpenings = [&] {
        int n = 0;
        for (const std::string& m : log_.Messages()) n += m.find("StoreView") != std::string::npos;
        return n;
    };
    GameObject* gold = View()->GoldButton->gameObject();
    auto tapGold = [&] {
        UiDriver::Events().PointerDown(4, UiDriver::ScreenCenter(gold));
        UiDriver::Events().PointerUp(4, UiDriver::ScreenCenter(gold));
    };
    // At the spawn, out of combat: the store opens (its window is another screen's, not installed here).
    ASSERT_TRUE(UiDriver::IsReachable(gold));
    tapGold();
    EXPECT_TRUE(Panel()->firstStore);
    EXPECT_EQ(storeOpenings(), 1);
    // Far out at sea, fighting: the picture changes with the unit's event and the store stays shut.
    Hero()->SetPoint2d(Vector2d(FInt(0), FInt(0)));
    Hero()->GetUnit()->SetBattleState();
    ASSERT_EQ(Hero()->GetUnit()->State(), UnitState::Battle);
    EXPECT_EQ(View()->GoldButtonImage->sprite()->name(), "shangdianbg2");
    tapGold();
    EXPECT_EQ(storeOpenings(), 1);
}

// The team windows only read the battle and queue records: a battle driven through them gives the
// same hash trace as one where the same records are queued by hand before the same logic frames.
TEST_F(LeftUpTest, DrivingThroughTheTeamWindowsMatchesQueuingTheSameRecords) {
    StartBattle();
    const uint32_t at = frames.back();
    Recommend({CurrentPrice{kShot, 300}, CurrentPrice{-1, 0}});
    ASSERT_TRUE(UiDriver::Click(Slot(0).Item.Btn->gameObject()));
    Frame();
    RightUpMediator* board = Mediator<RightUpMediator>("RightUp");
    ASSERT_TRUE(UiDriver::Click(board->view->CollectionButton->gameObject()));
    Frames(60);
    ASSERT_EQ(specials.size(), 2u);
    const std::vector<SpecialParam> sent = specials;
    const std::vector<uint32_t> hudFrames = frames;
    const std::vector<uint64_t> hud = hashes;

    engine_.sceneManager().RegisterScene("End", [](Scene&) {});
    engine_.sceneManager().LoadScene("End");
    Frames(2);
    frames.clear();
    hashes.clear();
    specials.clear();
    engine_.sceneManager().LoadScene("GameScene");
    ASSERT_TRUE(FramesUntil([&] { return !frames.empty() && frames.back() >= at; }, 600));
    ASSERT_EQ(frames.back(), at);
    for (const SpecialParam& s : sent) {
        input_->SetOtherParam(s.SpecialEnum, s.param1, s.param2);
        Frame();
    }
    while (frames.back() < hudFrames.back()) Frame();
    ASSERT_EQ(specials.size(), 2u);
    EXPECT_EQ(frames, hudFrames);
    EXPECT_EQ(hashes, hud);
}

}  // namespace
}  // namespace naval
