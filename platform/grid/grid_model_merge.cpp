/*
 * Stores merged cells as groups of blocks that share the same top and bottom row, and keeps for
 * each row the ids of the groups that cover it. Within a group, a block one column wide in a low
 * column is a bit of a mask, and other blocks are spans. Merging grows the wanted rectangle until
 * it cuts no block, removes the blocks it swallowed and adds the result, so blocks do not overlap.
 * Lookups go from the row to its groups and then to the block over the column. Group id 0 means no
 * group, so entry 0 of the group table stays unused.
 */
#include "grid_model.h"

#include <algorithm>
#include <bit>

namespace mireva {

namespace {

// The bits of the columns left to right, both below 64.
quint64 columnBits(int left, int right)
{
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for 63. For left 2 and
    // right 4, upTo is 0b11111 and the result 0b11100.
    const quint64 upTo = right >= 63 ? ~quint64(0) : (quint64(1) << (right + 1)) - 1;
    return upTo & ~((quint64(1) << left) - 1);
}

} // namespace

// A row's head is 0 for no group, a plain group id for one, or kGroupList plus a list index for
// several. The visitor must not add or remove groups of this row, since it may be called while the
// list is being walked.
template <typename Visit> void GridModel::forGroupsOfRow(int row, Visit visit) const
{
    const Chunk &chunk = m_chunks[chunkOf(row)];
    if (!chunk.groups)
        return;
    const quint32 head = chunk.groups[indexInChunk(row)];
    if (head == 0)
        return;
    if ((head & kGroupList) == 0) {
        visit(head);
        return;
    }
    for (quint32 id : m_groupLists[head & ~kGroupList])
        visit(id);
}

// Calls visit(left, right) for the blocks that share a column with left..right, with their full
// extent, which may reach past it. The visitor must not change the group's spans.
template <typename Visit>
void GridModel::forBlocksOf(const MergeGroup &group, int left, int right, Visit visit)
{
    if (left < kMaskColumns) {
        // bits &= bits - 1 clears the lowest set bit, so the loop runs once per block found, not
        // once per column.
        for (quint64 bits = group.columns & columnBits(left, std::min(right, kMaskColumns - 1));
             bits != 0; bits &= bits - 1) {
            const int col = std::countr_zero(bits);
            visit(col, col);
        }
    }
    if (group.spans) {
        for (const Span &s : *group.spans) {
            if (s.left <= right && s.right >= left)
                visit(s.left, s.right);
        }
    }
}

// The id must not be in the row yet: nothing here looks for duplicates.
void GridModel::addGroupToRow(int row, quint32 id)
{
    Chunk &chunk = m_chunks[chunkOf(row)];
    if (!chunk.groups)
        chunk.groups = std::make_unique<quint32[]>(std::size_t(chunkRows()));
    quint32 &head = chunk.groups[indexInChunk(row)];
    if (head == 0) {
        head = id;
        return;
    }
    if ((head & kGroupList) == 0) {
        quint32 list;
        if (m_freeGroupLists.empty()) {
            list = quint32(m_groupLists.size());
            m_groupLists.emplace_back();
        } else {
            list = m_freeGroupLists.back();
            m_freeGroupLists.pop_back();
        }
        // The second group turns the head into a list: with head 5 and id 9, the list becomes {5,
        // 9}. The flag also keeps list index 0 from reading as "no group".
        m_groupLists[list].assign({head, id});
        head = kGroupList | list;
        return;
    }
    m_groupLists[head & ~kGroupList].push_back(id);
}

void GridModel::removeGroupFromRow(int row, quint32 id)
{
    Chunk &chunk = m_chunks[chunkOf(row)];
    if (!chunk.groups)
        return;
    quint32 &head = chunk.groups[indexInChunk(row)];
    if ((head & kGroupList) == 0) {
        if (head == id)
            head = 0;
        return;
    }
    const quint32 list = head & ~kGroupList;
    std::vector<quint32> &ids = m_groupLists[list];
    std::erase(ids, id);
    // A list of one goes back to a plain id in the head, and its slot can serve another row. The
    // remaining id has to be read before the clear.
    if (ids.size() <= 1) {
        head = ids.empty() ? 0 : ids.front();
        ids.clear();
        m_freeGroupLists.push_back(list);
    }
}

// Expects a rectangle inside the grid whose cells no other block holds; mergeCells() removes the
// touched blocks first.
void GridModel::addBlock(const Rect &b)
{
    // A block joins the group of its rows when there is one.
    quint32 id = 0;
    // Looking at the top row is enough, as a group is listed in each of its rows.
    forGroupsOfRow(b.top, [&](quint32 g) {
        if (m_groups[g].top == b.top && m_groups[g].bottom == b.bottom)
            id = g;
    });
    if (id == 0) {
        if (m_freeGroups.empty()) {
            id = quint32(m_groups.size());
            m_groups.emplace_back();
        } else {
            id = m_freeGroups.back();
            m_freeGroups.pop_back();
        }
        m_groups[id].top = b.top;
        m_groups[id].bottom = b.bottom;
        for (int r = b.top; r <= b.bottom; ++r)
            addGroupToRow(r, id);
    }
    // Taken only now, because emplace_back() above may move the groups.
    MergeGroup &g = m_groups[id];
    if (b.left == b.right && b.left < kMaskColumns) {
        g.columns |= quint64(1) << b.left;
        return;
    }
    if (!g.spans)
        g.spans = std::make_unique<std::vector<Span>>();
    g.spans->push_back(Span{b.left, b.right});
}

// Sorts blocks into mask and spans by the same test as addBlock(), so both must change together.
// The id may be free for reuse afterwards.
void GridModel::removeBlock(quint32 id, int left, int right)
{
    MergeGroup &g = m_groups[id];
    if (left == right && left < kMaskColumns)
        g.columns &= ~(quint64(1) << left);
    else if (g.spans)
        std::erase_if(*g.spans, [&](const Span &s) { return s.left == left && s.right == right; });
    if (g.empty())
        freeGroup(id);
}

void GridModel::freeGroup(quint32 id)
{
    const MergeGroup &g = m_groups[id];
    // Rows past the present row count have no entry to clear, so the range is cut to the grid.
    for (int r = std::max(g.top, 0); r <= std::min(g.bottom, m_rows - 1); ++r)
        removeGroupFromRow(r, id);
    m_groups[id] = MergeGroup{};
    m_freeGroups.push_back(id);
}

// Rebuilds the row heads, lists and free ids from the groups alone. Live groups keep their ids,
// but their rows must already lie inside the grid.
void GridModel::relistGroups()
{
    for (Chunk &chunk : m_chunks)
        chunk.groups.reset();
    m_groupLists.clear();
    m_freeGroupLists.clear();
    m_freeGroups.clear();
    for (quint32 id = 1; id < m_groups.size(); ++id) {
        const MergeGroup &g = m_groups[id];
        if (!g.live() || g.empty()) {
            m_groups[id] = MergeGroup{};
            m_freeGroups.push_back(id);
            continue;
        }
        for (int r = g.top; r <= g.bottom; ++r)
            addGroupToRow(r, id);
    }
}

// Corners may come in any order, and the part outside the grid is cut off. A rectangle that ends
// as a single cell changes nothing.
void GridModel::mergeCells(int row1, int col1, int row2, int col2)
{
    Rect b{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    if (b.bottom < 0 || b.right < 0 || b.top >= m_rows || b.left >= m_cols)
        return;
    b.top = std::max(b.top, 0);
    b.left = std::max(b.left, 0);
    b.bottom = std::min(b.bottom, m_rows - 1);
    b.right = std::min(b.right, m_cols - 1);
    if (extendColumnBlock(b))
        return;

    // Grow the rectangle over every block it touches until it holds them whole.
    std::vector<TouchedBlock> &touched = m_touchedBlocks;
    // Merging rows 1 to 2 of column 1 over a block at rows 2 to 4, columns 1 to 2, grows to rows 1
    // to 4, columns 1 to 2. Another pass is then needed, since the new cells may touch further
    // blocks. The last pass grows nothing, so its list is complete.
    for (bool grew = true; grew;) {
        grew = false;
        touched.clear();
        for (int r = b.top; r <= b.bottom; ++r) {
            forGroupsOfRow(r, [&](quint32 id) {
                const MergeGroup &g = m_groups[id];
                forBlocksOf(g, b.left, b.right, [&](int left, int right) {
                    if (g.top < b.top || left < b.left || g.bottom > b.bottom || right > b.right) {
                        b = {std::min(b.top, g.top), std::min(b.left, left),
                             std::max(b.bottom, g.bottom), std::max(b.right, right)};
                        grew = true;
                    }
                    const TouchedBlock t{id, left, right};
                    // A block turns up once for each row it covers, but is to be removed once.
                    if (std::find(touched.begin(), touched.end(), t) == touched.end())
                        touched.push_back(t);
                });
            });
        }
    }
    if (b.top == b.bottom && b.left == b.right)
        return;
    // Removal waits until the walk over the rows is done, as it changes the lists being walked. No
    // group is created in this loop, so a freed id cannot come to mean another group midway.
    for (const TouchedBlock &t : touched)
        removeBlock(t.group, t.left, t.right);
    addBlock(b);
    changed(Change::Cells);
}

// Returns false with nothing changed when the case does not fit, and mergeCells() then takes the
// general way.
bool GridModel::extendColumnBlock(const Rect &b)
{
    // The common case of a fill: a cell and the one below it, in a column below 64, where the
    // upper one is alone or ends a block of its column and the lower one is alone.
    if (b.left != b.right || b.left >= kMaskColumns || b.bottom != b.top + 1)
        return false;
    const quint64 bit = quint64(1) << b.left;
    bool blocked = false;
    forGroupsOfRow(b.bottom, [&](quint32 id) {
        forBlocksOf(m_groups[id], b.left, b.left, [&](int, int) { blocked = true; });
    });
    quint32 upper = 0;
    forGroupsOfRow(b.top, [&](quint32 id) {
        const MergeGroup &g = m_groups[id];
        if ((g.columns & bit) != 0 && g.bottom == b.top)
            upper = id;
        else
            forBlocksOf(g, b.left, b.left, [&](int, int) { blocked = true; });
    });
    if (blocked)
        return false;
    Rect grown = b;
    if (upper != 0) {
        // Read before removeBlock(), which may free the group. If rows 4 to 7 are merged, joining
        // 7 and 8 moves the column to a group of rows 4 to 8.
        grown.top = m_groups[upper].top;
        removeBlock(upper, b.left, b.left);
    }
    addBlock(grown);
    changed(Change::Cells);
    return true;
}

// Merges, for each set bit, that column's cell in the row with the one above it.
void GridModel::mergeWithRowAbove(int row, quint64 columns)
{
    if (row < 1 || row >= m_rows)
        return;
    if (m_cols < kMaskColumns)
        columns &= columnBits(0, m_cols - 1);
    if (columns == 0)
        return;
    // The common cases, where the row holds no block yet: the row above holds none either, so
    // the two rows make a new group; or the columns are the whole of a group that ends on the
    // row above, so the group grows by the row.
    quint32 upper = 0;
    bool aboveFree = true;
    forGroupsOfRow(row - 1, [&](quint32 id) {
        const MergeGroup &g = m_groups[id];
        aboveFree = false;
        if (g.bottom == row - 1 && g.columns == columns && (!g.spans || g.spans->empty()))
            upper = id;
    });
    bool rowFree = true;
    forGroupsOfRow(row, [&](quint32) { rowFree = false; });
    if (rowFree && aboveFree) {
        const int bit = std::countr_zero(columns);
        // One block creates the group and enters it in both rows; the mask then takes all columns
        // at once. The row was free, so this is its only group.
        addBlock(Rect{row - 1, bit, row, bit});
        forGroupsOfRow(row, [&](quint32 id) { m_groups[id].columns = columns; });
        changed(Change::Cells);
        return;
    }
    // No other group can already have these rows, because it would cover the row, which is free.
    if (rowFree && upper != 0) {
        m_groups[upper].bottom = row;
        addGroupToRow(row, upper);
        changed(Change::Cells);
        return;
    }
    for (quint64 bits = columns; bits != 0; bits &= bits - 1) {
        const int col = std::countr_zero(bits);
        mergeCells(row - 1, col, row, col);
    }
}

// An unmerged cell gives its own 1 by 1 block, a cell outside the grid a null rectangle. Columns
// are x and rows are y.
QRect GridModel::mergedBlock(int row, int col) const
{
    if (!contains(row, col))
        return {};
    QRect block(col, row, 1, 1);
    forGroupsOfRow(row, [&](quint32 id) {
        const MergeGroup &g = m_groups[id];
        forBlocksOf(g, col, col, [&](int left, int right) {
            block = QRect(QPoint(left, g.top), QPoint(right, g.bottom));
        });
    });
    return block;
}

bool GridModel::isMerged(int row, int col) const
{
    return contains(row, col) && mergedBlock(row, col).size() != QSize(1, 1);
}

void GridModel::clearMerges()
{
    m_groups.clear();
    // Puts back the unused entry 0, so that the next new group gets id 1.
    m_groups.emplace_back();
    relistGroups();
    changed(Change::Cells);
}

// Blocks that reach past the grid go whole; they are not trimmed to fit.
void GridModel::dropBlocksOutside()
{
    bool dropped = false;
    for (MergeGroup &g : m_groups) {
        if (!g.live())
            continue;
        if (g.bottom >= m_rows) {
            g = MergeGroup{};
            dropped = true;
            continue;
        }
        // With 10 columns, a bit from 10 upwards is outside. The first test also keeps the shift
        // below 64.
        if (m_cols < kMaskColumns && (g.columns >> m_cols) != 0) {
            g.columns &= m_cols > 0 ? columnBits(0, m_cols - 1) : 0;
            dropped = true;
        }
        if (g.spans && std::erase_if(*g.spans, [&](const Span &s) { return s.right >= m_cols; }))
            dropped = true;
    }
    // Row heads still name the dropped groups until this rebuild, which also frees groups left
    // without blocks.
    if (dropped)
        relistGroups();
}

} // namespace mireva
