// A commission follows its invoice back: a credit lowers what is still earned, a void takes
// all of it, and a commission already paid is taken back by a negative row the next payment settles.
#include "SalesFixture.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesCommission.h"
#include "sales/mdlSalesCreditNote.h"
#include "inventory/mdlInventoryAccounts.h"
#include "schema/mdlCommissionTakenBackRows.h"
#include "schema/mdlSalesRulesTables.h"
#include <tuple>

namespace commission_taken_back_test {

// Starts each test with one salesman, a flat 2 percent rule and two products, so expected
// commissions can be worked out in the head: 1,200.00 earns 24.00. Tests change the data through
// PostedInvoice, Credit and PayAll, then read the outcome through Rows and Owed.
class CommissionTakenBackTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // The base fixture grants the invoice rights but not the one for adding credit notes.
        Grant({QStringLiteral("CREDITNOTE_ADD")});
        // Scope updates the policy row, and an update without a row would silently change nothing,
        // so the seed has to succeed first.
        ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
        salesman = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsStaff, IsActive) VALUES (?, 'SAM', 1, 1)",
                          {tenant}, "PartyID");
        Exec("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, CommissionPercent, Priority, IsActive) "
             "VALUES (?, 'All', 'DEFAULT', 2, 100, 1)",
             {tenant});
        // A stock of 50 each is enough for the two invoices of 10 lamps and 4 fans that a test
        // posts at most.
        lamp = AddProduct("LAMP", "100", "50", "40");
        fan = AddProduct("FAN", "50", "50", "20");
    }
    // Applies to invoices posted afterwards. Commission rows already written keep the shape they
    // were posted with.
    void Scope(const char* scope) const
    {
        Exec("UPDATE tbl_SalesPolicy SET CommissionScope = ? WHERE TenantID = ?", {QString::fromLatin1(scope), tenant});
    }
    // 10 lamps at 100.00 and 4 fans at 50.00 (1,200.00) by SAM, posted.
    int PostedInvoice()
    {
        auto doc = Document({Line(lamp, "10", "100"), Line(fan, "4", "50")});
        // Rows and Owed select by this party, so the commission has to be earned in his name
        // before the document is saved.
        doc.salesmanId = salesman;
        const int id = Save(doc);
        EXPECT_TRUE(mdlSales::PostSalesInvoice(id));
        return id;
    }
    int LineOf(int invoice, int number) const
    {
        // Count returns the number the query selects, which here is the line's id and not a count
        // of rows.
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {invoice, number});
    }
    int Credit(int invoice, int line, const char* quantity)
    {
        QString message;
        const int note = mdlSalesCreditNote::CreateLinkedCreditNote(
            invoice, QStringLiteral("%1|%2").arg(line).arg(QLatin1String(quantity)), QStringLiteral("returned"), false,
            &message);
        // A failed credit does not end the test here. The reason and any message shown go into the
        // output, since the figures checked later will then be wrong too.
        EXPECT_GT(note, 0) << message.toStdString() << msgs.texts.join(u'|').toStdString();
        return note;
    }
    QString NoteNumber(int note) const
    {
        return ExecScalar(QStringLiteral("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ?"), {note}).toString();
    }
    // Marks the pending rows of all invoices and salesmen as paid, negative ones included. A test
    // that wants only some of them paid has to update them itself.
    static void PayAll() { Exec("UPDATE tbl_Commission SET Status = 'PAID' WHERE Status = 'PENDING'"); }
    // "base amount status ref" per row, in the order written.
    QStringList Rows() const
    {
        // A row without a reference would end in a blank, which the trim removes. That is why an
        // ordinary row reads "1200.00 24.00 PENDING" and a taken-back one has its document number
        // at the end.
        QStringList rows;
        auto rs = OpenRS(QStringLiteral("SELECT BaseAmount, CommissionAmount, Status, SourceRefNo FROM tbl_Commission "
                                        "WHERE TenantID = ? AND PartyID = ? ORDER BY CommissionID"),
                         {tenant, salesman});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(rs->Money(QStringLiteral("BaseAmount")).ToString(2),
                             rs->Money(QStringLiteral("CommissionAmount")).ToString(2), rs->Text(QStringLiteral("Status")),
                             rs->Text(QStringLiteral("SourceRefNo")))
                        .trimmed();
        return rows;
    }
    Currency Owed() const
    {
        // Adds paid and pending rows, so a negative row cancels what was paid before: 24.00 -
        // 12.00 - 8.00 - 4.00 = 0. Zero means that the salesman keeps nothing from the invoices.
        return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(CommissionAmount) FROM tbl_Commission "
                                                               "WHERE TenantID = ? AND PartyID = ? AND Status <> 'CANCELLED'"),
                                                {tenant, salesman}));
    }
    int salesman = 0;
    int lamp = 0;
    int fan = 0;
};

