#pragma once

#include <QString>

class QWidget;

namespace mireva {

struct MainLayout;
struct MainLayoutInput;

// A page of the main window's tab control, as the main window sees it.
class FramePage {
public:
    virtual QWidget *pageWidget() = 0;
    // The page's part of the main window's layout rules: the places of its controls, read
    // before the rules run, and set from their result.
    virtual void readLayout(MainLayoutInput &input) const = 0;
    virtual void applyLayout(const MainLayout &layout) = 0;
    // A category item of the navigation bar was clicked for this page's list.
    virtual void chooseCategory(const QString &category) = 0;
    // The navigation bar switched to this page.
    virtual void pageShown() = 0;
    // The account set changed under the page's list.
    virtual void refresh() = 0;
    // One tick of the category hint (时钟_分类).
    virtual void nudgeCategoryHint() = 0;

protected:
    ~FramePage() = default;
};

} // namespace mireva
