#pragma once
// Report lists with a check box on every row: the rows the user ticks.
#include <QList>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace CheckList {

// Appends a row of `texts` with its box ticked or not.
QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, bool checked);
// Ticks or unticks every row.
void SetAll(QTreeWidget* list, bool checked);
// The ticked rows in list order.
QList<QTreeWidgetItem*> Checked(QTreeWidget* list);

} // namespace CheckList
