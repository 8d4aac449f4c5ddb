#pragma once

#include <string>

#include "app/windows/UIView.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Color.h"

namespace naval {

class Image;
class Slider;
class Text;

// The cast bar: the skill's name and its remaining cast time, running down
// from the skill module's report; an interrupt turns it red and shakes it.
class ReadView final : public UIView {
  public:
    // The sound of a running cast (row of the game-music table).
    static constexpr int kCastSound = 100;

    Text* nameText = nullptr;
    Text* timeText = nullptr;
    Slider* normal = nullptr;

    std::string Name() const;
    void SetName(const std::string& v);
    std::string Time() const;
    void SetTime(const std::string& v);
    float Normal() const;
    void SetNormal(float v);
    bool ShowNormal() const;
    void SetShowNormal(bool on);
    bool ShowSlider() const { return ShowNormal(); }
    void SetShowSlider(bool on);

    void SetRead(const std::string& name, float cur, float max);
    void SetProgress(float cur, float max);
    void StopAnimal();
    void KillAnimal();
    void KillNormal();
    void ClearView();

    // The interrupt look is running.
    bool Interrupted() const { return _colorTw.IsActive(); }
    Image* FillImage();

    static void RegisterType();

  protected:
    void Start() override { SetShowSlider(false); }
    void OnDestroy() override;

  private:
    Tweener _normalTw;
    Tweener _colorTw;
    Tweener _punchTw;
    Color _imgColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _haveColor = false;
    Image* _img = nullptr;
};

}  // namespace naval
