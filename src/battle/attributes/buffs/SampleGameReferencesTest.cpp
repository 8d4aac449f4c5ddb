// The sample game as one: the data tables, the unit action files and the buff
// table are generated apart and refer to each other only by ids; every such id
// exists on the other side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/actions/ActionManager.h"
#include "battle/actions/records/ActionRecords.h"
#include "battle/actions/records/AttackDefRecords.h"
#include "battle/actions/records/EventRecords.h"
#include "battle/attributes/buffs/BuffTableLoader.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "foundation/tables/AllTables.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/testing/ShownNumbers.h"
#include "math/FInt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return fs::path(src ? src : ".");
}

// Every member of the generator's dumps (what each action file and the buff table decode to,
// as the decode tests compare), with its lower-case name: visit(file, key, lowerKey, value).
template <class Visit>
void ForEachDumpMember(Visit&& visit) {
    std::function<void(const std::string&, const nlohmann::json&)> walk = [&](const std::string& file,
                                                                              const nlohmann::json& j) {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                std::string lower = key;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                visit(file, key, lower, value);
                walk(file, value);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) walk(file, e);
        }
    };
    for (const auto& e : fs::directory_iterator(SourceDir() / "tools" / "action-config" / "dumps")) {
        std::ifstream in(e.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        walk(e.path().filename().string(), j);
    }
}

constexpr int kPublicGroupUnit = 1;  // its group 0 serves the ids other groups lack
constexpr int kMoveSpeed = 17;       // attribute id
constexpr int kBackToBase = 8000;    // every hero's innate skill

class SampleGameReferencesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine_ = new Engine(EngineConfig{SourceDir() / "data", {}, nullptr});
        testing::LogCapture log;
        for (ITableManager* m : TableRegistry::All()) (void)m;
        ActionManager::Instance().InitInfo();
        buffs_ = BuffTableLoader::Load().release();
        loadMessages_ = new std::vector<std::string>(log.Messages());
    }
    static void TearDownTestSuite() {
        delete loadMessages_;
        delete buffs_;
        delete engine_;
    }

    // Unit ids of the files in data/ActionConfig.
    static std::set<int> ActionFileIds() {
        std::set<int> ids;
        for (const auto& e : fs::directory_iterator(SourceDir() / "data" / "ActionConfig")) {
            const std::string file = e.path().filename().string();
            if (file.rfind("Action_", 0) != 0 || e.path().extension() != ".bytes") continue;
            const std::vector<int> n = Numbers(e.path().stem().string());
            if (n.size() == 1) ids.insert(n[0]);
        }
        return ids;
    }
    // The decimal numbers in a text.
    static std::vector<int> Numbers(const std::string& text) {
        std::vector<int> out;
        for (std::size_t i = 0; i < text.size();) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            out.push_back(std::stoi(text.substr(i, j - i)));
            i = j;
        }
        return out;
    }
    static const TAction::ActionGroup* Group(int unitId) {
        const TAction::UnitActionInfo* info = ActionManager::Instance().GetUnitActionInfo(unitId);
        return info ? info->GetActionGroup(0) : nullptr;
    }
    // The skills a unit can cast: its own, the innate one of heroes, and for
    // heroes every item's skill (any hero may carry any item).
    static std::set<int> SkillsOf(const UnitBase& u) {
        std::set<int> skills;
        if (const UnitSkill* s = UnitSkillManager::Instance().GetItem(u.ID)) {
            for (int id : s->PassiveSkillIds()) skills.insert(id);
            for (int id : s->ActiveSkillIds()) skills.insert(id);
        }
        if (u.SubType() == UnitSubType::LocalHero || u.SubType() == UnitSubType::OtherHero) {
            skills.insert(kBackToBase);
            for (const ItemBaseConfig& item : ItemBaseConfigManager::Instance().GetAllItem())
                for (int id : item.SkillIds()) skills.insert(id);
        }
        return skills;
    }
    bool HasBuff(int id) const { return buffs_ && buffs_->GetBuff(id) != nullptr; }

    static Engine* engine_;
    static TAction::BuffTable* buffs_;
    static std::vector<std::string>* loadMessages_;
};
Engine* SampleGameReferencesTest::engine_ = nullptr;
TAction::BuffTable* SampleGameReferencesTest::buffs_ = nullptr;
std::vector<std::string>* SampleGameReferencesTest::loadMessages_ = nullptr;

