/*
 * Checks the data gathered for printing receipts and payments, from database rows to the filled
 * page, and the table of keys that templates may use. Tests insert a document with its lines and
 * ledger entries, build its PrintData and compare the values by key. Further tests cover missing
 * related rows, other tenants, failing statements and the day boundary of the balance. Plain
 * values are held unescaped and are escaped when a template is filled, while row markup is already
 * escaped when it is built.
 */
#include "DocumentPrintFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlDocumentData.h"
#include "print/mdlPrintKeys.h"
#include "schema/mdlSeedPrintTemplates.h"

using namespace mdlDocumentData;

namespace {

class DocumentDataTest : public DocumentPrintTest {
protected:
    // The party and the two payment methods must exist before a test adds documents, as the lines
    // refer to the method ids.
    void SetUp() override
    {
        DocumentPrintTest::SetUp();
        AddParty();
        cheque = AddMethod("CHEQUE");
        cash = AddMethod("CASH");
    }

    int cheque = 0;
    int cash = 0;
};

} // namespace

TEST_F(DocumentDataTest, ReceiptCarriesPartyBalanceLinesAndWordsUnderTheSharedKeys)
{
    const int id = AddDocument("tbl_Receipt", party, "2025-03-05 10:30:00", "1500.5");
    AddLine("tbl_ReceiptDetail", "ReceiptID", id, cheque, "CHQ-12", "1500.5");
    // Markup in the reference must come out escaped inside the built row, and the null amount must
    // print as 0.00.
    AddLine("tbl_ReceiptDetail", "ReceiptID", id, cash, "<b>&", QVariant());
    // No payment method is set up under this id. The line must still be printed, with an empty
    // method cell, so that its amount is not lost.
    AddLine("tbl_ReceiptDetail", "ReceiptID", id, 9999, QVariant(), "10");
    // The expected balance is 5000 - 1500.5 = 3499.50. The 700 below is posted to the same account
    // head under another tenant and must not be counted.
    AddLedger("2025-01-01 09:00:00", "5000", "0");
    AddLedger("2025-03-05 10:30:00", "0", "1500.5");
    AddLedger("2025-03-05 10:30:00", "700", "0", tenant + 1);

    const PrintData data = BuildReceiptPrintData(id);
    // Compares the built keys with the declared list, so a key added on one side alone fails here.
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("RECEIPT")->data);
    const QString rows = "<tr><td>CHEQUE</td><td>CHQ-12</td><td class='amount'>1500.50</td></tr>"
                         "<tr><td>CASH</td><td>&lt;b&gt;&amp;</td><td class='amount'>0.00</td></tr>"
                         "<tr><td></td><td></td><td class='amount'>10.00</td></tr>";
    const QStringList expected[] = {
        {"RECEIPT_NO", "RCT-2025-00001"},
        {"RECEIPT_DATE", "05-Mar-2025"},
        {"DATE", "05-Mar-2025"},
        {"AMOUNT", "1500.50"},
        {"TOTAL", "1500.50"},
        {"REMARKS", "Advance <for> March"},
        {"NARRATION", "Advance <for> March"},
        {"PARTY_NAME", "ACME & Sons"},
        {"PARTY_PHONE", "077 123"},
        {"PARTY_EMAIL", "acme@example.org"},
        {"PARTY_ADDRESS", "1 <Main> St"},
        {"BRANCH_NAME", "MAIN BRANCH"},
        {"BALANCE", "3499.50"},
        {"PAYMENT_ROWS", rows},
        {"ROWS", rows},
        {"AMOUNT_IN_WORDS", "One Thousand Five Hundred and Fifty Cents Only"},
    };
    // PARTY_NAME is expected with a bare &, because escaping belongs to the filling step checked
    // further down.
    for (const QStringList& pair : expected)
        EXPECT_EQ(data.Value(pair[0]), pair[1]) << pair[0].toStdString();
    EXPECT_TRUE(msgs.texts.isEmpty());

    // The built-in receipt body finds every value it shows; plain texts arrive escaped.
    const QString page = mdlPrintEngine::FillTemplatePlaceholders(
        mdlSeedPrintTemplates::BuiltInTemplate("RECEIPT"), "RECEIPT", data);
    EXPECT_FALSE(page.contains("{{"));
    for (const char* shown : {"RCT-2025-00001", "05-Mar-2025", "ACME &amp; Sons", "1 &lt;Main&gt; St", "CHQ-12",
                              "One Thousand Five Hundred and Fifty Cents Only", "Advance &lt;for&gt; March"})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown;

    // A tenant's own body written to the documented keys prints its amount and lines.
    const QString own = mdlPrintEngine::FillTemplatePlaceholders(
        "<p>{{RECEIPT_NO}} {{RECEIPT_DATE}} {{AMOUNT}} {{REMARKS}}</p><table>{{PAYMENT_ROWS}}</table>", "RECEIPT", data);
    // REMARKS is escaped here while PAYMENT_ROWS goes in unchanged. Escaping the rows a second
    // time would print their tags as text.
    EXPECT_EQ(own, "<p>RCT-2025-00001 05-Mar-2025 1500.50 Advance &lt;for&gt; March</p><table>" + rows + "</table>");
}

