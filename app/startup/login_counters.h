#pragma once

#include <QDateTime>
#include <QString>

namespace mireva {

// The two ciphered counters of config.ini, section "标识".
inline constexpr QStringView kCounterSection = u"标识";
inline constexpr QStringView kLoginCounterKey = u"b1";
inline constexpr QStringView kWebViewCounterKey = u"b2";

// A counter as stored: deciphered under its key and read as a whole number. A missing entry, a
// text that does not decipher or a non-number gives 0.
qint64 readCounter(const QString &iniPath, const QString &key, const QString &cipherKey);
// Stores the decimal text of the counter, enciphered under its key.
bool writeCounter(const QString &iniPath, const QString &key, qint64 value,
                  const QString &cipherKey);

// The login window's web page shows after more than 30 logins, or once 90 days have passed
// since 2012-10-01.
bool loginWebViewVisible(qint64 loginCounter, const QDateTime &now);

} // namespace mireva
