/*
 * Shows the current period lock and its history, and sets a new lock through mdlPeriodLock. The
 * constructor builds the status, entry and history parts, then tests the viewing right before it
 * admits the form and reads anything into the labels and list. Locking has a right of its own,
 * tested when the button is pressed. After a successful lock both the status and the history are
 * read again, so they agree with each other.
 */
#include "frmPeriodClose.h"
#include "books/mdlPeriodLock.h"
#include "core/base/MsgBox.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmPeriodClose);

namespace {

using namespace NamedControls;

const QString kPcCrLf = QStringLiteral("\r\n");

// The English locale is fixed so that month names do not change with the machine's settings: the
// last day of March 2024 reads 31-Mar-2024.
QString PcDay(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

void PcWarn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Works on a copy of the label's palette and changes the text colour alone, so its other colours
// stay as they were.
void PcSetColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// "April 1 to March 31" for a year starting in month 4, as the tenant's settings have it.
QString FiscalYearSpan(int startMonth)
{
    const QLocale english(QLocale::English);
    const QDate start(2001, startMonth, 1); // a year of 365 days: February ends on the 28th
    // One year on and one day back gives the last day of the fiscal year. Month 4 runs from April
    // 1, 2001 to March 31, 2002; month 3 ends on February 28; month 1 ends on December 31. The
    // month must be 1 to 12, or the start is not a valid date.
    const QDate end = start.addYears(1).addDays(-1);
    return english.toString(start, QStringLiteral("MMMM d")) + QStringLiteral(" to ")
        + english.toString(end, QStringLiteral("MMMM d"));
}

} // namespace

frmPeriodClose::frmPeriodClose(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPeriodClose"), QStringLiteral(" PERIOD CLOSE"), parent)
{
    auto* fraMain = MakeMainFrame();
    lblInfo = MakeLabel(fraMain, "lblInfo",
                        QStringLiteral("Lock periods to prevent edits. Once locked, vouchers, receipts, payments, invoices "
                                       "and every other posting dated on or before the lock date cannot be created, "
                                       "changed or cancelled. Fiscal year: ")
                            + FiscalYearSpan(mdlPeriodLock::FiscalYearStartMonth()) + QLatin1Char('.'));
    lblInfo->setWordWrap(true);
    auto* history = new QGroupBox(QStringLiteral("  LOCK HISTORY"), fraMain);
    lvwHistory = MakeReportList(history, "lvwHistory",
                                {{QStringLiteral("ID"), 0},
                                 {QStringLiteral("Locked Up To"), 1800},
                                 {QStringLiteral("Locked On"), 2000},
                                 {QStringLiteral("Locked By"), 2000},
                                 {QStringLiteral("Reason"), 6500}});
    // The lock id stays in the row as column 0 but is not shown.
    lvwHistory->setColumnHidden(0, true);
    (new QVBoxLayout(history))->addWidget(lvwHistory);

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblInfo);
    // BuildStatus and BuildLockEntry also set the member pointers used further down, so both must
    // run before the connect and before RefreshStatus.
    main->addWidget(BuildStatus(fraMain));
    main->addWidget(BuildLockEntry(fraMain));
    main->addWidget(history, 1);

    // cmdLock is created in BuildLockEntry; connecting any earlier would use a null button.
    connect(cmdLock, &QPushButton::clicked, this, &frmPeriodClose::LockPeriod);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            return InputHelpers::UpperCaseKeyPress(this, e);
        close();
        return true;
    });

    // This right covers viewing. A user who has it can open the form and still be refused in
    // LockPeriod.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PERIOD_CLOSE_VIEW"))) {
        PcWarn(QStringLiteral("Access Denied"));
        return; // never admitted: the form closes as it is shown
    }
    Admit({});
    Caption()->setText(QStringLiteral("PERIOD CLOSE"));
    PcSetColour(lblWarning, QColor(204, 0, 0));
    RefreshStatus();
    LoadHistory();
    const QDate today = QDate::currentDate();
    // Offers the last day of the previous month: on 15 March 2024, the first of March less one day
    // is 29 February 2024. In January the same step gives 31 December of the year before.
    dtpLockTo->setDate(QDate(today.year(), today.month(), 1).addDays(-1));
}

QWidget* frmPeriodClose::BuildStatus(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("  CURRENT STATUS"), parent);
    lblCurrentLock = MakeLabel(frame, "lblCurrentLock", {}, 0, true);
    lblCurrentFY = MakeLabel(frame, "lblCurrentFY");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lblCurrentLock);
    layout->addWidget(lblCurrentFY);
    return frame;
}

