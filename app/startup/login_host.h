#pragma once

#include <QString>

namespace mireva {

// What the login window does to the window that opened it.
class LoginHost {
public:
    virtual ~LoginHost() = default;
    virtual void setStatusPart(int part, const QString &text) = 0;
    virtual void appendToCaption(const QString &text) = 0;
    // The login window went away without a login: the program ends.
    virtual void destroyHost() = 0;
};

} // namespace mireva
