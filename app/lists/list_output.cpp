#include "lists/list_output.h"

// Placeholder until printing and export exist.

namespace mireva {

void printList(Grid &, bool) {}

void exportList(QWidget *, Grid &) {}

} // namespace mireva
