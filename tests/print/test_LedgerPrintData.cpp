// The voucher and the party ledger statement as their templates receive them.
#include "DocumentPrintFixture.h"
#include "print/mdlLedgerStatementPrintData.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlVoucherPrintData.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "LedgerDay.h"

using mdlPrintEngine::PrintData;

namespace {

// Adds vouchers and ledger rows to the document fixture. Amounts are handed over as text and dates
// as literals, so the expected figures can be worked out by hand from each test.
class LedgerPrintDataTest : public DocumentPrintTest {
protected:
    // A tenantId of 0 means the fixture's own tenant. The total is stored as 1500 whatever lines
    // follow, which lets a test tell the stored total from the sum of the lines. The voucher is
    // saved as cancelled, and the builder must still print it.
    int AddVoucher(const QVariant& type, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Voucher (TenantID, BranchID, VoucherNo, VoucherType, VoucherDate, Narration, "
                      "TotalAmount, IsCancelled) VALUES (?, ?, 'INC-00001', ?, '2025-03-05 14:30:00', 'Rent <March>', "
                      "1500, 1)",
                      {tenantId ? tenantId : tenant, branch, type}, "VoucherID");
    }
    // lineNo is a QVariant so that a line can be saved without a number. The line belongs to the
    // fixture's tenant even when the voucher was made for another.
    void AddVoucherLine(int voucherId, const QVariant& lineNo, int headId, const char* debit, const char* credit,
                        const char* narration) const
    {
        Exec("INSERT INTO tbl_VoucherDetail (VoucherID, TenantID, LineNo1, AccountHeadID, DrAmount, CrAmount, "
             "Narration) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {voucherId, tenant, lineNo, headId, debit, credit, narration});
    }
    // Posts to the account in head. The ledger day is derived from entryDate, so the two columns
    // can't disagree in a test. A default QVariant is saved as NULL, and a tenantId of 0 means the
    // fixture's tenant.
    void Post(const char* entryDate, const char* debit, const char* credit, const QVariant& refType = QVariant(),
              const QVariant& refId = QVariant(), const QVariant& narration = QVariant(), int tenantId = 0,
              const QVariant& refNo = QVariant()) const
    {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, RefType, RefID, "
             "Narration, LedgerDate, RefNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenantId ? tenantId : tenant, branch, entryDate, head, debit, credit, refType, refId, narration,
              LedgerDayOf(QString::fromLatin1(entryDate)), refNo});
    }
};

// Both ends belong to the period: rows at 00:00 on the first day and at 23:59 on the last are
// listed.
const QDate kMarch1(2025, 3, 1);
const QDate kMarch31(2025, 3, 31);

} // namespace

TEST_F(LedgerPrintDataTest, AVoucherPrintsItsLinesInOrderWithDashesForAnEmptySide)
{
    AddParty();
    // The ampersand shows that account names are escaped on their way into the rows.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Rent & Rates' WHERE AccountHeadID = ?", {head});
    const int id = AddVoucher("income");
    // The lines go in as 2, 1 and no number, and must print as no number, 1, 2, so the order can't
    // come from the order of saving.
    AddVoucherLine(id, 2, head, "0", "1500", "to <landlord>");
    AddVoucherLine(id, 1, head, "1500", "0", "");
    // Account 99999 has no row, so its name cell stays empty but the line still prints. The debit
    // of -5 shows as a dash, as only amounts above zero are written out, yet it counts in the
    // total: 1500 + 0 - 5 = 1495.00.
    AddVoucherLine(id, QVariant(), 99999, "-5", "0", "first: no number");

    const PrintData data = mdlVoucherPrintData::BuildVoucherPrintData(id);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("VOUCHER")->data);
    const QString cell = "<td style='padding:5px;border-bottom:1px solid #eee;'>";
    const QString amount = "<td style='padding:5px;border-bottom:1px solid #eee;text-align:right;'>";
    const QString dash = QString(QChar(0x2014));
    // NARRATION is expected unescaped, because the engine escapes plain values when it fills the
    // template. ROWS is markup that the engine inserts as it is, so the builder has to escape the
    // text inside it.
    const QStringList expected[] = {
        {"VOUCHER_NO", "INC-00001"},
        {"VOUCHER_TYPE", "INCOME"},
        {"VOUCHER_DATE", "05-Mar-2025"},
        {"DATE", "05-Mar-2025"},
        {"NARRATION", "Rent <March>"},
        {"AMOUNT", "1500.00"},
        {"BRANCH_NAME", "MAIN BRANCH"},
        {"ROWS", "<tr>" + cell + "</td>" + cell + "first: no number</td>" + amount + dash + "</td>" + amount + dash
                     + "</td></tr><tr>" + cell + "Rent &amp; Rates</td>" + cell + "</td>" + amount + "1500.00</td>"
                     + amount + dash + "</td></tr><tr>" + cell + "Rent &amp; Rates</td>" + cell
                     + "to &lt;landlord&gt;</td>" + amount + dash + "</td>" + amount + "1500.00</td></tr>"},
        {"TOTAL_DR", "1495.00"},
        {"TOTAL_CR", "1500.00"},
        {"PARTY_NAME", ""},
    };
    for (const QStringList& pair : expected)
        EXPECT_EQ(data.Value(pair[0]), pair[1]) << pair[0].toStdString();

    // A voucher without a type prints as JOURNAL, and one without lines still gives its data, with
    // empty rows and zero totals.
    const PrintData bare = mdlVoucherPrintData::BuildVoucherPrintData(AddVoucher(QVariant()));
    EXPECT_EQ(bare.Value("VOUCHER_TYPE"), "JOURNAL");
    EXPECT_EQ(bare.Value("ROWS"), "");
    EXPECT_EQ(bare.Value("TOTAL_DR"), "0.00");
    EXPECT_EQ(bare.Value("AMOUNT"), "1500.00") << "the stored total, not the lines'";
}

