/*
 * Shows a party's ticket invoices under a summary of the account. Refresh reloads both parts,
 * while the Apply button reloads only the list, because the filter and search text go to
 * LoadInvoices and not to LoadSummary. Before the first Refresh the constructor passes two gates:
 * AdmitParty for login scope and permission, then a check that gPartyID names a party. Searching
 * is not done while typing; the text counts from the next Apply or Refresh.
 */
#include "frmPartyTickets.h"
#include "core/base/Session.h"
#include "selfservice/mdlPartyTickets.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyTickets);
}

frmPartyTickets::frmPartyTickets(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyTickets"), QStringLiteral(" My Tickets"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraHeader = MakeNamed<QGroupBox>(fraMain, "fraHeader");
    auto* cmdRefresh = MakeButton(fraHeader, "cmdRefresh", QStringLiteral("Refresh"));
    auto* header = new QGridLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("MY TICKETS"), 14, true), 0, 0);
    header->addWidget(
        MakeLabel(fraHeader, "lblSub", QStringLiteral("View your ticket invoices, balances, and travel history")), 1, 0);
    // Spans both header rows beside the title and subtitle.
    header->addWidget(cmdRefresh, 0, 1, 2, 1, Qt::AlignRight);
    // The text column takes the spare width and pushes the button to the right edge.
    header->setColumnStretch(0, 1);

    auto* fraSummary = MakeNamed<QGroupBox>(fraMain, "fraSummary", QStringLiteral("  MY ACCOUNT SUMMARY  "));
    lblPartyName = MakeLabel(fraSummary, "lblPartyName", QStringLiteral("-"), 0, true);
    lblTotalTickets = MakeLabel(fraSummary, "lblTotalTickets", QStringLiteral("0"), 0, true);
    lblTotalSpent = MakeLabel(fraSummary, "lblTotalSpent", QStringLiteral("0.00"), 0, true);
    lblOutstanding = MakeLabel(fraSummary, "lblOutstanding", QStringLiteral("0.00"), 0, true);
    auto* summary = new QHBoxLayout(fraSummary);
    AddLabelledField(summary, fraSummary, "lblPartyNameLbl", QStringLiteral("Account:"), lblPartyName, 2);
    AddLabelledField(summary, fraSummary, "lblTotalTicketsLbl", QStringLiteral("Total Tickets:"), lblTotalTickets, 1);
    AddLabelledField(summary, fraSummary, "lblTotalSpentLbl", QStringLiteral("Total Spent:"), lblTotalSpent, 1);
    AddLabelledField(summary, fraSummary, "lblOutstandingLbl", QStringLiteral("Outstanding:"), lblOutstanding, 1);

    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter");
    // The chosen text itself is passed to mdlPartyTickets::LoadInvoices, so these entries are
    // values as well as captions; rewording one here changes what that call receives.
    cmbFilter = MakeChoice(fraFilter, "cmbFilter",
                           {QStringLiteral("ALL"), QStringLiteral("UNPAID"), QStringLiteral("PAID"), QStringLiteral("REFUNDED")});
    txtSearch = MakeEntryBox(fraFilter, "txtSearch");
    auto* cmdApply = MakeButton(fraFilter, "cmdApply", QStringLiteral("Apply"));
    auto* filter = new QHBoxLayout(fraFilter);
    AddLabelledField(filter, fraFilter, "lblFilterLbl", QStringLiteral("Filter:"), cmbFilter, 1);
    AddLabelledField(filter, fraFilter, "lblSearchLbl", QStringLiteral("Search:"), txtSearch, 3);
    filter->addWidget(cmdApply);

    lvwMyTickets = MakeReportList(fraMain, "lvwMyTickets",
                                  {{QStringLiteral("InvID"), 0}, {QStringLiteral("Invoice No"), 1500},
                                   {QStringLiteral("Date"), 1200}, {QStringLiteral("Tickets"), 800},
                                   {QStringLiteral("Passenger(s)"), 3500}, {QStringLiteral("Total"), 1500},
                                   {QStringLiteral("Paid"), 1500}, {QStringLiteral("Balance"), 1500},
                                   {QStringLiteral("Status"), 1100}});
    // Column 0 holds the invoice id and stays out of sight, yet it still counts in column numbers:
    // Invoice No is 1, not 0.
    lvwMyTickets->setColumnHidden(0, true);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(fraHeader);
    layout->addWidget(fraSummary);
    layout->addWidget(fraFilter);
    layout->addWidget(lvwMyTickets, 1);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPartyTickets::Refresh);
    connect(cmdApply, &QPushButton::clicked, this, &frmPartyTickets::LoadTicketList);
    // textEdited fires for the user's edits but not for setText, so a rewrite of the text from
    // code does not call the handler again.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { InputHelpers::UpperCaseTextBox(txtSearch); });
    // F5 is tested first and works wherever the focus is. Enter is passed to MoveNextOnEnter only
    // from the search box or the filter, and there it does not start a search; that takes Apply or
    // F5. This form handles F5 here and not through ReloadOnF5 because it needs the Enter rule in
    // the same handler.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            Refresh();
            return true;
        }
        return (focusWidget() == txtSearch || focusWidget() == cmbFilter) && InputHelpers::MoveNextOnEnter(this, e);
    });
    if (!AdmitParty(QStringLiteral("PARTY_TICKETS_VIEW"),
                    QStringLiteral("This form is only accessible by party (customer) users."), MsgIcon::Information))
        return;
    // AdmitParty looks at the login scope and the permission but not at gPartyID, so the id is
    // tested here before anything is loaded.
    if (gPartyID <= 0) {
        MsgBox(QStringLiteral("Party context not set."), MsgButtons::OK, MsgIcon::Exclamation);
        // AdmitParty has already agreed at this point, so the form has to turn itself down.
        Refuse();
        return;
    }
    Refresh();
}

