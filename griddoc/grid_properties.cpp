/*
 * Walks the grid properties section in one fixed field order, with the Io type choosing whether a
 * pass measures, writes or reads. gridPropertiesSize makes the measuring pass, writeGridProperties
 * puts that result in front of the written section, and readGridProperties reads the section and
 * skips what the declared size holds beyond the counted bytes. visitGridProperties and its helpers
 * are shared by the three, so a change of order there changes the format for all of them.
 * SectionState carries the version, the element budget and the record context through the helpers.
 * Wherever bytes bypass the counting of io, the helper adds the amount itself or leaves it out on
 * purpose.
 */
#include "griddoc/grid_properties.h"

#include <cstring>

#include "griddoc/auxiliary_records.h"
#include "griddoc/binding_records.h"
#include "griddoc/cell_records.h"
#include "griddoc/password.h"
#include "griddoc/section_io.h"
#include "griddoc/version.h"

namespace mireva::griddoc {

namespace {

// The budget is held by reference, so the caller's ElementBudget must outlive the state. The
// version matters only when reading.
struct SectionState {
    std::string_view version;
    ElementBudget &budget;
    RecordContext records;
};

template <class Io> constexpr bool kReading = Io::mode == IoMode::Read;

template <class Io> constexpr bool kWriting = Io::mode == IoMode::Write;

// One size per column (or row): the writer always writes exactly `count` of them; the reader
// takes them only when the byte size covers them. `between` is the field between the byte size
// and the sizes, `after` the field after the sizes.
template <class Io, class List, class Between, class After>
void visitSizes(Io &io, List &sizes, std::uint32_t count, std::uint32_t fill, Between between,
                After after)
{
    if constexpr (kReading<Io>) {
        std::uint32_t bytes = 0;
        io.u32(bytes);
        between();
        // With 3 columns the sizes need 12 bytes. A byte size of 8 leaves the list as it was and
        // reads no sizes, so the next field is taken from right after `between`.
        if (bytes >= std::uint64_t{count} * 4) {
            // The bytes are asked for before the list is sized, so the allocation does not rest on
            // the size field alone.
            io.in.need(std::uint64_t{count} * 4);
            sizes.assign(count, 0);
            for (auto &v : sizes)
                io.u32(v);
        }
    } else {
        io.u32(std::uint32_t{count} * 4);
        between();
        // A list shorter than `count` is topped up with `fill`: two stored widths in a grid of
        // three columns give the third column the default width.
        for (std::uint32_t i = 0; i < count; ++i)
            io.u32(i < sizes.size() ? sizes[i] : fill);
    }
    after();
}

template <class Io, class Doc> void visitCellIds(Io &io, Doc &doc, SectionState &st)
{
    constexpr std::uint32_t kEntry = 40;
    if constexpr (kReading<Io>) {
        std::uint32_t total = 0, entry = 0;
        io.u32(total);
        io.u32(entry);
        // Both fields are consumed before this exit, which leaves the existing identifiers in
        // place. It also keeps a zero entry size away from the division below.
        if (total == 0 || entry == 0)
            return;
        // The column and the row take 4 bytes each, so a shorter entry could not hold them.
        if (entry < 8)
            throw FormatError("cell identifier entry too short");
        std::uint32_t n = total / entry;
        st.budget.take(n, entry, io.in.remaining());
        doc.cellIds.clear();
        doc.cellIds.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Each entry is parsed inside its own view, so the outer reader moves by the stored
            // entry size whatever the fields use. An entry of 24 bytes leaves 16 for the text; one
            // of 48 has its last 8 bytes passed over.
            ByteReader e(io.in.view(entry));
            CellIdentifier id;
            id.column = e.u32();
            id.row = e.u32();
            id.id = textUpToNul(e.view(std::min<std::uint64_t>(e.remaining(), 32)));
            doc.cellIds.push_back(std::move(id));
        }
        // The entries were taken from io.in directly, past the counting. Without this line
        // readGridProperties would skip them a second time.
        io.count(std::uint64_t{n} * entry);
    } else {
        st.budget.take(doc.cellIds.size());
        std::uint32_t total = dword(doc.cellIds.size() * kEntry), entry = kEntry;
        io.u32(total);
        io.u32(entry);
        for (const auto &id : doc.cellIds) {
            io.u32(id.column);
            io.u32(id.row);
            if constexpr (kWriting<Io>)
                ArrayCodec<32>::write(io.out, id.id);
            else
                io.count(32);
        }
    }
}

// A default cell: its size field, the field `between`, then its record (for `always` false,
// read only when the size is above 0). The section counts the record as the size value.
template <class Io, class Doc, class Between>
void visitDefaultCell(Io &io, Doc &doc, std::size_t index, bool always, Between between)
{
    auto &dc = doc.defaultCells[index];
    if constexpr (kReading<Io>) {
        std::uint32_t size = 0;
        io.u32(size);
        between();
        if (always || size > 0) {
            RecordContext c = defaultCellContext(doc, dc);
            // The record is read uncounted and the stored size is added instead, so the total
            // follows the size field even where the record takes a different number of bytes.
            io.uncounted([&] { readDefaultCell(io.in, dc, c, nullptr); });
            io.count(size);
        }
    } else {
        RecordContext c = defaultCellContext(doc, dc);
        // The size is worked out before anything is written because `between` separates it from
        // the record. The same context must serve both the measuring and the writing of the
        // record.
        std::uint32_t size = dword(defaultCellSize(dc, c));
        io.u32(size);
        between();
        if constexpr (kWriting<Io>)
            writeDefaultCell(io.out, dc, c);
        else
            io.count(size);
    }
}

template <class Io, class Doc> void visitTreeColumns(Io &io, Doc &doc, SectionState &st)
{
    if constexpr (kReading<Io>) {
        std::uint32_t n = 0;
        io.u32(n);
        // The smallest column is a lone size field of 0, hence 4 bytes as the minimum per element.
        st.budget.take(n, 4, io.in.remaining());
        io.uncounted([&] {
            for (std::uint32_t i = 0; i < n; ++i) {
                // A size of 0 means that no record follows. Any other value only signals presence;
                // it does not limit what readTreeColumn takes.
                if (io.in.u32() == 0)
                    continue;
                TreeColumn column;
                readTreeColumn(io.in, column);
                doc.treeColumns.push_back(std::move(column));
            }
        });
    } else {
        // Columns with an empty definition have no record to read back; they are left out.
        std::uint32_t n = 0;
        // The count must leave out the same columns as the writing loop below, or the reader would
        // look for records that are not there.
        for (const auto &column : doc.treeColumns)
            n += !column.definition.empty();
        st.budget.take(n);
        io.u32(n);
        // The measuring pass stops at the count field, because the column records are not part of
        // the declared size.
        if constexpr (kWriting<Io>) {
            for (const auto &column : doc.treeColumns) {
                if (column.definition.empty())
                    continue;
                io.out.u32(dword(treeColumnSize(column)));
                writeTreeColumn(io.out, column);
            }
        }
    }
}

template <class Io, class Doc> void visitColumnSort(Io &io, Doc &doc, SectionState &st)
{
    if constexpr (kReading<Io>) {
        // Clearing comes before the test for 0, so a section without sort entries also empties the
        // list.
        doc.columnSort.clear();
        std::uint32_t bytes = 0;
        io.u32(bytes);
        if (bytes == 0)
            return;
        std::uint32_t n = bytes / 8;
        st.budget.take(n, 8, io.in.remaining());
        // io.u32 would count each value, and the whole byte size is added afterwards; without
        // `uncounted` the entries would count twice. A byte size of 24 gives 3 entries.
        io.uncounted([&] {
            doc.columnSort.resize(n);
            for (auto &entry : doc.columnSort) {
                io.u32(entry.column);
                io.u32(entry.sortType);
            }
        });
        io.count(bytes);
    } else {
        st.budget.take(doc.columnSort.size());
        io.u32(dword(doc.columnSort.size() * 8));
        for (const auto &entry : doc.columnSort) {
            io.u32(entry.column);
            io.u32(entry.sortType);
        }
    }
}

// A size-prefixed list after its count field: present when the count is above 0; counted as
// the list's size.
template <class Io, class R>
void visitList(Io &io, std::vector<R> &list, const RecordKind<R> &kind, SectionState &st)
{
    // A mutable document selects this overload, so it serves reading; the const overload below
    // serves measuring and writing.
    std::uint32_t n = 0;
    io.u32(n);
    if (n > 0) {
        io.uncounted([&] { readList(io.in, kind, list, st.records); });
        // The size is recomputed from the list just read, with the same function that the writer
        // uses, and not taken from the bytes consumed.
        io.count(listSize(kind, list, st.records));
    }
}
template <class Io, class R>
void visitList(Io &io, const std::vector<R> &list, const RecordKind<R> &kind, SectionState &st)
{
    st.budget.take(list.size());
    io.u32(dword(list.size()));
    std::uint64_t size = listSize(kind, list, st.records);
    if constexpr (kWriting<Io>) {
        if (size > 0)
            writeList(io.out, kind, list, st.records);
    } else {
        io.count(size);
    }
}

template <class Io, class Doc> void visitDefaultSetting(Io &io, Doc &doc, SectionState &st)
{
    const auto &kind = defaultSettingRecord();
    if constexpr (kReading<Io>) {
        std::uint32_t size = 0;
        io.u32(size);
        // The record sets the fields it holds; the others keep the grid's values.
        if (size > 0) {
            io.uncounted([&] { readPlain(io.in, kind, doc.defaultSetting, st.records); });
            // This has to follow the read, since the size is computed from the setting as it now
            // stands and not from the stored `size`.
            io.count(declaredSize(kind, doc.defaultSetting, st.records));
        }
    } else {
        std::uint32_t size = dword(declaredSize(kind, doc.defaultSetting, st.records));
        io.u32(size);
        if constexpr (kWriting<Io>) {
            if (size > 0)
                writeRecord(io.out, kind, doc.defaultSetting, st.records);
        } else {
            io.count(size);
        }
    }
}

// Records after their count field, present when the count is above 0 (not counted).
template <class Io, class R>
void visitRecords(Io &io, std::vector<R> &list, const RecordKind<R> &kind, SectionState &st)
{
    // This reads from io.in directly, so nothing is counted.
    std::uint32_t n = io.in.u32();
    if (n > 0)
        readRecords(io.in, kind, list, n, st.records);
}
template <class Io, class R>
void visitRecords(Io &io, const std::vector<R> &list, const RecordKind<R> &kind, SectionState &st)
{
    st.budget.take(list.size());
    // The measuring pass adds nothing here, not even the count field.
    if constexpr (kWriting<Io>) {
        io.out.u32(dword(list.size()));
        writeRecords(io.out, kind, list, st.records);
    }
}

template <class Io, class Doc> void visitImages(Io &io, Doc &doc, SectionState &st)
{
    if constexpr (kReading<Io>) {
        std::uint32_t n = io.in.u32();
        if (n > 0) {
            readRecords(io.in, imageEntryRecord(), doc.images, n, st.records);
            // The next image id exists only behind a non-empty list. With a count of 0 the
            // document keeps its own value, and the writer below leaves the field out in the same
            // case.
            doc.nextImageId = io.in.u32();
        }
    } else {
        visitRecords(io, doc.images, imageEntryRecord(), st);
        if constexpr (kWriting<Io>) {
            if (!doc.images.empty())
                io.out.u32(doc.nextImageId);
        }
    }
}

template <class Io, class List> void visitObjects(Io &io, List &list, SectionState &st)
{
    if constexpr (kReading<Io>) {
        list.clear();
        std::uint32_t n = io.in.u32();
        // Each object is one 4-byte value, so a count of 100 needs 400 remaining bytes before the
        // list is resized.
        st.budget.take(n, 4, io.in.remaining());
        list.resize(n);
        for (auto &v : list)
            v = io.in.u32();
    } else {
        st.budget.take(list.size());
        io.u32(dword(list.size()));
        for (const auto &v : list)
            io.u32(v);
    }
}

// The section after its size field. Gives 1, or -2 when the password does not match.
template <class Io, class Doc> int visitGridProperties(Io &io, Doc &doc, SectionState &st)
{
    constexpr bool reading = kReading<Io>;
    std::array<std::uint8_t, kPasswordFieldBytes + 1> pwd{};
    if constexpr (!reading) {
        std::string digest = passwordDigest(doc.password);
        // A digest shorter than the field leaves zero bytes behind it, and these end the text when
        // the reader looks for the NUL.
        std::memcpy(pwd.data(), digest.data(), std::min(digest.size(), pwd.size()));
    }
    // The 64 password bytes are spread over the section in twelve pieces. Each starts where the
    // one before ended, from 0 to 4 through to 62 to 64, so a piece may not be dropped, resized or
    // moved alone.
    auto piece = [&](std::size_t from, std::size_t to) { io.raw(pwd.data() + from, to - from); };

    io.u32(doc.spare1);
    piece(0, 4);
    piece(4, 6);
    io.u32(doc.spare2);
    piece(6, 12);
    // The counts are checked before the document takes them.
    std::uint32_t rows = doc.rows, columns = doc.columns;
    io.u32(rows);
    io.u32(columns);
    // The check must come before visitSizes, which allocates by these counts. A grid of 5,000 x
    // 5,000 passes both single limits but is refused for its 25,000,000 positions.
    checkGridSize(rows, columns, !reading);
    if constexpr (reading) {
        doc.rows = rows;
        doc.columns = columns;
    }
    io.u32(doc.fixedRows);
    io.u32(doc.fixedColumns);
    const DefaultCell &ordinary = doc.defaultCells[kDefaultOrdinary];
    // The password piece follows the column widths, but for the rows it lies between the byte size
    // and the heights.
    visitSizes(
        io, doc.columnWidths, doc.columns, ordinary.width, [] {}, [&] { piece(12, 18); });
    visitSizes(
        io, doc.rowHeights, doc.rows, ordinary.height, [&] { piece(18, 26); }, [] {});
    visitCellIds(io, doc, st);
    piece(26, 34);
    io.u32(doc.optionA);
    io.u32(doc.optionB);
    io.u32(doc.rowResize);
    io.u32(doc.columnResize);
    io.u32(doc.dragAndDrop);
    io.u32(doc.allowDraw);
    // The stored value is consumed to keep the position in the stream, but a loaded document has
    // drawing switched on whatever it held.
    if constexpr (reading)
        doc.allowDraw = 1;
    io.u32(doc.lastSortFlag);
    io.u32(doc.optionC);
    io.u32(doc.defaultSetting.editable);
    visitDefaultCell(io, doc, kDefaultOrdinary, true, [] {});
    piece(34, 44);
    visitDefaultCell(io, doc, kDefaultFixedColumn, true, [&] { piece(44, 46); });
    piece(46, 54);
    visitDefaultCell(io, doc, kDefaultFixedRow, false, [&] { piece(54, 60); });
    visitDefaultCell(io, doc, kDefaultFixedBoth, false, [&] { piece(60, 62); });
    piece(62, 64);
    // The comparison waits for the last password piece. By then the fields above are already in
    // `doc`, so after -2 the document is partly filled.
    if constexpr (reading) {
        std::string stored = textUpToNul(std::span(pwd).first(kPasswordFieldBytes));
        // Thirteen verifiers of up to five digits can make 65 characters, one more than the field
        // holds, so both sides are compared at 64.
        std::string expected = passwordDigest(doc.password).substr(0, kPasswordFieldBytes);
        if (stored != expected)
            return -2;
    }
    visitTreeColumns(io, doc, st);
    for (auto &v : doc.options)
        io.u32(v);
    // A colour has 24 bits, so a larger value such as 0xFFFFFFFF is replaced by the system colour.
    // The options must have been read first.
    if constexpr (reading) {
        if (doc.options[option::kColourC] > 0xFFFFFF)
            doc.options[option::kColourC] = doc.system.window;
        if (doc.options[option::kColourD] > 0xFFFFFF)
            doc.options[option::kColourD] = doc.system.windowText;
    }
    visitColumnSort(io, doc, st);

    // Measuring and writing include every gated field. On reading, a document of version 03.51 has
    // the bindings behind the 03.41 gate but not the formula names, since the version must be
    // strictly newer.
    auto newer = [&](std::string_view v) { return !reading || isVersionNewer(st.version, v); };
    if (newer("03.41")) {
        io.u16(doc.rowRefFlags);
        io.u16(doc.columnRefFlags);
        io.u16(doc.wordOption);
        visitList(io, doc.binds, bindRecord(), st);
        visitList(io, doc.connections, connectionRecord(), st);
        visitDefaultSetting(io, doc, st);
    }
    // From here on the bytes are moved but not counted, which keeps them out of the declared size
    // in all three passes.
    io.uncounted([&] {
        if (newer("03.51")) {
            visitRecords(io, doc.functions, functionNameRecord(), st);
            visitRecords(io, doc.constants, constantNameRecord(), st);
        }
        if (newer("03.61"))
            visitImages(io, doc, st);
        if (newer("03.71")) {
            visitObjects(io, doc.rowObjects, st);
            visitObjects(io, doc.columnObjects, st);
            for (auto &v : doc.freeze)
                io.u32(v);
            io.u8(doc.enterDirection);
            io.u8(doc.selectionBoxLineWidth);
            io.u8(doc.byteOption);
            io.u32(doc.allowCopy);
            io.u32(doc.allowCut);
            io.u32(doc.allowPaste);
        }
        if (newer("04.01"))
            io.u32(doc.allowAutoSizeRow);
        if (newer("04.02"))
            io.u32(doc.optionP);
    });
    return 1;
}

// The version stays empty because the gates do not consult it outside reading. The record context
// points into `doc`, which must outlive the state.
SectionState writeState(const Document &doc, ElementBudget &budget)
{
    SectionState st{{}, budget, {}};
    st.records.system = &doc.system;
    return st;
}

} // namespace

