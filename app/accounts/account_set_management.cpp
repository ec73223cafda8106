#include "accounts/account_set_management.h"

#include "accounts/account_set_files.h"
#include "accounts/account_set_use.h"
#include "accounts/backup_names.h"
#include "core/program_folder.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <QPointer>
#include <algorithm>

namespace mireva {

namespace {

constexpr int kMaxAccountSetNameLength = 50;

bool onlyBlanksAndDots(const QString &name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace() || c == u'.'; });
}

bool holdsControlOrSeparator(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == u'/' || c == u'\\';
    });
}

// Whether the folder holds an entry of that name in any letter case.
bool existsIgnoringCase(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool isForbiddenAccountSetName(const QString &loweredName)
{
    static const QStringList reserved = {
        kDemoAccountSetFileName.toString(),
        kDemoAccountSetFileName.left(kDemoAccountSetFileName.size() - 4).toString(),
        kUserDatabaseFileName.toString(),
        kUserDatabaseFileName.left(kUserDatabaseFileName.size() - 4).toString(),
    };
    // A name from "." on makes a hidden file, which the listing does not show.
    return reserved.contains(loweredName) || onlyBlanksAndDots(loweredName) ||
           loweredName.startsWith(u'.') || holdsControlOrSeparator(loweredName);
}

QString deletedCopyPath(const QString &backupFolder, const QString &fileName)
{
    return firstFreePath(backupFolder, fileName, QStringLiteral(".del.bak"));
}

void refillAccountSetList(QComboBox &list)
{
    list.clear();
    list.addItems(listAccountSetFiles(programFolder()));
    list.setCurrentIndex(-1);
}

void NewAccountSet(QWidget *parent, QComboBox &list)
{
    // The list's window may go away while a dialog is open.
    const QPointer<QComboBox> alive(&list);
    const QString typed = dialogs().input(parent, QStringLiteral("请输入新建套账的名字"),
                                          QStringLiteral("新建套账"), QString());
    if (typed.isEmpty() || !alive)
        return;
    const QString name = typed.toLower();
    if (isForbiddenAccountSetName(name)) {
        dialogs().message(parent, QStringLiteral("该名称被禁止！"));
        return;
    }
    // The names made from it (backups with their stamps, a deleted set's copy) must still fit a
    // file name, and every message that names it must stay readable.
    if (name.size() > kMaxAccountSetNameLength) {
        dialogs().message(
            parent, QStringLiteral("套账名字太长，最多%1个字！").arg(kMaxAccountSetNameLength));
        return;
    }
    const QString fileName = name + QStringLiteral(".mdb");
    if (existsIgnoringCase(programFolder(), fileName)) {
        dialogs().message(parent, QStringLiteral("该套账已存在！"));
        return;
    }
    const QString path = programFilePath(fileName);
    if (!writeAccountSetFromTemplate(path))
        dialogs().message(parent, QStringLiteral("新建套账失败：无法写入文件“") +
                                      QDir::toNativeSeparators(path) + QStringLiteral("”！"));
    if (alive)
        refillAccountSetList(list);
}

void DeleteAccountSet(QWidget *parent, QComboBox &list)
{
    const QString fileName = list.currentText();
    const QPointer<QComboBox> alive(&list);
    if (!dialogs().yesNo(parent,
                         QStringLiteral("您要删除套账“") + fileName + QStringLiteral("”？")))
        return;
    if (!dialogs().yesNo(parent,
                         QStringLiteral("该套账的所有数据将被清除且不能撤消，是否确认继续操作？")))
        return;
    // Nothing selected names no file: the questions are asked, nothing is copied or deleted.
    if (fileName.isEmpty())
        return;
    const QString path = programFilePath(fileName);
    // Another copy of the program working on it would go on writing into a deleted file.
    const SoleAccountSetUse use(path);
    if (use.usedElsewhere()) {
        dialogs().message(parent, QStringLiteral("套账“") + fileName +
                                      QStringLiteral("”正在被其他程序使用，不能删除！"));
        return;
    }
    const QString backupFolder = backupFolderPath();
    QDir().mkpath(backupFolder);
    // The account set goes only once its copy is complete: its committed rows, a hot journal
    // rolled back first, or its files as they are when it does not read.
    const db::CopyResult kept = keepAccountSetCopy(path, deletedCopyPath(backupFolder, fileName));
    if (kept == db::CopyResult::Busy) {
        dialogs().message(parent, QStringLiteral("另一个程序正在写入套账“") + fileName +
                                      QStringLiteral("”，套账未删除！"));
        return;
    }
    if (kept != db::CopyResult::Copied) {
        dialogs().message(parent, QStringLiteral("无法在备份目录中保存套账“") + fileName +
                                      QStringLiteral("”的副本，套账未删除！"));
        return;
    }
    if (!removeAccountSetFiles(path))
        dialogs().message(parent, QStringLiteral("删除套账失败：无法删除文件“") +
                                      QDir::toNativeSeparators(path) + QStringLiteral("”！"));
    if (alive)
        refillAccountSetList(list);
}

} // namespace mireva
