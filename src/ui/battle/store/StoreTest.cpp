// The store in a local battle of war level 1, driven through the interface's
// test driver: it opens from the store button out of combat, shows the grid,
// the composition tree and the recipe lines, and sends purchases and sales as
// input records that the next logic frame applies to the bag.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "foundation/DataUtil.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "ui/battle/store/CompositeItem.h"
#include "ui/battle/store/StoreSkillInfoItemView.h"
#include "ui/battle/store/testing/StoreFixture.h"

namespace naval {
namespace {

using StoreTest = StoreFixture;

TEST_F(StoreTest, OpensOutOfCombatClosesOnCombatAndRefusesInCombat) {
    StartBattle();
    ASSERT_FALSE(StoreOpen());
    OpenStore();
    EXPECT_TRUE(StoreOpen());
    EXPECT_EQ(StoreMediator::Instance, Store());
    // Entering combat closes the store and runs what waits for the close once.
    int closed = 0;
    Store()->CloseEvt.push_back([&] { ++closed; });
    // Away from the own camp's regions, so that combat counts.
    WarRole* enemy = nullptr;
    for (int32_t index : WarRoleMgr::GetInstance().GetRoleList()) {
        WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
        if (r != nullptr && r->m_type == WarRoleType::Hero && r->GetOwn() != Hero()->GetOwn()) enemy = r;
    }
    ASSERT_NE(enemy, nullptr);
    const Vector2d home = Hero()->GetPoint2d();
    Hero()->SetPoint2d(enemy->GetPoint2d());
    ASSERT_FALSE(WarAPI::BWarRoleInRegion(Hero(), Hero()->GetOwn()));
    Hero()->GetUnit()->SetBattleState();
    EXPECT_FALSE(StoreOpen());
    EXPECT_EQ(closed, 1);
    // The store button refuses while in combat.
    EXPECT_FALSE(StoreMediator::OpenFromGoldButton());
    EXPECT_FALSE(StoreOpen());
    EXPECT_TRUE(log_.Has(LogType::Log, StoreMediator::kInCombat));
    // Out of combat again it opens the same window, unchanged; a later close runs nothing more.
    Hero()->SetPoint2d(home);
    ASSERT_TRUE(FramesUntil([&] { return Hero()->GetUnit()->State() != UnitState::Battle; }, 1200));
    ASSERT_TRUE(StoreMediator::OpenFromGoldButton());
    EXPECT_TRUE(StoreOpen());
    ASSERT_TRUE(UiDriver::Click(View()->ReturnButton));
    EXPECT_FALSE(StoreOpen());
    EXPECT_EQ(closed, 1);
    // The tutorial's switch keeps the store shut.
    Bag().bCanShowShop = false;
    EXPECT_FALSE(StoreMediator::OpenFromGoldButton());
    EXPECT_FALSE(StoreOpen());
}

TEST_F(StoreTest, WeaponTabWithCountsTwoThreeThreeGivesNineCellsAndThreeRows) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    EXPECT_EQ(Store()->UIState, ShopUIState::Weapon);
    EXPECT_EQ(Store()->LevelItems1.size(), 2u);
    EXPECT_EQ(Store()->LevelItems2.size(), 3u);
    EXPECT_EQ(Store()->LevelItems3.size(), 3u);
    EXPECT_EQ(Store()->listlength, 9);
    ASSERT_EQ(Store()->StoreItemMediatorItems.size(), 9u);
    EXPECT_EQ(Store()->kuangkuangkuangList.size(), 3u);
    // Column by level, row by order; the last row has no level-1 item.
    const std::vector<int> grid = {5001, 5011, 5019, 5002, 5012, 5022, -1, 5016, 5031};
    for (size_t k = 0; k < grid.size(); ++k) {
        SCOPED_TRACE(k);
        StoreItemMediator* cell = Store()->StoreItemMediatorItems[k];
        EXPECT_EQ(cell->ItemID, grid[k]);
        EXPECT_EQ(cell->Shown(), grid[k] != -1);
    }
    EXPECT_EQ(TextOf(Cell(kBigGun)->view->ItemGoldText),
              std::to_string(ShopManager::Instance()->Find(kBigGun)->Price.ToInt()));
    // Each row background sits behind its row's first cell.
    Frame();
    for (size_t r = 0; r < 3; ++r) {
        ShopItemBGMove* bg = Store()->kuangkuangkuangList[r];
        ASSERT_EQ(bg->target, Store()->StoreItemMediatorItems[3 * r]->transform());
        EXPECT_FLOAT_EQ(bg->transform()->localPosition().x, 300.0f);
    }
    // The tab looks: the chosen tab's picture and caption.
    EXPECT_EQ(View()->LeftImageList[2]->sprite(), StoreSprite("shangpinfenlei_down"));
    EXPECT_EQ(View()->LeftImageList[0]->sprite(), StoreSprite("shangpinfenlei"));
    EXPECT_TRUE(Active(View()->LeftTextList[2]));
    EXPECT_FALSE(Active(View()->LeftText1List[2]));
    // Ships only on the ship tab, and nothing priced as not sold anywhere.
    Tab(ShopUIState::Boat);
    EXPECT_EQ(Store()->LevelItems1.size(), 6u);
    EXPECT_EQ(Store()->listlength, 16);
}

TEST_F(StoreTest, SelectShowsThePriceBuySendsTheRecordAndTheBagFollowsOnItsFrame) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    // The hero starts with an iron shot; the long barrel is not in its bag.
    Select(kLongBarrel);
    EXPECT_EQ(Store()->CurrentSelectItemId, kLongBarrel);
    EXPECT_TRUE(Cell(kLongBarrel)->view->ImagePitch->activeSelf());
    ASSERT_TRUE(Active(View()->EquipMessage));
    EXPECT_FALSE(Active(View()->ItemMessage));
    const int price = ShopManager::Instance()->GetEquipPrice(kLongBarrel, Me()).ToInt();
    EXPECT_EQ(TextOf(View()->GoldeNUmeber1), std::to_string(price));
    EXPECT_EQ(TextOf(View()->EquipNameText), ShopManager::Instance()->Find(kLongBarrel)->ItemName);
    EXPECT_TRUE(Active(View()->BuyButton));
    EXPECT_FALSE(Active(View()->SellButton_Equip));
    ASSERT_LT(SlotOf(kLongBarrel), 0);
    const int gold = Hero()->MyCurrency->Coin();
    ASSERT_GE(gold, price);