TEST_F(DocumentDataTest, PaymentHasTheSameShape)
{
    const int id = AddDocument("tbl_Payment", party, "2025-03-06 00:00:00", "20");
    AddLine("tbl_PaymentDetail", "PaymentID", id, cash, "", "20");
    const PrintData data = BuildPaymentPrintData(id);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("PAYMENT")->data);
    EXPECT_EQ(data.Value("PAYMENT_NO"), "PAY-2025-00001");
    EXPECT_EQ(data.Value("PAYMENT_DATE"), "06-Mar-2025");
    EXPECT_EQ(data.Value("DATE"), "06-Mar-2025");
    EXPECT_EQ(data.Value("AMOUNT"), "20.00");
    EXPECT_EQ(data.Value("ROWS"), "<tr><td>CASH</td><td></td><td class='amount'>20.00</td></tr>");
    EXPECT_EQ(data.Value("AMOUNT_IN_WORDS"), "Twenty Only");
    // No ledger entry was added for the party's account, so the balance is zero even though the
    // payment is 20.
    EXPECT_EQ(data.Value("BALANCE"), "0.00");
}

TEST_F(DocumentDataTest, MissingPartsPrintEmptyAndOtherTenantsPrintNothing)
{
    const int lost = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'LOST')", {tenant}, "PartyID");
    // The party is deleted before the document is added, which leaves the receipt pointing at an
    // id without a row.
    Exec("DELETE FROM tbl_Party WHERE PartyID = ?", {lost});
    const int noParty = AddDocument("tbl_Receipt", lost, QVariant(), QVariant());
    const PrintData data = BuildReceiptPrintData(noParty);
    for (const char* key : {"PARTY_NAME", "PARTY_PHONE", "PARTY_EMAIL", "PARTY_ADDRESS", "ROWS"})
        EXPECT_EQ(data.Value(key), "") << key;
    EXPECT_EQ(data.Value("BALANCE"), "0.00");
    // A document without a date prints today's date, and its null total prints as 0.00 and "Zero".
    EXPECT_EQ(data.Value("DATE"), TodayText());
    EXPECT_EQ(data.Value("TOTAL"), "0.00");
    EXPECT_EQ(data.Value("AMOUNT_IN_WORDS"), "Zero");

    // This party exists but has no account head, so there is no account to take a balance from.
    const int noHead = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'CASH BUYER')", {tenant}, "PartyID");
    EXPECT_EQ(BuildPaymentPrintData(AddDocument("tbl_Payment", noHead, QVariant(), "5")).Value("BALANCE"), "0.00");

    const int foreign = AddDocument("tbl_Receipt", party, QVariant(), "5", tenant + 1);
    // Another tenant's receipt and an id that was not inserted give the same empty result, and
    // neither shows a message.
    EXPECT_TRUE(BuildReceiptPrintData(foreign).IsEmpty());
    EXPECT_TRUE(BuildReceiptPrintData(foreign + 100).IsEmpty());
    EXPECT_TRUE(BuildPaymentPrintData(foreign).IsEmpty());
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(DocumentDataTest, AFailedReadGivesNothingButTheBalanceOnlyPrintsZero)
{
    const int id = AddDocument("tbl_Receipt", party, QVariant(), "5");
    AddLedger("2025-01-01 09:00:00", "5", "0");
    // The number picks which statement fails, counted from the call, so this test depends on the
    // order of reads in BuildReceiptPrintData. A failure in either of the first two leaves the
    // document empty without a message.
    for (int n : {1, 2}) {
        gConn.FailNthStatement(n);
        EXPECT_TRUE(BuildReceiptPrintData(id).IsEmpty()) << n;
        // Turns the failure off again so that it cannot carry over into the next round.
        gConn.FailNthStatement(0);
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
    // The third statement is the balance read. The ledger holds 5, so the 0.00 below comes from
    // the failure, while the rest of the document is still built.
    gConn.FailNthStatement(3);
    const PrintData data = BuildReceiptPrintData(id);
    gConn.FailNthStatement(0);
    EXPECT_EQ(data.Value("BALANCE"), "0.00");
    EXPECT_EQ(data.Value("TOTAL"), "5.00");
    // An ASSERT, since the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("GetAccountBalance Error: "));
}

TEST_F(DocumentDataTest, BalanceAsAtTakesTheWholeDay)
{
    AddLedger("2025-03-05 00:00:00", "100", "0");
    AddLedger("2025-03-05 15:00:00", "50", "10");
    AddLedger("2025-03-06 00:00:00", "1000", "0");
    AddLedger("2025-03-05 12:00:00", "999", "0", tenant + 1);
    EXPECT_EQ(GetAccountBalanceAsOf(head, QDate(2025, 3, 4)), Currency());
    // The whole of 5 March counts, midnight included: 100 + 50 - 10 = 140. The entry at midnight
    // on the 6th waits for the next day, which gives 1140, and the other tenant's 999 is in
    // neither sum.
    EXPECT_EQ(GetAccountBalanceAsOf(head, QDate(2025, 3, 5)), Currency::FromUnits(140));
    EXPECT_EQ(GetAccountBalanceAsOf(head, QDate(2025, 3, 6)), Currency::FromUnits(1140));
}

TEST(PrintKeys, EveryDocumentNamesEachKeyOnceAndRowsKeysAreItsOwn)
{
    for (const mdlPrintKeys::DocumentKeys& document : mdlPrintKeys::Documents()) {
        SCOPED_TRACE(document.docType.toStdString());
        // A set drops duplicates, so equal sizes mean that no key is listed twice.
        EXPECT_EQ(document.data.size(), QSet<QString>(document.data.begin(), document.data.end()).size());
        // A key declared as blank must not also be one that carries data.
        for (const QString& key : document.blank)
            EXPECT_FALSE(document.data.contains(key)) << key.toStdString();
        for (const mdlPrintKeys::RowColumns& rows : document.rows) {
            // Row keys must be among the document's data and must count as markup, or their table
            // rows would be escaped on the page.
            EXPECT_TRUE(document.data.contains(rows.key)) << rows.key.toStdString();
            EXPECT_TRUE(mdlPrintKeys::IsMarkupKey(rows.key));
        }
    }
    // Lookup ignores letter case but not spelling: the underscore in SALES_INVOICE makes it a
    // different name from SALESINVOICE, and nothing is found.
    EXPECT_EQ(mdlPrintKeys::Find("posreceipt")->docType, "POSRECEIPT");
    EXPECT_EQ(mdlPrintKeys::Find("SALES_INVOICE"), nullptr);
    // Of the six placeholders in this body, two are reported as unsettled, in the order in which
    // they appear.
    EXPECT_EQ(mdlPrintKeys::UnsettledKeys("SALESINVOICE", "{{INVOICE_NO}}{{LINE_ROWS}}{{GRAND_TOTAL}}{{SALESMAN}}"
                                                          "{{PRINT_DATE}}{{TOTAL}}"),
              (QStringList{"LINE_ROWS", "GRAND_TOTAL"}));
    for (const char* key : {"ROWS", "ITEM_ROWS", "PHOTO_HTML", "LinesHtml"})
        EXPECT_TRUE(mdlPrintKeys::IsMarkupKey(key)) << key;
    // The test for markup is case-sensitive and looks at more than a prefix: "rows" and "ROWSET"
    // are plain text although "ROWS" is markup.
    for (const char* key : {"PARTY_NAME", "ROWSET", "rows", "PHOTO"})
        EXPECT_FALSE(mdlPrintKeys::IsMarkupKey(key)) << key;
}
