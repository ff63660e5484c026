/*
 * Follows a loan through its screen: issue, repayment, write-off and closing. The fixture adds a
 * family with a phone number and a head, then opens the form without a loan shown. A new loan is
 * issued from the form's fields, while later steps open existing loans with OpenLoanForEdit and
 * answer the input and message boxes from queues in msgs. After each step the labels, the stored
 * rows or the ledger balance show whether the step took effect. The queues are read in order, so
 * answers must be queued in the order the boxes appear.
 */
#include "LoanFixture.h"
#include "ScreenChecks.h"
#include "ledger/mdlLedger.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace loan_form_test {

class LoanFormTest : public LoanTest {
public:
    void SetUp() override
    {
        LoanTest::SetUp();
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
        // Gives the form a number to copy into the phone box when the family is chosen.
        Exec("UPDATE tbl_VC_Family SET ContactNo = '0771234567' WHERE FamilyID = ?", {family});
        head = AddMember(family, QStringLiteral("FATHER"), {}, true);
        listName = "lvwRepayments";
        ASSERT_NE(OpenMenuRow("VC_LOAN"), nullptr);
        msgs.Clear();
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    // The five labels in a fixed order, so the whole state of the shown loan is compared at once.
    QStringList Labels() const
    {
        return {Label("lblLoanNo"), Label("lblPrincipalInfo"), Label("lblPaidInfo"), Label("lblRemainingInfo"),
                Label("lblStatusInfo")};
    }
    int family = 0;
    int head = 0;
};

TEST_F(LoanFormTest, OpensFromItsMenuRowReadyForANewLoan)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCLoan");
    EXPECT_EQ(Label("lblFormCaption"), "Loans (Qarz-e-Hasana)");
    EXPECT_EQ(Control<QComboBox>("cmbDirection")->itemText(1), "FROM_FAMILY (Family lends to Masjid)");
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentText(), "-- Select Family --");
    EXPECT_EQ(Control<QComboBox>("cmbMember")->currentText(), "-- (Family-level) --");
    EXPECT_EQ(Control<QLineEdit>("txtPrincipal")->text(), "0.00");
    // The due date starts six months ahead of today.
    EXPECT_EQ(Control<QDateEdit>("dtDueDate")->date(), QDate::currentDate().addMonths(6));
    EXPECT_EQ(Labels(), (QStringList{"Loan No: -", "Principal: 0.00", "Paid: 0.00", "Remaining: 0.00", "Status: -"}));
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // Before a loan is shown repayment refuses and write-off does nothing.
    Click("cmdRecordRepay");
    Click("cmdWriteOff");
    EXPECT_EQ(msgs.texts, QStringList{"Issue or open a loan first."});

    CloseWorkspaceForm();
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(Open("frmVCLoan"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View VC Loans\" (VCLOAN_VIEW). No role holds it yet."});
}