    // The purchase leaves as a record; the bag changes only when its frame runs.
    ASSERT_TRUE(UiDriver::Click(View()->BuyButton));
    EXPECT_LT(SlotOf(kLongBarrel), 0);
    const size_t sent = specials.size();
    Frame();
    ASSERT_EQ(specials.size(), sent + 1);
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::BuyItem));
    EXPECT_EQ(specials.back().param1, kLongBarrel);
    EXPECT_EQ(specials.back().param2, Me());
    const int slot = SlotOf(kLongBarrel);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(Hero()->MyCurrency->Coin(), gold - price);
    EXPECT_EQ(View()->EquipImageList[static_cast<size_t>(slot)]->sprite(), StoreSprite("item_5002"));
    // The bag change cleared the grid selection and refilled the cells: the cell shows it owned.
    EXPECT_EQ(Store()->CurrentSelectItemId, -1);
    EXPECT_TRUE(Cell(kLongBarrel)->view->HasImage->activeSelf());
    Frame();
    EXPECT_EQ(TextOf(View()->GoldText), std::to_string(Hero()->MyCurrency->Coin()));

    // Selling: the bag slot, by index; the panel shows the sale price and the sell button.
    ASSERT_TRUE(UiDriver::Click(View()->EquipBtnList[static_cast<size_t>(slot)]));
    EXPECT_EQ(Store()->CurrentBagItemIndex, slot);
    EXPECT_EQ(View()->EquipBtnList[static_cast<size_t>(slot)]->GetComponent<Image>()->sprite(),
              StoreSprite("zbwupinkuang_down"));
    EXPECT_TRUE(Active(View()->SellButton_Equip));
    EXPECT_FALSE(Active(View()->BuyButton));
    EXPECT_FALSE(Active(View()->YuYueButton));
    EXPECT_NE(TextOf(View()->GoldeNUmeber1).find("<color=#00ff00>"), std::string::npos);
    ASSERT_TRUE(UiDriver::Click(View()->SellButton_Equip));
    Frame();
    ASSERT_EQ(specials.size(), sent + 2);
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::SellItem));
    EXPECT_EQ(specials.back().param1, slot);
    EXPECT_LT(SlotOf(kLongBarrel), 0);
    EXPECT_EQ(View()->EquipImageList[static_cast<size_t>(slot)]->sprite(), StoreSprite("touming"));
    // An empty slot has nothing to sell.
    ASSERT_TRUE(UiDriver::Click(View()->EquipBtnList[static_cast<size_t>(slot)]));
    EXPECT_FALSE(Active(View()->EquipMessage));
    Store()->SellItem();
    Frame();
    EXPECT_EQ(specials.size(), sent + 2);
}

