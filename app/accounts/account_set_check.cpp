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

// The tables and columns of the template database, read once.
const QStringList &templateColumns()
{
    static const QStringList columns = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.mdb"));
        return writeAccountSetFromTemplate(path) ? db::tableColumns(path) : QStringList();
    }();
    return columns;
}

QString problemMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("无法打开套账文件“") + QDir::toNativeSeparators(path) +
           QStringLiteral("”：") + reason;
}

} // namespace

QString accountSetProblemText(const QString &path)
{
    const QString reason = reasonText(db::checkDatabaseFile(path));
    return reason.isEmpty() ? QString() : problemMessage(path, reason);
}

bool openAccountSet(db::Connection &connection, const QString &path, QWidget *parent)
{
    const QString problem = accountSetProblemText(path);
    if (problem.isEmpty() && connection.open(path)) {
        markAccountSetInUse(path);
        return true;
    }
    // A file that passed the check yet does not open (it changed in between) is unreadable.
    connection.close();
    dialogs().message(parent, problem.isEmpty()
                                  ? problemMessage(path, reasonText(db::FileProblem::Unreadable))
                                  : problem);
    return false;
}

bool isValidAccountSet(const QString &path)
{
    if (db::checkDatabaseFile(path, db::CheckDepth::Complete) != db::FileProblem::None)
        return false;
    const QStringList &wanted = templateColumns();
    const QStringList present = db::tableColumns(path);
    return !wanted.isEmpty() &&
           std::includes(present.begin(), present.end(), wanted.begin(), wanted.end());
}

} // namespace mireva
