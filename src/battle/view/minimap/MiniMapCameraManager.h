#pragma once

// Looking around the battlefield from the minimap: dragging on the small
// minimap, or sliding the first finger in the upper-right quarter of the
// screen, moves a watch rectangle on the minimap and detaches the battle
// camera to the matching world point until the finger is lifted.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class GameObject;
class MiniMapView;
class RectTransform;

class MiniMapCameraManager final : public Component,
                                   public IPointerDownHandler,
                                   public IDragHandler,
                                   public IPointerUpHandler,
                                   public IEndDragHandler {
  public:
    static constexpr float kFreeLookStep = 7.0f;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void InitWathRect();
    void InitSelfRoleWatchRectPos();
    void MoveWatchRectAndCamera();
    void OnDragFunc(Vector2 screen);
    Vector3 MouseUguiPoslimit(Vector3 p) const;
    bool InRightUPRect(Vector2 screen, bool overControl);
    // One frame of the finger free look (the first touch only).
    void PhoneRightUPRect();
    // The step of a finger movement of (dx, dy) pixels in one frame.
    static Vector2 FreeLookStep(Vector2 delta);

    Vector3 mapSize;
    Vector3 mapOrigin;
    Vector2 miniMapSize;
    float halfMiniSize_x = 0.0f;
    float halfMiniSize_y = 0.0f;
    float Sw = 0.0f;
    float Sh = 0.0f;
    GameObject* watchRectSprite = nullptr;
    float watchRect_w = 0.0f;
    float watchRect_h = 0.0f;
    Vector3 watchRectPos;
    Component* _uiCamera = nullptr;
    bool bDrag = false;
    bool bSDrag = false;
    Vector3 movePos;
    // Registry index of the local player's role, taken once at start; -1 none.
    int32_t SelfRole = -1;

  protected:
    void Start() override;
    void Update() override { PhoneRightUPRect(); }

  private:
    MiniMapView* View() const;
    RectTransform* MapImage() const;
    void Release();
};

}  // namespace naval
