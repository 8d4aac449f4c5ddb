// The skill module of a role: building from the tables, ship changes, item
// skills, the replacement offer, stops, bans, levels and the public cooldown,
// on the sample game and the test ships (testing/SkillTestTables.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "foundation/Constant.h"

namespace naval {
namespace {

using testing::FakeUnitRole;

std::vector<int32_t> Ids(const SkillTable* table) {
    std::vector<int32_t> ids;
    if (table != nullptr)
        for (const auto& [id, item] : *table) ids.push_back(id);
    return ids;
}

class SkillModuleTest : public testing::SkillWorldTest {
  protected:
    // A ship change as the role makes it: the old unit lets go, a new one takes its place and
    // the module rebuilds.
    void ChangeShip(FakeUnitRole& r, int32_t unitId, bool resetCd = true) {
        r.unit->ReSet();
        std::unique_ptr<Unit> old = std::move(r.unit);
        r.unit = std::make_unique<Unit>(&r, unitId);
        r.unit->Init(old->Position, false);
        r.skill->OnChange(resetCd);
    }
};

// ---- Building ------------------------------------------------------------------------

TEST_F(SkillModuleTest, SkillsComeFromTheShipTheInnateListAndTheBag) {
    struct Case {
        int32_t unit;
        WarRoleType type;
        std::vector<int32_t> unitSkills;
        std::vector<int32_t> innate;
    } const cases[] = {
        {1001, WarRoleType::Hero, {5001, 2004, 2005, 2006}, {8000}},
        {200, WarRoleType::Soldier, {8005}, {}},
        {100, WarRoleType::Soldier, {8002}, {}},
        {1, WarRoleType::Soldier, {}, {}},
    };
    for (const Case& c : cases) {
        FakeUnitRole& r = Role(c.unit, WarRoleOwn::BlueTeam, c.type);
        EXPECT_EQ(Ids(r.skill->SkillData(SkillSource::Unit)), c.unitSkills) << c.unit;
        EXPECT_EQ(Ids(r.skill->SkillData(SkillSource::Innate)), c.innate) << c.unit;
        EXPECT_EQ(r.skill->SkillData(SkillSource::Item), nullptr) << c.unit;
    }
    FakeUnitRole& hero = *world->roles.front();
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{2004, 2005, 2006}));
    std::vector<int32_t> slots;
    for (const SkillItem* item : hero.skill->GetUnitSkill()) slots.push_back(item->ID());
    EXPECT_EQ(slots, hero.skill->GetUnitSkillIds());
    // The stages' buffs, sources in order, each table in order (after the hero's own 1000): the
    // innate back to base's; the active skills give theirs with their casts.
    std::vector<int32_t> held;
    for (const BuffItem* b : hero.unit->Buff->Items()) held.push_back(b->ID);
    EXPECT_EQ(held, (std::vector<int32_t>{1000, 800001}));
}

// Look-ups first rule out ids by a bit of id mod 64 that every insertion sets: ids sharing a bit
// with a held one, removed ones and ones added later, through every way a table is written.
TEST_F(SkillModuleTest, AnIdIsFoundExactlyWhileATableHoldsIt) {
    FakeUnitRole& hero = Role(1001);
    const std::vector<int32_t> held{5001, 2004, 2005, 2006, 8000};
    for (const int32_t id : held) {
        const SkillItem* item = hero.skill->GetSkillItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->ID(), id);
        for (const int32_t other : {id + 64, id - 64, id + 128, id + 1}) {
            if (std::find(held.begin(), held.end(), other) == held.end()) {
                EXPECT_EQ(hero.skill->GetSkillItem(other), nullptr) << other;
            }
        }
    }
    EXPECT_EQ(hero.skill->GetSkillItem(9106), nullptr);
    hero.skill->AddSkill(9106, SkillSource::Unit);
    ASSERT_NE(hero.skill->GetSkillItem(9106), nullptr);
    hero.skill->ClearSkill(SkillSource::Unit, true, true);
    for (const int32_t id : {5001, 2004, 2005, 2006, 9106})
        EXPECT_EQ(hero.skill->GetSkillItem(id), nullptr) << id;
    EXPECT_NE(hero.skill->GetSkillItem(8000), nullptr);
    hero.skill->AddSkill(2005, SkillSource::Unit);
    EXPECT_EQ(hero.skill->GetSkillItem(2005)->ID(), 2005);
}

