/*
 * Checks the name and value list that BuildNotificationPlaceholders returns, both for action keys
 * and for record kinds. SetUp stores linked records of one tenant, plus a party, receipt and user
 * of a second tenant, and keeps their ids in fields that the tests pass as the record id. A list
 * opens with five common entries, so the RecordEntries helpers drop those and the case tables
 * compare the rest as "Name=value" text in exact order. A case that expects nothing therefore
 * still gets the five common entries. The last test fills a list by hand to check its upper limit.
 */
#include "NotifyDispatchFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotifyPlaceholders.h"
#include <QRegularExpression>

namespace {

using mdlNotifyPlaceholders::BuildNotificationPlaceholders;

// Records of every family for the fixture's party (phones, e-mail, a credit balance of
// 200), and one receipt and party of another tenant.
class NotifyPlaceholderTest : public NotifyDispatchTest {
protected:
    void SetUp() override
    {
        // Must run first: the tenant, branch, party and account ids used by the inserts below are
        // inherited from the base fixture.
        NotifyDispatchTest::SetUp();
        SetPartyContacts(party, QStringLiteral("0771, 0772"), QStringLiteral("acme@example.com"));
        // A credit of 200 with no debit gives 0 - 200, which the cases expect as
        // "Balance=-200.00": money held for the party shows as negative.
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, AccountHeadID, Debit, Credit, RefType, RefID) "
             "VALUES (?, ?, ?, 0, 200, 'TEST', 1)",
             {tenant, branch, partyHead});
        // The doubled quote is SQL's escape for one apostrophe, so the stored remark is O'NEIL.
        // The amount has one decimal so that the expected "1234.50" proves two are written.
        receipt = Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, PartyID, TotalAmount, Remarks) "
                         "VALUES (?, 'R-1', ?, 1234.5, 'O''NEIL')",
                         {tenant, party}, "ReceiptID");
        Exec("INSERT INTO tbl_ReceiptDetail (ReceiptID, PaymentMethodID, Amount, ReferenceNo) VALUES (?, ?, 1234.5, "
             "'REF-9')",
             {receipt, cash});
        // Names no party, amount or remark. The cases use it to check that absent values give
        // empty text or 0.00 while their entries stay in the list.
        bareReceipt = Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo) VALUES (?, 'R-2')", {tenant}, "ReceiptID");
        payment = Insert("INSERT INTO tbl_Payment (TenantID, PaymentNo, PartyID, TotalAmount) VALUES (?, 'P-1', ?, 20)",
                         {tenant, party}, "PaymentID");
        request = Insert("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, Subject, Priority, "
                         "ResolutionNotes) VALUES (?, ?, 'TICKETING', 'Visa', 'HIGH', 'No seats')",
                         {tenant, party}, "RequestID");
        partyUser = Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username) VALUES (?, ?, 'acme.portal')",
                           {tenant, party}, "PartyUserID");
        // The two amounts differ on purpose: TICKET_CREATED must show 500.00 and TICKET_REFUNDED
        // 120.00, so reading the wrong column fails.
        invoice = Insert("INSERT INTO tbl_TicketInvoice (TenantID, DocumentNo, CustomerPartyID, TotalSelling, "
                         "RefundedAmount) VALUES (?, 'TI-1', ?, 500, 120)",
                         {tenant, party}, "InvoiceID");
        // The hotel row goes in before the ticket row. The expected PaxName is MR SMITH, so taking
        // simply the first item of the invoice would fail.
        Exec("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, PaxName, Sector) "
             "VALUES (?, ?, 'HOTEL', 'HOTEL GUEST', ''), (?, ?, 'TICKET', 'MR SMITH', 'CMB-DXB')",
             {invoice, tenant, invoice, tenant});
        // Has a phone but no e-mail and no ledger row here, hence the "Email=" and "Balance=0.00"
        // expected for the memo below.
        supplier = Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone, IsSupplier) VALUES (?, 'SKY AIR', "
                          "'0119', 1)",
                          {tenant}, "PartyID");
        memo = Insert("INSERT INTO tbl_TicketADM (TenantID, ADMType, RefNumber, Amount, SupplierPartyID, Reason) "
                      "VALUES (?, 'ADM', 'ADM-77', 75, ?, 'Fare')",
                      {tenant, supplier}, "ADMID");
        commission = Insert("INSERT INTO tbl_Commission (TenantID, PartyID, SourceType, SourceRefNo, "
                            "CommissionAmount) VALUES (?, ?, 'TICKET', 'TI-1', 12.5)",
                            {tenant, party}, "CommissionID");
        // These records really exist, so an empty result for their ids comes from the tenant check
        // and not from an id that matches nothing.
        const int other = AddTenant("OTHER");
        otherParty = Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone) VALUES (?, 'THEIRS', '0999')", {other},
                            "PartyID");
        otherReceipt = Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, PartyID, TotalAmount) "
                              "VALUES (?, 'X-1', ?, 5)",
                              {other, otherParty}, "ReceiptID");
        otherUser = AddUser(QStringLiteral("STRANGER"), role, other);
    }

    // "Name=value" of every entry after the five common ones.
    static QStringList RecordEntries(const char* key, int refId)
    {
        return AfterCommon(BuildNotificationPlaceholders(QString::fromLatin1(key), refId));
    }
    // The same view for callers that know the record's kind and have no action key.
    static QStringList RecordEntries(mdlNotifyReference::RefKind kind, int refId)
    {
        return AfterCommon(BuildNotificationPlaceholders(kind, refId));
    }
    static QStringList AfterCommon(const mdlNotifyPlaceholders::PlaceholderList& list)
    {
        QStringList entries;
        // Starts at index 5, just past the common entries. A list of exactly five gives an empty
        // result, which is what {} stands for in the case tables.
        for (qsizetype i = 5; i < list.size(); ++i)
            entries << list.at(i).name + QLatin1Char('=') + list.at(i).value;
        return entries;
    }

    // Filled by SetUp. GoogleTest builds a new fixture object for each test, so no id carries over
    // from one test to the next.
    int receipt = 0, bareReceipt = 0, payment = 0, request = 0, partyUser = 0, invoice = 0, supplier = 0, memo = 0,
        commission = 0, otherParty = 0, otherReceipt = 0, otherUser = 0;
};

