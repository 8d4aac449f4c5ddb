/*
 * Plays a recorded battle in the client's window with a control bar. RunReplayViewer owns the
 * session and a shared State that the bar writes and the loop reads: each pass does a pending seek
 * or steps the battle, ticks the engine, draws, and then sleeps to hold the pace. Opening from
 * inside the client takes two stages: OpenReplayViewer only stores the file, and
 * RunRequestedReplayViewer later takes it and runs the viewer.
 */
#include "ReplayViewer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "BattleWiring.h"
#include "Display.h"
#include "ReplayViewerScene.h"
#include "UiReport.h"
#include "app/AppScenes.h"
#include "app/contexts/MvcsManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/view/camera/CameraControl.h"
#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/tables/WarLevelItem.h"
#include "math/FInt.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "ui/replay/ReplayBar.h"

namespace naval {

namespace {

using clock = std::chrono::steady_clock;

// The fastest speed steps for this long of each drawn frame, so the window still draws.
constexpr auto kFastestBudget = std::chrono::milliseconds(28);
// The clock is read once per chunk, so a pass steps at least 8 frames and overruns its budget by
// one chunk at most.
constexpr uint32_t kFastestChunk = 8;
// A seek forwards by at most this many frames is quick enough to go unannounced.
constexpr uint32_t kQuietSeekFrames = 600;
// World units the free camera's target moves per pixel dragged.
constexpr float kDragUnitsPerPixel = 0.12f;

// Holds one pending request; a second one before it is taken replaces the first. The
// function-local static is created on first use.
std::optional<std::filesystem::path>& Requested() {
    static std::optional<std::filesystem::path> file;
    return file;
}

// Looked up afresh each time instead of being kept, because a restart of the battle replaces the
// bar and a stored pointer would dangle.
ReplayBar* FindBar() {
    GameObject* go = OwnSceneRoot("ReplayViewerBar");
    return go != nullptr ? go->GetComponent<ReplayBar>() : nullptr;
}

// No seat means the free camera. A seat outside the recording's player list leaves the camera as
// it was.
void ApplyFollow(const ReplaySession& session, std::optional<int> seat) {
    CameraControl* camera = CameraControl::Instance;
    if (camera == nullptr) return;
    if (!seat) return camera->FreeLook();
    const auto& ids = session.PlayerIds();
    if (*seat >= 0 && static_cast<size_t>(*seat) < ids.size())
        camera->Follow(static_cast<int32_t>(ids[*seat]));
}

std::vector<ReplayBar::Mark> BarMarks(const std::vector<ReplayMark>& marks) {
    std::vector<ReplayBar::Mark> out;
    for (const ReplayMark& m : marks)
        out.push_back(
            {m.frame, m.kind == ReplayMark::Kind::BaseFell, m.camp == WarRoleOwn::BlueTeam ? 1 : 0});
    return out;
}

}  // namespace

// Returns 0 when the viewer was closed or the engine asked to quit, 1 when the window was closed,
// and 2 when the replay could not be opened.
int RunReplayViewer(const ReplayViewerOptions& options, Display& display, UiReport* report) {
    Engine& engine = *Engine::Current();
    ReplayBar::State state;
    // The last matching entry wins. If the table rises through 1, 2 and 4, a request for 3 ends on
    // 2. Zero or less picks the entry 0, the fastest speed; with no match the State's default
    // stays.
    for (int i = 0; i < static_cast<int>(std::size(ReplayBar::kSpeeds)); ++i)
        if (options.speed <= 0 ? ReplayBar::kSpeeds[i] == 0
                               : ReplayBar::kSpeeds[i] > 0 && ReplayBar::kSpeeds[i] <= options.speed)
            state.speed = i;
    std::vector<ReplayBar::Mark> marks;
    std::string message;
    ReplaySession* current = nullptr;
    // The bar and the battle's view come again with every start of the battle.
    const auto wireBar = [&] {
        ReplayBar* bar = FindBar();
        if (bar == nullptr || current == nullptr) return;
        bar->Bind(&state);
        bar->SetRecording(current->Length(), marks, static_cast<int>(current->PlayerIds().size()), message);
        bar->onFollow = [&](std::optional<int> seat) {
            if (current != nullptr) ApplyFollow(*current, seat);
        };
        bar->onSeaDrag = [](Vector2 pixels) {
            CameraControl* camera = CameraControl::Instance;
            if (camera == nullptr) return;
            // Negated so that the sea follows the finger: 10 pixels to the right move the target
            // 1.2 units to the left. Turning by the camera's angle makes left mean left on the
            // screen.
            const Vector3 local(-pixels.x * kDragUnitsPerPixel, 0.0f, -pixels.y * kDragUnitsPerPixel);
            camera->MoveFreeTarget(Quaternion::Euler(0.0f, camera->CameraAngleY, 0.0f) * local);
        };
    };
    ReplaySessionOptions o;
    o.file = options.file;
    o.seat = options.seat;
    o.warLevel = options.warLevel;
    o.dataDir = options.dataDir;
    // Registered before the session exists, which is why the callbacks test current for null.
    ShowReplayBattle(o, [&] {
        wireBar();
        if (current != nullptr) ApplyFollow(*current, state.followed);
    });
    ReplaySession session(o);
    current = &session;
    Debug::Log("naval: the replay viewer opens " + options.file.string());
    const auto opened = clock::now();
    if (!session.Open()) {
        Debug::LogError("naval: the replay " + options.file.string() +
                        " plays nothing: " + session.Message());
        return 2;
    }
    message = session.Message();
    state.followed = session.Seat();
    marks = BarMarks(session.Scan());
    // Wired again now that the marks and message are known; a wiring during Open had neither.
    wireBar();
    ApplyFollow(session, state.followed);
    Debug::Log(
        "naval: replay viewer: " + std::to_string(session.Length()) + " frames, " +
        std::to_string(marks.size()) + " marks, scanned in " +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - opened).count()) +
        " ms" + (message.empty() ? std::string() : "; " + message));

    int rc = 0;
    auto next = clock::now();
    for (;;) {
        uint32_t stepped = 0;
        if (const std::optional<uint32_t> seek = state.seek; seek) {
            // Cleared before the seek runs, so a new request made during the tick below is kept
            // for the next pass.
            state.seek.reset();
            const auto from = clock::now();
            const uint32_t was = session.Frame();
            // A seek back plays the battle again from its start, a long one forwards steps far: the
            // window says so before it stands still for it.
            if (ReplayBar* bar = FindBar();
                bar != nullptr && (*seek < was || *seek > was + kQuietSeekFrames)) {
                bar->ShowBusy("跳转到 " + ReplayBar::Clock(*seek) + " …");
                // A tick of no time and one draw put the notice on the screen. It is cleared
                // before SeekTo, as the seek may replace this bar; the drawn image stays visible
                // meanwhile.
                engine.Tick(0.0f);
                display.Frame();
                bar->ShowBusy("");
            }
            session.SeekTo(*seek);
            Debug::Log(
                "naval: replay viewer: seek from frame " + std::to_string(was) + " to " +
                std::to_string(session.Frame()) + " in " +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - from).count()) +
                " ms");
        } else if (!state.paused && !session.AtEnd()) {
            const int speed = ReplayBar::kSpeeds[state.speed];
            const uint32_t before = session.Frame();
            if (speed > 0) {
                session.Step(static_cast<uint32_t>(speed));
            } else {
                const auto until = clock::now() + kFastestBudget;
                do session.Step(kFastestChunk);
                while (clock::now() < until && !session.AtEnd());
            }
            // Measured rather than assumed, since the last step can stop short at the end of the
            // recording.
            stepped = session.Frame() - before;
            if (session.AtEnd()) state.paused = true;
        }
        if (ReplayBar* bar = FindBar()) bar->ShowFrame(session.Frame());
        // Engine time follows the battle: 4 frames stepped advance it by at most 4/30 s. Paused or
        // after a seek, stepped is 0 and the tick only refreshes the interface.
        engine.Tick(std::min(1.0f / 30.0f, Time::fixedDeltaTime()) * static_cast<float>(stepped));
        if (!display.Frame()) {
            rc = 1;
            break;
        }
        if (report != nullptr) report->AfterFrame();
        if (state.close || engine.quitRequested()) break;
        // One drawn frame a thirtieth of a second, the battle's pace at 1x; the fastest speed draws
        // as often as it can.
        if (state.paused || ReplayBar::kSpeeds[state.speed] > 0) {
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 30.0));
            const auto now = clock::now();
            // After a slow pass the schedule restarts from now; otherwise the loop would rush
            // through frames without sleeping until it had caught up.
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        } else {
            next = clock::now();
        }
    }
    Debug::Log("naval: the replay viewer closes at frame " + std::to_string(session.Frame()));
    session.Close();
    return rc;
}

