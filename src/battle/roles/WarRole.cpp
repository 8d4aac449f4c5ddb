#include "battle/roles/WarRole.h"

#include <bit>
#include <cstddef>
#include <string>
#include <type_traits>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/GrassModule.h"
#include "battle/actions/units/IUnitAI.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/ReplyAttribute.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/RecommendLogic.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/UnitAI.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/RoleMarchPathCheck.h"
#include "battle/space/TRoleMirror.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/ModelTableItem.h"
#include "foundation/tables/UnitBase.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/physics/Body.h"

namespace naval {

namespace {

int32_t GlobalInt(GlobalEnum key) {
    const GlobalConfigTableItem* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(key);
    return row != nullptr ? row->ConfigValue.ToInt() : 0;
}

// The pieces a unit's body set-up adds next to its body component. Left on a parked object they
// would make the next role's set-up refuse to build its own body (the object already has a
// transform), and that role would sail on the earlier one's pose and collision group.
void DropBodyParts(GameObject& go) {
    if (auto* collider = go.GetComponent<FSCollider2D>()) Object::DestroyImmediate(collider);
    if (auto* rb = go.GetComponent<FSRigidBody2D>()) Object::DestroyImmediate(rb);
    if (auto* t = go.GetComponent<FSTransform2D>()) Object::DestroyImmediate(t);
}

bool IsZero(Vector2d v) {
    return v.x == FInt::Zero && v.y == FInt::Zero;
}

}  // namespace

WarRole::WarRole() {
    InstallScriptCommands();
}

WarRole::~WarRole() {
    // The parts go first, in the order they always went: they may still reach the handlers,
    // texts and queue declared after them (Hash reads the parts near the role's start).
    m_pSightDetection.reset();
    m_pPlayerControl.reset();
    m_RoleMarchPathCheck.reset();
    m_pRoleMirror.reset();
    m_pUnitAI.reset();
    skill_.reset();
    attrib_.reset();
    m_pUnit.reset();
    recommendLogic.reset();
    MyExp.reset();
    MyCurrency.reset();
    ItemManager.reset();
}

RoleParts& WarRole::Parts() {
    static RoleParts parts;
    return parts;
}

void WarRole::StockParts(std::size_t roles) {
    WarRole::Stock(roles);
    Unit::Stock(roles);
    SightDetection::Stock(roles);
    PlayerControl::Stock(roles);
    PlayerControl::StockZoneRoles(roles);
    PathL::Stock(roles);
    PlayPosDetection::Stock(roles);
    TRoleMirror::Stock(roles);
    RoleMarchPathCheck::Stock(roles);
    BuffModule::Stock(roles);
    GrassModule::Stock(roles);
    InvisibleModule::Stock(roles);
    AdsorbModule::Stock(roles);
    ActionStatus::Stock(roles);
    AttributeModule::Stock(roles);
    ReplyAttribute::Stock(roles);
    SelfReplyAttrib::Stock(roles);
    SkillModule::Stock(roles);
    SkillModule::StockLists(roles);
    MyExpClass::Stock(roles);
    ItemManagerForWarRole::Stock(roles);
    ItemManagerForWarRole::StockLists(roles);
    // A ship's body.
    FSTransform2D::Storage::Stock(roles);
    FSCircleCollider2D::Storage::Stock(roles);
    FSRigidBody2D::Storage::Stock(roles);
    BodyBehaviour::Storage::Stock(roles);
    physics::Body::Stock(roles);
    physics::Body::StockLists(roles);
    physics::Fixture::Stock(roles);
    // A role's object and its model's two.
    GameObject::Stock(roles * 3);
    // The role's object takes a list of components and one of children, its model's root one
    // of children.
    GameObject::StockLists(roles * 2);
    Physics2DWorldManager::StockNodes(roles);
    WarRoleMgr::StockNodes(roles);
    // Heroes only.
    MyCurrencyClass::Stock(roles / 8);
    // A role has a few skills, each an attribute set per stage, beside its own layers.
    SkillItem::Stock(roles * 2);
    SkillProcess::Stock(roles * 2);
    SkillProcess::StockLists(roles * 2);
    AttributeInfo::Stock(roles * 2);
    // The table sets those parts read: a unit's at level 0 or 1, a skill stage's at its level 1.
    AttributeInfo::ParseFullAttribs(1);
}

std::string WarRole::Name() const {
    return gameObject() != nullptr ? gameObject()->name() : m_nRoleName;
}

// ---- [Creation] ---------------------------------------------------------------

bool WarRole::Init(int32_t roleId, int32_t teamIndex, WarRoleOwn own, WarRoleType type, std::string nickName,
                   Vector2d startPos, bool protagonist, WarRoleOtherType otherType) {
    released_ = false;
    FountainState_ = FountainState{};
    m_Own = own;
    m_type = type;
    m_nRoleId = roleId;
    m_nTeamIndex = teamIndex;
    m_nRoleName = std::move(nickName);
    isProtagonist_ = protagonist;
    m_otherType = otherType;
    isSame = UnitServices::Current().BSameWithPlaye(own);
    InitEconomy();

    unitId = roleId;
    // The unit made here draws its AI slot from the battle random: creation order is lockstep state.
    if (!CheckComponent()) return false;

    if (!bHModle) {
        const UnitBase* row = UnitBaseManager::Instance().GetItem(roleId);
        if (row == nullptr || !InitModel(row->MoldId)) {
            UndoInit();
            return false;
        }
    }

    if (attrib_)
        attrib_->ReSet();
    else
        attrib_ = std::make_unique<AttributeModule>(this);

    if (!m_pUnit->Init(startPos, true)) {
        UndoInit();
        return false;
    }
    BindUnitEvents();
    SetPoint2d(startPos);
    // A fountain heals its side through a trigger of its own (nothing for other units).
    m_pUnit->AddFountainTrigger();

    if (m_pUnit->MainType() == UnitMainType::Architecture) {
        AutoUpLevel = true;
        UpLevelTime = GlobalInt(otherType == WarRoleOtherType::OtherType_OccupyPoint
                                    ? GlobalEnum::OccupyPointAutoUpLevelTime
                                    : GlobalEnum::TowerAutoUpLevelTime);
        UpLevelTimeMax = UpLevelTime;
    }

    _notevisualState = false;
    IRoleView::Current().InitEffect(*this);
    // After the unit: the module builds the unit's, innate and item skills at once.
    if (!skill_) skill_ = std::make_unique<SkillModule>(this);
    SetTopUI();

    switch (m_pUnit->MainType()) {
        case UnitMainType::Soldier:
        case UnitMainType::Wild:
            IsAI = true;
            break;
        case UnitMainType::Hero: {
            const IRoomInformation* room = LockStepTools::roomInformation();
            IsAI = room != nullptr && room->IsRobot(playerId_);
            break;
        }
        default:
            break;
    }
    InitItemManager();
    StartAI();

    // The fog revealer's outer range: 20 on either side.
    m_pSightDetection->SetDis(20.0f);
    if (!InitPlayerControl()) {
        UndoInit();
        return false;
    }
    if (!m_pRoleMirror->Init()) {
        UndoInit();
        return false;
    }
    m_RoleMarchPathCheck->Init(this);
    if (PlayPosDetection* watcher = m_pPlayerControl->GetPlayPosDetection())
        watcher->m_pEnterNotWalkFunc = [this](IZoneRole*, Vector2d old) { NotWalkFunc(old); };
    return true;
}

void WarRole::StartAI() {
    if (!m_pUnitAI || !m_pUnit) return;
    switch (m_pUnit->MainType()) {
        case UnitMainType::Soldier:
            m_pUnitAI->Start("SoldierBT2");
            break;
        case UnitMainType::Wild:
            m_pUnitAI->Start("MonsterBT");
            break;
        case UnitMainType::Hero:
            // Every hero keeps the robot tree; only a robot seat's runs it.
            m_pUnitAI->Start("PlayerBT2");
            m_pUnitAI->SetAiEnabled(IsAI);
            if (m_pUnit->Bounding != nullptr) m_pUnit->Bounding->SkipLerpRotation = IsAI;
            break;
        default:
            m_pUnitAI->Start("");
            break;
    }
}

bool WarRole::InitPlayerControl() {
    return m_pPlayerControl && m_pPlayerControl->Init(this);
}

void WarRole::BindUnitEvents() {
    if (!m_pUnit) return;
    // The agent hears of every hurt of the unit.
    m_pUnit->OnHurtFunc = [this](const BuffCheckInfo* info) {
        if (m_pUnitAI) m_pUnitAI->OnHurt(info);
    };
}

IPlayerControl* WarRole::GetPlayerControl() const {
    return m_pPlayerControl.get();
}

void WarRole::SetPlayerControlSpeed(FInt speed) {
    if (m_pPlayerControl) m_pPlayerControl->SetSpeed(speed);
}

bool WarRole::CheckComponent() {
    if (!m_pSightDetection) m_pSightDetection = std::make_unique<SightDetection>(this);
    if (!m_pPlayerControl) m_pPlayerControl = std::make_unique<PlayerControl>();
    if (!m_pUnit) m_pUnit = std::make_unique<Unit>(this, unitId);
    if (!m_pRoleMirror) m_pRoleMirror = std::make_unique<TRoleMirror>(this);
    if (!m_RoleMarchPathCheck) m_RoleMarchPathCheck = std::make_unique<RoleMarchPathCheck>();
    if (!m_pUnitAI && Parts().MakeAI) m_pUnitAI = Parts().MakeAI(*this);
    return true;
}

bool WarRole::SimpleInit(int32_t roleId) {
    m_nRoleId = roleId;
    const UnitBase* row = UnitBaseManager::Instance().GetItem(roleId);
    if (row == nullptr) return false;
    return InitModel(row->MoldId);
}

namespace {
// The "Role" layer's number, looked up by name again only after a layer was named; per thread,
// as battles run on several.
int RoleLayer() {
    thread_local uint32_t serial = 0;
    thread_local int layer = -1;
    if (const uint32_t now = Layers::NamesSerial(); now != serial) {
        layer = Layers::NameToLayer("Role");
        serial = now;
    }
    return layer;
}
}  // namespace

bool WarRole::InitModel(int32_t modelId) {
    const ModelTableItem* row = ModelTableMgr::Instance().GetItem(modelId);
    if (row == nullptr || row->Model_Path.empty()) return false;
    const GameObject* asset = CommonFunc::LoadResources(row->Model_Path);
    GameObject* model = asset != nullptr ? Template::Instantiate(asset, transform()) : nullptr;
    if (model == nullptr) {
        Debug::LogError("----模型路径modelPath = " + std::to_string(modelId) + " 没找到");
        return false;
    }
    m_RoleObj = model;
    model->transform()->SetLocalPosition(Vector3(0.0f, offsetY, 0.0f));
    model->transform()->SetLocalRotation(Quaternion::identity());
    m_ModleScaleAttribute = row->Scale();
    m_CurrModleScaleAttribute = m_ModleScaleAttribute;
    model->transform()->SetLocalScale(m_ModleScaleAttribute);
    const int roleLayer = RoleLayer();
    if (roleLayer >= 0) gameObject()->SetLayer(roleLayer);
    bHModle = true;
    return true;
}

void WarRole::AdoptModel(int32_t roleId, GameObject* model, Vector3 scale) {
    m_nRoleId = roleId;
    m_RoleObj = model;
    bHModle = model != nullptr;
    m_ModleScaleAttribute = scale;
    m_CurrModleScaleAttribute = scale;
}

void WarRole::UndoInit() {
    ReleaseEconomy();
    UnitServices::Current().RemoveSeaMan(this);
    // The body leaves the physics world at once, not when the creator's destroy is done.
    if (BodyBehaviour* body = gameObject() != nullptr ? gameObject()->GetComponent<BodyBehaviour>() : nullptr)
        Object::DestroyImmediate(body);
    // Nothing took the half-made unit as a target: it goes at once.
    if (m_pUnit) m_pUnit->OnDestroy();
    m_pUnit.reset();
    if (m_pUnitAI) m_pUnitAI->Clear();
    m_pUnitAI.reset();
    m_pRoleMirror.reset();
    attrib_.reset();
}

// ---- [Step] -------------------------------------------------------------------

void WarRole::Logic(bool sightStep) {
    const RoleParts& parts = Parts();
    if (m_pPlayerControl) m_pPlayerControl->Logic();
    if (m_pUnit) {
        m_pUnit->FixedUpdate(Global::detalTime, m_pUnitAI.get());
        if (sightStep && parts.RangeAlert) parts.RangeAlert(*this);
    }
    if (ItemManager) ItemManager->FixedUpdateFunction();
    if (m_type == WarRoleType::Hero && m_pUnit && m_pUnit->MainType() == UnitMainType::Hero) {
        if (MyCurrency) MyCurrency->FixedUpdateFunc();
    }
    if (skill_) skill_->LogicUpdate();
    if (attrib_) attrib_->LogicUpdate();
    if (sightStep && m_pRoleMirror) m_pRoleMirror->Logic();
    if (AutoUpLevel) UpLevelTimeLogic();
}

void WarRole::UpLevelTimeLogic() {
    if (UpLevelTimeMax < Global::CombatTime) {
        UpLevelTimeMax += UpLevelTime;
        if (MyExp) MyExp->UpLevel();
    }
}

// ---- [Input] ------------------------------------------------------------------

Vector2d WarRole::DirectionOf(uint16_t dir) const {
    if (dir == 0) return Vector2d::zero();
    const int32_t step = 360 / kDirCount;
    const int32_t degrees = step * (static_cast<int32_t>(dir) - 1);
    return Vector2d(Speed * MathUtility::GetCosValue(degrees), Speed * MathUtility::GetSinValue(degrees));
}

void WarRole::ExecuteMove(uint16_t dir) {
    Force = DirectionOf(dir);
    ForceList.push_back(Force);
}

void WarRole::SetVelocity() {
    if (static_cast<size_t>(ForceListIndex) >= ForceList.size()) return;
    force = ForceList[static_cast<size_t>(ForceListIndex)];
    ++ForceListIndex;
    // Entries behind the read position are never read again.
    if (static_cast<size_t>(ForceListIndex) == ForceList.size()) {
        ForceList.clear();
        ForceListIndex = 0;
    }
    if (m_pUnit) m_pUnit->InputMove(force, !IsZero(force));
}

Vector2d WarRole::GetPoint2d() const {
    return m_pUnit && m_pUnit->Bounding != nullptr ? m_pUnit->Bounding->Position() : Vector2d::zero();
}

void WarRole::SetPoint2d(Vector2d pos) {
    if (m_pUnit && m_pUnit->Bounding != nullptr) m_pUnit->Bounding->SetPosition(pos);
}

void WarRole::SetMarthNowID(const std::string& id) {
    strMarchNowID = id;
    if (id.empty()) {
        marchLineId = 0;
        return;
    }
    const size_t bar = id.find('_');
    if (bar == std::string::npos) return;
    try {
        marchLineId = std::stoi(id.substr(0, bar));
    } catch (const std::exception&) {
        marchLineId = 0;
    }
}

void WarRole::RefreshAttrib(AttribRefreshType type) {
    if (attrib_) attrib_->Refresh(type);
}

void WarRole::ResetAttrib() {
    if (attrib_) attrib_->ReSet();
}

// ---- [Teardown] -----------------------------------------------------------------

void WarRole::DropUnit() {
    if (!m_pUnit) return;
    m_pUnit->OnDestroy();
    // Other units may still list this one among their targets: like a destroyed object of the
    // engine the unit answers "no role" from now on, and it stays alive until the battle ends.
    m_pUnit->m_pWarRole = nullptr;
    // No role reads a gone unit's targets: the next unit made takes the list's storage.
    m_pUnit->FireTargetList.Shelve();
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance()) registry->KeepReleasedUnit(std::move(m_pUnit));
    m_pUnit.reset();
}

