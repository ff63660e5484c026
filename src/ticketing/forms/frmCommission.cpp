/*
 * Lists commission records for a party, status and period, totals and exports them, and marks the
 * ticked ones as paid. The constructor builds the frames, wires the buttons and loads only after
 * the user is admitted. LoadCommissions fills the list, the totals and mRows from one and the same
 * read, so all three describe the same records. MarkPaid works on the ticks and the status text in
 * the list, then loads again to show the new state.
 */
#include "frmCommission.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlCommissionRegister.h"
#include "widgets/CheckList.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QDateEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
VORN_REGISTER_FORM(frmCommission);

// Positions in the list's columns, counted from 0: ID is the first and Status the ninth. Moving a
// column in the constructor means changing these too, or MarkPaid reads the wrong cells.
enum CommissionColumn { ComColId, ComColStatus = 8 };

// The C locale keeps the month names English on any machine, as in 05-Mar-2024. A record without a
// date, such as one not yet paid, shows a dash.
QString DayText(const QDateTime& at)
{
    return at.isValid() ? QLocale::c().toString(at, QStringLiteral("dd-MMM-yyyy")) : QStringLiteral("-");
}
} // namespace

frmCommission::frmCommission(QWidget* parent)
    : GuardedForm(QStringLiteral("frmCommission"), QStringLiteral(" COMMISSION MANAGEMENT"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    // Both builders must run before the connects below, because they create the load, mark and
    // export buttons.
    QGroupBox* fraFilter = BuildFilterFrame(fraMain);
    QGroupBox* fraTotals = BuildTotalsFrame(fraMain);
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  COMMISSIONS"));
    lvwCommission = MakeReportList(fraList, "lvwCommission",
                                   {{QStringLiteral("ID"), 700}, {QStringLiteral("Date"), 1400},
                                    {QStringLiteral("Party"), 2500}, {QStringLiteral("Source"), 1300},
                                    {QStringLiteral("Ref No"), 1500}, {QStringLiteral("Base Amt"), 1500},
                                    {QStringLiteral("Rate %"), 1000}, {QStringLiteral("Commission"), 1500},
                                    {QStringLiteral("Status"), 1100}, {QStringLiteral("Paid Date"), 1400}});
    (new QVBoxLayout(fraList))->addWidget(lvwCommission);
    // Marking moves no money: the agent is paid through a payment, which her account shows.
    auto* lblMarkOnly = MakeLabel(fraMain, "lblMarkOnly",
                                  QStringLiteral("MARK PAID only marks the records paid: no money moves and the agent's "
                                                 "account still shows them owed. Pay her through Payments first."));
    lblMarkOnly->setWordWrap(true);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraFilter);
    main->addWidget(lblMarkOnly);
    main->addWidget(fraTotals);
    main->addWidget(fraList, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmCommission::LoadCommissions);
    connect(cmdMarkPaid, &QPushButton::clicked, this, &frmCommission::MarkPaid);
    // Exports mRows, the records of the last load, not what the filters say now. After a change of
    // filter the export follows only once the list is loaded again. An empty list is reported to
    // ExportAndTell by its first argument.
    connect(cmdExport, &QPushButton::clicked, this, [this] {
        mdlCsvExport::ExportAndTell(!mRows.isEmpty(), [this](QString* error) {
            return mdlCsvExport::Export(QStringLiteral("Commissions"), mdlCommissionRegister::ExportLines(mRows), error);
        });
    });
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            LoadCommissions();
            return true;
        }
        // F4 opens the party search only from the party box; elsewhere the key is passed on by
        // returning false.
        if (e->key() == Qt::Key_F4 && focusWidget() == cmbParty) {
            SearchPickers::PickPartyIntoCombo(cmbParty, {});
            return true;
        }
        return false;
    });

    // Without the right to view, the party box and the list are never filled.
    if (!Admit(QStringLiteral("COMMISSION_VIEW")))
        return;
    for (QLabel* label : {lblTotEarned, lblTotPending, lblTotPaid})
        label->setFont(FormLook::UiFont(9, true));
    const QDate today = QDate::currentDate();
    // The period starts on 1 January of the current year: opened on 15 May, it covers 1 January to
    // 15 May.
    dtpFrom->setDate(QDate(today.year(), 1, 1));
    dtpTo->setDate(today);
    LoadPartyCombo();
    LoadCommissions();
}

QGroupBox* frmCommission::BuildFilterFrame(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter");
    cmbParty = MakeNamed<QComboBox>(frame, "cmbParty");
    cmbStatus = MakeChoice(frame, "cmbStatus", {"ALL", "PENDING", "EARNED", "PAID", "CANCELLED"});
    dtpFrom = MakeDatePicker(frame, "dtpFrom");
    dtpTo = MakeDatePicker(frame, "dtpTo");
    cmdLoad = MakeButton(frame, "cmdLoad", QStringLiteral("LOAD"));
    cmdMarkPaid = MakeButton(frame, "cmdMarkPaid", QStringLiteral("MARK PAID"));
    auto* row = new QHBoxLayout(frame);
    // The last argument shares out the spare width: the party box gets three parts, the status two
    // and each date one.
    AddLabelledField(row, frame, "lblPartyLbl", QStringLiteral("Party:"), cmbParty, 3);
    AddLabelledField(row, frame, "lblStatusLbl", QStringLiteral("Status:"), cmbStatus, 2);
    AddLabelledField(row, frame, "lblFromLbl", QStringLiteral("From:"), dtpFrom, 1);
    AddLabelledField(row, frame, "lblToLbl", QStringLiteral("To:"), dtpTo, 1);
    row->addWidget(cmdLoad);
    row->addWidget(cmdMarkPaid);
    return frame;
}

