#pragma once

// The windows that the navigation bar opens, each defined beside its own window's code. The
// rights gate runs before these are called; each opens its window over the main window.

namespace mireva {

class MainWindow;

void OpenSummaryWindow(MainWindow &w);        // 汇总统计 (reports/summary_window.cpp)
void OpenMonthlyChartWindow(MainWindow &w);   // 月销售统计 (reports/)
void OpenDailyChartWindow(MainWindow &w);     // 日销售统计 (reports/)
void OpenPurchaseDetailWindow(MainWindow &w); // 进货明细 (reports/purchase_detail_window.cpp)
void OpenIncomeListWindow(MainWindow &w);     // 其它收支 (finance/)
void OpenPasswordWindow(MainWindow &w);       // 修改密码 (users/)
void OpenUserWindow(MainWindow &w);           // 用户管理 (users/)
void OpenBackupWindow(MainWindow &w);         // 数据备份/恢复 (accounts/)
void OpenImportWindow(MainWindow &w);         // 从Excel表格导入库存 (stock/)

} // namespace mireva