TEST_F(StoreTest, TheTreeShowsRecipeAndPricesAndAPurchaseBuysTheItemOnShow) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kBigGun);
    ASSERT_TRUE(Active(View()->CompositeButton));
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "合成路线");
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "收回");
    EXPECT_FALSE(Active(View()->CentreTrans));
    EXPECT_FLOAT_EQ(View()->CompositeMediator->transform()->localPosition().y, 84.0f);
    Seconds(0.4f);
    CompositeRectMediator* tree = Store()->Composite;
    ASSERT_NE(tree, nullptr);
    // The item, its two parts, and the parts' own two parts each.
    ASSERT_EQ(tree->WorkCompositeItemList.size(), 7u);
    EXPECT_EQ(tree->ItemUI_First->CurrentItem->ItemID, kBigGun);
    ASSERT_EQ(tree->ItemUI_Second.size(), 2u);
    EXPECT_EQ(tree->ItemUI_Second[0]->CurrentItem->ItemID, kChainGun);
    EXPECT_EQ(tree->ItemUI_Second[1]->CurrentItem->ItemID, kLongGun);
    ASSERT_EQ(tree->ItemUI_Third.size(), 2u);
    EXPECT_EQ(tree->ItemUI_Third[0].size(), 2u);
    // Three groups of two stubs and a connector, each with its step's price.
    EXPECT_EQ(tree->WorkLineList.size(), 9u);
    ASSERT_EQ(tree->WorkTextList.size(), 3u);
    const ShopManager& shop = *ShopManager::Instance();
    EXPECT_EQ(TextOf(tree->WorkTextList[0]), std::to_string(shop.GetEquipPrice(kBigGun, Me()).ToInt()));
    EXPECT_EQ(TextOf(tree->WorkTextList[1]), std::to_string(shop.GetEquipPrice(kChainGun, Me()).ToInt()));
    EXPECT_EQ(TextOf(tree->WorkTextList[2]), std::to_string(shop.GetEquipPrice(kLongGun, Me()).ToInt()));
    // The first part's stub leans right of its node by the offset, the second's left.
    const Vector3 firstStub = tree->WorkLineList[0]->transform()->localPosition();
    const Vector3 secondStub = tree->WorkLineList[1]->transform()->localPosition();
    const Transform* layer2 = tree->ItemUI_Second[0]->transform()->parent()->parent();
    EXPECT_FLOAT_EQ(firstStub.x, tree->ItemUI_Second[0]->transform()->localPosition().x +
                                     layer2->localPosition().x + 35.0f);
    EXPECT_FLOAT_EQ(secondStub.x, tree->ItemUI_Second[1]->transform()->localPosition().x +
                                      layer2->localPosition().x - 35.0f);

    // A node shows its item in the panel, and the buy button buys that item.
    ASSERT_TRUE(UiDriver::Click(tree->ItemUI_Second[0]->BG));
    EXPECT_TRUE(tree->ItemUI_Second[0]->Pitch->activeSelf());
    EXPECT_EQ(TextOf(View()->EquipNameText), shop.Find(kChainGun)->ItemName);
    EXPECT_EQ(TextOf(View()->GoldeNUmeber1), std::to_string(shop.GetEquipPrice(kChainGun, Me()).ToInt()));
    EXPECT_EQ(Store()->CurrentSelectItemId, kBigGun);
    EXPECT_EQ(Store()->ShownItemId(), kChainGun);
    ASSERT_TRUE(UiDriver::Click(View()->BuyButton));
    const size_t sent = specials.size();
    Frame();
    ASSERT_EQ(specials.size(), sent + 1);
    EXPECT_EQ(specials.back().param1, kChainGun);

    // "收回" brings the grid back; a new selection rebuilds the tree, and its nodes answer the first click.
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    EXPECT_TRUE(Active(View()->CentreTrans));
    EXPECT_FLOAT_EQ(View()->CompositeMediator->transform()->localPosition().y, 3000.0f);
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "合成路线");
    Select(kRapidGun);
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    Seconds(0.4f);
    ASSERT_EQ(tree->ItemUI_Second.size(), 2u);
    for (CompositeItem* node : tree->WorkCompositeItemList) EXPECT_FALSE(node->Pitch->activeSelf());
    ASSERT_TRUE(UiDriver::Click(tree->ItemUI_Second[0]->BG));
    EXPECT_EQ(TextOf(View()->EquipNameText), shop.Find(kLongGun)->ItemName);
}