// These three entries stand together, in this order, in many families. The balance is left out
// because other entries may come between: a receipt has Remarks before it, a ticket PaxName and
// Sector.
const QStringList kParty{"PartyName=ACME TRADERS", "Phone=0771, 0772", "Email=acme@example.com"};

} // namespace

TEST_F(NotifyPlaceholderTest, CommonEntriesDescribeTheMomentAndTheSender)
{
    // A key without an underscore has no family, so the receipt id, though valid, adds nothing and
    // only the common entries remain.
    const auto list = BuildNotificationPlaceholders(QStringLiteral("NOUNDERSCORE"), receipt);
    // ASSERT rather than EXPECT: the indexed reads below would run past the end of a shorter list.
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.at(0).name, "Date");
    // The clock moves between runs, so only the shape is checked: "05-Jan-2025" passes, "5-1-2025"
    // does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-[A-Z][a-z]{2}-\\d{4}$")).match(list.at(0).value).hasMatch())
        << list.at(0).value.toStdString();
    EXPECT_EQ(list.at(1).name, "Time");
    // Two-digit hours up to 12 with AM or PM: "01:05 PM" passes, "13:05" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(0\\d|1[0-2]):\\d\\d (AM|PM)$")).match(list.at(1).value).hasMatch())
        << list.at(1).value.toStdString();
    EXPECT_EQ(list.at(2).name + "=" + list.at(2).value, "UserName=BOSS");
    EXPECT_EQ(list.at(3).name + "=" + list.at(3).value, "BranchName=MAIN BRANCH");
    EXPECT_EQ(list.at(4).name + "=" + list.at(4).value, "TenantName=ADMIN1");
}

