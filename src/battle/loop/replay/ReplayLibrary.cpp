/*
 * Lists, keeps and prunes replay files, with a small text row and an optional marker for each in a
 * second folder. The replay folder decides what exists: List walks it and Read takes the row from
 * the index or rebuilds it from the replay itself. Add ends a recording by storing its row and
 * then calling Prune, which works from List, deletes through Delete and clears rows and markers
 * left without a replay. The name set by SetRecording changes how Read and Prune treat that file
 * until Add or ClearRecording drops it.
 */
#include "battle/loop/replay/ReplayLibrary.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <sstream>
#include <system_error>

#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplayPaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

namespace naval {

namespace {

constexpr const char* kRowHead = "replay-row 1";
constexpr const char* kRowExtension = ".row";
constexpr const char* kKeepExtension = ".keep";
// A row file is a few lines; anything longer is no row.
constexpr std::uintmax_t kMaxRowBytes = 4096;

// These words are stored in row files, so changing one makes rows already written with it
// unreadable.
const char* ResultWord(ReplayResult r) {
    switch (r) {
        case ReplayResult::Win:
            return "win";
        case ReplayResult::Lose:
            return "lose";
        case ReplayResult::Unfinished:
            return "unfinished";
        case ReplayResult::Unknown:
            break;
    }
    return "unknown";
}

// Goes through ResultWord, so both directions share one spelling. A new result must be added to
// this list too, or its rows fail to parse.
std::optional<ReplayResult> ResultOf(const std::string& word) {
    for (ReplayResult r : {ReplayResult::Unknown, ReplayResult::Win, ReplayResult::Lose, ReplayResult::Unfinished})
        if (word == ResultWord(r)) return r;
    return std::nullopt;
}

// The whole text must be the number: "12x", an empty value or one too large for T fails.
template <typename T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

// The size test rejects a bare ".bin". Temporary names are left out so that a file still being
// replaced is not taken for a replay.
bool IsReplayName(const std::string& name) {
    return ReplayPaths::PlainName(name) && name.size() > 4 && name.ends_with(".bin") &&
           !AtomicFile::IsTempName(name);
}

// A file whose time cannot be read gets 0, which sorts it among the oldest.
int64_t ModifiedSeconds(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtime);
}

}  // namespace

ReplayLibrary::ReplayLibrary(std::filesystem::path replayFolder, std::filesystem::path indexFolder, size_t bound)
    : replays_(std::move(replayFolder)), index_(std::move(indexFolder)), bound_(std::max<size_t>(bound, 1)) {}

// The extension is added to the full name, giving "Replay_a.bin.row", so that Prune gets
// "Replay_a.bin" back as the stem.
std::filesystem::path ReplayLibrary::RowPath(const std::string& file) const {
    return index_ / (file + kRowExtension);
}

std::filesystem::path ReplayLibrary::KeepPath(const std::string& file) const {
    return index_ / (file + kKeepExtension);
}

bool ReplayLibrary::Named(const std::string& file, std::string& error) const {
    if (!IsReplayName(file)) {
        error = "\"" + file + "\" is not the name of a replay file";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(replays_ / file, ec)) {
        error = "replay " + file + " is not in " + replays_.string();
        return false;
    }
    return true;
}

// The kept flag is not part of the text: Read takes it from the marker file, so keeping a replay
// does not rewrite its row.
std::string ReplayLibrary::RowText(const ReplayRow& row) {
    std::ostringstream out;
    out << kRowHead << "\nfile " << row.file << "\ndate " << row.date << "\nlevel " << row.warLevel
        << "\nframes " << row.frames << "\nship " << row.shipId << "\nresult " << ResultWord(row.result) << "\n";
    return out.str();
}

// Strict about what it knows: a line without a space, a repeated key, a bad value or a missing key
// makes the whole text no row, and Read then rebuilds it. Keys may come in any order.
std::optional<ReplayRow> ReplayLibrary::ParseRow(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kRowHead) return std::nullopt;
    ReplayRow row;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) return std::nullopt;
        const std::string key = line.substr(0, space);
        const std::string value = line.substr(space + 1);
        if (!seen.insert(key).second) return std::nullopt;
        bool ok = true;
        if (key == "file") {
            row.file = value;
            ok = IsReplayName(value);
        } else if (key == "date") {
            ok = Number(value, row.date);
        } else if (key == "level") {
            ok = Number(value, row.warLevel) && row.warLevel >= 0;
        } else if (key == "frames") {
            ok = Number(value, row.frames);
        } else if (key == "ship") {
            ok = Number(value, row.shipId) && row.shipId >= 0;
        } else if (key == "result") {
            const auto r = ResultOf(value);
            ok = r.has_value();
            if (r) row.result = *r;
        }
        // Other keys belong to later clients.
        if (!ok) return std::nullopt;
    }
    // A row cut short between two lines parses well up to here; this check is what rejects it.
    for (const char* key : {"file", "date", "level", "frames", "ship", "result"})
        if (!seen.contains(key)) return std::nullopt;
    return row;
}

