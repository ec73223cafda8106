#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QListWidget;
class QVBoxLayout;

namespace mireva {

// The roll-up navigation bar: a column of group headings; the current group is open and lists
// its items under its heading. Groups and items count from 0.
//
// The signals report the user's clicks only: a click on a heading opens that group and emits
// groupClicked (also when it was open already), a click on an item emits itemClicked. Changing
// the current group from code emits nothing.
class RollUpBar : public QWidget {
    Q_OBJECT
public:
    explicit RollUpBar(QWidget *parent = nullptr);

    // Appends a group and gives its index.
    int addGroup(const QString &caption);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    QString groupCaption(int group) const;

    // Appends an item to a group and gives its index; -1 for an unknown group.
    int addItem(int group, const QString &caption, const QIcon &icon = QIcon(),
                const QString &toolTip = QString());
    // Removes every item of a group.
    void clearItems(int group);
    // 0 for an unknown group.
    int itemCount(int group) const;
    // "" for an unknown group or item.
    QString itemCaption(int group, int item) const;

    int currentGroup() const { return m_current; }
    // Opens a group without emitting anything; unknown groups are ignored.
    void setCurrentGroup(int group);

    // The widgets that take the clicks (for tests and styling).
    QAbstractButton *groupHeading(int group) const;
    QListWidget *itemView(int group) const;

signals:
    void groupClicked(int group);
    void itemClicked(int group, int item);

private:
    struct Group {
        QAbstractButton *heading;
        QListWidget *items;
    };
    void headingClicked(int group);

    QVBoxLayout *m_layout;
    QList<Group> m_groups;
    int m_current = -1;
};

} // namespace mireva
