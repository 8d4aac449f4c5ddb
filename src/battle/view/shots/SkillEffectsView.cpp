/*
 * Turns calls from the battle into models and effects in the scene, and hands nothing back that
 * the battle reads. Mine models and the holders of following effects hang under one root made in
 * Awake, and two maps find them by the address of the mine or hit volume they belong to. Mines
 * move only when the battle calls, while the holders are placed again in LateUpdate. Blasts, table
 * effects, boarding effects and ghosts go to other effect managers or roots and are not tracked
 * here. Once the root is gone, no new model or holder is made.
 */
#include "battle/view/shots/SkillEffectsView.h"

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/records/AttackDefRecords.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/view/shots/ViewRoot.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/UnitEff.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"

namespace naval {

namespace {

// Start and goal of a flight both use this height, so the mine flies level and its step is spent
// wholly across the water.
constexpr float kFlightHeight = 1.0f;

// The battle's plane is x and y, the scene's water is x and z: (3, 8) at height 1 becomes (3, 1,
// 8).
Vector3 OnWater(Vector2d p, float height) {
    return Vector3(p.x.ToFloat(), height, p.y.ToFloat());
}

// Null when the unit has no scene object; callers then skip the effect or use a fallback.
Transform* ModelOf(const Unit& unit) {
    GameObject* go = unit.UScenode();
    return go != nullptr ? go->transform() : nullptr;
}

}  // namespace

void SkillEffectsView::Awake() {
    // Runs when the root is destroyed ahead of this view. The models go with their parent, so the
    // pointers are only dropped, not destroyed again.
    root_ = ViewRoot::Create("SkillObjects", [this] {
        mines_.clear();
        following_.clear();
        root_ = nullptr;
    });
    ISkillEffectsView::Install(this);
}

void SkillEffectsView::OnDestroy() {
    // Another view may have been installed since; only this one's own registration is taken back.
    if (&ISkillEffectsView::Current() == this) ISkillEffectsView::Install(nullptr);
    mines_.clear();
    following_.clear();
    if (root_ != nullptr) {
        // Must come before the root is destroyed, or its end would call back into this view
        // through the captured pointer.
        root_->GetComponent<ViewRoot>()->Release();
        Object::Destroy(root_);
    }
    root_ = nullptr;
}

GameObject* SkillEffectsView::Make(std::string_view path, const std::string& what) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return nullptr;
    const GameObject* proto = CommonFunc::LoadResources(path);
    if (proto == nullptr) {
        // The insertion succeeds only the first time, so a missing model is warned of once even
        // though MineFlying tries again on every call.
        if (reported_.emplace(std::string(path), true).second)
            Debug::LogWarning("SkillEffectsView: no " + what + " \"" + std::string(path) + "\"");
        return nullptr;
    }
    return Template::Instantiate(proto, root_->transform());
}

// ---- The sea mine ---------------------------------------------------------------------------

void SkillEffectsView::MineFlying(const Mine& mine, Vector2d from, Vector2d to, float step) {
    MineLook& look = mines_[&mine];
    // The start point counts only in the call that makes the model; later calls go on from where
    // the model stands. A mine that has landed gets no second flying model.
    if (look.flying == nullptr && look.landed == nullptr) {
        look.flying = Make(FlyingMine, "mine model");
        if (look.flying != nullptr) look.flying->transform()->SetPosition(OnWater(from, kFlightHeight));
    }
    if (look.flying == nullptr) return;
    Transform* t = look.flying->transform();
    const Vector3 goal = OnWater(to, kFlightHeight);
    const Vector3 d = goal - t->position();
    const float length = d.magnitude();
    // With 6 left and a step of 2 the model moves a third of the way; with 1 left it is set
    // exactly on the goal, so it never overshoots. The zero test keeps the division from a zero
    // length.
    t->SetPosition(length <= step || length <= 0.0f ? goal : t->position() + d * (step / length));
}

void SkillEffectsView::MineLanded(const Mine& mine, Vector2d at, FInt yaw) {
    MineLook& look = mines_[&mine];
    // Clearing the pointer after destroying lets a repeated landing simply move the landed model.
    // A mine that was never seen flying also lands, as the lookup makes its entry.
    if (look.flying != nullptr) Object::Destroy(look.flying);
    look.flying = nullptr;
    if (look.landed == nullptr) look.landed = Make(LandedMine, "mine model");
    if (look.landed == nullptr) return;
    look.landed->transform()->SetPosition(OnWater(at, 0.0f));
    look.landed->transform()->SetEulerAngles(Vector3(0.0f, yaw.ToFloat(), 0.0f));
}

void SkillEffectsView::MineBlast(const Mine& mine) {
    // Looked up without adding, so a blast leaves no entry behind for a mine that has none.
    auto it = mines_.find(&mine);
    const GameObject* landed = it != mines_.end() ? it->second.landed : nullptr;
    const std::string path = "Effects/" + std::string(MineBlastEffect);
    const GameObject* proto = CommonFunc::LoadResources(path);
    if (proto == nullptr) {
        Debug::LogError("特效资源未找到: [" + std::string(MineBlastEffect) + "]");
        return;
    }
    // Where the landed model lies; a mine without one blasts nowhere to be seen.
    if (landed == nullptr) return;
    // Parented to the effect root rather than to the mine's model, so the blast plays on when
    // MineGone removes that model.
    GameObject* blast = Template::Instantiate(proto, landed->transform()->position(),
                                              landed->transform()->rotation(), UnitEffManager::EffectRoot());
    if (blast != nullptr) PlayEffectObject(blast);
}