// Makes the controls that LockPeriod reads. The reason starts filled in, so the check for an empty
// one matters when the user has cleared the box.
QWidget* frmPeriodClose::BuildLockEntry(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("  LOCK A NEW PERIOD"), parent);
    dtpLockTo = MakeDatePicker(frame, "dtpLockTo");
    txtReason = MakeTextBox(frame, "txtReason");
    txtReason->setText(QStringLiteral("Month-end close"));
    cmdLock = MakeButton(frame, "cmdLock", QStringLiteral("LOCK PERIOD"), true);
    lblWarning = MakeLabel(frame, "lblWarning",
                           QStringLiteral("Warning: This is IRREVERSIBLE except by direct DB action. Be sure all "
                                          "transactions are entered."));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Lock up to:"), frame), 0, 0);
    grid->addWidget(dtpLockTo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Reason:"), frame), 0, 2);
    grid->addWidget(txtReason, 0, 3);
    grid->addWidget(cmdLock, 0, 4);
    grid->addWidget(lblWarning, 1, 0, 1, 5);
    grid->setColumnStretch(3, 1);
    return frame;
}

// Tells three cases apart: a failed read changes nothing, an invalid date from a successful read
// means no lock is set, and a valid date is the last locked day. The day itself is locked too, as
// the text says.
void frmPeriodClose::RefreshStatus()
{
    QDate lockDate;
    if (!mdlPeriodLock::ReadPeriodLockDate(&lockDate, nullptr))
        return; // the labels keep what they showed
    if (!lockDate.isValid()) {
        lblCurrentLock->setText(QStringLiteral("STATUS: NO LOCK SET (all periods are open)"));
        PcSetColour(lblCurrentLock, QColor(51, 102, 0));
    } else {
        lblCurrentLock->setText(QStringLiteral("STATUS: Periods LOCKED up to ") + PcDay(lockDate)
                                + QStringLiteral(" (cannot post on/before this date)"));
        PcSetColour(lblCurrentLock, QColor(204, 0, 0));
    }
    lblCurrentFY->setText(QStringLiteral("Current Fiscal Year: ")
                          + mdlPeriodLock::GetFiscalYearLabel(QDate::currentDate()) + QStringLiteral("  (")
                          + FiscalYearSpan(mdlPeriodLock::FiscalYearStartMonth()) + QLatin1Char(')'));
}

// Empties the list before reading, so after a failed read it stays empty and no message is shown
// here.
void frmPeriodClose::LoadHistory()
{
    lvwHistory->clear();
    QList<mdlPeriodLock::LockHistoryRow> rows;
    if (!mdlPeriodLock::GetLockHistory(&rows, nullptr))
        return;
    const QLocale english(QLocale::English);
    const QDateTime now = QDateTime::currentDateTime();
    for (const mdlPeriodLock::LockHistoryRow& row : rows)
        lvwHistory->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(row.lockId), PcDay(row.lockUpTo.isValid() ? row.lockUpTo : now.date()),
             english.toString(row.lockedOn.isValid() ? row.lockedOn : now, QStringLiteral("dd-MMM-yyyy HH:mm")),
             row.lockedBy, row.reason}));
}

// Goes from the right to the reason to the confirmation, and calls the module last, because the
// form offers no way to undo a lock.
void frmPeriodClose::LockPeriod()
{
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kPeriodLock)) {
        PcWarn(QStringLiteral("Access Denied"));
        return;
    }
    // Read once, so the question, the lock itself and the final message all name the same day.
    const QDate lockTo = dtpLockTo->date();
    const QString reason = txtReason->text().trimmed();
    // The text was trimmed first, so a reason of nothing but spaces is refused as well.
    if (reason.isEmpty()) {
        PcWarn(QStringLiteral("Enter a reason for locking"));
        return;
    }
    const QString question = QStringLiteral("LOCK all periods up to ") + PcDay(lockTo) + QStringLiteral("?") + kPcCrLf
        + kPcCrLf + QStringLiteral("After locking:") + kPcCrLf
        + QStringLiteral("- No vouchers, receipts, payments, invoices or other postings can be created, changed or "
                         "cancelled dated on or before this date")
        + kPcCrLf
        + QStringLiteral("- Users with PERIOD_LOCK_OVERRIDE permission can still post (with warning)") + kPcCrLf + kPcCrLf
        + QStringLiteral("This is IRREVERSIBLE except by database admin. Proceed?");
    // Any answer other than Yes leaves the periods as they are.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Critical) != MsgResult::Yes)
        return;
    if (!mdlPeriodLock::LockPeriod(lockTo, reason))
        return; // "Lock error: ..." was shown
    MsgBox(QStringLiteral("Period locked up to ") + PcDay(lockTo), MsgButtons::OK, MsgIcon::Information);
    // Reached after a successful lock; the new date is read back from the module, not copied from
    // the date box.
    RefreshStatus();
    LoadHistory();
}
