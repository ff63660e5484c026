#include "ReportFixture.h"
#include "reports/mdlLedgerStatement.h"

namespace {

class LedgerStatementTest : public ReportTest {
public:
    using Statement = mdlLedgerStatement::Statement;
    using Line = mdlLedgerStatement::Line;

protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        customerHead = AddHead(QStringLiteral("ACME TRADING"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
        supplierHead = AddHead(QStringLiteral("GLOBEX"), GroupId(QStringLiteral("PARTY PAYABLE")));
        customer = AddParty(QStringLiteral("ACME TRADING"), customerHead);
        supplier = AddParty(QStringLiteral("GLOBEX"), supplierHead);
        Exec("UPDATE tbl_Party SET PartyType = 'SUPPLIER', IsCustomer = 0, IsActive = 0 WHERE PartyID = ?", {supplier});
    }

public:
    Statement Load(int partyId, const char* from, const char* to)
    {
        Statement s;
        QString error;
        EXPECT_TRUE(mdlLedgerStatement::LoadLedgerStatement(partyId, Day(from), Day(to), &s, &error)) << error.toStdString();
        return s;
    }
    static QStringList Narrations(const Statement& s)
    {
        QStringList texts;
        for (const Line& line : s.lines)
            texts << line.narration;
        return texts;
    }

    int customerHead = 0;
    int supplierHead = 0;
    int customer = 0;
    int supplier = 0;
};

} // namespace

TEST_F(LedgerStatementTest, ListsThePartysRowsByTimeWithARunningBalanceAndTheClosingSide)
{
    Post({customerHead, "2024-03-31 18:00:00", "0", "1500", "RECEIPT", 7, "late receipt"});
    Post({customerHead, "2024-03-31 09:00:00", "600", "0", "SALESINVOICE", 3, "same day, first"});
    Post({customerHead, "2024-03-31 09:00:00", "400", "0", "SALESINVOICE", 4, "same time, next id"});
    Post({customerHead, "2024-02-29 23:59:59", "999", "0", "SALESINVOICE", 1, "before the period"});
    Post({customerHead, "2024-04-01 00:00:00", "999", "0", "SALESINVOICE", 2, "after the period"});
    Post({cash, "2024-03-31 18:00:00", "1500", "0", "RECEIPT", 7, "the cash side"});

    const Statement s = Load(customer, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Narrations(s), (QStringList{"same day, first", "same time, next id", "late receipt"}));
    ASSERT_EQ(s.lines.size(), 3);
    EXPECT_EQ(s.lines.at(0).balance, Money("600"));
    EXPECT_EQ(s.lines.at(1).balance, Money("1000"));
    EXPECT_EQ(s.lines.at(2).balance, Money("-500"));
    EXPECT_EQ(s.lines.at(2).refType, "RECEIPT");
    EXPECT_EQ(s.lines.at(2).refId, 7);
    EXPECT_EQ(s.lines.at(2).entryDate, Day("2024-03-31"));
    EXPECT_EQ(s.totalDebit, Money("1000"));
    EXPECT_EQ(s.totalCredit, Money("1500"));
    EXPECT_EQ(mdlLedgerStatement::Closing(s), Money("-500"));
    EXPECT_EQ(mdlLedgerStatement::ClosingSide(s), "Cr");

    const Statement nothing = Load(customer, "2024-05-01", "2024-05-31");
    EXPECT_TRUE(nothing.lines.isEmpty());
    EXPECT_EQ(mdlLedgerStatement::ClosingSide(nothing), "Dr") << "0 is on the debit side";
    EXPECT_TRUE(Load(customer, "2024-03-31", "2024-03-01").lines.isEmpty()) << "From after To is an empty period";
}

TEST_F(LedgerStatementTest, AllPartiesCoverEveryPartyHeadOfTheTenantAndNothingElse)
{
    Post({customerHead, "2024-03-02 10:00:00", "100", "0", "SALESINVOICE", 1, "customer"});
    Post({supplierHead, "2024-03-03 10:00:00", "0", "40", "GRN", 1, "inactive supplier"});
    Post({cash, "2024-03-04 10:00:00", "60", "0", "RECEIPT", 1, "not a party head"});
    const int other = AddTenant("OTHER");
    const int alienHead = AddHead(QStringLiteral("ALIEN"), AddTypedGroup(QStringLiteral("R"), "ASSET", other), other);
    const int alien = AddParty(QStringLiteral("ALIEN"), alienHead, other);
    Post({alienHead, "2024-03-05 10:00:00", "5", "0", "SALESINVOICE", 1, "other tenant", other});
    Post({customerHead, "2024-03-06 10:00:00", "5", "0", "SALESINVOICE", 1, "other tenant on our head", other});

    const Statement all = Load(0, "2024-03-01", "2024-03-31");
    EXPECT_EQ(Narrations(all), (QStringList{"customer", "inactive supplier"}));
    EXPECT_EQ(mdlLedgerStatement::Closing(all), Money("60"));
    EXPECT_TRUE(Load(alien, "2024-03-01", "2024-03-31").lines.isEmpty()) << "another tenant's party";
    EXPECT_TRUE(Load(AddParty(QStringLiteral("NO HEAD"), 0), "2024-03-01", "2024-03-31").lines.isEmpty());
}
