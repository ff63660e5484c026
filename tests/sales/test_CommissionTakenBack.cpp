// A commission follows its invoice back: a credit lowers what is still earned, a void takes
// all of it, and a commission already paid is taken back by a negative row the next payment settles.
#include "SalesFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesCommission.h"
#include "sales/mdlSalesCreditNote.h"
#include "schema/mdlSalesRulesTables.h"

namespace commission_taken_back_test {

class CommissionTakenBackTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        Grant({QStringLiteral("CREDITNOTE_ADD")});
        ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
        salesman = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsStaff, IsActive) VALUES (?, 'SAM', 1, 1)",
                          {tenant}, "PartyID");
        Exec("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, CommissionPercent, Priority, IsActive) "
             "VALUES (?, 'All', 'DEFAULT', 2, 100, 1)",
             {tenant});
        lamp = AddProduct("LAMP", "100", "50", "40");
        fan = AddProduct("FAN", "50", "50", "20");
    }
    void Scope(const char* scope) const
    {
        Exec("UPDATE tbl_SalesPolicy SET CommissionScope = ? WHERE TenantID = ?", {QString::fromLatin1(scope), tenant});
    }
    // 10 lamps at 100.00 and 4 fans at 50.00 (1,200.00) by SAM, posted.
    int PostedInvoice()
    {
        auto doc = Document({Line(lamp, "10", "100"), Line(fan, "4", "50")});
        doc.salesmanId = salesman;
        const int id = Save(doc);
        EXPECT_TRUE(mdlSales::PostSalesInvoice(id));
        return id;
    }
    int LineOf(int invoice, int number) const
    {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {invoice, number});
    }
    int Credit(int invoice, int line, const char* quantity)
    {
        QString message;
        const int note = mdlSalesCreditNote::CreateLinkedCreditNote(
            invoice, QStringLiteral("%1|%2").arg(line).arg(QLatin1String(quantity)), QStringLiteral("returned"), false,
            &message);
        EXPECT_GT(note, 0) << message.toStdString();
        return note;
    }
    QString NoteNumber(int note) const
    {
        return ExecScalar(QStringLiteral("SELECT CreditNoteNo FROM tbl_CreditNote WHERE CreditNoteID = ?"), {note}).toString();
    }
    static void PayAll() { Exec("UPDATE tbl_Commission SET Status = 'PAID' WHERE Status = 'PENDING'"); }
    // "base amount status ref" per row, in the order written.
    QStringList Rows() const
    {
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
    Credit(invoice, LineOf(invoice, 1), "5");
    Credit(invoice, LineOf(invoice, 2), "4");
    EXPECT_EQ(Rows(), QStringList({"0.00 0.00 PENDING"}));

    Scope("LINE");
    const int second = PostedInvoice();
    ASSERT_EQ(Rows().mid(1), QStringList({"1000.00 20.00 PENDING", "200.00 4.00 PENDING"}));
    Credit(second, LineOf(second, 1), "3");
    EXPECT_EQ(Rows().mid(1), QStringList({"700.00 14.00 PENDING", "200.00 4.00 PENDING"}));
    Credit(second, LineOf(second, 1), "7");
    EXPECT_EQ(Rows().mid(1), QStringList({"0.00 0.00 PENDING", "200.00 4.00 PENDING"}));
}

TEST_F(CommissionTakenBackTest, APaidCommissionIsTakenBackByANegativeRowTheNextPaymentSettles)
{
    const int invoice = PostedInvoice();
    PayAll();
    const int half = Credit(invoice, LineOf(invoice, 1), "6"); // 600.00 credited: 12.00 no longer earned
    EXPECT_EQ(Rows(), QStringList({"1200.00 24.00 PAID", "-600.00 -12.00 PENDING " + NoteNumber(half)}));
    EXPECT_EQ(mdlSalesCommission::PaidStanding(invoice), Q("12"));
    const int rest = Credit(invoice, LineOf(invoice, 1), "4");
    Credit(invoice, LineOf(invoice, 2), "4");
    EXPECT_EQ(Rows().at(2), "-400.00 -8.00 PENDING " + NoteNumber(rest));
    EXPECT_EQ(Owed(), Q("0"));
    EXPECT_EQ(mdlSalesCommission::PaidStanding(invoice), Q("0"));
}

TEST_F(CommissionTakenBackTest, AVoidRemovesAPendingCommissionAndTakesBackAPaidOne)
{
    Scope("LINE");
    const int pending = PostedInvoice();
    const int paid = PostedInvoice();
    Exec("UPDATE tbl_Commission SET Status = 'PAID' WHERE SourceID = ?", {LineOf(paid, 1)});
    Currency takenBack;
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(pending, QStringLiteral("wrong customer"), &takenBack));
    EXPECT_EQ(takenBack, Currency());
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_EQ(mdlSalesCommission::PaidStanding(paid), Q("20"));
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(paid, QStringLiteral("wrong customer"), &takenBack));
    EXPECT_EQ(takenBack, Q("20"));
    const QString number = ExecScalar(QStringLiteral("SELECT InvoiceNo FROM tbl_SalesInvoice WHERE InvoiceID = ?"),
                                      {paid}).toString();
    EXPECT_EQ(Rows(), QStringList({"1000.00 20.00 PAID", "-1000.00 -20.00 PENDING " + number}));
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
    Exec("UPDATE tbl_SalesInvoice SET Status = 'VOID', VoidReason = 'old desk', VoidedBy = ?, VoidedDate = ? "
         "WHERE InvoiceID = ? AND TenantID = ? AND Status = 'POSTED'",
         {user, now, invoice, tenant});
    Exec("DELETE FROM tbl_Commission WHERE TenantID = ? AND Status = 'PENDING' AND ((SourceType = 'SALES_INVOICE' "
         "AND SourceID = ?) OR (SourceType = 'SALES_INVOICELINE' AND SourceID IN (SELECT InvoiceLineID "
         "FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?)))",
         {tenant, invoice, invoice});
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

} // namespace commission_taken_back_test
