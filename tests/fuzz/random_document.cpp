/*
 * Turns fuzz bytes into a Document by starting from default-constructed model objects and keeping
 * or overwriting their fields one draw at a time. One Picker wraps the input and is passed by
 * reference through the helpers, so the order of its calls decides which bytes reach which field,
 * and moving a draw can change what a saved input means. randomDocument fills the document-wide
 * parts first and the single cells last, passing cells through asRead after fillCell. Once the
 * input runs out, draws give their lowest value: numbers stay as they were, coin flips fail and
 * counted loops do not run.
 */
#include "random_document.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mireva::griddoc::fuzz {

namespace {

// Picks values with a bias towards the boundaries that the writers test against.
class Picker {
public:
    explicit Picker(FuzzedDataProvider &input) : in_(input) {}

    bool chance() { return in_.ConsumeBool(); }
    template <class T> T upTo(T most) { return in_.ConsumeIntegralInRange<T>(0, most); }

    // The fixed cases hit values that raw draws of a wide type would rarely give. For an unsigned
    // 16-bit field, case 2 gives 65535, case 4 gives 65534 and case 5 gives 65535 / 2 + 1 = 32768;
    // for a signed 32-bit field, case 5 gives 1073741824.
    template <class T> void number(T &v)
    {
        switch (upTo(6)) {
        case 0:
            break; // keep
        case 1:
            v = 0;
            break;
        case 2:
            v = static_cast<T>(-1);
            break;
        case 3:
            v = 1;
            break;
        case 4:
            v = static_cast<T>(-2);
            break;
        case 5:
            v = static_cast<T>(std::numeric_limits<T>::max() / 2 + 1);
            break;
        default:
            v = in_.ConsumeIntegral<T>();
        }
    }
    // Negative zero compares equal to 0.0 but has other bits, and NaN is unequal even to itself,
    // so a comparison by value and one by bits part ways here.
    void real(double &v)
    {
        switch (upTo(4)) {
        case 0:
            break;
        case 1:
            v = 0.0;
            break;
        case 2:
            v = -0.0;
            break;
        case 3:
            v = std::nan("");
            break;
        default:
            v = in_.ConsumeFloatingPoint<double>();
        }
    }
    // A failed coin flip keeps the current text, while a drawn text may still be empty. Each NUL
    // becomes 'x' instead of being removed, so the length stays as drawn.
    void text(std::string &s, std::size_t longest = 40)
    {
        if (!chance())
            return;
        s = in_.ConsumeRandomLengthString(longest);
        std::replace(s.begin(), s.end(), '\0', 'x');
    }
    void border(Border &b)
    {
        number(b.colour);
        number(b.style);
        number(b.width);
    }
    void font(Font &f)
    {
        number(f.height);
        number(f.weight);
        number(f.charSet);
        if (chance())
            f.faceName[upTo<std::size_t>(31)] = static_cast<char>(in_.ConsumeIntegral<char>());
    }

private:
    // Held by reference, so the provider must outlive the Picker.
    FuzzedDataProvider &in_;
};

// randomDocument picks by an index up to std::size - 1, here 11, so a kind added to this table is
// drawn without another change.
constexpr CellKind kKinds[] = {CellKind::Ordinary,   CellKind::Combo,    CellKind::Check,
                               CellKind::CheckCombo, CellKind::DateTime, CellKind::Numeric,
                               CellKind::Button,     CellKind::Tree,     CellKind::Url,
                               CellKind::SuperEdit,  CellKind::Formula,  CellKind::Image};

// Operand attributes keep the values of a new operand, as a read gives them.
FormulaOperand randomOperand(Picker &p)
{
    FormulaOperand o;
    o.kind = p.upTo<std::uint16_t>(6);
    p.number(o.row);
    p.number(o.column);
    p.number(o.lastRow);
    p.number(o.lastColumn);
    for (auto &flag : o.flags)
        p.number(flag);
    p.real(o.number);
    p.text(o.text);
    p.number(o.word);
    return o;
}

FormulaToken randomToken(Picker &p)
{
    FormulaToken t;
    t.kind = p.upTo<std::uint16_t>(6);
    p.number(t.attribute);
    if (p.chance())
        t.operand = randomOperand(p);
    if (p.chance()) {
        // The start values depend on the kind, so t.kind has to be drawn first; a draw that keeps
        // its field leaves the start value in place.
        FormulaPayload payload = newFormulaPayload(t.kind);
        p.number(payload.word);
        p.number(payload.first);
        p.number(payload.second);
        p.number(payload.third);
        p.number(payload.secondWord);
        p.text(payload.text);
        t.payload = payload;
    }
    return t;
}

// Overwrites a cell in place, leaving kind and userData to the caller. Tokens are appended to
// those the cell already has.
void fillCell(Picker &p, Cell &c)
{
    p.number(c.borderMask);
    for (auto &b : c.borders)
        if (p.chance())
            p.border(b);
    p.number(c.ellipsis);
    p.number(c.shown);
    p.number(c.mergeRegistered);
    p.number(c.selectionColourSet);
    p.number(c.selectionBackground);
    p.number(c.hidden);
    p.number(c.mergedInto);
    p.number(c.masterColumn);
    p.number(c.masterRow);
    p.number(c.mergeFirstRow);
    p.number(c.mergeLastColumn);
    p.number(c.valueKind);
    p.number(c.state);
    p.text(c.fontDefinition);
    p.text(c.formatDefinition);
    p.text(c.displayText);
    p.text(c.id);
    p.text(c.memo);
    p.text(c.tip);
    p.number(c.inputLimit);
    p.real(c.inputMaximum);
    p.real(c.inputMinimum);
    p.number(c.wrap);
    p.number(c.background);
    p.number(c.textColour);
    p.number(c.fixedBackground);
    p.real(c.number);
    p.text(c.text);
    p.number(c.formatFlags);
    p.number(c.imageIndex);
    p.number(c.inputType);
    p.number(c.margin);
    if (p.chance()) {
        // p.font may keep any field and changes at most one character of the face name, so the
        // font needs a complete start value.
        c.ownFont = defaultFont();
        p.font(*c.ownFont);
    }
    p.text(c.controlText);
    p.number(c.selectedIndex);
    p.number(c.listCommand);
    p.text(c.checkedItems);
    p.text(c.checkedIndexes);
    p.number(c.buttonRow);
    p.number(c.buttonColumn);
    p.number(c.displayFlag1);
    p.number(c.extentSet);
    p.number(c.extentFirst);
    p.text(c.richText);
    p.number(c.formulaFlag1);
    p.number(c.formulaFlag2);
    for (std::size_t n = p.upTo<std::size_t>(4); n > 0; --n)
        c.tokens.push_back(randomToken(p));
    p.number(c.formulaWord32);
    p.number(c.formulaWord16);
    p.text(c.formulaText);
    p.number(c.formulaByte);
}

// What a read gives: a value item empties the display text, and a button without a position
// of its own takes the one it is placed at.
void asRead(Cell &c, std::uint32_t row, std::uint32_t column)
{
    // A Numeric cell with valueKind 1 and display text "ab" loses the "ab"; a Tree cell with the
    // same values keeps it.
    if (c.kind != CellKind::Tree && (c.valueKind != 0 || !c.text.empty()))
        c.displayText.clear();
    if (c.kind == CellKind::Button) {
        // Any negative position counts as unset: at row 5, a buttonRow of -2 becomes 5 and a
        // buttonRow of 3 stays.
        if (c.buttonRow < 0)
            c.buttonRow = static_cast<std::int32_t>(row);
        if (c.buttonColumn < 0)
            c.buttonColumn = static_cast<std::int32_t>(column);
    }
}

void fillExtension(Picker &p, BindExtension &x)
{
    p.text(x.text1);
    p.text(x.array16, 20);
    p.text(x.array8, 10);
    p.number(x.number1);
    p.number(x.number2);
    p.number(x.word1);
}

Bind randomBind(Picker &p)
{
    Bind b;
    // The stored name item holds 32 bytes, so a limit of 36 also gives names that run past its
    // end.
    p.text(b.name, 36);
    p.text(b.dataSet, 36);
    p.number(b.fillStartRow);
    p.text(b.text, 70);
    p.number(b.fillType);
    p.number(b.autoRow);
    p.number(b.openType);
    fillExtension(p, b.extension);
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        BindField f;
        p.text(f.fieldName, 64);
        p.number(f.row);
        p.number(f.bindType);
        p.text(f.formatXml);
        p.number(f.background);
        p.number(f.borderFlags);
        // Changes one border, whatever borderFlags says, so the flags may select borders that hold
        // only defaults.
        p.border(f.borders[p.upTo<std::size_t>(3)]);
        p.number(f.align);
        p.real(f.defaultNumber);
        p.number(f.group);
        p.number(f.fieldWord);
        p.text(f.sourceDataSet, 20);
        fillExtension(p, f.extension);
        b.fields.push_back(f);
    }
    p.text(b.groupRow.name, 70);
    p.number(b.groupRow.nameColumn);
    p.number(b.groupRow.borderFlags);
    p.border(b.groupRow.borders[p.upTo<std::size_t>(3)]);
    fillExtension(p, b.groupRow.extension);
    return b;
}

