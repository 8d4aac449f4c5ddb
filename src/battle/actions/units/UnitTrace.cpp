/*
 * Turns battle state into text and hashes for comparing runs. Line gives a readable view of one
 * unit, while FrameHash folds the session, the units and the shared battle managers into one
 * number. HashTraceWriter collects such hashes as text lines in memory and hands them to the file
 * in batches, with an open descriptor as the sign that the trace is still alive. WriteRunFile is
 * separate and writes a whole text in one go.
 */
#include "battle/actions/units/UnitTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/SpaceStateHash.h"
#include "platform/engine/Debug.h"
#include "platform/files/AtomicFile.h"

namespace naval {

namespace {
std::string Raw(FInt v) {
    return std::to_string(v.RawValue());
}
}  // namespace

// Fields that do not apply are either "-" or left out, so readers should look for the key names
// rather than count columns.
std::string UnitTrace::Line(uint32_t frame, const Unit& u) {
    const ActionStatus* a = u.GetActionStatus();
    const TAction::Action* act = a != nullptr ? a->currentAction() : nullptr;
    // An action found in the public group while the unit has its own group.
    const bool pub = a != nullptr && a->CurrentActionGroup() != nullptr &&
                     a->CurrentActionGroup() == ActionStatus::PublicGroup() &&
                     a->ActionGroup() != ActionStatus::PublicGroup();
    const AttributeInfo* cur = u.CurrentAttrib();
    std::ostringstream o;
    o << frame << ' ' << u.UnitID() << ' ' << (act != nullptr ? std::string(std::string_view(act->id)) : "-")
      << (pub ? " pub" : "");
    if (a != nullptr) {
        o << " key=" << a->actionKey << " t=" << a->actionTime << " ev=" << a->eventIndex
          << " stop=" << Raw(a->straightTime);
    }
    o << " pos=" << Raw(u.Position.x) << ',' << Raw(u.Position.y) << " ori=" << Raw(u.Orientation)
      << " state=" << static_cast<int>(u.state.get()) << " peace=" << Raw(u.peaceTime)
      << " hp=" << (cur != nullptr ? Raw(cur->GetFinalValue(AttributeTarget::HP)) : "-");
    // A unit without a body counts as height zero. The float fields also appear when onFloat is
    // already false but the body is still off the ground.
    const FInt height = u.Bounding != nullptr ? u.Bounding->OffsetY() : FInt::Zero;
    if (u.onFloat || height != FInt::Zero) o << " float=" << Raw(u.curFloatV) << " y=" << Raw(height);
    if (u.DeadEnd()) o << " deadEnd";
    return o.str();
}

// The order of the units matters, since each is fed into the same running hash.
uint64_t UnitTrace::FrameHash(const std::vector<const Unit*>& units) {
    StateHasher h;
    BattleSession::Current().Hash(h);
    h.Add(static_cast<uint64_t>(units.size()));
    for (const Unit* u : units) {
        // The presence flag goes in even for a null entry, so an empty slot still leaves its mark
        // in the hash. The attribute module below gets the same treatment.
        h.Add(u != nullptr);
        if (u == nullptr) continue;
        u->Hash(h);
        const AttributeModule* attrib = u->WarRole() != nullptr ? u->WarRole()->Attrib() : nullptr;
        h.Add(attrib != nullptr);
        if (attrib != nullptr) attrib->Hash(h);
    }
    HitDefinitionManager::Instance().Hash(h);
    UnitServices::Current().Protucts().Hash(h);
    h.Add(SpaceStateHash::Compute());
    return h.Value();
}

HashTraceWriter::HashTraceWriter(const std::filesystem::path& file) : file_(file) {
    // O_TRUNC discards an earlier trace of the same name, and O_CLOEXEC keeps the descriptor from
    // programs started later.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        failed_ = true;
        Debug::LogError("hash trace: cannot write " + file.string() + ": " + std::strerror(errno));
    }
}

HashTraceWriter::~HashTraceWriter() {
    // Must come before the close, and may itself close the file and set fd_ to -1 when the write
    // fails.
    Flush();
    if (fd_ >= 0 && ::close(fd_) != 0 && !failed_)
        Debug::LogError("hash trace: " + file_.string() + " not closed whole: " + std::strerror(errno));
}

void HashTraceWriter::Put(std::string_view line) {
    if (fd_ < 0) return;
    kept_.append(line);
    // The 16th kept line sends the whole batch, itself included.
    if (++keptLines_ >= kBatchLines) Flush();
}

void HashTraceWriter::Flush() {
    if (kept_.empty()) return;
    const int e = fd_ < 0 ? 0 : AtomicFile::WriteAll(fd_, kept_.data(), kept_.size());
    kept_.clear();
    keptLines_ = 0;
    if (e != 0) {
        failed_ = true;
        Debug::LogError("hash trace: writing " + file_.string() + " failed: " + std::strerror(e) +
                        "; the trace ends here");
        ::close(fd_);
        // From here on Put drops every line, so the error is not logged again and the destructor
        // does not close the descriptor twice.
        fd_ = -1;
    }
}

void HashTraceWriter::Write(uint32_t frame, uint64_t hash) {
    // "frame hash": the frame in decimal, the hash in 16 lower-case hex digits. Formatted by hand:
    // a paced client writes one a frame, and printf's format parsing cost more than the line.
    char line[32];
    // The largest uint32_t, 4294967295, has 10 digits, so the conversion always fits. The longest
    // line is 10 + 1 + 16 + 1 = 28 characters, within the 32 of the buffer.
    char* end = std::to_chars(line, line + 10, frame).ptr;
    *end++ = ' ';
    static constexpr char kHex[] = "0123456789abcdef";
    // Highest four bits first, leading zeros kept: a hash of 0x2A gives fourteen zeros and then
    // "2a".
    for (int shift = 60; shift >= 0; shift -= 4) *end++ = kHex[(hash >> shift) & 0xF];
    *end++ = '\n';
    Put(std::string_view(line, static_cast<size_t>(end - line)));
}

void HashTraceWriter::WriteComment(std::string_view text) {
    Put("# " + std::string(text) + "\n");
    // Comments are rare and say how the run went: they leave at once.
    Flush();
}

bool WriteRunFile(const std::filesystem::path& file, std::string_view text, std::string_view what) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int e = fd < 0 ? errno : AtomicFile::WriteAll(fd, text.data(), text.size());
    // Closing can report a late write error, but the first error wins, so an earlier one is not
    // overwritten.
    if (fd >= 0 && ::close(fd) != 0 && e == 0) e = errno;
    if (e != 0)
        Debug::LogError(std::string(what) + ": cannot write " + file.string() + ": " + std::strerror(e));
    return e == 0;
}

}  // namespace naval