std::uint64_t gridPropertiesSize(const Document &doc)
{
    // A writing budget refuses no list, so measuring does not fail over a number of elements.
    ElementBudget budget(true);
    SectionState st = writeState(doc, budget);
    SizeIo io;
    visitGridProperties(io, doc, st);
    return io.counted();
}

void writeGridProperties(ByteWriter &w, const Document &doc, ElementBudget &budget)
{
    // The size comes first in the stream, so a full measuring pass precedes the writing pass. The
    // four bytes of this field are not part of it.
    w.u32(dword(gridPropertiesSize(doc)));
    SectionState st = writeState(doc, budget);
    WriteIo io(w);
    visitGridProperties(io, doc, st);
}

int readGridProperties(ByteReader &r, Document &doc, std::string_view version,
                       ElementBudget &budget)
{
    std::uint32_t declared = r.u32();
    // A declared size of 0 means that nothing follows, and `doc` stays as it was.
    if (declared == 0)
        return 1;
    SectionState st{version, budget, {}};
    st.records.system = &doc.system;
    // The list and record readers receive the record context and not the section state, so the
    // budget reaches them through this pointer.
    st.records.budget = &budget;
    ReadIo io(r);
    int result = visitGridProperties(io, doc, st);
    // On a mismatch the reader stays in the middle of the section; the rest is not skipped.
    if (result != 1)
        return result;
    // With 500 bytes declared and 480 counted, 20 are skipped. The test also keeps the unsigned
    // subtraction from wrapping when fewer were declared.
    if (declared > io.counted())
        r.skip(declared - io.counted());
    return 1;
}

} // namespace mireva::griddoc
