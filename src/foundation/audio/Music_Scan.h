#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace naval {

// On the sound manager's parent object: runs the music fade once per rendered
// frame while it has a target, the scan of finished sources every 0.5 s of real
// time (first 2 s after it starts), and advances the sound output.
class Music_Scan final : public Component {
  public:
    std::function<void(const std::string&, bool)> pMusicFade;
    bool bStartMusicFade = false;
    std::string url;
    bool is_loop = true;

    // Sets the fade target; an empty path is refused.
    void SetFadeTarget(const std::string& path, bool loop);
    void ClearFadeTarget();

    static constexpr float FirstScan = 2.0f;
    static constexpr float ScanPeriod = 0.5f;

    ~Music_Scan() override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    double untilScan_ = FirstScan;
};

}  // namespace naval
