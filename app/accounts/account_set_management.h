#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace mireva {

// Whether a new account set may take the (already lower-cased) name: the names of the user
// database and the demo account set, a single blank, names of blanks and dots only, names that
// begin with a dot (hidden files) and names that hold a control character or a folder separator
// are refused.
bool isForbiddenAccountSetName(const QString &loweredName);

// Where the copy of a deleted account set goes in `backupFolder`: file name + ".del.bak", or,
// when that is taken by an earlier copy, file name + "(2).del.bak", "(3)" and so on.
QString deletedCopyPath(const QString &backupFolder, const QString &fileName);

// Lists the account-set files of the program folder in `list`, with no item selected.
void refillAccountSetList(QComboBox &list);

// The login window's 增 button: asks for a name and writes the template database as a new
// account set, then lists the account sets again.
void NewAccountSet(QWidget *parent, QComboBox &list);

// The login window's 删 button: asks twice, keeps a copy of the selected account set in the
// folder "backup" (see keepAccountSetCopy) and only then deletes it with its side files, then
// lists the account sets again. An account set another copy of the program has open stays.
void DeleteAccountSet(QWidget *parent, QComboBox &list);

} // namespace mireva
