// The ticket invoice and its after-sale documents as their templates receive them.
#include "DocumentPrintFixture.h"
#include "core/base/Session.h"
#include "print/mdlCreditNotePrintData.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlSettlementPrintData.h"
#include "print/mdlSupplierTicketPaymentPrintData.h"
#include "print/mdlTicketInvoicePrintData.h"
#include "print/mdlTicketRefundPrintData.h"
#include <functional>

using mdlPrintEngine::PrintData;

namespace {

// Supplies the rows the ticket documents are built from: invoices, their lines and their
// settlements. Names and addresses contain & and < on purpose. Single values are expected back as
// stored, while text inside ready-made table rows must be escaped, so the tests show which of the
// two each key follows.
class TicketPrintDataTest : public DocumentPrintTest {
protected:
    // The base set-up comes first, since the party and the payment method are added to the data it
    // creates.
    void SetUp() override
    {
        DocumentPrintTest::SetUp();
        AddParty();
        bank = AddMethod("BANK & CO");
    }
    // Passing 0 means the test's own tenant. Branch and customer stay those of the test even for
    // another tenant, so the tenant is then the only thing that sets the invoice apart.
    int AddInvoice(int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_TicketInvoice (TenantID, BranchID, DocumentNo, DocumentDate, CustomerPartyID, "
                      "TotalSelling, Status) VALUES (?, ?, 'TKT-00007', '2025-03-05 11:00:00', ?, 1450, 'POSTED')",
                      {tenantId ? tenantId : tenant, branch, party}, "InvoiceID");
    }
    // An empty QVariant is stored as NULL, which lets a test tell a missing type, sector or remark
    // from an empty one. Ticket number and passenger are the same on each line.
    int AddItem(int invoiceId, const QVariant& type, const QVariant& lineNo, const QVariant& sector,
                const QVariant& remarks, const char* price, const char* discount, int deleted = 0) const
    {
        return Insert("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, LineNo1, TicketNo, PaxName, Sector, "
                      "Remarks, SellingPrice, Discount, IsDeleted) VALUES (?, ?, ?, ?, '176123', 'Mr <A>', ?, ?, ?, ?, ?)",
                      {invoiceId, tenant, type, lineNo, sector, remarks, price, discount, deleted}, "ItemID");
    }
    // The date is text with a time of day, and the order of the calls is the order of entry, which
    // the receipt test keeps different from the order of dates.
    void Settle(int invoiceId, const char* amount, const char* date, const char* reference, const QVariant& method) const
    {
        Exec("INSERT INTO tbl_TicketSettlement (InvoiceID, TenantID, PaymentMethodID, ReferenceNo, Amount, SettleDate) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {invoiceId, tenant, method, reference, amount, date});
    }
    // Checks just the listed keys and names the one that differs. The full set of keys is compared
    // separately through Keys().
    static void ExpectValues(const PrintData& data, std::initializer_list<std::pair<const char*, QString>> expected)
    {
        for (const auto& [key, value] : expected)
            EXPECT_EQ(data.Value(key), value) << key;
    }

    int bank = 0;
};

// The cell styles are compared character for character, so a change to the markup the invoice
// builder writes has to be made here too.
const QString kCell = "<td style='padding:5px;border-bottom:1px solid #eee;'>";
const QString kAmount = "<td style='padding:5px;border-bottom:1px solid #eee;text-align:right;'>";

// Builds the expected row from cells that are already escaped. Index 4, the fifth cell, is the
// amount and is aligned right: {"1", "CMB-DXB", "X7YQ2P", ..., "950.00"} gets four plain cells and
// then the amount.
QString LineRow(const QStringList& cells)
{
    QString row = "<tr>";
    for (int i = 0; i < cells.size(); ++i)
        row += (i == 4 ? kAmount : kCell) + cells[i] + "</td>";
    return row + "</tr>";
}

} // namespace

TEST_F(TicketPrintDataTest, AnInvoicePrintsItsLiveLinesTotalsCompanyAndPaymentStatus)
{
    SetSetting("COMPANY_NAME", "Skyway <Travel>");
    SetSetting("OWNER_PHONE", "011 222");
    SetSetting("COMPANY_TIN", "TIN-9");
    const int id = AddInvoice();
    // The lines are entered in the order 4, 1, 2, 3 but must print by line number. The printed
    // numbers are counted afresh, so the service line stored as 4 prints as 3 once the deleted
    // line has dropped out.
    AddItem(id, "SERVICE", 4, "", "Visa & fee", "200", "0");
    // A line without a type prints as a ticket, with its PNR, passenger and ticket number. The
    // lower-case 'hotel' below is recognised too and prints HOTEL in place of its missing sector.
    AddItem(id, QVariant(), 1, "CMB-DXB", QVariant(), "950", "50");
    AddItem(id, "hotel", 2, QVariant(), QVariant(), "300", "0");
    // The last argument marks the line as deleted. If it were counted, the subtotal would be
    // 2499.00 and not 1500.00.
    AddItem(id, "CAR", 3, "X", "gone", "999", "0", 1);
    // The ticket's PNR and the taxes its fare carries.
    Exec("UPDATE tbl_TicketItem SET PNRNo = 'X7YQ2P', TaxAmount = 85.20 WHERE InvoiceID = ? AND Sector = 'CMB-DXB'", {id});
    // The settled amount is handed in by the caller; no settlement row exists in this test, yet
    // the status shows 500.00 as paid.
    const PrintData data = mdlTicketInvoicePrintData::BuildTicketInvoicePrintData(id, Currency::FromUnits(500));
    // Ties the builder to the registered key list for its type, so a key added on one side only
    // fails here.
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("TICKET")->data);
    // The figures fit together as 950 + 300 + 200 = 1500, less the discount of 50 = 1450. The tax
    // of 85.20 is shown for information and not added, because the fare already includes it.
    ExpectValues(data, {{"INVOICE_NO", "TKT-00007"},
                        {"DATE", "05-Mar-2025"},
                        {"CUSTOMER_NAME", "ACME & Sons"},
                        {"CUSTOMER_PHONE", "077 123"},
                        {"CUSTOMER_ADDRESS", "1 <Main> St"},
                        {"GRAND_TOTAL", "1450.00"},
                        {"TOTAL", "1450.00"},
                        {"AMOUNT_IN_WORDS", "One Thousand Four Hundred and Fifty Only"},
                        {"BRANCH_NAME", "MAIN BRANCH"},
                        {"COMPANY_NAME", "Skyway <Travel>"},
                        {"COMPANY_PHONE", "011 222"},
                        {"COMPANY_EMAIL", ""},
                        {"TIN", "TIN-9"},
                        {"LINE_ROWS", LineRow({"1", "CMB-DXB", "X7YQ2P", "Mr &lt;A&gt; - Tkt 176123", "950.00"})
                                          + LineRow({"2", "HOTEL", "(Hotel)", "Hotel Booking", "300.00"})
                                          + LineRow({"3", "", "(Service)", "Visa &amp; fee", "200.00"})},
                        {"SUBTOTAL", "1500.00"},
                        {"DISCOUNT", "50.00"},
                        {"TAX", "85.20"},
                        {"PAID_STATUS", "PARTIAL (500.00 / 1450.00)"},
                        {"PAID_COLOR", "#a65200"}});

