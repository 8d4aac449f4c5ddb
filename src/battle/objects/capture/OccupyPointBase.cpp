/*
 * Holds a capture point's place, its owner and the heroes standing in it. Init builds a scene
 * object with a body for the position and, for progress points, a trigger whose events keep one
 * hero list per camp. SetOwn changes hands and empties those lists, which the point's functions
 * read through GetNowOwnRoleList. Object and point refer to each other by raw pointers, so
 * whichever goes first must unlink the other: the anchor reports the object's end, and Release or
 * the destructor detaches the anchor.
 */
#include "battle/objects/capture/OccupyPointBase.h"

#include <algorithm>

#include "battle/common/BattleCensus.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyFunctionMgr.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "math/FSQuaternion.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

// Runs when the scene object is destroyed from elsewhere. During the point's own Release the
// pointer is already null and nothing is reported back.
void OccupyPointAnchor::OnDestroy() {
    if (point != nullptr) point->ObjGone();
    point = nullptr;
}

OccupyPointBase::OccupyPointBase() = default;

OccupyPointBase::~OccupyPointBase() {
    if (anchor_ != nullptr) anchor_->point = nullptr;
}

// The argument is ignored: whichever mount is asked for, the object's own transform is returned,
// or null once the object is gone.
Transform* OccupyPointBase::GetGuaDian(int32_t) const {
    return Obj != nullptr ? Obj->transform() : nullptr;
}

// Builds the point in stages and stops at the first one the row gives no data for. A row without
// function ids keeps its object but gets no body, so GetPoint gives zero and no hero is detected.
void OccupyPointBase::Init(const OccupyPointTableItem& row) {
    m_Index = row.OccupyPoint_Index;
    if (row.OccupyPoint_SignID <= 0) {
        Obj = GameObject::Create("OccupyPoint_" + std::to_string(m_Index));
        if (Obj != nullptr) {
            anchor_ = Obj->AddComponent<OccupyPointAnchor>();
            anchor_->point = this;
        }
    } else {
        // Nothing else provides a point's object: such a point has no circle and no body.
        Debug::LogWarning("capture point " + std::to_string(m_Index) + ": sign id " +
                          std::to_string(row.OccupyPoint_SignID) +
                          " names no scene object; the point stays inert");
    }
    m_RoleRedList.clear();
    m_RoleBlueList.clear();
    if (row.OccupyPoint_FunctionIDs.empty()) return;
    OccupyFunctionIDs = row.FunctionIds();
    if (Obj == nullptr) return;
    if (ParentTF != nullptr) Obj->transform()->SetParent(ParentTF, false);
    // Three coordinates need two commas: "10,0,-5" passes, while "10,-5" leaves the point without
    // a body.
    if (row.OccupyPoint_Position.empty() ||
        std::count(row.OccupyPoint_Position.begin(), row.OccupyPoint_Position.end(), ',') < 2)
        return;
    const Vector3d position = row.Position();
    // The body must exist before SetPoint, which does nothing without one, and must be placed
    // before the trigger below copies its position.
    InitComponent(Obj);
    SetPoint(position);
    if (Kind() == OccupyPointType::Progress && m_triggerBody == nullptr && m_Body != nullptr) {
        GameObject* trigger =
            GameObject::Create("OccupyPoint_" + std::to_string(m_Index) + "_Trigger", Obj->transform());
        if (trigger != nullptr) {
            m_triggerBody = trigger->AddComponent<BodyBehaviour>();
            m_triggerBody->SetTriggerEvent([this](GameObject* go) { RoleEnter(go); },
                                           [this](GameObject* go) { RoleLeave(go); });
            m_triggerBody->InitializeTrigger(trigger, m_Body->Position(), FSQuaternion::identity,
                                             PhysicsLayer::OccupyPoint, row.OccupyPoint_Radius);
        }
    }
}

void OccupyPointBase::InitComponent(GameObject* obj) {
    // An existing body is kept, whether held here or already on the object, so a repeated call
    // adds no second one.
    if (obj == nullptr || m_Body != nullptr) return;
    m_Body = obj->GetComponent<BodyBehaviour>();
    if (m_Body != nullptr) return;
    m_Body = obj->AddComponent<BodyBehaviour>();
    m_Body->InitializeBall(Vector2d::zero(), PhysicsLayer::OccupyPoint, Global::BodyNormalRadius);
}

Vector3d OccupyPointBase::GetPoint() const {
    if (m_Body == nullptr) return Vector3d::zero;
    const Vector2d p = m_Body->Position();
    // The body lives in the ground plane and its y is the world's z: a body at (12, -5) gives (12,
    // 0, -5). A height passed to SetPoint is dropped and reads back as zero.
    return Vector3d(p.x, FInt::Zero, p.y);
}

void OccupyPointBase::SetPoint(const Vector3d& pos) {
    if (m_Body != nullptr) m_Body->SetPosition(Vector2d(pos.x, pos.z));
}

// Null for a neutral point, which is not the same as an empty list; callers must test the pointer.
const std::vector<int32_t>* OccupyPointBase::GetNowOwnRoleList() const {
    switch (own) {
        case WarRoleOwn::RedTeam:
            return &m_RoleRedList;
        case WarRoleOwn::BlueTeam:
            return &m_RoleBlueList;
        default:
            return nullptr;
    }
}

