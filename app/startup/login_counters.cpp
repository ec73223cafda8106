/*
 * Keeps the login counters as enciphered decimal text in the ini file and decides from the login
 * count and the date whether the web page shows.
 */
#include "startup/login_counters.h"

#include "core/dates.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "users/password_cipher.h"

namespace mireva {

qint64 readCounter(const QString &iniPath, const QString &key, const QString &cipherKey)
{
    const QString stored = readIniEntry(iniPath, kCounterSection.toString(), key);
    if (stored.isEmpty())
        return 0;
    // Undoes writeCounter() step by step: decipher, parse, cut to a whole number. Both need the
    // same cipher key.
    return truncateToWhole(textToNumber(DecryptText(stored, cipherKey)));
}

bool writeCounter(const QString &iniPath, const QString &key, qint64 value,
                  const QString &cipherKey)
{
    const QString text = numberToText(static_cast<double>(value));
    return writeIniEntry(iniPath, kCounterSection.toString(), key, EncryptText(text, cipherKey));
}

bool loginWebViewVisible(qint64 loginCounter, const QDateTime &now)
{
    const QDateTime start(QDate(2012, 10, 1), QTime(0, 0));
    // Either condition is enough; 30 logins do not meet the first, 31 do.
    return loginCounter > 30 || numberGreater(daysBetween(start, now) - 90, 0);
}

} // namespace mireva
