// The naval battle client. Runs the engine's main loop, starting with the
// update scene, which brings the assets up to date and then loads "Main Scene";
// its bootstrap builds the root context and goes on to the harbour "MainIslands".

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BattleWiring.h"
#include "Display.h"
#include "HudScript.h"
#include "OnlineRun.h"
#include "ReplayViewer.h"
#include "CensusRun.h"
#include "TutorialRun.h"
#include "UiReport.h"
#include "app/AppScenes.h"
#include "app/DeveloperMode.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/UIManager.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RunReport.h"
#include "battle/loop/replay/PlayerReplays.h"
#include "battle/loop/replay/ReadMode.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/view/fog/BattleFog.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/UpgradeWnd.h"
#include "foundation/services/FoundationServices.h"
#include "foundation/services/TableServices.h"
#include "lobby/commands/LobbyCommands.h"
#include "lobby/commands/LobbyEvents.h"
#include "lobby/net/DeviceIdentity.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/memory/HotText.h"
#include "platform/memory/HugePageHeap.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/EventSystem.h"
#include "ui/battle/result/BattleFinishMediator.h"
#include "ui/battle/result/BattleResultHud.h"
#include "ui/battle/result/GM_BattleView.h"
#include "ui/battle/result/GameOverReport.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/store/StoreScreens.h"
#include "ui/battle/team/TeamHud.h"
#include "ui/guide/GuideEvent.h"
#include "ui/guide/NoviceGuideInstall.h"
#include "ui/guide/setpieces/GuideSetPieces.h"
#include "ui/guide/windows/GuideEventLink.h"
#include "ui/guide/windows/GuideWindows.h"
#include "ui/lobby/GMMediator.h"
#include "ui/lobby/GMView.h"
#include "ui/lobby/HarbourScreens.h"
#include "ui/replays/ReplayScreens.h"

namespace {

constexpr const char* kUpdateScene = "UpdateScene";
constexpr double kFrameSeconds = 1.0 / 60.0;

// Where the lobby client connects (--server, --transport); no host: no lobby client yet.
struct LobbyOptions {
    std::string host;
    int port = 0;  // 0: the transport's own port
    naval::ESocket transport = naval::ESocket::TCP;
    std::string identityKey = naval::NetworkScript::kDefaultIdentityKey;
};

// The lobby client lives for the whole run; the harbour's connection window starts its connect.
void AddLobbyClient(const LobbyOptions& lobby) {
    naval::GameObject* go = naval::GameObject::Create("NetworkScript");
    naval::Engine::Current()->sceneManager().DontDestroyOnLoad(go);
    auto* net = go->AddComponent<naval::NetworkScript>();
    // Connection results and pushes reach the lobby commands through the signal bridge.
    static naval::LobbyEvents events;
    net->SetEvents(&events);
    net->ServerOverride = lobby.host;
    net->SocketType = lobby.transport;
    net->IdentityKey = lobby.identityKey;
    if (lobby.port != 0) net->ServerPorts[static_cast<std::size_t>(lobby.transport)] = lobby.port;
}

void RegisterScenes(naval::SceneManager& scenes, const std::string& serverIp, const std::string& dataFolder) {
    scenes.RegisterScene(kUpdateScene, [serverIp, dataFolder](naval::Scene&) {
        naval::GameObject* notice = naval::GameObject::Create("NoticePanel");
        notice->SetActive(false);
        naval::GameObject::Create("UpgradeWnd")->AddComponent<naval::UpgradeWnd>();
        auto* update =
            naval::GameObject::Create("AssetBundleUpdate")->AddComponent<naval::AssetBundleUpdate>();
        update->serverIp = serverIp;
        update->dataFolder = dataFolder;
        update->noticeObj = notice;
    });
    naval::AppScenes::Register(scenes);
    // Empty windows stand in for the battle screens until those exist; the harbour's replace theirs.
    naval::PlaceholderWindows::Register();
    naval::GuideWindows::Register();
    naval::GuideSetPieces::Register();
    naval::HarbourScreens::Register();
    naval::ReplayScreens::Register();
    naval::BattleHud::Register();
    naval::BattleResultHud::Register();
    // The developer window's battle page belongs to the battle screens.
    naval::GMMediator::AddBattlePage = [](naval::GMView& gm) {
        return naval::GM_BattleView::AddTo(gm.Obj) != nullptr;
    };
    naval::TeamHud::Register();
    naval::StoreScreens::Register();
}

// Tells the log which windows each scene's window manager opened, once the
// frame after it was made, and runs the scripted battle load.
class RunScript {
  public:
    explicit RunScript(std::string battleScene) : battleScene_(std::move(battleScene)) {}

