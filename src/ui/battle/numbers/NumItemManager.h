#pragma once

#include <memory>

#include "platform/di/Pool.h"
#include "platform/engine/Component.h"

namespace naval {

class NumItem;
class Transform;

// The scene's pool of floating numbers (one in the battle scene).
class NumItemManager final : public Component {
  public:
    ~NumItemManager() override;

    static NumItemManager* Instance() { return instance_; }

    // An active number under "UIBattle"; null without it.
    NumItem* GetItem();
    void RemoveItem(NumItem* item);
    // A number destroyed with its widget leaves the pool.
    void Forget(NumItem* item);

    std::unique_ptr<Pool<NumItem>> NumItems;
    Transform* UIBattleCanvas = nullptr;

    static void RegisterType();

  protected:
    void Awake() override;
    void Start() override { MakePool(); }
    void OnDestroy() override;

  private:
    void MakePool();
    static NumItemManager* instance_;
};

}  // namespace naval
