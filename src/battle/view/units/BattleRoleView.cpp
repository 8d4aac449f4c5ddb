/*
 * Keeps one view entry per role index and passes the simulation's view calls on to that entry's
 * visual and effect modules. Calls that act on a role go through Look, which on first use makes
 * the entry, dresses the model and collects its effects. The const position and camera queries go
 * through Find, which makes nothing. An entry holds only while the role still has the object it
 * was made for, so Look, Find and the LateUpdate sweep all compare that pointer. The CanShowEff
 * tests use no entry, just the main camera and the local hero's state.
 */
#include "battle/view/units/BattleRoleView.h"

#include "battle/actions/units/Unit.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/ModelAnimator.h"
#include "battle/view/units/ModelLooks.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"

namespace naval {

namespace {

// ModelView moves a hidden model to this layer and a shown one back to layer 0.
constexpr int kHiddenLayer = 8;

struct Part {
    const char* mesh;
    Vector3 position;
    Vector3 scale;
    bool campColoured;
    Color color;
};

const Color kSail{0.93f, 0.91f, 0.84f, 1.0f};
const Color kWood{0.45f, 0.3f, 0.18f, 1.0f};
const Color kStone{0.55f, 0.55f, 0.58f, 1.0f};
const Color kNeutral{0.35f, 0.5f, 0.3f, 1.0f};

// Positions are the centres of the parts. The base's lower cube at y 2 with height 4 spans 0 to 4,
// and the upper one at y 5 with height 2 rests on it from 4 to 6.
std::vector<Part> HullFor(const Unit& unit) {
    switch (unit.MainType()) {
        case UnitMainType::Hero:
            return {{"Cube", {0, 0.5f, 0}, {1.8f, 1.0f, 5.0f}, true, {}},
                    {"Cube", {0, 1.3f, -1.2f}, {1.2f, 0.8f, 1.4f}, false, kWood},
                    {"Cylinder", {0, 2.6f, 0.4f}, {0.16f, 1.6f, 0.16f}, false, kWood},
                    {"Cube", {0, 2.9f, 0.5f}, {2.6f, 1.8f, 0.08f}, true, {}}};
        case UnitMainType::Soldier:
            return {{"Cube", {0, 0.35f, 0}, {1.1f, 0.7f, 2.8f}, true, {}},
                    {"Cylinder", {0, 1.6f, 0}, {0.1f, 1.0f, 0.1f}, false, kWood},
                    {"Cube", {0, 1.8f, 0.05f}, {1.4f, 1.0f, 0.06f}, false, kSail}};
        case UnitMainType::Architecture:
            if (unit.SubType() == UnitSubType::Base)
                return {{"Cube", {0, 2.0f, 0}, {9.0f, 4.0f, 9.0f}, false, kStone},
                        {"Cube", {0, 5.0f, 0}, {5.0f, 2.0f, 5.0f}, true, {}}};
            if (unit.SubType() == UnitSubType::Fountain)
                return {{"Cylinder", {0, 0.1f, 0}, {6.0f, 0.1f, 6.0f}, true, {}}};
            // Buildings that are neither base nor fountain share this tower shape.
            return {{"Cylinder", {0, 3.0f, 0}, {1.6f, 3.0f, 1.6f}, false, kStone},
                    {"Cube", {0, 6.5f, 0}, {2.4f, 1.0f, 2.4f}, true, {}}};
        case UnitMainType::Wild:
            return {{"Sphere", {0, 0.8f, 0}, {3.0f, 1.6f, 3.0f}, false, kNeutral},
                    {"Sphere", {0, 1.6f, 1.2f}, {1.2f, 1.0f, 1.2f}, false, kNeutral}};
        default:
            return {};
    }
}

void AddHull(GameObject* body, const Unit& unit) {
    GameObject* hull = GameObject::Create("Hull", body->transform());
    int n = 0;
    for (const Part& p : HullFor(unit)) {
        GameObject* go = GameObject::Create("HullPart" + std::to_string(n++), hull->transform());
        go->transform()->SetLocalPosition(p.position);
        go->transform()->SetLocalScale(p.scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Primitive(p.mesh);
        if (r->material() != nullptr) r->material()->SetColor(p.color);
        // Only the component is added here; the side is passed in later by ChangeMesh, as the role
        // may not know it yet.
        if (p.campColoured) go->AddComponent<CampRenderSetLook>()->HasNeutral = true;
    }
}

// Ships fade into stealth and take the ghost and invincible looks, over the body of a model
// (the stand-in hull): the anchors and effects beside it keep their own materials.
void AddShipLooks(GameObject* model, const Unit& unit) {
    if (unit.MainType() != UnitMainType::Hero && unit.MainType() != UnitMainType::Soldier) return;
    if (model->GetComponentInChildren<GhostView>(true) != nullptr) return;
    GameObject* hull = CommonFunc::GetScenodeByName(model, "Body");
    if (hull == nullptr) hull = CommonFunc::GetScenodeByName(model, "Hull");
    if (hull == nullptr) return;
    hull->AddComponent<GhostViewLook>()->InvincibleMaterial = "Invincible";
    hull->AddComponent<ModelInvisibleLook>();
}

// The role's own model, never its object's first child: effects hang on the role's object beside
// the model, and after a ship change the new model comes after them.
GameObject* ModelOf(const WarRole& role) {
    // The model is read only while the role's object exists. Callers take null as nothing to show.
    return role.RoleObject() != nullptr ? role.m_RoleObj : nullptr;
}

}  // namespace

// Runs when an entry is made and again on each InitEffect, so a hull that waited for the unit's
// kind is added by a later call. The clips, the anchor and the animator are each added only if the
// model has none.
void BattleRoleView::Dress(const WarRole& role) {
    GameObject* model = ModelOf(role);
    if (model == nullptr) return;
    const Unit* unit = role.GetUnit();
    // The hull, clips and anchor hang on "Model_P" where the model has one. The ModelAnimator goes
    // on the model itself, because Animations looks for it there and not in the children.
    GameObject* body = CommonFunc::GetScenodeByName(model, "Model_P");
    if (body == nullptr) body = model;
    // Each part once; the hull waits until the unit knows its kind.
    if (unit != nullptr && unit->MainType() != UnitMainType::None &&
        model->GetComponentInChildren<MeshRenderer>(true) == nullptr)
        AddHull(body, *unit);
    if (unit != nullptr) AddShipLooks(model, *unit);
    // The unit colours the camp parts of models below 1000 when it starts; the stand-in hulls of
    // every ship take their side's colours too, once the role knows its side.
    if (GameObject* hull = CommonFunc::GetScenodeByName(model, "Hull")) {
        std::vector<CampRenderSetLook*> parts;
        hull->GetComponentsInChildren<CampRenderSetLook>(parts, true);
        for (CampRenderSetLook* part : parts) part->ChangeMesh(role.Own());
    }
    if (model->GetComponentInChildren<Animation>(true) == nullptr) {
        auto* clips = body->AddComponent<Animation>();
        Animation::ParseClips(ModelAnimator::DefaultClips(), clips->clips);
    }
    if (CommonFunc::GetScenodeByName(model, "EffPos") == nullptr) {
        GameObject* anchor = GameObject::Create("EffPos", body->transform());
        anchor->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    }
    if (model->GetComponent<ModelAnimator>() == nullptr) model->AddComponent<ModelAnimator>();
}

void BattleRoleView::Awake() {
    // The hook is read once, here, so a wrapper must set InstallAs before this component wakes.
    if (InstallAs != nullptr)
        InstallAs(this);
    else
        IRoleView::Install(this);
}

void BattleRoleView::OnDestroy() {
    // Without a hook, the silent view is restored only if this view is still the installed one; a
    // view that has since taken its place stays.
    if (LeaveAs != nullptr)
        LeaveAs(this);
    else if (&IRoleView::Current() == this)
        IRoleView::Install(nullptr);
    roles_.clear();
    mirrors_.Clear();
    // The named effects belong to the battle scene that goes now.
    EffectManager::Clear();
}

void BattleRoleView::LateUpdate() {
    // Views of roles that left the registry go.
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    for (auto it = roles_.begin(); it != roles_.end();) {
        const WarRole* role = registry != nullptr ? registry->GetWarRole(it->first) : nullptr;
        // Without a registry every role counts as gone, so all entries are dropped. A role whose
        // object was replaced loses its entry too, and the next Look builds a new one.
        if (role == nullptr || role->RoleObject() != it->second.roleObject) {
            mirrors_.Release(it->first);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            // The marker is released first, while the index can still be read.
            it = roles_.erase(it);
        } else {
            ++it;
        }
    }
}

// The returned reference stays valid while other roles are added or removed, as map nodes do not
// move; it ends when this role's own entry is erased.
BattleRoleView::Entry& BattleRoleView::Look(const WarRole& role) {
    const int32_t index = role.GetRoleIndex();
    auto it = roles_.find(index);
    // The same index with another object means the entry is stale: its marker and modules go
    // before new ones are made. A new model under the same object does not count as stale.
    if (it != roles_.end() && it->second.roleObject != role.RoleObject()) {
        mirrors_.Release(index);
        roles_.erase(it);
        it = roles_.end();
    }
    if (it == roles_.end()) {
        it =
            roles_.emplace(index, Entry{role.RoleObject(), VisualModule1(index), EffectModule1(index)}).first;
        // Dressing comes first, so the effects are collected from a model that already has its
        // hull and anchor.
        Dress(role);
        // A role made before the view came has its ship effects collected now.
        it->second.effects.Init(role);
    }
    return it->second;
}

const BattleRoleView::Entry* BattleRoleView::Find(const WarRole& role) const {
    auto it = roles_.find(role.GetRoleIndex());
    return it != roles_.end() && it->second.roleObject == role.RoleObject() ? &it->second : nullptr;
}

// Looks up by index alone, without the object check of Find. The pointer lasts only until the
// entry is erased.
const VisualModule1* BattleRoleView::Visual(int32_t roleIndex) const {
    auto it = roles_.find(roleIndex);
    return it != roles_.end() ? &it->second.visual : nullptr;
}

const EffectModule1* BattleRoleView::Effects(int32_t roleIndex) const {
    auto it = roles_.find(roleIndex);
    return it != roles_.end() ? &it->second.effects : nullptr;
}

bool BattleRoleView::HasUiCamera() {
    // The search by name runs on the first call of a frame and its result serves every role. A
    // camera that comes or goes later in that frame is noticed in the next one.
    if (uiCameraFrame_ != Time::frameCount()) {
        uiCameraFrame_ = Time::frameCount();
        uiCamera_ = GameObject::Find("UICamera") != nullptr;
    }
    return uiCamera_;
}

bool BattleRoleView::RefreshVisualState(WarRole& role) {
    Entry& e = Look(role);
    mirrors_.Follow(role);
    return e.visual.RefreshVisualState(role, HasUiCamera());
}

Vector3 BattleRoleView::MCamScrPos(const WarRole& role) const {
    const Entry* e = Find(role);
    // A role without a current entry gives the zero vector, which looks like a real position;
    // OnCamera gives false for the same role.
    return e != nullptr ? e->visual.MCamScrPos() : Vector3();
}

Vector3 BattleRoleView::UICamWorPos(const WarRole& role) const {
    const Entry* e = Find(role);
    return e != nullptr ? e->visual.UICamWorPos() : Vector3();
}

bool BattleRoleView::OnCamera(const WarRole& role) const {
    const Entry* e = Find(role);
    return e != nullptr && e->visual.OnCamera();
}

void BattleRoleView::InvisibleState(WarRole& role, bool on) {
    Look(role).visual.InvisibleState(on);
}

void BattleRoleView::ModelView(WarRole& role, bool show) {
    Look(role);
    GameObject* model = ModelOf(role);
    if (model == nullptr) return;
    // This overwrites the layer of every part, so Relayer must come after it. Only the model is
    // touched; effects beside it on the role's object have their own switch in EffectView.
    SetLayerRecursively(model, show ? 0 : kHiddenLayer);
    // A ghost's parts stay on the stealth layer when its ship is shown again.
    if (auto* ghost = model->GetComponentInChildren<GhostViewLook>(true)) ghost->Relayer();
    std::vector<MeshRenderer*> renderers;
    model->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) r->SetEnabled(show);
}

void BattleRoleView::InitEffect(WarRole& role) {
    Entry& e = Look(role);
    // Look dresses only when it makes an entry. A model replaced under the same role object is
    // dressed here, before its effects are collected again.
    Dress(role);
    e.effects.Init(role);
}

void BattleRoleView::EffectView(WarRole& role, bool show) {
    Look(role).effects.ViewState(show);
}

void BattleRoleView::EffectRefresh(WarRole& role) {
    Look(role).effects.RefreshState(role);
}

void BattleRoleView::PlayEff(WarRole& role, std::string_view name, bool noParent) {
    Look(role).effects.PlayEff(role, name, noParent, nullptr, role.ShowLog(), 0, Vector3(), 0.0f);
}

void BattleRoleView::StopEffect(WarRole& role, int32_t skillId) {
    Look(role).effects.StopEffect(role, skillId);
}

std::vector<IAnimationPlayer*> BattleRoleView::Animations(const WarRole& role) {
    // Look comes first because dressing is what adds the animator. The returned pointer belongs to
    // the model and must not be used after that model is destroyed.
    Look(role);
    GameObject* model = ModelOf(role);
    ModelAnimator* animator = model != nullptr ? model->GetComponent<ModelAnimator>() : nullptr;
    if (animator == nullptr) return {};
    return {animator};
}

namespace {

// The main camera, unless the local hero lies dead: effects are shown to a player who watches.
const Camera* EffectCamera() {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* hero =
        registry != nullptr ? registry->GetWarRole(registry->GetProtagonistIndex()) : nullptr;
    // Only a hero known to be dead turns effects off. With no registry, hero or unit yet, the main
    // camera is still used.
    if (hero != nullptr && hero->GetUnit() != nullptr && hero->GetUnit()->Dead()) return nullptr;
    return Camera::main();
}

Vector3 ScreenPoint(const Camera& camera, Vector2d at) {
    // The battle plane's y becomes world z at height 0: (3, 7) is projected from (3, 0, 7).
    return camera.WorldToScreenPoint(Vector3(at.x.ToFloat(), 0.0f, at.y.ToFloat()), Screen::width(),
                                     Screen::height());
}

}  // namespace

// On a 1920 by 1080 screen this accepts x from -200 to 2120 and y from -200 to 1280, limits
// included. A point at x -150 passes here and fails OnScreen.
bool BattleRoleView::NearScreen(Vector3 s, int width, int height) {
    constexpr float kMargin = 200.0f;
    // Behind the camera the projection mirrors the point onto the screen.
    return s.z > 0.0f && s.x >= -kMargin && s.y >= -kMargin && s.x <= static_cast<float>(width) + kMargin &&
           s.y <= static_cast<float>(height) + kMargin;
}

bool BattleRoleView::OnScreen(Vector3 s, int width, int height) {
    return s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= static_cast<float>(width) &&
           s.y <= static_cast<float>(height);
}

bool BattleRoleView::CanShowEff(Vector2d at) const {
    const Camera* camera = EffectCamera();
    return camera != nullptr && NearScreen(ScreenPoint(*camera, at), Screen::width(), Screen::height());
}

bool BattleRoleView::CanShowEff(Vector2d a, Vector2d b) const {
    const Camera* camera = EffectCamera();
    // One end on the screen itself is enough, and the 200-pixel margin does not apply: with ends
    // at x -150 and 960, the second one decides.
    return camera != nullptr && (OnScreen(ScreenPoint(*camera, a), Screen::width(), Screen::height()) ||
                                 OnScreen(ScreenPoint(*camera, b), Screen::width(), Screen::height()));
}

}  // namespace naval
