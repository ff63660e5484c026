/*
 * Records one cash movement at a time through mdlDrawerCashFlow, then reads the list and the three
 * totals back from there, so the screen shows what was stored. LoadForShift has to come first:
 * while m_shiftID is 0 the list stays empty and SaveEntry refuses. SaveEntry checks the typed
 * values, calls ManagerApproves before a pay-in, or for an expense once the service has asked for
 * it, and reloads the screen after a success. One attempt counter, m_attempts, serves every
 * approval asked for in the dialog.
 */
#include "frmPOSCashFlow.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "pos/mdlDrawerCashFlow.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSCashFlow);

using namespace NamedControls;

} // namespace

frmPOSCashFlow::frmPOSCashFlow(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSCashFlow"), QStringLiteral("Cash Flow"), QStringLiteral("POS_CASH_FLOW"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("  CASH FLOW - Drop / Expense / Pay-In"), {});
    auto* fraEntry = MakeNamed<QGroupBox>(this, "fraEntry", QStringLiteral("New Entry"));
    auto* grid = new QGridLayout(fraEntry);
    optDrop = MakeNamed<QRadioButton>(fraEntry, "optDrop", QStringLiteral("Cash Drop (move cash from drawer to safe)"));
    optExpense = MakeNamed<QRadioButton>(fraEntry, "optExpense",
                                         QStringLiteral("Expense (cashier pays out of drawer - petty cash)"));
    optPayIn = MakeNamed<QRadioButton>(fraEntry, "optPayIn",
                                       QStringLiteral("Pay-In (add cash to drawer - requires manager confirm)"));
    // The radio buttons share one parent, so Qt keeps them exclusive. Starting with one checked
    // means an entry has a type from the outset.
    optDrop->setChecked(true);
    txtAmount = MakeEntryBox(fraEntry, "txtAmount");
    txtReason = MakeEntryBox(fraEntry, "txtReason");
    cmdSave = MakeButton(fraEntry, "cmdSave", QStringLiteral("SAVE ENTRY (F5)"), true);
    grid->addWidget(MakeLabel(fraEntry, "lblTypeLbl", QStringLiteral("Type:")), 0, 0);
    grid->addWidget(optDrop, 0, 1, 1, 2);
    grid->addWidget(optExpense, 1, 1, 1, 2);
    grid->addWidget(optPayIn, 2, 1, 1, 2);
    grid->addWidget(MakeLabel(fraEntry, "lblAmtLbl", QStringLiteral("Amount:")), 3, 0);
    grid->addWidget(txtAmount, 3, 1);
    grid->addWidget(MakeLabel(fraEntry, "lblReasonLbl", QStringLiteral("Reason:")), 4, 0);
    grid->addWidget(txtReason, 4, 1);
    grid->addWidget(cmdSave, 4, 2);
    page->addWidget(fraEntry);

    auto* fraHistory = MakeNamed<QGroupBox>(this, "fraHistory", QStringLiteral("Today's Cash Flow Entries (this shift)"));
    lvHistory = MakeReportList(fraHistory, "lvHistory",
                               {{"Time", 1500}, {"Type", 1800}, {"Amount", 1500}, {"Reason", 3500}, {"By", 1500},
                                {"Approved By", 1500}},
                               {2});
    (new QVBoxLayout(fraHistory))->addWidget(lvHistory);
    page->addWidget(fraHistory, 1);
    lblSummary = MakeLabel(this, "lblSummary", QStringLiteral("Drops: 0.00  |  Expenses: 0.00  |  Pay-Ins: 0.00"));
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblSummary, 1);
    foot->addWidget(cmdClose);
    page->addLayout(foot);
    resize(720, 560);

    BindKey(Qt::Key_F5, cmdSave);
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveEntry(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The shift id selects the rows and totals shown; the terminal id is only kept to be handed to
// RecordCashFlow with each entry.
void frmPOSCashFlow::LoadForShift(int shiftID, int terminalID)
{
    m_shiftID = shiftID;
    m_terminalID = terminalID;
    RefreshHistory();
}

void frmPOSCashFlow::RefreshHistory()
{
    // Cleared before the test for a shift, so a call with shift 0 leaves no rows of an earlier
    // shift behind.
    lvHistory->clear();
    if (m_shiftID == 0)
        return;
    QList<mdlDrawerCashFlow::CashFlowRow> rows;
    QString error;
    if (!mdlDrawerCashFlow::GetShiftCashFlows(m_shiftID, &rows, &error)) {
        Fail(QStringLiteral("Load error: ") + error);
        return;
    }
    for (const mdlDrawerCashFlow::CashFlowRow& r : rows) {
        // Giving the list as parent both adds the row and hands over its ownership; the next
        // clear() deletes it.
        auto* item = new QTreeWidgetItem(lvHistory, {r.created.toString(QStringLiteral("HH:mm:ss")), r.flowType,
                                                     r.amount.Format(), r.reason, r.userName, r.approverName});
        item->setTextAlignment(2, Qt::AlignRight);
    }
    // The totals are asked of the service for each type, not added up from the rows above, so a
    // refresh makes three more calls after reading the list.
    lblSummary->setText(QStringLiteral("Drops: ") + mdlDrawerCashFlow::GetCashFlowTotal(m_shiftID, mdlDrawerCashFlow::kCashDrop).Format()
                        + QStringLiteral("  |  Expenses: ")
                        + mdlDrawerCashFlow::GetCashFlowTotal(m_shiftID, mdlDrawerCashFlow::kExpense).Format()
                        + QStringLiteral("  |  Pay-Ins: ")
                        + mdlDrawerCashFlow::GetCashFlowTotal(m_shiftID, mdlDrawerCashFlow::kPayIn).Format());
}

// Go by the return value, not by `approval`: a cancelled prompt leaves it as it was, but a refused
// login still writes the failed id and the password into it.
bool frmPOSCashFlow::ManagerApproves(const QString& question, const QString& title, mdlPOSApproval::Approval* approval)
{
    // Tested before the first prompt, so nobody types a name and password that can no longer be
    // accepted.
    if (m_attempts.Exhausted()) {
        Fail(mdlPOSApproval::kExhausted);
        return false;
    }
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation, title) != MsgResult::Yes)
        return false;
    bool accepted = false;
    // `accepted` tells Cancel from an empty answer. An empty name that was confirmed goes on to
    // the check like any other.
    const QString manager = InputBox(QStringLiteral("Manager user name:"), title, {}, &accepted);
    if (!accepted)
        return false;
    const QString password = PasswordBox(QStringLiteral("Manager password:"), title, &accepted);
    if (!accepted)
        return false;
    // An id above 0 is an accepted manager. The password is kept beside it because RecordCashFlow
    // receives the whole approval.
    approval->approverUserID = m_attempts.Check(manager, password);
    approval->password = password;
    if (approval->approverUserID > 0)
        return true;
    // The check just made may have used up the last attempt, so the counter is asked again to
    // choose the text.
    Fail(m_attempts.Exhausted() ? mdlPOSApproval::kExhausted : mdlPOSApproval::kRefused);
    return false;
}

