/*
 * Judges whether a file can serve as an account set by holding its schema against that of the
 * program's template, and words the verdict for the user. The template's schema is read once and
 * shared by the checks that follow. Opening marks the file, runs the quick check and then
 * connects. That quick check prepares the file first, while the complete check skips this step and
 * also looks for foreign triggers and views.
 */
#include "accounts/account_set_check.h"

#include "accounts/account_set_files.h"
#include "accounts/account_set_use.h"
#include "db/connection.h"
#include "db/database_check.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace mireva {

namespace {

QString reasonText(db::FileProblem problem)
{
    switch (problem) {
    case db::FileProblem::None:
        return {};
    case db::FileProblem::Missing:
        return QStringLiteral("文件不存在。");
    case db::FileProblem::Unreadable:
        return QStringLiteral("文件无法读取。");
    case db::FileProblem::Locked:
        return QStringLiteral("文件正被其他程序使用，请关闭该程序后重新启动本软件。");
    case db::FileProblem::NotADatabase:
        return QStringLiteral("该文件不是套账数据库。");
    case db::FileProblem::Damaged:
        return QStringLiteral("文件已损坏。");
    }
    return {};
}

struct TemplateSchema {
    QStringList columns; // "table.column", sorted
    QStringList entries; // "type name", sorted
};

// The tables, columns and schema entries of the template database, read once.
const TemplateSchema &templateSchema()
{
    // The temporary folder lives only inside the lambda, so both lists are read before it goes. If
    // the template cannot be written, the empty schema is kept for the rest of the run and
    // hasTemplateColumns refuses every file.
    static const TemplateSchema schema = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.mdb"));
        if (!writeAccountSetFromTemplate(path))
            return TemplateSchema();
        return TemplateSchema{db::tableColumns(path), db::schemaEntries(path)};
    }();
    return schema;
}

bool hasTemplateColumns(const QString &path)
{
    const QStringList &wanted = templateSchema().columns;
    const QStringList present = db::tableColumns(path);
    // std::includes needs both lists sorted in the same order. Extra columns pass: a template of
    // {a.id, a.name} accepts {a.id, a.name, b.x} but not {a.id, b.x}. An empty template list would
    // be included in anything, so it is refused first.
    return !wanted.isEmpty() &&
           std::includes(present.begin(), present.end(), wanted.begin(), wanted.end());
}

// Triggers and views run or read on their own; one the template does not have is foreign.
bool hasForeignCode(const QString &path)
{
    const QStringList &known = templateSchema().entries;
    const QStringList present = db::schemaEntries(path);
    return std::any_of(present.begin(), present.end(), [&](const QString &entry) {
        return (entry.startsWith(QStringLiteral("trigger ")) ||
                entry.startsWith(QStringLiteral("view "))) &&
               !known.contains(entry);
    });
}

QString problemMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("无法打开套账文件“") + QDir::toNativeSeparators(path) +
           QStringLiteral("”：") + reason;
}

} // namespace

QString accountSetProblemText(const QString &path)
{
    db::FileProblem problem = db::prepareDatabaseFile(path);
    // The columns are compared only when preparation found no problem, so a locked or damaged file
    // keeps its own reason.
    if (problem == db::FileProblem::None && !hasTemplateColumns(path))
        problem = db::FileProblem::NotADatabase;
    const QString reason = reasonText(problem);
    return reason.isEmpty() ? QString() : problemMessage(path, reason);
}

bool openAccountSet(db::Connection &connection, const QString &path, QWidget *parent)
{
    // Taken first: from here on no other copy of the program can delete it.
    if (markAccountSetInUse(path) == AccountSetMark::BeingDeleted) {
        connection.close();
        dialogs().message(parent,
                          problemMessage(path, QStringLiteral("另一个程序正在删除该套账。")));
        return false;
    }
    // A NoFile mark does not stop the opening; the check here supplies the reason for the message.
    const QString problem = accountSetProblemText(path);
    if (problem.isEmpty() && connection.open(path))
        return true;
    // A file that passed the check yet does not open (it changed in between) is unreadable.
    connection.close();
    dialogs().message(parent, problem.isEmpty()
                                  ? problemMessage(path, reasonText(db::FileProblem::Unreadable))
                                  : problem);
    return false;
}

bool isValidAccountSet(const QString &path)
{
    // The tests run left to right, so the schema is read only from a file that passed the
    // integrity check.
    return db::checkDatabaseFile(path, db::CheckDepth::Complete) == db::FileProblem::None &&
           hasTemplateColumns(path) && !hasForeignCode(path);
}

} // namespace mireva
