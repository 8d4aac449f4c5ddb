#pragma once

#include <functional>

#include "platform/engine/Vector3.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RaycastFilter.h"
#include "ui/guide/windows/GuideUpRelay.h"

namespace naval {

class RectTransform;
class Transform;

// The highlight's cover: its whole rectangle with a rectangular hole over
// one control. Touches pass only inside the hole, to the control beneath;
// releasing the finger on the control ends the highlight step.
class GuideHighlightMask final : public Graphic, public ICanvasRaycastFilter {
  public:
    using FinishDelegate = std::function<void(int eventId)>;

    static constexpr const char* kHintTemplate = "Effects/NoviceGuide/E_UI_dianjitishi";

    RectTransform* _target = nullptr;
    Vector3 _targetMin{};
    Vector3 _targetMax{};
    bool _canRefresh = true;
    Transform* _cacheTrans = nullptr;
    // The pointing hint.
    Transform* Jt = nullptr;
    FinishDelegate pFinishDelegate;
    int EventId = -1;

    // Highlights the control for the step of that event. Targeting the same
    // control again only refreshes: one release ends one step.
    void SetTarget(RectTransform* target, int eventId);
    void _RefreshView();
    void _SetTarget(Vector3 min, Vector3 max);
    void SetJTPos();
    // The control's pointer-up.
    void Over(GameObject* control);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Component* eventCamera) override;
    // Whether the hole is listening on a control.
    bool listening() const { return relay_ != nullptr; }

    static void RegisterType();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    void StopListening();

    GuideUpRelay* relay_ = nullptr;
    GuideUpRelay::Id relayId_ = 0;
};

}  // namespace naval