    void AfterFrame(naval::Engine& engine) {
        naval::UIManager* windows = naval::UIManager::Instance();
        const std::string scene = engine.sceneManager().activeSceneName();
        // By instance id: a scene's new window manager may take the freed one's address.
        if (windows != nullptr && windows->GetInstanceID() != reported_) {
            reported_ = windows->GetInstanceID();
            std::string open;
            for (const std::string& n : windows->openWindowNames()) open += (open.empty() ? "" : ", ") + n;
            std::string hidden;
            for (const std::string& n : windows->windowNames())
                if (!windows->IsOpen(n)) hidden += (hidden.empty() ? "" : ", ") + n;
            naval::Debug::Log("naval: windows open in \"" + scene + "\": " + open +
                              (hidden.empty() ? "" : " (loaded hidden: " + hidden + ")"));
            if (scene == naval::AppScenes::kIslands) islandsFrame_ = naval::Time::frameCount();
        }
        if (!battleScene_.empty() && islandsFrame_ > 0 && naval::Time::frameCount() == islandsFrame_ + 30) {
            if (naval::MvcsManager* bridge = naval::MvcsManager::Instance()) {
                naval::Debug::Log("naval: scripted load of \"" + battleScene_ +
                                  "\" through the loading window");
                bridge->LoadScene(battleScene_, true, naval::FInt::One);
            }
        }
    }

  private:
    std::string battleScene_;
    std::uint64_t reported_ = 0;
    std::int64_t islandsFrame_ = 0;
};

// A battle that no base ends within an hour of simulated time stops there.
constexpr long kBattleStepLimit = 60L * 60L * 30L;

// A local battle run headless to its last frame, as fast as the processor allows. The trace
// file's header says how to run the same battle again (the trace tool does, for its dumps).
struct LocalBattleOptions {
    int level = 0;
    long frames = 0;
    // None: the room set-up draws one, which the summary and the trace's header name.
    std::optional<std::uint32_t> roomId;
    bool wander = false;
    // The own hero sails for this point of the sea (x, z) and holds there.
    std::optional<naval::Vector2> sailTo;
    // In a window: hold and drag the first skill button over the last frames.
    bool aimSkill = false;
    // Through an in-process relay of one player, recorded to a replay file.
    bool record = false;
    std::string hashTrace;
    long dumpFrame = -1;
    std::string stateDump;
    // After the summary, one line per battle system with its count over the battle.
    bool census = false;
    // In a window: logic frames per drawn frame (--time-scale).
    std::uint32_t stepsPerFrame = 1;
};

// How a battle of a summary line ended.
std::string EndText(bool gameOver, naval::WarRoleOwn defeated) {
    return gameOver ? std::string(", ") + naval::CampName(defeated) + " base destroyed"
                    : std::string(", no base destroyed");
}

std::string Hex(std::uint64_t v) {
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(v));
    return hash;
}

// The single-player test room through an in-process relay, recorded: the replay file lands in the
// replay folder of the writable data folder.
int RunRecordedLocalBattle(const char* argv0, const LocalBattleOptions& o, const std::string& dataDir) {
    naval::ScriptedInput wander(naval::ScriptedInput::Wander());
    naval::BattleRunOptions run;
    run.warLevel = o.level;
    run.steps = static_cast<std::uint32_t>(o.frames);
    run.dataDir = dataDir;
    run.hashTrace = o.hashTrace;
    std::error_code ec;
    const std::string program = std::filesystem::absolute(argv0, ec).string();
    const std::string data = std::filesystem::absolute(dataDir, ec).string();
    run.traceHeader = [&, program, data](std::uint32_t room) {
        return std::vector<std::string>{
            "program: " + program, "run: --local-battle " + std::to_string(o.level) + " --record --room-id " +
                                       std::to_string(room) + " --data " + data +
                                       (o.wander ? " --wander" : "")};
    };
    run.dumpFrame = o.dumpFrame;
    run.stateDump = o.stateDump;
    run.progress = true;
    const naval::BattleRunResult r = naval::RunRecordedBattle(run, o.roomId, o.wander ? &wander : nullptr);
    if (!r.started) {
        std::fprintf(stderr, "naval: the recorded battle on war level %d did not start\n", o.level);
        return 2;
    }
    naval::DebugConsole::Report("naval: recorded battle on war level " + std::to_string(o.level) + ", room " +
                                std::to_string(r.roomId) + ": " + std::to_string(r.frames) +
                                " frames, last frame hash " + Hex(r.hashes.empty() ? 0 : r.hashes.back()) +
                                EndText(r.gameOver, r.defeated) + ", replay " +
                                (r.replayFile.empty() ? std::string("not written") : r.replayFile.string()));
    if (r.diverged) {
        naval::Debug::LogError("naval: the battle diverged at frame " + std::to_string(r.divergedFrame) +
                               ": " + r.divergedError);
        return 1;
    }
    if (r.filesLost) {
        naval::Debug::LogError(
            "naval: the hash trace or state dump asked for is incomplete (the error above)");
        return 1;
    }
    return r.replayFile.empty() ? 1 : 0;
}