// The screen rectangle of an object's rect.
Rect ScreenRect(const GameObject* go) {
    const auto* rt = go != nullptr ? go->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr) return {};
    const std::array<Vector3, 4> c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Within(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

TEST_F(StoreTest, ASixRowTabScrollsByDragWheelAndBarAndShowsEachRowWhole) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Boat);
    Seconds(0.5f);
    ASSERT_EQ(Store()->StoreItemMediatorItems.size(), 16u);
    GameObject* viewport = View()->StoreItemParentParent->gameObject();
    GameObject* first = Store()->StoreItemMediatorItems.front()->view->ImageBG;
    GameObject* last = Store()->StoreItemMediatorItems.back()->view->ImageBG;
    const auto whole = [&](GameObject* cell) { return Within(ScreenRect(cell), ScreenRect(viewport)); };
    // The first row starts at the top of the view; the sixth lies below it until the grid scrolls.
    EXPECT_TRUE(whole(first));
    EXPECT_FALSE(whole(last));
    Scrollbar* bar = View()->StoreScrollBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->size(), 1.0f);
    EXPECT_NEAR(bar->value(), 1.0f, 0.01f);

    // A drag upward from a cell brings the last row up; the press selects nothing.
    ASSERT_TRUE(UiDriver::DragBy(first, {0.0f, 400.0f}));
    Seconds(1.0f);
    EXPECT_TRUE(whole(last));
    EXPECT_FALSE(whole(first));
    EXPECT_NEAR(bar->value(), 0.0f, 0.01f);
    // The wheel, also between the cells, goes back to the top.
    const Rect view = ScreenRect(viewport);
    UiDriver::Scroll({view.xMax() - 20.0f, view.center().y}, {0.0f, 10.0f});
    Seconds(1.0f);
    EXPECT_TRUE(whole(first));
    EXPECT_FALSE(whole(last));
    // A press low on the scroll bar's track takes the grid to its end.
    const Rect track = ScreenRect(bar->gameObject());
    UiDriver::Events().PointerDown(3, {track.center().x, track.yMin() + 2.0f});
    UiDriver::Events().PointerUp(3, {track.center().x, track.yMin() + 2.0f});
    Seconds(0.5f);
    EXPECT_TRUE(whole(last));

    // A tab of three rows fits: it neither clips nor stays moved after a drag.
    Tab(ShopUIState::Weapon);
    Seconds(0.5f);
    EXPECT_NEAR(bar->size(), 1.0f, 0.01f);
    ASSERT_TRUE(UiDriver::DragBy(Cell(kIronShot)->view->ImageBG, {0.0f, 300.0f}));
    Seconds(1.0f);
    for (StoreItemMediator* cell : Store()->StoreItemMediatorItems) {
        if (cell->Shown()) {
            EXPECT_TRUE(whole(cell->view->ImageBG)) << cell->ItemID;
        }
    }
}

// A shorter grid after a longer one starts at its top at once, and stays there: the scroll view's
// pull back into the longer grid's bounds does not carry its first row out of the view.
TEST_F(StoreTest, AShorterTabAfterALongerOneShowsItsFirstRowWholeAtOnce) {
    StartBattle();
    OpenStore();
    // Sixteen rows of first-level items on the recommended tab, the current one.
    std::vector<int> ids;
    for (int id = 5001; id <= 5010; ++id) ids.push_back(id);
    for (int id = 5025; id <= 5030; ++id) ids.push_back(id);
    Store()->SetRecommendItemList(ids);
    Seconds(0.5f);
    Tab(ShopUIState::Boat);
    GameObject* viewport = View()->StoreItemParentParent->gameObject();
    const auto whole = [&](StoreItemMediator* cell) {
        return Within(ScreenRect(cell->view->ImageBG), ScreenRect(viewport));
    };
    ASSERT_FALSE(Store()->StoreItemMediatorItems.empty());
    EXPECT_TRUE(whole(Store()->StoreItemMediatorItems.front()));
    // The last ship can be picked at once.
    Select(5030);
    EXPECT_TRUE(Active(View()->ItemMessage));
    Seconds(1.0f);
    EXPECT_TRUE(whole(Store()->StoreItemMediatorItems.front()));
}

TEST_F(StoreTest, APurchaseWithTheTreeOnShowBringsTheGridBack) {
    StartBattle();
    Hero()->MyCurrency->AddCoin(5000);
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kBigGun);
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    Seconds(0.4f);
    CompositeRectMediator* tree = Store()->Composite;
    ASSERT_EQ(tree->ItemUI_Second.size(), 2u);
    ASSERT_TRUE(UiDriver::Click(tree->ItemUI_Second[0]->BG));
    ASSERT_TRUE(UiDriver::Click(View()->BuyButton));
    Frame();
    ASSERT_GE(SlotOf(kChainGun), 0) << "the purchase did not land";
    // Nothing is selected after the bag change: the grid is back and the tree off the screen.
    EXPECT_TRUE(Active(View()->CentreTrans));
    EXPECT_FLOAT_EQ(View()->CompositeMediator->transform()->localPosition().y, 3000.0f);
    EXPECT_FALSE(Active(View()->CompositeButton));
    EXPECT_EQ(Store()->CurrentSelectItemId, -1);
    EXPECT_TRUE(Store()->StoreItemLineList.empty()) << "recipe lines of no selection stay drawn";
    // Switching back to the same tab leaves the button away; a new selection offers the tree again.
    Tab(ShopUIState::Weapon);
    EXPECT_FALSE(Active(View()->CompositeButton));
    Select(kRapidGun);
    ASSERT_TRUE(Active(View()->CompositeButton));
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "合成路线");
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "收回");
    EXPECT_FALSE(Active(View()->CentreTrans));
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    EXPECT_TRUE(Active(View()->CentreTrans));
}

