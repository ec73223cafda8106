/*
 * Gives cursor-style access to rows already held in memory. The rows sit in an immutable Data
 * block shared between copies, while each RecordSet has its own position. The moves only change
 * that position, and the field readers look up the cell there and convert it by its stored type. A
 * position equal to the row count means no current record.
 */
#include "record_set.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "record_set_data.h"

namespace mireva::db {

const RecordSet::Data::Cell *RecordSet::Data::cell(int row, int column) const
{
    // This one check covers both an unknown column (-1) and a position past the end; the readers
    // turn the null into their empty values.
    if (row < 0 || row >= rows || column < 0 || column >= columns.count())
        return nullptr;
    // Cells lie row after row: with 5 columns, row 2 and column 3 give cell 2 * 5 + 3 = 13.
    return &cells[std::size_t(row) * std::size_t(columns.count()) + std::size_t(column)];
}

// One invalid, empty block shared by all default-constructed sets, so their accessors have data to
// read without a null check.
static const std::shared_ptr<const RecordSet::Data> &emptyData()
{
    static const std::shared_ptr<const RecordSet::Data> data = [] {
        auto d = std::make_shared<RecordSet::Data>();
        d->error = QStringLiteral("no query has run");
        return d;
    }();
    return data;
}

RecordSet::RecordSet() : m_data(emptyData()) {}

RecordSet::RecordSet(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

bool RecordSet::isValid() const
{
    return m_data->valid;
}

QString RecordSet::error() const
{
    return m_data->error;
}

int RecordSet::recordCount() const
{
    return m_data->rows;
}

int RecordSet::columnCount() const
{
    return m_data->columns.count();
}

QString RecordSet::columnName(int column) const
{
    return m_data->columns.names.value(column);
}

QStringList RecordSet::columnNames() const
{
    return m_data->columns.names;
}

int RecordSet::columnIndex(const QString &name) const
{
    return m_data->columns.indexOf(name);
}

bool RecordSet::first()
{
    return seek(0);
}

bool RecordSet::last()
{
    // On an empty set this seeks -1, which is out of range and returns false.
    return seek(m_data->rows - 1);
}

bool RecordSet::next()
{
    // The position stops at the row count, so repeated calls past the end cannot overflow it.
    if (m_position < m_data->rows)
        ++m_position;
    return !atEnd();
}

bool RecordSet::seek(int record)
{
    // Any index out of range, negative ones included, lands on the end position.
    m_position = record >= 0 && record < m_data->rows ? record : m_data->rows;
    return !atEnd();
}

bool RecordSet::atEnd() const
{
    return m_position >= m_data->rows;
}

static QString cellText(const RecordSet::Data &data, const RecordSet::Data::Cell &cell)
{
    // Valid for Text cells only: in other types the union holds a number in place of the offset.
    return QString::fromUtf8(data.texts.constData() + cell.offset, cell.length);
}

QString RecordSet::text(int column) const
{
    using Type = Data::Type;
    const Data::Cell *cell = m_data->cell(m_position, column);
    if (!cell)
        return {};
    switch (cell->type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QString::number(cell->integer);
    case Type::Real:
        return numberToText(cell->real);
    case Type::Text:
        break;
    }
    // The column's date flag decides whether the text is given the date-time form; cell() has
    // already checked the index.
    return storedTextToText(cellText(*m_data, *cell),
                            m_data->columns.dateColumns[std::size_t(column)]);
}

double RecordSet::number(int column) const
{
    using Type = Data::Type;
    const Data::Cell *cell = m_data->cell(m_position, column);
    if (!cell)
        return 0.0;
    switch (cell->type) {
    case Type::Null:
        return 0.0;
    case Type::Integer:
        return double(cell->integer);
    case Type::Real:
        return cell->real;
    case Type::Text:
        break;
    }
    return textToNumber(cellText(*m_data, *cell));
}

bool RecordSet::isNull(int column) const
{
    const Data::Cell *cell = m_data->cell(m_position, column);
    // A missing cell counts as null, so past the end every field is null.
    return !cell || cell->type == Data::Type::Null;
}

QDateTime RecordSet::dateTime(int column) const
{
    const Data::Cell *cell = m_data->cell(m_position, column);
    // Numbers are not read as dates; only text cells can give a valid date-time.
    if (!cell || cell->type != Data::Type::Text)
        return {};
    return textToDateTime(cellText(*m_data, *cell));
}

} // namespace mireva::db
