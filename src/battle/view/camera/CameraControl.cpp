/*
 * Drives the battle camera through three linked transforms: the target object stands at the hero,
 * the rig hangs under it at an angle and a distance, and the main camera sits at the rig's local
 * origin. LateUpdate does the work of a frame: timers, camera, following, the end move, the sound
 * listener, then the role views. Event handlers set flags or start tweens, and following pauses
 * while bGameOver, bUnbundling or freeLook_ is set. The end of a battle is a chain from GameOver
 * through a tween to the JiDi steps, spaced by the rig's own timers.
 */
#include "battle/view/camera/CameraControl.h"

#include <algorithm>
#include <iterator>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/Global.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/camera/CameraShake.h"
#include "battle/view/effects/EffectMgr.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace naval {

namespace {

constexpr int kHiddenModelLayer = 8;

const GlobalConfigTableItem* GlobalRow(GlobalEnum key) {
    return GlobalConfigTableManager::Instance().GetGlobalConfigItem(key);
}

}  // namespace

void CameraControl::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CameraControl>("CameraControl")
        .Field("targetDistance", &CameraControl::targetDistance)
        .Field("Unbundtime", &CameraControl::Unbundtime);
}

void CameraControl::SetOpenBattleFinish(std::function<void()> open) {
    openBattleFinish_ = std::move(open);
}

void CameraControl::OpenBattleFinish() {
    if (openBattleFinish_) openBattleFinish_();
}

// A missing table row leaves the angle or distance as it was, so a targetDistance set through the
// registered field can still apply.
void CameraControl::ResetCamera() {
    CameraAngleY = 0.0f;
    if (const GlobalConfigTableItem* row = GlobalRow(GlobalEnum::CameraAngle))
        CameraAngleX = row->ConfigValue.ToFloat();
    if (const GlobalConfigTableItem* row = GlobalRow(GlobalEnum::CameraDistance))
        targetDistance = row->ConfigValue.ToFloat();
}

void CameraControl::ToggleAllUI() {
    hideAllUI = !hideAllUI;
    GameObject* ui = GameObject::Find("UICamera");
    Camera* camera = ui != nullptr ? ui->GetComponent<Camera>() : nullptr;
    if (camera == nullptr) return;
    const int layer = Layers::NameToLayer("3DUI");
    // A negative layer means the name is unknown, and it cannot be used as a shift; the mask is
    // then 0, as when hidden.
    camera->cullingMask = hideAllUI || layer < 0 ? 0 : (1 << layer);
}

void CameraControl::Awake() {
    // The first rig to wake becomes the shared one, and it alone takes its angle and distance from
    // the tables here.
    if (Instance == nullptr) {
        Instance = this;
        ResetCamera();
    }
    if (pObject == nullptr) pObject = GameObject::Create("CameraTarget");
    bGameOver = bAnimaMove = bUnbundling = false;
    // The sound front-end's listener serves instead of one on the rig.
    if (AudioListener* own = gameObject()->GetComponent<AudioListener>()) own->SetEnabled(false);
    AdoptMainCamera();
    using OccupyPoint::OccupyMessage;
    using Keys = OccupyPoint::Event::Manager;
    OccupyMessage::AddListener<IUnitRole*>(
        Keys::CameraMove, [this](IUnitRole* r) { GameOver(r); }, &life_);
    OccupyMessage::AddListener<int>(
        Keys::OpenBattleFinish, [this](int ms) { DelayOpenBattleFinish(ms); }, &life_);
    OccupyMessage::AddListener<Vector3>(
        Keys::CameraMoveUnbundl, [this](Vector3 p) { CameraMoveUnbundl(p); }, &life_);
    OccupyMessage::AddListener<bool>(
        Keys::CameraMoveUnbundlSign, [this](bool on) { CameraMoveUnbundlSign(on); }, &life_);
    OccupyMessage::AddListener<Vector3>(
        Keys::CameraMoveUnbundl2, [this](Vector3 d) { CameraMoveUnbundl2(d); }, &life_);
}

void CameraControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    bGameOver = bAnimaMove = bUnbundling = false;
    // Only this rig's listeners go: the bus also carries the battle's own keys, which the
    // battle releases itself at its end.
    life_.Revoke();
    CameraShake::KillAll();
    // Pending timers and the tween's completion call back into this object, so both are stopped
    // before it goes.
    timers_.clear();
    if (pObject != nullptr) {
        tweener.Kill(false);
        // The rig may be a child of the target: let it go with the scene, not with the target.
        if (transform()->parent() == pObject->transform()) transform()->SetParent(nullptr, true);
        Object::Destroy(pObject);
        pObject = nullptr;
    }
}

void CameraControl::GameOver(IUnitRole* base) {
    bGameOver = true;
    // The index is kept and not the pointer, because the sequence lasts for seconds and the role
    // may be released meanwhile; 0 means none.
    jiDiRole_ = base != nullptr ? base->GetRoleIndex() : 0;
}

void CameraControl::DelayOpenBattleFinish(int ms) {
    // Short waits open the screen within this call; otherwise 1500 ms becomes a 1.5 s timer, which
    // is lost if the rig is destroyed first.
    if (ms < 100) {
        OpenBattleFinish();
        return;
    }
    After(static_cast<float>(ms) * 0.001f, [] { OpenBattleFinish(); });
}

void CameraControl::CameraMoveUnbundl(Vector3 position) {
    // Without this flag the next LateUpdate would put the target back on the hero and undo the
    // tween.
    bUnbundling = true;
    if (pObject == nullptr) return;
    tweener = Tweens::Move(pObject->transform(), position, Unbundtime);
}

void CameraControl::CameraMoveUnbundlSign(bool on) {
    bUnbundling = on;
}

void CameraControl::CameraMoveUnbundl2(Vector3 offset) {
    bUnbundling = true;
    if (pObject == nullptr) return;
    tweener = Tweens::Move(pObject->transform(), pObject->transform()->position() + offset, Unbundtime);
}

WarRole* CameraControl::FindSelfRole() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return nullptr;
    // The cached index is tried first; when that role is gone, the search starts again from the
    // followed player, or from the local one if none was chosen.
    if (selfRole_ != 0) {
        if (WarRole* role = registry->GetWarRole(selfRole_)) return role;
        selfRole_ = 0;
    }
    WarRole* role = registry->GetRole(followed_ ? *followed_ : UnitServices::Current().MyPlayerId());
    if (role != nullptr) selfRole_ = role->GetRoleIndex();
    return role;
}

void CameraControl::Follow(std::optional<int32_t> playerId) {
    followed_ = playerId;
    selfRole_ = 0;
    bUnbundling = false;
    freeLook_ = false;
}

void CameraControl::FreeLook() {
    freeLook_ = true;
}

void CameraControl::MoveFreeTarget(Vector3 delta) {
    freeLook_ = true;
    if (pObject == nullptr) return;
    // A move still running would overwrite the position set here.
    tweener.Kill(false);
    pObject->transform()->SetPosition(pObject->transform()->position() + delta);
}

Vector3 CameraControl::TargetPosition() const {
    return pObject != nullptr ? pObject->transform()->position() : Vector3();
}

WarRole* CameraControl::JiDiRole() const {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr && jiDiRole_ != 0 ? registry->GetWarRole(jiDiRole_) : nullptr;
}

void CameraControl::Place(const WarRole& hero) {
    Transform* target = pObject->transform();
    target->SetPosition(hero.GetRolePos());
    // Yaw goes on the target and pitch on the rig, and both must be set before the last statement,
    // which reads the combined rotation to step back along the view. With both angles 0 and a
    // distance of 10 the rig stands at the target plus (0, 0, -10).
    target->SetRotation(Quaternion::Euler(0.0f, CameraAngleY, 0.0f));
    transform()->SetLocalRotation(Quaternion::Euler(CameraAngleX, 0.0f, 0.0f));
    transform()->SetPosition(target->position() +
                             transform()->rotation() * Vector3(0.0f, 0.0f, -targetDistance));
}

