#pragma once

#include "text_format.h"

#include <QFont>
#include <QRgb>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mireva {

// Border lines a cell draws on its own sides, beyond the grid lines.
enum CellBorder : quint8 {
    BorderLeft = 0x01,
    BorderTop = 0x02,
    BorderRight = 0x04,
    BorderBottom = 0x08,
};

// What a cell looks like beside its value. Cells share styles through StyleTable, so a cell
// pays two bytes for its look.
struct CellStyle {
    std::optional<QRgb> textColor;
    std::optional<QRgb> background;
    // Index into the table's fonts; 0 means the grid's font.
    quint16 font = 0;
    // 0 means automatic: texts to the left, numbers to the right, both centred vertically.
    quint16 alignment = 0;
    quint8 borders = 0;

    friend bool operator==(const CellStyle &, const CellStyle &) = default;
};

// Interns styles, fonts and text formats: each distinct one is stored once and cells keep its
// index. Index 0 is always the plain style, no font and the general format.
class StyleTable {
public:
    StyleTable();

    const CellStyle &style(quint16 index) const { return m_styles[index]; }
    // The index of an equal style, added when new; 0 when the table is full.
    quint16 intern(const CellStyle &style);

    const QFont *font(quint16 index) const;
    quint16 internFont(const QFont &font);

    const TextFormat &format(quint8 index) const { return m_formats[index]; }
    quint8 internFormat(const TextFormat &format);

    // A look is a format and a style together, so that a cell keeps one index of 14 bits for
    // both. Look 0 is the general format with the plain style.
    static constexpr std::size_t kMaxLooks = 1u << 14;
    quint8 lookFormat(quint16 look) const { return m_looks[look].format; }
    quint16 lookStyle(quint16 look) const { return m_looks[look].style; }
    // The index of the look, added when new; when the table is full, the look of the same format
    // with the plain style, else 0.
    quint16 internLook(quint8 format, quint16 style);

    void clear();

private:
    struct StyleHash {
        std::size_t operator()(const CellStyle &s) const;
    };

    std::vector<CellStyle> m_styles;
    std::unordered_map<CellStyle, quint16, StyleHash> m_styleIndex;
    std::vector<QFont> m_fonts;
    std::vector<TextFormat> m_formats;
    struct Look {
        quint16 style;
        quint8 format;
    };
    std::vector<Look> m_looks;
    std::unordered_map<quint32, quint16> m_lookIndex;
    // The last format looked up: fills give the same one to cell after cell.
    quint8 m_lastFormat = 0;
};

} // namespace mireva
