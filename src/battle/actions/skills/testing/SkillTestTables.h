#pragma once

// The skill tests' tables: the sample game's, with a few rows of their own
// appended (ids 19xx for ships, 91xx for skills, 91xxx for stages), for the
// timings and link kinds the sample skills do not have. Install the
// environment once per test binary, before any table is read:
//
//   ::testing::AddGlobalTestEnvironment(new naval::testing::SkillTestTables);
//
// Times at level 1, in ms (read, prepare, duration, cooldown):
//   9100  passive (stage 91000, buff 910001)
//   9101  single stage 91010: 100, 100, 300, 1000; aims by direction; a press in
//         Prepare cancels; events: buff 11 at the start of Read, 81 at the end of
//         CD; sounds 21 (Read) and 24 (Consume); buff 910101; public cooldown 500
//   9102  two stages 91020 | 91021: duration 1000 | 500, cooldown 2000; the link
//         window (BehindCheck, 300) opens when 300 of stage 0's duration are left
//   9103  three stages 91030 | 91031 | 91032: duration 900, 900, 300, cooldown 600;
//         CustomCheck windows of 200 from half of the duration
//   9104  stage 91040: cooldown 10000, skipped
//   9105  stage 91099, which the stage table lacks
//   9106  stage 91060: duration 1000; step 7 named twice (events 70 at 0 and 71 at
//         50, then 72 at 100); sounds 61 at 0 and 62 at 50 of the duration
//   9107  stage 91070: needs a target (Min 1), range 300, OutCore 1
//   9108  two stages 91080 | 91081 without attribute sets
//   9109  stage 91090: targets the own camp (the sets of 91070)
// Ships (hero rows, the attributes of 1001, no action file):
//   1901  passive 9100, active 9101 | 9102 | 9103 | 9104
//   1902  passive 9100, active 9101 | 9102 | 9103 | 9104 | 9106
//   1903  active 9101 | 9102
//   1904  no UnitSkill row

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "battle/actions/units/testing/FakeUnitRole.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/TextAsset.h"

