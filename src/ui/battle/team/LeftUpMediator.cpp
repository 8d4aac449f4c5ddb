/*
 * Runs the panel that holds the recommended items, the gold, the store button and the minimap's
 * zoom button. OnRegister connects signals and clicks, while Update finds the local player's role,
 * follows its unit's battle events and refreshes the gold text. A recommendation arrives by
 * signal, fills the slots and sets the time at which FixedUpdate hides the explanations. A tap on
 * a slot reaches BuyItem, which queues a purchase and plays the effects. The role is kept as an
 * index and looked up again at each use.
 */
#include "ui/battle/team/LeftUpMediator.h"

#include <charconv>

#include "app/IRoomInformation.h"
#include "app/windows/ClickDetector.h"
#include "app/windows/ShowMessageManager.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/ShopManager.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapView.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/team/LeftUpView.h"
#include "ui/battle/team/TeamSignals.h"

namespace naval {

namespace {

// Searches the shop's list in order and returns a pointer the list still owns, or null when there
// is no shop or no such id.
const ItemBase* ShopItem(int32_t id) {
    const ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) return nullptr;
    for (const auto& item : shop->AllShopItem())
        if (item != nullptr && item->ItemID == id) return item.get();
    return nullptr;
}

// Accepts only text that is a number from end to end: "5001" passes, while "5001x", " 5001", an
// empty text and a number too large for int are refused.
bool ParseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Fighting away from its own camp's regions (the store stays shut then).
bool InCombat(const WarRole& role) {
    // A role without a unit counts as not fighting, so a caller that needs a unit tests for it
    // separately, as GoldClick does.
    const Unit* unit = role.GetUnit();
    return unit != nullptr && unit->State() == UnitState::Battle &&
           !WarAPI::BWarRoleInRegion(&role, role.m_Own);
}

UIEff* Effect(const char* name) {
    UIEffManager* effects = UIEffManager::Instance();
    return effects != nullptr ? effects->GetEff(name) : nullptr;
}

}  // namespace

void LeftUpMediator::QueuePurchase(HandleEnum op, int32_t itemId) {
    // A set hook replaces the input queue entirely, so the purchase is never sent both ways.
    if (SendPurchase) {
        SendPurchase(op, itemId);
        return;
    }
    // Without room information the record carries player id 0.
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (InputManager* input = InputManager::Instance())
        input->SetOtherParam(static_cast<int32_t>(op), itemId, room != nullptr ? room->MyPlayerId() : 0);
}

LeftUpMediator::~LeftUpMediator() {
    // Only the mediator that Instance points to clears it; destroying another one leaves the
    // registered one in place.
    if (Instance == this) Instance = nullptr;
}

void LeftUpMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(setMiniMapZoomSignal)(setRecommendlistSignal);
}

void LeftUpMediator::OnRegister() {
    if (Instance == nullptr) Instance = this;
    if (view == nullptr) return;
    // init comes before the wiring below, which reads the view's buttons and slots.
    view->init();
    if (setMiniMapZoomSignal != nullptr)
        zoom_ = setMiniMapZoomSignal->AddListener([this](const Vector3& p) { SetMiniMapZoomSignal(p); });
    if (setRecommendlistSignal != nullptr)
        recommend_ = setRecommendlistSignal->AddListener(
            [this](const std::array<CurrentPrice, 2>& items) { SetRecommendlistSignal(items); });
    if (view->SizeButton != nullptr)
        sizeClick_ = view->SizeButton->onClick.AddListener([this] { InOutZoom(); });
    if (view->GoldButton != nullptr)
        if (ClickDetector* d = view->DetectorReturn(view->GoldButton->gameObject()))
            goldClick_ = d->clickSignal.AddListener([this] { GoldClick(); });
    for (size_t i = 0; i < view->WeaponItemList.size(); ++i) {
        Button* btn = view->WeaponItemList[i].Item.Btn;
        if (btn == nullptr) continue;
        // The trigger is created with the slot's index; the text it hands to BuyItem is expected
        // to have the form slot, bar, item id.
        UIButtonTrigger::Get(btn->gameObject(), static_cast<int>(i))->onClick_RecommendItem =
            [this](const std::string& info) { BuyItem(info); };
    }
}

