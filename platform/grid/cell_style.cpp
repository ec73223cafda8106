/*
 * Stores styles, fonts, text formats and their combinations in tables and hands out small indexes
 * to them. A look pairs a style index from intern() with a format index from internFormat().
 * Entries are only appended, so an index stays good until clear(), which leaves just the plain
 * entry 0 in each table.
 */
#include "cell_style.h"

#include <QtDebug>
#include <limits>

namespace mireva {

StyleTable::StyleTable()
{
    clear();
}

void StyleTable::clear()
{
    m_styles.assign(1, CellStyle{});
    m_styleIndex.clear();
    // With the plain style in the map, intern() finds it as 0 like any other; the plain look is
    // entered below for the same reason.
    m_styleIndex.emplace(CellStyle{}, quint16(0));
    m_fonts.assign(1, QFont());
    m_formats.assign(1, TextFormat{});
    m_lastFormat = 0;
    m_looks.assign(1, Look{0, 0});
    m_lookIndex.clear();
    m_lookIndex.emplace(0u, quint16(0));
}

quint16 StyleTable::internLook(quint8 format, quint16 style)
{
    // The format sits above the 16 bits of the style, so no two pairs share a key: format 2 with
    // style 5 gives 0x20005.
    const quint32 key = quint32(format) << 16 | style;
    const auto found = m_lookIndex.find(key);
    if (found != m_lookIndex.end())
        return found->second;
    if (m_looks.size() >= kMaxLooks) {
        qWarning("grid: too many distinct cell looks; the cell keeps the plain style");
        // When the table is full, the style is given up first and the format is looked up alone;
        // if that pair is not stored either, the second call has style 0 and ends with look 0.
        return style == 0 ? 0 : internLook(format, 0);
    }
    const auto index = quint16(m_looks.size());
    m_looks.push_back(Look{style, format});
    m_lookIndex.emplace(key, index);
    return index;
}

std::size_t StyleTable::StyleHash::operator()(const CellStyle &s) const
{
    // An unset colour counts as 0 here; the has_value() bits below tell it from a colour that is
    // really 0.
    const quint64 colors = (quint64(s.textColor.value_or(0)) << 32) ^ s.background.value_or(0);
    const quint64 rest = (quint64(s.textColor.has_value()) << 50) |
                         (quint64(s.background.has_value()) << 49) | (quint64(s.font) << 32) |
                         (quint64(s.alignment) << 8) | s.borders;
    return std::hash<quint64>()(colors * 0x9E3779B97F4A7C15ull ^ rest);
}

quint16 StyleTable::intern(const CellStyle &style)
{
    const auto found = m_styleIndex.find(style);
    if (found != m_styleIndex.end())
        return found->second;
    if (m_styles.size() > std::numeric_limits<quint16>::max()) {
        qWarning("grid: too many distinct cell styles; the cell keeps the plain style");
        return 0;
    }
    const auto index = quint16(m_styles.size());
    m_styles.push_back(style);
    m_styleIndex.emplace(style, index);
    return index;
}

const QFont *StyleTable::font(quint16 index) const
{
    if (index == 0 || index >= m_fonts.size())
        return nullptr;
    return &m_fonts[index];
}

quint16 StyleTable::internFont(const QFont &font)
{
    // Starts at 1 because font() gives null for index 0, so even a font equal to QFont() needs an
    // entry of its own.
    for (std::size_t i = 1; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font)
            return quint16(i);
    }
    if (m_fonts.size() > std::numeric_limits<quint16>::max())
        return 0;
    m_fonts.push_back(font);
    return quint16(m_fonts.size() - 1);
}

quint8 StyleTable::internFormat(const TextFormat &format)
{
    // Trying the last format first spares a run of cells with one format the scan.
    if (m_formats[m_lastFormat] == format)
        return m_lastFormat;
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i] == format)
            return m_lastFormat = quint8(i);
    }
    if (m_formats.size() > std::numeric_limits<quint8>::max()) {
        qWarning("grid: too many distinct text formats; the cell keeps the general format");
        return 0;
    }
    m_formats.push_back(format);
    return m_lastFormat = quint8(m_formats.size() - 1);
}

} // namespace mireva