// Its Ref No is the document's number, never the row's internal id.
TEST_F(LedgerPrintDataTest, ALedgerStatementBringsTheOpeningForwardAndRunsTheBalance)
{
    AddParty();
    // The opening is 500 CR and the debit of 100 from February brings it down to 400 CR. March
    // then runs 400 CR + 1,000 debit = 600 DR, and 600 DR - 250 credit = 350 DR, the closing
    // balance.
    Exec("UPDATE tbl_AccountHead SET OpeningBalance = 500, OpeningType = 'CR' WHERE AccountHeadID = ?", {head});
    Post("2025-02-28 23:00:00", "100", "0");
    Post("2025-03-01 00:00:00", "1000", "0", "SALE", 15, "Invoice <15>", 0, "INV-2025-00042");
    // Without a document number the Ref No column shows the type, RECEIPT, and not the 16 saved as
    // RefID.
    Post("2025-03-31 23:59:00", "0", "250", "RECEIPT", 16); // a row without the document's number
    // The first moment after the period; its 999 must show up neither in the rows nor in the
    // closing balance.
    Post("2025-04-01 00:00:00", "999", "0");
    // Same account and inside the period, but another tenant's: the account alone doesn't decide
    // which rows count.
    Post("2025-03-10 00:00:00", "777", "0", QVariant(), 7, QVariant(), tenant + 1);

    // Removes a name the tenant may already have, so that the row inserted next is the only one to
    // be found.
    Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'COMPANY_NAME'", {tenant});
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'Admin Trading')",
         {tenant});
    const PrintData data = mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(party, kMarch1, kMarch31);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("LEDGER_STATEMENT")->data);
    const QStringList expected[] = {
        {"FROM_DATE", "01-Mar-2025"},
        {"TO_DATE", "31-Mar-2025"},
        {"PARTY_NAME", "ACME & Sons"},
        {"PARTY_ADDRESS", "1 <Main> St"},
        {"BRANCH_NAME", "MAIN BRANCH"},
        {"COMPANY_NAME", "Admin Trading"},
        {"OPENING_BALANCE", "400.00"},
        {"OPENING_TYPE", "CR"},
        {"ROWS", "<tr><td>01-Mar-2025</td><td>INV-2025-00042</td><td>Invoice &lt;15&gt;</td><td class='r'>1,000.00</td>"
                 "<td class='r'></td><td class='r'>600.00 DR</td></tr><tr><td>31-Mar-2025</td><td>RECEIPT</td>"
                 "<td></td><td class='r'></td><td class='r'>250.00</td><td class='r'>350.00 DR</td></tr>"},
        {"PERIOD_DR", "1,000.00"},
        {"PERIOD_CR", "250.00"},
        {"CLOSING_BALANCE", "350.00"},
        {"CLOSING_TYPE", "DR"},
    };
    for (const QStringList& pair : expected)
        EXPECT_EQ(data.Value(pair[0]), pair[1]) << pair[0].toStdString();

    // Every party: the tenant's whole ledger, without an account's opening.
    const PrintData all = mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(0, kMarch1, kMarch31);
    // Party 0 stands for every party. The account's opening of 500 CR is left out, so only
    // February's 100 is brought forward: 100 + 1,000 - 250 = 850.
    EXPECT_EQ(all.Value("PARTY_NAME"), "All Parties");
    EXPECT_EQ(all.Value("OPENING_BALANCE"), "100.00");
    EXPECT_EQ(all.Value("CLOSING_BALANCE"), "850.00");

    // A From after the To lists nothing: the balance brought to the From stands.
    const PrintData empty = mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(party, kMarch31, kMarch1);
    // With the From on 31 March, what came before that day is brought forward: 500 CR against
    // debits of 100 and 1,000 leaves 600 DR. The 250 posted on the 31st itself is not in it.
    EXPECT_EQ(empty.Value("ROWS"), "");
    EXPECT_EQ(empty.Value("OPENING_BALANCE"), "600.00");
    EXPECT_EQ(empty.Value("CLOSING_BALANCE"), "600.00");
    EXPECT_EQ(empty.Value("CLOSING_TYPE"), "DR");
}