TEST_F(StoreTest, RecipeLinesRunFromTheLowerColumnToTheHigherOne) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    // Level 2 in the first row: one line to its product in the same row, one from its part there;
    // its other part is no weapon and has no cell.
    Select(kChainGun);
    ASSERT_EQ(Store()->StoreItemLineList.size(), 2u);
    for (LineItemMove* line : Store()->StoreItemLineList) {
        EXPECT_TRUE(line->Line1);
        EXPECT_FLOAT_EQ(line->PosX, 225.5f);
        EXPECT_FLOAT_EQ(line->transform()->localScale().x, 55.0f);
    }
    EXPECT_EQ(Store()->StoreItemLineList[0]->target, Cell(kChainGun)->transform());
    EXPECT_EQ(Store()->StoreItemLineList[0]->target2, Cell(kBigGun)->transform());
    EXPECT_EQ(Store()->StoreItemLineList[1]->target, Cell(kIronShot)->transform());
    Frame();
    const Vector3 from = Cell(kChainGun)->transform()->localPosition();
    const float parentY = View()->StoreItemParent->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(Store()->StoreItemLineList[0]->transform()->localPosition().x, from.x + 225.5f);
    EXPECT_FLOAT_EQ(Store()->StoreItemLineList[0]->transform()->localPosition().y, from.y + parentY - 1.0f);

    // Level 2 in the second row: its products in rows one and three get three pieces each, its
    // part in the same row one piece.
    Select(kLongGun);
    ASSERT_EQ(Store()->StoreItemLineList.size(), 7u);
    const LineItemMove* vertical = Store()->StoreItemLineList[1];
    EXPECT_TRUE(vertical->Line2);
    EXPECT_FLOAT_EQ(vertical->PosX, 225.5f);
    const float rows = std::abs(Cell(kBigGun)->transform()->localPosition().y -
                                Cell(kLongGun)->transform()->localPosition().y);
    EXPECT_FLOAT_EQ(vertical->transform()->localScale().y, rows / 3.0f + 1.0f);
    EXPECT_TRUE(Store()->StoreItemLineList[0]->Line1);
    EXPECT_FLOAT_EQ(Store()->StoreItemLineList[0]->PosX, 211.5f);
    EXPECT_TRUE(Store()->StoreItemLineList[2]->Line3);
    EXPECT_FLOAT_EQ(Store()->StoreItemLineList[2]->PosX, 239.5f);

    // Level 3 made of two level-2 parts: each part's line and the lines of its weapon parts.
    Select(kBigGun);
    EXPECT_EQ(Store()->StoreItemLineList.size(), 1u + 1u + 3u + 1u);
    // The recommended and ship tabs draw none; a tab switch returns every segment.
    Tab(ShopUIState::Recommend);
    EXPECT_TRUE(Store()->StoreItemLineList.empty());
}

// Repeated parts are two nodes but one recipe line; a product reached twice is listed once.
TEST_F(StoreTest, RepeatedPartsAndProductsReachedTwice) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Durable);
    EXPECT_EQ(Store()->listlength, 7);
    const int hull = 5013;  // two oak planks
    Select(hull);
    EXPECT_EQ(Store()->StoreItemLineList.size(), 2u);
    CompositeRectMediator* tree = Store()->Composite;
    ASSERT_EQ(tree->ItemUI_Second.size(), 2u);
    EXPECT_EQ(tree->ItemUI_Second[0]->CurrentItem->ItemID, 5003);
    EXPECT_EQ(tree->ItemUI_Second[1]->CurrentItem->ItemID, 5003);
    std::vector<int> products;
    for (KeHeChengItem* entry : tree->WorkKeHeChengItemList) products.push_back(entry->CurrentItem->ItemID);
    EXPECT_EQ(products, (std::vector<int>{5020, 5023}));
    // The long barrel becomes the long gun and the torpedo tube, and both become the rapid gun.
    Tab(ShopUIState::Weapon);
    Select(kLongBarrel);
    products.clear();
    for (KeHeChengItem* entry : tree->WorkKeHeChengItemList) products.push_back(entry->CurrentItem->ItemID);
    EXPECT_EQ(products, (std::vector<int>{5012, 5019, 5024, 5031, 5016, 5022}));
    // A product shown in the panel is what the buy button buys.
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    ASSERT_TRUE(UiDriver::Click(tree->WorkKeHeChengItemList[0]->BgImage));
    EXPECT_TRUE(tree->WorkKeHeChengItemList[0]->BgImage_Down->activeSelf());
    EXPECT_EQ(Store()->ShownItemId(), kLongGun);
    // An item without parts: the root alone, no lines.
    Seconds(0.4f);
    EXPECT_EQ(tree->WorkCompositeItemList.size(), 1u);
    EXPECT_TRUE(tree->WorkLineList.empty());
}

