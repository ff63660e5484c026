/*
 * Issues a loan and then serves as the screen for that loan's repayments and write-off. mLoanID
 * steers it: 0 stands for a new entry, a positive number for an existing loan. Issue and
 * OpenLoanForEdit set it and call LoadLoanData, which reads the loan, fills both halves of the
 * form and locks the main entry fields. RecordRepay and WriteOff work on mLoanID and reload the
 * same way, so the paid and remaining figures come from mdlVCLoan and are not worked out here.
 * Reset returns to 0 and unlocks the entry.
 */
#include "frmVCLoan.h"
#include "core/base/TypedDate.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/forms/VCSlips.h"
#include "villagecare/mdlVCLoan.h"
#include "villagecare/mdlVCLoanList.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCLoan);

namespace {

using namespace NamedControls;

const QString kLoanNoFamily = QStringLiteral("-- Select Family --");
const QString kLoanFamilyLevel = QStringLiteral("-- (Family-level) --");

// The member box of a loan: its first row is the family itself.
void FillLoanMembers(QComboBox* member, int familyId)
{
    // The caption of row 0 is replaced after the fill, so the fill has to come first. Family
    // number 0 is passed when no family is chosen.
    VCFamilyChoice::FillMembers(member, familyId, 0);
    member->setItemText(0, kLoanFamilyLevel);
}

} // namespace

// Both halves are built before the signals are connected, since the connections need the buttons
// and boxes to exist. Filling the family box later may fire FamilyChosen, which ignores the
// caption row.
frmVCLoan::frmVCLoan(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCLoan"), QStringLiteral("Loans (Qarz-e-Hasana)"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QHBoxLayout(fraMain);
    layout->addWidget(BuildEntry(fraMain), 3);
    layout->addWidget(BuildStatus(fraMain), 2);

    connect(cmdIssue, &QPushButton::clicked, this, &frmVCLoan::Issue);
    connect(cmdReset, &QPushButton::clicked, this, &frmVCLoan::Reset);
    connect(cmdRecordRepay, &QPushButton::clicked, this, &frmVCLoan::RecordRepay);
    connect(cmdWriteOff, &QPushButton::clicked, this, &frmVCLoan::WriteOff);
    connect(cmdOpenList, &QPushButton::clicked, this, [] { OpenWorkspaceForm(QStringLiteral("frmVCLoanList")); });
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, &frmVCLoan::FamilyChosen);
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kLoanNoFamily);
    InstallKeys();

    // A refused user gets no families, members or payment methods loaded.
    if (!Admit(mdlVCLoan::kViewKey))
        return;
    // A command the role may not do is not offered.
    cmdIssue->setVisible(mdlPermission::IsActionAllowed(mdlVCLoan::kIssueKey));
    cmdRecordRepay->setVisible(mdlPermission::IsActionAllowed(mdlVCLoan::kRepayKey));
    cmdWriteOff->setVisible(mdlPermission::IsActionAllowed(mdlVCLoan::kWriteOffKey));
    VCFamilyChoice::FillFamilies(cmbFamily, kLoanNoFamily, {});
    FillLoanMembers(cmbMember, 0);
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    dtIssueDate->setDate(QDate::currentDate());
    // The due date starts six months ahead. addMonths falls back to the last day of a shorter
    // month, so 31 August gives 28 or 29 February.
    dtDueDate->setDate(QDate::currentDate().addMonths(6));
}

