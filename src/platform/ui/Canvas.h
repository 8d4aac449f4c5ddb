#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComponentIndex.h"
#include "platform/ui/Rect.h"

namespace naval {

class Canvas;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// One graphic in drawing order, with what its parents add: the canvas-group
// alpha and the clipping rectangle (in screen space) of its rectangle masks.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;
    Canvas* rootCanvas = nullptr;
    // The graphic's world pose and its rectangle (empty without one), formed on the way down.
    Transform::Pose world{};
    Rect rect{};
};

// A surface that interface graphics are drawn on. A root canvas in screen
// space covers the screen: its rectangle is the screen size divided by the
// scale factor (from a CanvasScaler on it), and world space on it is screen
// pixels. A nested canvas with overrideSorting draws in its own sorting
// order; otherwise it draws with its parent.
class Canvas final : public Component, private Indexed<Canvas> {
  public:
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // The camera component drawing a camera-space or world-space canvas.
    Component* worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Component* camera) { worldCamera_ = camera; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas draws in: its own when it sorts separately, else its parent canvas's.
    int EffectiveSortingOrder() const;

    // Root canvases placed over the screen, their layouts rebuilt.
    static void ForceUpdateCanvases();
    // Every active canvas, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // Graphics of every active screen-space canvas in drawing order (back to front).
    static void CollectDrawList(std::vector<UiDrawItem>& out);
    // Graphics under a screen point, front first (raycast targets only, masks and groups applied).
    static void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out);

    static void RegisterType();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PlaceOnScreen();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Component* worldCamera_ = nullptr;
    float scaleFactor_ = 1.0f;
};

}  // namespace naval
