/*
 * Builds the party's landing page and fills it from the portal modules. The constructor lays out
 * every control with placeholder text, asks AdmitParty, and only then does the first Reload. The
 * refresh button and F5 run the same Reload, which replaces the cards and both lists. The cards
 * live in two parallel label lists filled in the order of kCards, so a card's number is its place
 * in that table plus one.
 */
#include "frmPartyDashboard.h"
#include "core/base/Session.h"
#include "selfservice/mdlPartyLedger.h"
#include "selfservice/mdlPortalDashboard.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyDashboard);

// Texts a card shows until SetCard writes over them. Cards 2 to 7 are given only a value, so their
// sub text from here stays for good; cards 1 and 8 get a new one on each load.
struct CardDesign {
    const char* title;
    const char* value;
    const char* sub;
};
// The order is fixed by the card numbers in LoadSummaryCards: PENDING REQUESTS is fourth here and
// is filled by SetCard(4, ...). Moving an entry without changing that number puts a figure under
// the wrong title. The constructor's loop counts to 8, so a ninth entry would not appear until
// that bound is raised.
constexpr CardDesign kCards[] = {
    {"OUTSTANDING BALANCE", "0.00", "You owe"},   {"TOTAL RECEIPTS YTD", "0.00", "Paid this year"},
    {"COMMISSION EARNED", "0.00", "Total earned"}, {"PENDING REQUESTS", "0", "Awaiting approval"},
    {"CREDIT LIMIT", "0.00", "Available credit"}, {"TOTAL TRANSACTIONS", "0", "All time"},
    {"COMMISSION PENDING", "0.00", "Not yet paid"}, {"LAST PAYMENT", "0.00", "-"},
};

struct QuickAction {
    const char* name;
    const char* caption;
    // Handed unchanged to OpenWorkspaceForm on a click, so it has to match the target form's name
    // exactly.
    const char* form;
};
constexpr QuickAction kActions[] = {
    {"cmdMakePayment", "MAKE PAYMENT", "frmPartyPayment"},
    {"cmdViewStatement", "MY STATEMENT", "frmPartyStatement"},
    {"cmdNewRequest", "NEW REQUEST", "frmPartyRequest"},
    {"cmdMyRequests", "MY REQUESTS", "frmPartyRequestList"},
    {"cmdMyTransactions", "TRANSACTIONS", "frmPartyTransactions"},
    {"cmdMyTickets", "MY TICKETS", "frmPartyTicketDashboard"},
    {"cmdMyProfile", "PROFILE", "frmPartyProfile"},
};

// Turns a card index counted from 0 into a control name counted from 1: part "Value" and card 0
// give lblC1Value. The result is a temporary, so its constData() is good only within the call it
// is passed to.
QByteArray CardName(const char* part, int card)
{
    return QByteArray("lblC") + QByteArray::number(card + 1) + part;
}
} // namespace

frmPartyDashboard::frmPartyDashboard(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyDashboard"), QStringLiteral(" PARTY PORTAL DASHBOARD"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* lblWelcome = MakeLabel(fraMain, "lblWelcome", {}, 14, true);
    auto* lblPartyInfo = MakeLabel(fraMain, "lblPartyInfo", {}, 9);
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("REFRESH"));
    auto* header = new QGridLayout;
    header->addWidget(lblWelcome, 0, 0);
    header->addWidget(lblPartyInfo, 1, 0);
    header->addWidget(cmdRefresh, 0, 1, 2, 1, Qt::AlignRight);
    header->setColumnStretch(0, 1);

    auto* cards = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto* frame = MakeNamed<QGroupBox>(fraMain, QByteArray("fraCard" + QByteArray::number(i + 1)).constData());
        auto* column = new QVBoxLayout(frame);
        column->addWidget(MakeLabel(frame, CardName("Title", i).constData(), QString::fromLatin1(kCards[i].title), 9, true));
        values << MakeLabel(frame, CardName("Value", i).constData(), QString::fromLatin1(kCards[i].value), 20, true);
        subs << MakeLabel(frame, CardName("Sub", i).constData(), QString::fromLatin1(kCards[i].sub));
        column->addWidget(values.last());
        column->addWidget(subs.last());
        // Four cards to a row: the sixth card has i = 5 and lands in row 1, column 1, both counted
        // from 0.
        cards->addWidget(frame, i / 4, i % 4);
    }

    auto* fraQuickActions = MakeNamed<QGroupBox>(fraMain, "fraQuickActions", QStringLiteral("  QUICK ACTIONS"));
    auto* actions = new QHBoxLayout(fraQuickActions);
    for (const QuickAction& a : kActions) {
        const QString form = QString::fromLatin1(a.form);
        auto* button = MakeButton(fraQuickActions, a.name, QString::fromLatin1(a.caption),
                                  form != QLatin1String("frmPartyTicketDashboard"));
        actions->addWidget(button);
        // The form name is captured by value because the click comes long after this pass of the
        // loop has ended and its local string is gone.
        connect(button, &QPushButton::clicked, this, [form] { OpenWorkspaceForm(form); });
    }

    auto* fraRecentTxn = MakeNamed<QGroupBox>(fraMain, "fraRecentTxn", QStringLiteral("  RECENT TRANSACTIONS"));
    lvwRecentTxn = MakeReportList(fraRecentTxn, "lvwRecentTxn",
                                  {{QStringLiteral("Date"), 1500}, {QStringLiteral("Type"), 1200},
                                   {QStringLiteral("Ref No"), 1500}, {QStringLiteral("Amount"), 1500},
                                   {QStringLiteral("Balance"), 1200}});
    (new QVBoxLayout(fraRecentTxn))->addWidget(lvwRecentTxn);
    auto* fraPendingReq = MakeNamed<QGroupBox>(fraMain, "fraPendingReq", QStringLiteral("  RECENT REQUESTS"));
    lvwRecentReq = MakeReportList(fraPendingReq, "lvwRecentReq",
                                  {{QStringLiteral("Date"), 1500}, {QStringLiteral("Type"), 1500},
                                   {QStringLiteral("Subject"), 2400}, {QStringLiteral("Status"), 1300}});
    (new QVBoxLayout(fraPendingReq))->addWidget(lvwRecentReq);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fraRecentTxn, 1);
    lists->addWidget(fraPendingReq, 1);

    auto* layout = new QVBoxLayout(fraMain);
    layout->addLayout(header);
    layout->addLayout(cards);
    layout->addWidget(fraQuickActions);
    layout->addLayout(lists, 1);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPartyDashboard::Reload);
    // F5 is used up here by returning true; any other key goes to UpperCaseKeyPress, and its
    // answer is passed back.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return InputHelpers::UpperCaseKeyPress(this, e);
        Reload();
        return true;
    });
    // Asked after the controls are built, so a refused form is complete but keeps its
    // placeholders, and the welcome lines stay blank.
    if (!AdmitParty(QStringLiteral("PARTY_DASHBOARD_VIEW"),
                    QStringLiteral("This dashboard is for Party Portal users only.")))
        return;
    lblWelcome->setText(QStringLiteral("Welcome, ") + gUsername);
    lblPartyInfo->setText(QStringLiteral("Type: ") + mdlPortalDashboard::PartyTypeText() + QStringLiteral("  |  Tenant: ")
                          + mdlPortalDashboard::TenantName());
    Reload();
}