TEST_F(SkillModuleTest, ItemSkillsAreTheBagsDistinctIdsWithoutRepairsInTheTutorial) {
    struct Case {
        int32_t warLevel;
        std::optional<std::vector<int32_t>> bag;
        std::vector<int32_t> skills;
    } const cases[] = {
        {1, std::vector<int32_t>{5007, 5017, 0, 5019}, {8001, 2019}},
        {2, std::vector<int32_t>{5007, 5017, 0, 5019}, {2019}},
        {1, std::vector<int32_t>{5021}, {8091}},
        {1, std::vector<int32_t>{}, {}},
        {1, std::nullopt, {}},
    };
    const int32_t level = Constant::WarlevelId;
    FakeUnitRole& hero = Role(1001);
    int changes = 0;
    hero.skill->ItemChange.Add([&] { ++changes; });
    for (const Case& c : cases) {
        Constant::WarlevelId = c.warLevel;
        hero.skill->SetItemSkill(c.bag ? &*c.bag : nullptr);
        EXPECT_EQ(Ids(hero.skill->SkillData(SkillSource::Item)), c.skills) << c.warLevel;
    }
    Constant::WarlevelId = level;
    EXPECT_EQ(changes, 5);
}

TEST_F(SkillModuleTest, AShipChangeKeepsTheActiveItemsAndRenewsThePassiveOnes) {
    FakeUnitRole& hero = Role(1001);
    const SkillManager& registry = SkillManager::Instance();
    ASSERT_EQ(registry.Count(), 5u);
    const SkillItem* active = &Item(hero, 2005);
    std::vector<const SkillItem*> passives{&Item(hero, 5001)};
    for (int i = 0; i < 3; ++i) {
        ChangeShip(hero, 1001);
        EXPECT_EQ(&Item(hero, 2005), active);
        passives.push_back(&Item(hero, 5001));
    }
    EXPECT_EQ(registry.Count(), 8u);
    for (size_t i = 0; i + 1 < passives.size(); ++i) {
        EXPECT_NE(passives[i], passives.back());
        EXPECT_TRUE(passives[i]->Detached());
    }
    EXPECT_FALSE(active->Detached());
    // Back to base listens to the new unit.
    const int interrupts = hero.backBaseInterrupts;
    hero.skill->ProcessSkill(8000, nullptr);
    hero.unit->InputMove({FInt::One, FInt::Zero}, true);
    EXPECT_EQ(Item(hero, 8000).Process()->curStep, SkillStep::NoUse);
    EXPECT_EQ(hero.backBaseInterrupts, interrupts + 1);
}

TEST_F(SkillModuleTest, ARemovedSkillStopsAndGivesNoMoreBuffs) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->AddSkill(9106, SkillSource::Unit);
    SkillItem& item = Item(hero, 9106);
    std::vector<int32_t> reported;
    hero.skill->RefreshUse.Add([&](int32_t id, bool) { reported.push_back(id); });
    hero.skill->ProcessSkill(9106, nullptr);
    world->Steps(10);
    ASSERT_TRUE(hero.unit->Buff->HasBuff(70));
    const size_t count = SkillManager::Instance().Count();
    reported.clear();
    hero.skill->ClearSkill(SkillSource::Unit, false, true);
    EXPECT_EQ(hero.skill->GetSkillItem(9106), nullptr);
    EXPECT_TRUE(item.Detached());
    EXPECT_EQ(item.Process()->curStep, SkillStep::NoUse);
    world->Steps(40);
    EXPECT_FALSE(hero.unit->Buff->HasBuff(71));
    EXPECT_FALSE(hero.unit->Buff->HasBuff(72));
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 9106), 0);
    // Still registered: what names it keeps reading it.
    EXPECT_EQ(SkillManager::Instance().Count(), count);
    EXPECT_EQ(SkillManager::Instance().Get(item.Handle()), &item);
    EXPECT_EQ(item.ID(), 9106);

    // Selling the equipment detaches its skill as well.
    const std::vector<int32_t> bag{5019};
    hero.skill->SetItemSkill(&bag);
    SkillItem& focus = Item(hero, 2019);
    const std::vector<int32_t> sold{0};
    hero.skill->SetItemSkill(&sold);
    EXPECT_TRUE(focus.Detached());
}

