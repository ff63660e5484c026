/*
 * Tests the credit note register, both its list function and the screen built on it. Notes are
 * written straight to the table or issued by a refund, then the screen is opened, a row is picked,
 * and an apply or a usage request is clicked. Results are read from three places: the widgets, the
 * captured message boxes and the database. The order matters: data comes before the screen is
 * opened, and a row must be picked before the apply button works.
 */
#include "ScreenChecks.h"
#include "services/mdlPermission.h"
#include "core/db/mdlDB.h"
#include "TicketScreenFixture.h"
#include "ticketing/mdlCreditNoteRegister.h"
#include "ticketing/mdlTicketRefund.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Adds note writers and short forms of the user's steps to the shared screen fixture.
class CreditNoteRegisterTest : public TicketScreenTest {
public:
    void SetUp() override
    {
        // The base sets up first, and the rights and the list name are put on top of it. Both
        // rights are granted here, so a test about a missing right has to revoke them itself.
        TicketScreenTest::SetUp();
        Grant({"CREDIT_NOTE_VIEW", "CREDIT_NOTE_APPLY"});
        listName = "lvwCN";
    }
    // A note written as every writer writes it: both twin names filled.
    int AddNote(const char* number, const char* amount, const char* used, const QString& status, int party,
                const QString& date = QStringLiteral("2026-03-01 09:00:00"), const QString& reason = {})
    {
        // The balance is worked out, not passed: 75.50 with 25 used leaves 50.50. The status is
        // taken as given and not checked against the amounts, so a caller must keep the two in
        // line.
        const QVariant total = QVariant::fromValue(Amt(amount));
        const QVariant spent = QVariant::fromValue(Amt(used));
        const QVariant left = QVariant::fromValue(Amt(amount) - Amt(used));
        // CustomerPartyID and CustomerID, IssueDate and CreditDate, Amount and Total, UsedAmount
        // and AmountUsed each get the same value. ReasonCode keeps just the first 50 characters of
        // the reason.
        return Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, CustomerID, IssueDate, CreditDate, "
                      "Amount, Total, UsedAmount, AmountUsed, BalanceAmount, Status, Reason, ReasonCode) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, number, party, party, date, date, total, total, spent, spent, left, status, reason,
                       reason.left(50)},
                      "CreditNoteID");
    }
    // The credit note a refund of a paid invoice issues; `refunded` receives the invoice.
    int RefundNote(int* refunded)
    {
        *refunded = PaidInvoice();
        mdlTicketRefund::RefundRequest request{.invoiceID = *refunded, .newStatus = QStringLiteral("REFUNDED"),
                                               .reason = QStringLiteral("Trip cancelled"),
                                               .payoutMode = QStringLiteral("CREDIT_NOTE")};
        int note = 0;
        QString message;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed refund the test therefore runs on.
        EXPECT_TRUE(mdlTicketRefund::RefundTicketInvoice(request, note, message)) << message.toStdString();
        return note;
    }
    QStringList Numbers(const QString& status, int party = 0) const
    {
        // Asks the list function directly and keeps the order of its rows, so callers check
        // sorting as well as filtering. A party of 0 means every customer.
        QList<mdlCreditNoteRegister::Row> rows;
        QString error;
        EXPECT_TRUE(mdlCreditNoteRegister::ListCreditNotes({status, party}, &rows, &error)) << error.toStdString();
        QStringList numbers;
        for (const auto& row : rows)
            numbers << row.creditNoteNo;
        return numbers;
    }
    void Pick(const QString& number)
    {
        QTreeWidgetItem* row = AdminFormTest::Row(number, 1);
        // A fatal failure leaves this helper but not the calling test, which goes on without a
        // selection.
        ASSERT_NE(row, nullptr) << number.toStdString();
        // Setting the current item does not raise itemClicked, so the click is emitted by hand for
        // the screen to react as it would to a user.
        List()->setCurrentItem(row);
        emit List()->itemClicked(row, 1);
    }
    void ApplyTyped(const QString& invoiceNo, const QString& amount)
    {
        Type("txtApplyInvNo", invoiceNo);
        Type("txtApplyAmount", amount);
        // Cleared just before the click, so that the messages read afterwards belong to this
        // apply.
        msgs.Clear();
        Click("cmdApply");
    }
    static QString NoteStatus(int note)
    {
        // Reads the table and not the list, so a stale screen can't hide what was saved.
        return ExecScalar(QStringLiteral("SELECT Status FROM tbl_CreditNote WHERE CreditNoteID = ?"), {note}).toString();
    }
};

} // namespace

