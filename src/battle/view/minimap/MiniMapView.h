#pragma once

// The minimap window: draws the icons the minimap model asks for (one per
// element id), switches between the small and the big style, and shows the
// map picture of the war level. Its pool and camera components sit on the
// same object. View state only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/windows/WindowView.h"
#include "battle/view/minimap/MiniMapController.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class Image;
class MiniMapPoolManager;
class Transform;

class MiniMapView final : public WindowView, public IMiniMapWindow {
  public:
    static constexpr const char* kViewClassName = "MiniMapView";
    enum class Style : int32_t { Big = 0, Small = 1 };

    // The initialised window; none once it has gone.
    static MiniMapView* Instance() { return instance; }
    // The world extent of the war level's map: (w x sx, 1, h x sz), (257, 1, 160) without a
    // usable row.
    static Vector3 GetTerrainSize();
    // Registers the view and pool types for templates and the window class.
    static void RegisterType();

    void init();
    void SmallFunc();
    void BigFunc();
    void ChangMapImgFromWarlevel();
    void MoveElementIcon(int32_t id, float x, float z);
    Transform* IconOf(int32_t id) const;
    // The zoom button's place is sent here (the signal bridge in the app).
    static std::function<void(Vector3)>& ZoomSignal();

    // What the controller asks of the window.
    bool CreateElementIcon(int32_t id, MiniMapElementIconType type) override;
    void UpdateElementIcon(int32_t id, MiniMapElementIconType type) override;
    void DestroyElementIcon(int32_t id) override;
    bool HasElementIcon(int32_t id) const override { return elementIconDict.count(id) != 0; }
    void SetElementIconPosition(int32_t id, Vector3 local) override;
    Vector3 MapSize() const override { return mapSize; }
    Vector2 MiniMapSize() const override { return miniMapSize; }
    Vector3 MapOrigin() const override { return mapOrigin; }

    std::unique_ptr<MiniMapController> controller;
    MiniMapPoolManager* poolManager = nullptr;
    Transform* elementIconParent = nullptr;
    Transform* HeroIconParent = nullptr;
    Transform* SizeBtnPos = nullptr;
    Image* mapImg = nullptr;
    // Each icon with the type it was taken for.
    struct Icon {
        GameObject* object = nullptr;
        MiniMapElementIconType type = MiniMapElementIconType::Empty;
    };
    std::map<int32_t, Icon> elementIconDict;
    Vector3 mapSize{30.0f, 1.0f, 30.0f};
    // The terrain's corner sits at the world origin: the map spans (0, 0) .. (mapSize.x, mapSize.z).
    Vector3 mapOrigin{0.0f, 0.0f, 0.0f};
    Vector2 miniMapSize;
    Vector3 vScale{1.0f, 1.0f, 1.0f};
    Style style = Style::Small;
    static inline const char* const MapImagName[] = {"map1", "map2", "map3"};

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // The zoom button's place is sent (with the style, and when the anchor moves).
    void SendZoomPlace();

    static inline MiniMapView* instance = nullptr;
    std::optional<Vector3> zoomSent_;
};

}  // namespace naval
