#!/usr/bin/env bash
# The pinned determinism tests in an optimised build: the literal hashes and
# golden traces they compare with were made by the sanitizer build, so a build
# type or compiler that computes one bit differently fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake --preset pinned >/dev/null
cmake --build --preset pinned -j "$jobs"
export NAVAL_SOURCE_DIR="$PWD"
b=build/pinned/src
"$b/math/naval_math_tests" --gtest_filter='FIntTables.*'
"$b/platform/physics/naval_platform_physics_tests" --gtest_filter='WorldDeterminism.*'
"$b/battle/space/naval_battle_space_tests" --gtest_filter='SpaceScenarioTest.*:MapScenarioTest.TwoRunsGiveTheSameFrameHashes'
"$b/battle/naval_battle_units_tests" --gtest_filter='SandboxBattleTest.*'
"$b/battle/loop/naval_battle_loop_tests" --gtest_filter='PinnedBattleTest.*:BattleLengthTest.*:CensusBattleTest.*'
