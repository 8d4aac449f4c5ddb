#include "battle/space/PlayPosDetection.h"

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MarchPathMgr.h"
#include "battle/space/RegionMgr.h"
#include "battle/space/ShoalMgr.h"
#include "battle/space/TransferPointMgr.h"

namespace naval {

void PlayPosDetection::ConnectRegistries() {
    m_pEnterShoalFunc = [](IZoneRole* r) { ShoalMgr::GetInstance().EnterShoalFunc(r); };
    m_pExitShoalFunc = [](IZoneRole* r, Vector2d old) { ShoalMgr::GetInstance().ExitShoalFunc(r, old); };
    m_pEnterTransferPointFunc = [](IZoneRole* r) {
        TransferPointMgr::GetInstance().EnterTransferPointFunc(r);
    };
    m_pEnterMarchPathFunc = [](IZoneRole* r) { MarchPathMgr::GetInstance().EnterMarchPathFunc(r); };
    m_pEnterRegionFunc = [](IZoneRole* r) { RegionMgr::GetInstance().EnterRegionFunc(r); };
    m_pExitRegionFunc = [](IZoneRole* r, Vector2d old) { RegionMgr::GetInstance().ExitRegionFunc(r, old); };
    m_pInnerRegionFunc = [](IZoneRole* r) { RegionMgr::GetInstance().InnerRegionFunc(r); };
}

void PlayPosDetection::GrassDetection(IZoneRole* role) {
    if (role == nullptr) return;
    const Vector2d pos = role->GetPoint2d();
    // A role that has not moved stands on the same cell: many stand still for many frames.
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    if (!looked_ || pos != lookedAt_ || map.Serial() != lookedSerial_) {
        lookedType_ = map.GetPointType(pos);
        lookedAt_ = pos;
        lookedSerial_ = map.Serial();
        looked_ = true;
    }
    const GridType t = lookedType_;
    const bool in = static_cast<int>(t) > 0;
    const TState tin = in ? TState::In : TState::Out;
    const GridType reported = pOldTState == TState::In ? pOldtype : t;
    SState next = SState::Inner;
    if (tin == pOldTState) {
        if (in && t != pOldtype && t != GridType::NotWalk && pOldtype != GridType::NotWalk) {
            // Straight from one kind into another: leave the old zone, enter
            // the new one, so neither misses its exit or its entry.
            TriggerFunc(pOldtype, SState::Exit, role);
            TriggerFunc(t, SState::Enter, role);
            next = SState::Enter;
        } else if (pOldSState != SState::Inner) {
            TriggerFunc(reported, SState::Inner, role);
        }
    } else {
        next = in ? SState::Enter : SState::Exit;
        if (next != pOldSState) TriggerFunc(reported, next, role);
    }
    // A wall cell leaves the state as it was, and the place with it: an exit after a brush with a
    // wall looks its zone up where the role last stood in it, not on the wall.
    if (t != GridType::NotWalk) {
        pOldTState = tin;
        pOldtype = t;
        pOldSState = next;
        pOldPos2d = pos;
    }
}

void PlayPosDetection::TriggerFunc(GridType type, SState state, IZoneRole* role) {
    if (role == nullptr) return;
    const auto enter = [&](const EnterFunc& f) {
        if (f) f(role);
    };
    const auto exit = [&](const ExitFunc& f) {
        if (f) f(role, pOldPos2d);
    };
    switch (type) {
        case GridType::Grass:
            if (state == SState::Enter) enter(m_pEnterGrassFunc);
            if (state == SState::Exit) exit(m_pExitGrassFunc);
            break;
        case GridType::Shoal:
            if (state == SState::Enter) enter(m_pEnterShoalFunc);
            if (state == SState::Exit) exit(m_pExitShoalFunc);
            break;
        case GridType::TransferPoint:
            if (state == SState::Enter) enter(m_pEnterTransferPointFunc);
            if (state == SState::Exit) exit(m_pExitTTransferPointFunc);
            break;
        case GridType::MarchPath:
            if (role->bMarchPath()) break;
            if (state == SState::Enter) enter(m_pEnterMarchPathFunc);
            if (state == SState::Exit) exit(m_pExitMarchPathFunc);
            break;
        case GridType::Fountain:
            if (state == SState::Enter) enter(m_pEnterFountainFunc);
            if (state == SState::Exit) exit(m_pExitFountainFunc);
            if (state == SState::Inner) enter(m_pInnerFountainFunc);
            break;
        default:
            break;
    }
}

}  // namespace naval
