/*
 * Plays a recorded battle back by feeding its frames to the lock-step driver. The first live
 * object registers itself as the instance and places hooks in LockStepSDKManager, through which
 * frames are requested and the replay is reset. StartReplay loads the file, fills the room from
 * its header, switches the work mode and then loads the level. After that each AddReplayData call
 * hands over one recorded frame, with StepIndex as the position, until the recording runs out.
 */
#include "battle/loop/replay/ReadMode.h"

#include <algorithm>
#include <charconv>

#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/replay/ReplayPaths.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"

namespace naval {

ReadMode::ReadMode() {
    // A second object made while one lives stays passive: it sets no hooks, and its speed is never
    // published.
    if (instance_ != nullptr) return;
    instance_ = this;
    ReplayHooks& hooks = LockStepSDKManager::Replay();
    // The hooks capture nothing and look the instance up when called, so they do not hold a
    // pointer to a destroyed object.
    hooks.AddReplayData = [](std::map<uint32_t, Frame>& frames, uint32_t frameIndex) {
        if (instance_ != nullptr) instance_->AddReplayData(frames, frameIndex);
    };
    LockStepSDKManager::EndHooks().ReplayReset = [] {
        if (instance_ != nullptr) instance_->Reset();
    };
    PublishSpeed();
}

ReadMode::~ReadMode() {
    // Only the registered object may take the hooks down; a passive one would otherwise cut off
    // the live replay.
    if (instance_ != this) return;
    instance_ = nullptr;
    LockStepSDKManager::Replay().AddReplayData = nullptr;
    LockStepSDKManager::Replay().ReplaySpeed = 1;
    LockStepSDKManager::EndHooks().ReplayReset = nullptr;
}

void ReadMode::PublishSpeed() const {
    if (instance_ == this) LockStepSDKManager::Replay().ReplaySpeed = ReplaySpeed;
}

bool ReadMode::LoadPlayerReplayFile(const std::filesystem::path& path) {
    // Cleared first, so after a failed load AddReplayData feeds nothing, even though recording_
    // still holds the earlier file.
    ReadOK = false;
    StepIndex = 0;
    std::string error;
    std::string warning;
    ReplayRecording loaded;
    if (!loaded.Load(path, error, warning)) {
        Debug::LogError("replay: " + error + "; nothing is played");
        return false;
    }
    if (!warning.empty()) Debug::LogWarning("replay: " + warning);
    recording_ = std::move(loaded);
    Debug::Log("replay: " + path.string() + ": room " + std::to_string(recording_.Info().RoomId) + ", " +
               std::to_string(recording_.Info().AllPlayerId.size()) + " players, " +
               std::to_string(recording_.FrameCount()) + " frames");
    ReadOK = true;
    return true;
}

void ReadMode::SetRoomInformation(IRoomInformation& room, int32_t index) {
    const LockStepReplayInfo& info = recording_.Info();
    room.SetRoomId(info.RoomId);
    room.SetAllPlayerId(info.AllPlayerId);
    room.SetTeamMemberInfoList1(info.TeamMemberInfoList1);
    room.SetTeamMemberInfoList2(info.TeamMemberInfoList2);
    SetCurrentPlayerIndex(room, index);
    // Comes after the seat is chosen, so the room passed on already carries the viewpoint's index,
    // team and player id.
    LockStepTools::SetPlayerInfo(&room);
}

void ReadMode::SetCurrentPlayerIndex(IRoomInformation& room, int32_t index) {
    const std::vector<uint32_t>& ids = room.AllPlayerId();
    // A loaded header always names players; a room without any keeps the viewpoint at 0.
    if (ids.empty()) {
        playerIndex = 0;
        return;
    }
    const auto count = static_cast<int64_t>(ids.size());
    // A negative index counts by its size and a large one wraps: with 5 players, -7 and 7 both
    // give seat 2. Widening before the negation keeps INT32_MIN from overflowing.
    const auto seat = static_cast<int32_t>((index < 0 ? -static_cast<int64_t>(index) : index) % count);
    room.SetMyIndex(seat);
    // The first half of the seats is team 0, and an odd count gives it the extra seat: of 5
    // players, seats 0 to 2 are team 0 and 3 and 4 are team 1.
    room.SetMyTeamId(seat >= (count + 1) / 2 ? 1 : 0);
    room.SetMyPlayerId(static_cast<int32_t>(ids[static_cast<size_t>(seat)]));
    playerIndex = seat;
}

void ReadMode::SetNextPlayer(IRoomInformation& room, int32_t num) {
    const auto last = static_cast<int64_t>(room.AllPlayerId().size()) - 1;
    if (last < 0) return;
    // Stops at the first and last seat instead of wrapping. The sum is made in 64 bits, so a large
    // num cannot overflow.
    const int64_t seat = std::clamp<int64_t>(static_cast<int64_t>(playerIndex) + num, 0, last);
    SetCurrentPlayerIndex(room, static_cast<int32_t>(seat));
}

void ReadMode::AddReplaySpeed(int32_t num) {
    ReplaySpeed = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(ReplaySpeed) + num, kMinSpeed, kMaxSpeed));
    PublishSpeed();
}

