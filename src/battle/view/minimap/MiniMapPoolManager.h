#pragma once

// The icon pool of the minimap window: per icon type a short idle list of
// inactive icon objects made from "UI/Prefab/MiniMap/" templates, and the
// picture each icon shows (hero portraits for the hero types).

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class MiniMapView;

class MiniMapPoolManager final : public Component {
  public:
    static constexpr const char* MiniIconPath = "UI/Prefab/MiniMap/";
    static constexpr const char* MiniAtlasPath = "MiniMap";
    static constexpr const char* TouXiangAtlasPath = "TouXiang";
    static constexpr int memoryCount = 3;
    static constexpr int kTypes = 20;

    // Template name, lifetime (ms, -1 for ever) and picture of an icon type.
    static const std::string& TemplateOf(MiniMapElementIconType type);
    static int32_t IconTypeTime(MiniMapElementIconType type);
    static const std::string& PictureOf(MiniMapElementIconType type);

    void Init();
    // An inactive icon of the type for the id; none for Empty or without a template.
    GameObject* TakeObject(int32_t id, MiniMapElementIconType type);
    void ReleaseObject(MiniMapElementIconType type, GameObject* object);
    void ReleaseAllObject();
    void SetHeroIcon(MiniMapElementIconType type, GameObject* object, int32_t id);
    void ResetOrder(GameObject* object);
    size_t IdleCount(MiniMapElementIconType type) const;

    MiniMapView* view = nullptr;

  protected:
    void Awake() override { Init(); }

  private:
    std::array<std::deque<GameObject*>, kTypes> unusedPoolDict;
};

}  // namespace naval