namespace naval::testing {

class SkillTestTables : public ::testing::Environment {
  public:
    void SetUp() override {
        Extra("UnitBase", {"1901\ttest ship\td\t1\t1\t1001\th\t1001\t0\t\t\t1",
                           "1902\ttest ship 2\td\t1\t1\t1001\th\t1001\t0\t\t\t1",
                           "1903\ttest ship 3\td\t1\t1\t1001\th\t1001\t0\t\t\t1",
                           "1904\ttest ship 4\td\t1\t1\t1001\th\t1001\t0\t\t\t1"});
        Extra("UnitSkill", {"1901\t9100\t9101|9102|9103|9104", "1902\t9100\t9101|9102|9103|9104|9106",
                            "1903\t\t9101|9102"});
        Extra("SkillBase",
              {"9100\tpassive\td\t1\t91000", "9101\tsingle\td\t0\t91010",
               "9102\ttwo stages\td\t0\t91020|91021", "9103\tthree stages\td\t0\t91030|91031|91032",
               "9104\tskipped cooldown\td\t0\t91040", "9105\tmissing stage\td\t0\t91099",
               "9106\tstep events\td\t0\t91060", "9107\tneeds a target\td\t0\t91070",
               "9108\tno sets\td\t0\t91080|91081", "9109\town side\td\t0\t91090"});
        Extra("FullAttribute",
              {"91000\t6:5\t\t\t", "91010\t30:100|32:100|25:300|24:1000\t\t\t",
               "91020\t25:1000|24:2000\t\t\t", "91021\t25:500|24:2000\t\t\t", "91030\t25:900|24:600\t\t\t",
               "91031\t25:900|24:600\t\t\t", "91032\t25:300|24:600\t\t\t", "91040\t24:10000\t\t\t",
               "91060\t25:1000|24:1000\t\t\t", "91070\t19:450|24:1000\t\t\t"});
        // ID ReleaseInfo TargetInfo LinkInfo ConsumeInfo StepEventInfo StepStateInfo StepSoundInfo
        // FullAttribID BuffID PublicCD Icon Action
        Extra(
            "SkillStage",
            {"91000\t\t\t\t\t\t\t\t91000\t910001\t0\ti91000\t",
             "91010\t\"{\"\"Type\"\":3,\"\"Range\"\":600}\"\t\t\t\t"
             "\"[{\"\"StepIndex\"\":1,\"\"events\"\":[{\"\"EventId\"\":11,\"\"StartPoint\"\":0}]},"
             "{\"\"StepIndex\"\":8,\"\"events\"\":[{\"\"EventId\"\":81,\"\"StartPoint\"\":100}]}]\"\t"
             "\"{\"\"PressInfo\"\":\"\"3\"\"}\"\t1-21-0|4-24-0\t91010\t910101\t500\ti91010\t",
             "91020\t\t\t\"{\"\"Type\"\":2,\"\"CheckTime\"\":300}\"\t\t\t\t\t91020\t\t0\ti91020\t",
             "91021\t\t\t\t\t\t\t\t91021\t\t0\ti91021\t",
             "91030\t\t\t\"{\"\"Type\"\":3,\"\"StartCheckTimePoint\"\":50,\"\"CheckTime\"\":200}\"\t\t\t\t\t"
             "91030\t\t0\ti91030\t",
             "91031\t\t\t\"{\"\"Type\"\":3,\"\"StartCheckTimePoint\"\":50,\"\"CheckTime\"\":200}\"\t\t\t\t\t"
             "91031\t\t0\ti91031\t",
             "91032\t\t\t\t\t\t\t\t91032\t\t0\ti91032\t",
             "91040\t\t\t\t\t\t\"{\"\"SkipInfo\"\":\"\"8\"\"}\"\t\t91040\t\t0\ti91040\t",
             "91060\t\t\t\t\t"
             "\"[{\"\"StepIndex\"\":7,\"\"events\"\":[{\"\"EventId\"\":70,\"\"StartPoint\"\":0},"
             "{\"\"EventId\"\":71,\"\"StartPoint\"\":50}]},"
             "{\"\"StepIndex\"\":7,\"\"events\"\":[{\"\"EventId\"\":72,\"\"StartPoint\"\":100}]}]\"\t"
             "\t7-61-0|7-62-50\t91060\t\t0\ti91060\t",
             "91070\t\"{\"\"Type\"\":1,\"\"Range\"\":300,\"\"OutCore\"\":1}\"\t\"{\"\"Camp\"\":2,\"\"Min\"\":"
             "1}\"\t"
             "\t\t\t\t\t91070\t\t0\ti91070\t",
             "91080\t\t\t\t\t\t\t\t91088\t\t0\ti91080\t", "91081\t\t\t\t\t\t\t\t91089\t\t0\ti91081\t",
             "91090\t\t\"{\"\"Camp\"\":1}\"\t\t\t\t\t\t91070\t\t0\ti91090\t"});
        TableSource::Set([this](std::string_view path) -> Object* {
            const auto it = assets_.find(std::string(path));
            return it != assets_.end() ? it->second.get() : TableSource::Default()(path);
        });
    }
    void TearDown() override {
        TableSource::Set({});
        assets_.clear();
    }

  private:
    void Extra(const std::string& table, std::initializer_list<std::string_view> rows) {
        std::ifstream in(UnitSourceDir() / "data" / "TxtTable" / (table + ".txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        if (!all.empty() && all.back() != '\n') all += '\n';
        for (std::string_view row : rows) {
            all += row;
            all += '\n';
        }
        const std::string path = "TxtTable/" + table;
        assets_[path] = std::make_unique<TextAsset>(table, std::move(all));
    }

    std::map<std::string, std::unique_ptr<TextAsset>> assets_;
};

}  // namespace naval::testing
