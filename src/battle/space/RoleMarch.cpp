/*
 * Turns the lane rows of the current war level into spawners, steps them and passes special
 * triggers on to them. Init must come before Logic or a trigger has any effect, as both walk the
 * spawner list it fills. A trigger given by position is first resolved to a lane index and then
 * takes the same path as one given by index.
 */
#include "battle/space/RoleMarch.h"

#include "foundation/Constant.h"
#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "math/Vector3d.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
// Held by pointer so that Clear can destroy the instance; the next GetInstance then makes an empty
// one that needs Init again.
std::unique_ptr<RoleMarch>& Slot() {
    static std::unique_ptr<RoleMarch> instance;
    return instance;
}
}  // namespace

RoleMarch& RoleMarch::GetInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RoleMarch>();
    return *slot;
}

void RoleMarch::Clear() {
    if (Slot()) Slot()->Release();
    Slot().reset();
}

void RoleMarch::Init(ISoldierFactory* factory) {
    // Drops earlier spawners, so a second Init does not double the waves.
    Release();
    for (const auto& row : TeamCreatePointMgr::Instance().TableData()) {
        if (row.TeamCreatePoint_MapID != Constant::WarlevelId || row.TeamCreatePoint_Type != 1 ||
            row.TeamCreatePoint_PathID <= 0)
            continue;
        auto spawner = std::make_unique<CreatTeam>();
        spawner->factory = factory;
        spawner->Init(row.TeamCreatePoint_CreatTeamID, row.TeamCreatePoint_PathID,
                      row.TeamCreatePoint_Own == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam);
        m_CreatTeamList.push_back(std::move(spawner));
    }
    if (m_CreatTeamList.empty())
        Debug::LogError("兵线路径个数 不正确，检查TeamCreatePointItem 表内数据,关卡ID：" +
                        std::to_string(Constant::WarlevelId));
}

void RoleMarch::Logic() {
    for (auto& s : m_CreatTeamList) s->Logic();
}

void RoleMarch::Release() {
    for (auto& s : m_CreatTeamList) s->Release();
    m_CreatTeamList.clear();
}

// Reaches only the first spawner with this index; an unknown index does nothing.
void RoleMarch::SpecialTrigger(int TeamIndex, int type, bool bAdd) {
    for (auto& s : m_CreatTeamList) {
        if (s->m_Index != TeamIndex) continue;
        if (bAdd)
            s->AddSpecialTrigger(type);
        else
            s->DeleSpecialTrigger(type);
        return;
    }
}

// Fixed point on the plane, like every other decision of the step (the lane heads lie on the
// water, so the height adds the same to every distance and cannot change the choice).
void RoleMarch::SpecialTrigger(const Vector2d& rolePoint, bool bAdd) {
    const TeamCreatePointItem* nearest = nullptr;
    FInt best = FInt::Zero;
    for (const auto& row : TeamCreatePointMgr::Instance().TableData()) {
        if (row.TeamCreatePoint_MapID != Constant::WarlevelId || row.TeamCreatePoint_Type != 1) continue;
        const auto parts = CellSyntax::Split(row.TeamCreatePoint_Pos, ',');
        if (parts.size() < 3) continue;
        const Vector3d p = row.Pos();
        const FInt d = Vector2d::DistanceSquared(rolePoint, Vector2d(p.x, p.z));
        // On a tie the later row wins: from x = 35, heads at 29 and 41 in the same row of water
        // are both 36 away squared, and the one at 41 is taken.
        if (nearest == nullptr || d <= best) {
            nearest = &row;
            best = d;
        }
    }
    if (nearest == nullptr) return;
    const int b = nearest->TeamCreatePoint_Index;
    // Head 1 starts lane 3, and head 3 starts lane 1.
    SpecialTrigger(b < 3 ? b + 2 : b - 2, TriggerType_Super, bAdd);
}

}  // namespace naval