TEST_F(SkillModuleTest, TheSkillsOfARoleThatLeftTheBattleNameNeitherItNorItsModule) {
    Role(1001);
    FakeUnitRole& soldier = Role(1001, WarRoleOwn::BlueTeam);
    InputData input;
    soldier.skill->ProcessSkill(2005, &input);
    world->Steps(8);
    SkillItem& item = Item(soldier, 2005);
    ASSERT_EQ(item.Process()->curStep, SkillStep::Duration);
    // The role leaves the battle and is freed; its items stay registered.
    world->services.roles.erase(soldier.index);
    std::unique_ptr<FakeUnitRole> gone = std::move(world->roles.back());
    world->roles.pop_back();
    gone.reset();
    EXPECT_TRUE(item.Detached());
    EXPECT_EQ(item.Role(), nullptr);
    EXPECT_EQ(item.Module(), nullptr);
    EXPECT_EQ(item.GetUnit(), nullptr);
    world->Steps(5);
    EXPECT_EQ(item.Level(), 1);
    EXPECT_EQ(item.ID(), 2005);
    EXPECT_NE(item.Attrib()->at(0), nullptr);
    EXPECT_FALSE(item.CanPress());
    EXPECT_EQ(item.Process()->curStep, SkillStep::NoUse);
}

TEST_F(SkillModuleTest, MissingDataOnlyLogs) {
    FakeUnitRole& hero = Role(1904);
    EXPECT_TRUE(log.Has(LogType::Error, "单元[1904]技能配置数据异常"));
    EXPECT_EQ(Ids(hero.skill->SkillData(SkillSource::Innate)), (std::vector<int32_t>{8000}));
    hero.skill->AddSkill(424242, SkillSource::Unit);
    EXPECT_TRUE(log.Has(LogType::Error, "无Id为[424242]的技能配置数据"));
    EXPECT_TRUE(hero.skill->SkillData(SkillSource::Unit)->empty());
    hero.skill->ProcessSkill(424242, nullptr);
    hero.skill->StopSkill(424242);

    FakeUnitRole& empty = world->AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    empty.unit.reset();
    SkillModule module(&empty);
    EXPECT_TRUE(log.Has(LogType::Error, "角色[" + std::to_string(empty.index) + "]--船只单位数据异常"));
    EXPECT_EQ(module.GetSkillItem(8000), nullptr);
}

// ---- The replacement offer ------------------------------------------------------------

