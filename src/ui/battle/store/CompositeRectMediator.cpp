/*
 * Keeps the item composition tree on screen: it fills nodes and product entries for a chosen item,
 * joins the layers with pooled lines and price labels, and passes clicks on to the store. Init
 * comes first, as it makes the pools and loads the node template. SetCurrentSelectItem then
 * refills the tree at once and schedules DrawLine, which reads the node positions after a delay.
 * Nodes and products are reused between items: the All lists hold what has been created, and the
 * Work lists hold the part in use, in the same order. A click index is a position in those lists.
 */
#include "ui/battle/store/CompositeRectMediator.h"

#include <algorithm>
#include <cmath>

#include "app/IRoomInformation.h"
#include "app/windows/ResourceInstanceProvider.h"
#include "app/windows/UIButtonTrigger.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ShopManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/CompositeItem.h"
#include "ui/battle/store/CompositeRectView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

namespace {
// A negative result means the project has no "3DUI" layer, so the pooled pieces go on "UI"
// instead.
int HudLayer() {
    const int l = Layers::NameToLayer("3DUI");
    return l >= 0 ? l : Layers::NameToLayer("UI");
}
// Skips the SetActive call when the object is already in the wanted state, and accepts null for
// optional parts such as Pitch.
void Show(GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
int32_t MyPlayerId() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr ? room->MyPlayerId() : 0;
}
const ItemBase* Find(int32_t id) {
    const ShopManager* shop = ShopManager::Instance();
    return shop != nullptr ? shop->Find(id) : nullptr;
}
}  // namespace

void CompositeRectMediator::Init(CompositeRectView* tree) {
    view = tree;
    if (view != nullptr) view->init();
    CompositeItemObj = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Shop/CompositeItem");
    LinePool = std::make_unique<Pool<RectTransform>>(
        std::make_unique<ResourceInstanceProvider<RectTransform>>("UI/Prefab/Shop/LinePrefab", HudLayer()));
    TextPool = std::make_unique<Pool<Text>>(
        std::make_unique<ResourceInstanceProvider<Text>>("UI/Prefab/Shop/Text", HudLayer()));
}

void CompositeRectMediator::OnDestroy() {
    // The entries, nodes and pooled pieces hang under the tree and go with it.
    for (KeHeChengItem* entry : AllKeHeChengItemList)
        if (entry != nullptr && entry->BgImage != nullptr)
            if (auto* t = entry->BgImage->GetComponent<UIButtonTrigger>()) t->onClick_Index = nullptr;
    // The pending call captures this and takes pieces from the pools, so it is cancelled before
    // they are cleaned.
    CancelInvoke("DrawLine");
    if (LinePool) LinePool->Clean();
    if (TextPool) TextPool->Clean();
    Component::OnDestroy();
}

// The x values are for the first node of a group; GetLine negates them for the others. With two
// parts the root offset of 35 puts the first line at +35 and the second at -35 from its node, and
// the part groups are then moved by +50 for the first part and -50 for the second.
CompositeRectMediator::LineOffsets CompositeRectMediator::OffsetsFor(size_t secondLayer) {
    if (secondLayer <= 1) return {{0, 70, 0}, {0, 70, 0}, {0, 0, 0}, {0, 0, 0}};
    if (secondLayer == 2) return {{35, 70, 0}, {25, 70, 0}, {50, 0, 0}, {-50, 0, 0}};
    return {{50, 0, 0}, {25, 70, 0}, {50, 0, 0}, {-50, 0, 0}};
}

