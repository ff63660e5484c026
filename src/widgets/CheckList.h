#pragma once
// Report lists with a check box on every row: the rows the user ticks. Rows of the
// payment screens also keep their record's id and amount, so totals add up the amounts
// kept, never the texts shown.
#include "core/db/Currency.h"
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

// An unticked row keeping `id` and `amount`; the `rightAligned` columns are right-aligned.
QTreeWidgetItem* AddAmountRow(QTreeWidget* list, const QStringList& texts, int id, Currency amount,
                              const QList<int>& rightAligned);
struct Ticked {
    QList<int> ids; // in list order
    QList<Currency> amounts;
    Currency sum;
    int Count() const { return static_cast<int>(ids.size()); }
};
// What the ticked rows of AddAmountRow keep.
Ticked TickedAmounts(QTreeWidget* list);

} // namespace CheckList
