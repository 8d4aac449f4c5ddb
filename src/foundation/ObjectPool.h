#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;

// A scene component that parks deactivated copies of its templates by name.
class ObjectPool final : public Component {
  public:
    ~ObjectPool() override;

    static ObjectPool* instance;

    // The templates, set in the scene.
    std::vector<GameObject*> templates;

    // The first parked object of that name, reactivated and placed, or a new
    // copy of the last template of that name; null (an error line) without one.
    GameObject* GetOut(const std::string& name, Vector3 position);
    void SetIn(const std::string& name, GameObject* obj);
    void DestroyPool(const std::string& name);

    std::size_t ParkedCount(const std::string& name) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<std::string, std::vector<GameObject*>> pool;
};

// A component with nothing to do.
class ScenodePool final : public Component {};

}  // namespace naval