// Gives the next free product entry and creates one only when all existing ones are in use. With
// five entries created and two in use, it hands out AllKeHeChengItemList[2]. A null result leaves
// both lists unchanged.
KeHeChengItem* CompositeRectMediator::TakeProduct() {
    KeHeChengItem* entry = nullptr;
    if (WorkKeHeChengItemList.size() >= AllKeHeChengItemList.size()) {
        if (view == nullptr || view->KeHeChengCompositeItem == nullptr ||
            view->KeHeChengScrollRectParent == nullptr)
            return nullptr;
        GameObject* go = Template::Instantiate(view->KeHeChengCompositeItem,
                                               view->KeHeChengScrollRectParent->transform(), false);
        entry = go != nullptr ? go->GetComponent<KeHeChengItem>() : nullptr;
        if (entry == nullptr) return nullptr;
        go->transform()->SetLocalScale(Vector3::one());
        // Read before the push, so the number wired into the click handler is the entry's own
        // position. It holds for later items too, because entries are handed out from the front in
        // the same order.
        const int index = static_cast<int>(AllKeHeChengItemList.size());
        AllKeHeChengItemList.push_back(entry);
        if (entry->BgImage != nullptr)
            UIButtonTrigger::Get(entry->BgImage, index)->onClick_Index = [this](int i) {
                KeHeChengButtonEvent(i);
            };
    } else {
        entry = AllKeHeChengItemList[WorkKeHeChengItemList.size()];
    }
    Show(entry->gameObject(), true);
    Show(entry->BgImage_Down, false);
    WorkKeHeChengItemList.push_back(entry);
    return entry;
}

// Works like TakeProduct, but one set of nodes serves all three layers, so the caller says which
// parent the node goes under.
CompositeItem* CompositeRectMediator::TakeNode(RectTransform* parent) {
    CompositeItem* node = nullptr;
    Transform* under = parent != nullptr ? parent->transform() : nullptr;
    if (WorkCompositeItemList.size() >= AllCompositeItemList.size()) {
        if (CompositeItemObj == nullptr || under == nullptr) return nullptr;
        GameObject* go = Template::Instantiate(CompositeItemObj, under, false);
        node = go != nullptr ? go->GetComponent<CompositeItem>() : nullptr;
        if (node == nullptr) return nullptr;
        go->transform()->SetLocalScale(Vector3::one());
        const int index = static_cast<int>(AllCompositeItemList.size());
        AllCompositeItemList.push_back(node);
        if (node->BG != nullptr)
            UIButtonTrigger::Get(node->BG, index)->onClick_Index = [this](int i) { CompositeItemnEvent(i); };
    } else {
        node = AllCompositeItemList[WorkCompositeItemList.size()];
        // A reused node may have stood in another layer for the previous item, so it is moved to
        // the row it now belongs to.
        if (under != nullptr) node->transform()->SetParent(under, false);
    }
    // A reused node could keep its old place among its siblings; moving it last makes the row
    // follow the order in which nodes are taken, which is the order of PartEquip.
    node->transform()->SetAsLastSibling();
    Show(node->gameObject(), true);
    Show(node->Pitch, false);
    WorkCompositeItemList.push_back(node);
    return node;
}

// Rebuilds the whole tree for the item; null keeps the present tree. The old entries are hidden
// and the Work lists emptied before anything is taken, so that reuse starts again from the first
// entry.
void CompositeRectMediator::SetCurrentSelectItem(const ItemBase* item) {
    if (item == nullptr) return;
    ItemUI_Second.clear();
    ItemUI_Third.clear();
    CurrentItem = item;
    for (KeHeChengItem* entry : WorkKeHeChengItemList) Show(entry->gameObject(), false);
    WorkKeHeChengItemList.clear();
    // What the item becomes, each product once, also when two paths reach it.
    std::vector<int32_t> listed;
    // Returns the product even when it is already listed, so the loop below still follows it one
    // level further; null means the shop does not know the id.
    const auto add = [&](int32_t id) {
        const ItemBase* product = Find(id);
        if (product == nullptr || std::find(listed.begin(), listed.end(), id) != listed.end()) return product;
        listed.push_back(id);
        if (KeHeChengItem* entry = TakeProduct()) entry->SetItem(product);
        return product;
    };
    // Goes two levels up. If A becomes B and C, and both become D, the entries are B, D, C.
    for (int f : item->FinishedEquip)
        if (const ItemBase* product = add(f))
            for (int g : product->FinishedEquip) add(g);
    for (CompositeItem* node : WorkCompositeItemList) Show(node->gameObject(), false);
    WorkCompositeItemList.clear();
    // The new nodes all start unselected, so a first click on any of them selects it.
    CurrentSelectIndex_Composite = -1;
    // The root is taken first and so has click index 0. The parts follow depth first: a first part
    // with two sub-parts takes 1, 2 and 3, and the second part takes 4.
    ItemUI_First = TakeNode(view != nullptr ? view->CompositeInfoRect : nullptr);
    if (ItemUI_First != nullptr) ItemUI_First->SetItem(item);
    for (int p : item->PartEquip) {
        const ItemBase* part = Find(p);
        CompositeItem* node = TakeNode(view != nullptr ? view->CompositeItemParent_Secound : nullptr);
        // Skipping here adds to neither list, which keeps ItemUI_Third[i] the sub-parts of
        // ItemUI_Second[i]; DrawLine relies on that pairing.
        if (node == nullptr) continue;
        node->SetItem(part);
        ItemUI_Second.push_back(node);
        std::vector<CompositeItem*> below;
        if (part != nullptr)
            for (int q : part->PartEquip)
                if (CompositeItem* sub =
                        TakeNode(view != nullptr ? view->CompositeItemParent_Third : nullptr)) {
                    sub->SetItem(Find(q));
                    below.push_back(sub);
                }
        ItemUI_Third.push_back(std::move(below));
    }
    // The old lines go away at once, while the new ones wait for kDrawDelay. Cancelling the
    // earlier call means that several quick selections end in one drawing, for the last item.
    ReturnLines();
    CancelInvoke("DrawLine");
    Invoke([this] { DrawLine(); }, kDrawDelay, "DrawLine");
}