void frmPOSCashFlow::SaveEntry()
{
    if (m_shiftID == 0) {
        Warn(QStringLiteral("No active shift - open drawer first."));
        return;
    }
    QString refusal;
    // An empty box skips the parser and leaves `refusal` empty, which gives the general message
    // below; text the parser rejects brings its own reason.
    const std::optional<Currency> amount = txtAmount->text().trimmed().isEmpty()
        ? std::nullopt
        : TypedAmount::Money(txtAmount->text(), TypedAmount::Sign::Any, &refusal);
    if (!amount) {
        Warn(refusal.isEmpty() ? QStringLiteral("Enter a numeric amount.") : refusal);
        txtAmount->setFocus();
        return;
    }
    // The amount carries no direction, the type does: a drop of 50.00 is entered as 50.00 and
    // recorded as kCashDrop. Zero is refused as well.
    if (*amount <= Currency()) {
        Warn(QStringLiteral("Amount must be > 0."));
        txtAmount->setFocus();
        return;
    }
    const QString reason = txtReason->text().trimmed();
    // Only an expense must have a reason; a drop or a pay-in may be saved with an empty one.
    if (optExpense->isChecked() && reason.isEmpty()) {
        Warn(QStringLiteral("Reason is required for an expense."));
        txtReason->setFocus();
        return;
    }
    const QString type = optPayIn->isChecked()   ? mdlDrawerCashFlow::kPayIn
        : optExpense->isChecked()                ? mdlDrawerCashFlow::kExpense
                                                 : mdlDrawerCashFlow::kCashDrop;
    mdlPOSApproval::Approval approval;
    // A pay-in is approved before anything is sent to the service. A No, a cancel or a refused
    // login ends here with the typed entry still in its boxes.
    if (type == mdlDrawerCashFlow::kPayIn
        && !ManagerApproves(QStringLiteral("Pay-in of ") + amount->Format()
                                + QStringLiteral(" to drawer.\r\nThis requires manager authorization. Continue?"),
                            QStringLiteral("Pay-In Authorization"), &approval))
        return;
    QString error;
    // `approval` works both ways: it carries the manager of a pay-in to the service and is read
    // afterwards for `needed`.
    int id = mdlDrawerCashFlow::RecordCashFlow(m_shiftID, m_terminalID, type, *amount, reason, &error, &approval);
    // A large expense is the manager's: asked once the service has said so.
    if (id <= 0 && approval.needed && type == mdlDrawerCashFlow::kExpense) {
        // The refusal text of the first call becomes the question. Once a manager is accepted, the
        // same entry is sent a second time, now with the approver and password filled in.
        if (!ManagerApproves(error + QStringLiteral("\r\nContinue?"), QStringLiteral("Expense Authorization"), &approval))
            return;
        id = mdlDrawerCashFlow::RecordCashFlow(m_shiftID, m_terminalID, type, *amount, reason, &error, &approval);
    }
    // Reached by a first call that failed for another reason and by a failed second call. The
    // boxes keep their text, so the entry can be tried again.
    if (id <= 0) {
        Fail(QStringLiteral("Save failed: ") + error);
        return;
    }
    // Only the amount and reason are emptied; the chosen type stays for the next entry.
    txtAmount->clear();
    txtReason->clear();
    RefreshHistory();
    MsgBox(type + QStringLiteral(" recorded."), MsgButtons::OK, MsgIcon::Information);
}
