/*
 * Stores the cells as a list of type code, row, column and record, closed by an end code. The
 * writer leaves out cells outside the grid and ordinary cells with nothing to store. The reader
 * starts from freshCell, lets the record change it, and also collects merge masters and formula
 * positions.
 */
#include "griddoc/cell_section.h"

#include "griddoc/cell_records.h"
#include "griddoc/version.h"

namespace mireva::griddoc {

namespace {
// Lies above the highest type code, 12. The reader takes this or anything larger as the end, while
// 13 to 1023 raise FormatError.
constexpr std::uint32_t kEndOfCells = 1024;
} // namespace

void writeCells(ByteWriter &w, const Document &doc, ElementBudget &budget)
{
    for (const auto &[pos, cell] : doc.cells) {
        // Cells come sorted by row, so no later one can fit; a column outside the grid only rules
        // out that cell.
        if (pos.row >= doc.rows)
            break;
        if (pos.column >= doc.columns)
            continue;
        const RecordKind<Cell> *kind = cellRecordFor(cell.kind);
        if (!kind)
            throw WriteError("cell kind cannot be written");
        RecordContext c = cellContext(doc, pos);
        // Other kinds are written even without items, because their type code must survive.
        if (declaredSize(*kind, cell, c) == 0 && cell.kind == CellKind::Ordinary)
            continue;
        budget.takeCell();
        w.u32(static_cast<std::uint32_t>(cell.kind));
        w.u32(pos.row);
        w.u32(pos.column);
        writeRecord(w, *kind, cell, c);
    }
    w.u32(kEndOfCells);
}

namespace {

// The kind that a type code puts at a position; code 8 leaves the ordinary cell.
CellKind kindOfCode(std::uint32_t code)
{
    if (code == 8)
        return CellKind::Ordinary;
    if (code > 12)
        throw FormatError("unknown cell type");
    return static_cast<CellKind>(code);
}

} // namespace

int readCells(ByteReader &r, Document &doc, std::string_view version, ElementBudget &budget)
{
    doc.cells.clear();
    bool buttonHasCellParent = isVersionNewer(version, "03.81");
    bool operandFlags = isVersionNewer(version, "03.91");
    bool first = true;
    CellPosition previous;
    for (;;) {
        std::uint32_t code = r.u32();
        if (code >= kEndOfCells)
            return 1;
        CellPosition pos{r.u32(), 0};
        pos.column = r.u32();
        // Positions must rise strictly, which also rejects duplicates and suits the end hint
        // below. The first entry is exempt because previous starts as (0,0), which would refuse a
        // cell at (0,0).
        if (pos.row >= doc.rows || pos.column >= doc.columns || (!first && !(previous < pos)))
            throw FormatError("cell entry out of order or outside the grid");
        CellKind kind = kindOfCode(code);
        budget.takeCell();

        Cell cell = freshCell(doc, pos.row, pos.column);
        cell.kind = kind;
        // Set before reading, as the older button record has no position items.
        if (kind == CellKind::Button) {
            cell.buttonRow = static_cast<std::int32_t>(pos.row);
            cell.buttonColumn = static_cast<std::int32_t>(pos.column);
        }
        RecordContext c = cellContext(doc, pos);
        c.mergeMasters = &doc.mergeMasters;
        c.buttonHasCellParent = buttonHasCellParent;
        c.operandFlags = operandFlags;
        c.budget = &budget;
        readCounted(r, *cellRecordFor(kind, buttonHasCellParent), cell, c, nullptr);
        doc.cells.emplace_hint(doc.cells.end(), pos, std::move(cell));
        if (kind == CellKind::Formula)
            doc.formulaCells.push_back(pos);
        previous = pos;
        first = false;
    }
}

} // namespace mireva::griddoc
