#pragma once

// Test doubles of the skill tests: skill services that record what the skills
// ask of the battle, a fixture with a unit world, and a way to change a
// stage's times on a running skill (its sets are its own copies).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/skills/testing/SkillTestTables.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/BattleSession.h"
#include "platform/engine/TestSupport.h"

namespace naval::testing {

// Registers the skill tables once per test binary, before the first table is read.
inline ::testing::Environment* const kSkillTestTables =
    ::testing::AddGlobalTestEnvironment(new SkillTestTables);

class RecordingSkillServices : public SkillServices {
  public:
    struct Release {
        int32_t role;
        int32_t skillId;
        int32_t stage;
        bool indirect;
    };

    RecordingSkillServices() { SkillServices::Install(this); }
    ~RecordingSkillServices() override { SkillServices::Install(nullptr); }
    RecordingSkillServices(const RecordingSkillServices&) = delete;
    RecordingSkillServices& operator=(const RecordingSkillServices&) = delete;

    void OnSkillRelease(Unit& caster, int32_t skillId, int32_t stage, bool indirect) override {
        releases.push_back(
            {caster.WarRole() != nullptr ? caster.WarRole()->GetRoleIndex() : 0, skillId, stage, indirect});
        // A probability condition of a release trigger draws once per evaluation.
        if (drawOnRelease) (void)LockStepTools::RandomNum_Int(0, 100, 1);
        SkillServices::OnSkillRelease(caster, skillId, stage, indirect);
    }
    void SearchTypeTarget(const SelfInfo& self, const TargetInfo&, std::vector<Unit*>& out) override {
        searches.push_back(self);
        for (Unit* u : found) out.push_back(u);
    }
    void SearchRangeTarget(const SelfInfo&, const RangeModeInfo& area, std::vector<Unit*>&) override {
        areas.push_back(area);
    }
    void SetOtherParam(int32_t kind, uint16_t p1, uint16_t p2) override { inputs.push_back({kind, p1, p2}); }
    void ShowMessage(std::string_view text, int32_t role) override {
        messages.push_back(std::string(text) + "@" + std::to_string(role));
    }
    void PlaySound(int32_t id, int32_t role) override { sounds.push_back({id, role}); }
    void StopSound(int32_t id, int32_t role) override { stoppedSounds.push_back({id, role}); }
    void StopUnitEffects(int32_t role, int32_t skillId) override {
        stoppedEffects.push_back({role, skillId});
    }

    bool drawOnRelease = false;
    std::vector<Unit*> found;
    std::vector<Release> releases;
    std::vector<SelfInfo> searches;
    std::vector<RangeModeInfo> areas;
    std::vector<std::vector<int32_t>> inputs;
    std::vector<std::string> messages;
    std::vector<std::pair<int32_t, int32_t>> sounds;
    std::vector<std::pair<int32_t, int32_t>> stoppedSounds;
    std::vector<std::pair<int32_t, int32_t>> stoppedEffects;
};

// Sets one attribute of a stage's set of a skill (as a buff effect on the skill would).
inline void SetStageValue(SkillItem& item, size_t stage, AttributeTarget at, int32_t value) {
    ASSERT_NE(item.Process(), nullptr);
    AttributeInfo* set = item.Process()->OwnStageSet(stage);
    ASSERT_NE(set, nullptr);
    AttribMap values = set->Values();
    AttribMap percents = set->Percents();
    values.Set(static_cast<int32_t>(at), FInt(value));
    set->SetValue(&values, &percents);
}

// A unit world whose roles get skill modules, and skill services that record.
class SkillWorldTest : public ::testing::Test {
  protected:
    // A fresh battle (the old one ends first: both use the process-wide battle state).
    void NewWorld() {
        world.reset();
        world = std::make_unique<UnitWorld>();
    }
    FakeUnitRole& Role(int32_t unitId, WarRoleOwn own = WarRoleOwn::RedTeam,
                       WarRoleType type = WarRoleType::Hero, Vector2d pos = {}) {
        FakeUnitRole& r = world->AddRole(unitId, own, type, pos);
        world->AddSkills(r);
        return r;
    }
    static SkillItem& Item(const FakeUnitRole& r, int32_t id) {
        SkillItem* item = r.skill->GetSkillItem(id);
        EXPECT_NE(item, nullptr) << "skill " << id;
        return *item;
    }
    // Steps n frames; the step of `item` after each.
    std::vector<SkillStep> Run(const SkillItem& item, int frames) {
        std::vector<SkillStep> steps;
        for (int i = 0; i < frames; ++i) {
            world->Step();
            steps.push_back(item.Process()->curStep);
        }
        return steps;
    }
    // The first frame (0 is the press frame) after whose step `item` is in `step`; -1 for none.
    static int FirstFrameIn(const std::vector<SkillStep>& steps, SkillStep step) {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == step) return static_cast<int>(i);
        return -1;
    }

    // The buffs the test stages name (step events, stage buffs, back to base's event) as probes
    // beside the sample table: each stays once added and counts its adds.
    static std::unique_ptr<BuffTestTable> StageBuffs() {
        auto table = std::make_unique<BuffTestTable>();
        // Never applied (ProcessNum 0): an applied entry refreshes the role's skills, which these
        // tests count.
        for (const int32_t id : {11, 70, 71, 72, 81, 910001, 910101}) table->AddProbe(id).ProcessNum = 0;
        // Back to base's buff belongs to its skill (its one application tags it): stopping the
        // skill ends it.
        table->AddProbe(9).data.front()->data->skillID = 8000;
        table->AddTriggerProbe(4);
        table->Install();
        return table;
    }
    // How often the unit was given that buff (0: never).
    static int32_t Adds(const FakeUnitRole& r, int32_t buffId) {
        const BuffItem* item = r.unit->Buff->GetBuff(buffId);
        return item != nullptr ? item->count : 0;
    }

    LogCapture log;
    RecordingSkillServices services;
    std::unique_ptr<UnitWorld> world = std::make_unique<UnitWorld>();
    std::unique_ptr<BuffTestTable> buffs = StageBuffs();
};

}  // namespace naval::testing
