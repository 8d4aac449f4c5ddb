#include "platform/memory/HugePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace naval {

namespace {

std::string RealThpMode() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    return line;
}

// The lines of /proc/self/maps named "[heap]": one mapping, or several once parts of it were
// marked differently.
void RealHeapExtent(std::uintptr_t& begin, std::uintptr_t& end) {
    begin = end = 0;
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return;
    char line[512];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        if (std::strstr(line, "[heap]") == nullptr) continue;
        unsigned long long from = 0, to = 0;
        if (std::sscanf(line, "%llx-%llx", &from, &to) != 2 || to <= from) continue;
        if (begin == end) {
            begin = static_cast<std::uintptr_t>(from);
            end = static_cast<std::uintptr_t>(to);
        } else {
            begin = std::min(begin, static_cast<std::uintptr_t>(from));
            end = std::max(end, static_cast<std::uintptr_t>(to));
        }
    }
    std::fclose(maps);
}

std::uintptr_t RealHeapBreak() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

int RealAdvise(std::uintptr_t at, std::size_t length, int advice) {
    return madvise(reinterpret_cast<void*>(at), length, advice);
}

int RealTune(int param, int value) {
    return mallopt(param, value);
}

}  // namespace

const HugePageSystem& HugePageSystem::Real() {
    static const HugePageSystem real{RealThpMode, RealHeapExtent, RealHeapBreak, RealAdvise, RealTune};
    return real;
}

HugePageHeap::HugePageHeap(const HugePageSystem& system) : system_(system) {
    const std::string mode = system_.thpMode();
    available_ = mode.find("[always]") != std::string::npos || mode.find("[madvise]") != std::string::npos;
}

HugePageHeap& HugePageHeap::Process() {
    static HugePageHeap process;
    return process;
}

bool HugePageHeap::Prepare() {
    if (!available_ || failed_) return false;
    if (!prepared_) {
        prepared_ = true;
        // A block that got a mapping of its own would sit outside what is marked, and each growth
        // stays unmarked until the next Follow: large steps, rarely. Free room at the top stays:
        // giving it back would split the huge pages around it.
        system_.tune(M_TOP_PAD, kGrowth);
        system_.tune(M_TRIM_THRESHOLD, 2 * kGrowth);
        system_.tune(M_MMAP_THRESHOLD, kOwnMappingAbove);
    }
    return true;
}

void HugePageHeap::Follow() {
    if (failed_ || marked_ == 0 || system_.heapBreak() == markedBreak_) return;
    Mark();
}

bool HugePageHeap::Mark() {
    if (!available_ || failed_) return false;
    std::uintptr_t begin = 0, end = 0;
    system_.heapExtent(begin, end);
    markedBreak_ = system_.heapBreak();
    if (begin == end) {
        marked_ = 0;
        return false;
    }
    if (system_.advise(begin, end - begin, MADV_HUGEPAGE) != 0) {
        // A kernel that refuses once refuses again: no more calls.
        failed_ = true;
        marked_ = 0;
        return false;
    }
    marked_ = end - begin;
    return true;
}

}  // namespace naval
