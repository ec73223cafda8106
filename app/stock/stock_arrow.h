#pragma once

#include <QPixmap>
#include <QString>

namespace mireva {

class StockPage;

// The 110 x 115 curved arrow pointing down and left, drawn at run time.
QPixmap arrowPicture();

// Points the stock page's arrow at the lot list while a message tells the user to choose a lot
// there; the arrow goes away with the message.
void showMessagePointingAtLots(StockPage &page, const QString &message);

} // namespace mireva
