/*
 * Keeps a row for the recordings that the replay recorder makes. Install builds the library and
 * hangs two callbacks on ReplayRecorder: the opening one notes the wall clock, and the closing one
 * turns that time and the battle's globals into a row and adds it. Both reach the library through
 * one shared state and do nothing when it holds none.
 */
#include "battle/loop/replay/PlayerReplays.h"

#include <ctime>
#include <memory>

#include "battle/common/Global.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace naval {

namespace {

struct Installed {
    std::unique_ptr<ReplayLibrary> library;
    // When the recording being made began (the wall clock: a row's date, never the battle's).
    int64_t began = 0;
};

// Built on first use, so it does not depend on the order in which statics of other files are
// initialized.
Installed& State() {
    static Installed s;
    return s;
}

}  // namespace

ReplayRow PlayerReplays::RowOfBattle(const std::string& file, int64_t began, uint32_t frames) {
    ReplayRow row;
    row.file = file;
    row.date = began;
    row.warLevel = Constant::WarlevelId;
    row.frames = frames;
    if (const WarRole* own = WarAPI::GetProtagonist()) row.shipId = std::max(own->GetRoleId(), 0);
    // Neutral here means that no camp has lost. The value is read live, so the row has to be made
    // before the globals change for another battle.
    const WarRoleOwn lost = Global::DefeatOwn;
    if (lost == WarRoleOwn::Neutral)
        row.result = ReplayResult::Unfinished;
    else
        row.result = lost == SceneObjSprite::playRolyOwn ? ReplayResult::Lose : ReplayResult::Win;
    return row;
}

void PlayerReplays::Install(std::optional<size_t> bound) {
    // A given bound is used as it is; the stored setting is raised to at least 1, so 0 or a
    // negative number gives a bound of 1.
    const size_t kept = bound ? *bound
                              : static_cast<size_t>(std::max(
                                    1, PlayerPrefs::GetInt(kBoundKey, static_cast<int>(ReplayLibrary::kDefaultBound))));
    const std::filesystem::path folder = Global::ReplayFilePath;
    State().library = std::make_unique<ReplayLibrary>(folder, std::filesystem::path(Global::FilesPath) / "ReplayIndex",
                                                      kept);
    ReplayRecorder::SetOnOpened([](const std::filesystem::path& file) {
        Installed& s = State();
        if (!s.library) return;
        s.began = static_cast<int64_t>(std::time(nullptr));
        s.library->SetRecording(file.filename().string());
    });
    ReplayRecorder::SetOnClosed([](const ReplayRecorder::Closed& closed) {
        Installed& s = State();
        if (!s.library) return;
        const ReplayRow row = RowOfBattle(closed.file.filename().string(), s.began, closed.frames);
        std::string error;
        if (!s.library->Add(row, error)) Debug::LogError("replays: the row of " + row.file + " is not kept: " + error);
    });
    // Whatever an earlier run left beyond the bound goes now.
    for (const std::string& gone : State().library->Prune()) Debug::Log("replays: " + gone + " removed, the oldest");
}

void PlayerReplays::Uninstall() {
    // The hooks go before the library does. A pointer got earlier from Library() is dead after the
    // reset.
    ReplayRecorder::SetOnOpened(nullptr);
    ReplayRecorder::SetOnClosed(nullptr);
    State().library.reset();
}

ReplayLibrary* PlayerReplays::Library() {
    return State().library.get();
}

}  // namespace naval
