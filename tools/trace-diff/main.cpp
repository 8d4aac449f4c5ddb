// naval_trace_diff: compares two hash traces of battles and names the first
// frame where they differ; with the full state dumps of that frame (given, or
// asked for by running the battles again as the traces' headers say) it names
// the first differing role and field.
//
//   naval_trace_diff A.trace B.trace [--ignore-frame-numbers]
//                    [--dump-a A.dump --dump-b B.dump | --rerun]
//
// Exit status: 0 the traces agree, 1 they differ, 2 a file or a run failed.

#include <CLI/CLI.hpp>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/loop/BattleState.h"
#include "battle/loop/BattleTrace.h"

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

// Runs the battle of a trace again up to `frame` and dumps its state there.
bool Rerun(const naval::HashTrace& trace, const std::string& name, uint32_t frame, const fs::path& dump) {
    const auto program = trace.Comment("program: ");
    const auto run = trace.Comment("run: ");
    if (!program || !run) {
        std::fprintf(stderr, "%s: the trace does not say how it was run; give its dump with --dump-%s\n",
                     name.c_str(), name == "A" ? "a" : "b");
        return false;
    }
    const fs::path data = fs::temp_directory_path() / ("naval-trace-diff-" + std::to_string(frame));
    const std::string command = "\"" + *program + "\" " + *run + " --headless --frames " +
                                std::to_string(frame) + " --dump-frame " + std::to_string(frame) +
                                " --state-dump \"" + dump.string() + "\" --data-dir \"" + data.string() +
                                "\" > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0 || !fs::exists(dump)) {
        std::fprintf(stderr, "%s: the run again failed: %s\n", name.c_str(), command.c_str());
        return false;
    }
    return true;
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

    if (rerun && dumpA.empty() && dumpB.empty()) {
        const fs::path dir = fs::temp_directory_path();
        dumpA = (dir / "naval-trace-diff-a.dump").string();
        dumpB = (dir / "naval-trace-diff-b.dump").string();
        if (!Rerun(ta, "A", ta.frames[at], dumpA) || !Rerun(tb, "B", tb.frames[at], dumpB)) return 2;
    }
    if (dumpA.empty() || dumpB.empty()) return 1;
    std::string textA, textB;
    if (!ReadText(dumpA, textA) || !ReadText(dumpB, textB)) {
        std::fprintf(stderr, "the dumps cannot be read: %s, %s\n", dumpA.c_str(), dumpB.c_str());
        return 2;
    }
    const naval::BattleState::DumpDifference f = naval::BattleState::FirstDifference(textA, textB);
    if (f.line < 0) {
        std::printf("the dumps agree: the difference is in what the dump does not name\n");
        return 1;
    }
    const DumpLine la = Split(f.a), lb = Split(f.b);
    std::printf("first differing field (dump line %ld): %s %s: A %s, B %s\n", f.line + 1, la.owner.c_str(),
                la.field.c_str(), la.value.c_str(),
                lb.field == la.field && lb.owner == la.owner ? lb.value.c_str() : ("(" + f.b + ")").c_str());
    return 1;
}
