#pragma once

#include <QByteArray>
#include <QString>

namespace mireva {

// SHA-256 of the bytes: the 32 raw bytes, or 64 lowercase hexadecimal digits.
QByteArray sha256(const QByteArray &bytes);
QString sha256Hex(const QByteArray &bytes);

} // namespace mireva
