// naval_trace_diff: compares two hash traces of battles and names the first
// frame where they differ; with the full state dumps of that frame (given, or
// asked for by running the battles again as the traces' headers say) it names
// the first differing role and field.
//
//   naval_trace_diff A.trace B.trace [--ignore-frame-numbers]
//                    [--dump-a A.dump --dump-b B.dump | --rerun]
//
// A dump must be of the frame it is compared at (its "# frame N" line). The reruns play in a
// fresh private folder of their own, removed afterwards.
//
// Exit status: 0 the traces agree, 1 they differ, 2 a file or a run failed.

#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/BattleTrace.h"
#include "battle/loop/RunReport.h"

namespace {

namespace fs = std::filesystem;

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// "role 3 unit#12 77": the owner (one word, or "role N"), the field, the value.
struct DumpLine {
    std::string owner, field, value;
};

DumpLine Split(const std::string& line) {
    DumpLine d;
    size_t at = line.find(' ');
    if (line.rfind("role ", 0) == 0 && at != std::string::npos) at = line.find(' ', at + 1);
    d.owner = line.substr(0, at);
    if (at == std::string::npos) return d;
    const size_t field = line.find(' ', at + 1);
    d.field = line.substr(at + 1, field == std::string::npos ? std::string::npos : field - at - 1);
    if (field != std::string::npos) d.value = line.substr(field + 1);
    return d;
}

// A folder of this run's own under the temporary folder (mkdtemp), removed with everything in it.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::string name = (fs::temp_directory_path() / "naval-trace-diff-XXXXXX").string();
        std::vector<char> text(name.begin(), name.end());
        text.push_back('\0');
        if (::mkdtemp(text.data()) != nullptr) path_ = text.data();
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Steps beyond the frame number a rerun plays: a recorded or relayed battle numbers its frames
// from 0 and spends its first steps connecting (frame N comes with step N + 3), a local one
// numbers them from 1 (frame N with step N). The dump is taken as frame N ends, so the steps
// after it change nothing; the dump's own frame line is checked.
constexpr uint32_t kRerunLead = 30;

// Runs the battle of a trace again up to `frame` and dumps its state there, into `folder`.
bool Rerun(const naval::HashTrace& trace, const std::string& name, uint32_t frame, const fs::path& folder,
           fs::path& dump) {
    const auto program = trace.Comment("program: ");
    const auto run = trace.Comment("run: ");
    if (!program || !run) {
        std::fprintf(stderr, "%s: the trace does not say how it was run; give its dump with --dump-%s\n",
                     name.c_str(), name == "A" ? "a" : "b");
        return false;
    }
    dump = folder / (name + ".dump");
    const fs::path data = folder / (name + "-data");
    const std::string command = "\"" + *program + "\" " + *run + " --headless --frames " +
                                std::to_string(frame + kRerunLead) + " --dump-frame " + std::to_string(frame) +
                                " --state-dump \"" + dump.string() + "\" --data-dir \"" + data.string() +
                                "\" > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0 || !fs::exists(dump)) {
        std::fprintf(stderr, "%s: the run again wrote no dump of frame %u: %s\n", name.c_str(), frame,
                     command.c_str());
        return false;
    }
    return true;
}

// The dump must be of the frame compared; a dump without a frame line (an older one) is taken
// as it is, with a warning.
bool OfFrame(const std::string& name, const std::string& file, const std::string& text, uint32_t frame) {
    const std::optional<uint32_t> dumped = naval::BattleState::DumpedFrame(text);
    if (!dumped) {
        std::fprintf(stderr, "%s: %s does not say its frame; taken as frame %u\n", name.c_str(), file.c_str(),
                     frame);
        return true;
    }
    if (*dumped == frame) return true;
    std::fprintf(stderr, "%s: %s is the dump of frame %u, not of the first differing frame %u\n", name.c_str(),
                 file.c_str(), *dumped, frame);
    return false;
}

// The value a dump gives a role's field ("role 3 m_nRoleId 1002"), if any.
std::optional<std::string> RoleField(const std::string& dump, const std::string& role, const std::string& field) {
    const std::string key = "\n" + role + " " + field + " ";
    const size_t at = dump.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + key.size();
    return dump.substr(from, dump.find('\n', from) - from);
}

