#include "plain_advances.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <memory>

namespace mireva {

namespace {

qint64 fixedWidth(const QFontMetricsF &metrics, const QString &text)
{
    return std::llround(metrics.horizontalAdvance(text) * 64);
}

} // namespace

int PlainAdvances::symbolOf(char16_t c) const
{
    for (int i = 0; i < kCount; ++i)
        if (kChars[i] == c)
            return i;
    return -1;
}

const PlainAdvances *PlainAdvances::of(const QFont &font)
{
    static QHash<QString, std::shared_ptr<const PlainAdvances>> known;
    const QString key = font.key();
    if (auto it = known.constFind(key); it != known.cend())
        return it->get();

    const QFontMetricsF metrics(font);
    auto advances = std::make_shared<PlainAdvances>();
    for (int i = 0; i < kCount; ++i) {
        advances->m_fixed[std::size_t(i)] = qint32(fixedWidth(metrics, QString(QChar(kChars[i]))));
        if (i < 10)
            advances->m_widestDigit =
                std::max(advances->m_widestDigit, advances->m_fixed[std::size_t(i)]);
    }
    // Every pair, and texts as the lists show them, must come out as the sum of their characters.
    bool plain = true;
    for (int i = 0; i < kCount && plain; ++i) {
        for (int j = 0; j < kCount && plain; ++j) {
            const QString pair = QString(QChar(kChars[i])) + QChar(kChars[j]);
            plain = fixedWidth(metrics, pair) ==
                    qint64(advances->m_fixed[std::size_t(i)]) + advances->m_fixed[std::size_t(j)];
        }
    }
    for (const QString &sample :
         {QStringLiteral("2012-10-15 08:30:59"), QStringLiteral("-1234567.89"),
          QStringLiteral("0.00"), QStringLiteral("1/2 +3:4")}) {
        if (!plain)
            break;
        qint64 sum = 0;
        for (QChar c : sample)
            sum += advances->m_fixed[std::size_t(advances->symbolOf(c.unicode()))];
        plain = fixedWidth(metrics, sample) == sum;
    }
    if (!plain)
        advances.reset();
    known.insert(key, advances);
    return advances.get();
}

int PlainAdvances::width(QStringView text) const
{
    qint64 sum = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        int symbol = -1;
        if (u >= u'0' && u <= u'9')
            symbol = u - u'0';
        else
            symbol = symbolOf(u);
        if (symbol < 0)
            return -1;
        sum += m_fixed[std::size_t(symbol)];
    }
    return pixels(sum);
}

int PlainAdvances::widestNumber(int digits, bool minus, bool point) const
{
    return pixels(qint64(digits) * m_widestDigit + (minus ? m_fixed[10] : 0) +
                  (point ? m_fixed[12] : 0));
}

} // namespace mireva
