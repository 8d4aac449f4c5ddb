#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;

// Snaps a vertical list so that one child sits at the top centre: at a drag's
// end the nearest child, or the child asked for; a highlight follows it.
class CenterOnChild final : public Component, public IDragHandler, public IEndDragHandler {
  public:
    UiEvent<GameObject*> onCenter;
    ScrollRect* _scrollView = nullptr;
    RectTransform* _container = nullptr;
    std::vector<float> _childrenPos;
    float _targetPos = 0.0f;
    bool _centering = false;
    GridLayoutGroup* grid = nullptr;
    GameObject* SelectScenode = nullptr;
    GameObject* CenterChild = nullptr;
    bool EnableSelectFollow = true;
    int childIndex = 0;

    void Init(int count);
    void MoveTo(int index);
    void SetY(float y);
    float FindClosestPos(float y);
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void RegisterType();

  protected:
    void Awake() override;

  private:
    bool HasActiveFirstChild() const;
    void TweenTo(float y);
    void FollowSelect();
    Tweener tween_, select_;
};

}  // namespace naval