TEST_F(CommissionTakenBackTest, APendingCommissionFollowsTheCreditOnEitherScope)
{
    const int invoice = PostedInvoice();
    ASSERT_EQ(Rows(), QStringList({"1200.00 24.00 PENDING"}));
    Credit(invoice, LineOf(invoice, 1), "5"); // 500.00 of 1,200.00 credited
    EXPECT_EQ(Rows(), QStringList({"700.00 14.00 PENDING"}));
    Credit(invoice, LineOf(invoice, 1), "1"); // 600.00 credited in all
    EXPECT_EQ(Rows(), QStringList({"600.00 12.00 PENDING"}));
    Credit(invoice, LineOf(invoice, 1), "4");
    Credit(invoice, LineOf(invoice, 2), "4");
    // 600.00 + 400.00 + 200.00 credits the whole invoice. The row stays at zero and is not
    // deleted, which is why the checks below skip it with mid(1).
    EXPECT_EQ(Rows(), QStringList({"0.00 0.00 PENDING"}));

    Scope("LINE");
    const int second = PostedInvoice();
    // On the line scope each invoice line has its own row: 2 percent of 1,000.00 is 20.00, and of
    // 200.00 is 4.00.
    ASSERT_EQ(Rows().mid(1), QStringList({"1000.00 20.00 PENDING", "200.00 4.00 PENDING"}));
    Credit(second, LineOf(second, 1), "3");
    // Only the credited line's row goes down, here by 3 lamps or 300.00. The fans keep their 4.00
    // throughout.
    EXPECT_EQ(Rows().mid(1), QStringList({"700.00 14.00 PENDING", "200.00 4.00 PENDING"}));
    Credit(second, LineOf(second, 1), "2");
    EXPECT_EQ(Rows().mid(1), QStringList({"500.00 10.00 PENDING", "200.00 4.00 PENDING"}));
    Credit(second, LineOf(second, 1), "5");
    EXPECT_EQ(Rows().mid(1), QStringList({"0.00 0.00 PENDING", "200.00 4.00 PENDING"}));
}

TEST_F(CommissionTakenBackTest, APaidCommissionIsTakenBackByANegativeRowTheNextPaymentSettles)
{
    const int invoice = PostedInvoice();
    PayAll();
    const int half = Credit(invoice, LineOf(invoice, 1), "6"); // 600.00 credited: 12.00 no longer earned
    // The paid row must stay as it was paid. The difference goes into a new pending row under the
    // note's number.
    EXPECT_EQ(Rows(), QStringList({"1200.00 24.00 PAID", "-600.00 -12.00 PENDING " + NoteNumber(half)}));
    // 24.00 paid less 12.00 taken back, although the negative row itself is still pending.
    EXPECT_EQ(mdlSalesCommission::PaidStanding(invoice), Q("12"));
    const int rest = Credit(invoice, LineOf(invoice, 1), "4");
    Credit(invoice, LineOf(invoice, 2), "4");
    // Each note takes back only its own share: 4 lamps at 100.00 are 400.00, so 8.00. The earlier
    // 12.00 is not taken a second time.
    EXPECT_EQ(Rows().at(2), "-400.00 -8.00 PENDING " + NoteNumber(rest));
    EXPECT_EQ(Owed(), Q("0"));
    EXPECT_EQ(mdlSalesCommission::PaidStanding(invoice), Q("0"));
}

