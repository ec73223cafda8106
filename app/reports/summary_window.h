#pragma once

#include "reports/report_window.h"

#include <memory>

namespace Ui {
class SummaryWindow;
}

namespace mireva {

class ProgramFrame;

// The window "汇总统计": per product, what was bought, sold and is left, summed over its lots,
// narrowed by category, search text and purchase dates. Reads only; it has its own connection to
// the account set of the login state.
class SummaryWindow : public ReportWindow {
    Q_OBJECT
public:
    // `categories`: the categories offered in 组合框_商品类别.
    explicit SummaryWindow(QStringList categories, QWidget *parent = nullptr);
    ~SummaryWindow() override;

    // InitSummaryWindow.
    void onCreated() override { initWindow(); }
    void QuerySummary() { runQuery(); }
    // Fills 表格1 from the records of the last query.
    void FillSummaryGrid() { fillGrid(); }
    void AddSummaryTotals() { addTotals(); }
    void ToggleSummaryDateRange() { toggleDateRange(); }
    // The pop-up menu 汇总菜单 at the mouse.
    void ShowSummaryMenu(const QPoint &globalPos) { showMenu(globalPos); }
    void PrintSummary() { printGrid(); }
    void ExportSummary() { exportGrid(); }

    Ui::SummaryWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::SummaryWindow> m_ui;
};

// 进销存汇总 of the navigation bar, over the main window.
void OpenSummaryWindow(ProgramFrame &frame);

} // namespace mireva