TEST_F(StoreTest, ABuildIsChosenByItsSchemeAndRefillsTheRecommendedTab) {
    StartBattle();
    OpenStore();
    ASSERT_EQ(Store()->UIState, ShopUIState::Recommend);
    RecommendInfoManager* builds = RecommendInfoManager::Instance();
    ASSERT_NE(builds, nullptr);
    ASSERT_EQ(builds->RecommentItemDic.size(), 3u);
    // The first build's pieces fill the tab from the start, every piece before what it makes.
    ASSERT_FALSE(Store()->RecommendItemList.empty());
    EXPECT_EQ(Store()->RecommendItemList.front()->ItemID, kIronShot);

    ASSERT_TRUE(UiDriver::Click(View()->EquipmentCaseButton));
    ASSERT_NE(Builds(), nullptr);
    Seconds(0.2f);
    RecommendInfoView* window = Builds()->view;
    ASSERT_EQ(window->Buttons.size(), 3u);
    EXPECT_EQ(TextOf(window->TextList[2]), builds->RecommentContent[2]);
    EXPECT_EQ(window->Buttons[0]->sprite(), StoreSprite("zhuangbeifangan_down"));
    EXPECT_EQ(Builds()->SchemeIds(), (std::vector<int32_t>{1, 2, 5}));

    // The third build is numbered 5: choosing it follows that row, not a row numbered 3.
    ASSERT_TRUE(UiDriver::Click(window->Buttons[2]->gameObject()));
    EXPECT_EQ(builds->CurrentIndex, 2);
    EXPECT_FALSE(log_.Has(LogType::Error, RecommendInfoManager::kMissingRow));
    EXPECT_EQ(window->Buttons[2]->sprite(), StoreSprite("zhuangbeifangan_down"));
    EXPECT_EQ(window->Buttons[0]->sprite(), StoreSprite("zhuangbeifanganbg"));
    EXPECT_TRUE(Active(window->ImageList[2]));
    EXPECT_FALSE(Active(window->ImageList[0]));
    EXPECT_EQ(Ids(Store()->RecommendItemList),
              (std::vector<int>{5002, 5006, 5012, 5001, 5016, 5031, 5004, 5009, 5014, 5003, 5013, 5020}));
    // The tab is on show, so its grid was rebuilt: three columns of the build's pieces by level.
    EXPECT_EQ(Store()->LevelItems3.size(), 2u);
    EXPECT_EQ(Store()->StoreItemMediatorItems.front()->ItemID, 5002);
    // Closing only hides the window.
    ASSERT_TRUE(UiDriver::Click(window->RecommendReturn));
    EXPECT_FALSE(UIManager::Instance()->IsOpen("RecommendInfo"));
}

// Every hero ship is sold in the store's ship tab, with a class of the store's five and, whichever ship the
// player sails, a price above nothing (the sailed one is not for sale again and shows 0).
TEST_F(StoreTest, EveryShipShowsAClassAndAPriceToBuyItFor) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Boat);
    const std::set<std::string> classes = {"重装", "强击", "主力", "游击", "辅助"};
    std::vector<const ItemBase*> ships;
    for (const UnitBase* hero : UnitBaseManager::Instance().GetAllItem(
             [](const UnitBase& u) { return u.SubType() == UnitSubType::LocalHero; })) {
        const ItemBase* ship = nullptr;
        for (const ItemBaseConfig& row : ItemBaseConfigManager::Instance().GetAllItem())
            if (const ItemBase* item = ShopManager::Instance()->Find(row.TB_ID);
                item != nullptr && item->ItemType == ItemType_Enum::Ship && item->RoleID == hero->ID)
                ship = item;
        ASSERT_NE(ship, nullptr) << "no ship sells hero " << hero->ID;
        ships.push_back(ship);
    }
    ASSERT_FALSE(ships.empty());
    const int32_t sailed = Hero()->CurrentShipID;
    for (const ItemBase* own : ships) {
        // The trade-in price reads only which ship the buyer sails.
        Hero()->CurrentShipID = own->ItemID;
        for (const ItemBase* ship : ships) {
            const std::string at = "ship " + std::to_string(ship->ItemID) + " from " + std::to_string(own->ItemID);
            Select(ship->ItemID);
            ASSERT_TRUE(Active(View()->ItemMessage)) << at;
            EXPECT_TRUE(classes.count(TextOf(View()->BoatLocationTextOne)))
                << at << ": " << TextOf(View()->BoatLocationTextOne);
            const int price = std::stoi(TextOf(View()->GoldeNUmeber));
            if (ship == own)
                EXPECT_EQ(price, 0) << at;
            else
                EXPECT_GT(price, 0) << at;
        }
    }
    Hero()->CurrentShipID = sailed;
}

