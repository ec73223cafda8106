/*
 * Builds the documents that tests, fuzz seeds and benchmarks take as known input. richDocument
 * sets sizes, settings and lists first and then hands the document to addCells, which stores cell
 * after cell through storedCell and takes its formula cell from formulaCell. Several values here
 * depend on each other across functions: list lengths follow the row and column counts, names in
 * the bind match names in the connection, and merge and formula cells are also entered in lists of
 * the document. A change to one side needs the same change to the other. cellGrid is a plainer,
 * scalable alternative, and seedDocuments gathers both under names.
 */
#include "sample_documents.h"

#include "griddoc/gbk.h"

namespace mireva::griddoc::samples {

Cell formulaCell(Cell cell);

namespace {

// Starts from defaultFont, so fonts made here differ from each other in face, height and weight
// alone, and fields not set here keep their defaults.
Font font(const char *face, std::int32_t height, std::int32_t weight)
{
    Font f = defaultFont();
    setFaceName(f, face);
    f.height = height;
    f.weight = weight;
    f.charSet = 134;
    return f;
}

void addCells(Document &doc)
{
    // Hands out a reference to the stored cell so that the caller can go on filling it. The
    // callers below finish with one reference before they ask for the next cell, so nothing here
    // relies on a reference outliving a later insertion.
    auto put = [&](std::uint32_t row, std::uint32_t column, CellKind kind) -> Cell & {
        Cell &c = storedCell(doc, row, column);
        c.kind = kind;
        return c;
    };

    Cell &caption = put(0, 1, CellKind::Ordinary);
    caption.text = utf8ToGbk("商品名称");
    caption.textColour = 0x0000FF;
    caption.textColourSet = 1;
    caption.formatFlags = 0x25;
    // The mask has one bit per entry of borders: 0x81 is bits 0 and 7, which are the two entries
    // filled below. The flags and masks of the bind field (0x05: 0 and 2), the group row (0x08:
    // 3), the default cell (0x02: 1) and the default setting (5: 0 and 2) follow the same pattern.
    caption.borderMask = 0x81;
    caption.borders[0] = {0x808080, 0, 1};
    caption.borders[7] = {0x404040, 2, 3};

    Cell &number = put(1, 2, CellKind::Ordinary);
    number.valueKind = 1;
    number.number = 12.5;
    number.inputLimit = 1;
    number.inputMaximum = 1000;
    number.inputMinimum = -5;
    number.background = 0xEEFFEE;
    number.backgroundSet = 1;
    number.ownFont = font("SimSun", -14, 700);
    // Adds the read-only bit and keeps whatever other state bits a new cell has.
    number.state |= kStateReadOnly;
    number.id = "amount";
    number.memo = "memo";
    number.tip = utf8ToGbk("提示");
    number.fontDefinition = "<font bold=1/>";
    number.formatDefinition = "<format datatype=numeric decimal=2/>";

    Cell &merged = put(2, 1, CellKind::Ordinary);
    merged.text = "merged";
    // The merge covers row 2, columns 1 to 3, and the cell at (2,1) names itself as its master.
    // The registered mark goes together with the entry in mergeMasters further down; a new master
    // needs both to be in the form that a read gives.
    merged.mergeRegistered = 1;
    merged.masterRow = 2;
    merged.masterColumn = 1;
    merged.mergeFirstRow = 2;
    merged.mergeFirstColumn = 1;
    merged.mergeLastRow = 2;
    merged.mergeLastColumn = 3;
    merged.ellipsis = 1;
    merged.shown = 0;
    merged.selectionColourSet = 1;
    merged.selectionBackground = 0x123456;
    merged.hidden = 1;
    merged.mergedInto = 1;
    doc.mergeMasters.push_back({2, 1});

    // Position (2,3) is the last column of the merge above, so this is a covered cell that still
    // has stored values of its own.
    Cell &plain = put(2, 3, CellKind::Ordinary);
    plain.displayText = "shown";
    plain.wrap = 1;
    plain.fixedBackground = 0x00FF00;
    plain.imageIndex = 2;
    plain.inputType = 3;
    plain.margin = 4;

    put(3, 0, CellKind::Combo).selectedIndex = 0;
    storedCell(doc, 3, 0).controlText = "<combo items='a,b'/>";
    Cell &check = put(3, 1, CellKind::CheckCombo);
    check.selectedIndex = 1;
    check.listCommand = 2;
    check.checkedItems = "a,b";
    check.checkedIndexes = "0,1";
    check.controlText = "<checkcombo/>";
    put(3, 2, CellKind::Check);
    put(3, 3, CellKind::DateTime).controlText = "<date format='yyyy-MM-dd'/>";
    put(4, 0, CellKind::Numeric).controlText = "<numeric decimal=2/>";
    Cell &button = put(4, 1, CellKind::Button);
    button.controlText = "<button caption='ok'/>";
    // A button read from bytes takes its row and column from its position in the grid, so these
    // two must repeat the (4,1) given to put, or the document would differ from its copy after a
    // read.
    button.buttonRow = 4;
    button.buttonColumn = 1;
    Cell &tree = put(4, 2, CellKind::Tree);
    tree.valueKind = 1;
    tree.number = 2.5;
    tree.background = 0xABCDEF;
    tree.textColour = 0x111111;
    tree.ownFont = font("Arial", -16, 400);
    put(4, 3, CellKind::Url).controlText = "<url href='http://127.0.0.1/'/>";
    Cell &rich = put(5, 0, CellKind::SuperEdit);
    rich.displayFlag1 = 0;
    rich.displayFlag2 = 0;
    rich.extentSet = 1;
    rich.extentFirst = 10;
    rich.extentSecond = 20;
    rich.richText = "{\\rtf1 hello}";
    put(5, 1, CellKind::Image).controlText = "<image index=0/>";
    Cell &userless = put(5, 2, CellKind::Ordinary);
    userless.text = "x";

    Cell &formula = storedCell(doc, 5, 3);
    // The whole cell is replaced, not filled field by field: formulaCell works on a fresh cell for
    // this position, so fields it does not touch hold what freshCell gives. The position is then
    // listed in formulaCells, row first.
    formula = formulaCell(freshCell(doc, 5, 3));
    doc.formulaCells.push_back({5, 3});
}

// Fills a bind with one complete field, one default field and a group row. The connection and data
// set names, "c1" and "d1", are the ones sampleConnection gives; they are matched by text, so
// rename them in both places.
Bind sampleBind()
{
    Bind b;
    b.name = "b1";
    b.bodyBind = "body";
    b.connection = "c1";
    b.dataSet = "d1";
    b.fillStartRow = 1;
    b.fillStartColumn = 0;
    b.text = "bind text";
    b.fillType = 2;
    b.option1 = 1;
    b.option2 = 2;
    b.autoRow = 0;
    b.autoColumn = 1;
    b.openType = 1;
    b.extension = {"e1", "e2", "sixteen", "eight", 1, 2, 3, 4};
    BindField f;
    // The name is converted to GBK before it is stored, like the other Chinese texts in these
    // documents.
    f.fieldName = utf8ToGbk("商品名称");
    f.row = 1;
    f.column = 2;
    f.bindType = 1;
    f.controlXml = "<c/>";
    f.formatXml = "<f/>";
    f.fontXml = "<font/>";
    f.readOnly = 1;
    f.background = 0xFFFFFF;
    f.textColour = 0;
    f.borderFlags = 0x05;
    f.borders[0] = {1, 2, 3};
    f.borders[2] = {4, 5, 6};
    f.align = 2;
    f.wrap = 1;
    f.ellipsis = 1;
    f.columnWidth = 80;
    f.defaultDataType = 1;
    f.defaultText = "none";
    f.defaultNumber = 1.25;
    f.statisticsType = 1;
    f.mergeData = 1;
    f.group = 1;
    f.option1 = 7;
    f.option2 = 8;
    f.fieldText = "field text";
    f.fieldWord = 9;
    f.extension = {"x1", "x2", "a16", "a8", 5, 0, 0, 1};
    f.sourceConnection = "c1";
    f.sourceDataSet = "d1";
    b.fields.push_back(f);
    b.fields.push_back(BindField{}); // stored as its size 0 alone
    b.groupRow.name = utf8ToGbk("小计");
    b.groupRow.addColumnValue = 1;
    b.groupRow.background = 0xDDDDDD;
    b.groupRow.textColour = 0x000080;
    b.groupRow.formatXml = "<g/>";
    b.groupRow.fontXml = "<gf/>";
    b.groupRow.readOnly = 1;
    b.groupRow.nameColumn = 0;
    b.groupRow.borderFlags = 0x08;
    b.groupRow.borders[3] = {7, 8, 9};
    b.groupRow.extension.text1 = "g1";
    return b;
}

Connection sampleConnection()
{
    Connection c;
    c.name = "c1";
    c.connectionString = "Provider=none";
    c.userName = "user";
    c.timeout = 30;
    c.option1 = 1;
    c.option2 = 2;
    c.option3 = 4;
    c.cursorLocation = 2;
    c.extension = {"t1", "", 0, 5};
    DataSet d;
    d.name = "d1";
    d.sql = "SELECT 1";
    d.commandType = 4;
    d.option1 = 1;
    d.closeType = 2;
    d.option2 = 3;
    d.extension = {"", "t2", 6, 0};
    c.dataSets.push_back(d);
    // A data set left at its defaults follows the filled one, so a list with both forms gets
    // written and read.
    c.dataSets.push_back(DataSet{});
    return c;
}

} // namespace

// Takes the cell by value, so the caller's cell stays as it was and the result keeps those of its
// fields that are not set here. The token list is put together by hand and is not derived from
// formulaText; changing one does not change the other.
Cell formulaCell(Cell cell)
{
    cell.kind = CellKind::Formula;
    cell.valueKind = 1;
    cell.number = 14;
    cell.formulaFlag1 = 0;
    cell.formulaWord32 = 7;
    cell.formulaWord16 = 3;
    cell.formulaText = "=SUM(A1:B2)+C3";
    cell.formulaByte = 2;

    // Tokens whose first member is 1, 2, 4 or 5 get a payload made for that same number. Tokens
    // with 3 have no payload and carry an operand in its place.
    FormulaToken function{1, 0, newFormulaPayload(1), {}};
    function.payload->word = 9;
    function.payload->first = 1;
    function.payload->third = 0;
    function.payload->text = "SUM";
    FormulaOperand range;
    // Rows and columns count from 0, so A1:B2 in the text becomes rows 0 to 1 and columns 0 to 1,
    // and C3 below becomes row 2, column 2.
    range.kind = 2;
    range.row = 0;
    range.column = 0;
    range.lastRow = 1;
    range.lastColumn = 1;
    range.flags = {1, 0, 0, 1};
    FormulaToken rangeToken{3, 0, {}, range};
    FormulaToken plus{2, 5, newFormulaPayload(2), {}};
    plus.payload->word = 43;
    plus.payload->second = 7;
    FormulaOperand reference;
    reference.kind = 1;
    reference.row = 2;
    reference.column = 2;
    reference.flags = {1, 1, 0, 0};
    FormulaToken referenceToken{3, 0, {}, reference};
    FormulaToken close{4, 0, newFormulaPayload(4), {}};
    close.payload->word = 41;
    close.payload->first = 0;
    // The operands from here on have no counterpart in the formula text. With the range (2) and
    // the reference (1) above, they bring in the operand kinds 3, 5 and 4.
    FormulaOperand number;
    number.kind = 3;
    number.number = 1.5;
    FormulaOperand word;
    word.kind = 5;
    word.word = 12;
    FormulaOperand name;
    name.kind = 4;
    name.text = "name";
    FormulaToken named{5, 1, newFormulaPayload(5), {}};
    named.payload->word = 2;
    named.payload->secondWord = 4;
    // The first five tokens go with the text; the others add the remaining operand kinds, a token
    // of type 5 and a default token.
    cell.tokens = {function,
                   rangeToken,
                   plus,
                   referenceToken,
                   close,
                   FormulaToken{3, 0, {}, number},
                   FormulaToken{3, 0, {}, word},
                   FormulaToken{3, 0, {}, name},
                   named,
                   FormulaToken{}};
    return cell;
}

Document richDocument()
{
    Document doc;
    doc.spare1 = 11;
    doc.spare2 = 22;
    doc.rows = 6;
    doc.columns = 4;
    doc.fixedRows = 1;
    doc.fixedColumns = 1;
    // One width for each of the 4 columns and one height for each of the 6 rows. A list that is
    // too short comes back from a read filled up from the default cell, and the document would no
    // longer equal its copy.
    doc.columnWidths = {40, 120, 80, 60};
    doc.rowHeights = {24, 20, 20, 20, 20, 30};
    // The column comes first here, unlike in formulaCells and mergeMasters: {2, 5} is column 2,
    // row 5.
    doc.cellIds = {{2, 5, "total"}, {1, 0, std::string(32, 'i')}};
    doc.optionA = 0;
    doc.rowResize = 0;
    doc.lastSortFlag = 0;
    doc.optionC = 7;

    DefaultCell &ordinary = doc.defaultCells[kDefaultOrdinary];
    ordinary.font = font("SimSun", -12, 400);
    ordinary.cell.formatFlags = 0x24;
    ordinary.width = 90;
    ordinary.height = 22;
    DefaultCell &fixedRow = doc.defaultCells[kDefaultFixedRow];
    fixedRow.cell.background = 0xF0F0F0;
    fixedRow.cell.backgroundSet = 1;
    fixedRow.cell.textColour = 0x800000;
    fixedRow.cell.textColourSet = 1;
    fixedRow.style = 3;
    doc.defaultCells[kDefaultFixedColumn].cell.text = "fixed";
    doc.defaultCells[kDefaultFixedBoth].cell.borderMask = 0x02;
    doc.defaultCells[kDefaultFixedBoth].cell.borders[1] = {0x999999, 1, 2};

    doc.treeColumns = {{"<tree column=1/>", 1, 2}, {"<tree column=3/>", 3, 0}};
    doc.options[option::kEvenRowColouring] = 1;
    doc.options[option::kEvenRowBackground] = 0xF8F8F8;
    // A plain colour comes back as stored. A value such as 0x80000005 would be replaced by a
    // system colour on reading, so it cannot be used in a document that has to survive a round
    // trip unchanged.
    doc.options[option::kColourC] = 0xFAFAFA;
    doc.options[option::kSortColumn] = 2;
    doc.columnSort = {{2, 1}, {0, 2}};
    doc.rowRefFlags = 1;
    doc.columnRefFlags = 2;
    doc.wordOption = 3;
    doc.binds = {sampleBind(), Bind{}};
    doc.connections = {sampleConnection()};

    DefaultSetting &setting = doc.defaultSetting;
    setting.editable = 0;
    setting.borderFlags = 5;
    setting.borders[0] = {1, 1, 1};
    setting.borders[2] = {3, 3, 3};
    setting.rowHeight = 20;
    setting.columnWidth = 70;
    setting.cellBackground = 0xFFFFEE;
    setting.textColour = 0x000011;
    setting.fontXml = "<font/>";
    setting.resetInitRowHeight = 1;
    setting.resetInitColumnWidth = 1;
    setting.textAlign = 4;
    setting.settingWord = 5;
    setting.settingText = "setting";

    doc.functions = {{"SUM", 1}, {"TRIM", 0}, {}};
    doc.constants = {{"PI", 3.14159}, {"ZERO", 0.0}};
    ImageEntry image;
    image.id = 0;
    image.bytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Taken from the bytes, 7 here, so the count stays right when the data is edited.
    image.byteCount = static_cast<std::uint32_t>(image.bytes.size());
    image.byteValue1 = 1;
    image.byteValue2 = 0;
    image.dwordValue = 5;
    image.wordValue = 6;
    image.name = "logo";
    doc.images = {image, ImageEntry{}};
    doc.nextImageId = 7;
    doc.rowObjects = {1, 3};
    doc.columnObjects = {2};
    doc.freeze = {1, 1, 0, 0, 1, 0};
    doc.enterDirection = 1;
    doc.selectionBoxLineWidth = 2;
    doc.byteOption = 0;
    doc.allowCopy = 1;
    doc.allowCut = 1;
    doc.allowPaste = 1;
    doc.allowAutoSizeRow = 1;
    doc.optionP = 0;

    PrintSetup &p = doc.print;
    setFaceName(p.pageTexts[kHeaderCenter].font, "SimHei");
    p.device.deviceName[0] = 'P';
    p.device.specVersion = 0x401;
    p.device.size = 156;
    p.device.fields = 0x1FF;
    p.device.orientation = 2;
    p.device.paperSize = 9;
    p.device.paperLength = 2970;
    p.device.paperWidth = 2100;
    p.device.scale = 100;
    p.device.copies = 1;
    p.device.defaultSource = 7;
    p.device.printQuality = -4;
    p.device.collate = 0;
    p.device.formName[0] = 'A';
    p.device.formName[1] = '4';
    p.device.logPixels = 96;
    p.layout = {1, 2, 3, 4, 5, 6};
    p.layout7 = 0.5;
    p.layout8 = 1.5;
    p.layout9 = 9;
    p.layout10 = 10;
    p.pageTexts[kHeaderCenter].text = utf8ToGbk("商品库存");
    p.pageTexts[kFooterRight].text = "page &p";
    p.useDefaultPrinter = 1;
    p.printFixedRows = 1;
    p.printVirtualLines = 1;
    p.printerName = "printer";
    p.driverName = "driver";
    p.printerText3 = "port";
    p.option3 = 3;
    p.option4 = 4;
    p.option5 = 5;
    p.printText1 = "t1";
    p.printText2 = "t2";
    p.repeatRange1 = "A1:D1";
    p.repeatRange4 = "A2";
    p.repeatRange2 = "B1";
    p.repeatRange8 = "C1";
    p.printText3 = "t3";
    p.printText4 = "t4";
    p.scale = 0.8;

    doc.summary.organisation = "shop";
    doc.summary.author = "author";
    doc.summary.date = 40000.5;
    doc.summary.remark = "remark";
    doc.summary.value1 = 1;
    doc.summary.shortText = "s";
    doc.summary.value2 = 2;
    doc.summary.text2 = "two";

    addCells(doc);
    return doc;
}

// Positions whose row and column add up to an even number get a text, the others a number. In an 8
// x 5 grid, (0,0) holds "cell 0,0" and (1,2) holds 1 * 1.5 + 2 = 3.5. One fixed row is set
// whatever the size, and with 0 rows or columns no cell is stored.
Document cellGrid(std::uint32_t rows, std::uint32_t columns)
{
    Document doc;
    doc.rows = rows;
    doc.columns = columns;
    doc.fixedRows = 1;
    doc.columnWidths.assign(columns, 80);
    doc.rowHeights.assign(rows, 22);
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            Cell &cell = storedCell(doc, r, c);
            if ((r + c) % 2 == 0) {
                cell.text = "cell " + std::to_string(r) + "," + std::to_string(c);
            } else {
                cell.valueKind = 1;
                cell.number = r * 1.5 + c;
            }
            // Applies to both sorts of cell, since column 0 holds a text in even rows and a number
            // in odd ones.
            if (c == 0)
                cell.textColour = 0x0000FF;
        }
    }
    return doc;
}

std::vector<std::pair<std::string, Document>> seedDocuments()
{
    std::vector<std::pair<std::string, Document>> seeds;
    seeds.emplace_back("new", Document{});
    seeds.emplace_back("rich", richDocument());
    seeds.emplace_back("grid", cellGrid(8, 5));
    Document password = richDocument();
    password.password.clear();
    // Drops the cells while the settings and lists of the rich document stay, so the other
    // sections remain full beside a cell section with nothing to store.
    password.cells.clear();
    seeds.emplace_back("no-cells", password);
    return seeds;
}

} // namespace mireva::griddoc::samples