struct ReplayOptions {
    std::string file;
    int seat = 0;
    std::string speed = "1";
    int level = 1;
    bool levelGiven = false;
};

// --speed: frames a step, 1 to 10, or 0 for "max"; none (said on the console) for anything else.
std::optional<int> ReplaySpeed(const std::string& text) {
    if (text == "max") return 0;
    int speed = -1;
    try {
        std::size_t used = 0;
        speed = std::stoi(text, &used);
        if (used != text.size()) speed = -1;
    } catch (const std::exception&) {
        speed = -1;
    }
    if (speed < naval::ReadMode::kMinSpeed || speed > naval::ReadMode::kMaxSpeed) {
        std::fprintf(stderr, "--speed: \"%s\" is neither 1 to 10 nor max\n", text.c_str());
        return std::nullopt;
    }
    return speed;
}

// A replay file played headless to its last frame (or its game over).
int RunReplayFile(const char* argv0, const ReplayOptions& o, const LocalBattleOptions& b,
                  const std::string& dataDir) {
    const std::optional<int> parsed = ReplaySpeed(o.speed);
    if (!parsed) return 2;
    const int speed = *parsed;
    naval::BattleRunOptions run;
    run.warLevel = o.level;
    run.steps = b.frames > 0 ? static_cast<std::uint32_t>(b.frames) : 0;
    run.dataDir = dataDir;
    run.hashTrace = b.hashTrace;
    std::error_code ec;
    const std::vector<std::string> header = {
        "program: " + std::filesystem::absolute(argv0, ec).string(),
        "run: --replay " + std::filesystem::absolute(o.file, ec).string() + " --seat " +
            std::to_string(o.seat) +
            (o.levelGiven ? " --war-level " + std::to_string(o.level) : std::string()) + " --data " +
            std::filesystem::absolute(dataDir, ec).string()};
    run.traceHeader = [header](std::uint32_t) { return header; };
    run.dumpFrame = b.dumpFrame;
    run.stateDump = b.stateDump;
    run.progress = true;
    const naval::BattleRunResult r = naval::RunReplay(run, {.file = o.file, .seat = o.seat, .speed = speed});
    if (!r.started) {
        std::fprintf(stderr, "naval: the replay %s did not start\n", o.file.c_str());
        return 2;
    }
    if (o.levelGiven && r.warLevel != o.level)
        naval::Debug::LogWarning("naval: the replay records war level " + std::to_string(r.warLevel) +
                                 "; --war-level " + std::to_string(o.level) + " is not used");
    naval::DebugConsole::Report("naval: replay of " + o.file + " on war level " + std::to_string(r.warLevel) +
                                ", room " + std::to_string(r.roomId) + ": " + std::to_string(r.frames) +
                                " frames, last frame hash " + Hex(r.hashes.empty() ? 0 : r.hashes.back()) +
                                EndText(r.gameOver, r.defeated));
    if (r.diverged) {
        naval::Debug::LogError("naval: the replay diverged at frame " + std::to_string(r.divergedFrame) +
                               ": " + r.divergedError);
        return 1;
    }
    if (r.filesLost) {
        naval::Debug::LogError(
            "naval: the hash trace or state dump asked for is incomplete (the error above)");
        return 1;
    }
    return 0;
}