TEST_F(StoreTest, AShipShowsItsRoleClassTradeInPriceAndSkills) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Boat);
    const int ship = 5030;  // the Viking ship, hero 1005
    Select(ship);
    ASSERT_TRUE(Active(View()->ItemMessage));
    EXPECT_FALSE(Active(View()->EquipMessage));
    EXPECT_TRUE(Active(View()->ItemBuyButton));
    EXPECT_FALSE(Active(View()->SellButton));
    const ItemBase* item = ShopManager::Instance()->Find(ship);
    EXPECT_EQ(TextOf(View()->GoldeNUmeber),
              std::to_string(ShopManager::Instance()->GetShipPrice(ship, Me()).ToInt()));
    EXPECT_EQ(TextOf(View()->BoatNameText), item->ItemName);
    const UnitBase* hero = UnitBaseManager::Instance().GetItem(item->RoleID);
    ASSERT_NE(hero, nullptr);
    const std::vector<std::string> classes = {"非英雄单位无职业", "重装", "强击", "主力", "游击", "辅助"};
    EXPECT_EQ(TextOf(View()->BoatLocationTextOne), hero->Position >= 0 && hero->Position < 6
                                                       ? classes[static_cast<size_t>(hero->Position)]
                                                       : "配置表没有配");
    // The ship's skills in its skill order (active ones, then the passive one), at most four.
    std::vector<std::string> ids;
    const UnitSkill* skills = UnitSkillManager::Instance().GetItem(item->RoleID);
    ASSERT_NE(skills, nullptr);
    DataUtil::SetArray(skills->ActiveSkill, ids);
    ids.push_back(skills->PassiveSkill);
    const SkillBase* first = SkillBaseManager::Instance().GetItem(std::stoi(ids[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(View()->SkillTextList[0]), first->Name);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Active(View()->skillitems[i]), i < ids.size()) << i;
    // The side button offers the skill panel in the grid's place.
    EXPECT_EQ(TextOf(View()->CompositeButtonText), "技能详情");
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    EXPECT_TRUE(Active(View()->SkillInfoObj));
    EXPECT_FALSE(Active(View()->CentreTrans));
    EXPECT_EQ(TextOf(View()->SkillInfoItem[0]->SkillNameText), first->Name);
    EXPECT_EQ(TextOf(View()->SkillInfoItem[0]->SkillMessageText), first->Passive != 0 ? "被动" : "主动");
    EXPECT_EQ(TextOf(View()->SkillInfoItem[0]->SkillMessageText2), first->GetDesc(1));
    // A ship purchase is its own record kind.
    ASSERT_TRUE(UiDriver::Click(View()->ItemBuyButton));
    const size_t sent = specials.size();
    Frame();
    ASSERT_EQ(specials.size(), sent + 1);
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::BuyShip));
    EXPECT_EQ(specials.back().param1, ship);
    // A tab switch closes the side panel.
    Tab(ShopUIState::Weapon);
    EXPECT_FALSE(Active(View()->SkillInfoObj));
    EXPECT_TRUE(Active(View()->CentreTrans));
}

// The one-tap purchase of other windows: a ship is its own record kind, an unknown id sends nothing.
TEST_F(StoreTest, QueuedPurchasesNameTheirKindByTheItem) {
    StartBattle();
    struct Case {
        int item;
        bool queued;
        HandleEnum kind;
    };
    for (const Case& c : std::vector<Case>{{kLongBarrel, true, HandleEnum::BuyItem},
                                           {5030, true, HandleEnum::BuyShip},
                                           {4242, false, HandleEnum::NoHaveHandle}}) {
        SCOPED_TRACE(c.item);
        const size_t sent = specials.size();
        EXPECT_EQ(StoreMediator::QueuePurchase(c.item), c.queued);
        Frame();
        ASSERT_EQ(specials.size(), sent + (c.queued ? 1 : 0));
        if (!c.queued) continue;
        EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(c.kind));
        EXPECT_EQ(specials.back().param1, c.item);
        EXPECT_EQ(specials.back().param2, Me());
    }
}

