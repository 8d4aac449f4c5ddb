#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/windows/ShowMessageItem.h"
#include "platform/di/Pool.h"
#include "platform/engine/Component.h"

namespace naval {

// Floating notices for refusals and warnings; placed in the scenes that show them.
class ShowMessageManager final : public Component {
  public:
    ~ShowMessageManager() override;
    static ShowMessageManager* Instance() { return msInstance; }

    std::unique_ptr<Pool<ShowMessageItem>> bulletPool;
    std::string CurrentLayerMask;

    // With isServer, shown only when warRoldIndex is the local player's hero;
    // otherwise the index is ignored.
    void ShowMessage(const std::string& text, int warRoldIndex, bool isServer);
    void RecoveryItem(ShowMessageItem* item);

    // The role registry installs the local hero's role index; without it no
    // battle message passes the filter.
    static void SetProtagonistIndexSource(std::function<int()> source);

    static constexpr const char* kItemTemplate = "UI/Prefab/ShowMessageItem";
    static void RegisterType();

  protected:
    void Awake() override;
    void Start() override;

  private:
    static inline ShowMessageManager* msInstance = nullptr;
};

}  // namespace naval