TEST_F(LedgerPrintDataTest, APartyWithoutAnAccountPrintsANoteNeverTheWholeLedger)
{
    AddParty();
    // This posting belongs to the other party's account. If a missing account were read as no
    // filter, its 1000 would turn up in the totals below.
    Post("2025-03-05 00:00:00", "1000", "0");
    const int noHead = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'WALK IN')", {tenant}, "PartyID");
    const PrintData data = mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(noHead, kMarch1, kMarch31);
    EXPECT_EQ(data.Value("PARTY_NAME"), "WALK IN");
    // The note is one row across the six columns, so the table keeps its shape and the page still
    // says why it is empty.
    EXPECT_EQ(data.Value("ROWS"),
              "<tr><td colspan='6'>" + mdlLedgerStatementPrintData::NoAccountNote() + "</td></tr>");
    EXPECT_EQ(data.Value("PERIOD_DR"), "0.00");
    EXPECT_EQ(data.Value("CLOSING_BALANCE"), "0.00");
}

TEST_F(LedgerPrintDataTest, AnotherTenantsOrAnUnknownRecordPrintsNothing)
{
    AddParty();
    // The party is another tenant's but points to our own account, so the refusal has to rest on
    // the party's tenant and not on the account's.
    const int foreignParty =
        Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID) VALUES (?, 'THEIRS', ?)", {tenant + 1, head},
               "PartyID");
    const int foreignVoucher = AddVoucher("JOURNAL", tenant + 1);
    EXPECT_TRUE(mdlVoucherPrintData::BuildVoucherPrintData(foreignVoucher).IsEmpty());
    EXPECT_TRUE(mdlVoucherPrintData::BuildVoucherPrintData(foreignVoucher + 100).IsEmpty());
    EXPECT_TRUE(mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(foreignParty, kMarch1, kMarch31).IsEmpty());
    EXPECT_TRUE(
        mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(foreignParty + 100, kMarch1, kMarch31).IsEmpty());
    // A failure at the second statement must give no data at all rather than a statement with part
    // of its figures. Nothing is told to the user from here either, as the check on the messages
    // shows.
    gConn.FailNthStatement(2);
    EXPECT_TRUE(mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(party, kMarch1, kMarch31).IsEmpty());
    // gConn is shared beyond this test, so the failure is switched off again.
    gConn.FailNthStatement(0);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

// Holds the built-in templates against the key registry without a database. A placeholder that no
// value settles would print as nothing, so a key renamed on one side alone is caught here.
TEST(PrintKeys, TheBuiltInBodiesOfTheLedgerStatementAndTicketDocumentsFindEveryValue)
{
    for (const char* type : {"VOUCHER", "TRIAL_BALANCE", "LEDGER_STATEMENT", "BALANCE_SHEET", "CASH_FLOW", "TICKET",
                             "REFUND", "CREDIT_NOTE", "SUPPLIER_PAYMENT", "SETTLEMENT"}) {
        // An empty key list ends the test at once, since the check after it is meant for types
        // that have registered keys.
        ASSERT_FALSE(mdlPrintKeys::Find(type)->data.isEmpty()) << type;
        EXPECT_EQ(mdlPrintKeys::UnsettledKeys(type, mdlSeedPrintTemplates::BuiltInTemplate(type)), QStringList())
            << type;
    }
}
