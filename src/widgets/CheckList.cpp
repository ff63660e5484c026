/*
 * Builds checkable rows in a tree widget and reads back the ticked ones. AddAmountRow stores the
 * id and the raw amount as hidden data in column 0, next to the check state, and TickedAmounts
 * collects them through Checked. Only top-level items are visited.
 */
#include "CheckList.h"
#include <QTreeWidget>

namespace CheckList {

namespace {

constexpr int kCheckListIdRole = Qt::UserRole;
constexpr int kCheckListAmountRole = Qt::UserRole + 1;

} // namespace

QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, bool checked)
{
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Setting a state, even Unchecked, is what makes the view draw the box.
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

QTreeWidgetItem* AddAmountRow(QTreeWidget* list, const QStringList& texts, int id, Currency amount,
                              const QList<int>& rightAligned)
{
    QTreeWidgetItem* item = AddRow(list, texts, false);
    item->setData(0, kCheckListIdRole, id);
    // The raw integer comes back through FromRaw unchanged, whatever format the visible text uses.
    item->setData(0, kCheckListAmountRole, QVariant::fromValue<qint64>(amount.Raw()));
    for (int column : rightAligned)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

Ticked TickedAmounts(QTreeWidget* list)
{
    Ticked ticked;
    for (const QTreeWidgetItem* item : Checked(list)) {
        const Currency amount = Currency::FromRaw(item->data(0, kCheckListAmountRole).toLongLong());
        // Ids and amounts grow together, so one index fits both lists.
        ticked.ids << item->data(0, kCheckListIdRole).toInt();
        ticked.amounts << amount;
        ticked.sum += amount;
    }
    return ticked;
}

} // namespace CheckList
