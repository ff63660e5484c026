#include "MenuTreeDelegate.h"
#include <QStyle>
#include <QTreeView>
#include <algorithm>

MenuTreeDelegate::MenuTreeDelegate(QTreeView* tree)
    : QStyledItemDelegate(tree)
    , m_tree(tree)
{
}

QSize MenuTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize oneLine = QStyledItemDelegate::sizeHint(option, index);
    int depth = 1;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    // The room the row's text has: the tree less its frame, a scroll bar (whether or not one is
    // shown yet, since a longer menu brings it), the indentation and the text's margins.
    const QStyle* style = m_tree->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1);
    const int room = m_tree->width() - 2 * m_tree->frameWidth()
        - style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree) - depth * m_tree->indentation() - margins;
    if (room <= 0)
        return oneLine;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect wrapped = option.fontMetrics.boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, text);
    const int extra = oneLine.height() - option.fontMetrics.height();
    return {std::min(oneLine.width(), room + margins), std::max(oneLine.height(), wrapped.height() + extra)};
}
