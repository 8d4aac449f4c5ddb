/*
 * Runs one eye from its start to its end on the combat clock. Init fixes the end time and hands
 * over to SetOwn, which replaces the eye's sight record and then settles the revealer; Logic later
 * compares the clock with that end. Expiry goes through EyesMgr, which owns the eye, so an eye can
 * be destroyed inside its own Logic call.
 */
#include "battle/objects/vision/Eyes.h"

#include <bit>
#include <limits>

#include "battle/actions/units/UnitServices.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/IVisionView.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {

Eyes::Eyes(int32_t index, float x, float y, float z) : nIndex(index), x_(x), y_(y), z_(z) {}

bool Eyes::Init(float range, int32_t time, WarRoleOwn own) {
    if (range < 0.0f) return false;
    m_Range = range;
    m_time = time;
    bOver = false;
    m_nCurUerTime = Global::CombatTime;
    // The sum is taken in 64 bits: a start of 2147483637 plus 1000 would overflow int32_t and is
    // cut to 2147483647. An eye that lasts for ever gets no end time here; btimeMax makes Logic
    // return before it looks at one.
    if (m_time != kForever) {
        const int64_t end = static_cast<int64_t>(m_nCurUerTime) + static_cast<int64_t>(m_time);
        m_nEndTime = end > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                               : static_cast<int32_t>(end);
    }
    SetOwn(own);
    if (m_time == kForever) btimeMax = true;
    return true;
}

// The old record is withdrawn before AddSightSign overwrites date. AddSightSign switches the
// revealer on for any camp, so the camp test has to come last.
void Eyes::SetOwn(WarRoleOwn own) {
    m_Own = own;
    DeleSightSign(false);
    AddSightSign();
    IVisionView::Current().EyeRevealer(nIndex, m_Own == UnitServices::Current().MyTeam());
}

void Eyes::AddSightSign() {
    IVisionView::Current().EyeRevealer(nIndex, true);
    date = RoleSightData{};
    date.own = m_Own;
    date.sightDis = FInt(m_Range);
    date.Point2d = Vector2d(FInt(x_), FInt(z_));
    date.mirrorWorldPosition = TRoleMirrorMgr::GetInstance().GetWorldPosition(date.Point2d);
    if (SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance())
        vision->AddOtherRoleSightData(date);
}

void Eyes::DeleSightSign(bool bDeleThis) {
    if (SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance())
        vision->DeleOtherRoleSightData(date);
    if (bDeleThis) EyesMgr::GetInstance().DeleEyes(nIndex);
}

void Eyes::Logic() {
    if (btimeMax) return;
    // m_nCurUerTime is the start time and Logic does not advance it, so this catches an end at or
    // before the start, such as 500 + 0.
    if (m_nEndTime <= m_nCurUerTime || bOver || nIndex < 0) {
        DeleSightSign(true);
        return;
    }
    if (Global::CombatTime < m_nEndTime) return;
    IVisionView::Current().EyeRevealer(nIndex, false);
    bOver = true;
    // Last: this removes the eye from its manager, which destroys it.
    DeleSightSign(true);
}

void Eyes::Hash(StateHasher& h) const {
    h.Add(nIndex);
    h.Add(static_cast<int32_t>(m_Own));
    h.Add(static_cast<uint32_t>(std::bit_cast<uint32_t>(m_Range)));
    h.Add(m_nCurUerTime);
    h.Add(m_nEndTime);
    h.Add(m_time);
    h.Add(bOver);
    h.Add(btimeMax);
    h.Add(date.Point2d);
}

}  // namespace naval