void WarRole::Release(bool direct) {
    released_ = true;
    // The bar first: it unsubscribes from the experience record the economy drops.
    ReleseTopUI();
    ReleaseEconomy();
    if (m_pUnitAI) m_pUnitAI->Clear();
    m_pUnitAI.reset();
    // The skills leave with the role, not with its object at the end of the rendered frame: a
    // replay or a catch-up runs several logic frames in one, and they must not act in between.
    skill_.reset();
    if (m_pPlayerControl) {
        m_pPlayerControl->SetStopMove();
        if (PlayPosDetection* watcher = m_pPlayerControl->GetPlayPosDetection())
            watcher->m_pEnterNotWalkFunc = nullptr;
    }
    m_pSightDetection.reset();
    UnitServices::Current().RemoveSeaMan(this);
    m_pRoleMirror.reset();
    ForceList.clear();
    ForceListIndex = 0;
    DropUnit();
    GameObject* go = gameObject();
    if (go == nullptr) return;
    // Out of the physics world at once: the object itself goes at the end of the frame.
    if (BodyBehaviour* body = go->GetComponent<BodyBehaviour>()) Object::DestroyImmediate(body);
    // The sets of a role that goes (or is parked) return to the attribute pool now, before the
    // battle's pool may: a parked object outlives the battle's attribute pool.
    if (attrib_) {
        attrib_->OnDestroy();
        attrib_.reset();
    }
    if (!direct && LoadingAdvanceObjMgr::GetInstance().InAdvanceWarRole(this)) {
        DropBodyParts(*go);
        return;
    }
    if (direct) bHModle = false;
    Object::Destroy(go);
}