TEST_F(NotifyPlaceholderTest, EachFamilyAddsTheValuesOfItsRecordWithinTheTenant)
{
    // Shared by three cases below, since the key in small letters and PARTY_PAYMENT_RECEIVED must
    // give exactly what RECEIPT_CREATE gives.
    const QStringList receiptEntries = QStringList{"ReceiptNo=R-1", "Amount=1234.50"} + kParty
        + QStringList{"Remarks=O'NEIL", "Balance=-200.00", "Method=CASH", "Reference=REF-9",
                      "NextStep=Receipt R-1 has been created."};
    // Some values don't map one to one to a column. A request's ResolutionNotes fills both Notes
    // and Reason, a ticket's number both DocNo and InvoiceNo, and a booking number is expected
    // from the id alone: 42 gives BKG-42.
    const struct {
        const char* key;
        // Which table the id belongs to depends on the whole key, not just its first word:
        // PARTY_CREATE takes a party, PARTY_PAYMENT_RECEIVED a receipt, PARTY_REQUEST_REJECTED a
        // request and PARTY_REGISTERED a portal login.
        int refId;
        // Compared as a whole list, so a missing, extra or moved entry fails as much as a wrong
        // value.
        QStringList expected;
    } cases[] = {
        {"RECEIPT_CREATE", receipt, receiptEntries},
        {"receipt_create", receipt, receiptEntries}, // the family ignores letter case
        {"RECEIPT_CREATE", otherReceipt, {}},        // another tenant's receipt names nothing
        {"RECEIPT_CANCEL", bareReceipt,
         {"ReceiptNo=R-2", "Amount=0.00", "PartyName=", "Phone=", "Email=", "Remarks=", "Balance=0.00", "Method=",
          "Reference=", "NextStep=Receipt R-2 has been created."}},
        {"PAYMENT_CANCEL", payment,
         QStringList{"PaymentNo=P-1", "Amount=20.00"} + kParty + QStringList{"Remarks=", "Balance=-200.00"}},
        {"PARTY_CREATE", party, kParty + QStringList{"Balance=-200.00"}},
        {"PARTY_CREATE", otherParty, {}},
        {"PARTY_PAYMENT_RECEIVED", receipt, receiptEntries},
        {"PARTY_REQUEST_REJECTED", request,
         kParty
             + QStringList{"Subject=Visa", "Priority=HIGH", "Module=TICKETING", "Notes=No seats", "Reason=No seats",
                           "Balance=-200.00"}},
        {"PARTY_REGISTERED", partyUser, kParty + QStringList{"Username=acme.portal", "Balance=-200.00"}},
        {"TICKET_CREATED", invoice,
         QStringList{"DocNo=TI-1", "InvoiceNo=TI-1", "Amount=500.00"} + kParty
             + QStringList{"PaxName=MR SMITH", "Sector=CMB-DXB", "Balance=-200.00"}},
        {"TICKET_REFUNDED", invoice,
         QStringList{"DocNo=TI-1", "InvoiceNo=TI-1", "Amount=120.00"} + kParty + QStringList{"Balance=-200.00"}},
        {"ADM_RAISED", memo,
         {"DocNo=ADM-77", "ADMNo=ADM-77", "Amount=75.00", "PartyName=SKY AIR", "Phone=0119", "Email=",
          "Supplier=SKY AIR", "Reason=Fare", "Balance=0.00"}},
        {"COMMISSION_EARNED", commission,
         QStringList{"Amount=12.50", "Source=TI-1"} + kParty + QStringList{"Balance=-200.00"}},
        {"COMMISSION_PAID", 0, {}},
        {"BOOKING_CONFIRM", 42, {"BookingNo=BKG-42"}},
        {"NOUNDERSCORE", party, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordEntries(c.key, c.refId), c.expected) << c.key << " " << c.refId;
}

TEST_F(NotifyPlaceholderTest, ARecordRaisedByItsKindGivesItsOwnValues)
{
    using mdlNotifyReference::RefKind;
    const int awaiting = Insert("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, Amount, PaymentMethod, "
                                "GatewayName, Status, ReferenceNo, Notes) VALUES (?, ?, 75, 'BANK_TRANSFER', "
                                "'PARTY_PORTAL', 'PENDING_VERIFICATION', 'VG-1', 'June')",
                                {tenant, party}, "TransactionID");
    // Same tenant and party as the row above but another GatewayName; as a portal payment it must
    // add no entries.
    const int foreignGateway = Insert("INSERT INTO tbl_PaymentTransaction (TenantID, PartyID, Amount, GatewayName) "
                                      "VALUES (?, ?, 5, 'CARD_GATEWAY')",
                                      {tenant, party}, "TransactionID");
    const int product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, ReorderLevel) "
                               "VALUES (?, 'P1', 'PANADOL', 10)",
                               {tenant}, "ProductID");
    // Two stock rows for one product in one branch: CurrentStock is their sum, 2.5 + 1 = 3.5, and
    // is written without padding to two decimals as amounts are.
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, IsActive) VALUES (?, ?, ?, 2.5, 1), "
         "(?, ?, ?, 1, 1)",
         {tenant, branch, product, tenant, branch, product});
    // Only the outstanding balance is set, so the expected Amount of 300.00 must come from
    // BalanceAmount.
    const int sale = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, CustomerID, BalanceAmount) "
                            "VALUES (?, 'INV-9', ?, 300)",
                            {tenant, party}, "InvoiceID");
    const struct {
        const char* name;
        RefKind kind;
        int refId;
        QStringList expected;
    } cases[] = {
        {"awaiting payment", RefKind::PortalPayment, awaiting,
         QStringList{"Amount=75.00"} + kParty
             + QStringList{"Method=BANK_TRANSFER", "Reference=VG-1", "Remarks=June", "Balance=-200.00",
                           "NextStep=Please verify and create receipt."}},
        {"another gateway's row", RefKind::PortalPayment, foreignGateway, {}},
        {"product", RefKind::Product, product,
         {"ProductName=PANADOL", "ProductCode=P1", "CurrentStock=3.5", "ReorderLevel=10"}},
        {"sales invoice", RefKind::SalesInvoice, sale,
         QStringList{"InvoiceNo=INV-9", "DocNo=INV-9", "Amount=300.00"} + kParty + QStringList{"Balance=-200.00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordEntries(c.kind, c.refId), c.expected) << c.name;
}

TEST_F(NotifyPlaceholderTest, AUserActionNamesItsUser)
{
    const int clerk = AddUser(QStringLiteral("CLERK"), role);
    // UserName is the third common entry. It is read by index here because RecordEntries would
    // drop it.
    const auto name = [](int userId) {
        return BuildNotificationPlaceholders(QStringLiteral("USER_LOGIN"), userId).at(2).value;
    };
    EXPECT_EQ(name(clerk), "CLERK");
    EXPECT_EQ(name(otherUser), "BOSS"); // another tenant's user: the one signed in
    // The acting user replaces the value of the common UserName entry; no sixth entry is added.
    EXPECT_EQ(BuildNotificationPlaceholders(QStringLiteral("USER_LOGIN"), clerk).size(), 5);
}

TEST_F(NotifyPlaceholderTest, TheListStopsAtNineteenEntries)
{
    mdlNotifyPlaceholders::PlaceholderList list;
    // Tries 25 entries named "0" to "24". The first 19 stay and later ones are dropped, so the
    // last name is "18".
    for (int i = 0; i < 25; ++i)
        mdlNotifyPlaceholders::AddNotificationPlaceholder(list, QString::number(i), {});
    ASSERT_EQ(list.size(), mdlNotifyPlaceholders::kMaxPlaceholders);
    EXPECT_EQ(list.last().name, "18");
}