TEST_F(CreditNoteRegisterTest, TheRegisterListsFiltersAndSumsTheTenantsNotes)
{
    int refunded = 0;
    const int note = RefundNote(&refunded);
    const QString refundNo = ExecScalar(QStringLiteral("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ?"),
                                        {note}).toString();
    const int other = AddParty(QStringLiteral("OTHER CUSTOMER"));
    AddNote("CN-USED", "300", "300", QStringLiteral("USED"), customer, QStringLiteral("2026-02-01 10:00:00"));
    // The reason is 81 characters long, one more than the 80 the list shows once it is shortened.
    AddNote("CN-OTHER", "75.50", "25", QStringLiteral("ACTIVE"), other, QStringLiteral("2026-01-01 10:00:00"),
            QString(81, QLatin1Char('R')));
    const int salesNote = AddNote("SCN-1", "40", "0", QStringLiteral("ISSUED"), customer,
                                  QStringLiteral("2026-01-05 10:00:00"));
    const int sale = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, CustomerID, Status, Total) "
                            "VALUES (?, 'SINV-2026-00001', ?, 'POSTED', 40)",
                            {tenant, customer}, "InvoiceID");
    // The link to the sales invoice is added afterwards, as AddNote leaves both invoice columns
    // empty.
    Exec("UPDATE tbl_CreditNote SET InvoiceID = ?, OriginalInvoiceID = ? WHERE CreditNoteID = ?", {sale, sale, salesNote});
    // This note names the same customer but belongs to another tenant. If the tenant filter were
    // lost, it would turn up among the ACTIVE notes and raise the total by 10.
    Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, Amount, BalanceAmount, Status) "
           "VALUES (?, 'CN-ELSEWHERE', ?, 10, 10, 'ACTIVE')",
           {AddTenant("ELSE"), customer}, "CreditNoteID");

    EXPECT_EQ(Numbers(QStringLiteral("ACTIVE")), QStringList({refundNo, "CN-OTHER"}));
    // The dated notes come newest first: 1 February, 5 January, 1 January. That is not the order
    // they were inserted in.
    EXPECT_EQ(Numbers(QStringLiteral("ALL")), QStringList({refundNo, "CN-USED", "SCN-1", "CN-OTHER"}));
    EXPECT_EQ(Numbers(QStringLiteral("USED")), QStringList{"CN-USED"});
    EXPECT_TRUE(Numbers(QStringLiteral("EXPIRED")).isEmpty());
    EXPECT_EQ(Numbers(QStringLiteral("ISSUED")), QStringList{"SCN-1"}) << "a sales note under its own state";
    EXPECT_EQ(Numbers(QStringLiteral("ALL"), other), QStringList{"CN-OTHER"});

    ASSERT_NE(OpenScreen("CREDIT_NOTE"), nullptr);
    ExpectTidyLayout(form);
    EXPECT_EQ(ColumnTexts(1), QStringList({refundNo, "CN-OTHER"})) << "ACTIVE notes at first";
    // 1,250.00 from the refund's note plus 75.50 - 25 = 50.50 from CN-OTHER.
    EXPECT_EQ(Text("lblTotalBalance"), "Active Balance: 1,300.50");
    EXPECT_EQ(AdminFormTest::Row(refundNo, 1)->text(4), InvoiceField(refunded, "DocumentNo")) << "the refunded invoice's number";
    EXPECT_EQ(AdminFormTest::Row("CN-OTHER", 1)->text(7), "50.50");
    // 77 characters and three dots make 80.
    EXPECT_EQ(AdminFormTest::Row("CN-OTHER", 1)->text(9), QString(77, QLatin1Char('R')) + "...");
    Choose("cmbStatus", QStringLiteral("ALL"));
    EXPECT_EQ(ColumnTexts(1).size(), 4);
    EXPECT_EQ(AdminFormTest::Row("SCN-1", 1)->text(4), "SINV-2026-00001") << "the sales invoice it credits";
    // The row itself stores 0 used and a balance of 40. For an ISSUED note the register shows the
    // amount as used and nothing left, so these columns are not a plain copy of the table.
    EXPECT_EQ(AdminFormTest::Row("SCN-1", 1)->text(6), "40.00") << "set against its invoice in full";
    EXPECT_EQ(AdminFormTest::Row("SCN-1", 1)->text(7), "0.00");
    EXPECT_EQ(Text("lblTotalBalance"), "Active Balance: 1,300.50") << "only ACTIVE balances count";
    Pick("SCN-1");
    EXPECT_FALSE(Enabled("cmdApply")) << "an ISSUED note cannot be applied here";
    EXPECT_TRUE(Enabled("cmdViewUsage"));
    Choose("cmbStatus", QStringLiteral("ISSUED"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"SCN-1"});
    Choose("cmbStatus", QStringLiteral("USED"));
    // The total is taken over the listed rows, so a filter that hides the ACTIVE notes brings it
    // to zero.
    EXPECT_EQ(Text("lblTotalBalance"), "Active Balance: 0.00");
}

