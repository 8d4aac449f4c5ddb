#pragma once

// Buff tables for tests: the sample buff table with extra probe buffs, made
// in code and installed on the buff manager for the test's lifetime.
//
//   naval::testing::BuffTestTable table;               // the sample table
//   table.AddProbe(9);                                 // buff 9: stays, counts its adds
//   table.AddTriggerProbe(64);                         // buff 9064: fires on every out-of-battle event
//   table.Install();
//   table.AddProbes(*unit);                            // the trigger probes onto a unit
//   auto* log = BuffScriptLog::On(*role.object);      // "ShowSkillTip:64" per fired probe, in order
//
// A probe's effect is one script command of the closed command table, so what
// a test sees is the buff system really applying an entry.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffTableLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace naval::testing {

// Records the probe buffs' script commands that reach a scene object.
class BuffScriptLog : public Component {
  public:
    BuffScriptLog() {
        OnMessage("ShowSkillTip", [this](const std::any& arg) {
            const auto* s = std::any_cast<std::string>(&arg);
            received.push_back(s != nullptr ? *s : "?");
        });
        // The other commands of the table, as name(argument).
        for (const char* name : {"OnExternalSkill", "ShowTip", "PlayCheer"})
            OnMessage(name, [this, name](const std::any& arg) {
                const auto* s = std::any_cast<std::string>(&arg);
                received.push_back(std::string(name) + "(" + (s != nullptr ? *s : "?") + ")");
            });
    }
    static BuffScriptLog* On(GameObject& object) { return object.AddComponent<BuffScriptLog>(); }
    std::vector<std::string> received;
};

class BuffTestTable {
  public:
    static constexpr int32_t kTriggerProbeBase = 9000;

    BuffTestTable() : table_(BuffTableLoader::Load()) {
        if (!table_) table_ = std::make_unique<TAction::BuffTable>();
    }
    ~BuffTestTable() { BuffManager::Instance().UseTable(nullptr); }
    BuffTestTable(const BuffTestTable&) = delete;
    BuffTestTable& operator=(const BuffTestTable&) = delete;

    TAction::BuffTable& Table() { return *table_; }

    // A buff that stays once added (no end by time) and counts its adds in `count`.
    TAction::Buff& AddProbe(int32_t id) {
        TAction::Buff& b = NewBuff(id, "add:" + std::to_string(id));
        b.Number = 2;
        b.ProcessNum = 1;
        b.Duration = -1;
        b.Result = 0;
        return b;
    }

    // Buff kTriggerProbeBase + mainCondition: waits for that event, applies at once and sends
    // "ShowSkillTip(<mainCondition>)"; with duration 0 it ends and waits again at once, with -1
    // it stays triggered until stopped.
    TAction::Buff& AddTriggerProbe(int32_t mainCondition, int32_t duration = 0) {
        TAction::Buff& b = NewBuff(kTriggerProbeBase + mainCondition, std::to_string(mainCondition));
        b.ProcessNum = 1;
        b.Duration = duration;
        b.Result = 1;
        auto trigger = std::make_unique<TAction::BuffTrigger>();
        trigger->type = static_cast<TAction::BuffTriggerMainCondition>(mainCondition);
        b.triggerData.push_back(std::move(trigger));
        probes_.push_back(b.ID);
        return b;
    }

    // A plain buff of that id with its entries (made by the caller), kept in the table.
    TAction::Buff& NewBuff(int32_t id, const std::string& scriptTag) {
        auto b = std::make_unique<TAction::Buff>();
        b->ID = id;
        if (!scriptTag.empty()) {
            auto entry = std::make_unique<TAction::BuffDetailData>();
            entry->BuffType(TAction::BuffType::ExeScript);
            static_cast<TAction::BuffExeScript&>(*entry->data).data = "ShowSkillTip(" + scriptTag + ")";
            b->data.push_back(std::move(entry));
        }
        TAction::Buff& ref = *b;
        table_->BuffList.insert(table_->BuffList.begin(), std::move(b));  // before any sample row
        return ref;
    }

    void Install() { BuffManager::Instance().UseTable(table_.get()); }

    // Gives the unit every trigger probe.
    void AddProbes(Unit& unit) const {
        for (const int32_t id : probes_) unit.Buff->AddBuff(id);
    }

  private:
    std::unique_ptr<TAction::BuffTable> table_;
    std::vector<int32_t> probes_;
};

}  // namespace naval::testing
