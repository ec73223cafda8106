/*
 * Describes cell records as tables: an entry ties an item tag to a codec, a way to reach the
 * field, a test that decides whether the item is written and sometimes an action after reading.
 * Records are chained through their parents, so a combo cell also carries the ordinary and base
 * items. cellRecordFor picks the record of a kind, and a RecordContext supplies baselines for the
 * write tests, since an item equal to its baseline is left out. A default cell wraps the ordinary
 * record in a size word and a fixed tail.
 */
#include "griddoc/cell_records.h"

#include "griddoc/formula_records.h"

namespace mireva::griddoc {

// The order must match readFont exactly, as nothing in the bytes marks a field. The numbers take
// 28 bytes; with a 32-byte face name that makes the 60 bytes OwnFontCodec declares.
void writeFont(ByteWriter &w, const Font &f)
{
    w.u8(f.charSet);
    w.u8(f.clipPrecision);
    w.i32(f.escapement);
    w.bytes(f.faceName.data(), f.faceName.size());
    w.i32(f.height);
    w.u8(f.italic);
    w.i32(f.orientation);
    w.u8(f.outPrecision);
    w.u8(f.pitchAndFamily);
    w.u8(f.quality);
    w.u8(f.strikeOut);
    w.u8(f.underline);
    w.i32(f.weight);
    w.i32(f.width);
}

Font readFont(ByteReader &r)
{
    Font f;
    f.charSet = r.u8();
    f.clipPrecision = r.u8();
    f.escapement = r.i32();
    // The face name fills its whole fixed array, so the later fields stay at the same offset
    // however short the name is.
    r.bytes(f.faceName.data(), f.faceName.size());
    f.height = r.i32();
    f.italic = r.u8();
    f.orientation = r.i32();
    f.outPrecision = r.u8();
    f.pitchAndFamily = r.u8();
    f.quality = r.u8();
    f.strikeOut = r.u8();
    f.underline = r.u8();
    f.weight = r.i32();
    f.width = r.i32();
    return f;
}

// Without a NUL the whole span becomes the text; an empty span gives an empty string.
std::string textUpToNul(std::span<const std::uint8_t> bytes)
{
    std::size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char *>(bytes.data()), n);
}

// A text of exactly kMaxTextBytes still passes; one byte more raises WriteError.
void checkTextForWrite(std::size_t size)
{
    if (size > kMaxTextBytes)
        throw WriteError("text too long");
}

