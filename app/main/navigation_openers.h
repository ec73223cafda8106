#pragma once

#include <functional>

namespace mireva {

// The work the navigation bar's items start, filled in by the place that builds the program.
// The rights gate runs before an opener is called; an empty opener does nothing.
struct NavigationOpeners {
    std::function<void()> purchase;       // 添加/进货, the last item of the stock group
    std::function<void()> summary;        // 进销存汇总
    std::function<void()> monthlyChart;   // 月销售统计图表
    std::function<void()> dailyChart;     // 日销售统计图表
    std::function<void()> purchaseDetail; // 进货入库明细
    std::function<void()> incomeList;     // 其它收支
    std::function<void()> password;       // 修改密码
    std::function<void()> users;          // 用户管理
    std::function<void()> backup;         // 备份/恢复
    std::function<void()> import;         // 数据导入
};

} // namespace mireva