TEST_F(SkillModuleTest, ANewShipsFurtherSkillIsOfferedForASlot) {
    FakeUnitRole& hero = Role(1901);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9102, 9103, 9104}));
    std::vector<std::pair<bool, int32_t>> states;
    hero.skill->ReplaceState.Add([&](bool show, int32_t id) { states.push_back({show, id}); });
    ChangeShip(hero, 1902);
    ASSERT_TRUE(hero.skill->ShowReplace());
    EXPECT_EQ(hero.skill->ReplaceId(), 9106);
    EXPECT_EQ(states, (std::vector<std::pair<bool, int32_t>>{{true, 9106}}));
    EXPECT_EQ(Ids(hero.skill->SkillData(SkillSource::Unit)),
              (std::vector<int32_t>{9100, 9101, 9102, 9103, 9104}));
    SkillItem* offered = hero.skill->ReplaceItem();
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(offered->Detached());
    SkillItem* givenUp = &Item(hero, 9102);

    // The HUD's pick only queues the input.
    int ended = 0;
    EXPECT_TRUE(hero.skill->ReplaceSkill(9102, [&] { ++ended; }));
    EXPECT_EQ(services.inputs, (std::vector<std::vector<int32_t>>{{7, 9102, 9106}}));
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9102, 9103, 9104}));
    // An applied input naming another skill than the offered one changes nothing.
    hero.skill->ReplaceSkill(9102, 9107);
    EXPECT_TRUE(log.Has(LogType::Error, "技能替换的新技能[9107]不是待替换的技能[9106]"));
    EXPECT_TRUE(hero.skill->ShowReplace());

    hero.skill->ReplaceSkill(9102, 9106);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9106, 9103, 9104}));
    EXPECT_EQ(Ids(hero.skill->SkillData(SkillSource::Unit)),
              (std::vector<int32_t>{9100, 9101, 9106, 9103, 9104}));
    EXPECT_EQ(hero.skill->GetSkillItem(9106), offered);
    EXPECT_TRUE(givenUp->Detached());
    EXPECT_FALSE(hero.skill->ShowReplace());
    EXPECT_EQ(ended, 1);
    hero.skill->ReplaceSkill(9104, 9106);  // no offer: nothing
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9106, 9103, 9104}));
}

TEST_F(SkillModuleTest, AReplacementPickIsQueuedOnlyWithIdsTheInputCarries) {
    FakeUnitRole& hero = Role(1901);
    EXPECT_FALSE(hero.skill->ReplaceSkill(9101, [] {}));  // no offer
    ChangeShip(hero, 1902);
    EXPECT_FALSE(hero.skill->ReplaceSkill(70000, [] {}));
    EXPECT_FALSE(hero.skill->ReplaceSkill(-1, [] {}));
    EXPECT_TRUE(services.inputs.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "技能替换的技能编号超出输入范围: [70000][9106]"));
    // A pick of no slot keeps the slots; the offered skill leaves again.
    SkillItem* offered = hero.skill->ReplaceItem();
    hero.skill->ReplaceSkill(4242, 9106);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9102, 9103, 9104}));
    EXPECT_EQ(hero.skill->GetSkillItem(9106), nullptr);
    EXPECT_TRUE(offered->Detached());
}

TEST_F(SkillModuleTest, TwoSlotsAreRefilledOnEveryBuildSoNoOfferIsMade) {
    FakeUnitRole& hero = Role(1903);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9102}));
    ChangeShip(hero, 1901);
    EXPECT_EQ(hero.skill->GetUnitSkillIds(), (std::vector<int32_t>{9101, 9102, 9103, 9104}));
    EXPECT_FALSE(hero.skill->ShowReplace());
}

// ---- Control -------------------------------------------------------------------------

TEST_F(SkillModuleTest, StopAllPutsARunningSkillIntoCooldownAndClearsItsBuffsAndEffects) {
    FakeUnitRole& hero = Role(1001);
    SkillProcess& p = *Item(hero, 2005).Process();
    InputData input;
    hero.skill->ProcessSkill(2005, &input);
    world->Steps(8);
    ASSERT_EQ(p.curStep, SkillStep::Duration);
    const auto tagged = [&] {
        std::vector<int32_t> ids;
        for (const BuffItem* b : hero.unit->Buff->Items())
            if (b->isTrigger && b->SkillID >= 2004 && b->SkillID <= 2006) ids.push_back(b->ID);
        return ids;
    };
    ASSERT_FALSE(tagged().empty());  // the stage buffs in force carry their skills
    hero.skill->StopSkill(0);
    EXPECT_EQ(p.curStep, SkillStep::CD);
    // The press of 2005 stopped back to base first; then every skill in table order, with its buffs.
    const std::vector<int32_t> stopped{8000, 5001, 2004, 2005, 2006, 8000};
    EXPECT_TRUE(tagged().empty());
    EXPECT_EQ(hero.stoppedEffects, stopped);
    ASSERT_EQ(services.stoppedEffects.size(), stopped.size());
    EXPECT_EQ(services.stoppedEffects[3], std::make_pair(hero.index, 2005));
}