namespace {

// Hands a codec the whole record instead of one field, for items that fill several fields or need
// the optional font.
struct Self {
    auto &operator()(auto &r) const { return r; }
};

// Item 1014: master column, then master row.
struct MasterCodec {
    static std::uint32_t length(const Cell &) { return 8; }
    static void write(ByteWriter &w, const Cell &c)
    {
        // Column comes first here, while the range item below starts with the row; swapping either
        // pair would transpose merges.
        w.i32(c.masterColumn);
        w.i32(c.masterRow);
    }
    static void read(ByteReader &r, Cell &c, std::uint32_t len)
    {
        if (len != 8)
            badLength();
        c.masterColumn = r.i32();
        c.masterRow = r.i32();
    }
};

// Item 1015: first row, first column, last row, last column; longer items drop the rest.
struct RangeCodec {
    static std::uint32_t length(const Cell &) { return 16; }
    static void write(ByteWriter &w, const Cell &c)
    {
        w.i32(c.mergeFirstRow);
        w.i32(c.mergeFirstColumn);
        w.i32(c.mergeLastRow);
        w.i32(c.mergeLastColumn);
    }
    static void read(ByteReader &r, Cell &c, std::uint32_t len)
    {
        if (len < 16)
            badLength();
        c.mergeFirstRow = r.i32();
        c.mergeFirstColumn = r.i32();
        c.mergeLastRow = r.i32();
        c.mergeLastColumn = r.i32();
        // The length check above comes first because len - 16 is unsigned and would wrap for a
        // shorter item. A 20-byte item skips 4 bytes.
        r.skip(len - 16);
    }
};

// Item 1024: DWORD 1 for the read-only bit; other values change nothing.
struct ReadOnlyCodec {
    static std::uint32_t length(const Cell &) { return 4; }
    // The constant is enough because the item's test in kBaseItems lets it through only when the
    // read-only bit is set.
    static void write(ByteWriter &w, const Cell &) { w.u32(1); }
    static void read(ByteReader &r, Cell &c, std::uint32_t len)
    {
        if (len != 4)
            badLength();
        if (r.u32() == 1)
            c.state |= kStateReadOnly;
    }
};

// A cell's own font.
struct OwnFontCodec {
    static std::uint32_t length(const Cell &) { return 60; }
    // Dereferences the optional without a check, so the item may only be written when
    // writesOwnFont holds, which requires a font.
    static void write(ByteWriter &w, const Cell &c) { writeFont(w, *c.ownFont); }
    static void read(ByteReader &r, Cell &c, std::uint32_t len)
    {
        Font f;
        FontCodec::read(r, f, len);
        // Assigned only after FontCodec has read the bytes into the local font, so an exception
        // leaves the cell's font as it was.
        c.ownFont = f;
    }
};

// Runs for item 1014 and collects the master's position, row first as CellPosition wants it. It
// depends on mergeRegistered (1008) being known already, which is why that item stands before 1014
// in the table. Cells that name the same master each add an entry; nothing here removes
// duplicates. Without a mergeMasters list in the context it does nothing.
struct RegisterMaster {
    void operator()(Cell &c, RecordContext &ctx) const
    {
        if (c.mergeRegistered && ctx.mergeMasters)
            ctx.mergeMasters->push_back({static_cast<std::uint32_t>(c.masterRow),
                                         static_cast<std::uint32_t>(c.masterColumn)});
    }
};
// Attached to both value items of ordinary cells, 2010 and 2011, so a stored value displaces the
// display text.
struct ClearDisplayText {
    void operator()(Cell &c, RecordContext &) const { c.displayText.clear(); }
};
// The flag itself is never written (2004 is read-only); the presence of item 2007 is what restores
// it. MarkTextColourSet does the same for 2008.
struct MarkBackgroundSet {
    void operator()(Cell &c, RecordContext &) const { c.backgroundSet = 1; }
};
struct MarkTextColourSet {
    void operator()(Cell &c, RecordContext &) const { c.textColourSet = 1; }
};
struct DropUserData {
    void operator()(Cell &c, RecordContext &) const { c.userData = 0; }
};

// A fixed cell never stores its own font, nor does a cell whose font equals the base font. Such a
// font is therefore not in the document, and only the base font remains to draw on after a read.
// With no base font in the context, an own font of an unfixed cell is written.
bool writesOwnFont(const Cell &c, const RecordContext &ctx)
{
    return !ctx.fixed && c.ownFont && !(ctx.baseFont && *c.ownFont == *ctx.baseFont);
}

// Wraps the function in a type so that the ordinary and tree tables share one test for their font
// items.
struct OwnFontWritten {
    bool operator()(const Cell &c, const RecordContext &ctx) const { return writesOwnFont(c, ctx); }
};

using C = Cell;

// Items of every kind. The border mask comes before the borders it governs: bits 0 to 3 belong to
// tags 1001 to 1004 and bits 4 to 7 to 1025 to 1028, so a mask of 0x11 goes with 1001 and 1025.
// The two read-only entries at the end are accepted from a document but not written; of the state,
// the writer keeps only the read-only bit, through 1024.
constexpr Item<Cell> kBaseItems[] = {
    unlessDefault<U32, C, &C::borderMask, 0u>(1005),
    borderItem<C, &C::borders, &C::borderMask, 0, 0x01>(1001),
    borderItem<C, &C::borders, &C::borderMask, 1, 0x02>(1002),
    borderItem<C, &C::borders, &C::borderMask, 2, 0x04>(1003),
    borderItem<C, &C::borders, &C::borderMask, 3, 0x08>(1004),
    borderItem<C, &C::borders, &C::borderMask, 4, 0x10>(1025),
    borderItem<C, &C::borders, &C::borderMask, 5, 0x20>(1026),
    borderItem<C, &C::borders, &C::borderMask, 6, 0x40>(1027),
    borderItem<C, &C::borders, &C::borderMask, 7, 0x80>(1028),
    unlessDefault<U32, C, &C::ellipsis, 0u>(1006),
    unlessDefault<U32, C, &C::shown, 1u>(1007),
    unlessDefault<U32, C, &C::mergeRegistered, 0u>(1008),
    unlessDefault<U32, C, &C::selectionColourSet, 0u>(1009),
    unlessDefault<U32, C, &C::selectionBackground, 0xF5ECEAu>(1010),
    unlessDefault<U32, C, &C::hidden, 0u>(1012),
    unlessDefault<U32, C, &C::mergedInto, 0u>(1013),
    item<MasterCodec, C>(
        1014, Self{},
        [](const C &c, const RecordContext &) { return c.masterRow != -1 || c.masterColumn != -1; },
        RegisterMaster{}),
    item<RangeCodec, C>(1015, Self{},
                        [](const C &c, const RecordContext &) {
                            // One corner value other than -1 is enough to store all four, so a
                            // partly set range survives unchanged.
                            return c.mergeFirstRow != -1 || c.mergeFirstColumn != -1 ||
                                   c.mergeLastRow != -1 || c.mergeLastColumn != -1;
                        }),
    unlessDefault<U32, C, &C::valueKind, 0u>(1016),
    item<ReadOnlyCodec, C>(
        1024, Self{},
        [](const C &c, const RecordContext &) { return (c.state & kStateReadOnly) != 0; }),
    whenNotEmpty<TextCodec, C, &C::fontDefinition>(1018),
    whenNotEmpty<TextCodec, C, &C::formatDefinition>(1019),
    whenNotEmpty<TextCodec, C, &C::displayText>(1020),
    whenNotEmpty<ShortTextCodec<31>, C, &C::id>(1021),
    whenNotEmpty<TextCodec, C, &C::memo>(1022),
    whenNotEmpty<TextCodec, C, &C::tip>(1023),
    readOnlyItem<U32, C>(1011, At<&C::colourWord>{}),
    readOnlyItem<U32, C>(1017, At<&C::state>{}),
};

// The limits 2002 and 2003 depend on inputLimit, not on their own values, so a maximum of 0 is
// still stored. Number and text exclude each other through valueKind. Background is compared with
// the system window colour, but text colour and format flags with the context's baselines, so the
// same cell can yield different items under another default cell.
constexpr Item<Cell> kCellItems[] = {
    unlessDefault<U32, C, &C::inputLimit, 0u>(2001),
    item<F64, C>(2002, At<&C::inputMaximum>{},
                 [](const C &c, const RecordContext &) { return c.inputLimit != 0; }),
    item<F64, C>(2003, At<&C::inputMinimum>{},
                 [](const C &c, const RecordContext &) { return c.inputLimit != 0; }),
    unlessDefault<U32, C, &C::wrap, 0u>(2006),
    item<U32, C>(
        2007, At<&C::background>{},
        [](const C &c, const RecordContext &ctx) { return c.background != ctx.system->window; },
        MarkBackgroundSet{}),
    item<U32, C>(
        2008, At<&C::textColour>{},
        [](const C &c, const RecordContext &ctx) { return c.textColour != ctx.baseTextColour; },
        MarkTextColourSet{}),
    unlessDefault<I32, C, &C::fixedBackground, -1>(2009),
    item<F64, C>(
        2011, At<&C::number>{}, [](const C &c, const RecordContext &) { return c.valueKind != 0; },
        ClearDisplayText{}),
    item<TextCodec, C>(
        2010, At<&C::text>{},
        [](const C &c, const RecordContext &) { return c.valueKind == 0 && !c.text.empty(); },
        ClearDisplayText{}),
    item<U32, C>(
        2012, At<&C::userData>{}, [](const C &c, const RecordContext &) { return c.userData != 0; },
        DropUserData{}),
    item<U32, C>(
        2013, At<&C::formatFlags>{},
        [](const C &c, const RecordContext &ctx) { return c.formatFlags != ctx.baseFormatFlags; }),
    unlessDefault<I32, C, &C::imageIndex, -1>(2014),
    unlessDefault<U32, C, &C::inputType, 0u>(2015),
    unlessDefault<I32, C, &C::margin, -1>(2016),
    item<OwnFontCodec, C>(2017, Self{}, OwnFontWritten{}),
    readOnlyItem<U32, C>(2004, At<&C::backgroundSet>{}),
    readOnlyItem<U32, C>(2005, At<&C::textColourSet>{}),
};

// A record is its end tag, its items and its parent; the base record ends the chain with a null
// parent.
constexpr RecordKind<Cell> kBaseRecord{1999, kBaseItems, nullptr};
constexpr RecordKind<Cell> kCellRecord{2999, kCellItems, &kBaseRecord};

} // namespace

