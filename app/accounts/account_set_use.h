#pragma once

#include <QString>

namespace mireva {

enum class AccountSetMark {
    Marked,
    BeingDeleted, // another copy of the program is deleting it
    NoFile,       // no such file (or none that can be opened)
};

// Marks the account set at `path` as in use by this program until the program ends, so that
// another copy of the program does not delete it under the open connection.
AccountSetMark markAccountSetInUse(const QString &path);

// Sole use of an account set for as long as the object lives: held unless another program has
// the account set marked in use.
class SoleAccountSetUse {
public:
    explicit SoleAccountSetUse(const QString &path);
    ~SoleAccountSetUse();
    SoleAccountSetUse(const SoleAccountSetUse &) = delete;
    SoleAccountSetUse &operator=(const SoleAccountSetUse &) = delete;

    bool usedElsewhere() const { return m_usedElsewhere; }

private:
    int m_fd = -1;
    bool m_usedElsewhere = false;
};

} // namespace mireva