QWidget* frmVCLoan::BuildEntry(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral(" Loan Entry "));
    // The order of these two entries matters: Issue and LoadLoanData take index 0 as a loan to the
    // family and index 1 as one from it.
    cmbDirection = MakeChoice(frame, "cmbDirection",
                              {QStringLiteral("TO_FAMILY (Masjid lends to Family)"),
                               QStringLiteral("FROM_FAMILY (Family lends to Masjid)")});
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setPlaceholderText(QStringLiteral("Search"));
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    txtPartyName = MakeTextBox(frame, "txtPartyName");
    txtPartyPhone = MakeTextBox(frame, "txtPartyPhone");
    txtPrincipal = MakeTextBox(frame, "txtPrincipal");
    txtPrincipal->setText(QStringLiteral("0.00"));
    txtPrincipal->setAlignment(Qt::AlignRight);
    // The key rule is bound to this box and governs typing; Issue still reads and checks the
    // amount itself.
    InputHelpers::InstallKeyRule(txtPrincipal, InputHelpers::MoneyKeyRule(txtPrincipal));
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    dtIssueDate = MakeDatePicker(frame, "dtIssueDate");
    dtDueDate = MakeDatePicker(frame, "dtDueDate");
    txtPurpose = MakeTextBox(frame, "txtPurpose");
    txtNotes = MakeTextBox(frame, "txtNotes");
    cmdIssue = MakeButton(frame, "cmdIssue", QStringLiteral("Issue Loan (Ctrl+S)"), true);
    cmdReset = MakeButton(frame, "cmdReset", QStringLiteral("New / Reset"));
    cmdOpenList = MakeButton(frame, "cmdOpenList", QStringLiteral("Open Loan List"));

    auto* family = new QHBoxLayout;
    family->addWidget(cmbFamily, 2);
    family->addWidget(txtFamilySearch, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtIssueDate);
    dates->addWidget(dtDueDate);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    // Puts a caption in column 0 and either a control or a layout in column 1, then moves to the
    // next row. A null control means the layout is used, so one of the two must be given.
    const auto add = [&](const char* caption, QWidget* control, QLayout* layout) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frame), row, 0);
        if (control)
            grid->addWidget(control, row, 1);
        else
            grid->addLayout(layout, row, 1);
        ++row;
    };
    add("Direction:", cmbDirection, nullptr);
    add("Family:", nullptr, family);
    add("Member:", cmbMember, nullptr);
    add("Party Name:", txtPartyName, nullptr);
    add("Phone:", txtPartyPhone, nullptr);
    add("Principal:", txtPrincipal, nullptr);
    add("Paid / Received By:", cmbPaymentMethod, nullptr);
    add("Issue / Due:", nullptr, dates);
    add("Purpose:", txtPurpose, nullptr);
    add("Notes:", txtNotes, nullptr);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdIssue);
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdOpenList);
    // After the ten fields above, row is 10, so the buttons span both columns of row 10 and the
    // empty row 11 takes up the spare height.
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget* frmVCLoan::BuildStatus(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraStatus", QStringLiteral(" Loan Status "));
    lblLoanNo = MakeLabel(frame, "lblLoanNo", QStringLiteral("Loan No: -"), 0, true);
    lblPrincipalInfo = MakeLabel(frame, "lblPrincipalInfo", QStringLiteral("Principal: 0.00"));
    lblPaidInfo = MakeLabel(frame, "lblPaidInfo", QStringLiteral("Paid: 0.00"));
    lblRemainingInfo = MakeLabel(frame, "lblRemainingInfo", QStringLiteral("Remaining: 0.00"));
    lblStatusInfo = MakeLabel(frame, "lblStatusInfo", QStringLiteral("Status: -"), 0, true);
    lvwRepayments = MakeReportList(frame, "lvwRepayments",
                                   {{QStringLiteral("Date"), 1200},
                                    {QStringLiteral("Amount"), 1500},
                                    {QStringLiteral("Reference"), 1800},
                                    {QStringLiteral("Notes"), 1800}});
    // The amount heading is aligned right to match the cells, which LoadLoanData aligns one by
    // one.
    lvwRepayments->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    cmdRecordRepay = MakeButton(frame, "cmdRecordRepay", QStringLiteral("Record Repayment"));
    cmdWriteOff = MakeButton(frame, "cmdWriteOff", QStringLiteral("Write Off Loan"));
    auto* layout = new QVBoxLayout(frame);
    for (QLabel* label : {lblLoanNo, lblPrincipalInfo, lblPaidInfo, lblRemainingInfo, lblStatusInfo})
        layout->addWidget(label);
    layout->addWidget(lvwRepayments, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRecordRepay);
    buttons->addWidget(cmdWriteOff);
    layout->addLayout(buttons);
    return frame;
}