TEST_F(LoanFormTest, ALoanIsIssuedForAFamilyAndThenLocked)
{
    // The amount is checked before the party: "abc" is refused as a number although the name is
    // empty too, and a proper amount with a comma then gets as far as the name.
    Type("txtPrincipal", QStringLiteral("abc"));
    Click("cmdIssue");
    Type("txtPrincipal", QStringLiteral("1,250.00"));
    Click("cmdIssue");
    EXPECT_EQ(msgs.texts, (QStringList{"The amount \"abc\" is not a number.", "Party name required."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Loan"), 0);

    // Choosing the family fills the party name and phone. Its member box then holds the
    // family-level entry and the one member, so two entries.
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    EXPECT_EQ(Control<QLineEdit>("txtPartyName")->text(), "FAMILY T001");
    EXPECT_EQ(Control<QLineEdit>("txtPartyPhone")->text(), "0771234567");
    EXPECT_EQ(Control<QComboBox>("cmbMember")->count(), 2);
    msgs.Clear();
    Click("cmdIssue");
    // Checked first because the next line reads element 0.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts[0], "Loan issued.");
    const int loan = Count("SELECT MAX(LoanID) FROM tbl_VC_Loan");
    // The money left the cash box the screen started on.
    EXPECT_EQ(Control<QComboBox>("cmbPaymentMethod")->currentText(), "CASH");
    // The balance starts at zero and the loan is paid out, so lending 1,250 leaves it at minus
    // 1,250.
    EXPECT_EQ(mdlLedger::GetAccountBalance(cashHead), M("-1250"));
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", loan, "FamilyID").toInt(), family);
    // The member box was left on its family-level entry, which is stored as null.
    EXPECT_EQ(Field("tbl_VC_Loan", "LoanID", loan, "MemberID"), "<null>");
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("Loan No: %1  (TO_FAMILY)").arg(ThisYearsNo(1)),
                                     "Principal: 1,250.00", "Paid: 0.00", "Remaining: 1,250.00", "Status: ACTIVE"}));
    EXPECT_FALSE(Control<QPushButton>("cmdIssue")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("txtPrincipal")->isEnabled());

    msgs.Clear();
    // The key needs a focused field inside the form to reach it. The shortcut works even while the
    // issue button is disabled, so the refusal of a second issue cannot rest on the button alone.
    Control<QLineEdit>("txtPurpose")->setFocus();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"This loan is already issued. Use 'Record Repayment' or 'Write Off'."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Loan"), 1);

    // Reset clears the view for a new entry and unlocks the fields; the issued loan stays stored.
    Click("cmdReset");
    EXPECT_EQ(Labels(), (QStringList{"Loan No: -", "Principal: 0.00", "Paid: 0.00", "Remaining: 0.00", "Status: -"}));
    EXPECT_TRUE(Control<QPushButton>("cmdIssue")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("txtPartyName")->text().isEmpty());
}