TEST_F(CreditNoteRegisterTest, ApplyRefusesBadInputAndSavesNothing)
{
    const int invoice = SoldInvoice();
    const QString number = InvoiceField(invoice, "DocumentNo");
    const int elsewhere = AddTenant("ELSE");
    // A real invoice of another tenant, with the same customer and an amount large enough for the
    // 10 typed below. It must get the same answer as a number that doesn't exist.
    Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, CustomerPartyID, Status, TotalSelling) "
           "VALUES (?, 'INV-ELSEWHERE', ?, 'SOLD', 100)",
           {elsewhere, customer}, "InvoiceID");
    const int note = AddNote("CN-A", "499.99", "0", QStringLiteral("ACTIVE"), customer);
    ASSERT_NE(OpenScreen("CREDIT_NOTE"), nullptr);
    msgs.Clear();
    Click("cmdApply");
    EXPECT_TRUE(msgs.texts.isEmpty()) << "APPLY is off until a note is chosen";
    // Unlike APPLY, the print button can be clicked with no selection and answers with a hint.
    Click("cmdPrint");
    EXPECT_EQ(msgs.texts, QStringList{"Please select a credit note from the list first."});
    Pick("CN-A");
    EXPECT_EQ(Text("lblSelectedCN"), "Selected: CN-A   |   Balance: 499.99   |   Status: ACTIVE");
    // Picking a note offers its whole balance as the amount to apply.
    EXPECT_EQ(Text("txtApplyAmount"), "499.99");
    // An amount that can't be read, one with too many decimals, an empty one and one out of range
    // each have their own message. 10.005 is refused and not rounded, and 500.00 is a single cent
    // over the balance.
    const struct {
        QString invoiceNo;
        const char* amount;
        QString message;
    } cases[] = {
        {"", "10", "Enter invoice number"},
        {number, "abc", "The amount \"abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50."},
        {number, "10.005", "The amount 10.005 has more decimals than money keeps (2). Type it to the cent, as in 10.01."},
        {number, "", "Invalid amount"},
        {number, "0", "Amount must be between 0 and 499.99"},
        {number, "-5", "Amount must be between 0 and 499.99"},
        {number, "500.00", "Amount must be between 0 and 499.99"},
        {"INV-ELSEWHERE", "10", "Invoice not found"},
        {"NO-SUCH", "10", "Invoice not found"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        ApplyTyped(c.invoiceNo, QString::fromLatin1(c.amount));
        // The list must hold exactly one message, so bad input is turned away before the user is
        // asked to confirm.
        EXPECT_EQ(msgs.texts, QStringList{c.message}) << c.amount;
    }
    // With No as the answer, a valid apply must stop at the question. The question also shows the
    // number without the blanks typed around it.
    msgs.answers = {MsgResult::No};
    ApplyTyped("  " + number + " ", QStringLiteral("499.99"));
    EXPECT_EQ(msgs.texts, QStringList{"Apply 499.99 credit to invoice   " + number + " ?"});
    EXPECT_EQ(Snapshot(), before);

    // The rights change while the screen is open and the note still selected, so the refusal has
    // to come from the check made at the time of the apply. Viewing is granted again because
    // RevokeAll takes that too.
    RevokeAll();
    Grant({"CREDIT_NOTE_VIEW"});
    ApplyTyped(number, QStringLiteral("10"));
    // The last message is read, since the confirmation question comes before the failure.
    EXPECT_EQ(msgs.texts.last(), "Apply failed: " + mdlPermission::DeniedText(mdlPermission::Right::Edit, "CREDIT_NOTE_APPLY"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(NoteStatus(note), "ACTIVE");
}

TEST_F(CreditNoteRegisterTest, AWholeBalanceIsAppliedThenShownInTheUsageHistory)
{
    const int invoice = SoldInvoice();
    const QString number = InvoiceField(invoice, "DocumentNo");
    const int note = AddNote("CN-A", "499.99", "0", QStringLiteral("ACTIVE"), customer);
    const int big = AddNote("CN-B", "1250", "0", QStringLiteral("ACTIVE"), customer);
    // Another tenant's usage row under the same note id stays out of the history.
    Exec("INSERT INTO tbl_CreditNoteUsage (CreditNoteID, TenantID, AppliedInvoiceID, Amount) VALUES (?, ?, ?, 5)",
         {note, AddTenant("ELSE"), invoice});
    ASSERT_NE(OpenScreen("CREDIT_NOTE"), nullptr);
    Pick("CN-A");
    msgs.Clear();
    Click("cmdViewUsage");
    EXPECT_EQ(msgs.texts, QStringList{"Usage History for Credit Note:\r\n\r\n(No applications yet)"});

    // The number is typed in lower case and must still find the invoice.
    ApplyTyped(number.toLower(), QStringLiteral("499.99"));
    EXPECT_EQ(msgs.texts.last(), "Credit note applied successfully.") << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(NoteStatus(note), "USED");
    // A successful apply drops the selection and turns both buttons off, so the same note can't be
    // sent again without a new pick.
    EXPECT_EQ(Text("lblSelectedCN"), "Selected: (none)");
    EXPECT_FALSE(Enabled("cmdApply"));
    EXPECT_FALSE(Enabled("cmdViewUsage"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"CN-B"}) << "a used note leaves the ACTIVE list";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CN_APPLY'"), 2);

    // The used note has left the ACTIVE list, so the filter has to change before it can be picked
    // again.
    Choose("cmbStatus", QStringLiteral("USED"));
    Pick("CN-A");
    msgs.Clear();
    Click("cmdViewUsage");
    // One numbered line, dated today, with the amount and the invoice number as stored and not as
    // typed. The other tenant's row is still absent.
    EXPECT_EQ(msgs.texts, QStringList{"Usage History for Credit Note:\r\n\r\n1. "
                                      + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + "  Applied 499.99 to "
                                      + number + "\r\n"});

    const int second = SoldInvoice();
    Choose("cmbStatus", QStringLiteral("ACTIVE"));
    Pick("CN-B");
    // The comma is read as a thousands separator. The note and the second invoice are both 1250,
    // so one apply ends the note as USED and the invoice as PAID.
    ApplyTyped(InvoiceField(second, "DocumentNo"), QStringLiteral("1,250.00"));
    EXPECT_EQ(msgs.texts.last(), "Credit note applied successfully.") << "1,250.00 reads 1250";
    EXPECT_EQ(NoteStatus(big), "USED");
    EXPECT_EQ(InvoiceField(second, "Status"), "PAID");
}
