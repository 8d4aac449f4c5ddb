// The sample game in data/: all tables load cleanly and every id that one
// table takes from another exists there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "foundation/tables/AllTables.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/TableRegistry.h"
#include "foundation/tables/testing/ShownNumbers.h"
#include "foundation/tables/testing/TableText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The tests can run from any directory when NAVAL_SOURCE_DIR names the source tree; without it the
// current directory has to be that tree.
std::filesystem::path DataDir() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "data";
}

// Loads the tables once and shares them among all tests of the suite. Messages from that load are
// kept in loadMessages_, apart from the log member, which sees only what a single test causes.
// Tests can therefore demand zero errors of their own while AllTablesLoadWithoutAMessage judges
// the load.
class SampleDataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The engine comes first, as it is what tells the resource code where the data folder
        // lies.
        engine_ = new Engine(EngineConfig{DataDir(), {}, nullptr});
        testing::LogCapture log;
        // Only the walk through the registry matters, to have the tables loaded while the capture
        // is listening; the managers themselves are not needed here.
        for (ITableManager* m : TableRegistry::All()) (void)m;
        // Copied because the capture ends with this function.
        loadMessages_ = new std::vector<std::string>(log.Messages());
    }
    static void TearDownTestSuite() {
        delete loadMessages_;
        delete engine_;
    }
    // Static since the suite's set-up and tear-down are static functions, which run outside any
    // one test object.
    static Engine* engine_;
    static std::vector<std::string>* loadMessages_;
    // GoogleTest makes a new fixture object for each test, so this capture starts empty every
    // time.
    testing::LogCapture log;
};
Engine* SampleDataTest::engine_ = nullptr;
std::vector<std::string>* SampleDataTest::loadMessages_ = nullptr;

// True if the manager's table has a row with this key. Most reference checks below go through it,
// with the manager type naming the table that an id points into.
template <class Mgr>
bool Has(int id) {
    return Mgr::Instance().GetItem(id) != nullptr;
}

// Gives the first half of the key into the unit currency table, whose other half is the unit's
// quality. Both hero kinds share 1, soldiers use 2, monsters 8, and whatever remains, such as
// towers, falls to 4.
int MainType(const UnitBase& u) {
    switch (u.SubType()) {
        case UnitSubType::LocalHero:
        case UnitSubType::OtherHero:
            return 1;
        case UnitSubType::Soldier:
            return 2;
        case UnitSubType::Monster:
            return 8;
        default:
            return 4;
    }
}

TEST_F(SampleDataTest, AllTablesLoadWithoutAMessage) {
    const auto& all = TableRegistry::All();
    // The count is fixed on purpose: a table added to the registry or removed from it has to
    // change this number and the one below.
    ASSERT_EQ(all.size(), 38u);
    std::set<std::string_view> names;
    for (const ITableManager* m : all) {
        EXPECT_TRUE(m->Loaded()) << m->TableName();
        EXPECT_GT(m->ItemCount(), 0u) << m->TableName();
        names.insert(m->TableName());
    }
    // As many names as managers means that no two managers read the same table.
    EXPECT_EQ(names.size(), 38u);
    // Each message of the shared load becomes a failure of its own, so one run shows them all.
    for (const std::string& msg : *loadMessages_) ADD_FAILURE() << msg;
}

