/*
 * Checks how table managers answer lookups over parsed rows: by number or text key, two-part key,
 * enum member, position range and filter. Rows and TenTips turn short literal tables into optional
 * row vectors through the real parser, and a manager is built from that result, so parser and
 * manager are exercised together; one test lets the manager load from a fake table source instead.
 * Expected messages name rows by line: captions are row 1, field names row 2, the first data row
 * is row 3.
 */
#include "foundation/tables/TableManager.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/tables/BuildingUpgrade.h"
#include "foundation/tables/GameSceneLoadConfig.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/TipsTableItem.h"
#include "foundation/tables/UnitCurrencyConfig.h"
#include "foundation/tables/testing/TableText.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Row::kTable is the name the parser puts in its messages, so expected log texts carry it, as in
// "Table Tips row 5".
template <class Row>
std::optional<std::vector<Row>> Rows(std::initializer_list<std::string_view> lines) {
    return TableParser::ParseText<Row>(Row::kTable, testing::Lines(lines));
}

// Keys run from 1 to 10 while positions run from 0 to 9, so a test can tell a key from an index:
// position 2 holds key 3 with text tip2.
std::optional<std::vector<TipsTableItem>> TenTips() {
    std::string text = "c\nTips_Index\tTips_Str\n";
    for (int i = 0; i < 10; ++i) text += std::to_string(i + 1) + "\ttip" + std::to_string(i) + "\n";
    return TableParser::ParseText<TipsTableItem>("Tips", text);
}

class TableManagerTest : public ::testing::Test {
  protected:
    testing::LogCapture log;
};

TEST_F(TableManagerTest, DuplicateKeyLookupsReturnTheLastRow) {
    TipsTableMgr tips(
        Rows<TipsTableItem>({"c", "Tips_Index\tTips_Str", "5\tfirst", "6\tother", "5\tsecond"}));
    ASSERT_NE(tips.GetItem(5), nullptr);
    EXPECT_EQ(tips.GetItem(5)->Tips_Str, "second");
    ASSERT_EQ(tips.GetAllItem().size(), 3u);
    EXPECT_EQ(tips.GetAllItem()[0].Tips_Str, "first");
    EXPECT_TRUE(log.Has(LogType::Warning, "Table Tips row 5: key 5 repeats row 3; lookups return row 5"));
}

TEST_F(TableManagerTest, KeysOfTheOtherKindNeverMatch) {
    TipsTableMgr tips(Rows<TipsTableItem>({"c", "Tips_Index\tTips_Str", "5\tx"}));
    EXPECT_EQ(tips.GetItem("5"), nullptr);
    EXPECT_EQ(tips.GetItem(4), nullptr);
    GameSceneLoadConfigManager scenes(
        Rows<GameSceneLoadConfig>({"c", "TB_LoadingKey\tTB_Type\tTB_Scale", "GameScene\t1\t1,1"}));
    EXPECT_NE(scenes.GetItem("GameScene"), nullptr);
    // A number asked of a text-keyed table finds nothing, even 0, which is the position of its
    // only row.
    EXPECT_EQ(scenes.GetItem(0), nullptr);
    EXPECT_EQ(std::get<std::string>(scenes.ItemAt(0).Key()), "GameScene");
}

