/*
 * Plays one long scripted battle on first request and keeps the result until the process exits, so
 * later callers share it. A per-frame hook keeps the bases from falling while it records.
 */
#include "LongReplay.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/Debug.h"

namespace naval::bench {

namespace {
std::filesystem::path SeekFolder() {
    return std::filesystem::temp_directory_path() / "naval-replay-seek-bench";
}
}  // namespace

std::filesystem::path SourceData() {
    return std::filesystem::path(NAVAL_SOURCE_DIR) / "data";
}

// Reads the role list afresh on each call, so a base that joins later is marked at the next one;
// missing managers, roles and units are skipped.
void HoldBases() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return;
    for (int32_t index : roles->GetRoleList()) {
        WarRole* role = roles->GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && unit->SubType() == UnitSubType::Base) unit->CannotDead = true;
    }
}

const BattleRunResult& LongRecording() {
    static const BattleRunResult live = [] {
        Debug::SetConsoleEcho(false);
        // Files left by an earlier process must go before this folder becomes the files path,
        // which stays set afterwards.
        std::filesystem::remove_all(SeekFolder());
        Global::SetFilesPath(SeekFolder().string());
        BattleRunOptions o;
        // A networked battle's first steps run no frame: these steps record every frame.
        o.steps = kLongReplayFrames + 2;
        o.dataDir = SourceData();
        o.onFrame = [](uint32_t) { HoldBases(); };
        ScriptedInput wander(ScriptedInput::Wander());
        return RunRecordedBattle(o, 2026, &wander);
    }();
    return live;
}

}  // namespace naval::bench
