#include "frmBankBook.h"
#include "books/mdlBankBook.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include <QLabel>
#include <QTreeWidget>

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
                         .columns = {{QStringLiteral("LedgerID"), 0},
                                     {QStringLiteral("Date"), 1300},
                                     {QStringLiteral("Account"), 2800},
                                     {QStringLiteral("Type"), 1200},
                                     {QStringLiteral("Ref No"), 1500},
                                     {QStringLiteral("Description"), 4000},
                                     {QStringLiteral("In"), 1300},
                                     {QStringLiteral("Out"), 1300},
                                     {QStringLiteral("Balance"), 1500}},
                         .firstAmountColumn = 6},
                        parent)
{
    Start();
}

void frmBankBook::Load()
{
    lvwLedger->clear();
    mdlBankBook::Book book;
    QString error;
    if (!mdlBankBook::LoadBook(SelectedAccount(), From(), To(), &book, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    AddRow(0, {DateCell(From().startOfDay()), {}, {}, {}, QStringLiteral("Opening Balance"), {}, {},
               book.opening.Format()});
    for (const mdlBankBook::Entry& e : book.entries)
        AddRow(e.ledgerId, {DateCell(e.entryDate), e.accountName, e.refType, e.refNo, e.description,
                            AmountCell(e.debit), AmountCell(e.credit), e.balance.Format()});
    lblSummary->setText(QStringLiteral("Opening Balance: %1    Total In: %2    Total Out: %3    Net: %4    "
                                       "Closing Balance: %5")
                            .arg(book.opening.Format(), book.totalIn.Format(), book.totalOut.Format(),
                                 book.Net().Format(), book.Closing().Format()));
}