// Whole seconds, rounded down, and minutes are not carried into hours: 1799 frames give 00:59 and
// 180000 give 100:00.
std::string ReplayLibrary::Length(uint32_t frames) {
    const uint32_t seconds = frames / 30;
    char text[24];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

ReplayRow ReplayLibrary::Read(const std::string& file) {
    std::error_code ec;
    // A recording in progress bypasses the index, so its frame count comes from the file as it
    // stands now.
    const bool recording = file == recording_;
    if (!recording && std::filesystem::exists(RowPath(file), ec)) {
        std::string why;
        // The row must also name the file it was found under; one copied from another replay
        // counts as damaged.
        if (const auto text = RegularFile::Read(RowPath(file), why, kMaxRowBytes))
            if (auto row = ParseRow(*text); row && row->file == file) {
                row->kept = std::filesystem::exists(KeepPath(file), ec);
                return *row;
            }
    }
    // No row, or a damaged one: made again from the replay file.
    ReplayRow row;
    row.file = file;
    row.date = ModifiedSeconds(replays_ / file);
    row.kept = std::filesystem::exists(KeepPath(file), ec);
    ReplayRecording replay;
    std::string error;
    std::string warning;
    // An unreadable replay returns before a row is stored, so the file is tried again at the next
    // listing.
    if (!replay.Load(replays_ / file, error, warning)) {
        row.playable = false;
        row.note = error;
        return row;
    }
    row.warLevel = replay.Info().WarLevel;
    row.frames = static_cast<uint32_t>(replay.FrameCount());
    // How it ended is not in the file: a battle cut short and one played out read alike.
    row.result = ReplayResult::Unknown;
    row.note = warning;
    // The row the index lost, kept again (not of a file still being written).
    if (!recording) {
        // Failure to store the row is ignored: the caller still gets it, and the next read makes
        // it again.
        std::filesystem::create_directories(index_, ec);
        std::string why;
        (void)AtomicFile::Replace(RowPath(file), RowText(row), why);
    }
    return row;
}

std::vector<ReplayRow> ReplayLibrary::List() {
    std::vector<ReplayRow> rows;
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a replay folder that does not
    // exist yet gives an empty list.
    for (std::filesystem::directory_iterator it(replays_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (!IsReplayName(name) || !it->is_regular_file(kind)) continue;
        rows.push_back(Read(name));
    }
    // Names are unique within the folder, so equal dates still give a fixed order.
    std::sort(rows.begin(), rows.end(), [](const ReplayRow& a, const ReplayRow& b) {
        return a.date != b.date ? a.date > b.date : a.file > b.file;
    });
    return rows;
}

std::optional<ReplayRow> ReplayLibrary::Find(const std::string& file) {
    std::string error;
    if (!Named(file, error)) return std::nullopt;
    return Read(file);
}

bool ReplayLibrary::Add(const ReplayRow& row, std::string& error) {
    std::error_code ec;
    if (!IsReplayName(row.file)) {
        error = "\"" + row.file + "\" is not the name of a replay file";
        return false;
    }
    // Must come before Prune, which would otherwise still spare this replay and leave it out of
    // the bound.
    if (row.file == recording_) recording_.clear();
    if (!std::filesystem::is_regular_file(replays_ / row.file, ec)) {
        // Deleted while it was recorded: no row of a file that is gone.
        std::filesystem::remove(RowPath(row.file), ec);
        std::filesystem::remove(KeepPath(row.file), ec);
        Prune();
        return true;
    }
    std::filesystem::create_directories(index_, ec);
    if (!AtomicFile::Replace(RowPath(row.file), RowText(row), error)) return false;
    Prune();
    return true;
}

bool ReplayLibrary::Keep(const std::string& file, bool kept, std::string& error) {
    if (!Named(file, error)) return false;
    std::error_code ec;
    if (!kept) {
        // Removing a marker that is not there sets no error, so letting go of a replay that was
        // not kept succeeds.
        std::filesystem::remove(KeepPath(file), ec);
        if (ec) error = "replay " + file + ": " + ec.message();
        return !ec;
    }
    std::filesystem::create_directories(index_, ec);
    return AtomicFile::Replace(KeepPath(file), "kept\n", error);
}

bool ReplayLibrary::Delete(const std::string& file, std::string& error) {
    if (!Named(file, error)) return false;
    std::error_code ec;
    if (!std::filesystem::remove(replays_ / file, ec) || ec) {
        error = "replay " + file + " could not be removed: " + ec.message();
        return false;
    }
    // The replay goes first. If one of these removals fails, the call still succeeds and Prune
    // finds the leftover later.
    std::filesystem::remove(RowPath(file), ec);
    std::filesystem::remove(KeepPath(file), ec);
    return true;
}

std::vector<std::string> ReplayLibrary::Prune() {
    std::vector<std::string> removed;
    // `loose` points into these rows, so they must stay unchanged until the deletions are done.
    std::vector<ReplayRow> rows = List();
    // Oldest first among those that may go.
    std::vector<const ReplayRow*> loose;
    for (const ReplayRow& row : rows)
        if (!row.kept && row.file != recording_) loose.push_back(&row);
    std::sort(loose.begin(), loose.end(), [](const ReplayRow* a, const ReplayRow* b) {
        return a->date != b->date ? a->date < b->date : a->file < b->file;
    });
    // Adding to `i` avoids subtracting from the size, which would wrap when there are fewer loose
    // replays than the bound. With 5 loose and a bound of 3, indexes 0 and 1 go.
    for (size_t i = 0; i + bound_ < loose.size(); ++i) {
        std::string error;
        if (Delete(loose[i]->file, error)) removed.push_back(loose[i]->file);
    }
    // Rows and markers whose replay is gone.
    std::error_code ec;
    std::vector<std::filesystem::path> orphans;
    for (std::filesystem::directory_iterator it(index_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path p = it->path();
        const std::string ext = p.extension().string();
        if (ext != kRowExtension && ext != kKeepExtension) continue;
        std::error_code gone;
        if (!std::filesystem::exists(replays_ / p.stem(), gone)) orphans.push_back(p);
    }
    // Removed after the walk, so the folder does not change under its iterator.
    for (const std::filesystem::path& p : orphans) std::filesystem::remove(p, ec);
    return removed;
}

}  // namespace naval
