/*
 * Connects the widgets of the summary form with the functions of the summary list and leaves the
 * running of the report to ReportWindow.
 */
#include "reports/summary_window.h"

#include "frame/program_frame.h"
#include "reports/summary_list.h"
#include "ui_summary_window.h"

namespace mireva {

SummaryWindow::SummaryWindow(QStringList categories, QWidget *parent)
    : ReportWindow(std::move(categories), parent), m_ui(std::make_unique<Ui::SummaryWindow>())
{
    // Creates the widgets whose pointers attach() receives, so it has to run first.
    m_ui->setupUi(this);
    attach(
        {{m_ui->组合框_商品类别, m_ui->编辑框_关键词, m_ui->选择框1, m_ui->日期框1, m_ui->日期框2},
         m_ui->表格1,
         m_ui->查询,
         m_ui->填充数据,
         m_ui->计算合计数},
        {QStringLiteral("tongji.dda"), summaryCaptions(), querySummaryRows, fillSummaryRows,
         addSummaryTotals},
        QStringLiteral("汇总菜单"));
}

// Defined here because unique_ptr needs the complete Ui::SummaryWindow to delete it, and the
// header only declares that type.
SummaryWindow::~SummaryWindow() = default;

void OpenSummaryWindow(ProgramFrame &frame)
{
    loadModal(new SummaryWindow(frame.categories()), frame.frameWindow());
}

} // namespace mireva