const RecordKind<Cell> &baseCellRecord()
{
    return kBaseRecord;
}
const RecordKind<Cell> &ordinaryCellRecord()
{
    return kCellRecord;
}

namespace {

// Tree cells compare their colours and font as ordinary cells do.
constexpr Item<Cell> kTreeBaseItems[] = {
    item<U32, C>(
        3901, At<&C::background>{},
        [](const C &c, const RecordContext &ctx) { return c.background != ctx.system->window; }),
    item<U32, C>(
        3902, At<&C::textColour>{},
        [](const C &c, const RecordContext &ctx) { return c.textColour != ctx.baseTextColour; }),
    item<OwnFontCodec, C>(3903, Self{}, OwnFontWritten{}),
};
// Same value tests as ordinary cells, but without the action that empties the display text.
constexpr Item<Cell> kTreeItems[] = {
    item<F64, C>(4001, At<&C::number>{},
                 [](const C &c, const RecordContext &) { return c.valueKind != 0; }),
    item<TextCodec, C>(
        4002, At<&C::text>{},
        [](const C &c, const RecordContext &) { return c.valueKind == 0 && !c.text.empty(); }),
};

// One-item table for kinds that add nothing but their control text; only the tag differs between
// them.
template <std::uint32_t Tag>
constexpr Item<Cell> kControlTextItems[] = {whenNotEmpty<TextCodec, C, &C::controlText>(Tag)};

constexpr Item<Cell> kComboItems[] = {
    whenNotNegative<I32, C, &C::selectedIndex>(3201),
    whenNotEmpty<TextCodec, C, &C::controlText>(3202),
};
// The last whole-list command is one DWORD whatever its length word says, counted as 4 bytes.
using ListCommand = AtWidth<I32, EmptyItem::HasValue, Counted::Width>;
// Holds only what a check combo adds; selected index and control text come from the combo record,
// its parent.
constexpr Item<Cell> kCheckComboItems[] = {
    unlessDefault<ListCommand, C, &C::listCommand, -1>(3101),
    whenNotEmpty<TextCodec, C, &C::checkedItems>(3102),
    whenNotEmpty<TextCodec, C, &C::checkedIndexes>(3103),
};
// A button takes its row and column when it is placed, before its record is read. A stored
// value replaces them only when it is a position (0 or above, as the writer writes it), so a
// read button always reports a position and writes it back.
struct ButtonPositionCodec : I32 {
    // Hides I32::read but keeps the inherited length and writing. For a button placed at row 3, a
    // stored -1 leaves 3 and a stored 7 replaces it.
    static void read(ByteReader &r, std::int32_t &v, std::uint32_t len)
    {
        std::int32_t stored = 0;
        I32::read(r, stored, len);
        if (stored >= 0)
            v = stored;
    }
};
constexpr Item<Cell> kButtonItems[] = {
    whenNotEmpty<TextCodec, C, &C::controlText>(3801),
    whenNotNegative<ButtonPositionCodec, C, &C::buttonRow>(3802),
    whenNotNegative<ButtonPositionCodec, C, &C::buttonColumn>(3803),
};

struct ExtentCodec {
    static std::uint32_t length(const Cell &) { return 8; }
    static void write(ByteWriter &w, const Cell &c)
    {
        w.u32(c.extentFirst);
        w.u32(c.extentSecond);
    }
    static void read(ByteReader &r, Cell &c, std::uint32_t len)
    {
        if (len != 8)
            badLength();
        c.extentFirst = r.u32();
        c.extentSecond = r.u32();
    }
};

// The extent pair is stored only while extentSet is not 0; otherwise its two values are dropped on
// writing.
constexpr Item<Cell> kSuperEditItems[] = {
    unlessDefault<U32, C, &C::displayFlag1, 1u>(3501),
    unlessDefault<U32, C, &C::displayFlag2, 1u>(3502),
    unlessDefault<U32, C, &C::extentSet, 0u>(3503),
    item<ExtentCodec, C>(3504, Self{},
                         [](const C &c, const RecordContext &) { return c.extentSet != 0; }),
    whenNotEmpty<TextCodec, C, &C::richText>(3505),
};

// Tree records hang from the base record and bypass the ordinary one, so fields such as wrap or
// margin are not stored for tree cells.
constexpr RecordKind<Cell> kTreeBaseRecord{4000, kTreeBaseItems, &kBaseRecord};
constexpr RecordKind<Cell> kTreeRecord{4100, kTreeItems, &kTreeBaseRecord};
constexpr RecordKind<Cell> kCheckRecord{3100, kControlTextItems<3001>, &kCellRecord};
constexpr RecordKind<Cell> kDateTimeRecord{3400, kControlTextItems<3301>, &kCellRecord};
constexpr RecordKind<Cell> kNumericRecord{3500, kControlTextItems<3401>, &kCellRecord};
constexpr RecordKind<Cell> kUrlRecord{3800, kControlTextItems<3701>, &kCellRecord};
constexpr RecordKind<Cell> kImageRecord{10399, kControlTextItems<10301>, &kCellRecord};
constexpr RecordKind<Cell> kComboRecord{3300, kComboItems, &kCellRecord};
constexpr RecordKind<Cell> kCheckComboRecord{3200, kCheckComboItems, &kComboRecord};
constexpr RecordKind<Cell> kButtonRecord{3900, kButtonItems, &kCellRecord};
// Shares end tag 3900 with the newer button record but lacks the ordinary items and the position,
// so the form must be chosen from the version before reading.
constexpr RecordKind<Cell> kOldButtonRecord{3900, kControlTextItems<3801>, &kBaseRecord};
constexpr RecordKind<Cell> kSuperEditRecord{3700, kSuperEditItems, &kCellRecord};

} // namespace

