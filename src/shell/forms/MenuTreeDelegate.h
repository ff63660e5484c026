#pragma once
// Draws the main frame's menu tree with each caption whole: one longer than the panel is
// wide goes on to further lines of its row, never cut short.
#include <QStyledItemDelegate>

class QTreeView;

class MenuTreeDelegate : public QStyledItemDelegate {
public:
    explicit MenuTreeDelegate(QTreeView* tree);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* m_tree;
};
