// naval_battle_runner: the battle simulation alone, headless, for the cross-build check. It links
// only the battle loop's libraries (no window, audio, lobby or asset download), so it builds for
// processors the whole client's packages are not installed for, and plays the battles of
// `naval --headless` with the same options:
//
//   naval_battle_runner --local-battle L [--record] [--room-id R] [--wander] [--frames N]
//                       [--data DIR] [--data-dir DIR] [--hash-trace FILE]
//                       [--dump-frame N --state-dump FILE]
//   naval_battle_runner --replay FILE [--seat N] [--frames N] ...
//
// --frames 0: a battle to its end, a replay to its last frame (the default is 1,800 frames).
// --record plays the single-player test room through an in-process relay and records it to a
// replay file in the data folder's replay folder; the file's path is the last output line.
// Exit status: 0 done, 1 the battle diverged, wrote no replay or could not write its whole hash
// trace or state dump, 2 bad arguments or no start.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/replay/ReplayRun.h"
#include "math/FInt.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int level = 0;
    std::string replay;
    int seat = 0;
    bool record = false;
    bool wander = false;
    uint32_t roomId = 103;
    long frames = 1800;
    std::string data = "data";
    std::string dataDir;
    std::string hashTrace;
    long dumpFrame = -1;
    std::string stateDump;
};

std::optional<long> Number(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// Returns an error text, empty when the arguments are good.
std::string Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        const auto number = [&](long& out, long low, long high) -> std::string {
            const auto v = value();
            const auto n = v ? Number(*v) : std::nullopt;
            if (!n || *n < low || *n > high)
                return std::string(a) + ": \"" + std::string(v.value_or("")) + "\" is not a number from " +
                       std::to_string(low) + " to " + std::to_string(high);
            out = *n;
            return {};
        };
        const auto text = [&](std::string& out) -> std::string {
            const auto v = value();
            if (!v) return std::string(a) + " needs a value";
            out = std::string(*v);
            return {};
        };
        std::string error;
        long n = 0;
        if (a == "--local-battle") {
            error = number(n, 1, 1000);
            o.level = static_cast<int>(n);
        } else if (a == "--room-id") {
            error = number(n, 0, 0xFFFFFFFFL);
            o.roomId = static_cast<uint32_t>(n);
        } else if (a == "--seat") {
            error = number(n, 0, 99);
            o.seat = static_cast<int>(n);
        } else if (a == "--frames") {
            error = number(o.frames, 0, 60L * 60L * 30L);
        } else if (a == "--dump-frame") {
            error = number(o.dumpFrame, 0, 0x7FFFFFFFL);
        } else if (a == "--replay") {
            error = text(o.replay);
        } else if (a == "--data") {
            error = text(o.data);
        } else if (a == "--data-dir") {
            error = text(o.dataDir);
        } else if (a == "--hash-trace") {
            error = text(o.hashTrace);
        } else if (a == "--state-dump") {
            error = text(o.stateDump);
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--wander") {
            o.wander = true;
        } else if (a == "--headless") {
            // Always headless; accepted so the trace tool's runs again pass as they do to the client.
        } else {
            error = "unknown argument " + std::string(a);
        }
        if (!error.empty()) return error;
    }
    if ((o.level == 0) == o.replay.empty()) return "give --local-battle LEVEL or --replay FILE";
    if (o.record && o.level == 0) return "--record goes with --local-battle";
    return {};
}