// Can be run any number of times: the cards are overwritten and each list is cleared before it is
// filled.
void frmPartyDashboard::Reload()
{
    LoadSummaryCards();
    LoadRecentTransactions();
    LoadRecentRequests();
}

// Takes card numbers from 1 to 8 and does not check them. An empty sub means "leave the line as it
// is", not "blank it".
void frmPartyDashboard::SetCard(int card, const QString& value, const QString& sub)
{
    values[card - 1]->setText(value);
    if (!sub.isEmpty())
        subs[card - 1]->setText(sub);
}

void frmPartyDashboard::LoadSummaryCards()
{
    const mdlPortalDashboard::Cards c = mdlPortalDashboard::LoadCards(QDate::currentDate());
    // Positive means the party owes. A balance of 150.00 gives sign 1 and so index 2 in both
    // arrays: red and "You owe (Dr)". Zero gives index 1, and a credit gives sign -1 and index 0.
    // The two arrays must keep the same order.
    const int sign = c.balance > Currency() ? 1 : c.balance < Currency() ? -1 : 0;
    static const QColor kBalanceColours[] = {QColor(51, 153, 102), QColor(0, 51, 102), QColor(204, 51, 0)};
    static const char* const kBalanceSubs[] = {"Credit (Cr)", "Balance clear", "You owe (Dr)"};
    SetCard(1, c.balance.Format(), QString::fromLatin1(kBalanceSubs[sign + 1]));
    // Set on every load, so the colour follows the balance when a refresh finds it has changed
    // sides.
    values[0]->setStyleSheet(QStringLiteral("color: %1;").arg(kBalanceColours[sign + 1].name()));
    SetCard(2, c.receiptsThisYear.Format());
    SetCard(3, c.commissionEarned.Format());
    SetCard(4, QString::number(c.pendingRequests));
    SetCard(5, c.creditLimit.Format());
    SetCard(6, QString::number(c.transactions));
    SetCard(7, c.commissionPending.Format());
    // Both branches pass a sub text. Without "No payments" an earlier date would stay under 0.00,
    // since SetCard skips an empty sub.
    if (c.lastPayment)
        SetCard(8, c.lastPayment->amount.Format(), ShownDate(c.lastPayment->date));
    else
        SetCard(8, QStringLiteral("0.00"), QStringLiteral("No payments"));
}

void frmPartyDashboard::LoadRecentTransactions()
{
    // Cleared before the read, so a failed one leaves an empty list rather than old rows.
    lvwRecentTxn->clear();
    QList<mdlPartyLedger::LedgerRow> rows;
    QString error;
    if (!mdlPartyLedger::NewestRows(20, &rows, &error))
        return;
    // The Amount column shows the row's memo when there is one. Otherwise a debit above zero is
    // shown with "Dr ", and anything else as the credit with "Cr ". The closing {3, 4} points at
    // Amount and Balance, counted from 0.
    for (const mdlPartyLedger::LedgerRow& r : rows)
        AddRow(lvwRecentTxn,
               {ShownDate(r.date), r.refType, r.refNo,
                !r.memo.isEmpty()      ? r.memo
                : r.debit > Currency() ? QStringLiteral("Dr ") + r.debit.Format()
                                       : QStringLiteral("Cr ") + r.credit.Format(),
                r.balance.Format()},
               {3, 4});
}

void frmPartyDashboard::LoadRecentRequests()
{
    lvwRecentReq->clear();
    // Read once before the loop, so all rows without a valid creation time show the same day. The
    // C locale keeps the month names English whatever the workstation's language, as in 05-Mar.
    const QDateTime now = QDateTime::currentDateTime();
    for (const mdlPortalDashboard::RequestRow& r : mdlPortalDashboard::RecentRequests(20))
        AddRow(lvwRecentReq, {QLocale::c().toString(r.created.isValid() ? r.created : now, QStringLiteral("dd-MMM")),
                              r.moduleKey + QLatin1Char('/') + r.requestType, r.subject, r.status});
}
