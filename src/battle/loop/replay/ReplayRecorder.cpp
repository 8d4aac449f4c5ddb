/*
 * Keeps one process-wide recording that the lockstep driver feeds through three hooks: head,
 * frame, close. The head hook ends the recording before it and sets a writer only once every check
 * has passed. Without a writer the frame and close hooks do nothing, so a battle that could not be
 * recorded still runs.
 */
#include "battle/loop/replay/ReplayRecorder.h"

#include <memory>

#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/LockStepReplayFile.h"
#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplayPaths.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

struct Recording {
    std::unique_ptr<LockStepReplayFile> writer;
    uint32_t frames = 0;
    std::filesystem::path last;
    std::vector<uint8_t> record;
    std::function<void(const std::filesystem::path&)> opened;
    std::function<void(const ReplayRecorder::Closed&)> closed;
};

Recording& State() {
    static Recording r;
    return r;
}

// Harmless to repeat: the first call drops the writer, so a later one returns at once and the
// closed callback runs once per recording.
void Close() {
    Recording& r = State();
    if (!r.writer) return;
    const bool whole = r.writer->Close();
    if (whole)  // a failure is logged by the writer
        Debug::Log("replay: " + std::to_string(r.frames) + " frames recorded in " +
                   r.writer->Path().string());
    // Path and count are copied out before the writer goes, and the callback runs last, when a
    // nested Close finds nothing left to close.
    const ReplayRecorder::Closed closed{r.writer->Path(), r.frames, whole};
    r.writer.reset();
    if (r.closed) r.closed(closed);
}

void WriteReplayFileHead(const std::string& path) {
    if (Global::WorkMode == EWorkMode::Replay) return;
    Close();
    Recording& r = State();
    r.frames = 0;
    if (!ReplayPaths::InFolder(Global::ReplayFilePath, path)) {
        Debug::LogError("replay: " + path + " is not a file of the replay folder \"" +
                        Global::ReplayFilePath + "\"; the battle is not recorded");
        return;
    }
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr) return;
    std::string error;
    LockStepReplayInfo info = LockStepReplayInfo::FromRoom(*room);
    // Playback needs the level's map and tables; the file says which.
    info.WarLevel = Constant::WarlevelId;
    if (const SceneObjSprite* scene = SceneObjSprite::Instance()) info.Local = scene->NoServer;
    std::vector<uint8_t> head = ReplayFile::EncodeHead(info, error);
    // The head is encoded before the writer is made, so a room that cannot be encoded never gets
    // as far as a file.
    if (head.empty()) {
        Debug::LogError("replay: " + error + "; the battle is not recorded");
        return;
    }
    auto writer = std::make_unique<LockStepReplayFile>(path);
    if (!writer->Opened()) return;
    writer->WriteData(std::move(head));
    // Set only after the file has opened: RunRecordedBattle compares LastFile before and after its
    // run to tell whether a recording was made.
    r.last = writer->Path();
    r.writer = std::move(writer);
    if (r.opened) r.opened(r.last);
}

void SaveReplayFrame(const cs_relay::CSFrame& frame) {
    Recording& r = State();
    if (!r.writer) return;
    r.record.clear();
    // The record gets the count before the increment: the first frame is written as 0 and leaves
    // frames at 1. AppendFrame adds to the buffer, hence the clear before it.
    ReplayFile::AppendFrame(frame, r.frames++, r.record);
    r.writer->WriteData(r.record);
}

}  // namespace

void ReplayRecorder::Install() {
    ReplayHooks& hooks = LockStepSDKManager::Replay();
    hooks.WriteReplayFileHead = WriteReplayFileHead;
    hooks.SaveReplayFrame = SaveReplayFrame;
    hooks.Close = Close;
}

void ReplayRecorder::Uninstall() {
    // Closed first, while the closed callback is still set, so an unfinished recording is reported
    // too.
    Close();
    ReplayHooks& hooks = LockStepSDKManager::Replay();
    hooks.WriteReplayFileHead = nullptr;
    hooks.SaveReplayFrame = nullptr;
    hooks.Close = nullptr;
}

void ReplayRecorder::SetOnOpened(std::function<void(const std::filesystem::path&)> opened) {
    State().opened = std::move(opened);
}

void ReplayRecorder::SetOnClosed(std::function<void(const Closed&)> closed) {
    State().closed = std::move(closed);
}

std::filesystem::path ReplayRecorder::LastFile() {
    return State().last;
}

}  // namespace naval
