/*
 * Supplies the building blocks from which collection screens are assembled: filled combo boxes,
 * amount boxes, report lists, grids and message boxes. Each combo item carries its number as item
 * data, with 0 for an "all" row, and ComboValue reads that number back whatever the item's
 * position. Typed amounts pass through key rules while typing and through TypedMoney when they are
 * used. The functions keep no state of their own; what they make lives in the widgets handed in or
 * returned.
 */
#include "CollectionScreens.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "widgets/GuardedForm.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTreeWidget>

namespace CollectionScreens {

void FillYears(QComboBox* combo, int from, int to, const QString& allText)
{
    combo->clear();
    if (!allText.isEmpty())
        combo->addItem(allText, 0);
    // Both ends are included: 2023 to 2025 with an "all" text gives four items with the values 0,
    // 2023, 2024 and 2025. A start after the end adds no year.
    for (int year = from; year <= to; ++year)
        combo->addItem(QString::number(year), year);
}

void FillMonths(QComboBox* combo, const QString& allText)
{
    combo->clear();
    if (!allText.isEmpty())
        combo->addItem(allText, 0);
    const QLocale locale;
    // The month number is stored as data because the position varies: January is at index 0
    // without an "all" row and at index 1 with one, but its value stays 1.
    for (int month = 1; month <= 12; ++month)
        combo->addItem(locale.monthName(month, QLocale::LongFormat), month);
}

int ComboValue(const QComboBox* combo)
{
    // No selection gives the same 0 as the "all" row, so a caller cannot tell the two apart by
    // this value.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void FillChoices(QComboBox* combo, const mdlComboData::Items& items, const QString& firstRow)
{
    combo->clear();
    if (!firstRow.isEmpty())
        combo->addItem(firstRow, 0);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    // An empty list gets index -1, for which ComboValue returns 0.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void FillFamilies(QComboBox* combo, const QString& search, const QString& firstRow)
{
    QList<mdlVCCollectionLists::FamilyChoice> families;
    QString message;
    // The message does not end the function: the combo is still refilled, so the old items go and
    // the first row remains available.
    if (!mdlVCCollectionLists::FindFamilies(search, &families, &message))
        MsgBox(message);
    mdlComboData::Items items;
    for (const auto& family : families)
        items.append({family.familyId, family.text});
    FillChoices(combo, items, firstRow);
}

void FillPaymentMethods(QComboBox* combo)
{
    QList<mdlVCCollectionLists::MethodChoice> methods;
    QString message;
    if (!mdlVCCollectionLists::LoadPaymentMethods(&methods, &message))
        MsgBox(message);
    mdlComboData::Items items;
    int cash = -1;
    for (const auto& method : methods) {
        // The position is noted before the item is appended, so it equals the item's index: for
        // Bank, Cash, Card it is 1. This holds because FillChoices is called without a first row,
        // which would shift the items by one. The type must be exactly "CASH".
        if (cash < 0 && method.type == QLatin1String("CASH"))
            cash = items.size();
        items.append({method.methodId, method.name});
    }
    FillChoices(combo, items);
    if (cash >= 0)
        combo->setCurrentIndex(cash);
}

void InstallFamilyKeys(QWidget* form, QComboBox* families, const std::function<void()>& picked)
{
    // The callback is captured by copy, since the handler runs long after this call has returned.
    // The form and the combo are captured as pointers and must still exist when a key arrives.
    InputHelpers::InstallKeyHandler(families, [form, families, picked](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        SearchPickers::PickFamilyIntoCombo(families);
        // Runs after the family search returns, without testing whether the selection changed.
        if (picked)
            picked();
        return true;
    });
}

QGroupBox* MakeCampaignFrame(QWidget* parent, const QString& statsText, QComboBox** campaigns, QLabel** stats)
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(parent, "fraCampaign", QStringLiteral(" Campaign "));
    *campaigns = NamedControls::MakeNamed<QComboBox>(frame, "cmbCampaign");
    *stats = NamedControls::MakeLabel(frame, "lblCampaignStats", statsText, 0, true);
    auto* row = new QHBoxLayout;
    NamedControls::AddLabelledField(row, frame, "lblCampaign", QStringLiteral("Campaign"), *campaigns, 1);
    // Constructing the layout on the frame installs it there, and the widgets added become the
    // frame's children and are deleted with it.
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(row);
    layout->addWidget(*stats);
    return frame;
}

void LayOutReport(QWidget* fraMain, QWidget* filter, const QString& totalsText, QTreeWidget** list, QLabel** totals,
                  const char* totalsName)
{
    *list = GuardedForm::MakeReportList(fraMain, "lvwData");
    *totals = NamedControls::MakeLabel(fraMain, totalsName, totalsText, 0, true);
    // The main frame must not have a layout yet, as Qt does not replace an existing one. Only the
    // list has a stretch factor, so it takes the spare height.
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(filter);
    layout->addWidget(*list, 1);
    layout->addWidget(*totals);
}

namespace {

QLineEdit* MakeBox(QWidget* form, QWidget* parent, const char* name, const QString& text, bool money)
{
    auto* box = NamedControls::MakeTextBox(parent, name);
    box->setText(text);
    box->setAlignment(Qt::AlignRight);
    // Other keys fail the first test and never reach the number check, so the text is checked only
    // when Enter is pressed.
    InputHelpers::InstallKeyHandler(box, [form, box](QKeyEvent* e) {
        return InputHelpers::IsEnter(e) && InputHelpers::RequireNumericOnEnter(form, box, e);
    });
    // The key rule governs typing only; the starting text set above does not pass through it.
    InputHelpers::InstallKeyRule(box, money ? InputHelpers::MoneyKeyRule(box) : InputHelpers::FilterNumericKey);
    return box;
}

} // namespace

QLineEdit* MakeNumberBox(QWidget* form, QWidget* parent, const char* name, const QString& text)
{
    return MakeBox(form, parent, name, text, false);
}

QLineEdit* MakeMoneyBox(QWidget* form, QWidget* parent, const char* name, const QString& text)
{
    return MakeBox(form, parent, name, text, true);
}

std::optional<Currency> TypedMoney(QLineEdit* box)
{
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    // The amount has to be read first, because Refused reports on that reading. An empty result
    // therefore means a refusal, whereas a box without a number gives 0.
    const Currency amount = amounts.Money(box);
    return amounts.Refused() ? std::nullopt : std::optional<Currency>(amount);
}

QTreeWidgetItem* AddListRow(QTreeWidget* list, const QStringList& cells, const QList<int>& rightColumns)
{
    auto* item = new QTreeWidgetItem(cells);
    for (const int column : rightColumns)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // The list takes ownership of the item. The returned pointer lets the caller attach more to
    // the row, but is invalid once the list is cleared.
    list->addTopLevelItem(item);
    return item;
}

Currency SumColumn(const QTreeWidget* list, int column)
{
    Currency sum;
    // Works on the displayed text, so cells "1,200.50", "" and "300" add up to 1500.50. Only
    // top-level rows count, not their children.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        sum += TypedAmount::Leading(list->topLevelItem(i)->text(column), TypedAmount::Separators::Dropped).value_or(Currency());
    return sum;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name, const QList<GridColumn>& columns)
{
    auto* grid = NamedControls::MakeNamed<QTableWidget>(parent, name);
    // The column count must be set before the titles and widths, which apply to existing columns.
    grid->setColumnCount(static_cast<int>(columns.size()));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true); // the last column reaches the grid's edge
    QStringList titles;
    for (const GridColumn& c : columns)
        titles << c.title;
    grid->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnWidth(i, Twips::ToPx(columns.at(i).twips));
        // A hidden column keeps its index, so it can carry an id that code reads from the row, and
        // row data must still include a cell for it.
        grid->setColumnHidden(i, columns.at(i).twips == 0);
    }
    return grid;
}

void FillGrid(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& rightColumns)
{
    // Deletes the old items first; otherwise a new row with fewer cells would go on showing old
    // text in the rest.
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* cell = new QTableWidgetItem(rows.at(r).at(c));
            if (rightColumns.contains(c))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, cell);
        }
    // Comes last so that a row chosen before the refill does not stay current over different data.
    grid->setCurrentCell(-1, -1);
}

void Warn(const QString& text)
{
    if (!text.isEmpty())
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Unlike Warn, this shows a box even for an empty text.
void Inform(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

bool AskYesNo(const QString& title, const QString& question)
{
    // Anything other than Yes counts as a no.
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, title) == MsgResult::Yes;
}

} // namespace CollectionScreens
