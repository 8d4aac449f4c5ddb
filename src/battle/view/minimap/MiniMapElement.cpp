/*
 * Ties scene objects to the minimap through messages. A role's element posts the creation, moves
 * and removal of its icon under the id it takes in Init, and asks the open controller first
 * whether a move or removal has anything to act on. Timed icons share the countdown in
 * MiniMapElementBase; MiniMapEffect adds a scale pulse and posts its own removal when the
 * countdown ends.
 */
#include "battle/view/minimap/MiniMapElement.h"

#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace naval {

namespace {

// Compared with a squared distance, so it stands for a move of about 0.00001 units.
constexpr float kMinMove = 9.99999944e-11f;
constexpr float kPulseHalf = 0.5f;
// Six halves of 0.5 s give three pulses; an even count ends at the starting scale.
constexpr int kPulseHalves = 6;

float SqrDistance(Vector3 a, Vector3 b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

}  // namespace

// ---- Role elements ------------------------------------------------------------------

void MiniMapElement::Init(int32_t unitId, bool isSame, const WarRole* role) {
    if (role == nullptr) return;
    m_nRoleId = unitId;
    m_pRole = role->GetRoleIndex();
    id = MiniMapController::MakeId();
    MiniMapRoleTypeMgr& types = MiniMapRoleTypeMgr::GetInstance();
    // Both entries must exist before GetIconTyoe, which finds the unit and the role by id.
    types.Add(id, unitId);
    types.AddRole(id, role);
    iconType = types.GetIconTyoe(id, isSame);
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, id, iconType);
}

void MiniMapElement::UpdateIcon(MiniMapElementIconType type) {
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Update, id, type);
}

void MiniMapElement::OnEnable() {
    if (iconType != MiniMapElementIconType::Empty)
        MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, id, iconType);
}

void MiniMapElement::LateUpdate() {
    // An icon's place is only shown: unseen frames leave it, the next seen one moves it.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    const MiniMapController* controller = MiniMapController::Current();
    // Leaving before lastPostion is written keeps the move pending until the icon exists.
    if (controller == nullptr || controller->view == nullptr || !controller->view->HasElementIcon(id)) return;
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetWarRole(m_pRole) : nullptr;
    if (role == nullptr) return;
    const Vector3 now = role->GetRolePos();
    if (SqrDistance(now, lastPostion) < kMinMove) return;
    lastPostion = now;
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Update, id, now);
}

void MiniMapElement::OnDisable() {
    // Forgetting the last place lets a role that stood still away from the origin post a move for
    // its next icon.
    lastPostion = Vector3::zero();
    const MiniMapController* controller = MiniMapController::Current();
    if (controller != nullptr && controller->Knows(id))
        MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Destroy, id,
                                                     controller->TypeOf(id));
}

void MiniMapElement::OnDestroy() {
    // Runs before the fields are cleared, because the removal post needs the id.
    OnDisable();
    id = kNoMiniMapElement;
    m_nRoleId = -1;
    m_pRole = -1;
    iconType = MiniMapElementIconType::Empty;
    lastPostion = Vector3::zero();
}

// ---- Timed icons --------------------------------------------------------------------

void MiniMapElementBase::SetTime(int32_t time, bool /*bMiniMap*/) {
    const int32_t now = CommonFunc::GetNowTime();
    m_nCurUerTime = now;
    m_time = time;
    // A lifetime of 3000 set at 10000 ends at 13000. Zero or less leaves bforever as it was: an
    // object still marked so never expires, any other is due at its next Update.
    if (time > 0) {
        bforever = false;
        m_nEndTime = time + now;
        return;
    }
    if (bforever) return;
    m_nEndTime = time + now;
}

void MiniMapElementBase::Go() {
    m_nEndTime = m_nCurUerTime + m_time;
}

void MiniMapElementBase::Update() {
    if (bforever) return;
    // Nothing latches the expiry: TimeEndFunc runs on each update from the end time on, until a
    // new time is set or updates stop.
    if (CommonFunc::GetNowTime() >= m_nEndTime) TimeEndFunc();
}

void MiniMapEffect::TimeEndFunc() {
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Destroy, m_Id,
                                                 MiniMapElementIconType::Empty);
}

void MiniMapEffect::OnEnable() {
    fromScale_ = gameObject()->transform()->localScale();
    elapsed_ = 0.0f;
    pulsing_ = true;
}

void MiniMapEffect::Update() {
    if (pulsing_) {
        elapsed_ += Time::deltaTime();
        const float halves = elapsed_ / kPulseHalf;
        if (halves >= kPulseHalves) {
            pulsing_ = false;
            gameObject()->transform()->SetLocalScale(fromScale_);
        } else {
            // Out on even halves, back on odd ones.
            const int half = static_cast<int>(halves);
            // At 0.75 s halves is 1.5, so half is 1 and t is 0.5; from scale 1 to target 8 that
            // gives 4.5.
            float t = halves - static_cast<float>(half);
            if (half % 2 == 1) t = 1.0f - t;
            const Vector3 s{fromScale_.x + (targetScale.x - fromScale_.x) * t,
                            fromScale_.y + (targetScale.y - fromScale_.y) * t,
                            fromScale_.z + (targetScale.z - fromScale_.z) * t};
            gameObject()->transform()->SetLocalScale(s);
        }
    }
    // The override replaces the base Update, so without this call the lifetime would never be
    // checked.
    MiniMapElementBase::Update();
}

void MiniMapEffect::OnDisable() {
    pulsing_ = false;
    gameObject()->transform()->SetLocalScale(Vector3::one());
}

}  // namespace naval
