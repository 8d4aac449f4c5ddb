/*
 * Checks that binary buff tables decode into the expected object graph and that damaged or
 * unsuitable input comes back as a null table with an error text. Most tests pass a file's bytes
 * straight to the loader's decoder, then compare the result with a JSON dump or inspect chosen
 * records through typed casts. The hand-made variants cover nulls, duplicate ids and parsed
 * records stored beside their source text. The last test instead loads through a running engine
 * and watches the log.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "battle/actions/records/testing/ConfigFiles.h"
#include "battle/attributes/buffs/BuffTableLoader.h"
#include "battle/attributes/buffs/testing/BuffRecordsJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::ConfigDir;
using testing::ReadBytes;
using testing::ReadJson;
using testing::SourceDir;

// The variants are read from the source tree beside this test, not from the config folder that
// holds the sample table.
std::filesystem::path VariantDir() {
    return SourceDir() / "src" / "battle" / "attributes" / "buffs" / "testdata";
}

// Decodes without an engine or resource lookup. The caller owns the table; null means failure,
// with the reason in error, which is why the tests stream error into their null checks.
std::unique_ptr<TAction::BuffTable> DecodeFile(const std::filesystem::path& file, std::string& error) {
    return BuffTableLoader::Decode(ReadBytes(file), error);
}

// Compares the whole decoded tree, so a change to the table's bytes needs a matching change to its
// JSON dump, and the other way round.
TEST(BuffTableDecodeTest, CommittedTableMatchesItsDump) {
    std::string error;
    auto table = DecodeFile(ConfigDir() / "BuffTable.bytes", error);
    ASSERT_NE(table, nullptr) << error;
    EXPECT_EQ(testing::ToJson(*table), ReadJson(testing::DumpDir() / "BuffTable.json"));
}

// The sample table holds the buffs the battle names and a record of every parameter class.
TEST(BuffTableDecodeTest, SampleTableCoversTheFixedIdsAndEveryKind) {
    std::string error;
    auto table = DecodeFile(ConfigDir() / "BuffTable.bytes", error);
    ASSERT_NE(table, nullptr) << error;
    for (int32_t id : {1000, 1001, 200004, 201103, 201704, 201802, 500210, 500510, 500511}) {
        EXPECT_NE(table->GetBuff(id), nullptr) << id;
    }
    std::set<int32_t> kinds;
    std::set<int32_t> ids;
    // This walk dereferences each buff and entry unchecked, so the sample table must hold no null
    // elements in those lists; only an entry's data may be null.
    for (const auto& buff : table->BuffList) {
        EXPECT_TRUE(ids.insert(buff->ID).second) << "duplicate " << buff->ID;
        for (const auto& entry : buff->data) {
            if (!entry->data) continue;
            EXPECT_EQ(entry->data->Type(), entry->type) << buff->ID;  // the class the kind names
            kinds.insert(static_cast<int32_t>(entry->type));
        }
    }
    // Counts the kinds from 0 to 62 for which the factory makes a record: 44 of 63. The set
    // gathered above must have the same size, so a new parameter class needs both numbers raised
    // and a sample record added to the table.
    int32_t withClass = 0;
    for (int32_t k = 0; k <= 62; ++k)
        withClass += TAction::CreateBuffData(static_cast<TAction::BuffType>(k)) ? 1 : 0;
    EXPECT_EQ(withClass, 44);
    EXPECT_EQ(kinds.size(), 44u);
    const TAction::Buff* sea = table->GetBuff(500210);
    ASSERT_EQ(sea->triggerData.size(), 1u);
    EXPECT_EQ(sea->triggerData[0]->type, TAction::BuffTriggerMainCondition::TriggerOnOtherDead);
    EXPECT_EQ(sea->triggerData[0]->GetFilterCondition(), 12289);
}

TEST(BuffTableDecodeTest, VariantWithSharingNullsAndStoredParsedRecords) {
    const auto file = VariantDir() / "Variant_BuffSharedAndNulls.bytes";
    std::string error;
    auto table = DecodeFile(file, error);
    ASSERT_NE(table, nullptr) << error;
    EXPECT_EQ(testing::ToJson(*table), ReadJson(VariantDir() / "Variant_BuffSharedAndNulls.json"));
    ASSERT_EQ(table->BuffList.size(), 4u);
    const TAction::Buff& empty = *table->BuffList[0];
    EXPECT_TRUE(empty.Name.IsNull());
    // isNull keeps a list stored as null apart from one stored with no elements; a size check
    // alone could not tell them apart.
    EXPECT_TRUE(empty.data.isNull);
    EXPECT_TRUE(empty.triggerData.isNull);
    EXPECT_EQ(table->BuffList[2], nullptr);
    // Compares addresses, not contents, so the lookup must return the very object the list owns.
    EXPECT_EQ(table->GetBuff(7002), table->BuffList[1].get());  // the first of two with one id
    const TAction::Buff& shared = *table->BuffList[1];
    ASSERT_EQ(shared.data.size(), 3u);
    EXPECT_EQ(shared.data[2], nullptr);
    // A parsed record stored in the file is used as it is; its text is never parsed.
    auto* immune = dynamic_cast<const TAction::BuffImmune*>(shared.data[0]->data.get());
    ASSERT_NE(immune, nullptr);
    ASSERT_NE(immune->ImmuneData(), nullptr);
    EXPECT_EQ(immune->ImmuneData()->Hurt, 0);
    EXPECT_EQ(immune->ImmuneData()->Control, 1);
    // An empty event text gives no event record even though the file stores one.
    auto* attack = dynamic_cast<const TAction::BuffAttackTarget*>(shared.data[1]->data.get());
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(attack->eventData, nullptr);
    EXPECT_EQ(attack->EventData(), nullptr);
    ASSERT_EQ(shared.triggerData.size(), 3u);
    const auto& subs = shared.triggerData[0]->subCondition;
    ASSERT_EQ(subs.size(), 3u);
    // The two conditions are compared by their dumped contents; whether they are one object in
    // memory is not checked.
    EXPECT_EQ(testing::ToJson(*subs[0]), testing::ToJson(*subs[1]));
    EXPECT_EQ(subs[2], nullptr);
    EXPECT_TRUE(shared.triggerData[1]->subCondition.isNull);
}

// Search records stored in the file (areas, filters with an integer order list) load as written.
TEST(BuffTableDecodeTest, StoredSearchRecordsLoad) {
    const auto file = VariantDir() / "Variant_StoredRangeInfo.bytes";
    std::string error;
    auto table = DecodeFile(file, error);
    ASSERT_NE(table, nullptr) << error;
    // The dump writes the jostle's null order list as null; it reads as an empty one (no order).
    auto dump = ReadJson(VariantDir() / "Variant_StoredRangeInfo.json");
    // A reference into dump, so assigning the empty array below edits the expected tree itself
    // before the comparison. Without that edit null would be compared with an empty array and the
    // test would fail. The path picks the third buff in the list, counting from 0.
    auto& order =
        dump[nlohmann::json::json_pointer("/<BuffList>k__BackingField/2/data/0/data/targetData/Order")];
    EXPECT_TRUE(order.is_null());
    order = nlohmann::json::array();
    EXPECT_EQ(testing::ToJson(*table), dump);
    // Fetches the parameter record of a buff's first entry. Nothing is checked on the way, so the
    // id must exist and have at least one entry.
    auto data = [&](int32_t id) { return table->GetBuff(id)->data[0]->data.get(); };

    auto* search = dynamic_cast<const TAction::BuffSearchTarget*>(data(7101));
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->rangeData, nullptr);  // an empty record: the defaults
    EXPECT_EQ(search->rangeData->RangeMode, 0);
    EXPECT_EQ(search->rangeData->Radiu, 0);
    ASSERT_NE(search->targetData, nullptr);
    EXPECT_EQ(search->targetData->Camp, 2);
    EXPECT_EQ(search->targetData->Type, 1);
    EXPECT_EQ(search->targetData->Max, -1);
    EXPECT_EQ(search->targetData->IsUnit, 1);
    EXPECT_TRUE(search->targetData->Order.empty());

    auto* attack = dynamic_cast<const TAction::BuffAttackTarget*>(data(7102));
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(attack->rangeData, nullptr);
    EXPECT_EQ(attack->rangeData->RangeMode, 1);
    EXPECT_EQ(attack->rangeData->Radiu, 450);
    EXPECT_EQ(attack->rangeData->OutOwner, 1);
    EXPECT_EQ(attack->rangeData->OffsetPosZ, -30);
    EXPECT_EQ(attack->rangeInfo, R"({"RangeMode":1,"Radiu":10})");  // kept, but the stored record wins
    ASSERT_NE(attack->targetData, nullptr);
    EXPECT_EQ(attack->targetData->Max, 3);
    EXPECT_EQ(attack->targetData->IncludeSelf, 1);
    EXPECT_EQ(attack->targetData->IsUnit, 0);
    // The sequence matters as well as the members: {1, 2, 8} would not match.
    EXPECT_EQ(attack->targetData->Order, (std::vector<int>{8, 1, 2}));

    auto* jostle = dynamic_cast<const TAction::BuffJostle*>(data(7103));
    ASSERT_NE(jostle, nullptr);
    ASSERT_NE(jostle->rangeData, nullptr);
    EXPECT_EQ(jostle->rangeData->Width, 150);
    EXPECT_EQ(jostle->rangeData->Length, 300);
    ASSERT_NE(jostle->atkRangeData, nullptr);
    EXPECT_EQ(jostle->atkRangeData->Radiu, 150);
    ASSERT_NE(jostle->targetData, nullptr);
    EXPECT_TRUE(jostle->targetData->Order.empty());  // a null list reads as no order
    // With no text to parse, the area values checked above can only have come from the stored
    // record.
    EXPECT_TRUE(jostle->rangeInfo.IsNull());
}

// A stored value the search cannot use fails the table with the record's class and member named.
TEST(BuffTableDecodeTest, BadStoredSearchValuesAreRejectedNamingTheMember) {
    // Each case looks for the record's class and the member message separately, so the wording
    // around them may change. The first radius, -150, falls below the lower bound of 0.
    const struct {
        const char* file;
        const char* record;
        const char* what;
    } cases[] = {
        {"Variant_StoredBadRadius.bytes", "'TAction.RangeModeInfo'",
         "member 'Radiu': -150 is outside 0..100000"},
        {"Variant_StoredBadOrder.bytes", "'TAction.TargetInfo'",
         "member 'Order': element 2: type 2 is named twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeFile(VariantDir() / c.file, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.record), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
    std::string error;
    // An existing config file whose root is another class must be refused by the class check, not
    // read as a table.
    EXPECT_EQ(DecodeFile(ConfigDir() / "Action_1.bytes", error), nullptr);
    EXPECT_NE(error.find("expected class 'TAction.BuffTable'"), std::string::npos) << error;
}

TEST(BuffTableDecodeTest, CorruptedTablesFailCleanly) {
    const std::vector<uint8_t> good = ReadBytes(ConfigDir() / "BuffTable.bytes");
    // Accepts either outcome but demands an error text whenever there is no table. Dumping a table
    // that did decode walks its records, so damage that slipped through decoding is exercised too.
    auto decode = [](const std::vector<uint8_t>& bytes) {
        std::string error;
        auto table = BuffTableLoader::Decode(bytes, error);
        EXPECT_TRUE(table != nullptr || !error.empty());
        if (table) testing::ToJson(*table);
        return table != nullptr;
    };
    // Tries prefixes of 0, 7, 14 and so on bytes, always shorter than the file, and none may
    // decode. The step of 7 keeps the run short while still cutting at varied offsets within
    // fields.
    for (size_t n = 0; n < good.size(); n += 7) {
        EXPECT_FALSE(
            decode(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))));
    }
    // The fixed seed makes the damage repeat from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(5110);
    std::uniform_int_distribution<size_t> at(0, good.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> bad = good;
        const size_t k = at(rng);
        // Even rounds flip one bit: i = 10 gives 1 << 2, so the mask is 4. Odd rounds overwrite
        // four bytes with F0 FF FF 7F, which read as a little-endian 32-bit integer is 2147483632,
        // a huge length or count. If fewer than four bytes remain at k, the copy stays intact.
        if (i % 2 == 0) {
            bad[k] ^= static_cast<uint8_t>(1u << (i % 8));
        } else if (k + 4 <= bad.size()) {
            bad[k] = 0xF0;
            bad[k + 1] = bad[k + 2] = 0xFF;
            bad[k + 3] = 0x7F;
        }
        // The result is ignored because a changed byte may still leave a readable table.
        decode(bad);
    }
}

TEST(BuffTableDecodeTest, LoadsFromTheResourceFolderAndLogsAMissingTable) {
    // Declared first so that it spans both engines. The single error expected at the end therefore
    // also proves that the successful load logged none.
    testing::LogCapture log;
    {
        // The inner block destroys this engine before the second one is created with a different
        // root.
        Engine engine(EngineConfig{SourceDir() / "data", {}, nullptr});
        auto table = BuffTableLoader::Load();
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table->GetBuff(1000), nullptr);
    }
    // Must be declared before the engine that uses it, so the folder outlives that engine.
    testing::TempDir empty;
    Engine engine(EngineConfig{empty.path(), {}, nullptr});
    EXPECT_EQ(BuffTableLoader::Load(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "ActionConfig/BuffTable: no such resource"));
}

}  // namespace
}  // namespace naval
