/*
 * Shows one typed period in two views, ledger and commission, held in two lists that share the
 * same space. The flag commissionTab records the view in use: ShowTab sets it, and Reload reads it
 * to choose between LoadLedger and LoadCommissions, so the load button, F5 and a tab change all
 * end in the same place. Both loaders take their dates from ReadPeriod and stop if it fails. The
 * constructor loads the ledger directly, as commissionTab starts false.
 */
#include "frmPartyStatement.h"
#include "selfservice/mdlPartyCommission.h"
#include "selfservice/mdlPartyLedger.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QTreeWidget>

namespace selfservice {

namespace {
// The class shares its name with the staff statements' base, so it registers by hand.
const FormRegistry::Registrar kRegister_PortalStatement("frmPartyStatement", [] { return new frmPartyStatement; });

// Colours one tab button as current or not; ShowTab calls it for both buttons with opposite flags,
// so exactly one is dark afterwards.
void MarkTab(QPushButton* tab, bool current)
{
    tab->setStyleSheet(current ? QStringLiteral("background-color: rgb(0, 51, 102); color: white;")
                               : QStringLiteral("background-color: rgb(255, 255, 255);"));
}
} // namespace

frmPartyStatement::frmPartyStatement(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyStatement"), QStringLiteral(" MY STATEMENT"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter");
    const QDate today = QDate::currentDate();
    // The period starts as 1 January of this year up to today: opened on 9 May, the boxes hold
    // 01/01 and 09/05 of that year. TypedDateText writes them in the day-first form that the date
    // warning asks for, since ReadPeriod reads these boxes back.
    txtFrom = MakeEntryBox(fraFilter, "txtFrom", TypedDateText(QDate(today.year(), 1, 1)));
    txtTo = MakeEntryBox(fraFilter, "txtTo", TypedDateText(today));
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD"), true);
    lblOpening = MakeLabel(fraFilter, "lblOpening", QStringLiteral("Opening: 0.00"), 0, true);
    lblClosing = MakeLabel(fraFilter, "lblClosing", QStringLiteral("Closing: 0.00"), 0, true);
    lblCommission = MakeLabel(fraFilter, "lblCommission", QStringLiteral("Commission: 0.00"), 0, true);
    auto* filterRow = new QHBoxLayout(fraFilter);
    AddLabelledField(filterRow, fraFilter, "lblFrom", QStringLiteral("From:"), txtFrom, 1);
    AddLabelledField(filterRow, fraFilter, "lblTo", QStringLiteral("To:"), txtTo, 1);
    filterRow->addWidget(cmdLoad);
    for (QLabel* figure : {lblOpening, lblClosing, lblCommission})
        filterRow->addWidget(figure, 1);

    auto* fraTabs = MakeNamed<QGroupBox>(fraMain, "fraTabs");
    cmdTabLedger = MakeButton(fraTabs, "cmdTabLedger", QStringLiteral("LEDGER"), true);
    cmdTabCommission = MakeButton(fraTabs, "cmdTabCommission", QStringLiteral("COMMISSION"), true);
    auto* tabRow = new QHBoxLayout(fraTabs);
    tabRow->addWidget(cmdTabLedger);
    tabRow->addWidget(cmdTabCommission);
    tabRow->addStretch(1);