TEST_F(LoanFormTest, RepaymentsAndWriteOffGoThroughTheirBoxes)
{
    // These loans are issued without the form, so that the test can start at repayment: one of
    // 1,000 and one of 300 taken from a family.
    const int partial = Issue("1000");
    const int full = Issue("300", mdlVCLoan::kFromFamily);
    // Calls the form's method by name, as this test knows the form as a plain widget. The name and
    // the int argument must match the declared method or the call finds nothing.
    QMetaObject::invokeMethod(form, "OpenLoanForEdit", Q_ARG(int, partial));

    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    msgs.inputs = {QStringLiteral("abc"), today, {}};
    Click("cmdRecordRepay");
    EXPECT_EQ(msgs.texts, QStringList{"The amount \"abc\" is not a number."}); // no number, never 0
    msgs.Clear();
    // Above the outstanding: told before the date and reference are asked.
    msgs.inputs = {QStringLiteral("1000.02"), today};
    Click("cmdRecordRepay");
    EXPECT_EQ(msgs.texts,
              QStringList{"Amount exceeds outstanding (1,000.00). A repayment can take at most what is outstanding."});
    // Two answers were queued and one is left, so the date box never opened.
    EXPECT_EQ(msgs.inputs.size(), 1u);
    msgs.Clear();
    // February has no 31st, so the date is refused instead of rolling over into March.
    msgs.inputs = {QStringLiteral("400"), QStringLiteral("31/02/2026")};
    Click("cmdRecordRepay");
    EXPECT_EQ(msgs.texts, QStringList{"Enter the repayment date as dd/mm/yyyy (31/02/2026 is no date)."});
    msgs.Clear();
    // Taken on a day before today (after the loan was issued), recorded on that day; the reference box is cancelled.
    const QDate taken = QDate::currentDate().addDays(-61);
    // The loan was issued today, so its issue date is moved to the day before the repayment;
    // otherwise the money would come back before it was lent.
    Exec("UPDATE tbl_VC_Loan SET IssueDate = ? WHERE LoanID = ?", {taken.addDays(-1).toString(Qt::ISODate), partial});
    msgs.inputs = {QStringLiteral("400"), taken.toString(QStringLiteral("dd/MM/yyyy"))};
    // OK answers the notice that the repayment is recorded, No the question about the slip.
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdRecordRepay");
    EXPECT_EQ(msgs.texts, (QStringList{"Repayment recorded.", "Print slip now?"}));
    // The first ten characters are the date as yyyy-MM-dd, so a time stored behind it does not
    // matter.
    EXPECT_EQ(Field("tbl_VC_LoanRepayment", "LoanID", partial, "RepaymentDate").left(10),
              taken.toString(Qt::ISODate));
    // 1,000 less 400 leaves 600.
    EXPECT_EQ(Label("lblRemainingInfo"), "Remaining: 600.00");
    EXPECT_EQ(ColumnTexts(1), QStringList{"400.00"});
    // Cancelling the reference box does not stop the repayment; the reference just stays empty.
    EXPECT_EQ(ColumnTexts(2), QStringList{QString()});

    // Write-off asked No writes nothing; Yes writes off what is left.
    msgs.Clear();
    msgs.inputs = {QStringLiteral("Charity (forgiven)")};
    msgs.answers = {MsgResult::No};
    Click("cmdWriteOff");
    // The text gives status, paid and remaining, unchanged after the No.
    EXPECT_EQ(State(partial), "ACTIVE 400.00 600.00");
    // The reason was used up by the first attempt and has to be queued again. No answer is queued
    // for the question, and the write-off goes through.
    msgs.inputs = {QStringLiteral("Charity (forgiven)")};
    Click("cmdWriteOff");
    EXPECT_EQ(msgs.texts, (QStringList{"This action cannot be undone. Write off this loan?",
                                       "This action cannot be undone. Write off this loan?", "Loan written off."}));
    EXPECT_EQ(Label("lblStatusInfo"), "Status: WRITTEN_OFF");
    // Nothing is outstanding any more although 400 of the 1,000 was paid; the other 600 is written
    // off.
    EXPECT_EQ(Label("lblRemainingInfo"), "Remaining: 0.00");

    // The amount box answered as prefilled closes the loan; the reference box is cancelled.
    QMetaObject::invokeMethod(form, "OpenLoanForEdit", Q_ARG(int, full));
    QStringList boxes;
    // Replaces the queue for this step, to record title, prompt and prefilled text of each box. It
    // accepts what is prefilled and cancels the reference box. The former handler is kept to be
    // put back.
    const InputBoxHandler recorder = SetInputBoxHandler(
        [&](const QString& prompt, const QString& title, const QString& defaultText, bool* accepted) {
            boxes << title + QLatin1Char('|') + prompt + QLatin1Char('|') + defaultText;
            const bool prefilled = title != QLatin1String("Reference");
            if (accepted)
                *accepted = prefilled;
            return prefilled ? defaultText : QString();
        });
    // A loan taken from a family is repaid by a payment: that is its slip.
    EXPECT_EQ(PrintedBy("PAYMENT", [this] { Click("cmdRecordRepay"); }), QStringList{"PAYMENT"});
    // Put back before the test ends, because the lambda refers to the local list boxes.
    SetInputBoxHandler(recorder);
    // With nothing repaid yet, the prefilled amount is the whole 300.00, so accepting it settles
    // the loan.
    EXPECT_EQ(boxes, (QStringList{"Record Repayment|Repayment amount (max 300.00):|300.00",
                                  "Repayment Date|Repayment date (dd/mm/yyyy):|"
                                      + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                  "Reference|Reference number / cheque no (optional):|"}));
    // Full repayment ends in CLOSED, which keeps it apart from the WRITTEN_OFF of the other loan.
    EXPECT_EQ(Label("lblStatusInfo"), "Status: CLOSED");
    EXPECT_EQ(Label("lblRemainingInfo"), "Remaining: 0.00");
    EXPECT_EQ(ColumnTexts(1), QStringList{"300.00"});
}

} // namespace loan_form_test
