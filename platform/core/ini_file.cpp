/*
 * Reads and sets single INI entries by working on the file's lines. Both directions split the
 * bytes into lines that keep their own line breaks and find the entry with locate(). Writing then
 * edits that list and joins it again, so untouched lines come out byte for byte. Writers hold a
 * mutex from reading to replacing; readers take no lock, because the file is replaced by a rename
 * and they see either the old or the new contents.
 */
#include "ini_file.h"

#include "file_write.h"

#include <QFile>
#include <QList>
#include <QMutex>

namespace mireva {

namespace {

struct Line {
    QByteArray content; // without the line break
    QByteArray end;     // "\r\n", "\n" or "" for a last line without a break
};

struct Location {
    int section = -1;       // line of the section header
    int lastInSection = -1; // last non-blank line of the section
    int key = -1;           // line of the entry
    // Means something only when `key` is not -1, since an entry may have an empty value.
    QString value;
};

QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    // "a\r\nb" gives "a" with "\r\n" and "b" with no break. A text that ends in a break gets no
    // extra empty line, and empty input gives an empty list.
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            lines.append({bytes.mid(start), QByteArray()});
            break;
        }
        const bool crlf = nl > start && bytes[nl - 1] == '\r';
        const qsizetype contentEnd = crlf ? nl - 1 : nl;
        lines.append({bytes.mid(start, contentEnd - start), crlf ? "\r\n" : "\n"});
        start = nl + 1;
    }
    return lines;
}

QString lineText(const QByteArray &content)
{
    // A byte order mark would hide a "[" at the start of the file. It is removed from this copy
    // for matching only; the line's own bytes keep it.
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.trimmed();
}

bool isComment(const QString &text)
{
    return text.startsWith(u';') || text.startsWith(u'#');
}

// The first section of the wanted name and the first matching key in it win. Later duplicates are
// neither read nor changed.
Location locate(const QList<Line> &lines, const QString &section, const QString &key)
{
    Location loc;
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = lineText(lines[i].content);
        if (text.isEmpty())
            continue;
        if (text.startsWith(u'[')) {
            const qsizetype close = text.indexOf(u']');
            // A line with "[" but no "]" is no header and is treated below like any other line.
            if (close > 0) {
                if (loc.section >= 0)
                    break; // the first section of that name ends here
                if (text.mid(1, close - 1).trimmed().compare(wantedSection, Qt::CaseInsensitive) ==
                    0) {
                    loc.section = i;
                    loc.lastInSection = i;
                }
                continue;
            }
        }
        if (loc.section < 0)
            continue;
        // Comments and lines without "=" move this forward but blank lines do not, so a new entry
        // lands before the blank lines that separate the next section.
        loc.lastInSection = i;
        if (isComment(text))
            continue;
        // The first "=" splits the line: "a=b=c" is key "a" with value "b=c".
        const qsizetype eq = text.indexOf(u'=');
        if (eq < 0)
            continue;
        if (text.left(eq).trimmed().compare(wantedKey, Qt::CaseInsensitive) == 0) {
            loc.key = i;
            loc.value = text.mid(eq + 1).trimmed();
            break;
        }
    }
    return loc;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool validEntry(const QString &section, const QString &key, const QString &value)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    if (s.isEmpty() || k.isEmpty())
        return false;
    // The untrimmed texts are tested because trimming would hide a line break at either end, and
    // the value is written untrimmed.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    // Each of these would make locate() read the written line differently: "]" ends a header
    // early, "=" moves the split, and the leading characters turn an entry into a header or a
    // comment.
    if (s.contains(u']') || k.contains(u'=') || k.startsWith(u'[') || isComment(k))
        return false;
    return true;
}

bool readFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    // A missing file counts as an empty one, so that writing can create it. A file that exists but
    // cannot be opened must fail, or the write would replace it with the new entry alone.
    if (!file.exists()) {
        bytes->clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

// Writers of this process run one at a time, so two threads setting different entries of one file
// do not lose either change.
QMutex writeMutex;

} // namespace

QString readIniEntry(const QString &path, const QString &section, const QString &key,
                     const QString &defaultValue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const Location loc = locate(splitLines(file.readAll()), section, key);
    return loc.key >= 0 ? loc.value : defaultValue;
}

bool writeIniEntry(const QString &path, const QString &section, const QString &key,
                   const QString &value)
{
    if (!validEntry(section, key, value))
        return false;
    // The lock must cover reading as well as replacing; otherwise a second writer could start from
    // the old contents and undo this change.
    QMutexLocker locker(&writeMutex);
    QByteArray bytes;
    if (!readFile(path, &bytes))
        return false;
    QList<Line> lines = splitLines(bytes);
    // Added lines take the first line break found in the file, or "\n" when it has none.
    QByteArray lineEnd = "\n";
    for (const Line &line : lines) {
        if (!line.end.isEmpty()) {
            lineEnd = line.end;
            break;
        }
    }
    const Location loc = locate(lines, section, key);
    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8();
    if (loc.key >= 0) {
        // Only what follows "=" and its blanks is replaced, so "Key = old" becomes "Key = new".
        // Searching the bytes is sound because in UTF-8 "=" is never part of a longer character,
        // and locate() reports only lines that have one.
        QByteArray &content = lines[loc.key].content;
        qsizetype valueStart = content.indexOf('=') + 1;
        while (valueStart < content.size() &&
               (content[valueStart] == ' ' || content[valueStart] == '\t'))
            ++valueStart;
        content = content.left(valueStart) + value.toUtf8();
    } else if (loc.section >= 0) {
        // A last line without a break needs one first, or the new entry would run on from it. This
        // is done before insert(), which may move the lines and leave the reference dangling.
        Line &last = lines[loc.lastInSection];
        if (last.end.isEmpty())
            last.end = lineEnd;
        lines.insert(loc.lastInSection + 1, {entry, lineEnd});
    } else {
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = lineEnd;
        lines.append({'[' + section.trimmed().toUtf8() + ']', lineEnd});
        lines.append({entry, lineEnd});
    }

    QByteArray out;
    out.reserve(bytes.size() + entry.size() + 64);
    for (const Line &line : lines)
        out += line.content + line.end;
    return writeFileAtomically(path, out);
}

} // namespace mireva