std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    return fs::absolute(path, ec).string();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const std::string error = Parse(argc, argv, o); !error.empty()) {
        std::fprintf(stderr, "naval_battle_runner: %s\n", error.c_str());
        return 2;
    }
    // The engine the battles run on: the resource folder, and the writable folder for the replays.
    naval::EngineConfig config;
    config.resourceDir = o.data;
    config.dataDir = naval::DataFolder::Resolve(o.dataDir);
    naval::Engine engine(config);
    // The effect templates the battle plays carry looks this runner, without the renderer, omits.
    for (const char* look : {"Animation", "Camera", "DestroyAfter", "GltfModel", "Light", "MeshRenderer",
                             "ParticleSystem", "BoxCollider"})
        naval::ComponentRegistry::Instance().LeaveOut(look);
    naval::Global::SetFilesPath(config.dataDir.string());
    naval::FInt::PrepareLuts();
    // No frame limit: the battle to its end (an hour of battle at most); a replay to its last frame.
    constexpr long kBattleStepLimit = 60L * 60L * 30L;
    if (o.frames == 0 && o.replay.empty()) o.frames = kBattleStepLimit;
    const std::string program = "program: " + Absolute(argv[0]);
    const std::string data = " --data " + Absolute(o.data);
    const std::string wander = o.wander ? " --wander" : "";
    naval::ScriptedInput input(naval::ScriptedInput::Wander());

    bool started = false, diverged = false, filesLost = false;
    uint32_t frames = 0, divergedFrame = 0;
    uint64_t last = 0;
    std::string divergedError, replayFile;
    if (!o.record && o.replay.empty()) {
        naval::HeadlessBattleOptions run;
        run.warLevel = o.level;
        run.frames = static_cast<uint32_t>(o.frames);
        run.roomId = o.roomId;
        run.dataDir = o.data;
        run.input = o.wander ? &input : nullptr;
        run.hashTrace = o.hashTrace;
        run.hashEveryFrame = !o.hashTrace.empty();
        run.traceHeader = [&](uint32_t room) {
            return std::vector<std::string>{program, "run: --local-battle " + std::to_string(o.level) +
                                                         " --room-id " + std::to_string(room) + data +
                                                         wander};
        };
        run.dumpFrame = o.dumpFrame;
        run.stateDump = o.stateDump;
        run.progress = true;
        const naval::HeadlessBattleResult r = naval::RunHeadlessBattle(run);
        started = r.started, diverged = r.diverged, frames = r.frames, filesLost = r.filesLost;
        divergedFrame = r.divergedFrame, divergedError = r.divergedError;
        last = r.hashes.empty() ? 0 : r.hashes.back();
    } else {
        naval::BattleRunOptions run;
        run.warLevel = o.level == 0 ? 1 : o.level;
        run.steps = static_cast<uint32_t>(o.frames);
        run.dataDir = o.data;
        run.hashTrace = o.hashTrace;
        run.dumpFrame = o.dumpFrame;
        run.stateDump = o.stateDump;
        run.progress = true;
        naval::BattleRunResult r;
        if (o.record) {
            run.traceHeader = [&](uint32_t room) {
                return std::vector<std::string>{program, "run: --local-battle " + std::to_string(o.level) +
                                                             " --record --room-id " + std::to_string(room) +
                                                             data + wander};
            };
            r = naval::RunRecordedBattle(run, o.roomId, o.wander ? &input : nullptr);
            replayFile = r.replayFile.string();
        } else {
            const std::vector<std::string> header = {
                program, "run: --replay " + Absolute(o.replay) + " --seat " + std::to_string(o.seat) + data};
            run.traceHeader = [header](uint32_t) { return header; };
            r = naval::RunReplay(run, {.file = o.replay, .seat = o.seat, .speed = 1});
        }
        started = r.started, diverged = r.diverged, frames = r.frames, filesLost = r.filesLost;
        divergedFrame = r.divergedFrame, divergedError = r.divergedError;
        last = r.hashes.empty() ? 0 : r.hashes.back();
    }
    if (!started) {
        std::fprintf(stderr, "naval_battle_runner: the battle did not start\n");
        return 2;
    }
    std::printf("naval_battle_runner: %u frames, last frame hash %s\n", frames, Hex(last).c_str());
    if (diverged) {
        std::fprintf(stderr, "naval_battle_runner: the battle diverged at frame %u: %s\n", divergedFrame,
                     divergedError.c_str());
        return 1;
    }
    if (filesLost) {
        std::fprintf(stderr, "naval_battle_runner: the hash trace or state dump asked for is incomplete\n");
        return 1;
    }
    if (o.record) {
        if (replayFile.empty()) {
            std::fprintf(stderr, "naval_battle_runner: the recorded battle wrote no replay file\n");
            return 1;
        }
        std::printf("replay: %s\n", replayFile.c_str());
    }
    return 0;
}
