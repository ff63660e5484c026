/*
 * Saves airline memos of the types ADM and ACM, pays them, and checks the stored memo together
 * with its ledger rows. Saving posts a pair: an ADM debits an expense and credits the supplier, an
 * ACM debits the supplier and credits an income. Payments exist for an ADM only; they add up on
 * the memo, move it from OPEN through PARTIAL to PAID, and post a pair of their own. Once a
 * payment exists, the memo's amount is fixed. Refusals and injected faults must leave the database
 * snapshot as it was.
 */
#include "FaultSweep.h"
#include "TicketMoneyFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketADM.h"

namespace {

using mdlTicketADM::Memo;

// The helpers use fixed dates, 15 January for the memo and 1 February for its payment, so a ledger
// row shows which document it took its date from.
class TicketADMTest : public TicketMoneyTest {
protected:
    Memo Adm(const char* amount, const QString& type = QStringLiteral("ADM")) const
    {
        return {.admType = type, .refNumber = QStringLiteral("R-77"), .admDate = QDate(2026, 1, 15), .amount = Amt(amount),
                .supplierPartyID = supplier, .reason = QStringLiteral("Fare difference")};
    }
    // The id works both ways: 0 creates a memo and receives its new id, while an existing id
    // rewrites that memo.
    static bool Save(int& id, const Memo& memo, QString* message = nullptr)
    {
        QString text;
        return Outcome(mdlTicketADM::SaveTicketADM(id, memo, text), text, message);
    }
    static bool Pay(int id, int method, const char* amount, const QString& reference = {}, QString* message = nullptr)
    {
        QString text;
        return Outcome(mdlTicketADM::PayTicketADM(id, method, QDate(2026, 2, 1), reference, Amt(amount), text), text, message);
    }
    static QString Field(int id, const char* column)
    {
        auto rs = OpenRS(QStringLiteral("SELECT %1 AS v FROM tbl_TicketADM WHERE ADMID = ?").arg(QString::fromLatin1(column)), {id});
        return rs && !rs->Eof() ? rs->Text(QStringLiteral("v")) : QStringLiteral("<none>");
    }
    static int HeadByCode(const char* code)
    {
        // MIN gives a single value even if the code occurs on several heads; the lowest id is then
        // used.
        return Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE AccountCode = ?", {QString::fromLatin1(code)});
    }
};

} // namespace

TEST_F(TicketADMTest, AMemoIsPostedOnceAsItsPair)
{
    int adm = 0;
    ASSERT_TRUE(Save(adm, Adm("1250")));
    EXPECT_EQ(Field(adm, "Status"), QStringLiteral("OPEN"));
    EXPECT_EQ(Field(adm, "AirlineID"), QString());
    const QList<Row> rows = Rows(QStringLiteral("TKT_ADM"), adm);
    ASSERT_EQ(rows.size(), 2);
    // An ADM is a cost: the expense head is debited and the supplier, who is now owed 1,250, is
    // credited.
    EXPECT_EQ(rows[0].head, HeadByCode("TKT_ADM_EXP"));
    EXPECT_EQ(rows[0].debit, Amt("1250"));
    EXPECT_EQ(rows[1].head, HeadOf(supplier));
    EXPECT_EQ(rows[1].party, supplier);
    EXPECT_EQ(rows[1].credit, Amt("1250"));
    for (const Row& row : rows)
        EXPECT_EQ(row.ledgerDate, "2026-01-15"); // the memo's date, not the day it was saved
    EXPECT_EQ(rows[0].refNo, QStringLiteral("R-77"));
    // The audit text carries the amount with a thousands separator, 1,250.00, and points to the
    // memo through NewRefID.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketADM' AND Action = 'INSERT' "
                    "AND Description = 'ADM R-77 for 1,250.00' AND NewRefID = ?",
                    {adm}),
              1);

    int acm = 0;
    // The type is given in small letters and stored as ACM, so its case does not matter on input.
    ASSERT_TRUE(Save(acm, Adm("80", QStringLiteral("acm"))));
    EXPECT_EQ(Field(acm, "ADMType"), QStringLiteral("ACM"));
    const QList<Row> credit = Rows(QStringLiteral("TKT_ACM"), acm);
    ASSERT_EQ(credit.size(), 2);
    // The pair is turned round for an ACM: the supplier is debited because the 80 is due from
    // them.
    EXPECT_EQ(credit[0].head, HeadOf(supplier));
    EXPECT_EQ(credit[0].debit, Amt("80"));
    EXPECT_EQ(credit[1].head, HeadByCode("TKT_ACM_INC"));
    EXPECT_EQ(credit[1].credit, Amt("80"));
    EXPECT_EQ(credit[1].ledgerDate, "2026-01-15");
}

