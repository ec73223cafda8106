#include "workbook_export.h"

#include "grid_model.h"

#include "core/file_write.h"
#include "core/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QThreadPool>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace mireva {

namespace {

// The looks of one workbook cell; libxlsxwriter keeps one format per distinct look.
struct Look {
    bool bold = false;
    int decimals = -1; // -1: general number format
    bool minus = true;
    qint64 color = -1; // 0xRRGGBB, -1: the default colour
    int align = 0;     // LXW_ALIGN_*
    bool vcenter = false;
    auto key() const { return std::tie(bold, decimals, minus, color, align, vcenter); }
    bool operator<(const Look &other) const { return key() < other.key(); }
};

class Formats {
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    lxw_format *get(const Look &look)
    {
        if (!look.bold && look.decimals < 0 && look.color < 0 && look.align == 0 && !look.vcenter)
            return nullptr;
        auto found = m_formats.find(look);
        if (found != m_formats.end())
            return found->second;
        lxw_format *format = workbook_add_format(m_book);
        if (look.bold)
            format_set_bold(format);
        if (look.decimals >= 0) {
            QByteArray code = "0";
            if (look.decimals > 0)
                code += "." + QByteArray(look.decimals, '0');
            if (!look.minus)
                code += ";" + code;
            format_set_num_format(format, code.constData());
        }
        if (look.color >= 0)
            format_set_font_color(format, lxw_color_t(look.color));
        if (look.align != 0)
            format_set_align(format, quint8(look.align));
        if (look.vcenter)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        m_formats.emplace(look, format);
        return format;
    }

private:
    lxw_workbook *m_book;
    std::map<Look, lxw_format *> m_formats;
};

class SheetWriter {
public:
    SheetWriter(const GridModel &model, lxw_workbook *book, lxw_worksheet *sheet,
                WorkbookLooks looks)
        : m_model(model), m_sheet(sheet), m_formats(book), m_looks(looks)
    {
        const int cols = model.columnCount();
        m_lastInputs.assign(std::size_t(cols), Inputs{});
        m_sheetColumn.assign(std::size_t(cols), -1);
        int next = 0;
        for (int c = 0; c < cols; ++c) {
            const int width = model.columnWidths().size(c);
            if (width <= 0)
                continue;
            m_sheetColumn[std::size_t(c)] = next;
            m_shownColumns.push_back(c);
            if (looks.enabled)
                worksheet_set_column(sheet, lxw_col_t(next), lxw_col_t(next),
                                     workbookColumnWidth(width), nullptr);
            ++next;
        }
    }

    // Writes every row; progress (when given) is asked every kProgressRows rows, and false from
    // it stops the writing with *cancelled set.
    lxw_error write(const WorkbookProgress &progress, bool *cancelled)
    {
        constexpr int kProgressRows = 1024;
        const int rows = m_model.rowCount();
        for (int r = 0; r < rows; ++r) {
            if (progress && r % kProgressRows == 0 && !progress(r, rows)) {
                *cancelled = true;
                return LXW_NO_ERROR;
            }
            for (int c : m_shownColumns) {
                int row = r;
                int col = c;
                bool merged = false;
                if (m_model.isMerged(r, c)) {
                    const QRect block = m_model.mergedBlock(r, c);
                    const int first = firstShown(block);
                    if (r == block.top() && c == first)
                        addMerge(block);
                    merged = true;
                    row = block.top();
                    col = block.left();
                    // The other cells of a block stay empty: the block shows its first.
                    if (r != block.top() || c != first) {
                        continue;
                    }
                }
                const lxw_error error =
                    writeCell(r, m_sheetColumn[std::size_t(c)], row, col, merged);
                if (error != LXW_NO_ERROR)
                    return error;
            }
        }
        return LXW_NO_ERROR;
    }

private:
    int firstShown(const QRect &block) const
    {
        for (int c = block.left(); c <= block.right(); ++c) {
            if (m_sheetColumn[std::size_t(c)] >= 0)
                return c;
        }
        return -1;
    }

    int lastShown(const QRect &block) const
    {
        for (int c = block.right(); c >= block.left(); --c) {
            if (m_sheetColumn[std::size_t(c)] >= 0)
                return c;
        }
        return -1;
    }