TEST_F(SampleGameReferencesTest, EverythingLoadsAndThePreloadedFilesAreTheUnitFiles) {
    for (const std::string& m : *loadMessages_) ADD_FAILURE() << m;
    ASSERT_NE(buffs_, nullptr);
    EXPECT_EQ(ActionManager::Instance().CachedCount(), ActionManager::actionIds.size());
    std::set<int> preloaded;
    for (int id : ActionManager::actionIds) {
        preloaded.insert(id);
        const TAction::UnitActionInfo* info = ActionManager::Instance().GetUnitActionInfo(id);
        ASSERT_NE(info, nullptr) << "unit " << id;
        EXPECT_EQ(info->ID, id);
        const TAction::ActionGroup* group = info->GetActionGroup(0);
        ASSERT_NE(group, nullptr) << "unit " << id;
        ASSERT_FALSE(group->actions.empty()) << "unit " << id;
        EXPECT_EQ(group->actions.front()->id, "N0000") << "unit " << id;
    }
    EXPECT_EQ(ActionFileIds(), preloaded) << "every action file is preloaded";
}

TEST_F(SampleGameReferencesTest, UnitsAndActionFilesMatchOneToOne) {
    const TAction::ActionGroup* shared = Group(kPublicGroupUnit);
    ASSERT_NE(shared, nullptr);
    for (int id : ActionFileIds()) {
        EXPECT_NE(UnitBaseManager::Instance().GetItem(id), nullptr) << "action file of unit " << id;
        EXPECT_NE(UnitSkillManager::Instance().GetItem(id), nullptr) << "action file of unit " << id;
    }
    for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem()) {
        const std::string at = "unit " + std::to_string(u.ID);
        const TAction::ActionGroup* group = Group(u.ID);
        ASSERT_NE(group, nullptr) << at << " has no action file";
        // The death action is the group's own or the shared group's, and it ends the death.
        const TAction::Action* death = group->GetAction(group->normalDeath.str());
        if (!death) death = shared->GetAction(group->normalDeath.str());
        ASSERT_NE(death, nullptr) << at << " death " << group->normalDeath.str();
        EXPECT_TRUE(
            std::any_of(death->events.begin(), death->events.end(),
                        [](const auto& e) { return e && e->eventType == TAction::EventType::OnDead; }))
            << at << " death " << death->id.str() << " has no OnDead event";
        EXPECT_NE(group->GetAction("H1000"), nullptr) << at;
        // Only the shared group has these, so units reach them through it.
        if (u.ID != kPublicGroupUnit) {
            for (const char* id : {"N0100", "S2000"})
                EXPECT_EQ(group->GetAction(id), nullptr) << at << " " << id;
        }
        const FullAttribute* attrs = FullAttributeManager::Instance().GetItem(u.FullAttribID);
        ASSERT_NE(attrs, nullptr) << at;
        const auto values = attrs->ValuesAt(1);
        const auto speed = values.find(kMoveSpeed);
        if (speed != values.end() && speed->second > FInt::Zero) {
            EXPECT_NE(group->GetAction("N0010"), nullptr) << at << " moves";
        }
    }
}