// Gives null for a value that names no kind, such as 8; callers must test for that or pass only
// known kinds.
const RecordKind<Cell> *cellRecordFor(CellKind kind, bool buttonHasCellParent)
{
    switch (kind) {
    case CellKind::Ordinary:
        return &kCellRecord;
    case CellKind::Combo:
        return &kComboRecord;
    case CellKind::Check:
        return &kCheckRecord;
    case CellKind::CheckCombo:
        return &kCheckComboRecord;
    case CellKind::DateTime:
        return &kDateTimeRecord;
    case CellKind::Numeric:
        return &kNumericRecord;
    case CellKind::Button:
        return buttonHasCellParent ? &kButtonRecord : &kOldButtonRecord;
    case CellKind::Tree:
        return &kTreeRecord;
    case CellKind::Url:
        return &kUrlRecord;
    case CellKind::SuperEdit:
        return &kSuperEditRecord;
    case CellKind::Image:
        return &kImageRecord;
    case CellKind::Formula:
        return &formulaCellRecord();
    }
    return nullptr;
}

// The context points into doc (system colours, default cell font) instead of copying, so it must
// not outlive the document or be used after its default cells are replaced.
RecordContext cellContext(const Document &doc, CellPosition position)
{
    const DefaultCell &dc = defaultCellAt(doc, position.row, position.column);
    RecordContext c;
    c.system = &doc.system;
    c.baseTextColour = dc.cell.textColour;
    c.baseFormatFlags = dc.cell.formatFlags;
    c.baseFont = &dc.font;
    c.fixed = isFixedRow(doc, position.row) || isFixedColumn(doc, position.column);
    return c;
}

