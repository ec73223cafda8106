/*
 * Hands out the installed dialogs, or a Qt set built on first use while the pointer is null; a
 * replacement must outlive its installation.
 */
#include "ui/dialogs.h"

#include "ui/qt_dialogs.h"

namespace mireva {

namespace {

Dialogs *g_installed = nullptr;

} // namespace

Dialogs &dialogs()
{
    static QtDialogs qtDialogs;
    return g_installed ? *g_installed : qtDialogs;
}

void setDialogs(Dialogs *replacement)
{
    g_installed = replacement;
}

ScopedDialogs::ScopedDialogs(Dialogs &replacement) : m_previous(g_installed)
{
    g_installed = &replacement;
}

ScopedDialogs::~ScopedDialogs()
{
    g_installed = m_previous;
}

} // namespace mireva