// With a window, the battle shows in it (its view added at the start, a frame drawn after every
// step) and the last frame can be written to a PNG file.
int RunLocalBattle(const char* argv0, const LocalBattleOptions& o, const std::string& dataDir,
                   naval::Display* display = nullptr, const std::string& screenshot = {},
                   naval::UiReport* report = nullptr) {
    naval::ScriptedInput wander(o.sailTo ? naval::SailTo(*o.sailTo) : naval::ScriptedInput::Wander());
    naval::HeadlessBattleOptions run;
    run.warLevel = o.level;
    run.frames = static_cast<std::uint32_t>(o.frames);
    run.roomId = o.roomId;
    run.input = o.wander || o.sailTo ? &wander : nullptr;
    run.hashTrace = o.hashTrace;
    run.hashEveryFrame = !o.hashTrace.empty();
    std::error_code ec;
    const std::string program = std::filesystem::absolute(argv0, ec).string();
    const std::string data = std::filesystem::absolute(dataDir, ec).string();
    const std::string sailText =
        o.sailTo ? std::to_string(o.sailTo->x) + "," + std::to_string(o.sailTo->y) : std::string();
    run.traceHeader = [&, program, data](std::uint32_t room) {
        return std::vector<std::string>{"program: " + program,
                                        "run: --local-battle " + std::to_string(o.level) + " --room-id " +
                                            std::to_string(room) + " --data " + data +
                                            (o.wander ? " --wander" : "") +
                                            (o.sailTo ? " --sail-to " + sailText : "")};
    };
    run.dumpFrame = o.dumpFrame;
    run.stateDump = o.stateDump;
    run.progress = true;
    run.census = o.census;
    bool shot = true;
    long drawn = 0;
    bool windowOpen = true;
    bool screenshotTaken = false;
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    naval::HudAimScript aim;
    if (display != nullptr) {
        run.frameSeconds = static_cast<float>(kFrameSeconds);
        run.stepsPerFrame = o.stepsPerFrame;
        // Drawn frames of the run: with --time-scale each one steps several logic frames.
        const long perDrawn = std::max<long>(1, o.stepsPerFrame);
        const long lastDrawn = (o.frames + perDrawn - 1) / perDrawn;
        naval::ShowLocalBattle(run, o.wander || o.sailTo.has_value());
        run.record = true;
        // The last frame is the run's last step or the battle's end, whichever comes first. A
        // player sees the battle at its own pace, one logic frame a frame; a run that takes a
        // screenshot goes as fast as it draws.
        run.onRendered = [&, display, lastDrawn] {
            windowOpen = display->Frame() && windowOpen;
            if (report != nullptr) report->AfterFrame();
            if (screenshot.empty()) {
                next +=
                    std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 30.0));
                std::this_thread::sleep_until(next);
            }
            if (o.aimSkill) aim.AfterFrame(lastDrawn - drawn - 1);
            const naval::LockStepSDKManager* driver = naval::LockStepSDKManager::Instance();
            const bool ended = driver != nullptr && driver->status == naval::eStatus::Finished;
            if ((++drawn == lastDrawn || ended) && !screenshot.empty() && !screenshotTaken) {
                shot = display->Screenshot(screenshot);
                screenshotTaken = true;
            }
        };
        // The result window stays until it is touched (or the window closes); a screenshot run
        // ends with the battle.
        run.afterEnd = [&] {
            if (!screenshot.empty() || !windowOpen) return false;
            naval::UIManager* windows = naval::UIManager::Instance();
            const auto* finish = windows != nullptr
                                     ? windows->GetMediator<naval::BattleFinishMediator>("BattleFinish")
                                     : nullptr;
            if (finish == nullptr || !finish->Left()) return true;
            naval::Debug::Log("naval: the result window was touched; the run ends");
            return false;
        };
    }
    const naval::HeadlessBattleResult r = naval::RunHeadlessBattle(run);
    if (!r.started) {
        std::fprintf(stderr, "naval: the local battle on war level %d did not start\n", o.level);
        return 2;
    }
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(r.hashes.empty() ? 0 : r.hashes.back()));
    // Logic frames, as the progress lines count them: the steps of a game over's wait add none.
    naval::DebugConsole::Report("naval: local battle on war level " + std::to_string(o.level) + ", room " +
                                std::to_string(r.roomId) + ": " + std::to_string(r.frameNumbers.size()) +
                                " frames, last frame " +
                                std::to_string(r.frameNumbers.empty() ? 0 : r.frameNumbers.back()) +
                                " hash " + hash + EndText(r.gameOver, r.defeated));
    if (r.gameOver) {
        // What the result window reports to the lobby for this end (a local run has no lobby).
        const naval::LockStepSDKManager::BattleEnd& end = naval::LockStepSDKManager::LastBattleEnd();
        const naval::GameOverReport report{end.result, end.stepCount, end.stateHash};
        naval::DebugConsole::Report("naval: local battle result report: " + report.VerifyData());
    }
    if (o.census && r.census) {
        const std::string text = naval::CensusText(*r.census);
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            naval::DebugConsole::Report(text.substr(at, end - at));
        }
    }
    if (r.diverged) {
        naval::Debug::LogError("naval: the battle diverged at frame " + std::to_string(r.divergedFrame) +
                               ": " + r.divergedError);
        return 1;
    }
    if (r.filesLost) {
        naval::Debug::LogError(
            "naval: the hash trace or state dump asked for is incomplete (the error above)");
        return 1;
    }
    return shot ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A file that reaches the size limit (or a full disk) must give a write error to its writer,
    // which says so and gives that file up, never end the client in the middle of a battle.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"naval: the naval battle client"};
    bool headless = false;
    long frames = 0;
    std::string dataDir = "data";
    std::string writableDir;
    std::string assetServer;
    std::string battleScene;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after N rendered frames (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    const CLI::Option* dataOption = cli.add_option(
        "--data", dataDir, "Built-in resource folder (default: data here, else beside the program)");
    cli.add_option("--data-dir", writableDir, "Writable data folder (default $XDG_DATA_HOME/naval)");
    cli.add_option("--asset-server", assetServer, "Asset server base address (http:// or https://)");
    std::string server;
    std::string transport = "tcp";
    cli.add_option("--server", server, "Lobby server HOST[:PORT] (an IPv4 address for tcp)");
    cli.add_option("--transport", transport, "Lobby transport")->check(CLI::IsMember({"tcp", "ws", "mqtt"}));
    cli.add_option(
        "--load-battle", battleScene,
        "Scripted run: 30 frames after the harbour is up, load this battle scene through the loading window");
    LocalBattleOptions battle;
    cli.add_option("--local-battle", battle.level,
                   "Run a local battle on this war level, headless, to the last frame")
        ->check(CLI::PositiveNumber);
    std::uint32_t roomId = 0;
    CLI::Option* roomIdOption = cli.add_option(
        "--room-id", roomId,
        "Room id of the local battle (its seed); without it a new one is drawn, which the summary and the "
        "hash trace name");
    cli.add_flag("--wander", battle.wander, "The local hero sails a fixed pattern of directions");
    std::string sailTo;
    cli.add_option("--sail-to", sailTo,
                   "With --local-battle: the local hero sails for the point X,Z of the sea and stays there "
                   "(for screenshots)");
    cli.add_flag("--census", battle.census,
                 "After a local battle (--local-battle, or the tutorial's in the client): one line per battle system with its count over "
                 "the battle (skill casts, damage, buffs, projectiles, captures, purchases, deaths ...)");
    bool guideAutoPlay = false;
    cli.add_flag("--guide-autoplay", guideAutoPlay,
                 "The tutorial plays without a player: its waiting steps end by themselves, the result "
                 "window is touched, and the run quits once the harbour is back");
    cli.add_flag("--aim-skill", battle.aimSkill,
                 "With --local-battle in a window: over the last frames a finger holds the first skill "
                 "button and aims out of it (for screenshots)");
    cli.add_flag("--record", battle.record,
                 "With --local-battle: play the single-player test room through an in-process relay and "
                 "record it to a replay file in the data folder");
    ReplayOptions replay;
    cli.add_option("--replay", replay.file,
                   "Play this replay file: in the replay viewer when a window opens, else (and with "
                   "--headless) headless to its last frame");
    cli.add_option("--seat", replay.seat, "The replay's viewpoint seat (folded into the seats)");
    cli.add_option("--speed", replay.speed, "Replay frames per fixed step: 1 to 10, or max");
    CLI::Option* warLevel =
        cli.add_option("--war-level", replay.level,
                       "The war level of a replay file that does not record it (files from older clients)")
            ->check(CLI::PositiveNumber);
    cli.add_option("--hash-trace", battle.hashTrace,
                   "Write one \"frame hash\" line per logic frame to this file");
    cli.add_option("--dump-frame", battle.dumpFrame, "Write the full battle state after this logic frame");
    cli.add_option("--state-dump", battle.stateDump, "File of the --dump-frame state dump");
    naval::OnlineRunOptions online;
    cli.add_flag("--queue", online.queue,
                 "Scripted run: once logged in, queue for a quick match, play the battle the match push "
                 "starts (with --wander, --hash-trace), then quit back in the harbour");
    cli.add_flag("--hud-acts", online.hudActs,
                 "With --queue: the scripted player buys an item through the store and sends a team command");
    cli.add_option("--battle-frames", online.battleFrames,
                   "With --queue: end the battle after N logic frames (0: when it ends)");
    std::string deviceId;
    cli.add_option("--device-id", deviceId, "This client's device id at the lobby (default: the machine's)");
    std::string identityKey = naval::NetworkScript::kDefaultIdentityKey;
    cli.add_option("--identity-key", identityKey,
                   "Key of the keyed hash that the lobby knows the device by (the device id never leaves "
                   "the machine)");
    cli.add_option("--center-port", naval::LockStepSDKManager::CenterServerPort,
                   "UDP port of the relay center server (its address is the lobby server's)")
        ->check(CLI::Range(1, 65535));
    bool renderCheck = false;
    std::string screenshot;
    cli.add_flag(
        "--render-check", renderCheck,
        "Show the renderer check (the interface test window over a small 3D scene) instead of the game");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file (needs a window)");
    std::string uiReport;
    cli.add_option("--ui-report", uiReport,
                   "Player tests: on SIGUSR1 describe the next drawn frame (windows, interface graphics, "
                   "buildings) in this JSON file");
    int replaysKept = 0;
    CLI::Option* replaysKeptOption =
        cli.add_option("--replays-kept", replaysKept,
                       "Replays kept in the data folder besides those kept for good, the oldest removed "
                       "first (default: the setting \"ReplaysKept\", else 20)")
            ->check(CLI::Range(1, 100000));
    double timeScale = 0.0;
    CLI::Option* timeScaleOption =
        cli.add_option("--time-scale", timeScale,
                       "Game time runs up to this many times faster than real time (scripted and player "
                       "test runs, never a relayed battle; the lobby's time-outs shrink alike): headless, "
                       "every frame is 1/60 s of game time and the frames come faster; in a window, every "
                       "drawn frame advances by the real time it took times this; with --local-battle in a "
                       "window, a whole number: the logic frames each drawn frame steps")
            ->check(CLI::Range(1.0, 1000.0));
    bool developer = false;
    cli.add_flag("--developer", developer,
                 "Developer tools: the developer command window, the chat's local commands, the replay "
                 "panel and the battle test keys");
    bool verbose = false;
    cli.add_flag("--verbose", verbose,
                 "Show the informational lines on the console too (the log file always has them)");
    CLI11_PARSE(cli, argc, argv);
    if (roomIdOption->count() > 0) battle.roomId = roomId;
    if (!sailTo.empty()) {
        float x = 0.0f, z = 0.0f;
        char tail = 0;
        if (battle.level <= 0 || battle.record ||
            std::sscanf(sailTo.c_str(), "%f,%f%c", &x, &z, &tail) != 2) {
            std::fprintf(stderr, "--sail-to X,Z: two numbers, with --local-battle, without --record\n");
            return 2;
        }
        battle.sailTo = naval::Vector2{x, z};
    }
    if (battle.census && (battle.record || online.queue || !replay.file.empty())) {
        std::fprintf(stderr, "--census: not with --record, --queue or --replay\n");
        return 2;
    }
    // The console shows warnings, errors and the run's progress and result; the rest goes to the log file.
    if (!verbose) naval::DebugConsole::SetLevel(naval::LogType::Warning);
    // Before the window exists, so a test's first request never meets the default signal action.
    naval::UiReport report(uiReport);
    if (timeScaleOption->count() > 0 && (online.queue || !replay.file.empty())) {
        // The relay's frames follow the wall clock; replays pace themselves.
        std::fprintf(stderr, "--time-scale: not with --queue or --replay\n");
        return 2;
    }
    if (timeScaleOption->count() > 0 && battle.level > 0) {
        // A local battle paces itself by drawn frames: the scale is the logic frames each one steps.
        if (timeScale != static_cast<double>(static_cast<long>(timeScale))) {
            std::fprintf(stderr,
                         "--time-scale with --local-battle: a whole number of logic frames per frame\n");
            return 2;
        }
        battle.stepsPerFrame = static_cast<std::uint32_t>(timeScale);
        timeScale = 0.0;
    }
    naval::DeveloperMode::Set(developer);
    if (!deviceId.empty()) naval::DeviceIdentity::SetOverride(deviceId);
    online.hashTrace = battle.hashTrace;
    online.wander = battle.wander;
    online.dumpFrame = battle.dumpFrame;
    online.stateDump = battle.stateDump;

    LobbyOptions lobby;
    lobby.identityKey = identityKey;
    if (!server.empty()) {
        lobby.host = server;
        if (const auto colon = server.rfind(':'); colon != std::string::npos) {
            lobby.host = server.substr(0, colon);
            try {
                lobby.port = std::stoi(server.substr(colon + 1));
            } catch (const std::exception&) {
                lobby.port = -1;
            }
            if (lobby.port < 1 || lobby.port > 65535 || lobby.host.empty()) {
                std::fprintf(stderr, "--server: \"%s\" is not HOST[:PORT]\n", server.c_str());
                return 2;
            }
        }
        lobby.transport = transport == "ws"     ? naval::ESocket::WebSocket
                          : transport == "mqtt" ? naval::ESocket::Mqtt
                                                : naval::ESocket::TCP;
    }

    std::string lookedFor;
    if (dataOption->count() == 0) {
        std::error_code ec;
        const naval::DataFolder::ResourceSearch search = naval::DataFolder::FindResources(
            naval::DataFolder::Executable(argv[0]), std::filesystem::current_path(ec));
        if (!search.found.empty()) {
            dataDir = search.found.string();
        } else {
            for (const std::filesystem::path& p : search.looked)
                lookedFor += (lookedFor.empty() ? "" : ", ") + p.string();
        }
    }

    // The client's heap goes on transparent huge pages once a battle is loaded: a step-paced
    // battle wakes for a few milliseconds every frame, and on 4 KiB pages much of that went to
    // refilling the TLB. Before anything is allocated, the allocator is set to keep the blocks in
    // the heap. Nothing where the kernel has none to give.
    if (battle.level <= 0 && replay.file.empty()) naval::HugePageHeap::Process().Prepare();

    naval::EngineConfig config;
    config.resourceDir = dataDir;
    config.dataDir = naval::DataFolder::Resolve(writableDir);
    // A scaled headless run sees exactly one frame period per frame, however fast the frames come;
    // a scaled window sees its drawn frames' real time, scaled.
    naval::ManualClock scaledClock;
    if (timeScale > 0.0) config.clock = &scaledClock;
    naval::Engine engine(config);
    // Log file and analytics file first, so every later line is captured.
    const auto services = naval::StartFoundationServices(engine, {.headless = headless});
    if (!lookedFor.empty())
        naval::Debug::LogError("Resource folder not found (looked for the tables in " + lookedFor +
                               "); give it with --data DIR; only downloaded assets can load");
    else if (!std::filesystem::is_directory(dataDir))
        naval::Debug::LogError("Resource folder " + dataDir + " not found; only downloaded assets can load");
    if (!services->logFile().empty()) naval::Debug::Log("naval: log file " + services->logFile().string());
    naval::Debug::Log("naval: resources " + std::filesystem::absolute(dataDir).string() + ", data folder " +
                      config.dataDir.string());
    // The tables read through the asset lookup and are warmed when the update ends.
    naval::TableServices::Connect();
    // Effect templates load in headless runs too (the battle plays them): their component types first.
    // Nothing is drawn headless: a model is read for its nodes and their poses alone.
    naval::RenderComponents::RegisterAll(!headless);
    naval::Global::SetFilesPath(config.dataDir.string());
    const std::optional<std::size_t> keptBound =
        replaysKeptOption->count() > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(replaysKept))
                                       : std::nullopt;
    if (!replay.file.empty()) {
        naval::Display display;
        const std::optional<int> speed = ReplaySpeed(replay.speed);
        if (!speed) {
            services->Stop();
            return 2;
        }
        if (!headless && display.Open(1280, 720, "naval")) {
            // In a window the replay viewer shows the battle with the HUD and its own bar.
            naval::InstallLobbyCommands();
            naval::InstallLocalBattleHud(engine.sceneManager());
            naval::SetBattleViewShown(true);
            const int rc = naval::RunReplayViewer({.file = replay.file,
                                                   .seat = replay.seat,
                                                   .warLevel = replay.level,
                                                   .dataDir = dataDir,
                                                   .speed = *speed},
                                                  display, &report);
            services->Stop();
            return rc == 1 ? 0 : rc;
        }
        if (!headless) naval::Debug::Log("naval: no window can open; the replay runs headless");
        battle.frames = frames;
        replay.levelGiven = warLevel->count() > 0;
        const int rc = RunReplayFile(argv[0], replay, battle, dataDir);
        services->Stop();
        return rc;
    }
    if (battle.level > 0) {
        // Frames here are logic frames. A recorded battle runs headless; another one shows in a
        // window when there is a display. Without --frames the battle runs to its end; an hour
        // of simulated time bounds it.
        battle.frames = frames > 0 ? frames : kBattleStepLimit;
        // A war's start and end reach the analytics file in every local battle, shown or not.
        naval::InstallBattleAnalytics();
        naval::Display display;
        const bool windowed = !headless && !battle.record && display.Open(1280, 720, "naval");
        if (!headless && !windowed) naval::Debug::Log("naval: the local battle runs headless");
        if (windowed) {
            // The result window reports to the lobby through the lobby's requests (none is connected).
            naval::InstallLobbyCommands();
            naval::InstallLocalBattleHud(engine.sceneManager());
        }
        naval::SetBattleViewShown(windowed);
        // A battle played in the window is kept among the player's replays.
        if (windowed) naval::PlayerReplays::Install(keptBound);
        // A screenshot shows the fog as of its own frame: the fog's passes run inside the frames.
        if (!screenshot.empty()) naval::BattleFog::Threaded() = false;
        const int rc = battle.record ? RunRecordedLocalBattle(argv[0], battle, dataDir)
                                     : RunLocalBattle(argv[0], battle, dataDir, windowed ? &display : nullptr,
                                                      screenshot, &report);
        services->Stop();
        return rc;
    }
    naval::InstallBattle();
    // Every battle of the client is kept among the player's replays, within the bound.
    naval::PlayerReplays::Install(keptBound);
    // A row of the harbour's replay list plays in the viewer, in this window.
    naval::ReplayScreens::SetPlayer([](const std::filesystem::path& file, std::string& why) {
        // A file damaged since its row was made says so in the list instead of opening nothing.
        if (!naval::ReplayViewerCanOpen(file, why)) return false;
        naval::OpenReplayViewer(file);
        return true;
    });
    // The tutorial follows the window openings from the start, sound or not.
    naval::InstallNoviceGuide();
    // A tutorial dialogue closed from outside drops its event; the guide stays on its step.
    naval::GuideEventLink::SetForgetEvent(
        [](int eventId) { naval::GuideEventFactoryMgr::GetInstance().ReleaseEvent(eventId); });
    if (guideAutoPlay) naval::AddGuideAutoPlay();
    // The replay panel's player lives for the whole run, across the lobby and the battle.
    std::optional<naval::ReadMode> replayPanel;
    if (developer) replayPanel.emplace();
    if (!assetServer.empty() && assetServer.back() != '/') assetServer += '/';
    RegisterScenes(engine.sceneManager(), assetServer, config.dataDir.string());
    naval::RegisterRenderCheckScene();
    // The lobby commands bind into the contexts, so before "Main Scene" builds the first one.
    naval::InstallLobbyCommands();
    naval::Display display;
    if (!headless) {
        // The renderer check draws at the size its reference image was made at.
        if (renderCheck)
            display.Open(480, 270, "naval render check");
        else
            naval::SetBattleViewShown(display.Open(1280, 720, "naval"));
    }
    engine.sceneManager().LoadScene(renderCheck ? "RenderCheck" : kUpdateScene);

    // Headless frames are paced like a 60 Hz display, so transfers and timers see real time.
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    RunScript script(battleScene);
    std::optional<naval::OnlineRun> onlineRun;
    if (online.queue) onlineRun.emplace(online);
    std::optional<naval::TutorialRun> tutorialRun;
    if (guideAutoPlay) tutorialRun.emplace();
    std::optional<naval::CensusRun> censusRun;
    if (battle.census) censusRun.emplace();
    bool lobbyStarted = lobby.host.empty();
    const bool windowed = display.IsOpen();
    // Nobody sees the interface of a client without a window: it is laid out only where read.
    naval::EventSystem::LayoutEveryFrame() = windowed;
    const double pace = timeScale > 0.0 && !windowed ? kFrameSeconds / timeScale : kFrameSeconds;
    // The engine never takes a longer frame; the clock advancing more would run ahead of game time.
    const double longestFrame = naval::Time::maximumDeltaTime();
    auto drawnAt = clock::now();
    // Nobody sees the frames of a client without a window between its battle's logic steps: while
    // the relay's frames flow it draws one frame a step, as the step falls due, and sleeps between.
    const auto stepPaced = [&] {
        const naval::LockStepSDKManager* driver = naval::LockStepSDKManager::Instance();
        return !windowed && timeScale <= 0.0 && driver != nullptr && driver->status == naval::eStatus::AllReady;
    };
    naval::HugePageHeap& hugeHeap = naval::HugePageHeap::Process();
    bool heapMarked = false;  // tried once: where the kernel refuses, it refuses again
    for (long frame = 0; frames == 0 || frame < frames; ++frame) {
        const auto frameAt = clock::now();
        // Between a step-paced battle's steps nobody looks: what only shows there waits.
        engine.SetFramesSeen(!stepPaced());
        if (timeScale > 0.0 && windowed) {
            const auto now = clock::now();
            const double real = std::chrono::duration<double>(now - drawnAt).count();
            drawnAt = now;
            scaledClock.Advance(std::min(real * timeScale, longestFrame));
        } else if (timeScale > 0.0) {
            scaledClock.Advance(kFrameSeconds);
        }
        engine.Tick();
        script.AfterFrame(engine);
        if (onlineRun) onlineRun->AfterFrame(engine);
        if (tutorialRun) tutorialRun->AfterFrame(engine);
        if (censusRun) censusRun->AfterFrame();
        if (!display.Frame()) break;
        report.AfterFrame();
        // The harbour's replay list opens the viewer in this window; the harbour comes back after it.
        if (bool closed = false;
            windowed && naval::RunRequestedReplayViewer(display, &report, dataDir, closed)) {
            if (closed) break;
            next = clock::now();
        }
        if (!lobbyStarted && engine.sceneManager().activeSceneName() == naval::AppScenes::kMainScene) {
            AddLobbyClient(lobby);
            lobbyStarted = true;
        }
        if (engine.quitRequested()) break;
        const bool paced = stepPaced();
        // The battle's data is in place once its frames flow: from then on the heap is marked.
        if (paced && !heapMarked) {
            heapMarked = true;
            hugeHeap.Mark();
        }
        hugeHeap.Follow();
        // A step-paced client updates its relay client every step: the relay socket is read there,
        // and no thread wakes for every datagram meanwhile.
        if (naval::LockStepSDKManager* driver = naval::LockStepSDKManager::Instance();
            driver != nullptr && driver->Client() != nullptr)
            driver->Client()->SetReceiveInUpdate(paced);
        if (const double wait = engine.UntilNextFixedStep(); paced && wait <= longestFrame) {
            // A little past the due time, so that the frame surely finds its step due.
            next = frameAt + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(wait + 0.0005));
        } else {
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(pace));
        }
        std::this_thread::sleep_until(next);
        // The step's code is gone from the caches after the sleep: read back in order, it costs the
        // step less than fetching it line by line as it runs.
        if (paced) naval::HotText::Warm();
    }
    naval::DebugConsole::Report("naval: stopped in scene \"" + engine.sceneManager().activeSceneName() +
                                "\" after " + std::to_string(naval::Time::frameCount()) + " frames");
    const bool shot = screenshot.empty() || display.Screenshot(screenshot);
    services->Stop();
    if (onlineRun && onlineRun->ExitCode() != 0) return onlineRun->ExitCode();
    if (tutorialRun && tutorialRun->ExitCode() != 0) return tutorialRun->ExitCode();
    return shot ? 0 : 1;
}
