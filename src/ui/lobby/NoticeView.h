/*
 * Holds the notice's control pointers together with the state of its height animation, which
 * Update advances each frame.
 */
#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class RectTransform;
class Text;

// The server notice in a panel whose height opens and shuts.
class NoticeView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NoticeView";

    GameObject* CloseBtn = nullptr;
    GameObject* MaskBtn = nullptr;
    Text* Content = nullptr;
    // The rectangle whose height is animated; without it the animation calls do nothing.
    RectTransform* Mask = nullptr;
    static constexpr float MaxY = 880.0f;
    static constexpr float MinY = 0.0f;

    void Init();
    void ToPlayAnim(bool show);
    void PlayAnim();
    void Show() { ToPlayAnim(true); }
    void Hide() { ToPlayAnim(false); }
    bool animating() const { return _runAnim; }

    static void RegisterType();

  protected:
    void Update() override { PlayAnim(); }

  private:
    bool _runAnim = false;
    // The current height, not the starting one: PlayAnim moves it every frame.
    float _fromY = 0.0f;
    float _toY = 0.0f;
    // Multiplied by the frame time to give the share of the remaining distance covered.
    float _speed = 15.0f;
};

}  // namespace naval
