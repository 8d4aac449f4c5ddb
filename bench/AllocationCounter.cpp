/*
 * Replaces the global operator new and delete to count heap allocations and, on request, to record
 * where they come from. Every operator new adds to one counter; while a SiteWindow is open it also
 * calls Record, which stores the call stack in a preallocated buffer. The first SiteWindow reads
 * the environment, takes that buffer and registers PrintSites to run at exit, where equal stacks
 * are merged, named through addr2line and listed by frequency. Memory taken by calling malloc
 * directly is not counted.
 */
#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<uint64_t> allocations{0};

// Call stacks kept in a fixed buffer taken once, so that recording never
// allocates through the operator it watches.
constexpr int kDepth = 20;
constexpr size_t kMaxStacks = 1u << 17;
struct Stack {
    int depth;
    void* frames[kDepth];
};
// Null until the first SiteWindow finds recording enabled, and not freed afterwards, so a non-null
// pointer doubles as the "recording is on" flag.
Stack* stacks = nullptr;
// Slots handed out, not slots filled: it keeps growing past kMaxStacks once the buffer is full, so
// readers must clamp it before indexing.
std::atomic<size_t> stackCount{0};
std::atomic<int> openWindows{0};
// Per thread, so that one thread taking a stack doesn't stop another from recording.
thread_local bool inRecord = false;
int listed = 0;  // stacks to print; 0: sites are not recorded

// Function names of code addresses, by addr2line over each address's module (the binary's own
// functions are not in the dynamic symbol table that backtrace_symbols reads).
std::map<void*, std::string> Symbols(const std::vector<void*>& addresses) {
    // Grouping by module lets one addr2line process resolve all addresses of a binary or library,
    // instead of one process per address.
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byModule;
    std::map<void*, std::string> names;
    for (void* address : addresses) {
        Dl_info info{};
        if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
            names[address] = "?";
            continue;
        }
        // A return address points after the call: look up the call itself.
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
        // With a module loaded at 0x1000, return address 0x1235 becomes offset 0x234, which lies
        // inside the call instruction.
        byModule[info.dli_fname].emplace_back(address, offset);
    }
    for (const auto& [module, entries] : byModule) {
        std::string command = "addr2line -C -f -e '" + module + "'";
        char hex[32];
        for (const auto& entry : entries) {
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<size_t>(entry.second));
            command += hex;
        }
        FILE* out = popen(command.c_str(), "r");
        char line[4096];
        // addr2line answers in the order of its arguments with two lines per address, function
        // then file:line, so this loop must walk the entries in the same order as the one that
        // built the command.
        for (const auto& entry : entries) {
            std::string name = "?";
            if (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) {
                name = line;
                if (!name.empty() && name.back() == '\n') name.pop_back();
                if (std::fgets(line, sizeof line, out) == nullptr) break;  // the file:line line
            }
            if (name.size() > 160) name = name.substr(0, 160) + "...";
            names[entry.first] = name;
        }
        if (out != nullptr) pclose(out);
    }
    return names;
}

void PrintSites() {
    const size_t n = std::min(stackCount.load(), kMaxStacks);
    if (n == 0) return;
    std::map<std::vector<void*>, size_t> counts;
    for (size_t i = 0; i < n; ++i) {
        const Stack& s = stacks[i];
        ++counts[std::vector<void*>(s.frames, s.frames + s.depth)];
    }
    // Points at the map's keys instead of copying the stacks. This holds because counts is not
    // changed after this point and map nodes don't move.
    std::vector<std::pair<size_t, const std::vector<void*>*>> order;
    for (const auto& [key, count] : counts) order.emplace_back(count, &key);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (order.size() > static_cast<size_t>(listed)) order.resize(static_cast<size_t>(listed));
    std::vector<void*> addresses;
    for (const auto& entry : order)
        addresses.insert(addresses.end(), entry.second->begin(), entry.second->end());
    // Stacks share many frames; sorting and removing duplicates means each address is looked up
    // once.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, std::string> names = Symbols(addresses);
    std::fprintf(stderr, "\n== %zu allocations in site windows, %zu distinct stacks%s ==\n", n, counts.size(),
                 stackCount.load() > kMaxStacks ? " (buffer full, later ones dropped)" : "");
    for (const auto& [count, stack] : order) {
        std::fprintf(stderr, "-- %zu allocations\n", count);
        bool caller = false;  // the recorder's own frames and operator new are left out
        // Frames run from the innermost outwards. Leading recorder frames are skipped until the
        // first other frame; from then on everything is printed, up to and including the benchmark
        // function, since what lies beyond it is the library's own loop.
        for (void* frame : *stack) {
            const std::string& name = names.at(frame);
            if (!caller &&
                (name.find("operator new") != std::string::npos || name.find("Record") != std::string::npos ||
                 name.find("AllocationCounter") != std::string::npos))
                continue;
            caller = true;
            std::fprintf(stderr, "     %s\n", name.c_str());
            if (name.find("benchmark::State") != std::string::npos ||
                name.rfind("naval::(anonymous namespace)::BM_", 0) == 0)
                break;
        }
    }
}

void Record() {
    if (inRecord || stacks == nullptr) return;
    // backtrace may itself allocate; without this flag such an allocation would come back through
    // operator new into Record and recurse.
    inRecord = true;
    const size_t at = stackCount.fetch_add(1, std::memory_order_relaxed);
    if (at < kMaxStacks) stacks[at].depth = backtrace(stacks[at].frames, kDepth);
    inRecord = false;
}
}  // namespace

namespace naval::bench {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

SiteWindow::SiteWindow() : mark_(stackCount.load(std::memory_order_relaxed)) {
    // Runs once per process, at the first window, so later changes to the environment variable
    // have no effect.
    static const bool enabled = [] {
        const char* value = std::getenv("NAVAL_BENCH_ALLOC_SITES");
        if (value == nullptr) return false;
        // "50" lists 50 stacks; "0", a negative number or text that isn't a number falls back to
        // 30.
        listed = std::atoi(value) > 0 ? std::atoi(value) : 30;
        // calloc bypasses the replaced operator new, so the buffer doesn't count as an allocation.
        // If it fails, stacks stays null and nothing is recorded.
        stacks = static_cast<Stack*>(std::calloc(kMaxStacks, sizeof(Stack)));
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder now, not inside a window
        std::atexit(PrintSites);
        return stacks != nullptr;
    }();
    if (enabled) openWindows.fetch_add(1, std::memory_order_relaxed);
}

void SiteWindow::Drop() {
    if (stacks != nullptr)
        stackCount.store(std::min<uint64_t>(mark_, stackCount.load()), std::memory_order_relaxed);
}

SiteWindow::~SiteWindow() {
    // The constructor's increment depends on the same pointer, so the two stay paired.
    if (stacks != nullptr) openWindows.fetch_sub(1, std::memory_order_relaxed);
}
}  // namespace naval::bench

void* operator new(std::size_t size) {
    // Counted before malloc runs, so a request that fails is counted too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (openWindows.load(std::memory_order_relaxed) > 0) Record();
    // malloc(0) may return null, which would look like failure here; asking for one byte keeps a
    // zero-sized new valid.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, so an array allocation is counted once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    // Matches the malloc in operator new; all the delete forms here must release with free for the
    // same reason.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