TEST_F(CommissionTakenBackTest, AVoidRemovesAPendingCommissionAndTakesBackAPaidOne)
{
    Scope("LINE");
    const int pending = PostedInvoice();
    const int paid = PostedInvoice();
    // On the line scope SourceID holds the invoice line's id, so only the lamps' 20.00 is paid.
    // The fans' 4.00 stays pending, and one void has to deal with both kinds.
    Exec("UPDATE tbl_Commission SET Status = 'PAID' WHERE SourceID = ?", {LineOf(paid, 1)});
    Currency takenBack;
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(pending, QStringLiteral("wrong customer"), &takenBack));
    EXPECT_EQ(takenBack, Currency());
    // Two invoices had written four rows. The void deleted both pending rows of the first and left
    // the second invoice's alone.
    EXPECT_EQ(Rows().size(), 2);
    // The pending 4.00 does not count, as only paid commission stands to be taken back.
    EXPECT_EQ(mdlSalesCommission::PaidStanding(paid), Q("20"));
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(paid, QStringLiteral("wrong customer"), &takenBack));
    EXPECT_EQ(takenBack, Q("20"));
    const QString number = ExecScalar(QStringLiteral("SELECT InvoiceNo FROM tbl_SalesInvoice WHERE InvoiceID = ?"),
                                      {paid}).toString();
    // The fans' pending row is gone, while the lamps' paid row remains and is answered by a
    // negative one under the invoice's number.
    EXPECT_EQ(Rows(), QStringList({"1000.00 20.00 PAID", "-1000.00 -20.00 PENDING " + number}));
    // The percent sign in the pattern stands for any text at that place. There is none at the end,
    // so the note has to finish with the invoice number and the word voided.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE Notes LIKE ?",
                    {QStringLiteral("Paid commission % taken back: invoice ") + number + QStringLiteral(" voided")}),
              1);
    EXPECT_EQ(Owed(), Q("0"));
}

// A desk of the previous release voids an invoice removing its pending commission alone: the
// database takes back what it leaves paid as the void is audited, once.
TEST_F(CommissionTakenBackTest, APreviousReleasesVoidOfAPaidCommissionIsTakenBackByTheDatabase)
{
    const int invoice = PostedInvoice();
    PayAll();
    const QString number = mdlSales::ReadDocument(invoice)->number;
    const QString now = db::NowText();
    db::Transaction tx(gConn);
    // Written out as plain statements because VoidSalesInvoice takes paid commission back by
    // itself, which would hide whether the database does it.
    Exec("UPDATE tbl_SalesInvoice SET Status = 'VOID', VoidReason = 'old desk', VoidedBy = ?, VoidedDate = ? "
         "WHERE InvoiceID = ? AND TenantID = ? AND Status = 'POSTED'",
         {user, now, invoice, tenant});
    // Everything was paid above, so this finds no pending row to remove and the paid 24.00 is left
    // standing.
    Exec("DELETE FROM tbl_Commission WHERE TenantID = ? AND Status = 'PENDING' AND ((SourceType = 'SALES_INVOICE' "
         "AND SourceID = ?) OR (SourceType = 'SALES_INVOICELINE' AND SourceID IN (SELECT InvoiceLineID "
         "FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?)))",
         {tenant, invoice, invoice});
    // Has to follow the two statements above: the database acts on this row, and by then the
    // invoice is void and only paid commission is left.
    Exec("INSERT INTO tbl_AuditLog (TenantID, BranchID, UserID, TableName, Action, OldRefID, NewRefID, Description, "
         "LogDate) VALUES (?, ?, ?, 'tbl_SalesInvoice', 'VOID', ?, ?, 'Voided: old desk', ?)",
         {tenant, branch, user, invoice, invoice, now});
    ASSERT_TRUE(tx.Commit());
    EXPECT_EQ(Rows(), QStringList({"1200.00 24.00 PAID", "-1200.00 -24.00 PENDING " + number}));
    EXPECT_EQ(Owed(), Q("0"));
    // A second audit of the same void takes back nothing more.
    Exec("INSERT INTO tbl_AuditLog (TenantID, TableName, Action, OldRefID, NewRefID) "
         "VALUES (?, 'tbl_SalesInvoice', 'VOID', ?, ?)",
         {tenant, invoice, invoice});
    EXPECT_EQ(Rows().size(), 2);
}