    // Adds the block to the sheet's merged ranges without writing a cell:
    // worksheet_merge_range() writes the block's cells itself, which the row-by-row writing
    // of the constant memory mode does not allow once a later row has begun. The range is
    // freed with the worksheet.
    void addMerge(const QRect &block)
    {
        const int first = m_sheetColumn[std::size_t(firstShown(block))];
        const int last = m_sheetColumn[std::size_t(lastShown(block))];
        if (first == last && block.top() == block.bottom())
            return;
        addRowByRowMerge(m_sheet, block.top(), block.bottom(), first, last);
    }

    // The cell's text as NUL-terminated UTF-8 in a buffer kept from cell to cell.
    void utf8(QStringView text)
    {
        m_utf8.resize(m_encoder.requiredSpace(text.size()) + 1);
        char *end = m_encoder.appendToBuffer(m_utf8.data(), text);
        *end = '\0';
    }

    lxw_format *format(int row, int col, bool merged)
    {
        if (!m_looks.enabled)
            return nullptr;
        // Neighbouring cells of a column mostly look alike: the last look of the column is
        // kept and its format reused while the cell's style and number format stay the same.
        Inputs in;
        in.style = m_model.style(row, col);
        in.fixed = row < m_model.fixedRows();
        in.merged = merged;
        in.number = m_model.kind(row, col) == GridModel::CellKind::Number;
        if (in.number)
            in.text = m_model.format(row, col);
        Inputs &last = m_lastInputs[std::size_t(col)];
        if (last.valid && last == in)
            return last.format;
        in.valid = true;
        in.format = lookFormat(row, col, in);
        last = in;
        return in.format;
    }

    struct Inputs {
        bool valid = false;
        CellStyle style;
        TextFormat text;
        bool fixed = false;
        bool merged = false;
        bool number = false;
        lxw_format *format = nullptr;
        bool operator==(const Inputs &o) const
        {
            return style == o.style && text == o.text && fixed == o.fixed && merged == o.merged &&
                   number == o.number;
        }
    };

    lxw_format *lookFormat(int row, int col, const Inputs &in)
    {
        const CellStyle &style = in.style;
        Look look;
        const QFont *font = m_model.cellFont(row, col);
        look.bold = in.fixed || (font && font->bold());
        if (in.number && in.text.dataType == TextFormat::DataType::Numeric) {
            look.decimals = in.text.decimals;
            look.minus = in.text.displayMinus;
        }
        if (style.textColor)
            look.color = qint64(*style.textColor & 0xFFFFFF);
        const auto align = Qt::Alignment(style.alignment) & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            look.align = LXW_ALIGN_CENTER;
        else if (align & Qt::AlignRight)
            look.align = LXW_ALIGN_RIGHT;
        else if (align & Qt::AlignLeft)
            look.align = LXW_ALIGN_LEFT;
        look.vcenter = in.merged;
        return m_formats.get(look);
    }

    lxw_error writeCell(int sheetRow, int sheetCol, int row, int col, bool merged)
    {
        switch (m_model.kind(row, col)) {
        case GridModel::CellKind::Empty:
            return LXW_NO_ERROR;
        case GridModel::CellKind::Number:
            // A zero that the grid does not draw stays empty.
            if (!m_model.drawNumberZero() && numbersEqual(m_model.number(row, col), 0))
                return LXW_NO_ERROR;
            return worksheet_write_number(m_sheet, lxw_row_t(sheetRow), lxw_col_t(sheetCol),
                                          m_model.number(row, col), format(row, col, merged));
        case GridModel::CellKind::Text: {
            const CellText text = m_model.textView(row, col);
            if (text.isEmpty())
                return LXW_NO_ERROR;
            utf8(text.view());
            return worksheet_write_string(m_sheet, lxw_row_t(sheetRow), lxw_col_t(sheetCol),
                                          m_utf8.data(), format(row, col, merged));
        }
        }
        return LXW_NO_ERROR;
    }

