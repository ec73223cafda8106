#include "grid_model.h"

#include <algorithm>

namespace mireva {

void GridModel::mergeCells(int row1, int col1, int row2, int col2)
{
    Block b{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    if (b.bottom < 0 || b.right < 0 || b.top >= m_rows || b.left >= m_cols)
        return;
    b.top = std::max(b.top, 0);
    b.left = std::max(b.left, 0);
    b.bottom = std::min(b.bottom, m_rows - 1);
    b.right = std::min(b.right, m_cols - 1);

    if (extendColumnBlock(b))
        return;

    // Grow the rectangle over every block it touches until it holds them whole. Within a
    // column the scan jumps over each block it meets, so extending a long chain stays cheap.
    std::vector<quint32> &touched = m_touchedBlocks;
    for (bool grew = true; grew;) {
        grew = false;
        touched.clear();
        for (int c = b.left; c <= b.right; ++c) {
            for (int r = b.top; r <= b.bottom; ++r) {
                const quint32 id = cell(r, c).merge;
                if (id == 0)
                    continue;
                const Block &o = m_blocks[id];
                if (o.top < b.top || o.left < b.left || o.bottom > b.bottom || o.right > b.right) {
                    b = {std::min(b.top, o.top), std::min(b.left, o.left),
                         std::max(b.bottom, o.bottom), std::max(b.right, o.right)};
                    grew = true;
                }
                if (std::find(touched.begin(), touched.end(), id) == touched.end())
                    touched.push_back(id);
                r = o.bottom;
            }
        }
    }
    if (b.top == b.bottom && b.left == b.right)
        return;

    // Keep the largest block's id, so its cells need no relabelling.
    quint32 keep = 0;
    auto area = [](const Block &x) {
        return qint64(x.bottom - x.top + 1) * qint64(x.right - x.left + 1);
    };
    for (quint32 id : touched) {
        if (keep == 0 || area(m_blocks[id]) > area(m_blocks[keep]))
            keep = id;
    }
    Block labelled;
    if (keep == 0) {
        keep = newBlock(b);
    } else {
        labelled = m_blocks[keep];
        for (quint32 id : touched) {
            if (id != keep) {
                m_blocks[id] = Block{};
                m_freeBlocks.push_back(id);
            }
        }
        m_blocks[keep] = b;
    }
    for (int c = b.left; c <= b.right; ++c) {
        for (int r = b.top; r <= b.bottom; ++r) {
            if (labelled.contains(r, c)) {
                r = labelled.bottom;
                continue;
            }
            cell(r, c).merge = keep;
        }
    }
    changed(Change::Cells);
}

bool GridModel::extendColumnBlock(const Block &b)
{
    // The common case of a fill: a block of one column grows by the row below it.
    if (b.left != b.right || b.bottom != b.top + 1)
        return false;
    Cell &upper = cell(b.top, b.left);
    Cell &lower = cell(b.bottom, b.left);
    if (lower.merge != 0)
        return false;
    if (upper.merge == 0) {
        upper.merge = lower.merge = newBlock(b);
    } else {
        Block &block = m_blocks[upper.merge];
        if (block.left != b.left || block.right != b.left || block.bottom != b.top)
            return false;
        block.bottom = b.bottom;
        lower.merge = upper.merge;
    }
    changed(Change::Cells);
    return true;
}

QRect GridModel::mergedBlock(int row, int col) const
{
    if (!contains(row, col))
        return {};
    const quint32 id = cell(row, col).merge;
    if (id == 0)
        return QRect(col, row, 1, 1);
    const Block &b = m_blocks[id];
    return QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
}

bool GridModel::isMerged(int row, int col) const
{
    return contains(row, col) && cell(row, col).merge != 0;
}

void GridModel::clearMerges()
{
    forEachCell([](Cell &c) { c.merge = 0; });
    m_blocks.assign(1, Block{});
    m_freeBlocks.clear();
    changed(Change::Cells);
}

quint32 GridModel::newBlock(const Block &block)
{
    if (!m_freeBlocks.empty()) {
        const quint32 id = m_freeBlocks.back();
        m_freeBlocks.pop_back();
        m_blocks[id] = block;
        return id;
    }
    m_blocks.push_back(block);
    return quint32(m_blocks.size() - 1);
}

void GridModel::unmerge(quint32 id)
{
    const Block b = m_blocks[id];
    for (int r = std::max(b.top, 0); r <= std::min(b.bottom, m_rows - 1); ++r) {
        for (int c = std::max(b.left, 0); c <= std::min(b.right, m_cols - 1); ++c) {
            if (cell(r, c).merge == id)
                cell(r, c).merge = 0;
        }
    }
    m_blocks[id] = Block{};
    m_freeBlocks.push_back(id);
}

void GridModel::dropBlocksOutside()
{
    for (quint32 id = 1; id < m_blocks.size(); ++id) {
        const Block &b = m_blocks[id];
        if (b.live() && (b.bottom >= m_rows || b.right >= m_cols))
            unmerge(id);
    }
}

} // namespace mireva