// Loads the summary first, then the list, with the filter and search text as they stand.
void frmPartyTickets::Refresh()
{
    LoadAccountSummary();
    LoadTicketList();
}

void frmPartyTickets::LoadAccountSummary()
{
    // The figures cover the account and do not follow the filter, so they need not match the rows
    // listed below.
    const mdlPartyTickets::Summary s = mdlPartyTickets::LoadSummary();
    lblPartyName->setText(s.partyName);
    lblTotalTickets->setText(QString::number(s.invoices));
    lblTotalSpent->setText(s.spent.Format());
    lblOutstanding->setText(s.outstanding.Format());
    // Red marks an amount still owed, green everything else: 150.00 turns red, while 0.00 and
    // -20.00 are both green. The style is set on each load, so the colour goes back to green once
    // the debt is settled.
    lblOutstanding->setStyleSheet(s.outstanding > Currency()
                                      ? QStringLiteral("background-color: rgb(255, 224, 224); color: rgb(192, 0, 0);")
                                      : QStringLiteral("background-color: rgb(192, 255, 208); color: rgb(0, 102, 51);"));
}

void frmPartyTickets::LoadTicketList()
{
    // Emptied before the query, so after a failed load the list is blank and does not show rows of
    // an earlier filter under the new one.
    lvwMyTickets->clear();
    QList<mdlPartyTickets::InvoiceRow> rows;
    QString error;
    if (!mdlPartyTickets::LoadInvoices(cmbFilter->currentText(), txtSearch->text(), &rows, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    // Right-aligned are ticket count, total, paid and balance, at 3, 5, 6 and 7 with the hidden id
    // as column 0. A column added before them shifts these numbers, and the texts must keep the
    // order of the headings in the constructor.
    for (const mdlPartyTickets::InvoiceRow& r : rows)
        AddRow(lvwMyTickets,
               {QString::number(r.id), r.number, TypedDateText(r.date.isValid() ? r.date : QDate::currentDate()),
                QString::number(r.tickets), r.passengers, r.total.Format(), r.paid.Format(), r.Balance().Format(),
                r.status},
               {3, 5, 6, 7});
}
