/*
 * Supplies the texts, columns and loading of the bank book on top of frmBankLedgerForm, which
 * builds the widgets and calls Load for the button, F9 and a chosen account. Load reads the
 * account and the days from the base form, gets entries and totals together from
 * mdlBankBook::LoadShownBook and hands the entries to a model that makes rows on demand. This
 * relies on readAsShown, which makes the base create lvwRows.
 */
#include "frmBankBook.h"
#include "books/mdlBankBook.h"
#include "core/base/MsgBox.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypedWork.h"
#include <QLabel>

namespace {
VORN_REGISTER_FORM(frmBankBook);
}

frmBankBook::frmBankBook(QWidget* parent)
    : frmBankLedgerForm({.formName = QStringLiteral("frmBankBook"),
                         .title = QStringLiteral(" BANK BOOK"),
                         .viewKey = QStringLiteral("BANK_BOOK_VIEW"),
                         .filterTitle = QStringLiteral("  FILTER"),
                         .listTitle = QStringLiteral("  TRANSACTIONS"),
                         .allAccounts = QStringLiteral("-- ALL Bank/Cash Accounts --"),
                         .columns = {{QStringLiteral("Date"), 1100},
                                     {QStringLiteral("Account"), 2800},
                                     {QStringLiteral("Type"), 1200},
                                     {QStringLiteral("Ref No"), 1500},
                                     {QStringLiteral("Description"), 4000},
                                     {QStringLiteral("In"), 1300},
                                     {QStringLiteral("Out"), 1300}},
                         .firstAmountColumn = 5,
                         .readAsShown = true},
                        parent)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    // Start may call the virtual Load, so it has to run here: during the base constructor this
    // class's Load could not be reached yet.
    Start();
}

void frmBankBook::Load()
{
    TextRowsModel* rows = TextRows::ModelOf(lvwRows);
    // List and totals are emptied before reading, so a failed load leaves no old figures beside
    // the new filters.
    rows->SetRows({});
    FigureBoxes::ClearFigures(this, {lblSummary});
    mdlBankBook::ShownBook book;
    QString error;
    if (!mdlBankBook::LoadShownBook(SelectedAccount(), From(), To(), &book, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    // Each row is made as the list shows it.
    rows->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(book.entries, [](const mdlBankBook::Entry& e) {
        return TextRowsModel::Row{.id = static_cast<int>(e.ledgerId),
                                  .texts = {DateCell(e.entryDate), e.accountName, e.refType, e.refNo, e.description,
                                            AmountCell(e.debit), AmountCell(e.credit)}};
    }));
    // Totals come from the book itself, not from summing rows, as rows exist only once shown.
    lblSummary->setText(QStringLiteral("Total In: %1    Total Out: %2    Net: %3")
                            .arg(book.totalIn.Format(), book.totalOut.Format(), book.Net().Format()));
}
