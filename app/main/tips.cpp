/*
 * Chooses which help tip to show and records the suppressed ones. LoadTipsState reads the states,
 * ShowAreaTips walks from the current number to the first enabled tip of the open group, and
 * showTip places the panel. Both button handlers suppress the current tip, advance the number and
 * start that walk again. They all share currentTipNumber and tipStates in the program state.
 */
#include "main/tips.h"

#include "core/ini_file.h"
#include "main/main_window.h"
#include "main/roll_up_bar.h"
#include "main/tips_file.h"
#include "program/program_state.h"
#include "ui/delay.h"
#include "ui_main_window.h"

#include <QDir>
#include <QPointer>

namespace mireva {

namespace {

const QString kSection = QStringLiteral("TS");
constexpr int kTipCount = 4;

// A tip whose state was never loaded counts as shown, as a missing entry of the file does.
bool tipEnabled(int tip)
{
    const QStringList &states = programState().tipStates;
    return tip < 1 || tip > states.size() || states[tip - 1] == QStringLiteral("1");
}

void suppressTip(int tip)
{
    QStringList &states = programState().tipStates;
    if (tip >= 1 && tip <= states.size())
        states[tip - 1] = QStringLiteral("0");
}

} // namespace

QString tipText(int tip)
{
    switch (tip) {
    case 1:
        return QStringLiteral("    此区域显示商品库存列表，同一商品的不同进货明细在这里会合并显示。"
                              "双击即可进行销售，右键弹出功能菜单。");
    case 2:
        return QStringLiteral(
            "    此区域显示选中商品的进货明细，双击即可对该商品的某一批货进行销售，"
            "右键弹出功能菜单。");
    case 3:
        return QStringLiteral("    左边区域显示商品分类，点击某一分类可显示该分类下的商品。");
    case 4:
        return QStringLiteral("    此区域显示销售明细，可通过点击左边分类或选择顶部日期进行查询，"
                              "右键弹出功能菜单。");
    default:
        return QString();
    }
}

void LoadTipsState()
{
    // The path depends on the user name, so the login must be complete before this runs.
    const QString path = tipsFilePath(loginState().userName);
    QStringList &states = programState().tipStates;
    states.clear();
    for (int n = 1; n <= kTipCount; ++n)
        states.append(readIniEntry(path, kSection, QString::number(n), QStringLiteral("1")));
}

void showTip(MainWindow &w, int tip)
{
    QWidget *panel = w.ui->图片框_提示;
    switch (tip) {
    case 1:
        panel->move(200, 80);
        break;
    case 2:
        // Follows the lot grid, whose position depends on the window's layout, unlike the fixed
        // places of the other tips.
        panel->move(200, w.currentLayout().lotGrid.y() + 40);
        break;
    case 3:
        panel->move(10, 180);
        break;
    case 4:
        panel->move(200, 150);
        break;
    default:
        return;
    }
    w.ui->透明标签_提示信息->setText(tipText(tip));
    panel->show();
    panel->raise();
}

void ShowAreaTips(MainWindow &w)
{
    // The pointer turns null if the window is destroyed during the wait; w must not be touched
    // before that test.
    QPointer<MainWindow> window(&w);
    DelayPumpingMessages(500);
    if (!window)
        return;

    // Read after the wait, since clicks handled meanwhile may have changed the tip number or the
    // group. The reference makes the increments below change the shared state.
    int &current = programState().currentTipNumber;
    RollUpBar *bar = w.ui->卷帘菜单;
    if (bar->currentGroup() == 0) {
        // Tips 1 to 3 in turn: the first one not suppressed is shown.
        for (int tip = 1; tip <= 3; ++tip) {
            if (current != tip)
                continue;
            if (tipEnabled(tip)) {
                if (tip == 3)
                    bar->setCurrentGroup(0);
                showTip(w, tip);
                break;
            }
            // With tip 1 suppressed and tip 2 enabled, current goes from 1 to 2 and the next pass
            // shows tip 2. With all three suppressed it ends at 4 and nothing is shown in this
            // group.
            ++current;
        }
    }
    if (bar->currentGroup() == 1 && current == 4) {
        if (tipEnabled(4))
            showTip(w, 4);
        else
            ++current;
    }
}

void HideTip(MainWindow &w)
{
    w.ui->图片框_提示->hide();
    int &current = programState().currentTipNumber;
    // Changes the state in memory only, so the next LoadTipsState brings the tip back. It must
    // come before the increment, while current still names the tip on the panel.
    suppressTip(current);
    ++current;
    ShowAreaTips(w);
}

void NeverShowTip(MainWindow &w)
{
    w.ui->图片框_提示->hide();
    int &current = programState().currentTipNumber;
    // Keeps numbers outside 1 to 4 out of the file; current can be 5 once tip 4 is done.
    if (current >= 1 && current <= kTipCount) {
        QDir().mkpath(tipsFolderPath());
        writeIniEntry(tipsFilePath(loginState().userName), kSection, QString::number(current),
                      QStringLiteral("0"));
    }
    suppressTip(current);
    ++current;
    ShowAreaTips(w);
}

} // namespace mireva
