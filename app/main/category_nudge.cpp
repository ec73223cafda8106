/*
 * Passes each tick to the sales page, then the stock page, skipping null pages.
 */
#include "main/category_nudge.h"

#include "frame/frame_page.h"
#include "main/main_window.h"

namespace mireva {

void NudgeCategoryLabels(MainWindow &w)
{
    for (FramePage *page : {w.salesPage(), w.stockPage()})
        if (page)
            page->nudgeCategoryHint();
}

} // namespace mireva
