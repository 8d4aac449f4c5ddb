#include "platform/memory/HugePageHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace naval {
namespace {

struct Call {
    std::uintptr_t at;
    std::size_t length;
    int advice;
};

// A kernel and allocator that record what they are asked.
struct FakeSystem {
    std::string mode = "always [madvise] never";
    std::uintptr_t begin = 0x5000'0000'0000, end = 0x5000'0210'0000;
    std::uintptr_t brk = 0x5000'0210'0000;
    int adviseError = 0;  // errno the kernel answers every madvise with; 0: it takes them
    std::vector<Call> advised;
    std::vector<int> tuned;
    void Grow(std::size_t by) {
        end += by;
        brk += by;
    }
};
FakeSystem fake;

const HugePageSystem kFake{
    [] { return fake.mode; },
    [](std::uintptr_t& b, std::uintptr_t& e) {
        b = fake.begin;
        e = fake.end;
    },
    [] { return fake.brk; },
    [](std::uintptr_t at, std::size_t length, int advice) {
        fake.advised.push_back({at, length, advice});
        if (fake.adviseError == 0) return 0;
        errno = fake.adviseError;
        return -1;
    },
    [](int param, int) {
        fake.tuned.push_back(param);
        return 1;
    },
};

class HugePageHeapTest : public ::testing::Test {
  protected:
    void SetUp() override { fake = FakeSystem{}; }
};

// Where the kernel has no huge pages for a mapping that asks, or refuses the request, or the heap
// cannot be found, the heap stays as it is and every call says so; a refusal is not asked again.
TEST_F(HugePageHeapTest, FallsBackSilentlyWhereHugePagesAreNotGiven) {
    struct Case {
        const char* what;
        std::string mode;
        int adviseError;
        bool heapFound;
        bool available;
        std::size_t callsAfterMarking;  // madvise calls after the first Mark and a growth
    };
    const Case cases[] = {
        {"no huge pages in this kernel", "", 0, true, false, 0},
        {"huge pages off", "always madvise [never]", 0, true, false, 0},
        {"the request refused", "always [madvise] never", EINVAL, true, true, 1},
        {"no such advice", "[always] madvise never", ENOSYS, true, true, 1},
        {"no heap to be found", "always [madvise] never", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake = FakeSystem{};
        fake.mode = c.mode;
        fake.adviseError = c.adviseError;
        if (!c.heapFound) fake.begin = fake.end = 0;
        HugePageHeap heap(kFake);
        EXPECT_EQ(heap.Available(), c.available);
        EXPECT_EQ(heap.Prepare(), c.available);
        // The allocator is left as it is where nothing would be marked.
        EXPECT_EQ(fake.tuned.empty(), !c.available);
        EXPECT_FALSE(heap.Mark());
        EXPECT_EQ(heap.Marked(), 0u);
        fake.brk += HugePageHeap::kHugePage;
        if (c.heapFound) fake.end += HugePageHeap::kHugePage;
        heap.Follow();
        if (c.adviseError != 0) {
            EXPECT_FALSE(heap.Mark());
        }
        EXPECT_EQ(fake.advised.size(), c.callsAfterMarking);
        EXPECT_EQ(heap.Marked(), 0u);
    }
}

TEST_F(HugePageHeapTest, MarksTheWholeHeapOnceAskedAndWhatItGrowsBy) {
    HugePageHeap heap(kFake);
    ASSERT_TRUE(heap.Prepare());
    // The allocator grows in large steps and keeps big blocks in the heap; nothing is marked yet.
    EXPECT_EQ(fake.tuned, (std::vector<int>{M_TOP_PAD, M_TRIM_THRESHOLD, M_MMAP_THRESHOLD}));
    fake.Grow(HugePageHeap::kHugePage);
    heap.Follow();
    EXPECT_TRUE(fake.advised.empty());

    ASSERT_TRUE(heap.Mark());
    ASSERT_EQ(fake.advised.size(), 1u);
    EXPECT_EQ(fake.advised[0].at, fake.begin);
    EXPECT_EQ(fake.advised[0].length, fake.end - fake.begin);
    EXPECT_EQ(fake.advised[0].advice, MADV_HUGEPAGE);
    EXPECT_EQ(heap.Marked(), fake.end - fake.begin);

    // Not grown: nothing asked.
    heap.Follow();
    heap.Follow();
    EXPECT_EQ(fake.advised.size(), 1u);

    // Grown: the new extent, once.
    fake.Grow(3 * HugePageHeap::kHugePage);
    heap.Follow();
    heap.Follow();
    ASSERT_EQ(fake.advised.size(), 2u);
    EXPECT_EQ(fake.advised[1].at, fake.begin);
    EXPECT_EQ(fake.advised[1].length, fake.end - fake.begin);
    EXPECT_EQ(fake.advised[1].advice, MADV_HUGEPAGE);
    EXPECT_EQ(heap.Marked(), fake.end - fake.begin);

    // Preparing again sets the allocator only once.
    ASSERT_TRUE(heap.Prepare());
    EXPECT_EQ(fake.tuned.size(), 3u);
}

// On this machine's own kernel and allocator, whatever they allow: what the heap holds is the same
// after its pages were marked, and it goes on giving and taking blocks as it grows.
TEST_F(HugePageHeapTest, TheHeapKeepsItsContentsOnTheRealSystem) {
    const auto fill = [](unsigned char* at, std::size_t size, std::size_t seed) {
        for (std::size_t i = 0; i < size; ++i)
            at[i] = static_cast<unsigned char>((i + seed) * 2654435761u >> 13);
    };
    const auto same = [](const unsigned char* at, std::size_t size, std::size_t seed) {
        for (std::size_t i = 0; i < size; ++i)
            if (at[i] != static_cast<unsigned char>((i + seed) * 2654435761u >> 13)) return false;
        return true;
    };
    // Small blocks (inside the heap) and a big one, written before the heap is marked.
    constexpr std::size_t kSmall = 1000, kBig = 6 << 20;
    std::vector<std::unique_ptr<unsigned char[]>> small;
    for (std::size_t i = 0; i < 4000; ++i) {
        small.emplace_back(new unsigned char[kSmall]);
        fill(small.back().get(), kSmall, i);
    }
    std::unique_ptr<unsigned char[]> big(new unsigned char[kBig]);
    fill(big.get(), kBig, 7);

    HugePageHeap heap;
    heap.Prepare();
    heap.Mark();
    for (std::size_t i = 0; i < small.size(); ++i)
        ASSERT_TRUE(same(small[i].get(), kSmall, i)) << "block " << i;
    EXPECT_TRUE(same(big.get(), kBig, 7));

    // Blocks taken after, with the heap growing; every other small one given back.
    std::vector<std::unique_ptr<unsigned char[]>> grown;
    for (std::size_t i = 0; i < 8; ++i) {
        grown.emplace_back(new unsigned char[kBig]);
        fill(grown.back().get(), kBig, 100 + i);
        small[2 * i].reset();
        heap.Follow();
    }
    for (std::size_t i = 0; i < grown.size(); ++i) EXPECT_TRUE(same(grown[i].get(), kBig, 100 + i)) << i;
    for (std::size_t i = 1; i < small.size(); i += 2)
        ASSERT_TRUE(same(small[i].get(), kSmall, i)) << "block " << i;
    EXPECT_TRUE(same(big.get(), kBig, 7));
}

// Where blocks come from the C library's heap, a big block prepared for comes from the marked heap
// too, not from a mapping of its own on 4 KiB pages.
TEST_F(HugePageHeapTest, BigBlocksComeFromTheMarkedHeapOnTheRealSystem) {
    HugePageHeap heap;
    if (!heap.Available()) GTEST_SKIP() << "no transparent huge pages on this machine";
    std::unique_ptr<char[]> probe(new char[64]);
    std::uintptr_t begin = 0, end = 0;
    HugePageSystem::Real().heapExtent(begin, end);
    const auto inHeap = [&](const void* p) {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        return at >= begin && at < end;
    };
    if (!inHeap(probe.get())) GTEST_SKIP() << "blocks do not come from the C library's heap here";
    ASSERT_TRUE(heap.Prepare());
    std::unique_ptr<char[]> big(new char[20 << 20]);
    std::memset(big.get(), 1, 20 << 20);
    ASSERT_TRUE(heap.Mark());
    HugePageSystem::Real().heapExtent(begin, end);
    EXPECT_TRUE(inHeap(big.get()));
    EXPECT_TRUE(inHeap(big.get() + (20 << 20) - 1));
    EXPECT_EQ(heap.Marked(), end - begin);
}

}  // namespace
}  // namespace naval