// "role 3 (id 1002, hero, red)": the role by its index, unit id, type and camp, as its dump says.
std::string RoleName(const std::string& dump, const std::string& role) {
    const auto number = [](const std::optional<std::string>& v) -> std::optional<long> {
        if (!v) return std::nullopt;
        try {
            return std::stol(*v);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    const auto id = RoleField(dump, role, "m_nRoleId");
    const auto type = number(RoleField(dump, role, "m_type"));
    const auto own = number(RoleField(dump, role, "m_Own"));
    if (!id && !type && !own) return role;
    std::string typeName = "type ?";
    if (type) {
        switch (static_cast<naval::WarRoleType>(*type)) {
            case naval::WarRoleType::Hero: typeName = "hero"; break;
            case naval::WarRoleType::Soldier: typeName = "soldier"; break;
            case naval::WarRoleType::Monster: typeName = "monster"; break;
            default: typeName = "type " + std::to_string(*type); break;
        }
    }
    const std::string camp = own ? naval::CampName(static_cast<naval::WarRoleOwn>(*own)) : "camp ?";
    return role + " (id " + id.value_or("?") + ", " + typeName + ", " + camp + ")";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"naval_trace_diff: the first differing frame, role and field of two battle hash traces"};
    std::string a, b, dumpA, dumpB;
    bool ignoreNumbers = false, rerun = false;
    cli.add_option("A", a, "First hash trace")->required();
    cli.add_option("B", b, "Second hash trace")->required();
    cli.add_flag("--ignore-frame-numbers", ignoreNumbers,
                 "Compare by position only (a networked battle counts from 0, a local one from 1)");
    cli.add_option("--dump-a", dumpA, "State dump of A at the first differing frame");
    cli.add_option("--dump-b", dumpB, "State dump of B at the first differing frame");
    cli.add_flag("--rerun", rerun, "Run both battles again to dump their state at that frame");
    CLI11_PARSE(cli, argc, argv);

    naval::HashTrace ta, tb;
    std::string error;
    if (!naval::ReadHashTrace(a, ta, error) || !naval::ReadHashTrace(b, tb, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (const auto& [name, t] : {std::pair{"A", &ta}, std::pair{"B", &tb}})
        if (const auto f = t->DivergedFrame()) std::printf("%s: the battle diverged at frame %u\n", name, *f);
    const naval::TraceDifference d = naval::CompareTraces(ta, tb, ignoreNumbers);
    if (!d.position) {
        std::printf("the traces agree: %zu frames\n", ta.hashes.size());
        return 0;
    }
    const size_t at = *d.position;
    if (d.shorter) {
        std::printf("the traces agree on their first %zu frames; %s goes on\n", at,
                    ta.hashes.size() > tb.hashes.size() ? "A" : "B");
        return 1;
    }
    std::printf("first differing frame: %u (A) / %u (B), position %zu: hash %016" PRIx64 " / %016" PRIx64
                "\n",
                ta.frames[at], tb.frames[at], at, ta.hashes[at], tb.hashes[at]);

    const uint32_t frameA = ta.frames[at], frameB = tb.frames[at];
    std::optional<PrivateFolder> folder;
    if (rerun && dumpA.empty() && dumpB.empty()) {
        folder.emplace();
        if (folder->path().empty()) {
            std::fprintf(stderr, "no private folder for the runs again under %s\n",
                         fs::temp_directory_path().string().c_str());
            return 2;
        }
        fs::path a, b;
        if (!Rerun(ta, "A", frameA, folder->path(), a) || !Rerun(tb, "B", frameB, folder->path(), b)) return 2;
        dumpA = a.string();
        dumpB = b.string();
    }
    if (dumpA.empty() || dumpB.empty()) return 1;
    std::string textA, textB;
    if (!ReadText(dumpA, textA) || !ReadText(dumpB, textB)) {
        std::fprintf(stderr, "the dumps cannot be read: %s, %s\n", dumpA.c_str(), dumpB.c_str());
        return 2;
    }
    if (!OfFrame("A", dumpA, textA, frameA) || !OfFrame("B", dumpB, textB, frameB)) return 2;
    const naval::BattleState::DumpDifference f = naval::BattleState::FirstDifference(textA, textB);
    if (f.line < 0) {
        std::printf("the dumps agree: the difference is in what the dump does not name\n");
        return 1;
    }
    const DumpLine la = Split(f.a), lb = Split(f.b);
    const std::string owner = la.owner.rfind("role ", 0) == 0 ? RoleName(textA, la.owner) : la.owner;
    std::printf("first differing field (dump line %ld): %s %s: A %s, B %s\n", f.line + 1, owner.c_str(),
                la.field.c_str(), la.value.c_str(),
                lb.field == la.field && lb.owner == la.owner ? lb.value.c_str() : ("(" + f.b + ")").c_str());
    return 1;
}