// The same files served by another source (as the asset archives will serve
// them) give the same rows.
TEST_F(SampleDataTest, AnotherSourceGivesIdenticalRows) {
    // Filled for every table by the first loop before the second one loads anything. The copies
    // are then compared with the rows already held by the managers.
    testing::FakeTableSource archive;
    for (const ITableManager* m : TableRegistry::All()) {
        const std::string name(m->TableName());
        const TextAsset* text = Resources::Load<TextAsset>("TxtTable/" + name);
        ASSERT_NE(text, nullptr) << name;
        std::string crlf;  // and line ends do not matter
        // Turns each line feed into a carriage return and line feed and copies other characters as
        // they are.
        for (char c : text->text()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // The three bytes are the UTF-8 byte order mark, which the parser must skip; otherwise it
        // would stick to the text of the first line.
        archive.Add(name, "\xEF\xBB\xBF" + crlf);
    }
    for (const ITableManager* original : TableRegistry::All()) {
        // Gives a separate set of rows, so the shared managers keep their own and can serve as the
        // reference.
        const auto copy = TableRegistry::Load(original->TableName());
        ASSERT_NE(copy, nullptr) << original->TableName();
        // Checked before the loop because the row index is used on both tables.
        ASSERT_EQ(copy->ItemCount(), original->ItemCount()) << original->TableName();
        for (std::size_t i = 0; i < copy->ItemCount(); ++i)
            ASSERT_EQ(copy->RowText(i), original->RowText(i)) << original->TableName() << " row " << i;
    }
    // An unknown table name gives null rather than an empty table.
    EXPECT_EQ(TableRegistry::Load("NoSuchTable"), nullptr);
}

TEST_F(SampleDataTest, UnitsAndTheirSkills) {
    const auto& units = UnitBaseManager::Instance();
    for (int id : {1, 99, 100, 101, 102, 200, 201, 202, 300, 301, 302, 1000, 1001, 1002, 1003, 1004, 1005})
        EXPECT_NE(units.GetItem(id), nullptr) << "unit " << id;
    // Six heroes at quality 1 are expected. The list holds pointers into the manager's rows and is
    // used again at the end of the test.
    const auto heroes = units.GetAllItem([](const UnitBase& u) { return u.Type == 1 && u.Quality == 1; });
    EXPECT_EQ(heroes.size(), 6u);
    std::set<int> subTypes;
    for (const UnitBase& u : units.GetAllItem()) {
        const std::string at = "unit " + std::to_string(u.ID);
        subTypes.insert(u.Type);
        EXPECT_TRUE(Has<ModelTableMgr>(u.MoldId)) << at;
        EXPECT_TRUE(Has<ModelTableMgr>(u.ID)) << at;  // screens look models up by unit id
        // A negative id means that the unit has no attribute set, so there is nothing to look up.
        if (u.FullAttribID >= 0) {
            EXPECT_TRUE(Has<FullAttributeManager>(u.FullAttribID)) << at;
        }
        if (u.PassiveSkill != 0) {
            EXPECT_TRUE(Has<SkillBaseManager>(u.PassiveSkill)) << at;
        }
        for (int s : u.EquipSkillIds()) EXPECT_TRUE(Has<SkillBaseManager>(s)) << at << " skill " << s;
        for (int i : u.DefaultItemIds()) EXPECT_TRUE(Has<ItemBaseConfigManager>(i)) << at << " item " << i;
        // This table has a key of two parts, so the one-id helper Has cannot be used.
        EXPECT_NE(UnitCurrencyConfigManager::Instance().GetItem(MainType(u), u.Quality), nullptr) << at;
        const UnitSkill* skills = UnitSkillManager::Instance().GetItem(u.ID);
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(skills, nullptr) << at;
        // The same skills stand in two tables, and both must list them in the same order.
        EXPECT_EQ(skills->ActiveSkillIds(), u.EquipSkillIds()) << at;
    }
    // Collected over all units: each of these types has at least one unit, and type 2 has none.
    EXPECT_EQ(subTypes, (std::set<int>{1, 3, 4, 5, 6, 7, 8}));
    // The opposite direction of the check above: no skill row may belong to a unit that does not
    // exist.
    for (const UnitSkill& s : UnitSkillManager::Instance().GetAllItem()) {
        EXPECT_TRUE(Has<UnitBaseManager>(s.ID));
        for (int id : s.PassiveSkillIds()) EXPECT_TRUE(Has<SkillBaseManager>(id)) << "UnitSkill " << s.ID;
        for (int id : s.ActiveSkillIds()) EXPECT_TRUE(Has<SkillBaseManager>(id)) << "UnitSkill " << s.ID;
    }
    // Back to base (8000) is every hero's innate skill: the battle adds it, no table lists it.
    for (const UnitBase* h : heroes) {
        EXPECT_EQ(h->EquipSkillIds().size(), 3u) << "hero " << h->ID;
        // Every hero ship has a class (0 is the store's "no class" of units that are no heroes).
        EXPECT_GE(h->Position, 1) << "hero " << h->ID;
        EXPECT_LE(h->Position, 5) << "hero " << h->ID;
        for (int s : h->EquipSkillIds()) EXPECT_NE(s, 8000) << "hero " << h->ID;
    }
}

TEST_F(SampleDataTest, SkillsStagesAndLevels) {
    ASSERT_TRUE(Has<SkillBaseManager>(8000));
    for (const SkillBase& s : SkillBaseManager::Instance().GetAllItem()) {
        const auto stages = s.StageIds();
        EXPECT_FALSE(stages.empty()) << "skill " << s.ID;
        for (int id : stages) EXPECT_TRUE(Has<SkillStageManager>(id)) << "skill " << s.ID << " stage " << id;
        // A brace left in the text would mean that a placeholder was not replaced by the value for
        // that level.
        for (int level = 1; level <= 4; ++level) EXPECT_EQ(s.GetDesc(level).find('{'), std::string::npos);
    }
    // The longest active skill list of any unit. Each row of the level table needs exactly that
    // many entries, so that every skill slot finds its level.
    std::size_t maxActives = 0;
    for (const UnitSkill& s : UnitSkillManager::Instance().GetAllItem())
        maxActives = std::max(maxActives, s.ActiveSkillIds().size());
    for (const SkillLevelBase& l : SkillLevelManager::Instance().GetAllItem())
        EXPECT_EQ(l.SkillLevels().size(), maxActives) << "unit level " << l.UnitLv;
    for (const SkillStage& st : SkillStageManager::Instance().GetAllItem()) {
        const std::string at = "stage " + std::to_string(st.ID);
        // The skill buttons and the store show the stage's icon.
        if (!st.Icon.empty()) {
            EXPECT_TRUE(std::filesystem::exists(DataDir() / "UI" / "Texture" / "Store" / (st.Icon + ".png")))
                << at << " icon " << st.Icon;
        }
        // Here 0 also means no set, unlike the unit check, which skips only negative ids.
        if (st.FullAttribID > 0) {
            EXPECT_TRUE(Has<FullAttributeManager>(st.FullAttribID)) << at;
        }
        for (int sound : st.SoundList()) {
            const GameMusicTableInfo* m = GameMusicTableMgr::Instance().GetItem(sound);
            ASSERT_NE(m, nullptr) << at << " sound " << sound;
            // Stages may only use sounds of music type 1, the type that narrator cues are held to
            // as well.
            EXPECT_EQ(m->MusicTable_Type, 1) << at;
        }
        // The results are dropped: these calls only make the stage parse its cells, and a cell
        // that cannot be read shows up in the error count at the end.
        st.ReleaseData();
        st.TargetData();
        st.LinkData();
        st.ConsumeData();
        st.EventData();
        st.InterruptData();
        st.SkipData();
        st.PressData();
    }
    // Two known stages are compared by value, since the loop above would not notice a cell that
    // parses without error into the wrong number.
    EXPECT_EQ(SkillStageManager::Instance().GetItem(20011)->TargetData().Max, 5);
    EXPECT_EQ(SkillStageManager::Instance().GetItem(20021)->StepState().InterruptInfo, "1");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SampleDataTest, AttributeSetsNameKnownAttributes) {
    // Walks the four list cells of each set through pointers, so they share one check. The parsed
    // values are not looked at; only the attribute ids must exist in the catalogue.
    for (const FullAttribute& a : FullAttributeManager::Instance().GetAllItem())
        for (const auto* text :
             {&a.AttribValue, &a.AttribValueIncrease, &a.AttribPercent, &a.AttribPercentIncrease})
            for (const auto& [id, value] :
                 CellSyntax::AttribList(*text, CellPlace("FullAttribute", a, "lists")))
                EXPECT_TRUE(Has<AttribIndexManager>(id)) << "set " << a.ID << " attribute " << id;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The catalogue holds one row for every id the battle knows, under the code's
// name, with a rule the final value understands.
TEST_F(SampleDataTest, AttributeCatalogueIsTheBattlesAttributeIds) {
// Writes the enum member once and takes both its number and its spelling from it, so that the two
// cannot drift apart in the list.
#define NAVAL_ATTRIB(name) \
    { static_cast<int>(AttributeTarget::name), #name }
    const std::map<int, std::string> code = {
        NAVAL_ATTRIB(HP),
        NAVAL_ATTRIB(ArmorHP),
        NAVAL_ATTRIB(Energy),
        NAVAL_ATTRIB(HPRecovery),
        NAVAL_ATTRIB(ArmorHPRecovery),
        NAVAL_ATTRIB(EnergyRecovery),
        NAVAL_ATTRIB(WeaponAttack),
        NAVAL_ATTRIB(WeaponArmorBreak),
        NAVAL_ATTRIB(SkillAttack),
        NAVAL_ATTRIB(SkillArmorBreak),
        NAVAL_ATTRIB(WeaponAttackReduction),
        NAVAL_ATTRIB(WeaponArmorBreakReduction),
        NAVAL_ATTRIB(SkillAttackReduction),
        NAVAL_ATTRIB(SkillArmorBreakReduction),
        NAVAL_ATTRIB(Crit),
        NAVAL_ATTRIB(CritProbability),
        NAVAL_ATTRIB(Toughness),
        NAVAL_ATTRIB(MoveSpeed),
        NAVAL_ATTRIB(TurningSpeed),
        NAVAL_ATTRIB(ViewRadius),
        NAVAL_ATTRIB(Mass),
        NAVAL_ATTRIB(AllCDReduction),
        NAVAL_ATTRIB(AllAttackSpeed),
        NAVAL_ATTRIB(AttackSpeed),
        NAVAL_ATTRIB(CD),
        NAVAL_ATTRIB(EffectTime),
        NAVAL_ATTRIB(AdsorbWeaponDamage),
        NAVAL_ATTRIB(AdsorbSkillDamage),
        NAVAL_ATTRIB(AdsorbAllDamage),
        NAVAL_ATTRIB(AdsorbAllDamageAdd),
        NAVAL_ATTRIB(ReadTime),
        NAVAL_ATTRIB(TurnAngle),
        NAVAL_ATTRIB(PrepareTime),
        NAVAL_ATTRIB(StockPileTime),
        NAVAL_ATTRIB(SuckBlood),
        NAVAL_ATTRIB(ToughnessPlus),
        NAVAL_ATTRIB(ReduceConsume),
        NAVAL_ATTRIB(GoldPlus),
        NAVAL_ATTRIB(HpTopPlus),
        NAVAL_ATTRIB(ViewPlus),
        NAVAL_ATTRIB(AttribMax),
        NAVAL_ATTRIB(Level),
        NAVAL_ATTRIB(Exp),
        NAVAL_ATTRIB(Gold),
        NAVAL_ATTRIB(AttackSpeed2),
        NAVAL_ATTRIB(HitTime),
        NAVAL_ATTRIB(ExplosionRange),
    };
#undef NAVAL_ATTRIB
    // The ids the list has to cover: 0 to 40 and 51 to 56, which makes 41 + 6 = 47 entries. The
    // gap between the ranges is intended.
    std::set<int> expected;
    for (int id = 0; id <= 40; ++id) expected.insert(id);
    for (int id = 51; id <= 56; ++id) expected.insert(id);
    std::set<int> keys;
    for (const auto& [id, name] : code) keys.insert(id);
    // Tests the list itself before it serves as the reference for the table. A missing member
    // would otherwise look like a surplus row.
    ASSERT_EQ(keys, expected) << "the list above misses an id of the enum";

    std::map<int, std::string> rows;
    for (const AttribIndex& a : AttribIndexManager::Instance().GetAllItem()) {
        // emplace refuses a key that is already there, which is how a repeated id is found; the
        // map alone would hide it.
        EXPECT_TRUE(rows.emplace(a.AttribID, a.Attrib).second) << "attribute " << a.AttribID << " twice";
        EXPECT_TRUE(a.Type == 0 || a.Type == 1) << "attribute " << a.AttribID << " type " << a.Type;
        EXPECT_FALSE(a.Name.empty()) << "attribute " << a.AttribID;
    }
    // Comparing whole maps finds missing rows, surplus rows and wrong names at once.
    EXPECT_EQ(rows, code);
}

// Values that only work in one form: the reductions and the critical
// multiplier are fractions of their percents, so a base value (which the
// percent would scale) is a slip; the critical chance is compared with a whole
// percent, so it must add up as points.
TEST_F(SampleDataTest, AttributesAreStoredInTheFormTheirRuleNeeds) {
    // Gives -1 for a missing row, which equals neither 0 nor 1 and so fails the checks below
    // instead of reading through null.
    const auto type = [](AttributeTarget at) {
        const AttribIndex* row = AttribIndexManager::Instance().GetItem(static_cast<int>(at));
        return row ? row->Type : -1;
    };
    for (AttributeTarget at :
         {AttributeTarget::WeaponAttackReduction, AttributeTarget::WeaponArmorBreakReduction,
          AttributeTarget::SkillAttackReduction, AttributeTarget::SkillArmorBreakReduction,
          AttributeTarget::Crit})
        EXPECT_EQ(type(at), 0) << static_cast<int>(at);
    EXPECT_EQ(type(AttributeTarget::CritProbability), 1);
    for (const FullAttribute& a : FullAttributeManager::Instance().GetAllItem())
        for (int level : {1, 15}) {
            const auto values = a.ValuesAt(level);
            // Ids 10 to 13 are the four reductions and 14 is the critical multiplier.
            for (int id : {10, 11, 12, 13, 14})
                EXPECT_EQ(values.count(id), 0u) << "set " << a.ID << " has a base for attribute " << id;
            for (const auto& [id, percent] : a.PercentsAt(level))
                if (id >= 10 && id <= 13) {
                    // A negative reduction would raise the damage, and one near 100 percent would
                    // remove it, hence the range from 0 to just below 99.
                    EXPECT_GE(percent, FInt::Zero) << "set " << a.ID << " attribute " << id;
                    EXPECT_LT(percent, FInt(99)) << "set " << a.ID << " attribute " << id;
                }
        }
}

TEST_F(SampleDataTest, ItemsAndRecipes) {
    const auto& items = ItemBaseConfigManager::Instance();
    EXPECT_EQ(items.ItemCount(), 31u);
    // The same numbers as the AttributeTarget members of these names, used as keys into the value
    // maps below.
    constexpr int kWeaponAttack = 6, kViewRadius = 19, kAttackSpeed = 23;
    // Starts at 1048576, above any expected view radius, so that the first hero's value replaces
    // it. After the loop it is the shortest view of any hero at level 1.
    FInt heroView = FInt(1 << 20);
    for (const UnitBase* h :
         UnitBaseManager::Instance().GetAllItem([](const UnitBase& u) { return u.Type == 1; }))
        if (const FullAttribute* a = FullAttributeManager::Instance().GetItem(h->FullAttribID))
            heroView = std::min(heroView, a->ValuesAt(1)[kViewRadius]);
    std::set<int> shipsSold;
    for (const ItemBaseConfig& it : items.GetAllItem()) {
        const std::string at = "item " + std::to_string(it.TB_ID);
        ItemType_Enum kind{};
        ASSERT_TRUE(it.ItemType(kind)) << at;
        EXPECT_TRUE(Has<FullAttributeManager>(it.TB_AttribsIDForUnit)) << at;
        // Every number its description shows is one of the item's: a value or percent of what it gives the
        // unit or of its shot set, or its shots per volley.
        std::set<int64_t> own = {int64_t{it.TB_BulletCount} * 100};
        // Both sets count: what the item gives the unit and what its shots carry. An id without a
        // row adds nothing.
        for (int set : {it.TB_AttribsIDForUnit, it.TB_AttribsID})
            if (const FullAttribute* a = FullAttributeManager::Instance().GetItem(set)) {
                for (const auto& [key, v] : a->ValuesAt(1)) own.insert(testing::ShownValue(key, v));
                // Numbers are compared in hundredths, so a percent of 12 is entered as 1200. Only
                // its whole part is taken.
                for (const auto& [key, v] : a->PercentsAt(1)) own.insert(int64_t{v.ToInt()} * 100);
            }
        // Each number found in the description must be in the collected set. The message divides
        // by 100 to show it as a reader sees it.
        for (int64_t n : testing::ShownNumbers(it.TB_Desc))
            EXPECT_TRUE(own.count(n)) << at << " shows " << n / 100 << "." << n % 100 << ": " << it.TB_Desc;
        if (kind == ItemType_Enum::Weapon) {
            EXPECT_GE(it.TB_BulletCount, 1) << at;
            // A weapon's reach and pace are its shot set's view radius and attack speed (ms between
            // shots); a hero sees as far as any gun reaches.
            const FullAttribute* shot = FullAttributeManager::Instance().GetItem(it.TB_AttribsID);
            ASSERT_NE(shot, nullptr) << at;
            // Shot sets are read at level 0, which gives base values without growth. The map is a
            // copy that may be changed, as operator[] adds a zero for a missing key, and that zero
            // then fails the checks for being above zero.
            auto values = shot->ValuesAt(0);
            EXPECT_GT(values[kWeaponAttack], FInt::Zero) << at;
            EXPECT_GT(values[kAttackSpeed], FInt::Zero) << at;
            EXPECT_GT(values[kViewRadius], FInt::Zero) << at;
            // Compared with the shortest hero view, so a gun never outranges the hero who carries
            // it, whichever hero that is.
            EXPECT_LT(values[kViewRadius], heroView) << at;
            // Its description tells the reach in world units (75 table units each).
            EXPECT_NE(it.TB_Desc.find("射程" + std::to_string(values[kViewRadius].ToInt() / 75)),
                      std::string::npos)
                << at << ": " << it.TB_Desc;
            EXPECT_TRUE(Has<GameMusicTableMgr>(it.TB_Music_Effect_FS_Id)) << at;
            EXPECT_TRUE(Has<GameMusicTableMgr>(it.TB_Music_Effect_MZ_Id)) << at;
        }
        if (kind == ItemType_Enum::Ship) {
            // A ship item sells a hero ship, which has a class.
            const UnitBase* hero = UnitBaseManager::Instance().GetItem(it.TB_RoleID);
            // The lines below read through the pointer, so a missing hero ends the test here.
            ASSERT_NE(hero, nullptr) << at;
            EXPECT_EQ(hero->SubType(), UnitSubType::LocalHero) << at;
            EXPECT_GE(hero->Position, 1) << at;
            shipsSold.insert(it.TB_RoleID);
            int model = 0;
            // The model id is kept as text in this table and has to be parsed before the lookup.
            // The text of a ship item must be a whole number.
            ASSERT_TRUE(TableCell::ToInt32(it.TB_ModleID, model)) << at;
            EXPECT_TRUE(Has<ModelTableMgr>(model)) << at;
        }
        for (int s : it.SkillIds()) EXPECT_TRUE(Has<SkillBaseManager>(s)) << at;
        // Adds up the direct parts only; a part made of other parts already has a price of its
        // own.
        FInt partsPrice = FInt::Zero;
        for (int p : it.PartEquipIds()) {
            const ItemBaseConfig* part = items.GetItem(p);
            ASSERT_NE(part, nullptr) << at << " part " << p;
            const auto up = part->FinishedEquipIds();
            // Recipes are stored at both ends: the whole lists its parts, and each part lists what
            // it can become. This checks the way from whole to part and back.
            EXPECT_NE(std::find(up.begin(), up.end(), it.TB_ID), up.end()) << at << " part " << p;
            partsPrice = partsPrice + part->TB_Price;
        }
        // Strictly more than the parts cost, so assembling always has a price. For an item without
        // parts the sum is zero, and the check then only demands a positive price.
        EXPECT_GT(it.TB_Price, partsPrice) << at;
        // The other direction: whatever this item claims to become must list it as a part.
        for (int f : it.FinishedEquipIds()) {
            const ItemBaseConfig* whole = items.GetItem(f);
            ASSERT_NE(whole, nullptr) << at << " finished " << f;
            const auto parts = whole->PartEquipIds();
            EXPECT_NE(std::find(parts.begin(), parts.end(), it.TB_ID), parts.end()) << at;
        }
    }
    // Every hero ship can be bought.
    for (const UnitBase* h : UnitBaseManager::Instance().GetAllItem(
             [](const UnitBase& u) { return u.SubType() == UnitSubType::LocalHero; }))
        EXPECT_TRUE(shipsSold.count(h->ID)) << "no ship item sells hero " << h->ID;
    for (const RecommendedSchemeTableItme& r : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        EXPECT_TRUE(Has<WarLevelMgr>(r.RS_LevelID)) << "scheme " << r.RS_Index;
        // The type check below reads through the same lookup, so this one has to stop the test
        // when it fails.
        ASSERT_TRUE(Has<UnitBaseManager>(r.RS_RoleID)) << "scheme " << r.RS_Index;
        EXPECT_EQ(UnitBaseManager::Instance().GetItem(r.RS_RoleID)->Type, 1);
        // The ids come from the RS_ComposeList cell. An unreadable part would give an id with no
        // item row and fail here.
        for (int i : r.ComposeIds()) EXPECT_TRUE(Has<ItemBaseConfigManager>(i)) << "scheme " << r.RS_Index;
    }
}

TEST_F(SampleDataTest, PresentationRows) {
    const auto& music = GameMusicTableMgr::Instance();
    for (int id : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 100, 101, 102})
        EXPECT_TRUE(Has<GameMusicTableMgr>(id)) << "sound " << id;
    // Played where they happen: the dying unit, the sinking hero, the revive point.
    for (int id : {11, 12, 13, 14}) EXPECT_EQ(music.GetItem(id)->MusicTable_2D, 1) << "sound " << id;
    // Every row is heard: its clip is among the built-in sounds.
    for (const GameMusicTableInfo& m : music.GetAllItem()) {
        // Table paths carry no file extension. It is appended to the text below, so that a dot
        // within a clip's name is left alone, and either format is enough.
        const std::filesystem::path clip = DataDir() / m.MusicTable_Path;
        EXPECT_TRUE(std::filesystem::is_regular_file(clip.string() + ".ogg") ||
                    std::filesystem::is_regular_file(clip.string() + ".wav"))
            << "sound " << m.MusicTable_Index << ": no clip " << m.MusicTable_Path;
    }
    // A level finds its sounds by scene name, so every scene needs at least one row that names it
    // as its checkpoint.
    for (const WarLevelItem& w : WarLevelMgr::Instance().GetAllItem()) {
        const auto rows = music.GetAllItem(
            [&](const GameMusicTableInfo& m) { return m.MusicTable_Checkpoint == w.WarLevel_SceneName; });
        EXPECT_FALSE(rows.empty()) << w.WarLevel_SceneName;
    }
    // The cue type decides which table the id points into: 1 is a sound, which must be of type 1
    // and not placed in the world, and any other value is a line of guide text.
    for (const NarratorTable& n : NarratorTableMgr::Instance().GetAllItem()) {
        if (n.NarratorTable_Type == 1) {
            const GameMusicTableInfo* m = music.GetItem(n.NarratorTable_ID);
            ASSERT_NE(m, nullptr) << "cue " << n.NarratorTable_Index;
            EXPECT_EQ(m->MusicTable_Type, 1);
            EXPECT_EQ(m->MusicTable_2D, 0);
        } else {
            EXPECT_TRUE(Has<TipsTableMgr>(n.NarratorTable_ID)) << "cue " << n.NarratorTable_Index;
        }
    }
    ASSERT_TRUE(Has<ShakeManager>(1));  // played when an own building dies
    // AnimList gives null for empty as well as for broken text, so each shake row must have steps
    // that can be read.
    for (const ShakeItem& s : ShakeManager::Instance().GetAllItem()) ASSERT_NE(s.AnimList(), nullptr) << s.Id;
    for (const SkillShake& s : SkillShakeManager::Instance().GetAllItem()) {
        EXPECT_TRUE(Has<SkillBaseManager>(s.Id)) << "shake of skill " << s.Id;
        EXPECT_TRUE(Has<ShakeManager>(s.ShakeId)) << "shake of skill " << s.Id;
    }
    // Only x is tested, as a sign that the scale cell holds a usable size; zero would make the
    // model invisible.
    for (const ModelTableItem& m : ModelTableMgr::Instance().GetAllItem()) EXPECT_GT(m.Scale().x, 0.0f);
    for (const EffectTableItem& e : EffectTableMgr::Instance().GetAllItem()) EXPECT_GT(e.Scale().x, 0.0f);
    // Goes through every member of the enum, so a new setting without a row in the table fails
    // here with its description.
    for (GlobalEnum g : kAllGlobalEnums)
        EXPECT_NE(GlobalConfigTableManager::Instance().GetGlobalConfigItem(g), nullptr)
            << GlobalConfigTableManager::GetEnumDescription(g);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(SampleDataTest, LobbyRows) {
    // The dock shows every hero ship, and its text tells the ship's class and what the store sells it for.
    const std::map<int, std::string> classes = {{1, "重装"}, {2, "强击"}, {3, "主力"}, {4, "游击"}, {5, "辅助"}};
    // Gathers the ids that have a dock row; after the loop it shows whether a hero was left out.
    std::set<int> docked;
    for (const DockBaseConfig& d : DockBaseConfigManager::Instance().GetAllItem()) {
        const std::string at = "dock row " + std::to_string(d.TB_ID);
        // One id serves as the key into three tables: the attribute set, the skill row and the
        // unit itself.
        EXPECT_TRUE(Has<FullAttributeManager>(d.TB_ID));
        EXPECT_TRUE(Has<UnitSkillManager>(d.TB_ID));
        const UnitBase* hero = UnitBaseManager::Instance().GetItem(d.TB_ID);
        ASSERT_NE(hero, nullptr) << at;
        docked.insert(d.TB_ID);
        // Guards the at() below, which would throw for a class that is not in the map.
        ASSERT_TRUE(classes.count(hero->Position)) << at << " class " << hero->Position;
        EXPECT_NE(d.TB_Desc.find("（" + classes.at(hero->Position) + "）"), std::string::npos) << at << ": " << d.TB_Desc;
        // Items are not keyed by the hero they sell, so the whole table is searched. Should
        // several items match, the last one is used.
        const ItemBaseConfig* ship = nullptr;
        for (const ItemBaseConfig& it : ItemBaseConfigManager::Instance().GetAllItem())
            if (it.TB_RoleID == d.TB_ID) ship = &it;
        ASSERT_NE(ship, nullptr) << at;
        EXPECT_GT(ship->TB_Price, FInt::Zero) << at;
        // The text has to hold the price between these words, so 3000 must appear as "售价3000金币". A
        // price changed in the item table needs the same change here.
        EXPECT_NE(d.TB_Desc.find("售价" + std::to_string(ship->TB_Price.ToInt()) + "金币"), std::string::npos)
            << at << ": " << d.TB_Desc;
    }
    for (const UnitBase* h : UnitBaseManager::Instance().GetAllItem(
             [](const UnitBase& u) { return u.SubType() == UnitSubType::LocalHero; }))
        EXPECT_TRUE(docked.count(h->ID)) << "the dock lacks hero " << h->ID;
    // Every building needs an upgrade row for each level from 1 to 5, found by building id and
    // level together.
    for (const Building& b : BuildingManager::Instance().GetAllItem()) {
        for (int level = 1; level <= 5; ++level)
            EXPECT_NE(BuildingUpgradeManager::Instance().GetItem(b.ID, level), nullptr)
                << b.ID << "@" << level;
        // Missing parts of a position read as 0, so a position of all zeros would mean that the
        // cell is empty.
        EXPECT_NE(b.Pos(), Vector3::zero());
    }
    for (const BuildingUpgrade& u : BuildingUpgradeManager::Instance().GetAllItem())
        EXPECT_TRUE(Has<BuildingManager>(u.ID));
    // The tavern looks a sailor up by duty 0..5 and quality 0..4 (level 1..5).
    for (int duty = 0; duty <= 5; ++duty)
        for (int star = 1; star <= 5; ++star)
            EXPECT_EQ(DrunkerySailorConfigManager::Instance()
                          .GetAllItem([&](const DrunkerySailorConfig& s) {
                              return s.TB_Type == duty && s.TB_Level == star;
                          })
                          .size(),
                      1u);
    // Counts upwards with each draw and wraps at n, so repeated draws step through the rows in
    // turn and the result does not depend on chance.
    std::size_t draws = 0;
    EXPECT_FALSE(
        RoleNameTableManager::Instance().CreateName([&](std::size_t n) { return draws++ % n; }).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---------------------------------------------------------------- maps

struct MapCells {
    // Both stay 0 for a map without rows, and At then gives null for every index.
    int columns = 0, rows = 0;
    // Points to rows of the map table's manager, so it owns nothing. Cells of one column lie next
    // to each other: with 80 rows, cell 2,5 is at 2 * 80 + 5 = 165.
    std::vector<const MapInfoTable*> cell;  // [x * rows + z]
    const MapInfoTable* At(int x, int z) const {
        return x < 0 || z < 0 || x >= columns || z >= rows ? nullptr
                                                           : cell[static_cast<std::size_t>(x * rows + z)];
    }
    // The cell under a battle-plane point (cells are 2 x 2 from the origin).
    const MapInfoTable* Under(float x, float z) const {
        // The cast drops the fraction, so x = 5.9 gives 2.95 and thus column 2, which covers 4 up
        // to 6.
        return At(static_cast<int>(x / 2), static_cast<int>(z / 2));
    }
};

// Collects the rows of one map into a grid that can be read by index. The size comes from the last
// row, so the table has to end each map with its highest cell: "127-79" gives 128 columns and 80
// rows.
MapCells LoadMap(const std::string& name) {
    MapCells m;
    const auto rows = MapInfoTableMgr::Instance().GetAllItem(
        [&](const MapInfoTable& r) { return r.MapInfoTable_MapName == name; });
    if (rows.empty()) return m;
    int x = 0, z = 0;
    rows.back()->GridIndex(x, z);
    m.columns = x + 1;
    m.rows = z + 1;
    // Every place starts as null, so a cell without a row can be told apart later.
    m.cell.assign(static_cast<std::size_t>(m.columns * m.rows), nullptr);
    for (const MapInfoTable* r : rows) {
        // Leaves out rows whose index cannot be read or lies beyond the size taken from the last
        // row, which would otherwise write outside the grid.
        if (!r->GridIndex(x, z) || x >= m.columns || z >= m.rows) continue;
        m.cell[static_cast<std::size_t>(x * m.rows + z)] = r;
    }
    return m;
}

// Follows a ray from the point towards growing x and flips the result at each edge it crosses; an
// odd number of crossings means inside. For the square from 0,0 to 4,4 and the point 1,1 only the
// edge at x = 4 lies ahead, so the answer is true.
bool Inside(float px, float pz, const std::vector<std::pair<float, float>>& poly) {
    bool in = false;
    // j trails i by one and starts at the last corner, which closes the polygon without repeating
    // its first corner in the data.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, zi] = poly[i];
        const auto [xj, zj] = poly[j];
        // The first test holds only for edges with one end above the ray's height and one not
        // above it. It also skips level edges, so the division by zj - zi never meets zero.
        if ((zi > pz) != (zj > pz) && px < (xj - xi) * (pz - zi) / (zj - zi) + xi) in = !in;
    }
    return in;
}

TEST_F(SampleDataTest, MapGridsAreCompleteAndMatchTheirWalls) {
    std::set<std::string> maps;
    for (const WarLevelItem& w : WarLevelMgr::Instance().GetAllItem()) maps.insert(w.WarLevel_MapName);
    // Levels name their maps, and the set drops repeats, so this demands four different maps.
    ASSERT_EQ(maps.size(), 4u);
    for (const std::string& name : maps) {
        const MapCells m = LoadMap(name);
        // The size must be right before the loops, which later assume a ring of border cells and a
        // fixed world size.
        ASSERT_EQ(m.columns, 128) << name;
        ASSERT_EQ(m.rows, 80) << name;
        std::set<int> kinds;
        // For each lane the point numbers seen, and below it the numbers seen on more than one
        // cell.
        std::map<int, std::set<int>> lanes;
        std::map<int, std::set<int>> repeated;
        for (int x = 0; x < m.columns; ++x)
            for (int z = 0; z < m.rows; ++z) {
                const MapInfoTable* c = m.At(x, z);
                // A null here is a grid place that no row of the table filled.
                ASSERT_NE(c, nullptr) << name << " cell " << x << "," << z;
                kinds.insert(c->MapInfoTable_GridType);
                Vector3 pos;
                float w = 0, h = 0;
                ASSERT_TRUE(c->GridPos(pos) && c->GridSize(w, h));
                // Cells are two units wide, so their centres lie at odd numbers: column 3 spans 6
                // to 8 and has its centre at 7.
                EXPECT_EQ(pos.x, 2.0f * static_cast<float>(x) + 1.0f);
                // The table writes "Null" for a cell on no lane. Any other text is lane and point
                // joined by an underscore, as "2_7" for point 7 of lane 2, and may only stand on
                // cells of type 5.
                if (c->MapInfoTable_MarchPathID != "Null") {
                    EXPECT_EQ(c->MapInfoTable_GridType, 5);
                    const auto parts = CellSyntax::Split(c->MapInfoTable_MarchPathID, '_');
                    ASSERT_EQ(parts.size(), 2u);
                    int lane = 0, point = 0;
                    ASSERT_TRUE(TableCell::ToInt32(parts[0], lane) && TableCell::ToInt32(parts[1], point));
                    // A lane's two end points cover a block of cells (a wave spawns there in formation).
                    if (!lanes[lane].insert(point).second) repeated[lane].insert(point);
                }
            }
        // Each map has to use all ten cell types, so none of them goes without an example in the
        // sample data.
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << name;
        // Lanes 1 to 3 carry the waves; lane 4 is a route of the robot heroes only.
        ASSERT_EQ(lanes.size(), 4u) << name;
        // Lanes without repeated points are absent from this map. Lane 4 must therefore have none,
        // and a listed lane repeats exactly its first and its highest point.
        for (const auto& [lane, points] : repeated) {
            SCOPED_TRACE(name + " lane " + std::to_string(lane));
            EXPECT_LE(lane, 3);
            EXPECT_EQ(points, (std::set<int>{1, *lanes[lane].rbegin()}));
        }
        for (const auto& [lane, points] : lanes) {
            EXPECT_EQ(*points.begin(), 1) << name << " lane " << lane;
            // Points are distinct and start at 1, so the highest equals their number only if none
            // is missing: 1, 2, 4 has three points but ends at 4.
            EXPECT_EQ(*points.rbegin(), static_cast<int>(points.size()))
                << name << " lane " << lane << " has gaps";
            EXPECT_LT(points.size(), 100u);
        }
        // Walls and grid come from one description: a cell is an obstacle
        // exactly when its centre lies inside a wall polygon.
        const TextAsset* walls = Resources::Load<TextAsset>("MapWalls/" + name);
        ASSERT_NE(walls, nullptr) << name;
        std::vector<std::vector<std::pair<float, float>>> polygons;
        std::set<std::string> layers;
        for (std::string_view line : TableParser::SplitLines(walls->text())) {
            // Lines that begin with "#" are remarks in the wall text.
            if (line.starts_with("#")) continue;
            const auto cells = TableParser::SplitCells(line);
            // The first cell is the layer and the third holds the corners, each written "x,z" and
            // parted from the next by a blank.
            ASSERT_EQ(cells.size(), 3u) << line;
            layers.insert(std::string(cells[0]));
            // The reference stays valid while the corners are added, because the next polygon is
            // created only in a later turn of the loop.
            auto& poly = polygons.emplace_back();
            for (std::string_view corner : CellSyntax::Split(cells[2], ' ')) {
                const auto xz = CellSyntax::Split(corner, ',');
                float px = 0, pz = 0;
                ASSERT_TRUE(xz.size() == 2 && TableCell::ToFloat(xz[0], px) && TableCell::ToFloat(xz[1], pz))
                    << line;
                poly.emplace_back(px, pz);
            }
            ASSERT_GE(poly.size(), 3u);
        }
        // All three layers must occur in each map and no other name may, so a misspelled layer is
        // found too.
        EXPECT_EQ(layers,
                  (std::set<std::string>{"RaycastMap2D", "RaycastShallow2D", "RaycastShallow2D_wall"}))
            << name;
        int obstacles = 0;
        for (int x = 0; x < m.columns; ++x)
            for (int z = 0; z < m.rows; ++z) {
                const float cx = 2.0f * static_cast<float>(x) + 1.0f,
                            cz = 2.0f * static_cast<float>(z) + 1.0f;
                // One polygon around the centre is enough, whatever its layer, and overlapping
                // walls do no harm.
                const bool walled = std::any_of(polygons.begin(), polygons.end(),
                                                [&](const auto& p) { return Inside(cx, cz, p); });
                const bool notWalk = m.At(x, z)->MapInfoTable_GridType == 1;
                // Adds 1 for each obstacle, as a bool converts to 0 or 1.
                obstacles += notWalk;
                ASSERT_EQ(walled, notWalk) << name << " cell " << x << "," << z;
            }
        // The outer ring of the grid has 2 * 128 + 2 * 80 - 4 = 412 cells, the corners counted
        // once. There must be more obstacles than that, so some lie within the map.
        EXPECT_GT(obstacles, 128 * 2 + 80 * 2 - 4);
    }
}

TEST_F(SampleDataTest, WarLevelsSpawnsAndObjectives) {
    const auto& levels = WarLevelMgr::Instance();
    const std::map<int, std::string> scenes = {
        {1, "GameScene"}, {2, "NoviceGuide"}, {3, "GameScene2"}, {4, "GameScene3"}};
    for (const auto& [id, scene] : scenes) {
        ASSERT_NE(levels.GetItem(id), nullptr);
        EXPECT_EQ(levels.GetItem(id)->WarLevel_SceneName, scene);
    }
    std::map<int, MapCells> maps;
    for (const WarLevelItem& w : levels.GetAllItem()) {
        // Keyed by level and not by map name, because the rows below refer to their level's id.
        maps[w.WarLevel_ID] = LoadMap(w.WarLevel_MapName);
        for (const auto& [unit, count] : w.AdvanceList())
            EXPECT_TRUE(Has<UnitBaseManager>(unit)) << w.WarLevel_ID;
        // The method falls back to Vector3::one() for a text it cannot use, so any other result
        // shows that the cell was read.
        EXPECT_NE(w.GetGameOverPos(WarRoleOwn::RedTeam), Vector3::one());
        EXPECT_NE(w.GetGameOverPos(WarRoleOwn::BlueTeam), Vector3::one());
        // Matches the grid in world units: 128 columns and 80 rows of cells two units wide.
        EXPECT_EQ(w.MinimapTerrainSize(), Vector3(256, 1, 160));
    }
    // Counts the points of type 2 for each level and camp, to be compared after the loop.
    std::map<int, std::map<int, int>> springs;  // level -> camp -> count
    for (const TeamCreatePointItem& p : TeamCreatePointMgr::Instance().GetAllItem()) {
        const std::string at = "point " + std::to_string(p.TeamCreatePoint_Index);
        // Has to hold before maps[] is used, which would otherwise add an empty map for an unknown
        // level.
        ASSERT_TRUE(maps.count(p.TeamCreatePoint_MapID)) << at;
        const Vector3d pos = p.Pos();
        EXPECT_EQ(p.Point(), pos) << at;  // as a soldier's spawn reads it
        // The battle plane is x and z; the height y plays no part in finding the cell.
        const MapInfoTable* cell = maps[p.TeamCreatePoint_MapID].Under(pos.x.ToFloat(), pos.z.ToFloat());
        ASSERT_NE(cell, nullptr) << at;
        EXPECT_NE(cell->MapInfoTable_GridType, 1) << at;
        // A point on a lane must be of type 1, stand on a lane cell of the same lane number and
        // name an existing team schedule.
        if (p.TeamCreatePoint_PathID > 0) {
            EXPECT_EQ(p.TeamCreatePoint_Type, 1) << at;
            EXPECT_EQ(cell->MapInfoTable_GridType, 5) << at;
            EXPECT_EQ(cell->MapInfoTable_GridID, p.TeamCreatePoint_PathID) << at;
            EXPECT_TRUE(Has<CreatTeamTableMgr>(p.TeamCreatePoint_CreatTeamID)) << at;
        }
        // Points of type 2 stand on cells of type 7 that belong to the same camp.
        if (p.TeamCreatePoint_Type == 2) {
            EXPECT_EQ(cell->MapInfoTable_GridType, 7) << at;
            EXPECT_EQ(cell->MapInfoTable_Own, p.TeamCreatePoint_Own) << at;
            ++springs[p.TeamCreatePoint_MapID][p.TeamCreatePoint_Own];
        }
    }
    // Exactly one such point for camp 0 and one for camp 1. A level that has none at all does not
    // appear in the map and is not checked here.
    for (const auto& [level, camps] : springs)
        EXPECT_EQ(camps, (std::map<int, int>{{0, 1}, {1, 1}})) << level;
    for (const CreatTeamTableItem& c : CreatTeamTableMgr::Instance().GetAllItem()) {
        const auto teams = c.TeamIDList();
        // The three lists are matched by position: each team has its own start and end time.
        EXPECT_EQ(teams.size(), c.TimeList().size());
        EXPECT_EQ(teams.size(), c.EndTimeList().size());
        // A negative team id is accepted as an entry without a team.
        for (int t : teams) EXPECT_TRUE(t < 0 || Has<TeamTableMgr>(t)) << "schedule " << c.CreatTeam_Index;
    }
    for (const TeamTableItem& t : TeamTableMgr::Instance().GetAllItem()) {
        const auto units = t.RoleIDList();
        ASSERT_FALSE(units.empty());
        // Every list of a wave runs parallel to its unit list, so a shorter one would leave a
        // group without its count or time.
        for (const auto& list : {t.TimeList(), t.RoleNumList(), t.RoleTimeList(), t.RngTimeList()})
            EXPECT_EQ(list.size(), units.size()) << "wave " << t.Team_Index;
        // The lists a wave's trigger reads were parsed at load from the same cells.
        const TeamTableItem::Groups& groups = t.GroupLists();
        EXPECT_EQ(groups.times, t.TimeList()) << "wave " << t.Team_Index;
        EXPECT_EQ(groups.roles, units) << "wave " << t.Team_Index;
        EXPECT_EQ(groups.nums, t.RoleNumList()) << "wave " << t.Team_Index;
        EXPECT_EQ(groups.roleTimes, t.RoleTimeList()) << "wave " << t.Team_Index;
        EXPECT_EQ(groups.rngTimes, t.RngTimeList()) << "wave " << t.Team_Index;
        for (int u : units) {
            ASSERT_TRUE(Has<UnitBaseManager>(u)) << "wave " << t.Team_Index;
            EXPECT_EQ(UnitBaseManager::Instance().GetItem(u)->SubType(), UnitSubType::Soldier);
        }
        // Ids below 1 mean that the wave has no formation.
        if (t.Team_FormationID >= 1) {
            EXPECT_TRUE(Has<FormationTableMgr>(t.Team_FormationID));
        }
    }
    for (const MonsterRefreshTableItem& r : MonsterRefreshTableMgr::Instance().GetAllItem()) {
        const std::string at = "refresh " + std::to_string(r.Refresh_Index);
        const auto units = r.RoleIdLists();
        // Each group of units needs its own time and its own cooldown at the same position.
        EXPECT_EQ(units.size(), r.TimeNodeList().size()) << at;
        EXPECT_EQ(units.size(), r.CDList().size()) << at;
        // Map, type and area together tie a schedule to its spots; neither table holds the other's
        // key.
        const auto spots = WildMonsterTableMgr::Instance().GetAllItem([&](const WildMonsterTableItem& s) {
            return s.Monster_MapID == r.Refresh_MapID && s.Monster_Type == r.Refresh_Type &&
                   s.Monster_AreaID == r.Refresh_AreaID;
        });
        for (const auto& list : units)
            for (int u : list) {
                ASSERT_TRUE(Has<UnitBaseManager>(u)) << at;
                // Monster camps make monsters; tower areas make the buildings and the springs.
                if (r.Refresh_Type == 1)
                    EXPECT_EQ(UnitBaseManager::Instance().GetItem(u)->SubType(), UnitSubType::Monster) << at;
                else
                    EXPECT_TRUE((std::set<UnitSubType>{UnitSubType::Tower, UnitSubType::Port,
                                                       UnitSubType::Base, UnitSubType::Fountain}
                                     .count(UnitBaseManager::Instance().GetItem(u)->SubType()) == 1))
                        << at;
                // An area may have many spots, and each unit in the schedule needs at least one
                // that lists its id.
                EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [&](auto* s) { return s->HoldsRole(u); }))
                    << at << " has no spot for unit " << u;
            }
    }
    for (const WildMonsterTableItem& s : WildMonsterTableMgr::Instance().GetAllItem()) {
        const Vector3 pos = s.Pos();
        // Levels are looked up without a check here, so an unknown one gives an empty map, whose
        // null cell stops the test on the next line.
        const MapInfoTable* cell = maps[s.Monster_MapID].Under(pos.x, pos.z);
        ASSERT_NE(cell, nullptr);
        // A camp's spots lie in its monster area, a tower's on its tower cells.
        EXPECT_EQ(cell->MapInfoTable_GridType, s.Monster_Type == 1 ? 6 : 8) << "spot " << s.Monster_Index;
        EXPECT_EQ(cell->MapInfoTable_GridID, s.Monster_AreaID) << "spot " << s.Monster_Index;
    }
    for (const OccupyPointTableItem& p : OccupyPointTableMgr::Instance().GetAllItem()) {
        const std::string at = "capture point " + std::to_string(p.OccupyPoint_Index);
        // OccupyPoint_SceneID is a level id in spite of its name, as it is looked up among the
        // level maps.
        ASSERT_TRUE(maps.count(p.OccupyPoint_SceneID)) << at;
        const Vector3d pos = p.Position();
        const MapInfoTable* cell = maps[p.OccupyPoint_SceneID].Under(pos.x.ToFloat(), pos.z.ToFloat());
        ASSERT_NE(cell, nullptr) << at;
        EXPECT_NE(cell->MapInfoTable_GridType, 1) << at;
        EXPECT_TRUE(p.OccupyPoint_Type == 1 || p.OccupyPoint_Type == 2) << at;
        // A part of the cell that is no integer reads as -1, and the lookup then fails unless such
        // a row exists.
        for (int f : p.FunctionIds()) EXPECT_TRUE(Has<OccupyFunctionTableMgr>(f)) << at;
    }
    for (const OccupyFunctionTableItem& f : OccupyFunctionTableMgr::Instance().GetAllItem()) {
        EXPECT_GE(f.Function_Type, 100);
        // The sample data keeps to the five kinds from 100 to 104, although the enum has members
        // up to 117.
        EXPECT_LE(f.Function_Type, 104);
        if (f.Function_Type == static_cast<int>(OccupyPointID::OccupyFunction_CreatRole)) {
            // An empty or malformed parameter 3 becomes -1, which must fail as an unknown unit,
            // since this kind cannot do without one.
            EXPECT_TRUE(Has<UnitBaseManager>(f.GetParam<int>(3).value_or(-1)));
            const int formation = f.GetParam<int>(4).value_or(0);
            // The formation is optional: an empty parameter or any value up to 0 means none, and
            // only a positive id has to exist.
            EXPECT_TRUE(formation <= 0 || Has<FormationTableMgr>(formation));
        }
    }
    for (const NoviceGuideItem& g : NoviceGuideTable::Instance().GetAllItem()) {
        EXPECT_TRUE(Has<WarLevelMgr>(g.Guide_levelID));
        // Values below 1 mean no event; otherwise the number has to lie within 100 to 116.
        EXPECT_TRUE(g.Guide_Events < 1 || (g.Guide_Events >= 100 && g.Guide_Events <= 116)) << g.Guide_Index;
    }
    // A weight may be 0 but not negative, as negative weights would upset a sum of weights.
    for (const DropBoxBuff& d : DropBoxBuffManager::Instance().GetAllItem()) EXPECT_GE(d.Weight, 0);
    // The accessors above log unreadable cells and carry on with defaults, so a clean log is a
    // check of its own.
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace naval
