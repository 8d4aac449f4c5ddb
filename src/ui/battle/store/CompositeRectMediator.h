#pragma once

#include <memory>
#include <vector>

#include "platform/di/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class CompositeItem;
class CompositeRectView;
class ItemBase;
class KeHeChengItem;
class RectTransform;
class StoreMediator;
class Text;

// The composition tree of one item: the item, its parts and their parts (two
// levels down, repeats kept), the price of each recipe step over the lines,
// and the products it can be made into. A click on a node or product only
// shows that item in the store's detail panel.
class CompositeRectMediator final : public Component {
  public:
    static constexpr float kDrawDelay = 0.3f;

    const ItemBase* CurrentItem = nullptr;
    CompositeRectView* view = nullptr;
    StoreMediator* Store = nullptr;
    std::unique_ptr<Pool<RectTransform>> LinePool;
    std::unique_ptr<Pool<Text>> TextPool;
    std::vector<RectTransform*> WorkLineList;
    std::vector<Text*> WorkTextList;
    CompositeItem* ItemUI_First = nullptr;
    std::vector<CompositeItem*> ItemUI_Second;
    std::vector<std::vector<CompositeItem*>> ItemUI_Third;
    const GameObject* CompositeItemObj = nullptr;
    std::vector<KeHeChengItem*> AllKeHeChengItemList;
    std::vector<KeHeChengItem*> WorkKeHeChengItemList;
    int CurrentSelectIndex = -1;
    int CurrentSelectIndex_Composite = -1;
    std::vector<CompositeItem*> AllCompositeItemList;
    std::vector<CompositeItem*> WorkCompositeItemList;

    // The store's registration: finds the view's controls, loads the templates, makes the pools.
    void Init(CompositeRectView* tree);
    void SetCurrentSelectItem(const ItemBase* item);
    void ResetInfo();
    void KeHeChengButtonEvent(int index);
    void CompositeItemnEvent(int index);
    void DrawLine();

    // The offsets of the lines by the number of second-layer nodes: the root
    // group's, the part groups', and the shift of part group i.
    struct LineOffsets {
        Vector3 root;
        Vector3 part;
        Vector3 firstShift;
        Vector3 otherShift;
    };
    static LineOffsets OffsetsFor(size_t secondLayer);

  protected:
    void OnDestroy() override;

  private:
    KeHeChengItem* TakeProduct();
    CompositeItem* TakeNode(RectTransform* parent);
    void GetLine(const std::vector<CompositeItem*>& nodes, const ItemBase* parentItem, Vector3 offset,
                 Vector3 shift);
    void ReturnLines();
};

}  // namespace naval