// A desk of the previous release issues a note leaving the invoice's commission as it was: the
// database refuses it naming the release, and nothing of it stays; a note of an invoice that
// earned nothing goes through, as does today's desk's.
TEST_F(CommissionTakenBackTest, APreviousReleasesNoteOfACommissionedInvoiceIsRefusedNamingTheRelease)
{
    const int invoice = PostedInvoice();
    const int line = LineOf(invoice, 1);
    // Writes a whole note the old way in one transaction: head, line, audit row and two ledger
    // rows of 100 that balance. The first refusal stops the statements after it, so the error text
    // is still that of the refusal.
    const auto issueAsOf5_25_10 = [this](int sale, int saleLine, QString* error) {
        const QString now = db::NowText();
        db::Transaction tx(gConn);
        const int id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, InvoiceID, CustomerID, "
                           "CreditDate, Status, SubTotal, TaxAmount, Total, IsGoodwill, RefundedToStock, Reason) "
                           "VALUES (?, ?, 'CN-OLD', ?, ?, ?, 'ISSUED', 100, 0, 100, 0, 0, 'returned')"),
            {tenant, branch, sale, customer, now}, QStringLiteral("CreditNoteID"), error));
        bool ok = id > 0
            && gConn.Execute(QStringLiteral("INSERT INTO tbl_CreditNoteLine (CreditNoteID, LineNumber, InvoiceLineID, "
                                            "ProductID, Quantity, UnitPrice, LineAmount) VALUES (?, 1, ?, ?, 1, 100, 100)"),
                             {id, saleLine, lamp}, error)
            && gConn.Execute(QStringLiteral("INSERT INTO tbl_AuditLog (TenantID, TableName, Action, OldRefID, NewRefID, "
                                            "Description) VALUES (?, 'tbl_CreditNote', 'INSERT', 0, ?, "
                                            "'Credit Note issued: CN-OLD')"),
                             {tenant, id}, error);
        for (const auto& [head, debit, credit] : {std::tuple{mdlInventoryAccounts::GetSalesAccountID(), 100, 0},
                                                   std::tuple{mdlInventoryAccounts::GetCustomerAccountID(customer), 0, 100}})
            ok = ok
                && gConn.Execute(QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, "
                                                "AccountHeadID, Debit, Credit, RefType, RefID, Narration, AddedBy) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, 'CREDIT_NOTE', ?, 'Credit Note CN-OLD', ?)"),
                                 {tenant, branch, now.left(10), now, head, debit, credit, id, user}, error);
        // Commit is reached only if every insert went through. Otherwise the transaction ends
        // uncommitted and the head already inserted must vanish with it.
        return ok && tx.Commit();
    };
    const QString before = Snapshot();
    QString error;
    EXPECT_FALSE(issueAsOf5_25_10(invoice, line, &error));
    EXPECT_TRUE(error.contains(mdlCommissionTakenBackRows::CreditNoteCommissionRefusal())) << error.toStdString();
    EXPECT_TRUE(error.contains(kAppVersion)) << error.toStdString();
    EXPECT_EQ(Snapshot(), before);
    // Counted separately because Snapshot does not read the credit note tables.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CreditNote"), 0);

    // Without a rule the next invoice earns nothing, while the first one keeps the commission row
    // it already has.
    Exec("DELETE FROM tbl_CommissionRule");
    const int unearned = PostedInvoice();
    error.clear();
    // The same statements now pass, so the refusal above came from the commission and not from the
    // way the note is written. The number CN-OLD is free again because the first attempt left
    // nothing.
    EXPECT_TRUE(issueAsOf5_25_10(unearned, LineOf(unearned, 1), &error)) << error.toStdString();
    Credit(invoice, line, "1");
    // One lamp credited the current way: 1,200.00 - 100.00 = 1,100.00, at 2 percent 22.00. The
    // rate still holds although the rule has been deleted.
    EXPECT_EQ(Rows().first(), "1100.00 22.00 PENDING");
}

} // namespace commission_taken_back_test
