/*
 * Replaces the whole 2 MiB pages of the program's code with a copy in memory marked for huge
 * pages. Remap asks the kernel's mode first, then finds the segment with CodeSegment, trims it
 * with HugeSpan and hands the result to Move. An empty span passes through as 0 to 0, which Move
 * turns down, so Remap needs no check of its own.
 */
#include "platform/memory/HugePageText.h"

#include <link.h>
#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/memory/HugePageHeap.h"

namespace naval {

namespace {

// The main program's executable load segment.
int FindCode(dl_phdr_info* info, size_t, void* out) {
    auto* range = static_cast<std::uintptr_t*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || (p.p_flags & PF_X) == 0) continue;
        // Segment addresses in the headers are relative to where the program was loaded, so the
        // load address is added. Returning nonzero ends the walk, which keeps shared libraries
        // from overwriting the range.
        range[0] = info->dlpi_addr + p.p_vaddr;
        range[1] = range[0] + p.p_memsz;
        return 1;
    }
    return 1;  // the first object is the program itself
}

bool HugePagesOffered() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(in, line);
    // The kernel puts brackets around the mode in force, so the bare word "always" in "always
    // madvise [never]" must not match.
    return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

}  // namespace

void HugePageText::HugeSpan(std::uintptr_t segmentBegin, std::uintptr_t segmentEnd, std::uintptr_t& begin,
                            std::uintptr_t& end) {
    constexpr std::uintptr_t huge = HugePageHeap::kHugePage;
    begin = (segmentBegin + huge - 1) & ~(huge - 1);
    end = segmentEnd & ~(huge - 1);
    // A segment from 1 to 7 MiB gives 2 to 6 MiB; one from 1 to 3 MiB rounds to 2 and 2, and one
    // inside a single page rounds to end before begin. Both of the latter become 0 to 0.
    if (end <= begin) begin = end = 0;
}

std::size_t HugePageText::Move(std::uintptr_t begin, std::uintptr_t end, int protection) {
    constexpr std::size_t huge = HugePageHeap::kHugePage;
    if (end <= begin || begin % huge != 0 || end % huge != 0) return 0;
    const std::size_t length = end - begin;
    // A huge-page-aligned place for the copy: the room asked for, less what comes before and after.
    void* room = mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) return 0;
    const auto roomAt = reinterpret_cast<std::uintptr_t>(room);
    const std::uintptr_t copyAt = (roomAt + huge - 1) & ~(huge - 1);
    if (copyAt > roomAt) munmap(room, copyAt - roomAt);
    // If the room starts 0.5 MiB past a boundary, the copy starts 1.5 MiB in and 0.5 MiB is left
    // over behind it; if the room is already aligned, a full 2 MiB is.
    if (roomAt + huge > copyAt) munmap(reinterpret_cast<void*>(copyAt + length), roomAt + huge - copyAt);
    void* copy = reinterpret_cast<void*>(copyAt);
    // The advice has to precede the copying, because the first writes fault the pages in and that
    // is when the kernel can pick huge ones.
    if (madvise(copy, length, MADV_HUGEPAGE) != 0) {
        munmap(copy, length);
        return 0;
    }
    std::memcpy(copy, reinterpret_cast<const void*>(begin), length);
    // The protection is set while the copy is still aside, so the code's addresses never hold
    // pages without execute permission, even for the instructions running right after the move.
    if (mprotect(copy, length, protection) != 0 ||
        mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(begin)) == MAP_FAILED) {
        munmap(copy, length);
        return 0;
    }
    return length;
}

void HugePageText::CodeSegment(std::uintptr_t& begin, std::uintptr_t& end) {
    std::uintptr_t segment[2] = {0, 0};
    dl_iterate_phdr(FindCode, segment);
    begin = segment[0];
    end = segment[1];
}

std::size_t HugePageText::Remap() {
    if (!HugePagesOffered()) return 0;
    std::uintptr_t segmentBegin = 0, segmentEnd = 0;
    CodeSegment(segmentBegin, segmentEnd);
    std::uintptr_t begin = 0, end = 0;
    HugeSpan(segmentBegin, segmentEnd, begin, end);
    return Move(begin, end, PROT_READ | PROT_EXEC);
}

}  // namespace naval