// Small keys are answered from an array, the rest from the map: both kinds, their edges and the
// gaps between them find the same rows, and a repeated small key still finds its last row.
TEST_F(TableManagerTest, SmallAndLargeKeysFindTheirRows) {
    // 4095 and 4096 lie on the two sides of the small-key bound. The absent keys 4094, -1 and
    // 99999 each sit next to a present one, so a lookup that is off by one would show.
    TipsTableMgr tips(Rows<TipsTableItem>({"c", "Tips_Index\tTips_Str", "0\tzero", "4095\tedge", "4096\tpast",
                                           "-3\tnegative", "100000\tlarge", "7\tfirst", "7\tlast"}));
    const std::pair<int, const char*> cases[] = {
        {0, "zero"}, {4095, "edge"}, {4096, "past"},  {-3, "negative"}, {100000, "large"},
        {7, "last"}, {1, nullptr},   {4094, nullptr}, {-1, nullptr},    {99999, nullptr}};
    for (const auto& [key, text] : cases) {
        const TipsTableItem* row = tips.GetItem(key);
        if (text == nullptr) {
            EXPECT_EQ(row, nullptr) << key;
        } else {
            ASSERT_NE(row, nullptr) << key;
            EXPECT_EQ(row->Tips_Str, text) << key;
        }
    }
    // With no data row the parser gives no value, so the manager is built from an empty optional
    // and must still answer.
    TipsTableMgr empty(Rows<TipsTableItem>({"c", "Tips_Index\tTips_Str"}));
    EXPECT_EQ(empty.GetItem(0), nullptr);
}