    // An invoice without lines and with nothing settled gives empty rows and zero sums, not
    // missing values.
    const PrintData bare = mdlTicketInvoicePrintData::BuildTicketInvoicePrintData(AddInvoice(), Currency());
    ExpectValues(bare, {{"LINE_ROWS", ""}, {"SUBTOTAL", "0.00"}, {"PAID_STATUS", "UNPAID"}, {"PAID_COLOR", "#cc0000"}});
}

// Needs no database, as PaidStatus works on the two amounts alone.
TEST(TicketPaidStatus, SettledAgainstTheTotalWithinACent)
{
    const auto money = [](const char* text) { return Currency::FromString(QString::fromLatin1(text)); };
    // Covers both sides of the limits: nothing settled, part settled, one cent short and overpaid.
    // 1199.99 of 1200 already counts as paid, and 1300 of 1200 is plain PAID without showing the
    // surplus.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0", "1200", "UNPAID|#cc0000"},
        {"500", "1200", "PARTIAL (500.00 / 1200.00)|#a65200"},
        {"1199.99", "1200", "PAID|#006600"},
        {"1300", "1200", "PAID|#006600"},
    };
    for (const auto& [settled, total, expected] : cases) {
        // Text and colour are joined with a bar so that one comparison covers the pair.
        const auto [text, colour] = mdlTicketInvoicePrintData::PaidStatus(money(settled), money(total));
        EXPECT_EQ(text + "|" + colour, expected) << settled;
    }
}

