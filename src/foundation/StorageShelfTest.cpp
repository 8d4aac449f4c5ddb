/*
 * Exercises the shelf directly on plain vectors: Leave gives a vector's storage up, Room fetches
 * or reserves storage, and Stock fills the shelf ahead of time. Expected counts pass through Kept,
 * so the same tests hold in builds where nothing waits. The shelves outlive a single test, which
 * is why each test uses its own tag types and some measure against a count taken first.
 */
#include "platform/memory/StorageShelf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace naval {
namespace {

// Under AddressSanitizer nothing waits on a shelf: every list reserves and frees on its own.
template <class Shelf>
std::size_t Kept(std::size_t n) {
    return Shelf::kShelves ? n : 0;
}

TEST(StorageShelfTest, AListWithoutStorageTakesAWaitingOneAndStaysEmpty) {
    using Shelf = StorageShelf<std::string, struct ShelfTexts>;
    std::vector<std::string> gone = {"a text too long to be held in place by the string", "b", "c"};
    const std::size_t before = Shelf::Waiting();
    Shelf::Leave(gone);
    EXPECT_TRUE(gone.empty());
    if (Shelf::kShelves) {
        EXPECT_EQ(gone.capacity(), 0u) << "the storage went to the shelf";
    }
    EXPECT_EQ(Shelf::Waiting(), before + Kept<Shelf>(1));

    std::vector<std::string> next;
    Shelf::Room(next, 2);
    EXPECT_EQ(Shelf::Waiting(), before);
    EXPECT_TRUE(next.empty()) << "only storage passes on, nothing of the gone list's contents";
    // Storage from the shelf once held three strings; without shelves, Room has just the 2 asked
    // for to reserve.
    EXPECT_GE(next.capacity(), Shelf::kShelves ? 3u : 2u);
    next.push_back("d");
    EXPECT_EQ(next, (std::vector<std::string>{"d"}));
}

TEST(StorageShelfTest, RoomIsAlwaysGivenAndOwnStorageIsKept) {
    using Shelf = StorageShelf<int, struct ShelfNumbers>;
    struct Case {
        const char* what;
        std::size_t waiting;  // stocked storages of room 2
        std::size_t ownRoom;  // storage the list has already (0: none)
        std::size_t asked;
        std::size_t waitingAfter;
    };
    // The shelf is consulted when the list has no storage at all. In the last case a list with
    // room for 1 is asked for 6 and grows by itself, so the stocked storage still waits.
    const Case cases[] = {
        {"none waiting: a reserve", 0, 0, 5, 0},
        {"one waiting and enough", 1, 0, 2, 0},
        {"one waiting but short: taken and grown", 1, 0, 9, 0},
        {"own storage: the shelf is left alone", 1, 4, 3, 1},
        {"own storage too short: grown, shelf left alone", 1, 1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::vector<int> drain;
            while (Shelf::Waiting() > 0) {
                Shelf::Room(drain, 1);
                // Frees the storage just taken. If drain kept it, the next Room would leave the
                // shelf alone and the loop would never end.
                drain = std::vector<int>();
            }
        }
        Shelf::Stock(c.waiting, 2);
        ASSERT_EQ(Shelf::Waiting(), Kept<Shelf>(c.waiting));
        std::vector<int> list;
        if (c.ownRoom > 0) list.reserve(c.ownRoom);
        Shelf::Room(list, c.asked);
        EXPECT_GE(list.capacity(), c.asked);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(Shelf::Waiting(), Kept<Shelf>(c.waitingAfter));
    }
}

TEST(StorageShelfTest, EmptyListsLeaveNothingAndAtMostTheKeptNumberWait) {
    using Shelf = StorageShelf<double, struct ShelfValues>;
    std::vector<double> never;
    const std::size_t before = Shelf::Waiting();
    Shelf::Leave(never);
    EXPECT_EQ(Shelf::Waiting(), before);
    for (std::size_t i = 0; i < Shelf::kKept + 10; ++i) {
        // Built from its own allocation and not through Room, so each round offers the shelf one
        // more storage and the last ten find it full.
        std::vector<double> list = {1.0};
        Shelf::Leave(list);
    }
    EXPECT_EQ(Shelf::Waiting(), Kept<Shelf>(Shelf::kKept));
    Shelf::Stock(Shelf::kKept + 5, 1);
    EXPECT_EQ(Shelf::Waiting(), Kept<Shelf>(Shelf::kKept));
}

TEST(StorageShelfTest, EachKindTakesOnlyItsOwnStorage) {
    using Short = StorageShelf<int, struct ShelfShortLists>;
    using Long = StorageShelf<int, struct ShelfLongLists>;
    std::vector<int> grown(100, 1);
    Long::Leave(grown);
    EXPECT_EQ(Short::Waiting(), 0u);
    std::vector<int> other;
    Short::Room(other, 1);
    // With the Short shelf empty, Room reserves for 1; a capacity of 100 would mean it had reached
    // into the Long shelf.
    EXPECT_LT(other.capacity(), 100u) << "a short list takes no long storage";
    std::vector<int> same;
    Long::Room(same, 1);
    if (Long::kShelves) {
        EXPECT_GE(same.capacity(), 100u) << "the long kind's list takes the long storage";
    }
    EXPECT_TRUE(same.empty());
}

}  // namespace
}  // namespace naval
