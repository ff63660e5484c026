#pragma once
// What the money screens of Village Care share: year and month boxes, amount cells, the sums of a
// list's shown amounts, display-only grids and the warning box of a refusal.
#include "core/db/Currency.h"
#include <optional>
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace CollectionScreens {

// The years `from` to `to`, each its own value, "All" (value 0) first when `allText` is given.
void FillYears(QComboBox* combo, int from, int to, const QString& allText = {});
// The twelve full month names of the system's language, values 1 to 12, after an "All" (0).
void FillMonths(QComboBox* combo, const QString& allText = {});
// The selected item's value; 0 without a selection.
int ComboValue(const QComboBox* combo);

// Replaces the items with `firstRow` (id 0; none when empty) and `items`; the first is selected.
void FillChoices(QComboBox* combo, const mdlComboData::Items& items, const QString& firstRow = {});
// The families a search finds (at most 500, by token) as "token - name", after `firstRow`
// when given; a failed read shows why and keeps what was added.
void FillFamilies(QComboBox* combo, const QString& search, const QString& firstRow = {});

// The active payment methods of the tenant and those of no tenant, the first cash method
// selected (else the first): money taken without a change of method stays in the cash box.
// A failed read shows why.
void FillPaymentMethods(QComboBox* combo);
// F4 in a family list picks a family into it through the family search (then `picked`);
// Enter moves on.
void InstallFamilyKeys(QWidget* form, QComboBox* families, const std::function<void()>& picked = {});
// The frame " Campaign " with the campaign list (cmbCampaign) and the figures under it
// (lblCampaignStats, showing `statsText`).
QGroupBox* MakeCampaignFrame(QWidget* parent, const QString& statsText, QComboBox** campaigns, QLabel** stats);

// The report screens' main frame: `filter` over the list (lvwData) over the totals line
// (`totalsName`, showing `totalsText`).
void LayOutReport(QWidget* fraMain, QWidget* filter, const QString& totalsText, QTreeWidget** list, QLabel** totals,
                  const char* totalsName = "lblTotals");

// A number box: digits, Backspace and one full stop; Enter moves on once the text is a number.
QLineEdit* MakeNumberBox(QWidget* form, QWidget* parent, const char* name, const QString& text);
// The same for money: a minus may be typed at its start, for TypedMoney to refuse.
QLineEdit* MakeMoneyBox(QWidget* form, QWidget* parent, const char* name, const QString& text);
// The money the box's text begins with (0 when none); nothing for a number too large for
// money, after "Please enter a valid amount.", or for a negative one, after saying so, with
// the box focused.
std::optional<Currency> TypedMoney(QLineEdit* box);

// A report list's row whose cells in `rightColumns` are right-aligned.
QTreeWidgetItem* AddListRow(QTreeWidget* list, const QStringList& cells, const QList<int>& rightColumns);
// The amounts a list column shows, added up (separators ignored; a cell without a number counts 0).
Currency SumColumn(const QTreeWidget* list, int column);

struct GridColumn {
    QString title;
    int twips = 1000;
};
// A display-only grid with the columns (width 0 hides one), resizable, whole rows selected.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QList<GridColumn>& columns);
// Replaces the grid's rows; the cells in `rightColumns` are right-aligned. No row is current afterwards.
void FillGrid(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& rightColumns);

// A refusal or error a service returned: a warning box; nothing when the text is empty.
void Warn(const QString& text);
void Inform(const QString& text);
bool AskYesNo(const QString& title, const QString& question);

} // namespace CollectionScreens
