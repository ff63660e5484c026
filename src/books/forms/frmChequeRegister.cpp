/*
 * Lists cheques by the chosen filter and takes the selected one through its moves. A move runs in
 * a fixed order: the right, the selected row, its status where that matters, the questions to the
 * user, the call into mdlCheque, and Report, which reloads the list on success. The list is the
 * shared state: Selected reads the id and status back from its cells, so the moves judge a cheque
 * as the last load showed it. Import stands apart, needing no selection and reloading whatever the
 * outcome.
 */
#include "frmChequeRegister.h"
#include "DayPrompt.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "receipts/mdlCheque.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

VORN_REGISTER_FORM(frmChequeRegister);

using namespace NamedControls;

// Offered first in both filter boxes and handed to ListCheques as it stands, like the other
// choices.
const QString kAllChoice = QStringLiteral("ALL");
const QString kViewKey = QStringLiteral("CHEQUE_REGISTER_VIEW");

// The order is shared by the headings set in the constructor and the cells built in LoadCheques. A
// column moved in one place has to move in all three, or Selected reads the wrong cell.
enum RegisterColumn { kId, kType, kNumber, kChequeDate, kParty, kBank, kAmount, kStatus, kDeposited, kSettled };

// The English locale keeps month names the same whatever the system's language: 5 March 2024 gives
// "05-Mar-2024". An invalid date gives an empty cell, as for a cheque not yet deposited.
QString RegisterDate(const QDate& date)
{
    return date.isValid() ? QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy")) : QString();
}

} // namespace

// The filter, list and buttons are built before the rights are tested, and the first load comes
// last because it reads the filter boxes and writes to `lvwCheques` and `lblStats`.
frmChequeRegister::frmChequeRegister(QWidget* parent) : GuardedForm(QStringLiteral("frmChequeRegister"), QStringLiteral(" CHEQUE REGISTER"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  FILTER"));
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  CHEQUES"));
    auto* fraActions = MakeNamed<QGroupBox>(fraMain, "fraActions");
    BuildFilter(fraFilter);
    lvwCheques = MakeReportList(fraList, "lvwCheques");
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(lvwCheques);
    BuildActions(fraActions);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraFilter);
    main->addWidget(fraList, 1);
    main->addWidget(fraActions);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    // Either refusal returns before the columns are set and the cheques are read, so the list
    // stays empty.
    if (!mdlPermission::IsActionAllowed(kViewKey)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!Admit({}))
        return;
    Caption()->setText(QStringLiteral("CHEQUE REGISTER"));
    SetReportColumns(lvwCheques, {{QStringLiteral("ID"), 0},
                                  {QStringLiteral("Type"), 1100},
                                  {QStringLiteral("Chq No"), 1300},
                                  {QStringLiteral("Chq Date"), 1100},
                                  {QStringLiteral("Party"), 2400},
                                  {QStringLiteral("Bank"), 1700},
                                  {QStringLiteral("Amount"), 1400},
                                  {QStringLiteral("Status"), 1100},
                                  {QStringLiteral("Deposited"), 1100},
                                  {QStringLiteral("Cleared/Returned"), 1500}});
    // Hidden from the user, but its text is still there for Selected to read.
    lvwCheques->setColumnHidden(kId, true);
    LoadCheques();
}

