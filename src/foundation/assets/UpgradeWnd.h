#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace naval {

// The upgrade window of the update scene: a tip line and a progress bar
// (0 to 1). Headless, the tip is also written to the log.
class UpgradeWnd : public Component {
  public:
    static UpgradeWnd* Instance;

    std::string Tip;
    float Progress = 0.0f;
    // Bytes of the transfer under way, for the progress line.
    std::string Detail;

    void ShowTip(const std::string& text);
    void ShowProgress(float fraction);
    void ShowDetail(const std::string& text) { Detail = text; }
    void Close();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace naval
