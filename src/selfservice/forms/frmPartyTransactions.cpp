/*
 * Lists the signed-in party's ledger rows without a period to choose, using the same row layout as
 * the statement form. The button, F5 and the constructor all go through LoadData, which empties
 * the list and fills it from mdlPartyLedger::NewestRows. The constructor calls it only after
 * AdmitParty has agreed.
 */
#include "frmPartyTransactions.h"
#include "selfservice/mdlPartyLedger.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyTransactions);
}

frmPartyTransactions::frmPartyTransactions(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyTransactions"), QStringLiteral(" MY TRANSACTIONS"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("REFRESH"), true);
    auto* fraGrid = MakeNamed<QGroupBox>(fraMain, "fraGrid");
    // The seven columns must stay in the order AddLedgerRow writes them, which the statement's
    // ledger list follows too.
    lvwMain = MakeReportList(fraGrid, "lvwMain",
                             {{QStringLiteral("Date"), 1500}, {QStringLiteral("Type"), 1200},
                              {QStringLiteral("Ref No"), 1500}, {QStringLiteral("Description"), 3500},
                              {QStringLiteral("Debit"), 1500}, {QStringLiteral("Credit"), 1500},
                              {QStringLiteral("Balance"), 1500}});
    (new QVBoxLayout(fraGrid))->addWidget(lvwMain);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(cmdRefresh);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addLayout(top);
    layout->addWidget(fraGrid, 1);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPartyTransactions::LoadData);
    ReloadOnF5([this] { LoadData(); });
    if (!AdmitParty(QStringLiteral("PARTY_TRANSACTIONS_VIEW"),
                    QStringLiteral("This form is for Party Portal users only.")))
        return;
    LoadData();
}

void frmPartyTransactions::LoadData()
{
    // Comes before the query, so a failed load leaves an empty list behind the error message.
    lvwMain->clear();
    QList<mdlPartyLedger::LedgerRow> rows;
    QString error;
    if (!mdlPartyLedger::NewestRows(0, &rows, &error)) {
        MsgBox(QStringLiteral("LoadData Error: ") + error);
        return;
    }
    // Rows are appended in the order received. Each balance is the one after its own posting, so
    // it reads from the bottom up: balances of 100.00 and then 60.00 appear with 60.00 on top.
    for (const mdlPartyLedger::LedgerRow& row : rows)
        AddLedgerRow(lvwMain, row);
}