// Neutral to blue and red to blue each count as one change; red to red and red to neutral count
// none. The lists are emptied in all these cases.
void OccupyPointBase::SetOwn(WarRoleOwn value) {
    // Releases hand points back to neutral; only a camp taking one is a change of hands.
    if (value != own && value != WarRoleOwn::Neutral) BattleCensus::Note(CensusCount::CaptureOwnerChanges);
    own = value;
    m_RoleRedList.clear();
    m_RoleBlueList.clear();
    // Reset after the lists are emptied, so that a hero reported from here on is not wiped out
    // again.
    if (m_triggerBody != nullptr) m_triggerBody->ResetTrigger();
}

std::vector<int32_t> OccupyPointBase::HeldFunctionTypes() const {
    std::vector<int32_t> types;
    const OccupyFunctionMgr* functions = OccupyFunctionMgr::GetInstance();
    const OccupyFunctionMgr::FactoryList* list =
        functions != nullptr ? functions->GetFuncList(m_Index) : nullptr;
    if (list == nullptr) return types;
    // Factories without a function are left out, and two functions of one type give that type
    // twice.
    for (const auto& factory : *list)
        if (factory->pOccupyFunction) types.push_back(factory->pOccupyFunction->E_Function_Type);
    return types;
}

// Heroes alone are tracked; other roles, spawned towers among them, are ignored. A hero of neither
// camp joins no list but still gets its status set.
void OccupyPointBase::RoleEnter(GameObject* other) {
    WarRole* role = other != nullptr ? other->GetComponent<WarRole>() : nullptr;
    if (role == nullptr || role->m_type != WarRoleType::Hero) return;
    std::vector<int32_t>* list = role->m_Own == WarRoleOwn::RedTeam    ? &m_RoleRedList
                                 : role->m_Own == WarRoleOwn::BlueTeam ? &m_RoleBlueList
                                                                       : nullptr;
    // A second report of the same hero must not count it twice.
    if (list != nullptr && std::find(list->begin(), list->end(), role->GetRoleIndex()) == list->end())
        list->push_back(role->GetRoleIndex());
    role->SetOccupyPointStatus(HeldFunctionTypes(), true);
}

void OccupyPointBase::RoleLeave(GameObject* other) {
    WarRole* role = other != nullptr ? other->GetComponent<WarRole>() : nullptr;
    if (role == nullptr || role->m_type != WarRoleType::Hero) return;
    // Erasing an index that is not in the list changes nothing, so a leave report without an
    // earlier enter does no harm.
    std::erase(role->m_Own == WarRoleOwn::RedTeam ? m_RoleRedList : m_RoleBlueList, role->GetRoleIndex());
    role->SetOccupyPointStatus(HeldFunctionTypes(), false);
}

void OccupyPointBase::Release() {
    m_RoleRedList.clear();
    m_RoleBlueList.clear();
    m_triggerBody = nullptr;
    m_Body = nullptr;
    if (Obj != nullptr) {
        // Detached before the object is destroyed, or OnDestroy would call ObjGone in the middle
        // of this release. Obj is cleared first for the same reason: nothing reached from the
        // destruction finds a half-destroyed object here.
        if (anchor_ != nullptr) anchor_->point = nullptr;
        anchor_ = nullptr;
        GameObject* obj = Obj;
        Obj = nullptr;
        Object::DestroyImmediate(obj);
    }
    IOccupyPointView::Current().PointReleased(m_Index);
    own = WarRoleOwn::Neutral;
}

// Drops just the pointers into the lost object. Owner and hero lists stay, and GetPoint returns
// zero from now on.
void OccupyPointBase::ObjGone() {
    anchor_ = nullptr;
    Obj = nullptr;
    m_Body = nullptr;
    m_triggerBody = nullptr;
}

void OccupyPointBase::Hash(StateHasher& h) const {
    StateHasher::OneWalk(h, [this](auto& w) {
        w.Label("index");
        w.Add(m_Index);
        w.Label("kind");
        w.Add(static_cast<int32_t>(Kind()));
        w.Label("own");
        w.Add(static_cast<int32_t>(own));
        w.Label("m_RoleRedList");
        // The sizes keep the lists apart, and the order of entry counts too: heroes 3, 7 and
        // heroes 7, 3 hash differently.
        w.Add(static_cast<uint64_t>(m_RoleRedList.size()));
        for (const int32_t r : m_RoleRedList) w.Add(r);
        w.Label("m_RoleBlueList");
        w.Add(static_cast<uint64_t>(m_RoleBlueList.size()));
        for (const int32_t r : m_RoleBlueList) w.Add(r);
        w.Label("body");
        w.Add(m_Body != nullptr);
        if (m_Body != nullptr) w.Add(m_Body->Position());
        w.Label("trigger");
        w.Add(m_triggerBody != nullptr);
        if (m_triggerBody != nullptr) w.Add(static_cast<int32_t>(m_triggerBody->TriggerCount));
    });
}

}  // namespace naval