// Sets the speed outright, where AddReplaySpeed shifts it, and has its own upper limit, kMaxFeed.
void ReadMode::SetFeedRate(int32_t frames) {
    ReplaySpeed = std::clamp(frames, kMinSpeed, kMaxFeed);
    PublishSpeed();
}

void ReadMode::AddReplayData(std::map<uint32_t, Frame>& frames, uint32_t frameIndex) {
    // Past the last frame the map is left as it is, without even an empty entry.
    if (!ReadOK || StepIndex >= recording_.FrameCount()) return;
    const cs_relay::CSFrame frame = recording_.Frame(StepIndex);
    // The records as the driver decodes a relayed frame: each input acts for its relay seat.
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    // Stored under the index asked for, while the recording is read by StepIndex, so the two need
    // not be equal. Without a driver an empty frame is stored, and the step still counts.
    frames[frameIndex] = driver != nullptr ? driver->DecodeRelayFrame(frame) : Frame{};
    ++StepIndex;
}

void ReadMode::Reset() {
    // Also reached through the ReplayReset hook. It returns the work mode to NetWork and the speed
    // to 1, but leaves the typed file name and seat alone.
    ReadOK = false;
    IsGameStart = false;
    showGUI = false;
    StepIndex = 0;
    recording_ = ReplayRecording{};
    Global::WorkMode = EWorkMode::NetWork;
    ReplaySpeed = 1;
    PublishSpeed();
    playerIndex = 0;
}

bool ReadMode::StartReplay(IRoomInformation& room, const std::function<void(int32_t)>& loadLevel) {
    int32_t seat = 0;
    const char* end = inputIndex.data() + inputIndex.size();
    // The whole text has to be a number: "12x" gives seat 0. Empty or out-of-range text leaves
    // seat at its initial 0.
    if (std::from_chars(inputIndex.data(), end, seat).ptr != end) seat = 0;
    const std::optional<std::filesystem::path> file =
        ReplayPaths::TypedFile(Global::ReplayFilePath, fileName);
    if (!file) {
        Debug::LogError("replay: \"" + fileName +
                        "\" is not a plain file name of the replay folder (no folder, no \"..\")");
        return false;
    }
    if (!LoadPlayerReplayFile(*file)) return false;
    if (recording_.Info().Local) {
        // Its frames are one device's inputs on the local step, not a relayed room's.
        Debug::LogError("replay: " + file->string() +
                        " is a battle played without a relay; it plays from the harbour's replay list or "
                        "with --replay");
        // The file is already loaded at this point, so it has to be dropped again.
        Reset();
        return false;
    }
    // Room, work mode and start flag are set before the level loads, so code run by loadLevel
    // finds the replay in place.
    SetRoomInformation(room, seat);
    Global::WorkMode = EWorkMode::Replay;
    IsGameStart = true;
    // A file that records its level is played there; an older one on the level chosen in the panel.
    const int32_t recorded = recording_.Info().WarLevel;
    if (loadLevel) loadLevel(recorded > 0 ? recorded : Constant::SeleWarLeveID);
    return true;
}

std::string ReadMode::SceneOfLevel(int32_t level, const std::string& activeScene) {
    switch (level) {
        case 1:
            return "GameScene";
        case 2:
            return "GameScene2";
        case 3:
            return activeScene == "MainIslands" ? "GameScene3" : "GameScene3_T";
        default:
            // An unknown level gives an empty name, which the caller has to check for.
            return {};
    }
}

void ReadMode::ClearFields() {
    fileName.clear();
    // assign(count, char): GCC 12 warns falsely (-Wrestrict) on assigning a literal here.
    inputIndex.assign(1, '0');
}

void ReadMode::SetSceneName(const std::string& text) {
    SceneName = text;
    // Other text is stored as the scene name but leaves the selected level unchanged.
    if (text == "1" || text == "2" || text == "3") Constant::SeleWarLeveID = text[0] - '0';
}

}  // namespace naval
