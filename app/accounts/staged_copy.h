#pragma once

#include "db/online_backup.h"

#include <QString>

namespace mireva {

// A database copy made under a temporary name in the folder of its target and put in place by
// commit(), so a file of the target's name is only ever replaced by a complete copy. A copy that
// is not committed is removed.
class StagedCopy {
public:
    explicit StagedCopy(const QString &target);
    ~StagedCopy();
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    // Copies the database at `source` (an online backup: connections to it may stay open).
    bool copyFrom(const QString &source, const db::BackupProgress &progress = {});
    // Renames the copy over the target; false when it cannot (the copy is then removed).
    bool commit();

private:
    void discard();

    QString m_target;
    QString m_temporary;
};

} // namespace mireva
