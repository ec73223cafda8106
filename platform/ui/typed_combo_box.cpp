/*
 * Makes the box editable first, because that step installs the completer removed next.
 */
#include "ui/typed_combo_box.h"

#include <QComboBox>

namespace mireva {

void keepTypedText(QComboBox *box)
{
    box->setEditable(true);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
}

} // namespace mireva