TEST_F(TicketPrintDataTest, ARefundVoucherPrintsTheRefundOrTheInvoiceNotYetRefunded)
{
    // Before any refund the voucher can still be printed: it takes today's date, a zero amount and
    // no method, and shows the invoice's own status. Amounts here have a thousands separator,
    // unlike those on the invoice.
    const int id = AddInvoice();
    const PrintData open = mdlTicketRefundPrintData::BuildTicketRefundPrintData(id);
    EXPECT_EQ(open.Keys(), mdlPrintKeys::Find("REFUND")->data);
    ExpectValues(open, {{"REFUND_DATE", TodayText()},
                        {"REFUND_AMOUNT", "0.00"},
                        {"PAYMENT_METHOD", ""},
                        {"STATUS", "POSTED"},
                        {"ORIGINAL_AMOUNT", "1,450.00"}});

    // The refund is kept on the invoice row itself, so an update is enough to turn the open
    // voucher into a finished one. The amount is printed as stored and not held to the invoice
    // total of 1450.
    Exec("UPDATE tbl_TicketInvoice SET Status = 'REFUNDED', RefundedAmount = 12500, RefundedDate = '2025-04-02', "
         "RefundPaymentMethodID = ?, RefundReferenceNo = 'RF-1', RefundReason = 'FLIGHT CANCELLED BY AIRLINE' "
         "WHERE InvoiceID = ?",
         {bank, id});
    // Some values appear under two keys, such as REFUND_AMOUNT and AMOUNT, because templates may
    // use either. The voucher number is 'RF-' before the invoice number and has nothing to do with
    // the reference 'RF-1'.
    ExpectValues(mdlTicketRefundPrintData::BuildTicketRefundPrintData(id),
                 {{"INVOICE_NO", "TKT-00007"},
                  {"INVOICE_DATE", "05-Mar-2025"},
                  {"REFUND_DATE", "02-Apr-2025"},
                  {"REFUND_AMOUNT", "12,500.00"},
                  {"AMOUNT", "12,500.00"},
                  {"REFERENCE_NO", "RF-1"},
                  {"STATUS", "REFUNDED"},
                  {"PARTY_NAME", "ACME & Sons"},
                  {"PARTY_EMAIL", "acme@example.org"},
                  {"BRANCH_NAME", "MAIN BRANCH"},
                  {"BRANCH_ADDRESS", "STREET 1"},
                  {"PAYMENT_METHOD", "BANK & CO"},
                  {"REFUND_MODE", "BANK & CO"},
                  {"VOUCHER_NO", "RF-TKT-00007"},
                  {"REASON", "FLIGHT CANCELLED BY AIRLINE"}});
}

TEST_F(TicketPrintDataTest, ACreditNotePrintsItsAmountsInvoiceAndExpiry)
{
    const int invoice = AddInvoice();
    // Invoice and expiry are the parts that vary, and either may be NULL. The fixed amounts agree
    // with each other: 12500 less 2500 used leaves 10000.
    const auto addNote = [this](const QVariant& invoiceId, const QVariant& expiry) {
        return Insert("INSERT INTO tbl_CreditNote (TenantID, BranchID, CreditNoteNo, IssueDate, CustomerPartyID, "
                      "OriginalInvoiceID, Amount, UsedAmount, BalanceAmount, Status, Reason, ExpiryDate) "
                      "VALUES (?, ?, 'CN-1', '2025-03-07', ?, ?, 12500, 2500, 10000, 'OPEN', 'Fare <drop>', ?)",
                      {tenant, branch, party, invoiceId, expiry}, "CreditNoteID");
    };
    const PrintData data = mdlCreditNotePrintData::BuildCreditNotePrintData(addNote(invoice, "2025-09-30"));
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("CREDIT_NOTE")->data);
    // The linked ticket invoice supplies its number under both ORIGINAL_INVOICE and INVOICE_NO,
    // and the issue date likewise fills two keys.
    ExpectValues(data, {{"CN_NO", "CN-1"},
                        {"ISSUE_DATE", "07-Mar-2025"},
                        {"CN_DATE", "07-Mar-2025"},
                        {"AMOUNT", "12,500.00"},
                        {"USED_AMOUNT", "2,500.00"},
                        {"BALANCE", "10,000.00"},
                        {"STATUS", "OPEN"},
                        {"REASON", "Fare <drop>"},
                        {"ORIGINAL_INVOICE", "TKT-00007"},
                        {"INVOICE_NO", "TKT-00007"},
                        {"EXPIRY_DATE", "30-Sep-2025"},
                        {"PARTY_PHONE", "077 123"},
                        {"CREDIT_USE", "This credit can be applied to future invoices."}});
    // A note without an expiry date says N/A, whereas one without an invoice leaves the number
    // empty.
    ExpectValues(mdlCreditNotePrintData::BuildCreditNotePrintData(addNote(QVariant(), QVariant())),
                 {{"EXPIRY_DATE", "N/A"}, {"ORIGINAL_INVOICE", ""}});

    // A sales credit note names the sales invoice it credits.
    const int sale = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, CustomerID, Status, Total) "
                            "VALUES (?, 'SINV-2026-00001', ?, 'POSTED', 19)",
                            {tenant, party}, "InvoiceID");
    // Both links are NULL at first, so the number printed below can only come from the sales
    // invoice set by the update.
    const int salesNote = addNote(QVariant(), QVariant());
    Exec("UPDATE tbl_CreditNote SET InvoiceID = ?, Status = 'ISSUED' WHERE CreditNoteID = ?", {sale, salesNote});
    // The sales invoice number fills the same two keys as a ticket invoice would. The sentence on
    // use changes with it: this credit is already set against an invoice and is no longer offered
    // for future ones.
    ExpectValues(mdlCreditNotePrintData::BuildCreditNotePrintData(salesNote),
                 {{"INVOICE_NO", "SINV-2026-00001"},
                  {"ORIGINAL_INVOICE", "SINV-2026-00001"},
                  {"STATUS", "ISSUED"},
                  {"CREDIT_USE", "This credit was set against invoice SINV-2026-00001."}});
}

