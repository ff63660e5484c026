// The printed statements show what their windows show: the same rows and figures, laid out.
#include "ReportFixture.h"
#include "reports/mdlBalanceSheet.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlTrialBalance.h"

namespace {
using StatementPrintTest = ReportTest;
}

TEST_F(StatementPrintTest, TheTrialBalancePrintsTheLoadedRowsOfThePeriodForAllBranches)
{
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Cash <& Co>' WHERE AccountHeadID = ?", {cash});
    Post({cash, "2024-03-05 10:00:00", "1250.5"});
    Post({sales, "2024-03-05 10:00:00", "0", "1250.5"});
    Post({cash, "2024-02-05 10:00:00", "999"}); // before the period: not on screen, not on paper

    mdlTrialBalance::TrialBalance tb;
    QString error;
    ASSERT_TRUE(mdlTrialBalance::LoadTrialBalance(Day("2024-03-01"), Day("2024-03-31"), false, &tb, &error));
    const mdlDocumentData::PrintData data = mdlDocumentData::BuildTrialBalancePrintData(tb);
    EXPECT_EQ(data.value("ROWS"),
              "<tr><td>1001</td><td>Cash &lt;&amp; Co&gt;</td><td>Cash &amp; Bank</td><td class='r'>1,250.50</td>"
              "<td class='r'></td></tr><tr><td>4001</td><td>Sales Revenue</td><td>Sales Income</td>"
              "<td class='r'></td><td class='r'>1,250.50</td></tr>");
    EXPECT_EQ(data.value("TOTAL_DR"), "1,250.50");
    EXPECT_EQ(data.value("TOTAL_CR"), "1,250.50");
    EXPECT_EQ(data.value("AS_OF_DATE"), "01-Mar-2024 to 31-Mar-2024");
    EXPECT_EQ(data.value("BRANCH_NAME"), "All Branches");
    EXPECT_EQ(data.value("COMPANY_NAME"), "ADMIN1");
}

TEST_F(StatementPrintTest, TheLedgerStatementPrintsTheRunningBalanceAndClosingSideOfTheScreen)
{
    const int head = AddHead(QStringLiteral("ACME"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    const int party = AddParty(QStringLiteral("ACME"), head);
    Exec("UPDATE tbl_Party SET Address = '1 Main St' WHERE PartyID = ?", {party});
    Post({head, "2024-02-20 10:00:00", "5000", "0", "SALESINVOICE", 1, "brought forward: not on screen"});
    Post({head, "2024-03-02 10:00:00", "1000", "0", "SALESINVOICE", 12, "Invoice"});
    Post({head, "2024-03-03 10:00:00", "0", "1500", "", 0, "Receipt"});

    mdlLedgerStatement::Statement statement;
    QString error;
    ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(party, Day("2024-03-01"), Day("2024-03-31"), &statement,
                                                        &error));
    mdlDocumentData::PrintData data = mdlDocumentData::BuildLedgerStatementPrintData(statement);
    EXPECT_EQ(data.value("ROWS"),
              "<tr><td>02-Mar-2024</td><td>SALESINVOICE-12</td><td>Invoice</td><td class='r'>1,000.00</td>"
              "<td class='r'></td><td class='r'>1,000.00 DR</td></tr><tr><td>03-Mar-2024</td><td></td>"
              "<td>Receipt</td><td class='r'></td><td class='r'>1,500.00</td><td class='r'>500.00 CR</td></tr>");
    EXPECT_EQ(data.value("OPENING_BALANCE"), "0.00");
    EXPECT_EQ(data.value("OPENING_TYPE"), "DR");
    EXPECT_EQ(data.value("PERIOD_DR"), "1,000.00");
    EXPECT_EQ(data.value("PERIOD_CR"), "1,500.00");
    EXPECT_EQ(data.value("CLOSING_BALANCE"), "500.00");
    EXPECT_EQ(data.value("CLOSING_TYPE"), "CR");
    EXPECT_EQ(data.value("PARTY_NAME"), "ACME");
    EXPECT_EQ(data.value("PARTY_ADDRESS"), "1 Main St");
    EXPECT_EQ(data.value("FROM_DATE"), "01-Mar-2024");

    ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(0, Day("2024-03-01"), Day("2024-03-31"), &statement, &error));
    data = mdlDocumentData::BuildLedgerStatementPrintData(statement);
    EXPECT_EQ(data.value("PARTY_NAME"), "All Parties");
    EXPECT_EQ(data.value("CLOSING_TYPE"), "CR") << "party heads only, as on screen";
}

TEST_F(StatementPrintTest, TheBalanceSheetPrintsTheScreensSectionsWithItsRetainedEarnings)
{
    Post({cash, "2024-03-05 10:00:00", "700"});
    Post({sales, "2024-03-05 10:00:00", "0", "900"});
    Post({office, "2024-03-06 10:00:00", "200"});
    Post({loan, "2024-03-06 10:00:00", "0", "0.5"});
    Post({cash, "2024-03-06 10:00:00", "0.5"});

    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    ASSERT_TRUE(mdlBalanceSheet::LoadBalanceSheet(Day("2024-03-31"), &sheet, &error));
    const mdlDocumentData::PrintData data = mdlDocumentData::BuildBalanceSheetPrintData(sheet);
    EXPECT_EQ(data.value("ASSET_ROWS"), "<tr><td>Cash in Hand</td><td class='r'>700.50</td></tr>");
    EXPECT_EQ(data.value("LIABILITY_ROWS"), "<tr><td>Liabilities - Bank Loan</td><td class='r'>0.50</td></tr>");
    EXPECT_EQ(data.value("LIAB_ROWS"), data.value("LIABILITY_ROWS"));
    EXPECT_EQ(data.value("RETAINED"), "700.00");
    EXPECT_EQ(data.value("CAPITAL"), "0.00");
    EXPECT_EQ(data.value("TOTAL_EQUITY"), "700.00");
    EXPECT_EQ(data.value("TOTAL_LIAB_EQUITY"), "700.50");
    EXPECT_EQ(data.value("TOTAL_ASSETS"), "700.50");
    EXPECT_EQ(data.value("BALANCE_MESSAGE"), "BALANCED  |  Total: 700.50");
    EXPECT_EQ(data.value("BALANCE_CLASS"), "balanced");
    EXPECT_EQ(data.value("AS_AT_DATE"), "31-Mar-2024");
}
