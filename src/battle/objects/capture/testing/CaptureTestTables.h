#pragma once

// The capture tests' tables: the sample game's, with rows of their own on war
// level 9 (points 9xx) and functions 90..96 for the cases the sample rows do
// not have. Install once per test binary, before any table is read:
//
//   ::testing::AddGlobalTestEnvironment(new naval::testing::CaptureTestTables);
//
// Points of war level 9 (position, radius, type, need time, functions):
//   901  (20, 20) r4  progress 10000 ms  1|4|5    buff aura, gold, ship change
//   902  (40, 20) r4  progress 50 ms     4
//   903  (60, 20)     tower    1000 ms   94|4|3   tower, gold, eye
//   904  (80, 20)     type 3             4        builds nothing
//   905  twice (the second row is skipped)
//   906  sign id 1: no scene object
//   907  (20, 60) r4  progress 50 ms     4|99|5   99 has no row: 5 is never made
//   908  (40, 60) r4  progress 50 ms     90|91|93|92  an empty parameter, a type without a
//                                        class, unreadable gold, three roles in formation 1
// Functions: 90 buff with empty parameters; 91 type 110; 92 three roles of unit 100 for the
// other camp in formation 1; 93 gold "abc"; 94 one tower of unit 100 for the owner.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/tables/TableSource.h"
#include "platform/engine/TextAsset.h"

namespace naval::testing {

class CaptureTestTables : public ::testing::Environment {
  public:
    void SetUp() override {
        Extra("OccupyPoint", {"901\t9\t20,0,20\t4\t0\t1\t10000\t1|4|5", "902\t9\t40,0,20\t4\t0\t1\t50\t4",
                              "903\t9\t60,0,20\t3.5\t0\t2\t1000\t94|4|3", "904\t9\t80,0,20\t4\t0\t3\t1000\t4",
                              "905\t9\t100,0,20\t4\t0\t1\t1000\t4", "905\t9\t100,0,40\t4\t0\t1\t1000\t4",
                              "906\t9\t120,0,20\t4\t1\t1\t1000\t4", "907\t9\t20,0,60\t4\t0\t1\t50\t4|99|5",
                              "908\t9\t40,0,60\t4\t0\t1\t50\t90|91|93|92"});
        Extra("OccupyFunction", {"90\t100\tempty\t\t\t\t\t\t", "91\t110\tno class\t\t\t\t\t\t",
                                 "92\t101\tthree\t\t2\t3\t100\t1\t", "93\t103\tbad gold\t\tabc\t\t\t\t",
                                 "94\t101\ttower\t\t1\t1\t100\t0\t"});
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
    static std::filesystem::path SourceDir() {
        const char* s = std::getenv("NAVAL_SOURCE_DIR");
        return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
    }
    void Extra(const std::string& table, std::initializer_list<std::string_view> rows) {
        std::ifstream in(SourceDir() / "data" / "TxtTable" / (table + ".txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        if (!all.empty() && all.back() != '\n') all += '\n';
        for (std::string_view row : rows) {
            all += row;
            all += '\n';
        }
        assets_["TxtTable/" + table] = std::make_unique<TextAsset>(table, std::move(all));
    }

    std::map<std::string, std::unique_ptr<TextAsset>> assets_;
};

}  // namespace naval::testing