// Going to the first of the month before stepping back keeps the day at 1: 31 March gives 1 March,
// then 1 February. The year follows by itself, so 15 January 2025 gives 1 December 2024.
QDate frmChequeRegister::DefaultFromDate(const QDate& today)
{
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// Only the button is connected to a load here; a changed type, status or date waits for LOAD, F9
// or the reload after a move.
void frmChequeRegister::BuildFilter(QWidget* parent)
{
    // The entries are mdlCheque's own constants, so the chosen text can go to the query without
    // translation.
    cmbType = MakeChoice(parent, "cmbType", {kAllChoice, mdlCheque::kReceivable, mdlCheque::kPayable});
    cmbStatus = MakeChoice(parent, "cmbStatus",
                           {kAllChoice, mdlCheque::kInHand, mdlCheque::kDeposited, mdlCheque::kCleared,
                            mdlCheque::kReturned, mdlCheque::kCancelled});
    const QDate today = QDate::currentDate();
    dtpFrom = MakeDatePicker(parent, "dtpFrom", DefaultFromDate(today));
    dtpTo = MakeDatePicker(parent, "dtpTo", today);
    auto* cmdLoad = MakeButton(parent, "cmdLoad", QStringLiteral("LOAD (F9)"));
    lblStats = MakeLabel(parent, "lblStats", QStringLiteral("Loading..."));
    connect(cmdLoad, &QPushButton::clicked, this, &frmChequeRegister::LoadCheques);

    auto* grid = new QGridLayout(parent);
    const struct {
        const char* name;
        const char* caption;
        QWidget* control;
    } fields[] = {{"lblL1", "Type:", cmbType}, {"lblL2", "Status:", cmbStatus}, {"lblL3", "From:", dtpFrom},
                  {"lblL4", "To:", dtpTo}};
    // Each field takes two grid columns, label then control. Four fields fill 0 to 7, so the
    // button lands in 8, the empty column 9 takes the spare width, and the totals below span all
    // 10.
    int column = 0;
    for (const auto& f : fields) {
        grid->addWidget(MakeLabel(parent, f.name, QString::fromLatin1(f.caption)), 0, column++);
        grid->addWidget(f.control, 0, column++);
    }
    grid->addWidget(cmdLoad, 0, column);
    grid->setColumnStretch(column + 1, 1);
    grid->addWidget(lblStats, 1, 0, 1, column + 2);
}

void frmChequeRegister::BuildActions(QWidget* parent)
{
    // A new move needs one more line here and a member function without arguments; the loop
    // creates and connects its button. CLOSE stays outside the table because it calls QWidget's
    // close and sits beyond the stretch.
    const struct {
        const char* name;
        const char* caption;
        void (frmChequeRegister::*action)();
    } commands[] = {{"cmdDeposit", "DEPOSIT", &frmChequeRegister::Deposit},
                    {"cmdClear", "MARK CLEARED", &frmChequeRegister::MarkCleared},
                    {"cmdReturn", "MARK RETURNED", &frmChequeRegister::MarkReturned},
                    {"cmdCancelChq", "CANCEL CHEQUE", &frmChequeRegister::CancelCheque},
                    {"cmdImport", "IMPORT EXISTING", &frmChequeRegister::Import}};
    auto* row = new QHBoxLayout(parent);
    for (const auto& c : commands) {
        auto* button = MakeButton(parent, c.name, QString::fromLatin1(c.caption));
        connect(button, &QPushButton::clicked, this, c.action);
        row->addWidget(button);
    }
    row->addStretch(1);
    auto* cmdClose = MakeButton(parent, "cmdClose", QStringLiteral("CLOSE (Esc)"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
}

// True tells the key preview that the key was dealt with. Keys other than Esc and F9 go to
// UpperCaseKeyPress, whose answer is passed on.
bool frmChequeRegister::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_F9)
        LoadCheques();
    else
        return InputHelpers::UpperCaseKeyPress(this, event);
    return true;
}

// Runs at opening, on LOAD or F9, after a successful move and after an import, each time with the
// filter as it stands. The old rows go first, so after a failed query no outdated row is left to
// be selected.
void frmChequeRegister::LoadCheques()
{
    lvwCheques->clear();
    QList<mdlCheque::ListRow> rows;
    QString error;
    if (!mdlCheque::ListCheques({.chequeType = cmbType->currentText(),
                                 .status = cmbStatus->currentText(),
                                 .from = dtpFrom->date(),
                                 .to = dtpTo->date()},
                                &rows, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    // The totals cover the listed rows, not the whole register, so they change with the filter.
    // With a receivable of 500 and a payable of 300 both in hand, In Hand shows 500. Cancelled
    // cheques are added to none of the four.
    Currency inHand, deposited, cleared, returned;
    for (const mdlCheque::ListRow& r : rows) {
        // The return is tested first because a cheque can carry both dates: one cleared on 3 May
        // 2024 and returned on 10 May shows "RT: 10-May-2024".
        const QString settled = r.returnedDate.isValid() ? QStringLiteral("RT: ") + RegisterDate(r.returnedDate)
            : r.clearedDate.isValid()                    ? QStringLiteral("CL: ") + RegisterDate(r.clearedDate)
                                                         : QString();
        auto* item = new QTreeWidgetItem({QString::number(r.id), r.chequeType, r.chequeNo, RegisterDate(r.chequeDate),
                                          r.partyName, r.bankName, r.amount.Format(), r.status,
                                          RegisterDate(r.depositedDate), settled});
        item->setTextAlignment(kAmount, Qt::AlignRight | Qt::AlignVCenter);
        lvwCheques->addTopLevelItem(item);
        const QString status = r.status.toUpper();
        // Cheques in hand are those received and not yet banked; one issued is the payee's.
        if (status == mdlCheque::kInHand && r.chequeType.toUpper() == mdlCheque::kReceivable)
            inHand += r.amount;
        else if (status == mdlCheque::kDeposited)
            deposited += r.amount;
        else if (status == mdlCheque::kCleared)
            cleared += r.amount;
        else if (status == mdlCheque::kReturned)
            returned += r.amount;
    }
    // The columns keep their widths unless a text would be cut.
    for (int column = kType; column <= kSettled; ++column) {
        // Measured before the resize overwrites it. A column of 110 pixels whose contents need 90
        // goes back to 110; one whose contents need 140 becomes 140. As each load starts from the
        // present width, columns grow but do not shrink, and one the user widened stays wide. The
        // loop starts at `kType` to leave the hidden id alone.
        const int width = lvwCheques->columnWidth(column);
        lvwCheques->resizeColumnToContents(column);
        lvwCheques->setColumnWidth(column, std::max(width, lvwCheques->columnWidth(column)));
    }
    lblStats->setText(QStringLiteral("In Hand: ") + inHand.Format() + QStringLiteral("    Deposited: ") + deposited.Format()
                      + QStringLiteral("    Cleared: ") + cleared.Format() + QStringLiteral("    Returned: ")
                      + returned.Format());
}

// The common end of the four moves. After a failure the list is not reloaded, so the selection
// stays for another try.
void frmChequeRegister::Report(bool moved, const QString& failure, const QString& done)
{
    if (!moved) {
        MsgBox(failure, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(done, MsgButtons::OK, MsgIcon::Information);
    LoadCheques();
}

// The refusal is told here, so callers simply return.
bool frmChequeRegister::Allowed(const QString& actionKey)
{
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

// The texts are copied out of the cells, so the selection stays usable when a later reload deletes
// the item.
bool frmChequeRegister::Selected(Selection* selection) const
{
    const QTreeWidgetItem* item = lvwCheques->currentItem();
    // A tree can keep a current item that is no longer selected; without the second test a move
    // could act on a row that is not highlighted.
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("Select a cheque"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    *selection = {item->text(kId).toInt(), item->text(kType), item->text(kNumber), item->text(kStatus)};
    // toInt gives 0 for a text that is no number, which is turned down here as well.
    return selection->id > 0;
}

mdlLedgerLookup::AccountChoice frmChequeRegister::PickBankAccount()
{
    // Read once and used for both the prompt and the result, so the number typed means the account
    // that was shown beside it.
    const QList<mdlLedgerLookup::AccountChoice> accounts = mdlLedgerLookup::GetCashBankAccounts();
    if (accounts.isEmpty()) {
        MsgBox(QStringLiteral("No bank accounts found. Create one in Account Heads first."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return {};
    }
    QString prompt = QStringLiteral("Pick bank account number:\n");
    for (int i = 0; i < accounts.size(); ++i)
        prompt += QStringLiteral("\n%1. %2 - %3").arg(i + 1).arg(accounts.at(i).code, accounts.at(i).name);
    const QString answer = InputBox(prompt, QStringLiteral("Select Bank"));
    // A blank answer counts as giving up and is passed over in silence, unlike a wrong number.
    if (answer.trimmed().isEmpty())
        return {};
    // The number the answer begins with, to the nearest whole one (trailing text ignored).
    const qint64 picked = TypedAmount::LeadingWhole(answer).value_or(0);
    // The prompt counts from 1 and the list from 0. With three accounts, 2 picks index 1, while 4
    // is refused, as is an answer with no number in front, which became 0.
    if (picked < 1 || picked > accounts.size()) {
        MsgBox(QStringLiteral("Invalid selection"), MsgButtons::OK, MsgIcon::Exclamation);
        return {};
    }
    return accounts.at(picked - 1);
}

void frmChequeRegister::Deposit()
{
    Selection s;
    // The right is tested first, so a user without it sees "Access Denied" and is not also asked
    // to select a cheque. The other moves keep this order.
    if (!Allowed(mdlSeedBookKeys::kChequeDeposit) || !Selected(&s))
        return;
    if (s.status != mdlCheque::kInHand) {
        MsgBox(QStringLiteral("Only IN_HAND cheques can be deposited"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const mdlLedgerLookup::AccountChoice bank = PickBankAccount();
    // Without a bank the question is not asked: the test of the id ends the condition first.
    if (bank.id <= 0
        || MsgBox(QStringLiteral("Mark cheque ") + s.number + QStringLiteral(" as DEPOSITED to selected bank?"),
                  MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;
    QString error;
    // The call stands in its own statement because it fills `error`. Inside Report's argument list
    // the failure text might be put together before the call had run.
    const bool moved = mdlCheque::DepositCheque(s.id, QDateTime::currentDateTime(), bank.id, &error);
    Report(moved, QStringLiteral("Deposit failed: ") + error, QStringLiteral("Cheque marked as deposited."));
}

// A deposit is not required first: a cheque in hand can be cleared directly, which is why the bank
// is asked for here too.
void frmChequeRegister::MarkCleared()
{
    Selection s;
    if (!Allowed(mdlSeedBookKeys::kChequeClear) || !Selected(&s))
        return;
    if (s.status == mdlCheque::kCleared) {
        MsgBox(QStringLiteral("Already cleared"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (s.status == mdlCheque::kCancelled || s.status == mdlCheque::kReturned) {
        MsgBox(QStringLiteral("Cannot clear a ") + s.status + QStringLiteral(" cheque"), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    const mdlLedgerLookup::AccountChoice bank = PickBankAccount();
    if (bank.id <= 0)
        return;
    // Tells the user which way the money goes before the posting. A payable takes from the bank,
    // so the bank is credited; a cheque of any other type is described as a receivable, with the
    // bank debited.
    const QString question = s.type.toUpper() == mdlCheque::kPayable
        ? QStringLiteral("Mark PAYABLE cheque as CLEARED?\n\nThis posts: DR Cheques Payable / CR ") + bank.name
            + QStringLiteral("\nBank balance will decrease.")
        : QStringLiteral("Mark RECEIVABLE cheque as CLEARED?\n\nThis posts: DR ") + bank.name
            + QStringLiteral(" / CR Cheques in Hand\nBank balance will increase.");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString error;
    // Filled by ClearCheque, so the closing message speaks of ledger entries only when it reports
    // some as posted.
    bool posted = false;
    const bool moved = mdlCheque::ClearCheque(s.id, bank.id, QDateTime::currentDateTime(), &error, &posted);
    Report(moved, QStringLiteral("Clear failed: ") + error,
           posted ? QStringLiteral("Cheque marked as cleared. Ledger entries posted.")
                  : QStringLiteral("Cheque marked as cleared."));
}

// Asks for the reason, then the day, then a confirmation; giving up at any of them leaves the
// cheque as it was.
void frmChequeRegister::MarkReturned()
{
    Selection s;
    if (!Allowed(mdlSeedBookKeys::kChequeReturn) || !Selected(&s))
        return;
    // A cleared cheque is let through on purpose, since a bank may return it later; the question
    // then carries a warning.
    if (s.status == mdlCheque::kReturned) {
        MsgBox(QStringLiteral("Already returned"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString reason =
        InputBox(QStringLiteral("Reason for return (e.g. Insufficient funds, Wrong amount, Stop payment):"),
                 QStringLiteral("Return Cheque"));
    if (reason.trimmed().isEmpty())
        return;
    // The bank's day, not the day it is keyed: the reconciliation of its month reads it there.
    const std::optional<QDate> returnDay =
        DayPrompt::AskDay(QStringLiteral("Day the bank returned the cheque (dd/MM/yyyy):"), QStringLiteral("Return Cheque"));
    if (!returnDay)
        return;
    QString question = QStringLiteral("Mark cheque ") + s.number + QStringLiteral(" as RETURNED?");
    // Goes by the status in the list, so the warning appears for a cheque the last load showed as
    // cleared.
    if (s.status == mdlCheque::kCleared)
        question += QStringLiteral("\n\nWarning: This cheque was already cleared. Ledger entries will be reversed.");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return;
    QString error;
    // Joins the bank's day to the present time of day: a return of 3 May keyed on 6 May at 14:20
    // is passed as 3 May, 14:20.
    const bool moved = mdlCheque::ReturnCheque(s.id, QDateTime(*returnDay, QTime::currentTime()), reason, &error);
    Report(moved, QStringLiteral("Return failed: ") + error, QStringLiteral("Cheque marked as returned."));
}

// The reason is required: a blank one, or a closed prompt, ends the move before the confirmation
// is asked.
void frmChequeRegister::CancelCheque()
{
    Selection s;
    if (!Allowed(mdlSeedBookKeys::kChequeCancel) || !Selected(&s))
        return;
    const QString reason = InputBox(QStringLiteral("Reason for cancellation:"), QStringLiteral("Cancel Cheque"));
    if (reason.trimmed().isEmpty()
        || MsgBox(QStringLiteral("Cancel cheque ") + s.number + QLatin1Char('?'), MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;
    QString error;
    const bool moved = mdlCheque::CancelCheque(s.id, reason, &error);
    Report(moved, QStringLiteral("Cancel failed: ") + error, QStringLiteral("Cheque cancelled."));
}

// Works on receipts and payments rather than on a listed cheque, so it has a confirmation but no
// selection.
void frmChequeRegister::Import()
{
    if (!Allowed(mdlSeedBookKeys::kChequeImport)
        || MsgBox(QStringLiteral("Import existing cheque transactions from Receipts and Payments?\n"
                                 "This is safe to run multiple times - duplicates are skipped."),
                  MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
        return;
    // Override cursors stack, so this call needs its restore. The restore comes before the reload
    // and the messages, so no message box appears under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const mdlCheque::ImportResult result = mdlCheque::ImportUntrackedCheques();
    QApplication::restoreOverrideCursor();
    // Done even when the import stopped on an error, because the cheques taken in before it
    // already count. The filter still applies: an imported cheque dated outside the range does not
    // show until the dates are widened.
    LoadCheques();
    const QString count = QString::number(result.imported) + QStringLiteral(" cheque(s) imported");
    // Both messages give the count, so after an error the user still learns how many cheques came
    // in.
    if (result.error.isEmpty())
        MsgBox(QStringLiteral("Import complete: ") + count + QStringLiteral(". Cheque list refreshed."), MsgButtons::OK,
               MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Import stopped: ") + count + QStringLiteral(" before the error. Cheque list refreshed.\n")
                   + result.error,
               MsgButtons::OK, MsgIcon::Critical);
}