// Ctrl+S calls Issue directly and not through the button, so it works even while the button is
// hidden or disabled. That is why Issue tests mLoanID and the permission itself.
void frmVCLoan::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        // Returning false marks the key as not handled here; true is returned after Ctrl+S alone
        // has done its work.
        if (e->key() != Qt::Key_S || !(e->modifiers() & Qt::ControlModifier))
            return false;
        Issue();
        return true;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily, cmbMember);
}

void frmVCLoan::FamilyChosen(int index)
{
    // Row 0 is the caption and -1 means no selection; in both cases the member box and party
    // fields stay as they are.
    if (index <= 0)
        return;
    const int familyId = ComboHelpers::GetComboID(cmbFamily);
    FillLoanMembers(cmbMember, familyId);
    QString name, phone;
    // The contact replaces whatever stands in the party boxes, but a failed lookup leaves typed
    // text alone.
    if (mdlVCLoan::LoadFamilyContact(familyId, &name, &phone)) {
        txtPartyName->setText(name);
        txtPartyPhone->setText(phone);
    }
}

void frmVCLoan::Issue()
{
    // Stops the same entry from being issued twice, for instance when Ctrl+S is pressed again
    // after a success.
    if (mLoanID > 0) {
        FormPrompts::Inform(QStringLiteral("This loan is already issued. Use 'Record Repayment' or 'Write Off'."));
        return;
    }
    if (!FormPrompts::Allowed(mdlVCLoan::kIssueKey))
        return;
    mdlVCLoan::NewLoan loan;
    loan.direction = cmbDirection->currentIndex() == 0 ? mdlVCLoan::kToFamily : mdlVCLoan::kFromFamily;
    loan.familyId = ComboHelpers::GetComboID(cmbFamily);
    loan.memberId = ComboHelpers::GetComboID(cmbMember);
    // The reader collects a problem while Money runs, and Refused reports it afterwards, so the
    // two calls must stay in this order.
    BoxAmounts amounts(TypedAmount::Separators::Dropped, TypedAmount::Sign::ZeroOrAbove);
    loan.principal = amounts.Money(txtPrincipal);
    if (amounts.Refused(QStringLiteral("Enter principal amount.")))
        return;
    // A readable amount can still be zero, as with the untouched "0.00", so it is turned away
    // separately here.
    if (loan.principal <= Currency()) {
        FormPrompts::Warn(QStringLiteral("Enter principal amount."));
        txtPrincipal->setFocus();
        return;
    }
    loan.partyName = txtPartyName->text().trimmed();
    // The name is tested after trimming, so spaces alone do not count as a name.
    if (loan.partyName.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Party name required."));
        txtPartyName->setFocus();
        return;
    }
    loan.partyPhone = txtPartyPhone->text().trimmed();
    loan.methodId = CollectionScreens::ComboValue(cmbPaymentMethod);
    loan.issueDate = dtIssueDate->date();
    loan.dueDate = dtDueDate->date();
    loan.purpose = txtPurpose->text().trimmed();
    loan.notes = txtNotes->text().trimmed();
    QString message;
    const int id = mdlVCLoan::IssueLoan(loan, &message);
    // Zero or a negative number means the loan was not issued. mLoanID then stays 0, and the entry
    // can be changed and sent again.
    if (id <= 0) {
        FormPrompts::Tell(message);
        return;
    }
    // The number must be set before LoadLoanData, which reads the loan by it.
    mLoanID = id;
    LoadLoanData();
    FormPrompts::Inform(QStringLiteral("Loan issued."));
}

void frmVCLoan::OpenLoanForEdit(int loanId)
{
    mLoanID = loanId;
    LoadLoanData();
}