void LeftUpMediator::OnRemove() {
    if (setMiniMapZoomSignal != nullptr) setMiniMapZoomSignal->RemoveListener(zoom_);
    if (setRecommendlistSignal != nullptr) setRecommendlistSignal->RemoveListener(recommend_);
    zoom_ = recommend_ = 0;
    // The links to the unit's events do not depend on the view, so they are released before the
    // view check can return.
    links_.Release();
    if (view == nullptr) return;
    if (view->SizeButton != nullptr) view->SizeButton->onClick.RemoveListener(sizeClick_);
    if (view->GoldButton != nullptr)
        if (auto* d = view->GoldButton->gameObject()->GetComponent<ClickDetector>())
            d->clickSignal.RemoveListener(goldClick_);
    for (const LeftUpView::WeaponItem& slot : view->WeaponItemList)
        if (slot.Item.Btn != nullptr)
            if (auto* t = slot.Item.Btn->gameObject()->GetComponent<UIButtonTrigger>())
                t->onClick_RecommendItem = nullptr;
}

WarRole* LeftUpMediator::selfWarole() const {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && selfIndex_ >= 0 ? registry->GetWarRole(selfIndex_) : nullptr;
}

void LeftUpMediator::GoldClick() {
    WarRole* self = selfWarole();
    if (self == nullptr) return;
    // Here a missing unit is refused in the same way as fighting away from the own regions, and
    // the player gets the message instead of the store.
    if (self->GetUnit() == nullptr || InCombat(*self)) {
        if (ShowMessageManager* messages = ShowMessageManager::Instance())
            messages->ShowMessage("脱离战斗后可使用商店", self->GetRoleIndex(), true);
        return;
    }
    // Without an item manager nothing forbids the store, so it may open.
    const bool allowed = self->ItemManager == nullptr || self->ItemManager->bCanShowShop;
    if (UIManager* windows = UIManager::Instance(); windows != nullptr && allowed)
        windows->OpenWindow("StoreView");
    firstStore = true;
}

void LeftUpMediator::SetStoreImage() {
    const WarRole* self = selfWarole();
    if (self == nullptr || view == nullptr || view->GoldButtonImage == nullptr) return;
    const std::string name = InCombat(*self) ? "shangdianbg2" : "shangdianbg";
    // The sprite is loaded only when its name differs, since several unit events can ask for the
    // picture that is already shown.
    const Sprite* now = view->GoldButtonImage->sprite();
    if (now == nullptr || now->name() != name)
        view->GoldButtonImage->SetSprite(UIManager::loadSprite(name, "Store"));
}

void LeftUpMediator::InOutZoom() {
    if (view == nullptr || view->SizeButton == nullptr) return;
    GameObject* first = view->SizeButton->gameObject()->child(0);
    Image* image = first != nullptr ? first->GetComponent<Image>() : nullptr;
    // The button's picture is the only record of the zoom state. With "suoxiao" showing, a tap
    // changes it to "fangda" and calls SmallFunc; any other picture, or none, changes to "suoxiao"
    // and calls BigFunc.
    const bool small = image != nullptr && image->sprite() != nullptr && image->sprite()->name() == "suoxiao";
    view->ChangeImage(image, small ? "fangda" : "suoxiao");
    if (MiniMapView* map = MiniMapView::Instance()) small ? map->SmallFunc() : map->BigFunc();
}

void LeftUpMediator::SetMiniMapZoomSignal(Vector3 pos) {
    if (view != nullptr && view->SizeButton != nullptr) view->SizeButton->transform()->SetPosition(pos);
}

void LeftUpMediator::SetRecommendlistSignal(const std::array<CurrentPrice, 2>& items) {
    if (view == nullptr) return;
    view->HideRecommendExplain(true);
    view->SetRecommend(std::vector<CurrentPrice>(items.begin(), items.end()), true);
    CurrentTime = CommonFunc::GetNowTime();
    // The clock counts milliseconds and HideExplainCD seconds: a list received at 20000 keeps its
    // explanations until 30000. A newer list starts the time again.
    EndTime = CurrentTime + HideExplainCD * 1000;
}