// A default cell has no default cell of its own, so its baselines are the system text colour and
// the format flags of a new Cell, 0x8824. The fixed flag is left as constructed.
RecordContext defaultCellContext(const Document &doc, const DefaultCell &dc)
{
    RecordContext c;
    c.system = &doc.system;
    c.baseTextColour = doc.system.windowText;
    c.baseFormatFlags = Cell{}.formatFlags;
    c.baseFont = &dc.font;
    return c;
}

namespace {
constexpr std::uint64_t kDefaultCellTail = 72; // style, font, width, height
} // namespace

std::uint64_t defaultCellSize(const DefaultCell &dc, const RecordContext &c)
{
    // The extra 4 mirrors the 4 from which readDefaultCell starts counting. A cell record of
    // declared size 0 gives 0 + 4 + 72 = 76.
    return declaredSize(kCellRecord, dc.cell, c) + 4 + kDefaultCellTail;
}

void writeDefaultCell(ByteWriter &w, const DefaultCell &dc, const RecordContext &c)
{
    // Size and record must be computed with the same context, since it decides which items are
    // present.
    w.u32(dword(defaultCellSize(dc, c)));
    writeRecord(w, kCellRecord, dc.cell, c);
    w.u32(dc.style);
    writeFont(w, dc.font);
    w.u32(dc.width);
    w.u32(dc.height);
}

void readDefaultCell(ByteReader &r, DefaultCell &dc, RecordContext &c, std::uint64_t *counter)
{
    std::uint32_t size = r.u32();
    // Adds the declared size, not the bytes counted below, so skipped trailing bytes are included.
    if (counter)
        *counter += size;
    std::uint64_t count = 4;
    readCounted(r, kCellRecord, dc.cell, c, &count);
    // A size of 4 or less means there is no tail; style, font, width and height then keep the
    // values dc came with.
    if (size > 4) {
        dc.style = r.u32();
        dc.font = readFont(r); // before the sizes, which the font would otherwise recompute
        dc.width = r.u32();
        dc.height = r.u32();
        count += kDefaultCellTail;
    }
    // Must precede the skip, whose unsigned difference would wrap. With a size of 80 and a count
    // of 76, the 4 bytes left over are skipped.
    if (size < count)
        throw FormatError("default cell larger than its declared size");
    r.skip(size - count);
}

} // namespace mireva::griddoc