// A new ship is a new unit: combat on it still closes the store.
TEST_F(StoreTest, AfterAChangeOfShipCombatStillClosesTheStore) {
    StartBattle();
    DeveloperMode::Set(true);
    OpenStore();
    ASSERT_TRUE(UiDriver::Click(View()->GoldText->gameObject()));
    Unit* before = Hero()->GetUnit();
    const int ship = 5030;
    ASSERT_NE(Hero()->GetRoleId(), ShopManager::Instance()->Find(ship)->RoleID);
    ASSERT_TRUE(StoreMediator::QueuePurchase(ship));
    ASSERT_TRUE(FramesUntil([&] { return Hero()->GetUnit() != before && Hero()->GetUnit() != nullptr; }, 20));
    ASSERT_EQ(Hero()->GetRoleId(), ShopManager::Instance()->Find(ship)->RoleID);
    if (!StoreOpen()) OpenStore();
    ASSERT_TRUE(StoreOpen());
    int closed = 0;
    Store()->CloseEvt.push_back([&] { ++closed; });
    Hero()->GetUnit()->SetBattleState();
    EXPECT_FALSE(StoreOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(StoreTest, GoldTextGrantsOnlyInADeveloperRun) {
    StartBattle();
    OpenStore();
    const int gold = Hero()->MyCurrency->Coin();
    const size_t sent = specials.size();
    ASSERT_TRUE(UiDriver::Click(View()->GoldText->gameObject()));
    Frame();
    EXPECT_EQ(Hero()->MyCurrency->Coin(), gold);
    EXPECT_EQ(specials.size(), sent);
    DeveloperMode::Set(true);
    ASSERT_TRUE(UiDriver::Click(View()->GoldText->gameObject()));
    EXPECT_EQ(Hero()->MyCurrency->Coin(), gold + StoreMediator::kGoldRequest);
}

TEST_F(StoreTest, ReservationFollowsTheSelectionAndEndsWhenTheItemIsGained) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kIronShot);
    ASSERT_TRUE(Active(View()->YuYueButton));
    ASSERT_TRUE(UiDriver::Click(View()->YuYueButton));
    EXPECT_EQ(Store()->NoteYuYueItemID, kIronShot);
    EXPECT_TRUE(Active(View()->QuXiaoYuYueButton));
    EXPECT_TRUE(Cell(kIronShot)->view->YuYueIcon->activeSelf());
    // A tab switch clears the cell's mark, not the reservation.
    Tab(ShopUIState::Durable);
    Tab(ShopUIState::Weapon);
    EXPECT_FALSE(Cell(kIronShot)->view->YuYueIcon->activeSelf());
    Select(kIronShot);
    EXPECT_TRUE(Active(View()->QuXiaoYuYueButton));
    // Gaining the item ends the reservation.
    ASSERT_TRUE(UiDriver::Click(View()->BuyButton));
    Frame();
    ASSERT_GE(SlotOf(kIronShot), 0);
    EXPECT_EQ(Store()->NoteYuYueItemID, -1);
}

// The store only reads the battle and queues records: buying through it gives the same hash trace
// as queuing the same record on the same frame.
TEST_F(StoreTest, BuyingThroughTheStoreMatchesQueuingTheSameRecord) {
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kIronShot);
    const uint32_t at = frames.back();
    ASSERT_TRUE(UiDriver::Click(View()->BuyButton));
    Frames(40);
    ASSERT_EQ(specials.size(), 1u);
    const std::vector<uint32_t> storeFrames = frames;
    const std::vector<uint64_t> store = hashes;

    engine_.sceneManager().RegisterScene("End", [](Scene&) {});
    engine_.sceneManager().LoadScene("End");
    Frames(2);
    frames.clear();
    hashes.clear();
    engine_.sceneManager().LoadScene("GameScene");
    ASSERT_TRUE(FramesUntil([&] { return !frames.empty() && frames.back() >= at; }, 600));
    ASSERT_EQ(frames.back(), at);
    input_->SetOtherParam(static_cast<int32_t>(HandleEnum::BuyItem), kIronShot, Me());
    while (frames.back() < storeFrames.back()) Frame();
    ASSERT_EQ(specials.size(), 2u);
    EXPECT_EQ(specials[1].param1, specials[0].param1);
    EXPECT_EQ(frames, storeFrames);
    EXPECT_EQ(hashes, store);
}

}  // namespace
}  // namespace naval
