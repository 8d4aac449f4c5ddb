#include "battle/actions/units/UnitTrace.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/SpaceStateHash.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
std::string Raw(FInt v) {
    return std::to_string(v.RawValue());
}
}  // namespace

std::string UnitTrace::Line(uint32_t frame, const Unit& u) {
    const ActionStatus* a = u.GetActionStatus();
    const TAction::Action* act = a != nullptr ? a->currentAction() : nullptr;
    // An action found in the public group while the unit has its own group.
    const bool pub = a != nullptr && a->CurrentActionGroup() != nullptr &&
                     a->CurrentActionGroup() == ActionStatus::PublicGroup() &&
                     a->ActionGroup() != ActionStatus::PublicGroup();
    const AttributeInfo* cur = u.CurrentAttrib();
    std::ostringstream o;
    o << frame << ' ' << u.UnitID() << ' ' << (act != nullptr ? std::string(std::string_view(act->id)) : "-")
      << (pub ? " pub" : "");
    if (a != nullptr) {
        o << " key=" << a->actionKey << " t=" << a->actionTime << " ev=" << a->eventIndex
          << " stop=" << Raw(a->straightTime);
    }
    o << " pos=" << Raw(u.Position.x) << ',' << Raw(u.Position.y) << " ori=" << Raw(u.Orientation)
      << " state=" << static_cast<int>(u.state) << " peace=" << Raw(u.peaceTime)
      << " hp=" << (cur != nullptr ? Raw(cur->GetFinalValue(AttributeTarget::HP)) : "-");
    const FInt height = u.Bounding != nullptr ? u.Bounding->OffsetY() : FInt::Zero;
    if (u.onFloat || height != FInt::Zero) o << " float=" << Raw(u.curFloatV) << " y=" << Raw(height);
    if (u.DeadEnd()) o << " deadEnd";
    return o.str();
}

uint64_t UnitTrace::FrameHash(const std::vector<const Unit*>& units) {
    StateHasher h;
    BattleSession::Current().Hash(h);
    h.Add(static_cast<uint64_t>(units.size()));
    for (const Unit* u : units) {
        h.Add(u != nullptr);
        if (u == nullptr) continue;
        u->Hash(h);
        const AttributeModule* attrib = u->WarRole() != nullptr ? u->WarRole()->Attrib() : nullptr;
        h.Add(attrib != nullptr);
        if (attrib != nullptr) attrib->Hash(h);
    }
    HitDefinitionManager::Instance().Hash(h);
    UnitServices::Current().Protucts().Hash(h);
    h.Add(SpaceStateHash::Compute());
    return h.Value();
}

HashTraceWriter::HashTraceWriter(const std::filesystem::path& file)
    : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) Debug::LogError("hash trace: cannot write " + file.string());
}

void HashTraceWriter::Write(uint32_t frame, uint64_t hash) {
    if (!out_) return;
    char line[48];
    std::snprintf(line, sizeof line, "%" PRIu32 " %016" PRIx64 "\n", frame, hash);
    out_ << line << std::flush;
}

void HashTraceWriter::WriteComment(std::string_view text) {
    if (!out_) return;
    out_ << "# " << text << '\n' << std::flush;
}

}  // namespace naval
