#pragma once

#include <memory>

#include "platform/di/Pool.h"
#include "platform/engine/Component.h"

namespace naval {

class Image;
class Transform;

// One tick of a health line, pooled by the scene's HPLineItemManager.
class HPLineItem final : public Component {
  public:
    static constexpr const char* kTemplate = "UI/Prefab/UIItem/HPLineItem";
    // By tick type: 0 ordinary, 1 tall.
    static constexpr float offsetY[2] = {4.0f, 0.0f};
    static constexpr float height[2] = {8.0f, 15.0f};

    Image* image = nullptr;

    void Init(Transform* parent, int type, float x);
    // Back to the manager's pool.
    void End();
    // Hidden in place.
    void Hide();

    static void RegisterType();

  protected:
    void OnDestroy() override;
};

// The scene's pool of health-line ticks (one in the battle scene).
class HPLineItemManager final : public Component {
  public:
    ~HPLineItemManager() override;

    static HPLineItemManager* Instance() { return instance_; }

    HPLineItem* GetItem();
    void RemoveItem(HPLineItem* item);
    void Init();
    // A tick destroyed with its line leaves the pool.
    void Forget(HPLineItem* item);

    static void RegisterType();

    std::unique_ptr<Pool<HPLineItem>> Items;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static HPLineItemManager* instance_;
};

}  // namespace naval
