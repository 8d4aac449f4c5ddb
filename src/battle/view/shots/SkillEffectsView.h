#pragma once

// What skills and buffs show beside the roles' own effects (ISkillEffectsView):
// the sea mine's flying and landed models and its blast, a blink's flashes
// (table effects), a boarding's interface effects, a devoured soul's flight
// and the effect that follows a hit volume. It lives on a scene object of the
// battle scene, installs itself when it wakes and puts the silent view back
// when it goes.

#include <map>
#include <string>

#include "battle/actions/units/ISkillEffectsView.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;

class SkillEffectsView final : public Component, public ISkillEffectsView {
  public:
    static constexpr std::string_view FlyingMine = "Model/Unit/Protuct_ShuiLei_0";
    static constexpr std::string_view LandedMine = "Model/Unit/Protuct_ShuiLei_1";
    static constexpr std::string_view MineBlastEffect = "Unit_1004_3_02";

    void MineFlying(const Mine& mine, Vector2d from, Vector2d to, float step) override;
    void MineLanded(const Mine& mine, Vector2d at, FInt yaw) override;
    void MineBlast(const Mine& mine) override;
    void MineGone(const Mine& mine) override;
    void TableEffect(const Unit& unit, int32_t effectId) override;
    void BoardEffects(const Unit& owner, const std::vector<std::string_view>& names, int32_t skillId,
                      Vector2d at) override;
    void GhostFlight(const Unit& victim, const Unit& devourer, std::string_view name) override;
    void RelationEffect(const HitDefinition& hit, const Unit& owner, std::string_view name) override;
    void HitVolumeEnded(const HitDefinition& hit) override;

    // What a mine shows now (tests): its flying and its landed model, null when none.
    const GameObject* FlyingModel(const Mine& mine) const;
    const GameObject* LandedModel(const Mine& mine) const;
    // The effect following a hit volume, null when none.
    const GameObject* Following(const HitDefinition& hit) const;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct MineLook {
        GameObject* flying = nullptr;
        GameObject* landed = nullptr;
    };
    void Place(GameObject* holder, const HitDefinition& hit) const;
    GameObject* Make(std::string_view path, const std::string& what);

    // Keyed by the simulation's objects, which call MineGone and HitVolumeEnded before they go;
    // only ever looked up, never walked for anything the battle reads.
    std::map<const Mine*, MineLook> mines_;
    std::map<const HitDefinition*, GameObject*> following_;
    std::map<std::string, bool, std::less<>> reported_;
    GameObject* root_ = nullptr;
};

}  // namespace naval
