/*
 * Declares the component that owns the lookup from building id to overlay; callers reach it
 * through Instance() and address a building by its id alone.
 */
#pragma once

#include <map>

#include "foundation/tables/Building.h"
#include "platform/engine/Component.h"

namespace naval {

class ModelButtonUI;

// The screen overlays of the buildings (name plate, upgrade sign, level), one per building id.
class ModelButtonUIControl final : public Component {
  public:
    ~ModelButtonUIControl() override;
    // Null before the first Awake and after that control is destroyed, so callers have to check
    // it.
    static ModelButtonUIControl* Instance() { return msInstance; }

    void InitBuildInfo(GameObject* anchor, const Building& row);
    void SetUpgrade(int buildId, bool show, bool canUpgrade);
    void SetLevel(int buildId, bool show, int nowLv, int toLv);
    void ChangeUIState(bool show);
    // Returns null for an id that InitBuildInfo has not set up.
    ModelButtonUI* Overlay(int buildId) const;

    static constexpr const char* kOverlayTemplate = "UI/Prefab/MainMenu/ModelBtnUI";
    static void RegisterType();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline ModelButtonUIControl* msInstance = nullptr;
    // Keyed by Building::ID. The overlays' objects are instantiated under this control's
    // transform; the map holds plain pointers and deletes nothing.
    std::map<int, ModelButtonUI*> _uiList;
};

}  // namespace naval