    auto* fraGrid = MakeNamed<QGroupBox>(fraMain, "fraGrid");
    lvwLedger = MakeReportList(fraGrid, "lvwLedger",
                               {{QStringLiteral("Date"), 1500}, {QStringLiteral("Type"), 1300},
                                {QStringLiteral("Ref No"), 1500}, {QStringLiteral("Description"), 3500},
                                {QStringLiteral("Debit"), 1500}, {QStringLiteral("Credit"), 1500},
                                {QStringLiteral("Balance"), 1700}});
    lvwCommission = MakeReportList(fraGrid, "lvwCommission",
                                   {{QStringLiteral("Date"), 1500}, {QStringLiteral("Source"), 1500},
                                    {QStringLiteral("Base Amount"), 1800}, {QStringLiteral("Rate %"), 1200},
                                    {QStringLiteral("Commission"), 1800}, {QStringLiteral("Status"), 1300},
                                    {QStringLiteral("Paid Date"), 1500}});
    // Matches the initial commissionTab value of false. Both lists sit in the one layout, where a
    // hidden widget takes no room, so the visible list gets the whole frame.
    lvwCommission->hide();
    auto* grid = new QVBoxLayout(fraGrid);
    grid->addWidget(lvwLedger);
    grid->addWidget(lvwCommission);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(fraFilter);
    layout->addWidget(fraTabs);
    layout->addWidget(fraGrid, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmPartyStatement::Reload);
    connect(cmdTabLedger, &QPushButton::clicked, this, [this] { ShowTab(false); });
    connect(cmdTabCommission, &QPushButton::clicked, this, [this] { ShowTab(true); });
    ReloadOnF5([this] { Reload(); });
    if (!AdmitParty(QStringLiteral("PARTY_STATEMENT_VIEW"), QStringLiteral("For Party Portal users only")))
        return;
    // ShowTab(true) is reached only through this button, so hiding it keeps a party that is not an
    // agent on the ledger.
    cmdTabCommission->setVisible(mdlPartyCommission::IsAgent());
    LoadLedger();
}

bool frmPartyStatement::ReadPeriod(QDate* from, QDate* to)
{
    const std::optional<QDate> first = TypedDate(txtFrom);
    // The second box is read only when the first gave a date, so two bad dates bring one warning,
    // on txtFrom, and not two in a row.
    const std::optional<QDate> last = first ? TypedDate(txtTo) : std::nullopt;
    if (!last)
        return false;
    *from = *first;
    *to = *last;
    // Both outputs are written together on success; after a false return the caller's dates are
    // untouched and must not be used.
    return true;
}

void frmPartyStatement::Reload()
{
    if (commissionTab)
        LoadCommissions();
    else
        LoadLedger();
}

void frmPartyStatement::ShowTab(bool commission)
{
    // Must be set before Reload, which picks the loader from it.
    commissionTab = commission;
    MarkTab(cmdTabLedger, !commission);
    MarkTab(cmdTabCommission, commission);
    lvwLedger->setVisible(!commission);
    lvwCommission->setVisible(commission);
    // Switching loads the view afresh, so a period edited while the other tab was open applies at
    // once.
    Reload();
}

void frmPartyStatement::LoadLedger()
{
    QDate from, to;
    // The period is read before the list is cleared, so a mistyped date leaves the rows of the
    // last load on screen.
    if (!ReadPeriod(&from, &to))
        return;
    lvwLedger->clear();
    mdlPartyLedger::Statement statement;
    QString error;
    if (!mdlPartyLedger::LoadStatement(from, to, &statement, &error)) {
        MsgBox(QStringLiteral("Load Error: ") + error);
        return;
    }
    // Opening and closing come from the statement and are not summed here; they change only after
    // a successful load.
    lblOpening->setText(QStringLiteral("Opening: ") + statement.opening.Format());
    for (const mdlPartyLedger::LedgerRow& row : statement.rows)
        AddLedgerRow(lvwLedger, row);
    lblClosing->setText(QStringLiteral("Closing: ") + statement.closing.Format());
    // EarnedTotal is given no dates, so this figure is not tied to the period typed above, unlike
    // the opening and closing balances.
    lblCommission->setText(QStringLiteral("Commission: ") + mdlPartyCommission::EarnedTotal().Format());
}

void frmPartyStatement::LoadCommissions()
{
    QDate from, to;
    if (!ReadPeriod(&from, &to))
        return;
    // As in LoadLedger, clearing waits until both dates have been read.
    lvwCommission->clear();
    QList<mdlPartyCommission::CommissionRow> rows;
    QString error;
    if (!mdlPartyCommission::LoadRows(from, to, &rows, &error))
        return;
    // An unpaid commission has no valid paid date and shows "-"; passed straight to ShownDate it
    // would read as paid today. Columns 2, 3 and 4, counted from 0, are base amount, rate and
    // commission, and are aligned right as figures.
    for (const mdlPartyCommission::CommissionRow& r : rows)
        AddRow(lvwCommission,
               {ShownDate(r.earned), r.sourceType, r.baseAmount.Format(), r.percent.ToString(2), r.amount.Format(),
                r.status, r.paid.isValid() ? ShownDate(r.paid) : QStringLiteral("-")},
               {2, 3, 4});
}

} // namespace selfservice
