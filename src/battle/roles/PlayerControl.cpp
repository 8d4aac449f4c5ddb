#include "battle/roles/PlayerControl.h"

#include "battle/common/StateHasher.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/GameObject.h"

namespace naval {

// ---- The role as a zone visitor ----------------------------------------------------------

WarRoleOwn PlayerControl::ZoneRole::GetOwn() const {
    return role_.m_Own;
}
Vector2d PlayerControl::ZoneRole::GetPoint2d() const {
    return role_.GetPoint2d();
}
int PlayerControl::ZoneRole::GetMarchLineId() const {
    return role_.marchLineId;
}
RoleMarchPathCheck* PlayerControl::ZoneRole::GetMarchPathCheck() {
    return role_.GetMarchPathCheck();
}
int PlayerControl::ZoneRole::GetRoleIndex() const {
    return role_.GetRoleIndex();
}
bool PlayerControl::ZoneRole::bMarchPath() const {
    return role_.bMarchPath;
}
void PlayerControl::ZoneRole::SetMarthNextPos(Vector2d next) {
    role_.m_nNexePos = next;
}
void PlayerControl::ZoneRole::SetMarthNowID(const std::string& id) {
    role_.SetMarthNowID(id);
}

// ---- Set-up ----------------------------------------------------------------------------

bool PlayerControl::Init(WarRole* pWarRole, bool t) {
    if (pWarRole == nullptr) return false;
    m_pWarRole = pWarRole;
    zoneRole_ = std::make_unique<ZoneRole>(*pWarRole);
    return CheckComponent(t);
}

void PlayerControl::StockZoneRoles(std::size_t count) {
    ZoneRole::Stock(count);
}

bool PlayerControl::CheckComponent(bool) {
    m_pPathL = std::make_unique<PathL>();
    m_pPlayPosDetection = std::make_unique<PlayPosDetection>();
    if (!InitObj()) return false;
    InitDetectionEvents();
    return true;
}

bool PlayerControl::InitObj() {
    if (m_pWarRole == nullptr) return false;
    GameObject* outUnit = m_pWarRole->gameObject();
    m_pBody = outUnit != nullptr ? outUnit->GetComponent<BodyBehaviour>() : nullptr;
    if (m_pBody != nullptr) m_pBody->SetPlayerControl(this);
    return true;
}

GrassFountainHandlers& PlayerControl::ObjectHandlers() {
    static GrassFountainHandlers handlers;
    return handlers;
}

void PlayerControl::InitDetectionEvents() {
    m_pPlayPosDetection->ConnectRegistries();
    // Grass and fountains are battlefield objects above the roles: their handlers are installed.
    const GrassFountainHandlers& objects = ObjectHandlers();
    m_pPlayPosDetection->m_pEnterGrassFunc = objects.EnterGrass;
    m_pPlayPosDetection->m_pExitGrassFunc = objects.ExitGrass;
    m_pPlayPosDetection->m_pEnterFountainFunc = objects.EnterFountain;
    m_pPlayPosDetection->m_pInnerFountainFunc = objects.InnerFountain;
    m_pPlayPosDetection->m_pExitFountainFunc = objects.ExitFountain;
}

void PlayerControl::Logic() {
    if (m_pWarRole != nullptr && m_pPlayPosDetection) m_pPlayPosDetection->MovePosDetection(zoneRole_.get());
}

// ---- Moves -------------------------------------------------------------------------------

void PlayerControl::SetTargetPosition(Vector2d v2d) {
    if (!m_pPathL || m_pBody == nullptr) return;
    Write(startMove_, true);
    Write(btargetReached_, false);
    m_pPathL->Clear();
    Write(m_targetPositionv2d, v2d);
    if (!PathL::GetPath(this, m_pBody->Position(), v2d)) {
        Write(startMove_, false);
        Write(btargetReached_, true);
        m_pPathL->Clear();
    }
}

void PlayerControl::SetStopMove() {
    Write(startMove_, false);
    Write(btargetReached_, true);
    if (m_pPathL) m_pPathL->Clear();
}

void PlayerControl::SetStartMove() {
    Write(startMove_, true);
    Write(btargetReached_, false);
    if (m_pPathL) m_pPathL->Clear();
}

void PlayerControl::OnTargetReached() {
    if (OnTargetReachedFunction) OnTargetReachedFunction();
}

void PlayerControl::OnDistanceTooSmall() {
    if (OnDistanceTooSmallFunction) OnDistanceTooSmallFunction();
}

// ---- Hash ----------------------------------------------------------------------------------

void PlayerControl::Hash(StateHasher& h) const {
    const PathL* const path = m_pPathL.get();
    const PlayPosDetection* const d = m_pPlayPosDetection.get();
    // The order, the route and the last cell's state in one run kept under their marks: the
    // order's writes, the path's stamp (which every write to it moves) and the cell by value.
    const auto run = [this, path, d](StateHasher& r) {
        // The order's target and flags change with a new order alone: one hash kept under the
        // order's mark.
        r.AddKept(keptOrder_, orderWrites_, [this](StateHasher& f) {
            f.Label("startMove_");
            f.Add(startMove_);
            f.Label("btargetReached_");
            f.Add(btargetReached_);
            f.Label("m_targetPositionv2d");
            f.Add(m_targetPositionv2d);
            f.Label("speed_");
            f.Add(speed_);
        });
        if (path == nullptr) return;
        const auto route = [path](StateHasher& f) {
            f.Label("m_pPathL.Route");
            f.Add(static_cast<uint64_t>(path->Route().size()));
            for (const Point& p : path->Route()) {
                f.Add(p.X);
                f.Add(p.Y);
            }
            f.Label("m_pPathL.AlreadyGo");
            f.Add(static_cast<uint64_t>(path->Reached()));
            f.Label("m_pPathL.endp");
            f.Add(path->endp);
        };
        // A route that fits inside the path is one value kept under the path's stamp; a longer
        // one adds its values (kept with the run's).
        if (path->m_size <= PathL::kShortRoute)
            r.AddKept(keptRoute_, path->Stamp(), route);
        else
            route(r);
        if (d == nullptr) return;
        r.AddKeptRuns(
            keptCell_,
            [d](StateHasher& f) {
                f.Label("m_pPlayPosDetection.OldSState");
                f.Add(static_cast<int32_t>(d->pOldSState));
                f.Label("m_pPlayPosDetection.OldTState");
                f.Add(static_cast<int32_t>(d->pOldTState));
                f.Label("m_pPlayPosDetection.OldType");
                f.Add(static_cast<int32_t>(d->pOldtype));
            },
            MemberRunOf<&PlayPosDetection::pOldSState, &PlayPosDetection::pOldtype>(*d));
    };
    RunMark mark;
    mark.order = orderWrites_;
    // Stamps start at 1: 0 stands for no path.
    mark.path = path != nullptr ? path->Stamp() : 0;
    mark.cell = d != nullptr;
    if (d != nullptr) {
        mark.oldS = static_cast<int32_t>(d->pOldSState);
        mark.oldT = static_cast<int32_t>(d->pOldTState);
        mark.oldType = static_cast<int32_t>(d->pOldtype);
    }
    h.AddKeptRun(keptRun_, mark, run);
    // The place changes with nearly every move: added by value, after the run.
    if (path != nullptr && d != nullptr) {
        h.Label("m_pPlayPosDetection.OldPos");
        h.Add(d->OldPos());
    }
}

}  // namespace naval