void WarRole::OnDestroy() {
    if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance()) registry->Forget(this);
    if (!released_) {
        // A role that goes without Release (its scene unloads) still takes its bar's handlers along.
        ReleseTopUI();
        UnitServices::Current().RemoveSeaMan(this);
        DropUnit();
    }
    if (attrib_) attrib_->OnDestroy();
}

// ---- Hash ---------------------------------------------------------------------

void WarRole::PrefetchForHash(const WarRole* next, const WarRole* second, const WarRole* third) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // What each hash reads every time: the fronts up to the steady runs (a run and its kept copy
    // are read only after a change in them).
    if (next != nullptr)
        if (const Unit* u = next->m_pUnit.get()) {
            PrefetchLines<0, offsetof(ActionStatus, bounding)>(u->m_ActionStatus.get());
            PrefetchLines<0, 64>(u->Bounding);
            PrefetchObject(u->Buff.get());
            PrefetchObject(u->Adsorb.get());
        }
    if (next != nullptr) {
        if (const ItemManagerForWarRole* bag = next->ItemManager.get()) PrefetchLines<0, 64>(bag->ItemList.data());
    }
    if (second != nullptr) {
        PrefetchLines<0, offsetof(Unit, SkillPos)>(second->m_pUnit.get());
        // The agent is a UnitAI (its first base) but for test doubles: a wrong guess only asks
        // for lines no one reads.
        PrefetchLines<offsetof(UnitAI, behaviorTree), offsetof(UnitAI, SeekTargetRange)>(second->m_pUnitAI.get());
        PrefetchObject(second->m_pPlayerControl.get());
        PrefetchObject(second->attrib_.get());
        PrefetchObject(second->MyExp.get());
        PrefetchObject(second->ItemManager.get());
    }
    PrefetchLines<offsetof(WarRole, ItemManager), offsetof(WarRole, m_nNexePos)>(third);
