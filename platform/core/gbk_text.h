#pragma once

#include <QByteArray>
#include <QString>

namespace mireva {

// Texts as the program's GBK bytes. Characters that GBK lacks take their four-byte GB18030 form
// (GB18030 keeps every GBK byte sequence), so every text survives the round trip.
QByteArray toGbk(const QString &text);

// Bytes that are not valid GB18030 become U+FFFD.
QString fromGbk(const QByteArray &bytes);

} // namespace mireva
