/*
 * Places one role view in front of the current one, so that role events update the minimap, fog
 * and range tips before they travel on to the wrapped view. Install also binds the seams for camp
 * pins, building alerts and tip targets, and Uninstall unbinds them. The file-level g_parts owns
 * the view, while g_wrapped and its inner_ point to the same inner view and change together
 * through SetInner. A separate scene component clears the tips and minimap managers as battle
 * scenes come and go.
 */
#include "battle/view/parts/BattleViewParts.h"

#include <memory>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/TowerAI.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/fog/FOWRevealer.h"
#include "battle/view/fog/FogOverlay.h"
#include "battle/view/lightmap/RendererLightMapSetting.h"
#include "battle/view/lightmap/SceneLightMapSetting.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/tips/RangeTipManager.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

using TAction::RangeTipManager;

// The monster camps' pins go to the minimap's ping issuer.
class CampMiniMap final : public IMonsterAreaMiniMap {
  public:
    int32_t AddSignal(int32_t roleIndex) override {
        return MiniMapCheckRoleMgr::GetInstance().AddSignal(roleIndex);
    }
    void SetDeleMiniIconSignlById(int32_t id) override {
        // Goes through CurrentInstance, so a camp that removes its pin when no manager exists does
        // nothing.
        if (MiniMapCheckRoleMgr* mgr = MiniMapCheckRoleMgr::CurrentInstance())
            mgr->SetDeleMiniIconSignlById(id);
    }
};

void ClearMiniMapManagers() {
    MiniMapCheckRoleMgr::Clear();
    MiniMapRoleTypeMgr::Clear();
}

// The tips and the minimap's managers of a scene go with its battle: a next battle starts with
// none. The battle's end empties the managers in its order; the scene's end does it for a battle
// that never started.
class BattleViewScene final : public Component {
  public:
    static BattleViewScene*& Current() {
        static BattleViewScene* current = nullptr;
        return current;
    }

  protected:
    void Awake() override {
        RangeTipManager::Clear();
        // The latest scene component to awake becomes the current one, which ShowFog looks up to
        // find the object for the fog.
        Current() = this;
    }
    void Start() override {
        // With no SceneObjSprite there are no phases to install into, and the clearing is left to
        // OnDestroy.
        if (SceneObjSprite* scene = SceneObjSprite::Instance()) {
            scene->Phases().Install(TeardownStep::MiniMapCheckRoleMgr_Clear,
                                    [] { MiniMapCheckRoleMgr::Clear(); });
            scene->Phases().Install(TeardownStep::MiniMapRoleTypeMgr_Clear,
                                    [] { MiniMapRoleTypeMgr::Clear(); });
        }
    }
    void OnDestroy() override {
        // Only the current component resets the pointer, so an older scene destroyed late does not
        // unset its successor.
        if (Current() == this) Current() = nullptr;
        RangeTipManager::Clear();
        ClearMiniMapManagers();
    }
};

// The fog on the scene's view object; roles made before it reveal from now on.
void AddFog(GameObject* go) {
    go->AddComponent<BattleFog>();
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance())
        for (const int32_t index : registry->GetRoleList())
            if (WarRole* role = registry->GetWarRole(index)) {
                GameObject* roleObject = role->gameObject();
                if (roleObject == nullptr) continue;
                // A role whose revealer already has a live record is left alone, so it is not
                // initialised a second time. Roles without a game object, without a unit or with a
                // dead unit are passed over too.
                if (const FOWRevealer* r = roleObject->GetComponent<FOWRevealer>(); r && r->HasLiveRecord())
                    continue;
                const Unit* unit = role->GetUnit();
                if (unit != nullptr && !unit->Dead()) BattleFog::InitRoleRevealer(*role);
            }
}

std::unique_ptr<BattleViewParts> g_parts;
// Not owned here. It equals the inner_ of g_parts while the parts are installed, and is null
// otherwise.
IRoleView* g_wrapped = nullptr;
CampMiniMap g_campMiniMap;

bool IsOwnCamp(const WarRole& r) {
    return r.Own() == UnitServices::Current().MyTeam();
}