Connection randomConnection(Picker &p)
{
    Connection c;
    p.text(c.name, 36);
    p.text(c.connectionString);
    p.number(c.timeout);
    p.number(c.cursorLocation);
    p.number(c.extension.number);
    p.number(c.extension.word);
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        DataSet d;
        p.text(d.name, 36);
        p.text(d.sql);
        p.number(d.commandType);
        p.number(d.extension.word);
        c.dataSets.push_back(d);
    }
    return c;
}

} // namespace

Document randomDocument(FuzzedDataProvider &input)
{
    Picker p(input);
    Document doc;
    p.text(doc.password, 20);
    // The sizes are drawn independently: a grid of 2 rows can have 3 fixed rows, and 4 columns can
    // come with 10 widths or none.
    doc.rows = p.upTo<std::uint32_t>(12);
    doc.columns = p.upTo<std::uint32_t>(8);
    doc.fixedRows = p.upTo<std::uint32_t>(3);
    doc.fixedColumns = p.upTo<std::uint32_t>(3);
    doc.columnWidths.resize(p.upTo<std::size_t>(10), 50);
    doc.rowHeights.resize(p.upTo<std::size_t>(14), 20);
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        // Braced initialisers are evaluated left to right, which fixes the order of the two draws;
        // arguments in parentheses would not.
        CellIdentifier id{p.upTo<std::uint32_t>(9), p.upTo<std::uint32_t>(9), {}};
        p.text(id.id);
        doc.cellIds.push_back(id);
    }
    for (auto &dc : doc.defaultCells) {
        if (!p.chance())
            continue;
        fillCell(p, dc.cell);
        // Has to follow fillCell, which redraws the fields adjusted here. A default cell has no
        // place in the grid, so 0, 0 stands in for one.
        asRead(dc.cell, 0, 0);
        dc.cell.userData = 0;
        p.font(dc.font);
        p.number(dc.width);
    }
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        TreeColumn t;
        p.text(t.definition);
        p.number(t.startFirst);
        doc.treeColumns.push_back(t);
    }
    for (auto &v : doc.options)
        if (p.chance())
            p.number(v);
    // Only the low 24 bits stay, so -1 becomes 0xFFFFFF. The masks come after the loop because it
    // can write any value to these two options.
    doc.options[option::kColourC] &= 0xFFFFFF;
    doc.options[option::kColourD] &= 0xFFFFFF;
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n)
        doc.binds.push_back(randomBind(p));
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n)
        doc.connections.push_back(randomConnection(p));
    DefaultSetting &s = doc.defaultSetting;
    p.number(s.borderFlags);
    p.border(s.borders[p.upTo<std::size_t>(3)]);
    p.number(s.rowHeight);
    p.number(s.resetInitRowHeight);
    p.number(s.textAlign);
    // A record without the alignment leaves a fresh grid's 0.
    s.textAlign = std::max(s.textAlign, 0);
    p.number(s.settingWord);
    p.text(s.settingText);
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        FunctionName f;
        p.text(f.name);
        p.number(f.kind);
        doc.functions.push_back(f);
        ConstantName k;
        p.text(k.name);
        p.real(k.value);
        doc.constants.push_back(k);
    }
    for (std::size_t n = p.upTo<std::size_t>(2); n > 0; --n) {
        ImageEntry e;
        p.number(e.id);
        // Drawn apart from the bytes, so count and content can differ. The bytes pass through
        // text(), which limits them to 40 and leaves no zero among them.
        p.number(e.byteCount);
        std::string bytes;
        p.text(bytes);
        e.bytes.assign(bytes.begin(), bytes.end());
        p.number(e.byteValue1);
        p.number(e.wordValue);
        p.text(e.name);
        doc.images.push_back(e);
    }
    p.number(doc.nextImageId);
    p.text(doc.print.pageTexts[p.upTo<std::size_t>(5)].text);
    p.text(doc.print.printerName, 140);
    p.text(doc.print.printText2, 270);
    p.text(doc.print.repeatRange4, 70);
    p.number(doc.print.device.orientation);
    p.number(doc.print.device.paperWidth);
    p.text(doc.summary.shortText, 3);
    p.text(doc.summary.remark, 270);
    p.real(doc.summary.date);

    for (std::size_t n = p.upTo<std::size_t>(6); n > 0; --n) {
        // The grid has at most 12 rows and 8 columns, so row 13 or column 9 lies outside whatever
        // size was drawn. Both stay in locals because storedCell and asRead must get the same
        // place.
        std::uint32_t row = p.upTo<std::uint32_t>(13);
        std::uint32_t column = p.upTo<std::uint32_t>(9);
        Cell &c = storedCell(doc, row, column);
        // Set before asRead, which treats Tree and Button cells differently from the others.
        c.kind = kKinds[p.upTo<std::size_t>(std::size(kKinds) - 1)];
        fillCell(p, c);
        asRead(c, row, column);
    }
    return doc;
}

} // namespace mireva::griddoc::fuzz
