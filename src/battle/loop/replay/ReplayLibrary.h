#pragma once

// The player's replays: every recorded battle kept in the replay folder, a
// bounded number of them (the oldest go first), and those the player keeps
// for good. Each replay has a row (the date, the war level, the length, the
// player's ship and the result) in a small file of its own in the index folder,
// beside a marker for a kept one. The replay files themselves stay as they
// were written, so the replay folder holds replay files only.
//
// Nothing the index loses is lost for good: a row that is missing or damaged is
// made again from its replay file (its header's war level and its frames; the
// date from the file's time; the ship and the result then read as unknown), and
// a replay file that cannot be read is still listed, with a note saying why.
// Every row is written whole through a temporary file, so a crash leaves the
// old row or the new one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace naval {

enum class ReplayResult { Unknown, Win, Lose, Unfinished };

struct ReplayRow {
    // The replay file's name inside the replay folder.
    std::string file;
    // Seconds since 1970 (UTC) when the battle was recorded.
    int64_t date = 0;
    // 0: not known.
    int32_t warLevel = 0;
    // Logic frames recorded (30 a second).
    uint32_t frames = 0;
    // The unit id of the player's ship; 0: not known.
    int32_t shipId = 0;
    ReplayResult result = ReplayResult::Unknown;
    bool kept = false;
    // False when the replay file cannot be read as a replay; `note` then says why.
    bool playable = true;
    std::string note;

    bool operator==(const ReplayRow&) const = default;
};

class ReplayLibrary {
  public:
    static constexpr size_t kDefaultBound = 20;

    // `bound` replays not kept at most (0 counts as 1: the newest is never removed).
    ReplayLibrary(std::filesystem::path replayFolder, std::filesystem::path indexFolder,
                  size_t bound = kDefaultBound);

    // The replay folder's replays, newest first (by date, then by name).
    std::vector<ReplayRow> List();
    // The row of one replay (the file named must exist).
    std::optional<ReplayRow> Find(const std::string& file);
    // Writes the row of a finished recording and prunes. A row whose file is gone (deleted
    // while it was recorded) is not written. False with `error` when the row cannot be written.
    bool Add(const ReplayRow& row, std::string& error);
    // Keeps a replay for good, or lets it go back to being pruned.
    bool Keep(const std::string& file, bool kept, std::string& error);
    // Removes a replay and its row. The file of a replay being played can go: its player holds
    // the whole recording.
    bool Delete(const std::string& file, std::string& error);
    // Removes the oldest replays not kept beyond the bound, never the one being recorded.
    // The names removed.
    std::vector<std::string> Prune();

    // The replay being recorded: listed, never pruned, its row not made from its file yet.
    void SetRecording(const std::string& file) { recording_ = file; }
    void ClearRecording() { recording_.clear(); }

    size_t Bound() const { return bound_; }
    const std::filesystem::path& ReplayFolder() const { return replays_; }

    // The row file's text, and its reading (none for a text that is no row).
    static std::string RowText(const ReplayRow& row);
    static std::optional<ReplayRow> ParseRow(const std::string& text);
    // "mm:ss" of a number of logic frames.
    static std::string Length(uint32_t frames);

  private:
    std::filesystem::path RowPath(const std::string& file) const;
    std::filesystem::path KeepPath(const std::string& file) const;
    // A plain replay file name of the replay folder.
    bool Named(const std::string& file, std::string& error) const;
    ReplayRow Read(const std::string& file);

    std::filesystem::path replays_;
    std::filesystem::path index_;
    size_t bound_;
    std::string recording_;
};

}  // namespace naval
