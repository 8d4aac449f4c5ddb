// The store grid's arithmetic: cells per column counts, the categories of the
// tabs, the scroll view's padding by rows, and the composition tree's line
// offsets by the number of parts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/economy/ItemBase.h"
#include "ui/battle/store/CompositeRectMediator.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/VerticalScrollRect.h"

namespace naval {
namespace {

// The three sizes are the filled lengths of the three columns. The longest sets the row count, and
// the rightmost column of that length ends the last row: 2,3,3 fills three whole rows, while 0,2,1
// stops at the second cell of row two, 3 * 2 - 1 = 5.
TEST(StoreLayoutTest, CellCountEndsTheLastRowAtItsLastFilledColumn) {
    struct Case {
        size_t n1, n2, n3;
        int cells;
    };
    // The case 4,2,4 is a tie between the first and third columns; the third decides, so the
    // result is 12 and not 10.
    for (const Case& c : std::vector<Case>{{2, 3, 3, 9},
                                           {3, 1, 0, 7},
                                           {0, 0, 0, 0},
                                           {1, 1, 1, 3},
                                           {0, 0, 2, 6},
                                           {0, 2, 1, 5},
                                           {4, 2, 4, 12}}) {
        SCOPED_TRACE(testing::Message() << c.n1 << "," << c.n2 << "," << c.n3);
        EXPECT_EQ(StoreMediator::CellCount(c.n1, c.n2, c.n3), c.cells);
    }
}

// Price -1 takes an item out of its category, while 0 is still a price: of the weapons 1, 3 and 5,
// only 3 is dropped.
TEST(StoreLayoutTest, CategoriesKeepTableOrderAndDropItemsNotSold) {
    std::vector<std::unique_ptr<ItemBase>> owned;
    // Each item lives in its own allocation, so the returned pointer stays good when the vector of
    // owners grows.
    const auto make = [&](int id, ItemType_Enum type, int price) {
        auto item = std::make_unique<ItemBase>();
        item->ItemID = id;
        item->ItemType = type;
        item->Price = FInt(price);
        owned.push_back(std::move(item));
        return owned.back().get();
    };
    const std::vector<const ItemBase*> all = {
        make(1, ItemType_Enum::Weapon, 300), make(2, ItemType_Enum::Prop, 200),
        make(3, ItemType_Enum::Weapon, -1),  make(4, ItemType_Enum::Ship, 1500),
        make(5, ItemType_Enum::Weapon, 0),   make(6, ItemType_Enum::Sail, -1)};
    const auto ids = [](const std::vector<const ItemBase*>& items) {
        std::vector<int> out;
        for (const ItemBase* i : items) out.push_back(i->ItemID);
        return out;
    };
    EXPECT_EQ(ids(StoreMediator::Category(all, ItemType_Enum::Weapon)), (std::vector<int>{1, 5}));
    EXPECT_EQ(ids(StoreMediator::Category(all, ItemType_Enum::Ship)), (std::vector<int>{4}));
    // The two empty results differ in cause: the only Sail item has price -1, and no Equip item
    // exists at all.
    EXPECT_TRUE(StoreMediator::Category(all, ItemType_Enum::Sail).empty());
    EXPECT_TRUE(StoreMediator::Category(all, ItemType_Enum::Equip).empty());
}

// Rows are cells divided by three, rounded up, and at least one, so 4 cells make 2 rows.
// Neighbouring row counts can share a padding, as 1 and 2 do with -345 and 4 and 5 with 30; 7 rows
// still get the 0 of 6.
TEST(StoreLayoutTest, TopPaddingByRowCount) {
    const std::vector<int> offsets = VerticalScrollRect().topOffsets;
    struct Case {
        int views, rows, top;
    };
    // An empty grid counts as one row.
    for (const Case& c : std::vector<Case>{{0, 1, -345},
                                           {1, 1, -345},
                                           {3, 1, -345},
                                           {4, 2, -345},
                                           {9, 3, -150},
                                           {12, 4, 30},
                                           {15, 5, 30},
                                           {18, 6, 0},
                                           {21, 7, 0}}) {
        SCOPED_TRACE(c.views);
        const int rows = VerticalScrollRect::Rows(c.views, 3);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(VerticalScrollRect::TopPadding(offsets, rows), c.top);
    }
}

// One part needs no sideways shift. Two parts are shifted by 50 and -50, mirror images of each
// other.
TEST(StoreLayoutTest, TreeLineOffsetsByTheNumberOfParts) {
    using O = CompositeRectMediator::LineOffsets;
    const O one = CompositeRectMediator::OffsetsFor(1);
    EXPECT_EQ(one.root, (Vector3{0, 70, 0}));
    EXPECT_EQ(one.part, (Vector3{0, 70, 0}));
    EXPECT_EQ(one.firstShift, (Vector3{0, 0, 0}));
    const O two = CompositeRectMediator::OffsetsFor(2);
    EXPECT_EQ(two.root, (Vector3{35, 70, 0}));
    EXPECT_EQ(two.part, (Vector3{25, 70, 0}));
    EXPECT_EQ(two.firstShift, (Vector3{50, 0, 0}));
    EXPECT_EQ(two.otherShift, (Vector3{-50, 0, 0}));
    // Asked with 4 parts, this covers the counts above two: the root offset changes to 50,0,0
    // while the part offset stays that of two parts.
    const O three = CompositeRectMediator::OffsetsFor(4);
    EXPECT_EQ(three.root, (Vector3{50, 0, 0}));
    EXPECT_EQ(three.part, (Vector3{25, 70, 0}));
}

}  // namespace
}  // namespace naval