// Loads the recording without starting a battle. A file that loads but has no frames is refused
// with its own reason; a load warning does not count against it.
bool ReplayViewerCanOpen(const std::filesystem::path& file, std::string& why) {
    ReplayRecording recording;
    std::string warning;
    if (!recording.Load(file, why, warning)) return false;
    if (recording.FrameCount() > 0) return true;
    why = file.filename().string() + ": the file holds no whole frame";
    return false;
}

void OpenReplayViewer(const std::filesystem::path& file) {
    Requested() = file;
}

// Returns true whenever a request was taken, even if the replay could not be opened. windowClosed
// is written only in that case.
bool RunRequestedReplayViewer(Display& display, UiReport* report, const std::filesystem::path& dataDir,
                              bool& windowClosed) {
    if (!Requested()) return false;
    ReplayViewerOptions options;
    options.file = *Requested();
    options.dataDir = dataDir;
    // Cleared before the viewer runs, so a file requested meanwhile is not lost.
    Requested().reset();
    windowClosed = RunReplayViewer(options, display, report) == 1;
    // With the window still open the client goes back to the harbour, also after a replay that
    // failed to open. Without the bridge the scene is loaded directly.
    if (!windowClosed) {
        if (MvcsManager* bridge = MvcsManager::Instance())
            bridge->LoadScene(AppScenes::kIslands, true, FInt::One);
        else
            Engine::Current()->sceneManager().LoadScene(AppScenes::kIslands);
    }
    return true;
}

}  // namespace naval
