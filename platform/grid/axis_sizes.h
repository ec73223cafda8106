#pragma once

#include <QtGlobal>
#include <vector>

namespace mireva {

// Sizes of the rows or the columns of a grid: one default size plus the sizes set one by one.
// Positions are cached as running sums, so finding the row under a point stays cheap with
// hundreds of thousands of rows.
class AxisSizes {
public:
    explicit AxisSizes(int defaultSize) : m_default(defaultSize) {}

    int count() const { return m_count; }
    // New items take the default size; removed items forget their sizes.
    void setCount(int count);
    void remove(int index);

    int defaultSize() const { return m_default; }
    // Items without a size of their own follow the default.
    void setDefaultSize(int size);

    // 0 outside the range.
    int size(int index) const;
    void setSize(int index, int size);

    // Start of the item, for 0 <= index <= count (count gives the total).
    qint64 position(int index) const;
    qint64 total() const { return position(m_count); }
    // The item whose extent holds pos (items of size 0 never do), or -1.
    int indexAt(qint64 pos) const;

private:
    void ensurePrefix() const;

    int m_count = 0;
    int m_default;
    // Empty while every item has the default size; else one entry per item, -1 for the default.
    std::vector<int> m_sizes;
    mutable std::vector<qint64> m_prefix;
    mutable bool m_prefixValid = false;
};

} // namespace mireva