// A long table of numbered rows: keys up to four times its row count come from the array, past
// the small-key bound too, and still find their last row, tell their repeats and leave the gaps
// empty; keys beyond it and below zero come from the map.
TEST_F(TableManagerTest, ALongTablesNumberedRowsFindTheirRows) {
    std::vector<std::string> lines = {"c", "Tips_Index\tTips_Str"};
    for (int i = 0; i < 2000; ++i) lines.push_back(std::to_string(3 * i) + "\trow" + std::to_string(3 * i));
    // Four more rows make 2004, so four times the row count is 8016: 8000 is a gap inside that
    // range and 9000000 lies far beyond it. Keys 4098 and 9000000 repeat, one on each side of the
    // limit.
    lines.push_back("9000000\tfar");
    lines.push_back("-5\tbelow");
    lines.push_back("4098\tagain");
    lines.push_back("9000000\tfar again");
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    TipsTableMgr tips(TableParser::ParseText<TipsTableItem>("Tips", text));
    const std::pair<int, const char*> cases[] = {{0, "row0"},       {3, "row3"},       {4095, "row4095"},
                                                 {4098, "again"},   {5997, "row5997"}, {9000000, "far again"},
                                                 {-5, "below"},     {1, nullptr},      {4097, nullptr},
                                                 {5998, nullptr},   {8000, nullptr},   {-1, nullptr},
                                                 {8999999, nullptr}};
    for (const auto& [key, want] : cases) {
        const TipsTableItem* row = tips.GetItem(key);
        if (want == nullptr) {
            EXPECT_EQ(row, nullptr) << key;
        } else {
            ASSERT_NE(row, nullptr) << key;
            EXPECT_EQ(row->Tips_Str, want) << key;
        }
    }
    EXPECT_EQ(tips.GetAllItem().size(), 2004u);
    EXPECT_TRUE(
        log.Has(LogType::Warning, "Table Tips row 2005: key 4098 repeats row 1369; lookups return row 2005"));
    EXPECT_TRUE(log.Has(LogType::Warning,
                        "Table Tips row 2006: key 9000000 repeats row 2003; lookups return row 2006"));
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(TableManagerTest, FilteredListsAreInFileOrder) {
    TipsTableMgr tips(TenTips());
    const auto odd = tips.GetAllItem([](const TipsTableItem& t) { return t.Tips_Index % 2 == 1; });
    ASSERT_EQ(odd.size(), 5u);
    EXPECT_EQ(odd[0]->Tips_Index, 1);
    EXPECT_EQ(odd[4]->Tips_Index, 9);
    // Without a filter the call gives the stored vector itself, not a copy, which comparing the
    // addresses shows.
    EXPECT_EQ(&tips.GetAllItem(), &tips.TableData());
}

// The range is half open and counts positions, not keys. An end past the table is cut to its size,
// so 0..1000 gives 10 rows, and an end before the start gives an empty list. A start equal to the
// size, 10, also gives an empty list, while 11 and -1 give no value at all.
TEST_F(TableManagerTest, GetSomeItemBounds) {
    TipsTableMgr tips(TenTips());
    struct Case {
        int start, end;
        bool some;
        std::size_t count;
    } cases[] = {
        {0, 1000, true, 10}, {10, 20, true, 0}, {11, 20, false, 0}, {2, 5, true, 3},
        {5, 2, true, 0},     {3, -1, true, 0},  {-1, 5, false, 0},
    };
    for (const auto& c : cases) {
        const auto got = tips.GetSomeItem(c.start, c.end);
        ASSERT_EQ(got.has_value(), c.some) << c.start << ".." << c.end;
        if (got) {
            EXPECT_EQ(got->size(), c.count) << c.start << ".." << c.end;
        }
    }
    EXPECT_EQ((*tips.GetSomeItem(2, 5))[0]->Tips_Index, 3);
    EXPECT_TRUE(log.Has(LogType::Error, "Table Tips: GetSomeItem from negative index -1"));
}

TEST_F(TableManagerTest, MissingTableGivesAnEmptyManager) {
    // The fake source holds no asset, and it has to exist before the manager, whose default
    // constructor does the loading.
    testing::FakeTableSource source;
    TipsTableMgr tips;
    EXPECT_FALSE(tips.Loaded());
    EXPECT_EQ(tips.ItemCount(), 0u);
    EXPECT_EQ(tips.GetItem(1), nullptr);
    EXPECT_EQ(tips.TableName(), "Tips");
    EXPECT_TRUE(log.Has(LogType::Error, "TxtTable/Tips not found."));
}

TEST_F(TableManagerTest, CompositeKeys) {
    // The two parts join into one number, the first times 65536 plus the second: type 1 and
    // quality 2 give 65538, the key used directly below. 65535 is the largest second part that
    // fits.
    UnitCurrencyConfigManager gold(Rows<UnitCurrencyConfig>(
        {"c", "TB_Type\tTB_Quality\tTB_CurrencyValue", "2\t3\t150", "1\t2\t300", "2\t65535\t9"}));
    ASSERT_NE(gold.GetItem(2, 3), nullptr);
    EXPECT_EQ(gold.GetItem(2, 3)->TB_CurrencyValue, 150);
    EXPECT_EQ(gold.GetItem(65538)->TB_CurrencyValue, 300);
    EXPECT_EQ(gold.GetItem(2, 65535)->TB_CurrencyValue, 9);
    EXPECT_EQ(gold.GetItem(3, 0), nullptr);

    BuildingUpgradeManager upgrades(
        Rows<BuildingUpgrade>({"c", "ID\tLevel\tConsume\tDesc", "3\t2\t500\tup"}));
    ASSERT_NE(upgrades.GetItem(3, 2), nullptr);
    EXPECT_EQ(upgrades.GetItem(3, 2)->Consume, 500);
}

// A level of 65536 would alias the next building's level 0; such rows stay in
// the table but cannot be reached by key, and the typed lookup rejects them.
TEST_F(TableManagerTest, CompositeKeyOverflowIsRejected) {
    // 3 * 65536 + 65536 equals 4 * 65536 + 0, so the second row would share key 262144 with the
    // first. 40000 * 65536 exceeds the 32-bit integer range, and 2 with -1 would give 131071, the
    // key of 1 with 65535.
    BuildingUpgradeManager upgrades(
        Rows<BuildingUpgrade>({"c", "ID\tLevel\tConsume\tDesc", "4\t0\t100\tbase", "3\t65536\t1\talias",
                               "40000\t1\t1\tbig", "2\t-1\t1\tneg"}));
    EXPECT_EQ(upgrades.ItemCount(), 4u);
    ASSERT_NE(upgrades.GetItem(4, 0), nullptr);
    EXPECT_EQ(upgrades.GetItem(4, 0)->Desc, "base");
    EXPECT_EQ(upgrades.GetItem(3, 65536), nullptr);
    EXPECT_EQ(upgrades.GetItem(40000, 1), nullptr);
    EXPECT_EQ(upgrades.GetItem(2, -1), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Table BuildingUpgrade row 4: key parts ID 3 and Level 65536"));
    EXPECT_TRUE(log.Has(LogType::Error, "Table BuildingUpgrade row 5: key parts ID 40000"));
    // A repeat warning would mean that row 4 had been entered under the key of the row with 4 and
    // 0.
    EXPECT_FALSE(log.Has(LogType::Warning, "repeats"));
}

TEST_F(TableManagerTest, GlobalRowsByEnumName) {
    GlobalConfigTableManager global(Rows<GlobalConfigTableItem>(
        {"c", "ConfigKey\tConfigValue\tDescript", "BagCount\t6\tslots", "CameraAngle\t42.5\ttilt"}));
    ASSERT_NE(global.GetGlobalConfigItem(GlobalEnum::BagCount), nullptr);
    EXPECT_EQ(global.GetGlobalConfigItem(GlobalEnum::BagCount)->ConfigValue, FInt(6));
    EXPECT_EQ(global.GetGlobalConfigItem(GlobalEnum::CameraAngle)->ConfigValue.ToFloat(), 42.5f);
    EXPECT_EQ(global.GetGlobalConfigItem(GlobalEnum::SellDiscount), nullptr);
    EXPECT_EQ(GlobalConfigTableManager::GetEnumDescription(GlobalEnum::NoviceGuide_LateSalaryTime),
              "NoviceGuide_LateSalaryTime");
    EXPECT_EQ(GlobalConfigTableManager::GetEnumDescription(static_cast<GlobalEnum>(99)), "");
    // A cast value outside the enum is accepted and finds no row.
    EXPECT_EQ(global.GetGlobalConfigItem(static_cast<GlobalEnum>(99)), nullptr);
}

// A member's row is the row its name finds, for every member: the first of the table, the last,
// one named twice (the later row), one missing, and a table without rows.
TEST_F(TableManagerTest, EveryMemberFindsTheRowItsNameFinds) {
    const GlobalConfigTableManager tables[] = {
        GlobalConfigTableManager(
            Rows<GlobalConfigTableItem>({"c", "ConfigKey\tConfigValue\tDescript", "NormalCoinSystem\t1\ta",
                                         "BagCount\t6\tb", "BagCount\t8\tlater", "CameraDistance\t3\tc"})),
        GlobalConfigTableManager(Rows<GlobalConfigTableItem>({"c", "ConfigKey\tConfigValue\tDescript"})),
    };
    for (const GlobalConfigTableManager& global : tables) {
        for (const GlobalEnum member : kAllGlobalEnums) {
            SCOPED_TRACE(std::string(GlobalConfigTableManager::GetEnumDescription(member)));
            // These are pointer comparisons: both lookups must give the very same row, or both
            // null.
            EXPECT_EQ(global.GetGlobalConfigItem(member),
                      global.GetItem(GlobalConfigTableManager::GetEnumDescription(member)));
        }
    }
    // The loop would also pass if both lookups gave null everywhere, so known rows are checked by
    // value.
    ASSERT_NE(tables[0].GetGlobalConfigItem(GlobalEnum::BagCount), nullptr);
    EXPECT_EQ(tables[0].GetGlobalConfigItem(GlobalEnum::BagCount)->ConfigValue, FInt(8));
    ASSERT_NE(tables[0].GetGlobalConfigItem(GlobalEnum::CameraDistance), nullptr);
    EXPECT_EQ(tables[0].GetGlobalConfigItem(GlobalEnum::CameraDistance)->ConfigValue, FInt(3));
    EXPECT_EQ(tables[1].GetGlobalConfigItem(GlobalEnum::BagCount), nullptr);
}

}  // namespace
}  // namespace naval