// The role's minimap element, made and initialised on first need.
MiniMapElement* ElementOf(WarRole& r) {
    GameObject* go = r.gameObject();
    if (go == nullptr) return nullptr;
    if (MiniMapElement* e = go->GetComponent<MiniMapElement>()) return e;
    MiniMapElement* e = go->AddComponent<MiniMapElement>();
    // The camp flag is worked out once, when the element is made; later calls return the existing
    // element without initialising it again.
    e->Init(r.GetRoleId(), IsOwnCamp(r), &r);
    return e;
}

}  // namespace

void BattleViewParts::Install() {
    // A second call changes nothing. Without this check the parts would take themselves as the
    // view to wrap, and each forwarded call would recurse without end.
    if (g_parts) return;
    // Scene lists and templates name them; registered before any battle scene is placed.
    SceneLightMapSetting::RegisterType();
    RendererLightMapSetting::RegisterType();
    // Read before the new view is installed, since afterwards Current would return the parts
    // themselves.
    g_wrapped = &IRoleView::Current();
    g_parts = std::make_unique<BattleViewParts>(g_wrapped);
    IRoleView::Install(g_parts.get());
    IMonsterAreaMiniMap::Install(&g_campMiniMap);
    // A hurt building of the local side pings the minimap, one ping per interval for the battle.
    RoleUnitServices::SetMinimapAlert([](Vector2d pos) {
        MiniMapCheckRoleMgr::GetInstance().AddSignal(MiniMapController::MakeId(),
                                                     {pos.x.ToFloat(), 0.0f, pos.y.ToFloat()},
                                                     MiniMapElementIconType::Effect2, true, false);
    });
    TowerAI::SetBuildingTipHook([](WarRole& building, BuildingTipType type, FInt range) {
        RangeTipManager::Instance().SetBuildingTip(&building, type, range);
    });
    // The parent is read at each call and not captured, so a later change of EffectParentTF is
    // picked up.
    RangeTipManager::EffectParent() = [] { return SceneObjSprite::EffectParentTF; };
    // Gives a transform only for a registered role whose unit is alive. A missing registry, role
    // or unit, or a dead unit, gives null, which tells the tip there is no target.
    TAction::FocusRangeTip::TargetResolver() = [](int32_t index) -> Transform* {
        WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        WarRole* role = registry != nullptr ? registry->GetWarRole(index) : nullptr;
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        return role != nullptr && unit != nullptr && !unit->Dead() ? role->transform() : nullptr;
    };
}

void SetPartsInner(BattleViewParts& parts, IRoleView* inner) {
    parts.inner_ = inner;
}

void BattleViewParts::SetInner(IRoleView* inner) {
    static IRoleView silent;
    // Before Install there is nothing to wrap, so the given view becomes the current role view
    // directly.
    if (!g_parts) {
        IRoleView::Install(inner);
        return;
    }
    g_wrapped = inner != nullptr ? inner : &silent;
    SetPartsInner(*g_parts, g_wrapped);
}

// Takes effect only if the leaving view is still the one in use. If view A was already replaced by
// B through SetInner, a late LeaveInner for A leaves B in place.
void BattleViewParts::LeaveInner(IRoleView* inner) {
    if (!g_parts) {
        if (&IRoleView::Current() == inner) IRoleView::Install(nullptr);
        return;
    }
    if (g_wrapped == inner) SetInner(nullptr);
}

void BattleViewParts::Uninstall() {
    if (!g_parts) return;
    // Must come before g_parts is reset, or the current role view would point to a destroyed
    // object. What is handed back is the view last given to SetInner, which may differ from the
    // one found at Install.
    IRoleView::Install(g_wrapped);
    IMonsterAreaMiniMap::Install(nullptr);
    RoleUnitServices::SetMinimapAlert(nullptr);
    TowerAI::SetBuildingTipHook(nullptr);
    RangeTipManager::EffectParent() = nullptr;
    TAction::FocusRangeTip::TargetResolver() = nullptr;
    RangeTipManager::Clear();
    g_parts.reset();
    g_wrapped = nullptr;
}

bool BattleViewParts::Installed() {
    return g_parts != nullptr;
}

GameObject* BattleViewParts::AddToScene(bool fog) {
    GameObject* go = GameObject::Create("BattleFog");
    // Added even without fog, because this component does the clearing of tips and minimap
    // managers for the scene.
    go->AddComponent<BattleViewScene>();
    if (fog) AddFog(go);
    return go;
}

