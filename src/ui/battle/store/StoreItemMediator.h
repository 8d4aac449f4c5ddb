#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/ItemBaseConfig.h"
#include "platform/di/Signal.h"
#include "platform/engine/Component.h"
#include "ui/battle/store/StoreEnums.h"

namespace naval {

class ClickDetector;
class StoreMediator;
class StoreItemView;

// The behaviour of one grid cell, added by the store to the cell it makes: it
// shows one item and reports a press on the cell's background to the store.
class StoreItemMediator final : public Component {
  public:
    StoreItemView* view = nullptr;
    int32_t ItemID = -1;
    // The item may not be bought (the bag's one-per-hero rule).
    bool Cannot = true;
    StoreMediator* StoreParent = nullptr;

    // Finds the cell's controls and binds the press on its background.
    void Init(StoreItemView* cell, StoreMediator* store);
    void SetItem(StoreMediator* store, int32_t id, ItemType_Enum type, const std::string& icon,
                 const std::string& name, int32_t price, StoreItemLineState line, bool reserved);
    void SetOther(bool owned, bool barred, bool stockShown, int32_t stock);
    void Selected(bool on);
    void SetYuYue(bool on);
    void OnHide();
    void SetLineState(StoreItemLineState state);
    bool Shown() const;

  protected:
    void OnDestroy() override;

  private:
    ClickDetector* detector_ = nullptr;
    ListenerId press_ = 0;
};

}  // namespace naval
