/*
 * Posts charges and collections for two families, then checks one family's December statement
 * against hand-worked figures and against the receipt table. The fixture writes the rows,
 * LoadStatement builds the statement from them, and StatementPage turns it into a page. Lines
 * flattens each statement line to text, so that a whole line compares as one string.
 */
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "receipts/mdlReceipt.h"
#include "villagecare/mdlVCFamilyStatement.h"

namespace vc_family_statement_test {

using mdlVCFamilyStatement::Statement;

class VCFamilyStatementTest : public VCCollectionTest {
public:
    // "reference description charged paid balance" of each line.
    static QStringList Lines(const Statement& s)
    {
        QStringList out;
        for (const auto& l : s.lines)
            out << QStringList{l.reference, l.description, l.charged.ToString(2), l.paid.ToString(2), l.balance.ToString(2)}
                       .join(QLatin1Char('|'));
        return out;
    }
    // Sums the receipts straight from the table, so the check does not lean on the statement code.
    // Cancelled receipts are left out, and a family without receipts gives 0.
    static Currency CollectedInBooks(int familyId)
    {
        return Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(TotalAmount), 0) FROM tbl_Receipt WHERE ReferenceType = "
                                                "'VC_COLLECTION' AND ReferenceID = ? AND COALESCE(IsCancelled, 0) = 0",
                                                {familyId}));
    }
};

TEST_F(VCFamilyStatementTest, AFamilysStatementBringsForwardAndRunsAsTheBooksHoldIt)
{
    Grant({"RECEIPT_CANCEL"});
    const int family = Family(QStringLiteral("T1"), area, "500");
    const int other = Family(QStringLiteral("T2"), area, "500");
    Charge(family, 2026, 11, "500");
    Charge(family, 2026, 12, "500");
    Charge(other, 2026, 12, "500");
    ASSERT_GT(Post(family, "600", nullptr, QDate(2026, 11, 10)), 0);
    ASSERT_GT(Post(other, "500", nullptr, QDate(2026, 12, 3)), 0);
    const int mistaken = Post(family, "200", nullptr, QDate(2026, 12, 5));
    ASSERT_GT(Post(family, "1500", nullptr, QDate(2026, 12, 20)), 0);
    ASSERT_TRUE(mdlReceipt::CancelReceipt(mistaken));

    QString message;
    const std::optional<Statement> s =
        mdlVCFamilyStatement::LoadStatement(family, QDate(2026, 12, 1), QDate(2026, 12, 31), &message);
    ASSERT_TRUE(s) << message.toStdString();
    EXPECT_EQ(s->family, "T1 - FAMILY T1");
    // November leaves 500 - 600 = -100. A negative balance means the family has paid ahead.
    EXPECT_EQ(s->broughtForward, Money("-100"));
    const QStringList lines = Lines(*s);
    ASSERT_EQ(lines.size(), 2) << lines.join(", ").toStdString();
    EXPECT_EQ(lines[0], "Dec-2026|Monthly charge|500.00|0.00|400.00");
    // The balance runs 400 - 1500 = -1100, without the cancelled 200. The advance of 1300 is what
    // remained when the 200 still counted: 1500 - (500 - 100 - 200).
    EXPECT_TRUE(lines[1].endsWith("|Collection (1,300.00 kept as an advance)|0.00|1500.00|-1100.00")) << lines[1].toStdString();
    EXPECT_EQ(s->closing, Money("-1100"));
    // What the statement says was paid is what the books took from the family.
    EXPECT_EQ(s->paid + Money("600"), CollectedInBooks(family));

    const QString page = mdlVCFamilyStatement::StatementPage(*s, QStringLiteral("SOCIETY <&>"));
    EXPECT_TRUE(page.contains("SOCIETY &lt;&amp;&gt;"));
    EXPECT_TRUE(page.contains("Brought forward") && page.contains("-1,100.00"));

    // No family chosen and another tenant's family both give no statement, each with its own
    // message.
    EXPECT_FALSE(mdlVCFamilyStatement::LoadStatement(0, QDate(2026, 12, 1), QDate(2026, 12, 31), &message));
    EXPECT_EQ(message, "Select a family.");
    const int foreign = AddFamily(QStringLiteral("X9"), 0, otherTenant);
    EXPECT_FALSE(mdlVCFamilyStatement::LoadStatement(foreign, QDate(2026, 12, 1), QDate(2026, 12, 31), &message));
    EXPECT_EQ(message, "Family not found.");
}

} // namespace vc_family_statement_test