TEST_F(SampleGameReferencesTest, EverySkillStagePlaysAnActionOfItsUnitsFile) {
    std::size_t checked = 0;
    for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem()) {
        const TAction::ActionGroup* group = Group(u.ID);
        ASSERT_NE(group, nullptr) << "unit " << u.ID;
        for (int skillId : SkillsOf(u)) {
            const SkillBase* skill = SkillBaseManager::Instance().GetItem(skillId);
            ASSERT_NE(skill, nullptr) << "unit " << u.ID << " skill " << skillId;
            for (int stageId : skill->StageIds()) {
                const SkillStage* stage = SkillStageManager::Instance().GetItem(stageId);
                ASSERT_NE(stage, nullptr) << "skill " << skillId << " stage " << stageId;
                EXPECT_NE(group->GetAction(stage->Action), nullptr)
                    << "unit " << u.ID << " skill " << skillId << " stage " << stageId << " action "
                    << stage->Action;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u);
    // Heroes have three slot skills, one for each skill action of their files.
    for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem()) {
        if (u.SubType() != UnitSubType::LocalHero) continue;
        const std::vector<int> actives = UnitSkillManager::Instance().GetItem(u.ID)->ActiveSkillIds();
        ASSERT_EQ(actives.size(), 3u) << "hero " << u.ID;
        for (std::size_t slot = 0; slot < actives.size(); ++slot) {
            const SkillBase* skill = SkillBaseManager::Instance().GetItem(actives[slot]);
            ASSERT_NE(skill, nullptr);
            const SkillStage* first = SkillStageManager::Instance().GetItem(skill->StageIds().at(0));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->Action, "K000" + std::to_string(slot + 1)) << "hero " << u.ID;
        }
    }
}

// The first attack an action strikes with.
const TAction::AttackDef* FirstAttack(const TAction::Action& action) {
    for (const auto& e : action.events)
        if (e && e->eventType == TAction::EventType::AttackDef && e->eventDetailData)
            if (const auto* d = dynamic_cast<const TAction::EventAttackDef*>(e->eventDetailData.get()))
                return d->attackDef.get();
    return nullptr;
}

// A size of an action file (hundredths of a world unit) in table units (75 to a world unit), rounded
// up as the stages round their reaches.
int TableUnits(int32_t size, int32_t factor) {
    return (size * factor / 100 * 75 + 99) / 100;
}

// A number as a description writes it: 5.5, 6.
std::string Said(int tableUnits) {
    std::string s = std::to_string(tableUnits / 75);
    if (tableUnits % 75 != 0) s += "." + std::to_string(tableUnits % 75 * 10 / 75);
    return s;
}