TEST_F(TicketPrintDataTest, ASupplierPaymentPrintsOneRowPerPaidTicket)
{
    // The ticket line is marked as deleted, yet its details must still print, since the payment
    // for it was made.
    const int item = AddItem(AddInvoice(), "TICKET", 1, "CMB-DXB", QVariant(), "950", "0", 1);
    // A NULL status is passed for the main payment, and the voucher is expected to print it as
    // COMPLETED.
    const auto addPayment = [this](const QVariant& status) {
        return Insert("INSERT INTO tbl_SupplierTicketPayment (TenantID, BranchID, PaymentNo, PaymentDate, "
                      "SupplierPartyID, PaymentMethodID, ReferenceNo, TotalAmount, Notes, Status) "
                      "VALUES (?, ?, 'SP-1', '2025-03-09', ?, ?, 'TT-4', 850, 'March <batch>', ?)",
                      {tenant, branch, party, bank, status}, "PaymentID");
    };
    const int id = addPayment(QVariant());
    // The second row points to a ticket ID that does not exist. Its row must stay, with blank
    // details and its amount, or the printed rows would add up to 800 and not to the 850 paid.
    for (const auto& [ticket, amount] : {std::pair<int, const char*>{item, "800"}, {item + 1000, "50"}})
        Exec("INSERT INTO tbl_SupplierTicketPaymentItem (PaymentID, TenantID, TicketItemID, Amount) VALUES (?, ?, ?, ?)",
             {id, tenant, ticket, amount});

    const PrintData data = mdlSupplierTicketPaymentPrintData::BuildSupplierTicketPaymentPrintData(id);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("SUPPLIER_PAYMENT")->data);
    // The notes keep their angle brackets as a single value, while the passenger inside ITEM_ROWS
    // is escaped because that key is finished markup.
    ExpectValues(data, {{"PAYMENT_NO", "SP-1"},
                        {"VOUCHER_NO", "SP-1"},
                        {"PAYMENT_DATE", "09-Mar-2025"},
                        {"PAY_DATE", "09-Mar-2025"},
                        {"AMOUNT", "850.00"},
                        {"NOTES", "March <batch>"},
                        {"REFERENCE_NO", "TT-4"},
                        {"STATUS", "COMPLETED"},
                        {"PAYMENT_METHOD", "BANK & CO"},
                        {"SUPPLIER_NAME", "ACME & Sons"},
                        {"SUPPLIER_ADDRESS", "1 <Main> St"},
                        {"BRANCH_NAME", "MAIN BRANCH"},
                        {"ITEM_ROWS", "<tr><td>176123</td><td>Mr &lt;A&gt;</td><td>CMB-DXB</td>"
                                      "<td class='amount'>800.00</td></tr>"
                                      "<tr><td></td><td></td><td></td><td class='amount'>50.00</td></tr>"}});
    // The second payment has no items of its own, so its rows must be empty even though the first
    // payment's items are in the same table.
    EXPECT_EQ(mdlSupplierTicketPaymentPrintData::BuildSupplierTicketPaymentPrintData(addPayment("VOID"))
                  .Value("ITEM_ROWS"),
              "");
}