void LeftUpMediator::BuyItem(const std::string& info) {
    if (info.empty() || view == nullptr) return;
    const size_t bar = info.find('|');
    int slotIndex = 0, itemId = 0;
    // For "0|5001" the bar is at position 1, giving slot 0 and item 5001. A text without a bar, or
    // with an empty or non-numeric half such as "0|", ends here with nothing queued.
    if (bar == std::string::npos || !ParseInt(std::string_view(info).substr(0, bar), slotIndex) ||
        !ParseInt(std::string_view(info).substr(bar + 1), itemId))
        return;
    // The id has to belong to a shop item before anything is queued, and the item's type then
    // decides between a ship and an item purchase.
    const ItemBase* item = ShopItem(itemId);
    if (item == nullptr) return;
    const bool ship = item->ItemType == ItemType_Enum::Ship;
    QueuePurchase(ship ? HandleEnum::BuyShip : HandleEnum::BuyItem, itemId);
    // The purchase is already queued at this point, so a slot out of range only loses the effects.
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= view->WeaponItemList.size()) return;
    Button* btn = view->WeaponItemList[static_cast<size_t>(slotIndex)].Item.Btn;
    if (btn == nullptr) return;
    if (UIEff* got = Effect("UI_GetRecommend")) got->init(btn->transform(), false, 50.0f, Vector3::zero());
    // A ship purchase stops after the button's effect; only other items fly to the hero.
    if (ship) return;
    // The interface draws in screen pixels: the hero's screen point is where the item flies.
    const WarRole* hero = WarAPI::GetProtagonist();
    const Camera* camera = Camera::main();
    if (hero == nullptr || camera == nullptr) return;
    const Vector3 screen = camera->WorldToScreenPoint(hero->GetRolePos(), Screen::width(), Screen::height());
    // The depth of the projected point is dropped, leaving a flat target on the screen.
    if (UIEff* line = Effect("UI_ItemLine"))
        line->ShowItemLine(btn->transform(), Vector3(screen.x, screen.y, 0.0f));
}

void LeftUpMediator::Update() {
    // The battle's start opens the minimap after this panel: whether there is one is known on the
    // first rendered frame, not when the panel registers.
    if (!miniMapChecked_ && view != nullptr) {
        miniMapChecked_ = true;
        view->CheckMiniMap();
    }
    // The local role may not exist yet when the panel registers, so the search repeats each frame
    // until it succeeds; after that the index stays set and the listeners are added just once.
    if (selfIndex_ < 0) {
        const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        if (WarRole* self = registry != nullptr ? registry->GetSelf() : nullptr) {
            selfIndex_ = self->GetRoleIndex();
            links_.Bind(self);
            // The store picture follows entering battle, leaving it and death, so it needs no
            // check per frame.
            if (Unit* unit = self->GetUnit()) {
                links_.Add(unit->EnterBattle, [this] { SetStoreImage(); });
                links_.Add(unit->OutBattle, [this] { SetStoreImage(); });
                links_.Add(unit->DeadDelegate, [this] { SetStoreImage(); });
            }
        }
    }
    // Looked up afresh through the index, so a null result simply leaves the gold text as it was.
    const WarRole* self = selfWarole();
    if (view != nullptr && view->GoldText != nullptr && self != nullptr && self->MyCurrency != nullptr)
        view->GoldText->SetText(std::to_string(self->MyCurrency->Coin()));
}

void LeftUpMediator::FixedUpdate() {
    // Hiding the explanations only shows, and the first seen step hides them as the clock says.
    if (Engine::FramesUnseen()) {
        QuietInFixedStepsWhileUnseen();
        return;
    }
    CurrentTime = CommonFunc::GetNowTime();
    // EndTime is not reset, so the hiding call repeats on each seen step until a new
    // recommendation moves the end forward. Before the first recommendation EndTime is 0 and the
    // explanations are kept hidden the same way.
    if (CurrentTime >= EndTime && view != nullptr) view->HideRecommendExplain(false);
}

}  // namespace naval
