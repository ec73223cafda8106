/*
 * Keeps the sizes of items in a row and converts between an index and a position. While no item
 * has a size of its own, positions are a plain multiplication. Otherwise a change just marks the
 * running sums stale, and the next lookup rebuilds them in one pass, however many changes came
 * before.
 */
#include "axis_sizes.h"

#include <algorithm>

namespace mireva {

void AxisSizes::setCount(int count)
{
    count = std::max(0, count);
    m_count = count;
    if (!m_sizes.empty() && std::size_t(count) == m_sizes.size() + 1)
        m_sizes.push_back(-1); // a row added by a fill, without resize()'s general insert
    else if (!m_sizes.empty())
        m_sizes.resize(std::size_t(count), -1);
    m_prefixValid = false;
}

void AxisSizes::remove(int index)
{
    if (index < 0 || index >= m_count)
        return;
    if (!m_sizes.empty())
        m_sizes.erase(m_sizes.begin() + index);
    --m_count;
    m_prefixValid = false;
}

void AxisSizes::setDefaultSize(int size)
{
    m_default = std::max(0, size);
    m_prefixValid = false;
}

int AxisSizes::size(int index) const
{
    if (index < 0 || index >= m_count)
        return 0;
    if (m_sizes.empty() || m_sizes[std::size_t(index)] < 0)
        return m_default;
    return m_sizes[std::size_t(index)];
}

void AxisSizes::setSize(int index, int size)
{
    if (index < 0 || index >= m_count)
        return;
    size = std::max(0, size);
    if (m_sizes.empty()) {
        if (size == m_default)
            return;
        // The first size that differs from the default creates an entry for every item; the others
        // get -1, so they still follow a later change of the default.
        m_sizes.assign(std::size_t(m_count), -1);
    }
    m_sizes[std::size_t(index)] = size;
    m_prefixValid = false;
}

void AxisSizes::ensurePrefix() const
{
    if (m_prefixValid)
        return;
    // One entry more than there are items: sizes 20, 30, 10 give 0, 20, 50, 60, the last being the
    // total.
    m_prefix.resize(std::size_t(m_count) + 1);
    qint64 sum = 0;
    for (int i = 0; i < m_count; ++i) {
        m_prefix[std::size_t(i)] = sum;
        sum += size(i);
    }
    m_prefix[std::size_t(m_count)] = sum;
    m_prefixValid = true;
}

qint64 AxisSizes::position(int index) const
{
    index = std::clamp(index, 0, m_count);
    if (m_sizes.empty())
        return qint64(index) * m_default;
    ensurePrefix();
    return m_prefix[std::size_t(index)];
}

int AxisSizes::indexAt(qint64 pos) const
{
    if (pos < 0 || pos >= total())
        return -1;
    if (m_sizes.empty())
        return m_default > 0 ? int(pos / m_default) : -1;
    ensurePrefix();
    // The last start at or before pos; items of size 0 share their start with the next one.
    const auto it = std::upper_bound(m_prefix.begin(), m_prefix.end() - 1, pos);
    // Sizes 20, 0, 30 start at 0, 20, 20: pos 20 gives 3 - 1 = 2, passing over the empty item 1.
    return int(it - m_prefix.begin()) - 1;
}

} // namespace mireva
