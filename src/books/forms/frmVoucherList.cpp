/*
 * Shows vouchers in a filtered list and cancels the selected one. The constructor builds the
 * header, filters and list first, then asks for admission, and only then sets the columns and does
 * the first read. LoadVouchers turns the filter widgets into a query and each result into a tree
 * row, whose hidden first cell carries the voucher's id. CancelSelected takes the id and type back
 * from that row, checks the right and asks before cancelling, then reloads. The list widget is
 * thus the only state between a load and a cancel.
 */
#include "frmVoucherList.h"
#include "books/mdlVoucher.h"
#include "books/mdlVoucherList.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmVoucherList);

using namespace NamedControls;

// Positions in the column list set by the constructor, where Date takes 2. Moving a column there
// means changing these too, or a cancel would read its id or type from the wrong cell.
enum VoucherColumn { kIdColumn = 0, kNumberColumn = 1, kTypeColumn = 3, kAmountColumn = 4 };

} // namespace

frmVoucherList::frmVoucherList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVoucherList"), QStringLiteral(" VOUCHER LIST"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildFilters(fraMain));
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  VOUCHERS"));
    lvwVouchers = MakeReportList(fraList, "lvwVouchers");
    lvwVouchers->header()->setStretchLastSection(true); // "CANCELLED" fits
    (new QVBoxLayout(fraList))->addWidget(lvwVouchers);
    layout->addWidget(fraList, 1);
    // Upper-casing sees each key first; Escape closes the form only when that step has not taken
    // the key.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (InputHelpers::UpperCaseKeyPress(this, e))
            return true;
        if (e->key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    });

    // When admission is refused the constructor ends here, with no columns set and no voucher
    // read.
    if (!Admit(QStringLiteral("INCOME_EXPENSE_VIEW")))
        return;
    lblTitle->setFont(FormLook::UiFont(14, true));
    SetReportColumns(lvwVouchers, {{QStringLiteral("ID"), 0},
                                   {QStringLiteral("Voucher No"), 1500},
                                   {QStringLiteral("Date"), 1300},
                                   {QStringLiteral("Type"), 1100},
                                   {QStringLiteral("Amount"), 1500},
                                   {QStringLiteral("Reference"), 1800},
                                   {QStringLiteral("Narration"), 3000},
                                   {QStringLiteral("Status"), 1100}});
    lvwVouchers->setColumnHidden(kIdColumn, true); // the row's key, never shown
    lvwVouchers->headerItem()->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Must follow BuildFilters, since the first load already reads both dates and the type.
    LoadVouchers();
}

QWidget* frmVoucherList::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    lblTitle = MakeLabel(fraHeader, "lblTitle", QStringLiteral("VOUCHER LIST"));
    (new QVBoxLayout(fraHeader))->addWidget(lblTitle);
    return fraHeader;
}

QWidget* frmVoucherList::BuildFilters(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTERS"));
    const QDate today = QDate::currentDate();
    // The range opens on the current month so far: on 17 March it runs from 1 to 17 March. Both
    // ends come from one reading of the date, so midnight cannot split them.
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate(today.year(), today.month(), 1));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", today);
    // The chosen text itself is passed on as the type filter, so these entries are values as well
    // as captions.
    cmbType = MakeChoice(fraFilter, "cmbType", {QStringLiteral("ALL"), mdlVoucher::kIncome, mdlVoucher::kExpense,
                                                mdlVoucher::kJournal});
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD"), true);
    auto* cmdCancelVch = MakeButton(fraFilter, "cmdCancelVch", QStringLiteral("CANCEL SELECTED"));

    auto* filters = new QHBoxLayout(fraFilter);
    filters->addWidget(new QLabel(QStringLiteral("From:"), fraFilter));
    filters->addWidget(dtpFrom);
    filters->addWidget(new QLabel(QStringLiteral("To:"), fraFilter));
    filters->addWidget(dtpTo);
    filters->addWidget(new QLabel(QStringLiteral("Type:"), fraFilter));
    filters->addWidget(cmbType);
    filters->addWidget(cmdLoad);
    filters->addStretch(1);
    filters->addWidget(cmdCancelVch);

    connect(cmdLoad, &QPushButton::clicked, this, &frmVoucherList::LoadVouchers);
    connect(cmdCancelVch, &QPushButton::clicked, this, &frmVoucherList::CancelSelected);
    return fraFilter;
}

void frmVoucherList::LoadVouchers()
{
    // Cleared before the read, so a failed load leaves an empty list and not old rows under new
    // filters.
    lvwVouchers->clear();
    QList<mdlVoucherList::Row> rows;
    QString error;
    if (!mdlVoucherList::LoadVouchers({.from = dtpFrom->date(), .to = dtpTo->date(), .type = cmbType->currentText()},
                                      &rows, &error)) {
        MsgBox(QStringLiteral("LoadVouchers error: ") + error);
        return;
    }
    for (const mdlVoucherList::Row& row : rows) {
        // Id first, status last: the cells between must fill columns 1 to 6 in heading order, or
        // the status lands under another heading.
        auto* item = new QTreeWidgetItem(QStringList{QString::number(row.id)} + mdlVoucherList::Cells(row)
                                         + QStringList{row.status});
        item->setTextAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
        lvwVouchers->addTopLevelItem(item);
    }
}

void frmVoucherList::CancelSelected()
{
    const QList<QTreeWidgetItem*> selected = lvwVouchers->selectedItems();
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("Select a voucher to cancel"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Only the first selected row is cancelled. The id is copied out because the reload at the end
    // deletes the items, leaving this pointer dangling.
    const QTreeWidgetItem* row = selected.first();
    const int id = row->text(kIdColumn).toInt();
    // Text that is not a number converts to 0, so such a row ends here too.
    if (id <= 0)
        return;
    // Journals need their own cancel right; income, expense and any other type share the second
    // one.
    const bool journal = row->text(kTypeColumn).compare(mdlVoucher::kJournal, Qt::CaseInsensitive) == 0;
    const QString right = journal ? QStringLiteral("JOURNAL_VOUCHER_CANCEL") : QStringLiteral("INCOME_EXPENSE_CANCEL");
    if (!mdlPermission::IsActionAllowed(right)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Anything but Yes, including a closed box, leaves the voucher as it is.
    if (MsgBox(QStringLiteral("Cancel voucher ") + row->text(kNumberColumn)
                   + QStringLiteral("?\r\nThis will reverse all ledger entries."),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString error;
    if (mdlVoucher::CancelVoucher(id, &error))
        MsgBox(QStringLiteral("Voucher cancelled."), MsgButtons::OK, MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Cancel failed: ") + error, MsgButtons::OK, MsgIcon::Critical);
    // Read again either way: a refusal may be another desk's cancel this list has not shown yet.
    LoadVouchers();
}