// Can be called repeatedly: the parts, the fog and the overlay are each added only if absent. A
// scene object made earlier without fog is reused, and a new one is created only when there is
// none or it is already destroyed.
void BattleViewParts::ShowFog() {
    Install();
    if (BattleFog::Current() == nullptr) {
        if (BattleViewScene* scene = BattleViewScene::Current(); scene != nullptr && !scene->IsDestroyed())
            AddFog(scene->gameObject());
        else
            AddToScene();
    }
    if (BattleFog* fog = BattleFog::Current())
        if (fog->gameObject()->GetComponentInChildren<FogOverlay>(true) == nullptr) FogOverlay::AttachTo(fog);
}

void BattleViewParts::SetMiniChangeSight(WarRole& r, bool see) {
    // Makes the element if the role has none yet, so the sight state is not lost when it arrives
    // before InitFOWRevealer.
    if (MiniMapElement* e = ElementOf(r)) e->SetEnabled(see);
    inner_->SetMiniChangeSight(r, see);
}

void BattleViewParts::ChangeMiniMapRoleId(WarRole& r, int32_t unitId) {
    // Only an existing element is changed. The id is written both to the element and to the type
    // manager, which keeps its own entry under the element's id.
    if (GameObject* go = r.gameObject())
        if (MiniMapElement* e = go->GetComponent<MiniMapElement>()) {
            e->m_nRoleId = unitId;
            MiniMapRoleTypeMgr::GetInstance().ChangeRoleId(e->id, unitId);
        }
    inner_->ChangeMiniMapRoleId(r, unitId);
}

void BattleViewParts::ShowSkillTip(WarRole& r, const SkillReleaseData& data) {
    RangeTipManager::Instance().ShowSkillTip(&r, data);
    inner_->ShowSkillTip(r, data);
}

void BattleViewParts::HideSkillTip(WarRole& r) {
    // Hiding uses CurrentInstance, as there is nothing to hide when no tip manager exists. The
    // inner view is told either way.
    if (RangeTipManager* tips = RangeTipManager::CurrentInstance()) tips->HideSkillTip(&r);
    inner_->HideSkillTip(r);
}

// The role's set-up seam: its revealer, and its minimap element (other-camp heroes and soldiers
// start hidden until team vision shows them).
void BattleViewParts::InitFOWRevealer(WarRole& r) {
    BattleFog::InitRoleRevealer(r);
    GameObject* go = r.gameObject();
    // The starting visibility is set only when this call makes the element. On a later call for
    // the same role the element exists, and the state last set by SetMiniChangeSight is kept. An
    // other-camp tower, being neither hero nor soldier, is not hidden here.
    if (go != nullptr && go->GetComponent<MiniMapElement>() == nullptr) {
        MiniMapElement* e = ElementOf(r);
        if (e != nullptr && !IsOwnCamp(r) &&
            (r.m_type == WarRoleType::Hero || r.m_type == WarRoleType::Soldier))
            e->SetEnabled(false);
    }
    inner_->InitFOWRevealer(r);
}

void BattleViewParts::ClearFOWRevealer(WarRole& r) {
    BattleFog::ClearRoleRevealer(r);
    inner_->ClearFOWRevealer(r);
}

void BattleViewParts::HideRangeTips(WarRole& r) {
    if (RangeTipManager* tips = RangeTipManager::CurrentInstance()) tips->HideForDeath(&r);
    inner_->HideRangeTips(r);
}

void BattleViewParts::ShowWeaponTip(WarRole& r) {
    // The range tip is for the protagonist alone, but the inner view hears of every role.
    if (r.IsProtagonist())
        RangeTipManager::Instance().SetWeaponTip(&r, TAction::WeaponTipType::Show, r.ItemManager.get());
    inner_->ShowWeaponTip(r);
}

void BattleViewParts::SetFocusTip(WarRole& r, int32_t target, float radius) {
    RangeTipManager::Instance().SetFocusTip(&r, target, radius);
    inner_->SetFocusTip(r, target, radius);
}

void BattleViewParts::HideFocusTip(WarRole& r) {
    if (RangeTipManager* tips = RangeTipManager::CurrentInstance()) tips->HideFocusTip(&r);
    inner_->HideFocusTip(r);
}

}  // namespace naval
