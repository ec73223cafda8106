/*
 * Checks how item sizes along one axis turn into start positions and back into indexes, with a
 * default size for items that have none of their own.
 */
#include "grid/axis_sizes.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(AxisSizes, FindsTheItemUnderAPosition)
{
    AxisSizes sizes(20);
    sizes.setCount(6);
    // Items 0 and 1 both start at 0, and position 0 must find item 1, since an item without width
    // covers no position.
    sizes.setSize(0, 0); // a hidden item, like the sales list's ID column
    sizes.setSize(3, 50);
    // Starts: 0 0 20 40 90 110, total 130.
    const struct {
        qint64 pos;
        int index;
    } cases[] = {{-1, -1}, {0, 1},  {19, 1}, {20, 2},  {39, 2},
                 {40, 3},  {89, 3}, {90, 4}, {129, 5}, {130, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(sizes.indexAt(c.pos), c.index) << c.pos;
    EXPECT_EQ(sizes.position(4), 90);
    EXPECT_EQ(sizes.total(), 130);
}

TEST(AxisSizes, UniformSizesNeedNoTable)
{
    AxisSizes sizes(25);
    sizes.setCount(200000);
    EXPECT_EQ(sizes.indexAt(25 * 150000 + 3), 150000);
    EXPECT_EQ(sizes.total(), qint64(25) * 200000);
    sizes.setDefaultSize(10);
    EXPECT_EQ(sizes.position(7), 70);
}

TEST(AxisSizes, RemovedItemsForgetTheirSizes)
{
    AxisSizes sizes(20);
    sizes.setCount(4);
    sizes.setSize(1, 5);
    sizes.setSize(3, 7);
    // Later items move down with their sizes: the 7 set on item 3 is now on item 2.
    sizes.remove(1);
    EXPECT_EQ(sizes.size(1), 20);
    EXPECT_EQ(sizes.size(2), 7);
    // Shrinking drops that 7, so the items added back get the default 20.
    sizes.setCount(2);
    sizes.setCount(4);
    EXPECT_EQ(sizes.size(2), 20);
    EXPECT_EQ(sizes.size(3), 20);
    EXPECT_EQ(sizes.size(4), 0);
    EXPECT_EQ(sizes.size(-1), 0);
}