    const GridModel &m_model;
    lxw_worksheet *m_sheet;
    Formats m_formats;
    WorkbookLooks m_looks;
    std::vector<int> m_sheetColumn; // grid column -> sheet column, -1 when hidden
    std::vector<int> m_shownColumns;
    std::vector<Inputs> m_lastInputs; // by grid column
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    std::vector<char> m_utf8;
};

// Closes the workbook (the library compresses and writes the file) on a worker thread, asking
// progress(rows, rows) at once and every few hundredths of a second meanwhile. False when progress
// cancelled: the worker then removes the file once the library has written it.
bool closeWhileAsking(lxw_workbook *book, const QByteArray &file, int rows,
                      const WorkbookProgress &progress, lxw_error &closed)
{
    struct Closing {
        std::mutex lock;
        std::condition_variable finished;
        bool done = false;
        bool abandoned = false;
        lxw_error result = LXW_NO_ERROR;
    };
    auto closing = std::make_shared<Closing>();
    QThreadPool::globalInstance()->start([closing, book, file] {
        const lxw_error result = workbook_close(book);
        const std::lock_guard<std::mutex> hold(closing->lock);
        closing->result = result;
        closing->done = true;
        if (closing->abandoned)
            std::remove(file.constData());
        closing->finished.notify_all();
    });
    for (;;) {
        if (!progress(rows, rows)) {
            const std::lock_guard<std::mutex> hold(closing->lock);
            if (closing->done) {
                // Finished meanwhile: the file goes all the same.
                std::remove(file.constData());
                return false;
            }
            closing->abandoned = true;
            return false;
        }
        std::unique_lock<std::mutex> hold(closing->lock);
        closing->finished.wait_for(hold, std::chrono::milliseconds(30),
                                   [&] { return closing->done; });
        if (closing->done) {
            closed = closing->result;
            return true;
        }
    }
}

QString reasonOf(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

void addRowByRowMerge(lxw_worksheet *sheet, int firstRow, int lastRow, int firstCol, int lastCol)
{
    auto *range = static_cast<lxw_merged_range *>(calloc(1, sizeof(lxw_merged_range)));
    if (!range)
        return;
    range->first_row = lxw_row_t(firstRow);
    range->last_row = lxw_row_t(lastRow);
    range->first_col = lxw_col_t(firstCol);
    range->last_col = lxw_col_t(lastCol);
    STAILQ_INSERT_TAIL(sheet->merged_ranges, range, list_pointers);
    // The sheet counts its ranges in 16 bits and writes none when the count is 0: the count
    // stops at its largest value, every range is written all the same.
    if (sheet->merged_range_count < 0xFFFF)
        ++sheet->merged_range_count;
}

double workbookColumnWidth(int pixels)
{
    // Excel's default font: a character is 7 pixels wide, plus 5 pixels of padding.
    if (pixels <= 0)
        return 0;
    if (pixels <= 12)
        return pixels / 12.0;
    return (pixels - 5) / 7.0;
}

bool writeWorkbook(const GridModel &model, const QString &path, WorkbookLooks looks,
                   QString *reason, const WorkbookProgress &progress)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo target(path);
    if (target.fileName().isEmpty() || target.isDir())
        return fail(QStringLiteral("not a file name"));

    // A temporary file in the target's folder, so the rename cannot cross file systems.
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    if (!temporary.open())
        return fail(temporary.errorString());
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(temporaryName.constData(), &options);
    if (!book)
        return fail(QStringLiteral("cannot start the workbook"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    bool cancelled = false;
    const lxw_error cells = sheet
                                ? SheetWriter(model, book, sheet, looks).write(progress, &cancelled)
                                : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (cancelled) {
        // Nothing is in the file yet: the library writes it when the workbook is closed.
        lxw_workbook_free(book);
        return fail(QStringLiteral("cancelled"));
    }
    lxw_error closed = LXW_NO_ERROR;
    if (!progress) {
        closed = workbook_close(book);
    } else if (!closeWhileAsking(book, temporaryName, model.rowCount(), progress, closed)) {
        // The worker removes the file when the library is done with it.
        temporary.setAutoRemove(false);
        return fail(QStringLiteral("cancelled"));
    }

    if (cells != LXW_NO_ERROR)
        return fail(reasonOf(cells));
    if (closed != LXW_NO_ERROR)
        return fail(reasonOf(closed));

    givePermissionsOfTarget(temporary.fileName(), path);
    if (!renameOver(temporary.fileName(), path))
        return fail(QStringLiteral("cannot replace the file"));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace mireva
