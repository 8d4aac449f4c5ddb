#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace naval::vorlith::mvcs {

// Targeted debug logging: names of role objects whose changes are logged.
class ceshinamemanager final : public Component {
  public:
    ~ceshinamemanager() override;

    // The first instance that started; later ones leave it.
    static ceshinamemanager* Instance;

    bool isEnable = false;
    std::vector<std::string> ceshinameList;

    bool CanLogToName(const std::string& name) const;

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace naval::vorlith::mvcs
