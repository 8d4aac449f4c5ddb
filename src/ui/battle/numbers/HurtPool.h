#pragma once

#include <memory>
#include <string>

#include "platform/di/Pool.h"

namespace naval {

class GameObject;
class Transform;

// A pool of overhead objects from a named template; only its end-of-battle Clear is still called.
class HurtPool {
  public:
    static HurtPool& Instance();

    void CreatePool(const std::string& templateName);
    // A copy under `parent`, raised above it; null without a template or an instance.
    GameObject* GetUnitTopUI(const GameObject* templateObject, Transform* parent);
    void RemoveUnitTopUI(GameObject* obj);
    static void Clear();

    std::unique_ptr<Pool<GameObject>> UnitTopUIPool;
};

}  // namespace naval
