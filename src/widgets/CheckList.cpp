#include "CheckList.h"
#include <QTreeWidget>

namespace CheckList {

QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, bool checked)
{
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void SetAll(QTreeWidget* list, bool checked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<QTreeWidgetItem*> Checked(QTreeWidget* list)
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << list->topLevelItem(i);
    return rows;
}

} // namespace CheckList
