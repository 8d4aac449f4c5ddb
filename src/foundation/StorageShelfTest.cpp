#include "platform/memory/StorageShelf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace naval {
namespace {

TEST(StorageShelfTest, AListWithoutStorageTakesAWaitingOneAndStaysEmpty) {
    using Shelf = StorageShelf<std::string, struct ShelfTexts>;
    std::vector<std::string> gone = {"a text too long to be held in place by the string", "b", "c"};
    const std::size_t before = Shelf::Waiting();
    Shelf::Leave(gone);
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(gone.capacity(), 0u) << "the storage went to the shelf, not kept by the list";
    EXPECT_EQ(Shelf::Waiting(), before + 1);

    std::vector<std::string> next;
    Shelf::Room(next, 2);
    EXPECT_EQ(Shelf::Waiting(), before);
    EXPECT_TRUE(next.empty()) << "only storage passes on, nothing of the gone list's contents";
    EXPECT_GE(next.capacity(), 3u);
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
                drain = std::vector<int>();
            }
        }
        Shelf::Stock(c.waiting, 2);
        ASSERT_EQ(Shelf::Waiting(), c.waiting);
        std::vector<int> list;
        if (c.ownRoom > 0) list.reserve(c.ownRoom);
        Shelf::Room(list, c.asked);
        EXPECT_GE(list.capacity(), c.asked);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(Shelf::Waiting(), c.waitingAfter);
    }
}

TEST(StorageShelfTest, EmptyListsLeaveNothingAndAtMostTheKeptNumberWait) {
    using Shelf = StorageShelf<double, struct ShelfValues>;
    std::vector<double> never;
    const std::size_t before = Shelf::Waiting();
    Shelf::Leave(never);
    EXPECT_EQ(Shelf::Waiting(), before);
    for (std::size_t i = 0; i < Shelf::kKept + 10; ++i) {
        std::vector<double> list = {1.0};
        Shelf::Leave(list);
    }
    EXPECT_EQ(Shelf::Waiting(), Shelf::kKept);
    Shelf::Stock(Shelf::kKept + 5, 1);
    EXPECT_EQ(Shelf::Waiting(), Shelf::kKept);
}

TEST(StorageShelfTest, EachKindTakesOnlyItsOwnStorage) {
    using Short = StorageShelf<int, struct ShelfShortLists>;
    using Long = StorageShelf<int, struct ShelfLongLists>;
    std::vector<int> grown(100, 1);
    const std::size_t shortBefore = Short::Waiting();
    Long::Leave(grown);
    std::vector<int> other;
    Short::Room(other, 1);
    EXPECT_EQ(Short::Waiting(), shortBefore > 0 ? shortBefore - 1 : 0);
    std::vector<int> same;
    Long::Room(same, 1);
    EXPECT_GE(same.capacity(), 100u) << "the long kind's list takes the long storage";
}

}  // namespace
}  // namespace naval
