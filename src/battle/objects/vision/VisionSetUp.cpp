/*
 * Ties the cells that roles cross and the loaded map to the vision managers. Grass and fountain
 * events travel from PlayerControl's callback table, and deaths from GrassModule's hook, to
 * whichever manager is current at that moment. The patches themselves come from MapInfoMgr's ids,
 * and building them only adds, so an earlier map has to be released first.
 */
#include "battle/objects/vision/VisionSetUp.h"

#include "battle/actions/units/GrassModule.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarRole.h"
#include "battle/space/GridType.h"
#include "battle/space/MapInfoMgr.h"

namespace naval {

void InstallVisionHandlers() {
    // The table is taken by reference, so these assignments change PlayerControl's own handlers.
    GrassFountainHandlers& h = PlayerControl::ObjectHandlers();
    // Each callback finds the battle's manager when it runs: a role never holds one.
    h.EnterGrass = [](IZoneRole* r) {
        // With no current manager the event is dropped.
        if (GrassMgr* m = GrassMgr::CurrentInstance()) m->EnterGrassFunc(r);
    };
    h.ExitGrass = [](IZoneRole* r, Vector2d old) {
        if (GrassMgr* m = GrassMgr::CurrentInstance()) m->ExitGrassFunc(r, old);
    };
    h.EnterFountain = [](IZoneRole* r) {
        if (FountainMgr* m = FountainMgr::CurrentInstance()) m->EnterFountainFunc(r);
    };
    h.InnerFountain = [](IZoneRole* r) {
        if (FountainMgr* m = FountainMgr::CurrentInstance()) m->InnerFountainFunc(r);
    };
    h.ExitFountain = [](IZoneRole* r, Vector2d old) {
        if (FountainMgr* m = FountainMgr::CurrentInstance()) m->ExitFountainFunc(r, old);
    };
    // A unit that dies in a patch it holds leaves that patch's books.
    GrassModule::SetDeadInGrassHook([](Grass* grass, Unit* unit) {
        if (grass != nullptr && unit != nullptr) grass->DeadInGrass(dynamic_cast<WarRole*>(unit->WarRole()));
    });
}

void UninstallVisionHandlers() {
    // A fresh value replaces the whole table, so no callback set by InstallVisionHandlers stays
    // behind.
    PlayerControl::ObjectHandlers() = GrassFountainHandlers{};
    GrassModule::SetDeadInGrassHook(nullptr);
}

void ReleaseVisionSceneObj() {
    GrassMgr::GetInstance().Release();
    FountainMgr::GetInstance().Release();
    EyesMgr::GetInstance().Release();
}

void InitVisionSceneObj() {
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    for (const auto& [type, ids] : map.GetTypeIDDic()) {
        for (const int id : ids) {
            // Ids of other grid types match neither test and build nothing. Only a fountain takes
            // an owner here, looked up by the same type and id.
            if (type == GridType::Grass) GrassMgr::GetInstance().AddGrass(id);
            if (type == GridType::Fountain) FountainMgr::GetInstance().AddFountain(id, map.GetOwn(type, id));
        }
    }
}

void HashVision(StateHasher& h) {
    SightStatisticsMgr::HashCurrent(h);
    FountainMgr::HashCurrent(h);
    GrassMgr::HashCurrent(h);
    EyesMgr::HashCurrent(h);
}

}  // namespace naval
