/*
 * Stacks heading buttons and item lists in one vertical layout and keeps a single list visible.
 * Each group's click handlers are bound to its index when it is added; groups are only appended,
 * so the index stays valid. A heading click opens the group first and then emits groupClicked, so
 * listeners already see the new current group.
 */
#include "main/roll_up_bar.h"

#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mireva {

RollUpBar::RollUpBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
}

int RollUpBar::addGroup(const QString &caption)
{
    // Taken before the append, so it equals the new group's position in m_groups.
    const int index = groupCount();
    auto *heading = new QToolButton(this);
    heading->setText(caption);
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    heading->setMinimumHeight(24);
    heading->setCheckable(true);
    heading->setAutoRaise(false);
    auto *items = new QListWidget(this);
    items->setIconSize(QSize(16, 16));
    items->setFrameShape(QFrame::NoFrame);
    items->setVisible(false);
    m_layout->addWidget(heading);
    // The stretch gives the open list all the height that the fixed-height headings leave.
    m_layout->addWidget(items, 1);
    m_groups.append({heading, items});
    connect(heading, &QToolButton::clicked, this, [this, index] { headingClicked(index); });
    // The row is looked up at click time, so it stays right after the items have been cleared and
    // refilled.
    connect(items, &QListWidget::itemClicked, this, [this, index, items](QListWidgetItem *item) {
        emit itemClicked(index, items->row(item));
    });
    // m_current starts at -1, so the first group opens itself and later ones start closed.
    if (m_current < 0)
        setCurrentGroup(index);
    else
        heading->setChecked(false);
    return index;
}

QString RollUpBar::groupCaption(int group) const
{
    if (group < 0 || group >= groupCount())
        return QString();
    return m_groups[group].heading->text();
}

int RollUpBar::addItem(int group, const QString &caption, const QIcon &icon, const QString &toolTip)
{
    if (group < 0 || group >= groupCount())
        return -1;
    // Constructing the item with a list appends it there and makes the list its owner.
    auto *item = new QListWidgetItem(icon, caption, m_groups[group].items);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    return m_groups[group].items->count() - 1;
}

void RollUpBar::clearItems(int group)
{
    if (group >= 0 && group < groupCount())
        m_groups[group].items->clear();
}

int RollUpBar::itemCount(int group) const
{
    if (group < 0 || group >= groupCount())
        return 0;
    return m_groups[group].items->count();
}

QString RollUpBar::itemCaption(int group, int item) const
{
    if (group < 0 || group >= groupCount())
        return QString();
    // QListWidget gives null for a row out of range, which covers negative and too large items.
    const QListWidgetItem *entry = m_groups[group].items->item(item);
    return entry ? entry->text() : QString();
}

void RollUpBar::setCurrentGroup(int group)
{
    if (group < 0 || group >= groupCount())
        return;
    m_current = group;
    for (int g = 0; g < groupCount(); ++g) {
        // A click toggles a checkable button, so clicking the open group would release its
        // heading; setting the state of every heading here presses it again.
        m_groups[g].heading->setChecked(g == group);
        m_groups[g].items->setVisible(g == group);
    }
}

QAbstractButton *RollUpBar::groupHeading(int group) const
{
    if (group < 0 || group >= groupCount())
        return nullptr;
    return m_groups[group].heading;
}

QListWidget *RollUpBar::itemView(int group) const
{
    if (group < 0 || group >= groupCount())
        return nullptr;
    return m_groups[group].items;
}

void RollUpBar::headingClicked(int group)
{
    setCurrentGroup(group);
    emit groupClicked(group);
}

} // namespace mireva