TEST_F(SkillModuleTest, ABanSparesTheExemptSkills) {
    FakeUnitRole& hero = Role(1001);
    hero.unit->BanSkill = true;
    hero.unit->NoBanSkills = {8000};
    hero.skill->BanSkill();
    EXPECT_FALSE(Item(hero, 2004).CanPress());
    EXPECT_TRUE(Item(hero, 8000).CanPress());
    hero.skill->ProcessSkill(8000, nullptr);
    EXPECT_EQ(Item(hero, 8000).Process()->curStep, SkillStep::Read);
    hero.unit->BanSkill = false;
    hero.skill->BanSkill();
    EXPECT_TRUE(Item(hero, 2004).CanPress());
}

TEST_F(SkillModuleTest, InExecutionMeansPressedAndNotYetEnded) {
    FakeUnitRole& hero = Role(1001);
    EXPECT_FALSE(hero.skill->SkillInExecution(2005, -1, false));
    InputData input;
    hero.skill->ProcessSkill(2005, &input);
    EXPECT_TRUE(hero.skill->SkillInExecution(2005, -1, false));
    EXPECT_TRUE(hero.skill->SkillInExecution(2005, 0, true));
    EXPECT_FALSE(hero.skill->SkillInExecution(2005, 1, false));
    EXPECT_FALSE(hero.skill->SkillInExecution(4242, -1, false));
    EXPECT_TRUE(Item(hero, 2005).IsReleaseing());
}

TEST_F(SkillModuleTest, ABuffsCastPressesWithoutTouchingTheAim) {
    FakeUnitRole& hero = Role(1001);
    hero.unit->SkillOrientation = FInt(33);
    hero.skill->AutoProcessSkill(2005);
    ASSERT_EQ(services.releases.size(), 1u);
    EXPECT_TRUE(services.releases[0].indirect);
    EXPECT_EQ(hero.unit->SkillOrientation, FInt(33));
    InputData input;
    hero.skill->StopSkill(2005);  // still reading: idle again
    hero.skill->ProcessSkill(2005, &input);
    ASSERT_EQ(services.releases.size(), 2u);
    EXPECT_FALSE(services.releases[1].indirect);
}

TEST_F(SkillModuleTest, ThePublicCooldownRunsOnTheCombatClock) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->ProcessSkill(9101, nullptr);  // public cooldown 500 from combat time 0
    EXPECT_EQ(hero.skill->PublicCd(), 500);
    EXPECT_TRUE(hero.unit->ReleaseSkill);
    world->Steps(15);  // frame 14 is at 466 ms
    EXPECT_TRUE(hero.skill->ReleaseSkill());
    world->Step();  // frame 15 at 500 ms
    EXPECT_FALSE(hero.skill->ReleaseSkill());
}

// The module adds its role's index, the public cooldown and its tables' hash as terms kept with
// them and their place: every write to one of them reaches the hash, given the index by the role
// itself or not, and the hash is the one the values give at every place it can start at.
TEST_F(SkillModuleTest, EveryWriteToTheModulesOwnValuesReachesItsHash) {
    FakeUnitRole& hero = Role(1001);
    const std::function<void(StateHasher&)> hashes[] = {
        [&](StateHasher& h) { hero.skill->Hash(h); },
        [&](StateHasher& h) { hero.skill->Hash(h, &hero, hero.GetRoleIndex()); },
    };
    for (const auto& hash : hashes) {
        // In order, each on what the one before left.
        struct Case {
            const char* what;
            std::function<void()> write;
        } cases[] = {
            {"the public cooldown", [&] { hero.skill->SetPublicCd(hero.skill->PublicCd() + 100); }},
            {"the role's index", [&] { ++hero.index; }},
            {"a ship change", [&] { ChangeShip(hero, 1002); }},
        };
        for (const Case& c : cases) {
            ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
            testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.what, hash);
        }
    }
}

