/*
 * Runs the capture counter of a progress point. Init derives the tick interval from the table row;
 * once it has passed, Logic turns the two role lists, the owner and the running direction into one
 * step up, down or none. Changes go through SetProgress so that the view hears of them, and a
 * counter at 100 leads into Captured.
 */
#include "battle/objects/capture/OccupyPoint_CD.h"

#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/capture/OccupyFunctionMgr.h"
#include "foundation/tables/OccupyPointTableItem.h"

namespace naval {

namespace {

constexpr int32_t kRedCaptureEffect = 1007;
constexpr int32_t kBlueCaptureEffect = 1008;

}  // namespace

int32_t OccupyPoint_CD::LogicTimeFor(int32_t needTime, int32_t delta) {
    if (needTime < 1 || delta < 1) return 0;
    // Delta 1 makes 100 steps, so 10000 ms gives an interval of 100 ms and 50 ms gives 0. A delta
    // above 100 makes 0 steps, which must not reach the division.
    const int32_t steps = 100 / delta;
    return steps > 0 ? needTime / steps : 0;
}

void OccupyPoint_CD::Init(const OccupyPointTableItem& row) {
    OccupyPointBase::Init(row);
    m_FunctionActivationTime = row.OccupyPoint_NeedTime;
    m_nCurTime = Global::CombatTime;
    LogicTime = LogicTimeFor(row.OccupyPoint_NeedTime, deltaProgress);
    IOccupyPointView::Current().PointPlaced(m_Index, GetGuaDian(), row.OccupyPoint_Radius);
}

void OccupyPoint_CD::SetProgress(int32_t value) {
    _progress = value;
    IOccupyPointView::Current().ProgressChanged(m_Index, own, oldPD, value);
    SetSign(value);
}

void OccupyPoint_CD::SetSign(int32_t) {
    // The label shows through ProgressChanged: it is view state only.
}

void OccupyPoint_CD::Logic() {
    const int32_t now = Global::CombatTime;
    // Strictly more than LogicTime since the last tick.
    if (static_cast<int64_t>(now) - m_nCurTime <= LogicTime) return;
    // The overshoot is dropped: with LogicTime 100 and a call every 66 ms, ticks come at 132 and
    // 264. A long gap still gives one step.
    m_nCurTime = now;
    const size_t red = m_RoleRedList.size();
    const size_t blue = m_RoleBlueList.size();
    int32_t d = 0;
    // With both camps inside, d stays 0 through the branches below and the counter stands still.
    const bool contested = red >= 1 && blue >= 1 && _progress < 100;
    if (!contested) {
        if (red >= 1 && own != WarRoleOwn::RedTeam) {
            // The other camp's progress is worn down first: with blue at 30 and red alone, 30
            // ticks reach 0 and 100 more capture the point.
            if (oldPD == ProgressDirection::B_R) {
                d = -1;
            } else {
                d = 1;
                NowPD = oldPD = ProgressDirection::R_B;
            }
        }
        if (blue >= 1 && own != WarRoleOwn::BlueTeam) {
            if (oldPD == ProgressDirection::R_B) {
                d = -1;
            } else {
                d = 1;
                NowPD = oldPD = ProgressDirection::B_R;
            }
        }
    }
    const bool nobody = red == 0 && blue == 0;
    if (nobody && own == WarRoleOwn::Neutral) {
        d = -1;
    } else if (own == WarRoleOwn::RedTeam && blue == 0) {
        // Nobody, or only its owners, inside: an attacker's partial progress shrinks.
        if (oldPD != ProgressDirection::R_B && _progress >= 1 && _progress <= 99) d = -1;
    } else if (own == WarRoleOwn::BlueTeam && red == 0) {
        if (oldPD != ProgressDirection::B_R && _progress >= 1 && _progress <= 99) d = -1;
    }
    SetProgress(_progress + d * deltaProgress);
    if (_progress <= 0) {
        // Without a direction the next camp can start upwards. Cleared before SetProgress, which
        // reports oldPD to the view.
        oldPD = ProgressDirection::Null;
        SetProgress(0);
    }
    if (_progress < 100) return;
    Captured();
}

void OccupyPoint_CD::Captured() {
    SetProgress(0);
    int32_t effect = 0;
    if (NowPD == ProgressDirection::R_B) {
        // The owner must change before CreateOccupyFunction is handed this point, so that it meets
        // the new owner.
        SetOwn(WarRoleOwn::RedTeam);
        effect = kRedCaptureEffect;
    } else if (NowPD == ProgressDirection::B_R) {
        SetOwn(WarRoleOwn::BlueTeam);
        effect = kBlueCaptureEffect;
    }
    IOccupyPointView& view = IOccupyPointView::Current();
    view.PointCaptured(m_Index, own, GetGuaDian());
    if (effect != 0) view.CreatEffect(GetGuaDian(), effect);
    if (OccupyFunctionMgr* functions = OccupyFunctionMgr::GetInstance())
        functions->CreateOccupyFunction(this);
}

void OccupyPoint_CD::Release() {
    OccupyPointBase::Release();
    SetProgress(0);
}

void OccupyPoint_CD::Hash(StateHasher& h) const {
    OccupyPointBase::Hash(h);
    h.Label("progress");
    h.Add(_progress);
    h.Add(deltaProgress);
    h.Label("m_nCurTime");
    h.Add(m_nCurTime);
    h.Add(LogicTime);
    h.Add(m_FunctionActivationTime);
    h.Label("NowPD");
    h.Add(static_cast<int32_t>(NowPD));
    h.Label("oldPD");
    h.Add(static_cast<int32_t>(oldPD));
}

}  // namespace naval