// A hero's slot skill reaches as far as the attack its action strikes with, over the attack's
// angle (the fan's radius and width, the ring's and the cylinder's outer radius), and its
// description says that reach and the damage of each level.
TEST_F(SampleGameReferencesTest, EveryHeroSkillReachesAndSaysWhatItsAttackHits) {
    constexpr int kSkillAttack = 8;  // attribute id
    constexpr int kOwnCamp = 1;      // a target record's camp: the caster's own
    std::size_t checked = 0;
    for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem()) {
        if (u.SubType() != UnitSubType::LocalHero) continue;
        const TAction::ActionGroup* group = Group(u.ID);
        ASSERT_NE(group, nullptr) << "hero " << u.ID;
        for (int skillId : UnitSkillManager::Instance().GetItem(u.ID)->ActiveSkillIds()) {
            const SkillBase* skill = SkillBaseManager::Instance().GetItem(skillId);
            ASSERT_NE(skill, nullptr) << "skill " << skillId;
            for (int stageId : skill->StageIds()) {
                const std::string at = "hero " + std::to_string(u.ID) + " stage " + std::to_string(stageId);
                const SkillStage* stage = SkillStageManager::Instance().GetItem(stageId);
                ASSERT_NE(stage, nullptr) << at;
                // A stage on the own ship (the gunboat's emergency repair) aims nowhere and strikes
                // nobody: it says no damage.
                if (stage->TargetData().Camp == kOwnCamp) {
                    EXPECT_EQ(stage->ReleaseData().Type, 0) << at;
                    EXPECT_EQ(skill->GetDesc(1).find("点伤害"), std::string::npos) << at << ": " << skill->GetDesc(1);
                    continue;
                }
                const TAction::Action* action = group->GetAction(stage->Action);
                ASSERT_NE(action, nullptr) << at;
                const TAction::AttackDef* attack = FirstAttack(*action);
                ASSERT_TRUE(attack != nullptr && attack->attackType) << at;
                const SkillReleaseInfo& r = stage->ReleaseData();
                int reach = 0;
                switch (attack->framType) {
                    case TAction::HitDefnitionFramType::FanType: {
                        const auto& f = static_cast<const TAction::FrameFan&>(*attack->attackType);
                        reach = TableUnits(f.radius, f.radiusFactor);
                        EXPECT_EQ(r.Rad, f.EndAngle() - f.startAngle) << at << ": the fan's angle";
                        break;
                    }
                    case TAction::HitDefnitionFramType::RingType: {
                        const auto& f = static_cast<const TAction::FrameRing&>(*attack->attackType);
                        reach = TableUnits(f.outerRadius, f.outerRadiusFactor);
                        EXPECT_TRUE(r.Rad == 0 || r.Rad == 360) << at << ": a ring goes all round";
                        break;
                    }
                    case TAction::HitDefnitionFramType::CylinderType: {
                        const auto& f = static_cast<const TAction::FrameCylinder&>(*attack->attackType);
                        reach = TableUnits(f.radius, f.mRadiusFactor);
                        EXPECT_EQ(r.Radius, reach) << at << ": the cylinder's radius";
                        break;
                    }
                    default:
                        ADD_FAILURE() << at << ": attack shape " << static_cast<int>(attack->framType);
                        continue;
                }
                EXPECT_EQ(r.Range, reach) << at;
                if (stageId != skill->StageIds().front()) continue;
                // The first stage's reach and damage are in the description of every level.
                EXPECT_NE(skill->GetDesc(1).find(Said(reach)), std::string::npos)
                    << at << ": " << skill->GetDesc(1);
                const FullAttribute* set = FullAttributeManager::Instance().GetItem(stage->FullAttribID);
                ASSERT_NE(set, nullptr) << at;
                for (int level = 1; level <= 3; ++level) {
                    const std::map<int, FInt> values = set->ValuesAt(level);
                    const auto damage = values.find(kSkillAttack);
                    ASSERT_NE(damage, values.end()) << at;
                    EXPECT_NE(skill->GetDesc(level).find(std::to_string(damage->second.ToInt()) + "点伤害"),
                              std::string::npos)
                        << at << " level " << level << ": " << skill->GetDesc(level);
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

// Every number that a skill's description shows at a level (hundredths) is one of the skill's own at that
// level: a value or percent of a stage's set, a stage's reach, angle or link window, the duration of a buff a
// stage gives or of the skill's own, or a size of the attack a stage strikes with in the file of a unit that has the skill. A
// cooldown it shows is its first stage's.
TEST_F(SampleGameReferencesTest, EverySkillDescriptionShowsTheNumbersOfItsSkill) {
    using testing::ShownNumbers;
    using testing::ShownValue;
    ASSERT_NE(buffs_, nullptr);
    constexpr int kCd = 24;  // attribute id
    for (const SkillBase& skill : SkillBaseManager::Instance().GetAllItem()) {
        std::vector<const TAction::ActionGroup*> files;
        for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem())
            if (SkillsOf(u).count(skill.ID))
                if (const TAction::ActionGroup* g = Group(u.ID)) files.push_back(g);
        for (int level = 1; level <= 3; ++level) {
            const std::string at = "skill " + std::to_string(skill.ID) + " level " + std::to_string(level);
            std::set<int64_t> own;
            int64_t cooldown = -1;
            for (int stageId : skill.StageIds()) {
                const SkillStage* stage = SkillStageManager::Instance().GetItem(stageId);
                ASSERT_NE(stage, nullptr) << at;
                if (const FullAttribute* set = FullAttributeManager::Instance().GetItem(stage->FullAttribID)) {
                    for (const auto& [key, v] : set->ValuesAt(level)) {
                        own.insert(ShownValue(key, v));
                        if (key == kCd && cooldown < 0) cooldown = ShownValue(key, v);
                    }
                    for (const auto& [key, v] : set->PercentsAt(level)) own.insert(int64_t{v.ToInt()} * 100);
                }
                const SkillReleaseInfo& r = stage->ReleaseData();
                for (int size : {r.Range, r.Radius, r.Width, r.Length}) own.insert(int64_t{size} * 100 / 75);
                own.insert(int64_t{r.Rad} * 100);
                own.insert(int64_t{stage->LinkData().CheckTime} * 100 / 1000);
                // The skill's own buffs (numbered skill id x 100 + index; the battle gives some of them)
                // and those its stages give.
                std::vector<int> given = stage->BuffIds();
                for (const auto& b : buffs_->BuffList)
                    if (b && b->ID / 100 == skill.ID) given.push_back(b->ID);
                for (const SkillStepInfo& step : stage->EventData())
                    for (const SkillStepEvent& e : step.events) given.push_back(e.EventId);
                for (int id : given)
                    if (const TAction::Buff* b = buffs_->GetBuff(id); b != nullptr && b->Duration > 0)
                        own.insert(int64_t{b->Duration} * 100 / 1000);
                for (const TAction::ActionGroup* g : files) {
                    const TAction::Action* action = g->GetAction(stage->Action);
                    const TAction::AttackDef* attack = action != nullptr ? FirstAttack(*action) : nullptr;
                    if (attack == nullptr || !attack->attackType) continue;
                    if (const auto* f = dynamic_cast<const TAction::FrameFan*>(attack->attackType.get())) {
                        own.insert(int64_t{f->radius} * f->radiusFactor / 100);
                        own.insert(int64_t{f->EndAngle() - f->startAngle} * 100);
                    } else if (const auto* ring = dynamic_cast<const TAction::FrameRing*>(attack->attackType.get())) {
                        own.insert(int64_t{ring->innerRadius} * ring->innerRadiusFactor / 100);
                        own.insert(int64_t{ring->outerRadius} * ring->outerRadiusFactor / 100);
                    } else if (const auto* c = dynamic_cast<const TAction::FrameCylinder*>(attack->attackType.get())) {
                        own.insert(int64_t{c->radius} * c->mRadiusFactor / 100);
                    }
                }
            }
            const std::string text = skill.GetDesc(level);
            for (int64_t n : ShownNumbers(text))
                EXPECT_TRUE(own.count(n)) << at << " shows " << n / 100 << "." << n % 100 << ": " << text;
            const std::size_t said = text.find("冷却");
            if (said == std::string::npos) continue;
            const std::vector<int64_t> after = ShownNumbers(text.substr(said));
            ASSERT_FALSE(after.empty()) << at << ": " << text;
            EXPECT_EQ(after.front(), cooldown) << at << ": " << text;
        }
    }
}

TEST_F(SampleGameReferencesTest, EveryBuffThatIsNamedExists) {
    ASSERT_NE(buffs_, nullptr);
    // Given by the battle itself: at spawn, in the fountain, to the sinking ghost ship,
    // to chain-shot victims, and the sea man's gold.
    for (int id : {1000, 1001, 200004, 201802, 500210}) EXPECT_TRUE(HasBuff(id)) << "buff " << id;

    for (const SkillStage& stage : SkillStageManager::Instance().GetAllItem()) {
        for (int id : stage.BuffIds()) {
            EXPECT_TRUE(HasBuff(id)) << "stage " << stage.ID << " buff " << id;
            // A skill's buffs are numbered skill id x 100 + index.
            EXPECT_EQ(id / 100, stage.ID / 10) << "stage " << stage.ID << " buff " << id;
        }
    }
    for (const DropBoxBuff& d : DropBoxBuffManager::Instance().GetAllItem())
        EXPECT_TRUE(HasBuff(d.ID)) << "drop box buff " << d.ID;
    constexpr int kOccupyFunctionBuff = 100;
    for (const OccupyFunctionTableItem& f : OccupyFunctionTableMgr::Instance().GetAllItem()) {
        if (f.Function_Type != kOccupyFunctionBuff) continue;
        const std::optional<int> id = f.GetParam<int>(2);
        ASSERT_TRUE(id.has_value()) << "occupy function " << f.Function_Index;
        EXPECT_TRUE(HasBuff(*id)) << "occupy function " << f.Function_Index << " buff " << *id;
    }
    // A buff's effects name the skill they belong to.
    for (const auto& b : buffs_->BuffList) {
        if (!b) continue;
        for (const auto& d : b->data)
            if (d && d->data && d->data->skillID != 0) {
                EXPECT_NE(SkillBaseManager::Instance().GetItem(d->data->skillID), nullptr)
                    << "buff " << b->ID << " skill " << d->data->skillID;
            }
    }
}

// A trigger's single-damage window passes hits at or above its maximum test's value and at or below
// its minimum test's value; a window whose lower bound passes its upper one never opens, and its buff
// would never fire on a hit.
TEST_F(SampleGameReferencesTest, EveryDamageWindowOfATriggerCanOpen) {
    ASSERT_NE(buffs_, nullptr);
    std::size_t windows = 0;
    for (const auto& b : buffs_->BuffList) {
        if (!b) continue;
        for (const auto& t : b->triggerData) {
            if (!t) continue;
            int32_t atOrBelow = -1;
            int32_t atOrAbove = -1;
            for (const auto& sub : t->subCondition) {
                if (!sub || !sub->data) continue;
                if (const auto* d = dynamic_cast<const TAction::BTSOnceDamageMinValue*>(sub->data.get()))
                    atOrBelow = d->onceLimitMinValue;
                if (const auto* d = dynamic_cast<const TAction::BTSOnceDamageMaxValue*>(sub->data.get()))
                    atOrAbove = d->onceLimitMaxValue;
            }
            if (atOrBelow == -1 || atOrAbove == -1) continue;
            ++windows;
            EXPECT_LE(atOrAbove, atOrBelow) << "buff " << b->ID << ": hits of at least " << atOrAbove
                                            << " and at most " << atOrBelow << " pass";
        }
    }
    // The heavy blow's window is the sample's one.
    EXPECT_GT(windows, 0u);
}

// Buff ids inside action and buff records (events that add buffs, buffs that
// add, stop or check others) sit in members of many record classes. The
// generator's dumps hold exactly what each file decodes to (the decode tests
// compare them), so every member named after buffs is walked there.
TEST_F(SampleGameReferencesTest, BuffIdsInsideTheConfigurationFilesExist) {
    ASSERT_NE(buffs_, nullptr);
    std::size_t seen = 0;
    const auto check = [&](const std::string& file, const std::string& member, const std::string& text) {
        for (int id : Numbers(text)) {
            if (id == 0) continue;
            ++seen;
            EXPECT_TRUE(HasBuff(id)) << file << " member " << member << " buff " << id;
        }
    };
    ForEachDumpMember([&](const std::string& file, const std::string& key, const std::string& lower,
                          const nlohmann::json& value) {
        if (lower.find("buff") != std::string::npos && lower != "buffattrib") {
            if (value.is_string()) check(file, key, value.get<std::string>());
            if (value.is_number_integer()) check(file, key, std::to_string(value.get<long long>()));
        }
    });
    EXPECT_GT(seen, 0u);
}

// Effects are looked up as "Effects/" + name, a template or a model beside it. Every name that the
// decoded action files and buff table hold (walked in the generator's dumps, as above) and every
// path of the effect table has one; tools/art/battle_effects.py writes them.
TEST_F(SampleGameReferencesTest, EveryEffectThatIsNamedHasAnAsset) {
    const auto asset = [](const std::string& path) {
        for (const char* ext : {".xml", ".glb"})
            if (fs::is_regular_file(SourceDir() / "data" / (path + ext))) return true;
        return false;
    };
    std::set<std::string> names;
    ForEachDumpMember([&](const std::string& file, const std::string& key, const std::string& lower,
                          const nlohmann::json& value) {
        if (lower.find("eff") == std::string::npos || !value.is_string() || value.get<std::string>().empty())
            return;
        const std::string name = value.get<std::string>();
        names.insert(name);
        EXPECT_TRUE(asset("Effects/" + name)) << file << " member " << key << " effect " << name;
    });
    // The names the battle plays most: the idle looks, the flag, the sinks.
    for (const char* name : {"Base_Flag", "SeaMan_Idle", "Rocket_Idle", "Ship_Sink", "Monster_Die"})
        EXPECT_TRUE(names.count(name)) << name << " is no longer named: the walk misses a member";
    for (const EffectTableItem& row : EffectTableMgr::Instance().GetAllItem())
        EXPECT_TRUE(asset(row.Effect_Path))
            << "effect table row " << row.Effect_Index << " " << row.Effect_Path;
    // The names the buffs and deaths build from a unit's quality (1 to 3), whichever unit it is.
    for (const char* quality : {"Min", "Mid", "Max"})
        for (const char* stem : {"Unit_Public_Vertigo_", "Unit_1000_4_00_", "Unit_Public_Die_"})
            EXPECT_TRUE(asset(std::string("Effects/") + stem + quality)) << stem << quality;
    for (const char* quality : {"1", "2", "3"})
        EXPECT_TRUE(asset(std::string("Effects/E_Invincible_") + quality)) << "E_Invincible_" << quality;
}

// A tower or the harbour turning to a shot's target plays "W0100": a short turn of its own that
// goes back to idle, can be hit like idle and changes nothing else in the battle.
TEST_F(SampleGameReferencesTest, EveryTurningBuildingHasItsTurretTurn) {
    std::size_t buildings = 0;
    for (const UnitBase& u : UnitBaseManager::Instance().GetAllItem()) {
        if (u.SubType() != UnitSubType::Tower && u.SubType() != UnitSubType::Port) continue;
        ++buildings;
        const std::string at = "unit " + std::to_string(u.ID);
        const TAction::ActionGroup* group = Group(u.ID);
        ASSERT_NE(group, nullptr) << at;
        const TAction::Action* turn = group->GetAction("W0100");
        const TAction::Action* idle = group->GetAction("N0000");
        ASSERT_NE(turn, nullptr) << at;
        ASSERT_NE(idle, nullptr) << at;
        EXPECT_EQ(turn->defultLinkActionID.str(), "N0000") << at;
        EXPECT_TRUE(turn->influence) << at;
        EXPECT_GT(turn->TotalTime(), 0) << at;
        EXPECT_LE(turn->TotalTime(), idle->TotalTime()) << at;
        EXPECT_TRUE(turn->events.empty()) << at;
        EXPECT_TRUE(turn->attackDefs.empty()) << at;
        EXPECT_EQ(turn->camHurt, idle->camHurt) << at;
        EXPECT_EQ(turn->actionLevel, idle->actionLevel) << at;
        ASSERT_EQ(turn->actionInterrupts.size(), idle->actionInterrupts.size()) << at;
        for (std::size_t i = 0; i < idle->actionInterrupts.size(); ++i)
            EXPECT_EQ(turn->actionInterrupts[i]->actionID.str(), idle->actionInterrupts[i]->actionID.str())
                << at;
    }
    EXPECT_GE(buildings, 3u);
}

}  // namespace
}  // namespace naval