TEST_F(TicketADMTest, AnUnpaidMemoIsRewrittenWholeAPaidOneOnlyInItsWords)
{
    int adm = 0;
    ASSERT_TRUE(Save(adm, Adm("100")));
    Memo changed = Adm("120", QStringLiteral("ACM"));
    changed.refNumber = QStringLiteral("R-78");
    ASSERT_TRUE(Save(adm, changed));
    EXPECT_EQ(Field(adm, "ADMType"), QStringLiteral("ACM"));
    // Ledger rows are filed under the memo's type. When ADM becomes ACM the old rows must go, or
    // the memo would stand in the ledger under both types.
    EXPECT_TRUE(Rows(QStringLiteral("TKT_ADM"), adm).isEmpty());
    const QList<Row> rows = Rows(QStringLiteral("TKT_ACM"), adm);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].debit, Amt("120"));
    EXPECT_EQ(rows[0].refNo, QStringLiteral("R-78"));

    int paid = 0;
    ASSERT_TRUE(Save(paid, Adm("100")));
    Pay(paid, cash, "40");
    // Type, supplier and amount match the saved memo, so only the reason and the date differ and
    // the save is allowed despite the payment of 40.
    Memo words = Adm("100");
    words.reason = QStringLiteral("Agreed penalty");
    words.admDate = QDate(2026, 1, 20);
    ASSERT_TRUE(Save(paid, words));
    EXPECT_EQ(Field(paid, "Reason"), QStringLiteral("Agreed penalty"));
    EXPECT_EQ(Field(paid, "ADMDate").left(10), QStringLiteral("2026-01-20"));
    const QString before = Snapshot();
    QString message;
    // The amount changes here, and the date and reason differ from those just saved too. The
    // unchanged snapshot shows that the permitted part is not written when the rest is refused.
    EXPECT_FALSE(Save(paid, Adm("150"), &message));
    EXPECT_EQ(message, QStringLiteral("The memo has payments: only its reference, date and reason can change"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TicketADMTest, SaveRefusalsWriteNothing)
{
    const int loose = AddParty(QStringLiteral("LOOSE SUPPLIER"), false);
    Memo noSupplier = Adm("10");
    noSupplier.supplierPartyID = 0;
    Memo headless = Adm("10");
    headless.supplierPartyID = loose;
    // The first case is wrong in two ways, type XYZ and amount 0, and is refused for its type,
    // which fixes the order of those checks. Id 999999 stands for an edit of a memo that does not
    // exist.
    const struct {
        int id;
        Memo memo;
        const char* message;
    } cases[] = {
        {0, Adm("0", QStringLiteral("XYZ")), "ADM type must be ADM or ACM"},
        {0, Adm("0"), "Amount must be greater than zero"},
        {0, Adm("-5"), "Amount must be greater than zero"},
        {0, noSupplier, "Supplier is required"},
        {0, headless, "Supplier LOOSE SUPPLIER has no account head"},
        {999999, Adm("10"), "ADM record not found"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        // The save gets a copy because it takes the id by reference; a refusal must leave that
        // copy as it was, whether 0 or 999999.
        int id = c.id;
        QString message;
        EXPECT_FALSE(Save(id, c.memo, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
        EXPECT_EQ(id, c.id);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TicketADMTest, PaymentsAddUpToPaid)
{
    int adm = 0;
    ASSERT_TRUE(Save(adm, Adm("100")));
    // 40 of 100 makes the memo PARTIAL; the further 60 brings the paid amount to 100 and the
    // status to PAID.
    ASSERT_TRUE(Pay(adm, cash, "40", QStringLiteral("P-1")));
    EXPECT_EQ(Field(adm, "Status"), QStringLiteral("PARTIAL"));
    ASSERT_TRUE(Pay(adm, bank, "60", QStringLiteral("P-2")));
    EXPECT_EQ(Field(adm, "Status"), QStringLiteral("PAID"));
    EXPECT_EQ(Amt(Field(adm, "PaidAmount").toLatin1().constData()), Amt("100"));
    // The memo keeps the reference and method of the latest payment only; earlier ones remain in
    // the ledger rows.
    EXPECT_EQ(Field(adm, "PaidReferenceNo"), QStringLiteral("P-2"));
    EXPECT_EQ(Field(adm, "PaidPaymentMethodID").toInt(), bank);
    const QList<Row> rows = Rows(QStringLiteral("TKT_ADM_PAY"), adm);
    // Each payment adds its own pair, so the first two rows belong to the 40 and rows 2 and 3 to
    // the 60.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].head, HeadOf(supplier));
    EXPECT_EQ(rows[2].party, supplier);
    EXPECT_EQ(rows[2].debit, Amt("60"));
    EXPECT_EQ(rows[3].head, MethodHead(bank));
    EXPECT_EQ(rows[3].credit, Amt("60"));
    EXPECT_EQ(rows[3].ledgerDate, QStringLiteral("2026-02-01"));
    EXPECT_EQ(rows[3].narration, QStringLiteral("Pay ADM R-77 - P-2"));
    // The memo credited the supplier with 100 and the payments debited 40 + 60, which brings the
    // head back to zero.
    EXPECT_EQ(Balance(HeadOf(supplier)), Currency());

    // An open rest of one cent counts as paid: 99.99 of 100 leaves 0.01 and gives PAID, 99.98
    // leaves 0.02 and stays PARTIAL.
    const struct {
        const char* amount;
        const char* status;
    } cases[] = {{"99.99", "PAID"}, {"99.98", "PARTIAL"}};
    for (const auto& c : cases) {
        int memo = 0;
        ASSERT_TRUE(Save(memo, Adm("100")));
        ASSERT_TRUE(Pay(memo, cash, c.amount));
        EXPECT_EQ(Field(memo, "Status"), QString::fromLatin1(c.status)) << c.amount;
    }
}

TEST_F(TicketADMTest, PaymentRefusalsWriteNothing)
{
    int paid = 0;
    ASSERT_TRUE(Save(paid, Adm("100")));
    Pay(paid, cash, "100");
    int open = 0;
    ASSERT_TRUE(Save(open, Adm("100")));
    Pay(open, cash, "40");
    int acm = 0;
    ASSERT_TRUE(Save(acm, Adm("100", QStringLiteral("ACM"))));
    // Inserted by SQL because saving a memo without a supplier is refused, so this state cannot be
    // reached through Save.
    int orphan = Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, RefNumber, Amount, Status) VALUES (?, 'ADM', 'O', 10, 'OPEN')",
                        {tenant}, "ADMID");
    const int loose = AddMethod(QStringLiteral("Loose"), QStringLiteral("CASH"), false);
    // The cent of tolerance decides two cases. On the open memo 60.00 is left, so 60.02 is too
    // much. On the paid memo 0.01 would be within that cent, so it is the PAID status that refuses
    // it.
    const struct {
        int id;
        int method;
        const char* amount;
        const char* message;
    } cases[] = {
        {0, cash, "1", "Invalid ADM ID"},
        {open, 0, "1", "Payment method required"},
        {open, cash, "0", "Amount must be greater than zero"},
        {999999, cash, "1", "ADM record not found"},
        {acm, cash, "1", "Only ADM entries can be paid (ACM is a receivable from supplier)"},
        {paid, cash, "0.01", "ADM is already PAID"},
        {open, cash, "60.02", "Payment exceeds outstanding ADM amount 60.00"},
        {orphan, cash, "1", "ADM has no linked supplier"},
        {open, loose, "1", "Could not resolve account heads"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(Pay(c.id, c.method, c.amount, {}, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Snapshot(), before);
    // Within a cent over the open amount is still taken.
    EXPECT_TRUE(Pay(open, cash, "60.01"));
    EXPECT_EQ(Field(open, "Status"), QStringLiteral("PAID"));
}

TEST_F(TicketADMTest, AFaultAtAnyStatementLeavesNothing)
{
    int adm = 0;
    QString message;
    // The same variable serves all runs, so a failed save must leave it at 0: otherwise the next
    // run would try to edit a memo that was rolled back. After the sweep it holds the saved id for
    // the edit below.
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlTicketADM::SaveTicketADM(adm, Adm("100"), message); },
                                      [] { return Snapshot(); }),
              3);
    // Changing type and amount together makes the edit replace the ledger pair, so a fault halfway
    // could otherwise leave the memo with old, missing or doubled rows.
    Memo changed = Adm("120", QStringLiteral("ACM"));
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlTicketADM::SaveTicketADM(adm, changed, message); },
                                      [] { return Snapshot(); }),
              3);
    int paying = 0;
    ASSERT_TRUE(Save(paying, Adm("50")));
    // The sweep covers a part payment of 20 on 50, where the memo's paid amount and the ledger
    // pair have to change together or not at all.
    EXPECT_GT(FailEachStatementInTurn([&] { return Pay(paying, cash, "20", {}, &message); }, [] { return Snapshot(); }), 3);
}