TEST_F(TicketPrintDataTest, ASettlementReceiptSumsTheSettlementsAndTakesTheLastEnteredMethod)
{
    const int id = AddInvoice();
    const int cheque = AddMethod("CHEQUE");
    // Entry order and date order differ on purpose: the settlement dated 20 March is entered
    // second and the one of 15 March last. This separates values taken by date from values taken
    // by entry.
    Settle(id, "100", "2025-03-10 08:00:00", "REF-9", bank);
    Settle(id, "200", "2025-03-20 16:00:00", "REF-10", bank);
    Settle(id, "300", "2025-03-15 08:00:00", "", cheque);

    const PrintData data = mdlSettlementPrintData::BuildSettlementPrintData(id);
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("SETTLEMENT")->data);
    // The amount is 100 + 200 + 300. The latest date, 20 March, gives the receipt date and the end
    // of the receipt number, but the method is that of the last entry, CHEQUE. The reference is
    // REF-9, neither the blank of the last entry nor the REF-10 of the latest date.
    ExpectValues(data, {{"INVOICE_NO", "TKT-00007"},
                        {"INVOICE_AMOUNT", "1,450.00"},
                        {"RECEIPT_NO", QStringLiteral("RCT/%1/20250320").arg(id)},
                        {"RECEIPT_DATE", "20-Mar-2025"},
                        {"SETTLEMENT_DATE", "20-Mar-2025"},
                        {"AMOUNT", "600.00"},
                        {"REFERENCE_NO", "REF-9"},
                        {"PAYMENT_METHOD", "CHEQUE"},
                        {"NOTES", ""},
                        {"PARTY_ADDRESS", "1 <Main> St"}});

    // With no settlement the receipt falls back to today's date, a zero amount and Cash as its
    // method.
    const int unpaid = AddInvoice();
    ExpectValues(mdlSettlementPrintData::BuildSettlementPrintData(unpaid),
                 {{"RECEIPT_NO", QStringLiteral("RCT/%1/").arg(unpaid) + QDate::currentDate().toString("yyyyMMdd")},
                  {"AMOUNT", "0.00"},
                  {"PAYMENT_METHOD", "Cash"}});
}

TEST_F(TicketPrintDataTest, AnotherTenantsOrAnUnknownRecordPrintsNothing)
{
    // These records do exist, but under the next tenant number, so a builder that looked them up
    // by ID alone would find and print them.
    const int foreignInvoice = AddInvoice(tenant + 1);
    const int foreignNote = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo) VALUES (?, 'CN-X')",
                                   {tenant + 1}, "CreditNoteID");
    const int foreignPayment = Insert("INSERT INTO tbl_SupplierTicketPayment (TenantID, PaymentNo) VALUES (?, 'SP-X')",
                                      {tenant + 1}, "PaymentID");
    // The common signature lets one loop try all the builders. The invoice builder also takes the
    // settled amount, so a lambda supplies a zero for it.
    const std::pair<std::function<PrintData(int)>, int> builders[] = {
        {[](int id) { return mdlTicketInvoicePrintData::BuildTicketInvoicePrintData(id, Currency()); }, foreignInvoice},
        {mdlTicketRefundPrintData::BuildTicketRefundPrintData, foreignInvoice},
        {mdlSettlementPrintData::BuildSettlementPrintData, foreignInvoice},
        {mdlCreditNotePrintData::BuildCreditNotePrintData, foreignNote},
        {mdlSupplierTicketPaymentPrintData::BuildSupplierTicketPaymentPrintData, foreignPayment},
    };
    // Each builder is tried on the other tenant's record and then on an ID with no record. Both
    // must give completely empty data, so a caller cannot tell the two cases apart.
    for (const auto& [build, id] : builders) {
        EXPECT_TRUE(build(id).IsEmpty()) << id;
        EXPECT_TRUE(build(id + 1000).IsEmpty()) << id;
    }
    // The builders report a missing record through the empty result alone and show no message to
    // the user.
    EXPECT_TRUE(msgs.texts.isEmpty());
}