QGroupBox* frmCommission::BuildTotalsFrame(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraTotals");
    lblTotEarned = MakeLabel(frame, "lblTotEarned", QStringLiteral("Earned: 0.00"));
    lblTotPending = MakeLabel(frame, "lblTotPending", QStringLiteral("Pending: 0.00"));
    lblTotPaid = MakeLabel(frame, "lblTotPaid", QStringLiteral("Paid: 0.00"));
    lblTotCount = MakeLabel(frame, "lblTotCount", QStringLiteral("Records: 0"));
    auto* row = new QHBoxLayout(frame);
    for (QLabel* label : {lblTotEarned, lblTotPending, lblTotPaid, lblTotCount})
        row->addWidget(label, 1);
    cmdExport = MakeButton(frame, "cmdExport", QStringLiteral("EXPORT"));
    row->addWidget(cmdExport);
    return frame;
}

// The first entry carries id 0, which LoadCommissions hands to the filter to mean no particular
// party. It is selected at the end, so filling the box again also resets the choice.
void frmCommission::LoadPartyCombo()
{
    cmbParty->clear();
    cmbParty->addItem(QStringLiteral("ALL PARTIES"), 0);
    for (const auto& [id, name] : mdlCommissionRegister::EarningParties())
        cmbParty->addItem(name, id);
    cmbParty->setCurrentIndex(0);
}

void frmCommission::LoadCommissions()
{
    // List and rows are emptied before the read, so that after a failure nothing from the previous
    // filter can be ticked or exported.
    lvwCommission->clear();
    mRows.clear();
    const mdlCommissionRegister::CommissionFilter filter{ComboHelpers::GetComboID(cmbParty), cmbStatus->currentText(),
                                                         dtpFrom->date(), dtpTo->date()};
    QList<mdlCommissionRegister::CommissionRow> rows;
    QString error;
    if (!mdlCommissionRegister::ListCommissions(filter, &rows, &error)) {
        MsgBox(QStringLiteral("Load Error: ") + error);
        return;
    }
    // The cells must keep the order of the columns made in the constructor. MarkPaid later reads
    // the id and the status back from these texts, so both have to stay unformatted.
    for (const mdlCommissionRegister::CommissionRow& r : rows)
        CheckList::AddRow(lvwCommission,
                          {QString::number(r.id), DayText(r.earned), r.partyName, r.sourceType, r.sourceRefNo,
                           r.baseAmount.Format(), r.percent.ToString(2), r.amount.Format(), r.status, DayText(r.paid)},
                          false);
    // Kept only after a successful read, for the export.
    mRows = rows;
    const mdlCommissionRegister::CommissionTotals totals = mdlCommissionRegister::Totals(rows);
    lblTotEarned->setText(QStringLiteral("Earned: ") + totals.earned.Format());
    lblTotPending->setText(QStringLiteral("Pending: ") + totals.pending.Format());
    lblTotPaid->setText(QStringLiteral("Paid: ") + totals.paid.Format());
    lblTotCount->setText(QStringLiteral("Records: ") + QString::number(totals.count));
}

void frmCommission::MarkPaid()
{
    // Marking needs a right of its own; being admitted to view the list is not enough.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("COMMISSION_PAY"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QList<int> ids;
    // Ticked rows whose status is not payable are passed over without a message. With three rows
    // ticked and one of them not payable, the question below speaks of 2 records.
    for (const QTreeWidgetItem* row : CheckList::Checked(lvwCommission))
        if (mdlCommissionRegister::IsPayable(row->text(ComColStatus)))
            ids << row->text(ComColId).toInt();
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Select EARNED or PENDING records to mark as PAID"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Mark %1 commission record(s) as PAID?").arg(ids.size()), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("Confirm"))
        != MsgResult::Yes)
        return;
    QString message;
    // A negative result means failure, with the reason in `message`; otherwise it is the number of
    // records marked. The closing message shows this number and not the size of `ids`.
    const int paid = mdlCommissionRegister::MarkPaid(ids, &message);
    if (paid < 0) {
        MsgBox(QStringLiteral("Mark Paid Error: ") + message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("%1 record(s) marked as PAID").arg(paid), MsgButtons::OK, MsgIcon::Information);
    // Loading again brings in the new statuses and paid dates, recounts the totals and drops the
    // ticks. With the status filter on EARNED, the records just paid leave the list.
    LoadCommissions();
}