// Redraws the whole form from the loan behind mLoanID. Issuing, opening, repaying and writing off
// all end here, so the screen follows the stored state. If the loan cannot be read, the form is
// left as it is.
void frmVCLoan::LoadLoanData()
{
    mdlVCLoan::Loan loan;
    if (mLoanID <= 0 || !mdlVCLoan::LoadLoan(mLoanID, &loan))
        return;
    cmbDirection->setCurrentIndex(loan.direction == mdlVCLoan::kToFamily ? 0 : 1);
    {
        // The loan's own member list, also for a family the list does not hold.
        const QSignalBlocker quiet(cmbFamily);
        // With signals held back, FamilyChosen does not run, so it neither looks up the family's
        // contact nor refills the members. A family missing from the box falls back to the caption
        // row.
        if (!ComboHelpers::SelectComboByID(cmbFamily, loan.familyId))
            cmbFamily->setCurrentIndex(0);
    }
    // Uses the family number of the loan and not the box's selection, which may be the caption
    // row. The member can be selected only once this list is filled.
    FillLoanMembers(cmbMember, loan.familyId);
    ComboHelpers::SelectComboByID(cmbMember, loan.memberId);
    txtPartyName->setText(loan.partyName);
    txtPartyPhone->setText(loan.partyPhone);
    txtPurpose->setText(loan.purpose);
    txtNotes->setText(loan.notes);
    txtPrincipal->setText(loan.principal.ToString(2));
    // A date picker cannot show an empty date, so an invalid one is not passed to it.
    if (loan.issueDate.isValid())
        dtIssueDate->setDate(loan.issueDate);
    if (loan.dueDate.isValid())
        dtDueDate->setDate(loan.dueDate);
    lblLoanNo->setText(QStringLiteral("Loan No: ") + loan.loanNo + QStringLiteral("  (") + loan.direction
                       + QLatin1Char(')'));
    lblPrincipalInfo->setText(QStringLiteral("Principal: ") + loan.principal.Format());
    // Paid and remaining are taken as loaded; nothing is added up from the repayment rows below.
    lblPaidInfo->setText(QStringLiteral("Paid: ") + loan.paid.Format());
    lblRemainingInfo->setText(QStringLiteral("Remaining: ") + loan.remaining.Format());
    lblStatusInfo->setText(QStringLiteral("Status: ") + loan.status);
    SetEntryLocked(true);

    // The rows are rebuilt from scratch, or each reload would list the earlier repayments again.
    lvwRepayments->clear();
    QList<mdlVCLoan::Repayment> rows;
    mdlVCLoan::LoadRepayments(mLoanID, &rows);
    for (const mdlVCLoan::Repayment& r : rows) {
        auto* item = new QTreeWidgetItem(
            {mdlVCLoanList::ListDate(r.date), r.amount.Format(), r.reference, r.notes});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, r.repaymentId);
        lvwRepayments->addTopLevelItem(item);
    }
}

// Switches between the two modes: locking the entry enables repayment and write-off, and unlocking
// does the reverse. The payment method stays usable in both, because RecordRepay reads it for the
// repayment.
void frmVCLoan::SetEntryLocked(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDirection, cmbFamily, cmbMember, txtPartyName,
                                                      txtPartyPhone, txtPrincipal, cmdIssue})
        w->setEnabled(!locked);
    cmdRecordRepay->setEnabled(locked);
    cmdWriteOff->setEnabled(locked);
}

