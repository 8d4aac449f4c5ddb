#pragma once

// The fog of war of one battle scene: owns the fog core (its worker is joined
// when the scene goes), steps it once per rendered frame, hands each new
// texture to the overlay, and keeps the revealers of vision eyes. It answers
// the simulation's view questions (IVisionView, IMonsterAreaFog) with view
// state only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/objects/vision/IVisionView.h"
#include "platform/engine/Component.h"
#include "platform/fog/FogCore.h"

namespace naval {

class FOWRevealer;
class GameObject;
class MapWalls;
class WarRole;

// Where the fog texture goes to be drawn over the sea (the renderer's overlay).
class IFogOverlay {
  public:
    virtual ~IFogOverlay() = default;
    // cells x cells RGBA8 over the world square from (originX, originZ) of edge worldSize.
    virtual void Upload(const std::vector<uint8_t>& rgba, int cells, float originX, float originZ,
                        float worldSize) = 0;
};

class BattleFog final : public Component, public IVisionView, public IMonsterAreaFog {
  public:
    // The fog of the scene; none without one.
    static BattleFog* Current();
    // Settings for the current war level's map (the whole map, 2 cells per world unit up to 256).
    static FogSettings SettingsForLevel();
    // Tests make the core run its passes inline.
    static bool& Threaded();
    // The cells whose centres lie in an island or the border (they block sight).
    static std::vector<uint8_t> BlockersFrom(const MapWalls& walls, const FogSettings& settings);
    // A role's revealer at its creation and revival: own-camp roles reveal 20 units around them
    // (monsters with a mask computed once), others never.
    static void InitRoleRevealer(WarRole& role);
    // Its death: the record leaves the core until the role revives.
    static void ClearRoleRevealer(WarRole& role);

    FogCore* core() const { return core_.get(); }
    // The overlay gets the last published texture at the next frame, then each new one.
    void SetOverlay(IFogOverlay* overlay) {
        overlay_ = overlay;
        uploaded_ = 0;
    }
    FOWRevealer* EyeRevealerOf(int32_t index) const;

    void EyeCreated(int32_t index, float x, float y, float z, float range) override;
    void EyeRevealer(int32_t index, bool on) override;
    void EyeRemoved(int32_t index) override;
    bool IsVisible(float x, float y, float z) const override;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<FogCore> core_;
    IFogOverlay* overlay_ = nullptr;
    uint64_t uploaded_ = 0;
    std::map<int32_t, GameObject*> eyes_;
};

}  // namespace naval
