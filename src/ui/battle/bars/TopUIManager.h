#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "battle/actions/units/UnitEnums.h"
#include "platform/di/Pool.h"

namespace naval {

class GameObject;
class TopUI;
class Transform;
class WarRole;

// The battle's overhead widgets: a pool of them and the sub-roots under
// "UIBattle" they live in, one per unit kind, created in drawing order so
// hero widgets draw over the rest. It also keeps which role holds which widget.
class TopUIManager {
  public:
    TopUIManager();
    ~TopUIManager();

    static TopUIManager& Instance();
    // The battle's manager when it exists; never makes one.
    static TopUIManager* CurrentInstance() { return _instance.get(); }
    // End of battle: every widget unbinds from its role and the sub-roots go with their widgets.
    static void Clear();

    // An inactive widget in the sub-root of that kind; null without "UIBattle".
    TopUI* GetItem(UnitMainType type);
    void Remove(TopUI* item);

    // The role's widget, if it holds one.
    TopUI* Of(const WarRole* role) const;
    // Binds a new widget of the kind to the role; null when none could be made.
    TopUI* Bind(WarRole& role, UnitMainType type);
    // OnRoleDestroy and back to the pool.
    void Release(const WarRole* role);
    // A widget destroyed with its sub-root (or the scene) is forgotten.
    void Forget(TopUI* item);
    size_t boundCount() const { return _bound.size(); }

    Transform* SubRoot(const std::string& name) const;

    Transform* _battleCanvas = nullptr;
    const std::array<std::string, 5> _subLayer;
    std::map<std::string, Transform*> _subTra;
    std::unique_ptr<Pool<TopUI>> _pool;

  private:
    static std::unique_ptr<TopUIManager> _instance;
    std::map<const WarRole*, TopUI*> _bound;
};

}  // namespace naval