// Hides each piece before it goes back, since the pool's next user shows it again through place in
// GetLine.
void CompositeRectMediator::ReturnLines() {
    for (RectTransform* line : WorkLineList) {
        Show(line->gameObject(), false);
        if (LinePool) LinePool->ReturnInstance(line);
    }
    for (Text* label : WorkTextList) {
        Show(label->gameObject(), false);
        if (TextPool) TextPool->ReturnInstance(label);
    }
    WorkLineList.clear();
    WorkTextList.clear();
}

// Adds pieces without taking back earlier ones, so ReturnLines has to run before it, as
// SetCurrentSelectItem does. An item with no parts gets no lines and no price.
void CompositeRectMediator::DrawLine() {
    if (ItemUI_Second.empty() || CurrentItem == nullptr) return;
    // The grid rows place their nodes only in a layout pass; draw from settled positions.
    if (view != nullptr)
        for (RectTransform* row : {view->CompositeItemParent_Secound, view->CompositeItemParent_Third})
            if (row != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    const LineOffsets o = OffsetsFor(ItemUI_Second.size());
    GetLine(ItemUI_Second, CurrentItem, o.root, {0, 0, 0});
    for (size_t i = 0; i < ItemUI_Second.size() && i < ItemUI_Third.size(); ++i) {
        // A part that is not made from anything has no group below it, so it gets no lines or
        // price of its own.
        if (ItemUI_Third[i].empty()) continue;
        GetLine(ItemUI_Third[i], ItemUI_Second[i]->CurrentItem, o.part, i == 0 ? o.firstShift : o.otherShift);
    }
}

// Draws one group: a segment for each node, a connector across them, and the parent item's price
// above the connector.
void CompositeRectMediator::GetLine(const std::vector<CompositeItem*>& nodes, const ItemBase* parentItem,
                                    Vector3 offset, Vector3 shift) {
    if (nodes.empty() || !LinePool || !TextPool) return;
    Transform* lineParent =
        view != nullptr && view->LineParent != nullptr ? view->LineParent->transform() : nullptr;
    // A piece that has no parent yet is hung under the line parent; one that already has a parent
    // stays where it is.
    const auto place = [&](Component* c) {
        if (c->transform()->parent() == nullptr && lineParent != nullptr)
            c->transform()->SetParent(lineParent, false);
        Show(c->gameObject(), true);
    };
    std::vector<RectTransform*> group;
    for (size_t j = 0; j < nodes.size(); ++j) {
        RectTransform* seg = LinePool->GetInstance();
        if (seg == nullptr) return;
        place(seg);
        seg->transform()->SetLocalScale({7, 1, 1});
        Transform* node = nodes[j]->transform();
        Transform* holder = node->parent() != nullptr ? node->parent()->parent() : nullptr;
        // The node's position is relative to its row, so the position of the row's parent is added
        // to it before the line is placed.
        Vector3 at =
            StorePlace::Local(node) + (holder != nullptr ? StorePlace::Local(holder) : Vector3::zero());
        const Vector3 off = j == 0 ? offset : Vector3{-offset.x, offset.y, offset.z};
        StorePlace::SetLocal(seg->transform(), at + off + shift);
        // Recorded at once, so that the segments already placed still return to the pool if a
        // later GetInstance gives null and the method stops early.
        WorkLineList.push_back(seg);
        group.push_back(seg);
    }
    RectTransform* connector = LinePool->GetInstance();
    if (connector == nullptr) return;
    place(connector);
    // The group has at least one segment here, because an empty node list returned at the top.
    // Segments at x -65 and 65 give a connector scale of 130 / 3, about 43.3, centred on x 0. A
    // single segment gives scale 0, so the connector has no length, but its position still carries
    // the label.
    const Vector3 first = StorePlace::Local(group.front()->transform());
    const Vector3 last = StorePlace::Local(group.back()->transform());
    // Its length, whichever way the nodes run (a mirrored rectangle is not drawn).
    connector->transform()->SetLocalScale({1, std::abs(first.x - last.x) / 3.0f, 1});
    StorePlace::SetLocal(connector->transform(), (first + last) * 0.5f + Vector3{0, 9, 0});
    WorkLineList.push_back(connector);
    Text* label = TextPool->GetInstance();
    if (label == nullptr) return;
    place(label);
    // With the connector raised by 9, the label ends up 24 above the middle of the segments.
    StorePlace::SetLocal(label->transform(), StorePlace::Local(connector->transform()) + Vector3{0, 15, 0});
    label->transform()->SetLocalScale(Vector3::one());
    const ShopManager* shop = ShopManager::Instance();
    // The price is asked for the own player's id; without a shop or a parent item the label reads
    // 0.
    const int price = shop != nullptr && parentItem != nullptr
                          ? shop->GetEquipPrice(parentItem->ItemID, MyPlayerId()).ToInt()
                          : 0;
    label->SetText(std::to_string(price));
    WorkTextList.push_back(label);
}

// Setting the index to -1 matters as much as hiding the marks: a click on the same product would
// otherwise count as a repeat and be ignored.
void CompositeRectMediator::ResetInfo() {
    CurrentSelectIndex = -1;
    for (KeHeChengItem* entry : WorkKeHeChengItemList) Show(entry->BgImage_Down, false);
}

// Selects a product and clears the node selection; -1 only clears. Clicking product 1 while node 2
// is selected calls CompositeItemnEvent(-1), which unmarks the node and returns at its index < 0
// test, so the two methods do not call each other endlessly.
void CompositeRectMediator::KeHeChengButtonEvent(int index) {
    if (index == CurrentSelectIndex) return;
    CurrentSelectIndex = index;
    for (size_t i = 0; i < WorkKeHeChengItemList.size(); ++i)
        Show(WorkKeHeChengItemList[i]->BgImage_Down, static_cast<int>(i) == index);
    if (index < 0) return;
    if (index < static_cast<int>(WorkKeHeChengItemList.size()) && Store != nullptr)
        Store->ShowItemMessage(WorkKeHeChengItemList[static_cast<size_t>(index)]->CurrentItem, 0);
    CompositeItemnEvent(-1);
}

// The counterpart for nodes, with one index running over all three layers, so at most one node in
// the tree is marked.
void CompositeRectMediator::CompositeItemnEvent(int index) {
    if (index == CurrentSelectIndex_Composite) return;
    CurrentSelectIndex_Composite = index;
    for (size_t i = 0; i < WorkCompositeItemList.size(); ++i)
        Show(WorkCompositeItemList[i]->Pitch, static_cast<int>(i) == index);
    if (index < 0) return;
    if (index < static_cast<int>(WorkCompositeItemList.size()) && Store != nullptr)
        Store->ShowItemMessage(WorkCompositeItemList[static_cast<size_t>(index)]->CurrentItem, 0);
    KeHeChengButtonEvent(-1);
}

}  // namespace naval
