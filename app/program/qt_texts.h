#pragma once

namespace mireva {

// Gives Qt's own texts (file dialog labels and warnings, edit menus, buttons) in Chinese where the
// system carries Qt's Chinese translations; false when it does not.
bool installChineseQtTexts();

} // namespace mireva