#pragma GCC diagnostic pop
}

void WarRole::Hash(StateHasher& h) const {
    // The steady run fits its kept copy (else it would be walked at every hash). The members lie
    // in declaration order, which offsetof measures on every compiler the battle builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(WarRole, playerId_) + sizeof(playerId_) - offsetof(WarRole, m_nNexePos) <= 196);
#pragma GCC diagnostic pop
    // The fields a frame seldom changes, as one kept hash over their run of members, checked
    // only when a change logged since the last check lies in the run.
    const auto steady = [this](auto& f) {
        f.Label("m_Own");
        f.Add(static_cast<int32_t>(m_Own.get()));
        f.Label("m_type");
        f.Add(static_cast<int32_t>(m_type.get()));
        f.Label("m_otherType");
        f.Add(static_cast<int32_t>(m_otherType.get()));
        f.Label("m_nRoleIndex");
        f.Add(m_nRoleIndex);
        f.Label("m_nRoleId");
        f.Add(m_nRoleId);
        f.Label("m_nTeamIndex");
        f.Add(m_nTeamIndex);
        f.Label("bMarchPath");
        f.Add(bMarchPath);
        f.Label("IsAI");
        f.Add(IsAI);
        f.Label("CurrentShipID");
        f.Add(CurrentShipID);
        f.Label("KillPlayerNumber");
        f.Add(KillPlayerNumber);
        f.Label("DeadNumber");
        f.Add(DeadNumber);
        f.Label("AssistNumber");
        f.Add(AssistNumber);
        f.Label("bInOccupyPoint");
        f.Add(bInOccupyPoint);
        f.Label("bInFountain");
        f.Add(bInFountain);
        f.Label("FountainState");
        f.Add(FountainState_->On());
        f.Label("marchLineId");
        f.Add(marchLineId);
        f.Label("AutoUpLevel");
        f.Add(AutoUpLevel);
        f.Label("UpLevelTime");
        f.Add(UpLevelTime);
        f.Label("UpLevelTimeMax");
        f.Add(UpLevelTimeMax);
        f.Label("NoteChangeShip");
        f.Add(NoteChangeShipHandle);
        f.Add(NoteChangeShipPos.get());
        f.Add(NoteshipId);
        f.Add(NoteroleId);
        f.Label("PlayerID");
        f.Add(playerId_);
        f.Label("m_nNexePos");
        f.Add(m_nNexePos.get());
        f.Label("DefaultTargetPos");
        f.Add(_DefaultTargetPos.get());
        f.Add(bChangeDefaultTargetPos);
        f.Label("BasePos");
        f.Add(BasePos.get());
        f.Add(BaseRot);
        f.Label("Force");
        f.Add(Force.get());
        f.Label("force");
        f.Add(force.get());
        f.Label("lastMove");
        f.Add(lastMoveStartPoint->X);
        f.Add(lastMoveStartPoint->Y);
        f.Add(lastMoveEndPoint->X);
        f.Add(lastMoveEndPoint->Y);
        f.Add(lastMoveTime);
    };
    // Walked in a register when untapped (the run's own hasher always is).
    const auto steadyWalk = [&steady](StateHasher& f) { StateHasher::OneWalk(f, steady); };
    h.AddFolded(steadyRun_.Get(h, keptRuns_, steadyWalk,
                               MemberRunOf<&WarRole::m_nNexePos, &WarRole::playerId_>(*this)),
                steadyWalk);
    // The rest of the role's own fields, one walk for the dump and, untapped, mixed in registers.
    const auto own = [this](auto& s) {
        s.Label("strMarchNowID");
        s.Add(std::string_view(strMarchNowID));
        s.Label("NotemodelId");
        s.Add(std::string_view(NotemodelId));
        s.Label("ForceList");
        s.Add(static_cast<uint64_t>(QueuedDirections()));
        for (size_t i = static_cast<size_t>(ForceListIndex); i < ForceList.size(); ++i) s.Add(ForceList[i]);
    };
    // The mirror only copies the body's point on sight steps: a point the hash held then.
    // Then which parts the role has, one bit each in the order they follow, and the parts in
    // order, each as part(name, object, bit); a name only for the dump, so that an untapped walk
    // tests for a tap once, not around every part.
    const auto parts = [this](auto&& part) __attribute__((always_inline)) {
        if (m_pPlayerControl) part("control", *m_pPlayerControl, 0);
        if (m_pUnit) part("unit", *m_pUnit, 2);
        if (attrib_) part("attrib", *attrib_, 3);
        if (skill_) part("skill", *skill_, 4);
        if (MyExp) part("MyExp", *MyExp, 5);
        if (MyCurrency) part("MyCurrency", *MyCurrency, 6);
        if (ItemManager) part("ItemManager", *ItemManager, 7);
        if (recommendLogic) part("recommendLogic", *recommendLogic, 8);
        if (m_pUnitAI) part("ai", *m_pUnitAI, 9);
    };
    const uint64_t mirrorBit = uint64_t{m_pRoleMirror != nullptr} << 1;
    if (h.Tapped()) {
        own(h);
        const auto bit = [](const auto& part, int at) { return uint64_t{part != nullptr} << at; };
        const uint64_t bits = bit(m_pPlayerControl, 0) | mirrorBit | bit(m_pUnit, 2) | bit(attrib_, 3) |
                              bit(skill_, 4) | bit(MyExp, 5) | bit(MyCurrency, 6) | bit(ItemManager, 7) |
                              bit(recommendLogic, 8) | bit(m_pUnitAI, 9);
        h.Label("parts(control,mirror,unit,attrib,skill,MyExp,MyCurrency,ItemManager,recommendLogic,ai)");
        h.Add(bits);
        parts([&h](const char* name, const auto& p, int) {
            const StateHasher::Named part(h, name);
            p.Hash(h);
        });
    } else {
        {
            StateHasher::Run run(h);
            own(run);
        }
        // The bits are found with the parts, on the tests that walk them.
        const uint64_t bitsAt = h.SkipPlace();
        uint64_t bits = mirrorBit;
        parts([this, &h, &bits](const char*, const auto& p, int at) {
            bits |= uint64_t{1} << at;
            // The skills' role is this one, mostly: its index without a call.
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, SkillModule>)
                p.Hash(h, this, m_nRoleIndex);
            else
                p.Hash(h);
        });
        h.AddAt(bitsAt, bits);
    }
}

}  // namespace naval
