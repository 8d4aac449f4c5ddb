#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class CanvasGroup;

// Fades a panel's group opacity in when enabled and out on request, with an
// event at the end of each fade. A fade-in and a fade-out are separate
// routines; starting one does not stop the other.
class AnimaColorA final : public Component {
  public:
    bool isOpenAnima = true;
    float animaSpeed = 1.0f;
    float colorAValue = 0.0f;
    UiEvent<> onOpen;
    UiEvent<> onClose;
    CanvasGroup* canvasGroup = nullptr;

    void ColorAnimaOpen();
    void ColorAnimaOpen1();
    void ColorAnimaClose();
    void Init_CanvasGroupAlpha(float fValue);

    static void RegisterType();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Coroutine UiShow();
    Coroutine UiClose();
    CoroutineId show_ = 0;
    CoroutineId close_ = 0;
};

}  // namespace naval