TEST_F(SkillModuleTest, TheDisplayIsToldOfEveryTimedStepInSeconds) {
    FakeUnitRole& hero = Role(1901);
    // Every applied or ended buff entry refreshes the skills, and with them the display: the
    // buffs given at set-up (the spawn protection, the 100 ms supply) settle first.
    world->Steps(5);
    struct Report {
        char kind;
        int frame;
        float cur;
        float total;
    };
    std::vector<Report> reports;
    std::vector<std::pair<int, bool>> uses;
    int frame = -1;
    const auto listen = [&](char kind) {
        return [&, kind](int32_t id, float cur, float total) {
            if (id == 9101 && total > 0.0f) reports.push_back({kind, frame, cur, total});
        };
    };
    hero.skill->RefreshRead.Add(listen('R'));
    hero.skill->RefreshDuration.Add(listen('D'));
    hero.skill->RefreshCd.Add(listen('C'));
    hero.skill->RefreshUse.Add([&](int32_t id, bool use) {
        if (id == 9101) uses.push_back({frame, use});
    });
    hero.skill->ProcessSkill(9101, nullptr);
    for (frame = 0; frame < 60; ++frame) world->Step();
    // The first frames of the read (100 ms), the duration (300) and the cooldown (1000); the
    // channel bar keeps its total past the read and is stopped (0 of 0.1) when the skill is
    // idle again.
    ASSERT_EQ(reports.size(), 4u);
    const char kinds[] = {'R', 'D', 'C', 'R'};
    const int frames[] = {0, 12, 22, 53};
    const float curs[] = {0.1f, 0.3f, 1.0f, 0.0f};
    const float totals[] = {0.1f, 0.3f, 1.0f, 0.1f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[i].kind, kinds[i]) << i;
        EXPECT_EQ(reports[i].frame, frames[i]) << i;
        EXPECT_NEAR(reports[i].cur, curs[i], 1e-6) << i;
        EXPECT_NEAR(reports[i].total, totals[i], 1e-6) << i;
    }
    // Not pressable from the press on; pressable again once idle (frame 53).
    ASSERT_FALSE(uses.empty());
    EXPECT_EQ(uses.front(), std::make_pair(-1, false));
    EXPECT_EQ(uses.back(), std::make_pair(53, true));
    for (const auto& [at, use] : uses) EXPECT_TRUE(!use || at == 53) << at;
}

// A refresh tells each display list of every skill, whichever list alone is listened to (a module
// with no listener at all skips the walk).
TEST_F(SkillModuleTest, ARefreshReachesEachDisplayListAlone) {
    using Listen = void (*)(SkillModule&, std::vector<int32_t>&);
    const struct {
        const char* list;
        Listen listen;
    } cases[] = {
        {"RefreshCd",
         [](SkillModule& m, std::vector<int32_t>& heard) {
             m.RefreshCd.Add([&heard](int32_t id, float, float) { heard.push_back(id); });
         }},
        {"RefreshDuration",
         [](SkillModule& m, std::vector<int32_t>& heard) {
             m.RefreshDuration.Add([&heard](int32_t id, float, float) { heard.push_back(id); });
         }},
        {"RefreshRead",
         [](SkillModule& m, std::vector<int32_t>& heard) {
             m.RefreshRead.Add([&heard](int32_t id, float, float) { heard.push_back(id); });
         }},
        {"RefreshBan",
         [](SkillModule& m, std::vector<int32_t>& heard) {
             m.RefreshBan.Add([&heard](int32_t id, bool) { heard.push_back(id); });
         }},
        {"RefreshUse",
         [](SkillModule& m, std::vector<int32_t>& heard) {
             m.RefreshUse.Add([&heard](int32_t id, bool) { heard.push_back(id); });
         }},
    };
    for (const auto& c : cases) {
        FakeUnitRole& hero = Role(1001);
        std::vector<int32_t> all = Ids(hero.skill->SkillData(SkillSource::Unit));
        const std::vector<int32_t> unitOnly = all;
        for (const int32_t id : Ids(hero.skill->SkillData(SkillSource::Innate))) all.push_back(id);
        ASSERT_EQ(all.size(), 5u);
        std::vector<int32_t> heard;
        c.listen(*hero.skill, heard);
        hero.skill->RefreshSkill();
        EXPECT_EQ(heard, all) << c.list;
        heard.clear();
        hero.skill->RefreshSkill(SkillSource::Unit);
        EXPECT_EQ(heard, unitOnly) << c.list;
    }
}