// The main camera rides the rig at its local origin; shakes move it there and back. Taken again
// when another camera became the main one after the rig woke (cameras of a scene being built
// are enabled in its own order).
void CameraControl::AdoptMainCamera() {
    Camera* camera = Camera::main();
    // LateUpdate calls this each frame, so leaving early for a camera already in place matters:
    // the resets below would wipe out a running shake's offset.
    if (camera == nullptr || (camera == adopted_ && camera->transform()->parent() == transform())) return;
    adopted_ = camera;
    Transform* t = camera->transform();
    if (t->parent() != transform()) t->SetParent(transform(), false);
    t->SetLocalPosition(Vector3());
    t->SetLocalEulerAngles(Vector3());
    // Hidden roles' models sit on their own layer.
    camera->cullingMask &= ~(1 << kHiddenModelLayer);
}

void CameraControl::LateUpdate() {
    // Unscaled time keeps the waits of the end sequence the same length when the game is slowed or
    // paused.
    RunTimers(Time::unscaledDeltaTime());
    AdoptMainCamera();
    if (pObject == nullptr) return;
    if (!bGameOver && !bUnbundling && !freeLook_) {
        WarRole* self = FindSelfRole();
        // With no hero to follow, the frame ends here, before the listener and the role views.
        if (self == nullptr) return;
        if (!parented_) {
            transform()->SetParent(pObject->transform(), false);
            parented_ = true;
        }
        const Unit* unit = self->GetUnit();
        if (unit != nullptr && !unit->Dead()) Place(*self);
    }
    // bAnimaMove lets the move start only once. Without a level row it aims at the target's
    // present position, with the same completion step attached.
    if (bGameOver && !bAnimaMove) {
        Vector3 to = pObject->transform()->position();
        if (const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId)) {
            to = row->GetGameOverPos(Global::DefeatOwn);
            twtime = 2.0f;
        }
        tweener = Tweens::Move(pObject->transform(), to, twtime).OnComplete([this] { JiDiEffect(); });
        bAnimaMove = true;
    }
    // The sound front-end's own listener hears from the camera target.
    if (AudioListener* ears = GameMusicMgr::GetInstance().pCurAudioListener)
        ears->transform()->SetPosition(pObject->transform()->position());
    ++refreshes_;
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return;
    // A refresh may create or release roles' views, never roles: copy the indices anyway.
    const std::vector<int32_t> roles = registry->GetRoleList();
    for (const int32_t index : roles)
        if (WarRole* role = registry->GetWarRole(index)) role->RefreshVisual();
}

void CameraControl::JiDiEffect() {
    // A missing base skips only the effect; the next step is still scheduled and looks the role up
    // again.
    if (WarRole* base = JiDiRole())
        EffectMgr::GetInstance().CreatEffect(base->transform(), kBaseEffectId, 1.0f, 1.0f, 1.0f);
    After(1.7f, [this] { JiDiEffect_1(); });
}

void CameraControl::JiDiEffect_1() {
    WarRole* base = JiDiRole();
    if (base == nullptr || base->GetUnit() == nullptr) return;
    base->GetUnit()->PlayDeadAnim();
    // This runs at least 1.7 + 3 = 4.7 s after the effect, so the role is looked up once more in
    // case it is gone.
    After(3.0f, [this] {
        WarRole* fallen = JiDiRole();
        if (fallen != nullptr && fallen->GetUnit() != nullptr) fallen->GetUnit()->OnDeadShowEnd();
    });
}

void CameraControl::After(float seconds, std::function<void()> fn) {
    timers_.push_back({seconds, std::move(fn)});
}

void CameraControl::RunTimers(float dt) {
    if (timers_.empty()) return;
    // A timer's step may start another: run the due ones from a copy.
    std::vector<Timer> due;
    for (Timer& t : timers_) t.left -= dt;
    // Due timers are split off in the order they were added. With 0.1, 0.5 and 0.05 left and a
    // frame of 0.1, the first and third run and the second stays with 0.4.
    auto split =
        std::stable_partition(timers_.begin(), timers_.end(), [](const Timer& t) { return t.left > 0.0f; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    for (Timer& t : due) t.fn();
}

}  // namespace naval