void frmVCLoan::RecordRepay()
{
    // The repayment button is not disabled while the form is being built, so this test is what
    // stops a click before a loan is open.
    if (mLoanID <= 0) {
        FormPrompts::Warn(QStringLiteral("Issue or open a loan first."));
        return;
    }
    if (!FormPrompts::Allowed(mdlVCLoan::kRepayKey))
        return;
    mdlVCLoan::Loan loan;
    // The loan is read again for the current remaining amount, which serves as the stated maximum,
    // the default answer and the bound checked below.
    mdlVCLoan::LoadLoan(mLoanID, &loan);
    const QString answer =
        InputBox(QStringLiteral("Repayment amount (max ") + loan.remaining.Format() + QStringLiteral("):"),
                 QStringLiteral("Record Repayment"), loan.remaining.ToString(2));
    // A blank answer at this prompt or at the date prompt ends the repayment with nothing
    // recorded.
    if (answer.trimmed().isEmpty())
        return;
    BoxAmounts amounts(TypedAmount::Separators::Dropped, TypedAmount::Sign::ZeroOrAbove);
    const Currency amount = amounts.Money(answer);
    if (amounts.Refused())
        return;
    // The bound is told before the date and reference are asked.
    if (const QString problem = mdlVCLoan::RepaymentAmountProblem(amount, loan.remaining); !problem.isEmpty()) {
        FormPrompts::Tell(problem);
        return;
    }
    // In Qt's format the capital MM is the month and mm would be minutes. 5 March 2024 is offered
    // as 05/03/2024, in the day-first order the prompt asks for.
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    const QString dateText = InputBox(QStringLiteral("Repayment date (dd/mm/yyyy):"), QStringLiteral("Repayment Date"),
                                      QDate::currentDate().toString(dateFormat));
    if (dateText.trimmed().isEmpty())
        return;
    QString refusal;
    const QDate date = TypedDate::ReadDate(dateText, &refusal);
    // The reader's own reason is put in brackets in the message, so the user learns why the date
    // was turned down.
    if (!date.isValid()) {
        FormPrompts::Warn(QStringLiteral("Enter the repayment date as dd/mm/yyyy (") + refusal + QStringLiteral(")."));
        return;
    }
    const QString reference =
        InputBox(QStringLiteral("Reference number / cheque no (optional):"), QStringLiteral("Reference"));
    QString message;
    // The cash or bank choice comes from the entry's payment box, so it has to be set before the
    // repayment is started. The reference may be empty.
    const int repayment = mdlVCLoan::RecordRepayment(mLoanID, date, amount, CollectionScreens::ComboValue(cmbPaymentMethod),
                                                     reference.trimmed(), {}, &message);
    if (repayment <= 0) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Repayment recorded."));
    // The new repayment's number is turned into the kind and number of the document to print. The
    // party's name and phone come from the loan read at the start.
    const mdlVCLoan::RepaymentDocument slip = mdlVCLoan::RepaymentDocumentOf(repayment);
    VCSlips::OfferSlip(slip.kind, slip.id, loan.partyName, loan.partyPhone);
    // Reloading brings in the new row together with the changed paid, remaining and status texts.
    LoadLoanData();
}

void frmVCLoan::WriteOff()
{
    if (mLoanID <= 0 || !FormPrompts::Allowed(mdlVCLoan::kWriteOffKey))
        return;
    const QString reason =
        InputBox(QStringLiteral("Reason for write-off:"), QStringLiteral("Write Off Loan"),
                 QStringLiteral("Charity (forgiven)"));
    // The reason is tested first, so a blank one ends the write-off without the confirmation being
    // shown. Any answer other than Yes also stops it.
    if (reason.trimmed().isEmpty()
        || MsgBox(QStringLiteral("This action cannot be undone. Write off this loan?"), MsgButtons::YesNo,
                  MsgIcon::Exclamation, QStringLiteral("Confirm Write Off"))
            != MsgResult::Yes)
        return;
    QString message;
    // The loan changes only at this call; if it fails, the form keeps showing the loan as it was.
    if (!mdlVCLoan::WriteOffLoan(mLoanID, reason, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Loan written off."));
    LoadLoanData();
}

void frmVCLoan::Reset()
{
    // Clearing the number is what lets Issue accept a new loan; clearing the boxes alone would
    // still leave the old loan open.
    mLoanID = 0;
    SetEntryLocked(false);
    cmbDirection->setCurrentIndex(0);
    cmbFamily->setCurrentIndex(0);
    // Choosing row 0 above does not refill the members, because FamilyChosen returns early for it,
    // so the list is emptied of the old family's members here.
    FillLoanMembers(cmbMember, 0);
    for (QLineEdit* box : {txtPartyName, txtPartyPhone, txtPurpose, txtNotes})
        box->clear();
    txtPrincipal->setText(QStringLiteral("0.00"));
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    // The dates get the same defaults as in the constructor; a change to the six months has to be
    // made in both places.
    dtIssueDate->setDate(QDate::currentDate());
    dtDueDate->setDate(QDate::currentDate().addMonths(6));
    lblLoanNo->setText(QStringLiteral("Loan No: -"));
    lblPrincipalInfo->setText(QStringLiteral("Principal: 0.00"));
    lblPaidInfo->setText(QStringLiteral("Paid: 0.00"));
    lblRemainingInfo->setText(QStringLiteral("Remaining: 0.00"));
    lblStatusInfo->setText(QStringLiteral("Status: -"));
    lvwRepayments->clear();
}
