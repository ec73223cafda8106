#include "grid_model.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace mireva {

namespace {

// A cell's value and look: equal keys show the same text in the same font.
struct ShownKey {
    quint64 value = 0;
    quint16 attr = 0;
    bool operator==(const ShownKey &) const = default;
};

size_t qHash(const ShownKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.value, key.attr);
}

} // namespace

int GridModel::widestShownText(int col, const MeasureText &measure) const
{
    if (col < 0 || col >= m_cols)
        return -1;
    QHash<ShownKey, int> measured; // -1: shows nothing
    ShownKey above;                // the cell measured last, mostly the one above
    bool any = false;
    int widest = -1;
    for (int r = 0; r < m_rows; ++r) {
        const quint16 a = attr(r, col);
        const CellKind kind = kindOf(a);
        if (kind == CellKind::Empty)
            continue;
        const Value &v = value(r, col);
        // A stored text is the same whether or not cells share it.
        const ShownKey key{kind == CellKind::Number
                               ? std::bit_cast<quint64>(v.number)
                               : quint64(v.text.offset) << 32 |
                                     (v.text.length & ~TextArena::Slot::kShared),
                           a};
        if (any && key == above)
            continue;
        const QRect block = mergedBlock(r, col);
        if (block.width() > 1 || block.top() != r)
            continue;
        any = true;
        above = key;
        auto it = measured.constFind(key);
        if (it == measured.cend()) {
            const QString text = displayText(r, col);
            it = measured.insert(key, text.isEmpty() ? -1 : measure(text, cellFont(r, col)));
        }
        widest = std::max(widest, *it);
    }
    return widest;
}

} // namespace mireva
