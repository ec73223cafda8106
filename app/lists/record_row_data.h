#pragma once

#include "grid/grid.h"
#include "lists/list_cells.h"

#include <QMetaType>
#include <QVariant>

#include <optional>

namespace mireva {

// The data of type T that a list keeps with a record row; nullopt for any other row (caption,
// totals, -1, a list without data) and for a row that carries no T.
template <typename T> std::optional<T> recordRowData(const Grid &grid, int row)
{
    if (!isRecordRow(grid, row))
        return std::nullopt;
    const QVariant data = grid.RowGetData(row);
    if (data.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return data.value<T>();
}

} // namespace mireva