// ---- Levels ---------------------------------------------------------------------------

TEST_F(SkillModuleTest, LevelsFollowTheSourceAndTheRoleUnderMixSkill) {
    struct Case {
        bool hasExp;
        int32_t roleLevel;
        int32_t active;
        int32_t passive;
    } const cases[] = {{true, 7, 7, 2}, {false, 7, 2, 2}};
    for (const Case& c : cases) {
        NewWorld();
        FakeUnitRole& hero = Role(1001);
        hero.hasExp = c.hasExp;
        hero.level = c.roleLevel;
        EXPECT_EQ(Item(hero, 5001).Level(), 1);
        hero.skill->LearnSkill(2004);
        hero.skill->LearnSkill(5001);
        EXPECT_EQ(Item(hero, 2004).Level(), c.active) << c.hasExp;
        EXPECT_EQ(Item(hero, 5001).Level(), c.passive) << c.hasExp;
        EXPECT_EQ(Item(hero, 8000).Level(), 1);
    }
}

class NormalModeTest : public SkillModuleTest {
  protected:
    NormalModeTest() { SkillModule::Mode = SkillMode::Normal; }
    ~NormalModeTest() override { SkillModule::Mode = SkillMode::MixSkill; }
};

TEST_F(NormalModeTest, ThePanelOffersLevelsUpToTheCapsOfTheUnitLevel) {
    FakeUnitRole& hero = world->AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    hero.hasExp = true;
    hero.unit->UpLevel(1);  // level 1: at most 2 levels in all, caps 1 | 1 | 0
    world->AddSkills(hero);
    EXPECT_TRUE(hero.skill->GetUnitSkillIds().empty());  // no slots under Normal
    EXPECT_EQ(hero.skill->UnitSkillIds(), (std::vector<int32_t>{2004, 2005, 2006}));
    EXPECT_FALSE(Item(hero, 2004).CanPress());  // active ship skills start at level 0
    int results = 0;
    hero.skill->LearnResult.Add([&] { ++results; });
    const auto canUp = [&] {
        std::vector<bool> out;
        for (const SkillModule::SkillLevelInfo& line : hero.skill->USLevels()) out.push_back(line.CanUp);
        return out;
    };
    EXPECT_EQ(canUp(), (std::vector<bool>{true, true, false}));
    hero.skill->LearnSkill(2004);
    EXPECT_TRUE(Item(hero, 2004).CanPress());
    EXPECT_EQ(canUp(), (std::vector<bool>{false, true, false}));
    hero.skill->LearnSkill(2005);
    EXPECT_EQ(canUp(), (std::vector<bool>{false, false, false}));
    hero.skill->LearnSkill(4242);
    EXPECT_EQ(results, 3);
    hero.unit->UpLevel(0);
    EXPECT_EQ(hero.skill->USLevels().size(), 3u);
    EXPECT_TRUE(log.Has(LogType::Error, "角色[0]级可学习技能等级数据错误"));
}

}  // namespace
}  // namespace naval
