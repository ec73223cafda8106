#pragma once

class QComboBox;

namespace mireva {

// An editable combo box whose text is taken as typed: no completion from its items (which would
// lengthen a typed prefix or change its letter case) and no item added on Enter. Its items stay
// drop-down choices.
void keepTypedText(QComboBox *box);

} // namespace mireva
