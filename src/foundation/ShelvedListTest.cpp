/*
 * Checks that a list which is destroyed or shelved hands its storage, and none of its contents, to
 * the next list of the same kind. The tests compare data() pointers and the count of waiting
 * storages around the moments when lists go and come. Each test names tag types of its own, so it
 * finds no storage left behind by another test.
 */
#include "foundation/ShelvedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace naval {
namespace {

TEST(ShelvedListTest, ANewListTakesAGoneOnesStorageAndStartsEmpty) {
    using List = ShelvedList<std::string, struct Texts>;
    const std::size_t before = List::Waiting();
    auto first = std::make_unique<List>();
    first->assign({"a long text that does not fit in place", "b", "c"});
    const std::string* storage = first->data();
    first.reset();
    EXPECT_EQ(List::Waiting(), before + 1);
    List second;
    EXPECT_EQ(List::Waiting(), before);
    EXPECT_TRUE(second.empty()) << "nothing of the gone list's contents";
    EXPECT_GE(second.capacity(), 3u);
    // One element fits in the room for three, so the vector can't reallocate here and an equal
    // pointer proves the storage was passed on.
    second.push_back("d");
    EXPECT_EQ(second.data(), storage);
    EXPECT_EQ(second, (std::vector<std::string>{"d"}));
}

TEST(ShelvedListTest, CopiesKeepTheirOwnStorageAndEmptyListsLeaveNothing) {
    using List = ShelvedList<int, struct Numbers>;
    { List unused; }
    const std::size_t before = List::Waiting();
    { List unused; }
    EXPECT_EQ(List::Waiting(), before);
    List a;
    a = std::vector<int>{1, 2, 3};
    List b = a;
    b.push_back(4);
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b, (std::vector<int>{1, 2, 3, 4}));
    List moved = std::move(b);
    EXPECT_EQ(moved, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ShelvedListTest, AtMostTheKeptNumberWait) {
    using List = ShelvedList<double, struct Values>;
    {
        std::vector<std::unique_ptr<List>> many;
        // The lists must all be alive together, or a later one would take an earlier one's
        // storage. Each needs an element too, since a list without storage leaves nothing.
        for (std::size_t i = 0; i < List::kKept + 10; ++i) {
            many.push_back(std::make_unique<List>());
            many.back()->push_back(1.0);
        }
    }
    EXPECT_EQ(List::Waiting(), List::kKept);
}

TEST(ShelvedListTest, EachKindTakesOnlyItsOwnStorage) {
    using Short = ShelvedList<int, struct ShortLists>;
    using Long = ShelvedList<int, struct LongLists>;
    auto grown = std::make_unique<Long>();
    grown->resize(100);
    const int* storage = grown->data();
    grown.reset();
    const Short other;
    EXPECT_EQ(other.capacity(), 0u);
    Long same;
    EXPECT_EQ(same.data(), storage);
    EXPECT_TRUE(same.empty());
    same.push_back(5);
    same.Shelve();
    EXPECT_TRUE(same.empty()) << "a kept owner's list is empty once it gave its storage up";
    const Long next;
    EXPECT_EQ(next.data(), storage);
}

// A kind with a minimum room never grows a list up to that room, whether the list found no
// storage on the shelf or a short one, and a copy gets the room too.
TEST(ShelvedListTest, AListWithAMinimumRoomFillsThatFarWithoutGrowing) {
    using List = ShelvedList<int, struct RoomyLists, 16>;
    // Pushes exactly the minimum room of 16. A pointer that is null at first or changes on the way
    // means the list had to grow.
    auto fill = [](List& list) {
        const int* storage = list.data();
        for (int i = 0; i < 16; ++i) list.push_back(i);
        return storage != nullptr && list.data() == storage;
    };
    ASSERT_EQ(List::Waiting(), 0u);
    List bare;
    EXPECT_TRUE(fill(bare)) << "made while the shelf was empty";
    {
        List shrunk;
        std::vector<int> one{7};
        // The swap leaves the list with storage for about one int, which then goes to the shelf in
        // place of its own room for 16.
        static_cast<std::vector<int>&>(shrunk).swap(one);
    }
    ASSERT_EQ(List::Waiting(), 1u);
    List fromShelf;
    EXPECT_EQ(List::Waiting(), 0u);
    EXPECT_TRUE(fromShelf.empty());
    EXPECT_TRUE(fill(fromShelf)) << "made from a short storage";
    const List source;
    // Copying an empty vector brings no capacity along, so the room for 16 has to come from the
    // copy constructor's MakeRoom.
    List copy(source);
    EXPECT_TRUE(fill(copy));
}

}  // namespace
}  // namespace naval