void SkillEffectsView::MineGone(const Mine& mine) {
    auto it = mines_.find(&mine);
    if (it == mines_.end()) return;
    if (it->second.flying != nullptr) Object::Destroy(it->second.flying);
    if (it->second.landed != nullptr) Object::Destroy(it->second.landed);
    // The key is an address: a later mine at the same address would otherwise inherit pointers to
    // destroyed models.
    mines_.erase(it);
}

const GameObject* SkillEffectsView::FlyingModel(const Mine& mine) const {
    auto it = mines_.find(&mine);
    return it != mines_.end() ? it->second.flying : nullptr;
}

const GameObject* SkillEffectsView::LandedModel(const Mine& mine) const {
    auto it = mines_.find(&mine);
    return it != mines_.end() ? it->second.landed : nullptr;
}

// ---- Buff looks -----------------------------------------------------------------------------

void SkillEffectsView::TableEffect(const Unit& unit, int32_t effectId) {
    if (Transform* at = ModelOf(unit)) IBattleEffects::Current().CreatEffect(at, effectId, 1.0f, 1.0f, 1.0f);
}

void SkillEffectsView::BoardEffects(const Unit& owner, const std::vector<std::string_view>& names,
                                    int32_t skillId, Vector2d at) {
    const IUnitRole* role = owner.WarRole();
    GameObject* ui = GameObject::Find("UIBattle");
    if (role == nullptr || ui == nullptr) return;
    for (const std::string_view name : names) {
        UnitFX* fx = EffectManager::Instance().Add(role->GetRoleIndex(), name, skillId);
        // One effect that cannot be had does not stop the remaining names.
        if (fx == nullptr) continue;
        // Placed over the battle point on the interface, every frame.
        fx->type = UnitFXType::UI;
        fx->Init(OnWater(at, 0.0f), ui->transform(), false, true);
    }
}

void SkillEffectsView::GhostFlight(const Unit& victim, const Unit& devourer, std::string_view name) {
    Transform* from = ModelOf(victim);
    Transform* to = ModelOf(devourer);
    // Checked before an effect is requested, so none is taken for a flight lacking either end.
    if (from == nullptr || to == nullptr || UnitEffManager::Instance == nullptr) return;
    if (UnitEff* ghost = UnitEffManager::Instance->GetEff(name)) ghost->SetMove(from, to);
}

// ---- Hit volumes ----------------------------------------------------------------------------

void SkillEffectsView::Place(GameObject* holder, const HitDefinition& hit) const {
    if (hit.data == nullptr) return;
    const auto shape = hit.data->framType;
    if (shape != TAction::HitDefnitionFramType::CuboidType &&
        shape != TAction::HitDefnitionFramType::CylinderType)
        return;
    holder->transform()->SetPosition(OnWater(hit.cacheTransform.Position, hit.offsetY));
}

void SkillEffectsView::RelationEffect(const HitDefinition& hit, const Unit& owner, std::string_view name) {
    // Ends an effect already following this volume; overwriting its map entry would leave the old
    // holder in the scene with nothing to remove it.
    HitVolumeEnded(hit);
    if (root_ == nullptr) return;
    // A holder of our own: the effect's copy may end itself, the holder goes with the volume.
    GameObject* holder = GameObject::Create("Follow_" + std::string(name), root_->transform());
    Transform* model = ModelOf(owner);
    if (model != nullptr) holder->transform()->SetPosition(model->position());
    // Only the heading is taken over, so a pitching or rolling ship does not tilt the effect.
    holder->transform()->SetEulerAngles(
        Vector3(0.0f, model != nullptr ? model->eulerAngles().y : 0.0f, 0.0f));
    if (const GameObject* proto = CommonFunc::LoadResources("Effects/" + std::string(name))) {
        if (GameObject* copy = Template::Instantiate(proto, holder->transform())) PlayEffectObject(copy);
    } else if (reported_.emplace(std::string(name), true).second) {
        Debug::LogWarning("SkillEffectsView: no effect template \"Effects/" + std::string(name) + "\"");
    }
    // Replaces the owner's position at once for cuboid and cylinder volumes, without waiting for
    // LateUpdate.
    Place(holder, hit);
    following_[&hit] = holder;
}

void SkillEffectsView::HitVolumeEnded(const HitDefinition& hit) {
    auto it = following_.find(&hit);
    if (it == following_.end()) return;
    // The effect's copy is a child of the holder and goes with it.
    Object::Destroy(it->second);
    following_.erase(it);
}

const GameObject* SkillEffectsView::Following(const HitDefinition& hit) const {
    auto it = following_.find(&hit);
    return it != following_.end() ? it->second : nullptr;
}

void SkillEffectsView::LateUpdate() {
    // Reads through the key itself, so a volume must be reported to HitVolumeEnded before it is
    // destroyed.
    for (const auto& [hit, holder] : following_) Place(holder, *hit);
}

}  // namespace naval
