#pragma once

#include <QPixmap>

namespace mireva {

// The picture on the left of the login window, drawn at run time.
QPixmap loginPicture(const QSize &size);

} // namespace mireva
