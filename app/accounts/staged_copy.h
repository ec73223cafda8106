#pragma once

#include "db/online_backup.h"

#include <QString>

namespace mireva {

// A database copy made under a temporary name in the folder of its target and put in place by
// commit(), so a file of the target's name is only ever replaced by a complete copy. A copy that
// is not committed is removed, and so are the temporary copies that a killed program left in the
// folder, once nothing holds them.
class StagedCopy {
public:
    explicit StagedCopy(const QString &target);
    ~StagedCopy();
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    // Copies the database at `source` (an online backup: connections to it may stay open).
    db::CopyResult copyFrom(const QString &source, const db::BackupProgress &progress = {});
    // The temporary copy, once copyFrom() succeeded, for a look at it before commit().
    QString path() const { return m_temporary; }
    // Renames the copy over the target, whose side files go first, with the permissions the
    // target had (those of a new file when there was none); false when it cannot (the copy is
    // then removed).
    bool commit();

private:
    void discard();

    QString m_target;
    QString m_temporary;
    int m_lock = -1; // held on the temporary copy while it exists
};

// Whether the file name is one of a temporary copy: "." + target name + "." + six letters or
// digits, perhaps with a side-file suffix.
bool isStagedCopyName(const QString &fileName);

} // namespace mireva
