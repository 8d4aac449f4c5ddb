/*
 * Decodes action streams through ActionManager::Decode and checks the record trees that come out.
 * Good files are compared as JSON with a stored dump, which covers the whole tree at once; further
 * tests pick out single members where null, empty and shared data must stay distinct. The raw NRBF
 * reader is used beside the decoder to show which record forms a stream really holds. The last
 * tests feed wrong, oversized and damaged streams, where a null result has to come with an error
 * text.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "battle/actions/ActionManager.h"
#include "battle/actions/records/testing/ActionRecordsJson.h"
#include "battle/actions/records/testing/ConfigFiles.h"
#include "platform/nrbf/NrbfReader.h"

namespace naval {
namespace {

using nrbf::RecordType;
using testing::ConfigDir;
using testing::DumpDir;
using testing::ReadBytes;
using testing::ReadJson;
using testing::SourceDir;
using testing::StreamFiles;

std::filesystem::path VariantDir() {
    return SourceDir() / "src" / "battle" / "actions" / "records" / "testdata";
}

// Being a void function, it can use ASSERT: a failure leaves this helper alone, so a caller
// looping over files still goes on to the next one. The trace adds the file name to each failure.
void ExpectDecodesToDump(const std::filesystem::path& file, const std::filesystem::path& dumpFile) {
    SCOPED_TRACE(file.filename().string());
    const nlohmann::json dump = ReadJson(dumpFile);
    ASSERT_FALSE(dump.is_discarded()) << dumpFile;
    std::string error;
    auto info = ActionManager::Decode(ReadBytes(file), error);
    ASSERT_NE(info, nullptr) << error;
    EXPECT_EQ(testing::ToJson(*info), dump);
}

// Every committed action file decodes to exactly what its generator serialized.
TEST(ActionFileDecodeTest, EveryCommittedFileMatchesItsDump) {
    const auto files = StreamFiles(ConfigDir(), "Action_");
    ASSERT_FALSE(files.empty()) << "no action files under " << ConfigDir();
    for (const auto& file : files) ExpectDecodesToDump(file, DumpDir() / (file.stem().string() + ".json"));
}

// Checks what play relies on for each id in actionIds: group 0 exists, idle is its first action,
// and the hit and death actions can be found.
TEST(ActionFileDecodeTest, EveryPreloadedUnitHasAFileWithGroupZeroAndIdle) {
    for (int32_t id : ActionManager::actionIds) {
        SCOPED_TRACE(id);
        std::string error;
        auto info = ActionManager::Decode(
            ReadBytes(ConfigDir() / ("Action_" + std::to_string(id) + ".bytes")), error);
        ASSERT_NE(info, nullptr) << error;
        EXPECT_EQ(info->ID, id);
        const TAction::ActionGroup* group = info->GetActionGroup(0);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->GetAction("N0000"), nullptr);
        EXPECT_EQ(group->GetAction(0), group->GetAction("N0000"));  // every group starts with idle
        ASSERT_NE(group->GetAction("H1000"), nullptr);
        EXPECT_NE(group->GetAction(group->normalDeath), nullptr);
        // Stored indices are what the index lookup gives and lie inside the group.
        for (const auto& action : group->actions) {
            // GetActionIdx gives the last index for an id it can't find, so a stored index for an
            // unknown id must be the last one too. It can't be -1 here, because N0000 was found
            // and the group is therefore not empty.
            EXPECT_EQ(action->actionCache, group->GetActionIdx(action->id)) << action->id.str();
            EXPECT_EQ(action->nextActionCache, group->GetActionIdx(action->defultLinkActionID))
                << action->id.str();
            for (const auto& link : action->actionInterrupts) {
                EXPECT_EQ(link->actionCache, group->GetActionIdx(link->actionID));
            }
        }
    }
}

// The sample set carries every hit frame shape.
TEST(ActionFileDecodeTest, SampleFilesUseEveryShapeKind) {
    std::set<TAction::HitDefnitionFramType> kinds;
    for (const auto& file : StreamFiles(ConfigDir(), "Action_")) {
        std::string error;
        auto info = ActionManager::Decode(ReadBytes(file), error);
        ASSERT_NE(info, nullptr) << error;
        for (const auto& group : info->ActionGroups) {
            for (const auto& action : group->actions) {
                // The shape object and the stored enum are separate members, so they're compared
                // before the kind is counted. A failed ASSERT leaves just the lambda.
                auto note = [&](const TAction::AttackDef& def) {
                    ASSERT_NE(def.attackType, nullptr);
                    EXPECT_EQ(def.attackType->Type(), def.framType);
                    kinds.insert(def.framType);
                };
                // Attack definitions live in two places, the action's own list and the detail
                // record of an event, and both have to be walked.
                for (const auto& def : action->attackDefs) note(*def);
                for (const auto& event : action->events) {
                    // The cast gives null for other detail types and also for an event without a
                    // detail record.
                    if (auto* a =
                            dynamic_cast<const TAction::EventAttackDef*>(event->eventDetailData.get())) {
                        note(*a->attackDef);
                    }
                }
            }
        }
    }
    EXPECT_EQ(kinds.size(), 5u);
}

// Hand-made variants exercise the stream forms the sample files use little or not at all.
TEST(ActionFileDecodeTest, VariantsWithSharingNullsAndSpareCapacity) {
    const auto file = VariantDir() / "Variant_SharedAndNulls.bytes";
    ExpectDecodesToDump(file, VariantDir() / "Variant_SharedAndNulls.json");
    const std::vector<uint8_t> bytes = ReadBytes(file);
    // The decoded tree can't tell how nulls and references were written, so the record counts are
    // taken from the raw graph. Without them, a file saved again in plainer forms would still
    // match its dump and the test would lose its purpose.
    nrbf::ReadResult graph = nrbf::NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error;
    EXPECT_GT(graph.graph->RecordCount(RecordType::ClassWithId), 0u);
    EXPECT_GT(graph.graph->RecordCount(RecordType::MemberReference), 0u);
    EXPECT_GT(graph.graph->RecordCount(RecordType::ObjectNullMultiple), 0u);     // 299 spare list slots
    EXPECT_GT(graph.graph->RecordCount(RecordType::ObjectNullMultiple256), 0u);  // short null runs

    std::string error;
    auto info = ActionManager::Decode(bytes, error);
    ASSERT_NE(info, nullptr) << error;
    EXPECT_TRUE(info->Version.IsNull());
    EXPECT_EQ(info->Scale, nullptr);
    ASSERT_EQ(info->ActionGroups.size(), 3u);  // the list's size, not its capacity
    EXPECT_EQ(info->ActionGroups[1], nullptr);
    const TAction::ActionGroup& group = *info->ActionGroups[0];
    EXPECT_TRUE(group.normalHit.IsNull());
    EXPECT_TRUE(group.normalHit.IsNullOrEmpty());
    // Null and empty text are different values: a null string is not equal to "", though
    // IsNullOrEmpty is true for it.
    EXPECT_FALSE(group.normalHit == "");
    ASSERT_EQ(group.actions.size(), 3u);
    const TAction::Action& idle = *group.actions[0];
    EXPECT_TRUE(idle.name.IsNull());
    // A null list reads as an empty one with isNull set, so loops need no check; a list that was
    // present has the flag clear.
    EXPECT_TRUE(idle.animSlots.isNull);
    EXPECT_TRUE(idle.animSlots.empty());
    EXPECT_FALSE(idle.attackDefs.isNull);
    ASSERT_EQ(idle.events.size(), 4u);
    EXPECT_EQ(idle.events[2], nullptr);
    // The event type has no enumerator name, so ToString falls back to its number.
    EXPECT_EQ(idle.events[3]->ToString(), "10");
    // One object referenced twice is built for each reference, with the same content.
    auto* first = dynamic_cast<const TAction::EventAttackDef*>(idle.events[0]->eventDetailData.get());
    auto* second = dynamic_cast<const TAction::EventAttackDef*>(idle.events[1]->eventDetailData.get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(testing::ToJson(*first), testing::ToJson(*second));
    EXPECT_EQ(first->attackDef->normalHit, nullptr);
    EXPECT_TRUE(first->attackDef->path.isNull);
    EXPECT_EQ(group.GetActionIdx("N0010"), 2);
    // The id lookup runs over a null list as over an empty one and finds nothing.
    EXPECT_TRUE(info->ActionGroups[2]->actions.isNull);
    EXPECT_EQ(info->ActionGroups[2]->GetAction("N0000"), nullptr);
}

// Beyond the dump comparison, the members are checked one by one: the effect record must be built
// as its own class, and an unknown shape number must survive beside a null shape.
TEST(ActionFileDecodeTest, ActionFilesMayCarryTheBuffSidePlayEffect) {
    ExpectDecodesToDump(VariantDir() / "Variant_RelationEffect.bytes",
                        VariantDir() / "Variant_RelationEffect.json");
    std::string error;
    auto info = ActionManager::Decode(ReadBytes(VariantDir() / "Variant_RelationEffect.bytes"), error);
    ASSERT_NE(info, nullptr) << error;
    const TAction::AttackDef& def = *info->ActionGroups[0]->actions[0]->attackDefs[0];
    ASSERT_NE(def.relationEffect, nullptr);
    EXPECT_EQ(def.relationEffect->effectName, "x");
    EXPECT_EQ(def.relationEffect->Type(), TAction::BuffType::PlayEffect);
    EXPECT_EQ(static_cast<int32_t>(def.framType), 7);  // names no shape; kept as stored
    EXPECT_EQ(def.attackType, nullptr);
}

// One event object referenced through three levels of shared lists stands for a million records: the
// build stops at its record limit instead of expanding them.
TEST(ActionFileDecodeTest, SharedReferencesCannotExpandWithoutBound) {
    const std::vector<uint8_t> bytes = ReadBytes(VariantDir() / "Variant_SharedExpansion.bytes");
    nrbf::ReadResult graph = nrbf::NrbfReader::Read(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error;
    // The graph itself is small, so the size of the input can't be what stops the build.
    // DecodeRecordStream allows the larger of 4096 and four times the object count; below 1000
    // objects that is 4096 records.
    EXPECT_LT(graph.graph->ObjectCount(), 1000u);
    std::string error;
    EXPECT_EQ(ActionManager::Decode(bytes, error), nullptr);
    EXPECT_NE(error.find("too many records"), std::string::npos) << error;
}

// Covers a well-formed stream of the wrong classes and an input of zero bytes.
TEST(ActionFileDecodeTest, StreamsOfOtherRecordsAreRejected) {
    std::string error;
    EXPECT_EQ(ActionManager::Decode(ReadBytes(ConfigDir() / "BuffTable.bytes"), error), nullptr);
    EXPECT_NE(error.find("TAction.Buff"), std::string::npos) << error;  // not on the action file's list
    // Cleared so that the last check sees a new message and not the text left by the first decode.
    error.clear();
    EXPECT_EQ(ActionManager::Decode({}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Truncations at every length, flipped bytes and huge lengths written over the stream: each decode
// either fails with an error or yields a complete record tree, and none crashes (run under ASan).
TEST(ActionFileDecodeTest, CorruptedFilesFailCleanly) {
    const std::vector<uint8_t> good = ReadBytes(ConfigDir() / "Action_200.bytes");
    // Also guards the index range below: for an empty file, good.size() - 1 would wrap to a huge
    // number.
    ASSERT_GT(good.size(), 1000u);
    auto decode = [](const std::vector<uint8_t>& bytes) {
        std::string error;
        auto info = ActionManager::Decode(bytes, error);
        EXPECT_TRUE(info != nullptr || !error.empty());
        if (info) testing::ToJson(*info);  // walks the whole tree
        return info != nullptr;
    };
    // Runs from zero bytes up to one byte short of the file, so each proper prefix must be
    // refused.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(decode(cut)) << "truncated to " << n;
    }
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<size_t> at(0, good.size() - 1);
    int failures = 0;
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bad = good;
        // The mask has exactly one bit set, bit 0 for i = 0 up to bit 7 for i = 7 and then round
        // again, so the byte really changes. Every third round overwrites one more byte at random.
        bad[at(rng)] ^= static_cast<uint8_t>(1u << (i % 8));
        if (i % 3 == 0) bad[at(rng)] = static_cast<uint8_t>(rng());
        failures += decode(bad) ? 0 : 1;
    }
    // A changed byte inside a number or a text can still decode, so only some failures are
    // demanded, not one per round.
    EXPECT_GT(failures, 0);
    // Each window starts from an untouched copy, and k + 4 keeps the write inside it. With a step
    // of 3, neighbouring windows overlap by one byte.
    for (size_t k = 0; k + 4 <= good.size(); k += 3) {
        std::vector<uint8_t> huge = good;
        // In little-endian order these bytes are 0x7FFFFFF0, or 2147483632: a positive int32 just
        // under the maximum, so a check for negative lengths alone would let it through.
        huge[k] = 0xF0;
        huge[k + 1] = 0xFF;
        huge[k + 2] = 0xFF;
        huge[k + 3] = 0x7F;
        decode(huge);
    }
}

}  // namespace
}  // namespace naval
