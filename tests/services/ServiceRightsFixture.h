/*
 * Seeds one tenant with a row for each kind of record the services act on, and offers a way to
 * take a reading of the database before and after a refused call. SetUp saves a real receipt while
 * it still holds the right, drops the rights, then adds the other rows, mostly by plain SQL, and
 * keeps their ids in the public fields. A case passes those ids to a service, turns the outcome
 * into text with Shown or Handed, and compares two results of Written to see that nothing moved.
 * The cart in mdlPOS is global, so DiscountedWatch overwrites it and TearDown empties it.
 */
#pragma once
#include "ReceiptsFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlReceipt.h"
#include "services/mdlNumbering.h"
#include <QStringList>

// A staff user whose role holds no right calls each service its screen calls: every one
// refuses with its own text and writes nothing.
class ServiceRightsTest : public ReceiptsTest {
protected:
    // The order matters twice: the receipt needs RECEIPT_ADD, so it is saved before RevokeAll, and
    // rows that point at others come after them, such as street after area, asset after member and
    // family, and shift after terminal. A new row that refers to an id must go below the line that
    // sets it, or it is stored with 0.
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        Grant({"RECEIPT_ADD"});
        receipt = mdlReceipt::SaveReceipt({.date = QDateTime(QDate(2025, 2, 3), QTime(0, 0)), .partyId = party},
                                          {Line(cash, 100)});
        // A fatal assert here ends SetUp and gtest skips the test body, so no case runs against a
        // receipt id of 0.
        ASSERT_GT(receipt, 0);
        RevokeAll();
        // This group stays without accounts because SPARE HEAD gets a group of its own below. A
        // case can then aim at an empty group and at an account in turn without one depending on
        // the other.
        spareGroup = AddGroup(QStringLiteral("EMPTY GROUP"));
        spareHead = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, IsActive) "
                           "VALUES (?, ?, 'SPARE HEAD', 1)",
                           {tenant, AddGroup(QStringLiteral("SPARE GROUP"))}, "AccountHeadID");
        voucher = Insert("INSERT INTO tbl_Voucher (TenantID, BranchID, VoucherNo, VoucherType, TotalAmount, Status, "
                         "IsCancelled) VALUES (?, ?, 'JV-00009', 'JOURNAL', 5, 'POSTED', 0)",
                         {tenant, branch}, "VoucherID");
        // IsDefault starts at 0 so that making this template the default would raise the IsDefault
        // = 1 count in Written.
        printTemplate = Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, IsDefault, "
                               "IsActive) VALUES (?, 'RECEIPT A4', 'RECEIPT', 'A4', 0, 1)",
                               {tenant}, "TemplateID");
        // Two families are needed for a move between them: the member starts in the first, and the
        // second is a valid target.
        family = AddFamily(QStringLiteral("F-1"));
        otherFamily = AddFamily(QStringLiteral("F-2"));
        // The photo name gives MIN(PhotoPath) in Written a value to lose or change.
        member = Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, IsActive, PhotoPath) "
                        "VALUES (?, 'AMINA', 1, 'member_1.png')",
                        {family}, "MemberID");
        // The rights are already revoked at this point, and the assert after the call still
        // expects an id. Registering a cheque through this function is therefore expected to work
        // without a right; if it ever starts to refuse, SetUp fails rather than the cases.
        cheque = mdlCheque::RegisterCheque({.chequeType = mdlCheque::kReceivable,
                                            .chequeNo = QStringLiteral("123456"),
                                            .chequeDate = QDate(2025, 5, 2),
                                            .bankName = QStringLiteral("City Bank"),
                                            .partyId = party,
                                            .amount = Currency::FromUnits(1000),
                                            .sourceType = QStringLiteral("RECEIPT"),
                                            .sourceId = receipt});
        ASSERT_GT(cheque, 0);
        currency = Insert("INSERT INTO tbl_Currency (TenantID, CurrencyCode, CurrencyName) VALUES (?, 'USD', 'US Dollar')",
                          {tenant}, "CurrencyID");
        area = Insert("INSERT INTO tbl_VC_Area (TenantID, AreaName, IsActive) VALUES (?, 'NORTH', 1)", {tenant}, "AreaID");
        street = Insert("INSERT INTO tbl_VC_Street (TenantID, AreaID, StreetName, IsActive) VALUES (?, ?, 'MAIN', 1)",
                        {tenant, area}, "StreetID");
        asset = Insert("INSERT INTO tbl_VC_MemberAsset (TenantID, MemberID, FamilyID, AssetCategory, AssetName) "
                       "VALUES (?, ?, ?, 'LAND', 'PADDY FIELD')",
                       {tenant, member, family}, "AssetID");
        terminal = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, IsActive) "
                          "VALUES (?, ?, 'T1', 'TILL', 1)",
                          {tenant, branch}, "TerminalID");
        heldBill = Insert("INSERT INTO tbl_POSHoldBill (TenantID, TerminalID, BillCode, BillData) "
                          "VALUES (?, ?, 'HOLD-1', '')",
                          {tenant, terminal}, "HoldBillID");
        attachment = Insert("INSERT INTO tbl_Attachment (TenantID, RefType, RefID, FileName, FilePath) "
                            "VALUES (?, 'VC_FAMILY', ?, 'NIC.pdf', '')",
                            {tenant, family}, "AttachmentID");
        // LastNumber starts at 12, so drawing one number from this series makes it 13 and moves
        // SUM(LastNumber) in Written by one, even though the row count stays the same.
        series = Insert("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, "
                        "IsActive) VALUES (?, ?, 'RECEIPT', 'RCT', 12, 5, 1, 1)",
                        {tenant, branch}, "SeriesID");
        // The shift belongs to the fixture's own user and is OPEN, so closing it would alter
        // MIN(Status) while the count of shifts stays put.
        shift = Insert("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, CashierUserID, OpenedDate, "
                       "OpeningCash, Status) VALUES (?, ?, ?, ?, ?, 200, 'OPEN')",
                       {tenant, branch, terminal, user, db::NowText()}, "ShiftID");
        secondBranch = AddBranch(QStringLiteral("SECOND"));
        product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, IsActive) "
                         "VALUES (?, 'P1', 'RICE', 10, 1)",
                         {tenant}, "ProductID");
        charge = Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, AmountDue, Status) "
                        "VALUES (?, ?, 2025, 1, 500, 'PENDING')",
                        {tenant, family}, "ScheduleID");
        portalLogin = Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, IsActive) "
                             "VALUES (?, ?, 'acme-login', 'x', 1)",
                             {tenant, party}, "PartyUserID");
        creditLimit = Insert("INSERT INTO tbl_CustomField (TenantID, ModuleKey, FormName, FieldKey, FieldLabel, FieldType, "
                             "IsRequired, IsActive, SortOrder) VALUES (?, '', 'PARTY', 'CREDIT_LIMIT', 'Credit Limit', "
                             "'NUMBER', 0, 1, 1)",
                             {tenant}, "FieldID");
        // The value is stored against the party, which lets Written notice an edit through
        // MIN(FieldValue). The returned id is not kept, since the party and the field id are
        // enough to find the row.
        Insert("INSERT INTO tbl_CustomFieldValue (TenantID, FieldID, RefType, RefID, FieldValue) "
               "VALUES (?, ?, 'PARTY', ?, '500')",
               {tenant, creditLimit, party}, "ValueID");
        quotation = AddDraft("QT-1", "QUOTATION");
        invoice = AddDraft("INV-1", "TAX");
        mdlNumbering::EnsureV533Schema();
    }

    // Both documents go through here with the status DRAFT and differ in number and type. Written
    // reads MIN(Status) || MAX(Status): two drafts give DRAFTDRAFT, and turning one of them into
    // POSTED would give DRAFTPOSTED, so a change to either shows.
    int AddDraft(const char* number, const char* type)
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, Status, "
                      "SubTotal, Total, GrandTotal) VALUES (?, ?, ?, ?, ?, 'DRAFT', 10, 10, 10)",
                      {tenant, branch, number, type, party}, "InvoiceID");
    }

    void TearDown() override
    {
        // The cart outlives the fixture object, so a line left by DiscountedWatch would otherwise
        // still be there for the next test.
        mdlPOS::ClearCart();
        ReceiptsTest::TearDown();
    }

    int AddGroup(const QString& name)
    {
        return Insert("INSERT INTO tbl_AccountGroup (TenantID, GroupName, MainType, GroupType, IsActive) "
                      "VALUES (?, ?, 'EXPENSE', 'EXPENSE', 1)",
                      {tenant, name}, "AccountGroupID");
    }
    int AddFamily(const QString& token)
    {
        return Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status) VALUES (?, ?, ?, 'ACTIVE')",
                      {tenant, token, QStringLiteral("FAMILY ") + token}, "FamilyID");
    }

public: // the cases of the table drive the fixture too
    // What the tables these services write hold, over every tenant.
    static QStringList Written()
    {
        // Counts show rows added or deleted; the sums and minimums are there for edits that leave
        // the count alone. Moving the member to the other family, for example, keeps COUNT(*) but
        // changes SUM(FamilyID). The audit log is counted too, so a refusal that left an audit row
        // would show. A service that writes to a table not listed here needs a new entry, or its
        // writes go unnoticed.
        static const char* const checks[] = {
            "SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail",
            "SELECT COUNT(*) FROM tbl_Payment", "SELECT SUM(TotalAmount) FROM tbl_Receipt",
            "SELECT COUNT(*) FROM tbl_Voucher", "SELECT COUNT(*) FROM tbl_Voucher WHERE IsCancelled = 1",
            "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_PeriodLock", "SELECT COUNT(*) FROM tbl_Cheque",
            "SELECT COUNT(*) FROM tbl_SystemSettings", "SELECT COUNT(*) FROM tbl_AccountHead",
            "SELECT COUNT(*) FROM tbl_AccountGroup", "SELECT COUNT(*) FROM tbl_PrintTemplate",
            "SELECT COUNT(*) FROM tbl_PrintTemplate WHERE IsDefault = 1",
            "SELECT COUNT(*) FROM tbl_VC_Family WHERE COALESCE(IsCancelled, 0) = 0",
            "SELECT COUNT(*) FROM tbl_VC_Member WHERE IsActive = 1", "SELECT SUM(FamilyID) FROM tbl_VC_Member",
            "SELECT COUNT(*) FROM tbl_POSTransaction", "SELECT COUNT(*) FROM tbl_PartyRequest",
            "SELECT MIN(PartyName) FROM tbl_Party", "SELECT COUNT(*) FROM tbl_AuditLog",
            "SELECT MIN(Status) FROM tbl_Cheque", "SELECT COUNT(*) FROM tbl_Currency",
            "SELECT COUNT(*) FROM tbl_VC_Area WHERE IsActive = 1", "SELECT COUNT(*) FROM tbl_VC_Street WHERE IsActive = 1",
            "SELECT COUNT(*) FROM tbl_VC_MemberAsset", "SELECT MIN(Status) FROM tbl_VC_Family",
            "SELECT COUNT(*) FROM tbl_VC_MemberAsset WHERE IsActive = 1", "SELECT COUNT(*) FROM tbl_POSHoldBill",
            "SELECT MIN(Status) FROM tbl_POSTerminal", "SELECT COUNT(*) FROM tbl_Attachment",
            "SELECT COUNT(*) FROM tbl_NumberSeries", "SELECT SUM(LastNumber) FROM tbl_NumberSeries",
            "SELECT MIN(Prefix) FROM tbl_NumberSeries", "SELECT COUNT(*) FROM tbl_POSShift",
            "SELECT MIN(Status) FROM tbl_POSShift", "SELECT COUNT(*) FROM tbl_POSCashFlow",
            "SELECT MIN(PhotoPath) FROM tbl_VC_Member", "SELECT COUNT(*) FROM tbl_VC_CollectionConfig",
            "SELECT COUNT(*) FROM tbl_UserBranch", "SELECT COUNT(*) FROM tbl_PaymentMethod",
            "SELECT SUM(AccountHeadID) FROM tbl_PaymentMethod", "SELECT COUNT(*) FROM tbl_StockLedger",
            "SELECT MIN(Status) FROM tbl_VC_ChargeSchedule", "SELECT COUNT(*) FROM tbl_Party",
            "SELECT MIN(Status) || MAX(Status) FROM tbl_SalesInvoice", "SELECT COUNT(*) FROM tbl_NumberingPolicy",
            "SELECT COUNT(*) FROM tbl_FXRate", "SELECT COUNT(*) FROM tbl_POSTerminal",
            "SELECT MIN(TerminalName) FROM tbl_POSTerminal", "SELECT COUNT(*) FROM tbl_POSTerminalReport",
            "SELECT COUNT(*) FROM tbl_Barcode", "SELECT COUNT(*) FROM tbl_VC_ChargeSchedule",
            "SELECT COUNT(*) FROM tbl_VC_Member", "SELECT SUM(COALESCE(IsHead, 0)) FROM tbl_VC_Member",
            "SELECT MIN(AreaName) FROM tbl_VC_Area", "SELECT COUNT(*) FROM tbl_VC_Street",
            "SELECT COUNT(*) FROM tbl_VC_LifeEvent", "SELECT COUNT(*) FROM tbl_PartyUser",
            "SELECT SUM(COALESCE(IsWidow, 0)) FROM tbl_VC_Member", "SELECT COUNT(*) FROM tbl_ServiceType",
            "SELECT COUNT(*) FROM tbl_VehicleType", "SELECT MIN(FieldValue) FROM tbl_CustomFieldValue",
            "SELECT COUNT(*) FROM tbl_LoyaltyTransaction", "SELECT SUM(COALESCE(LoyaltyPoints, 0)) FROM tbl_Party",
            "SELECT COUNT(*) FROM tbl_CreditNote", "SELECT COUNT(*) FROM tbl_CustomerPricing"};
        // Values keep the order of the checks, so the position of a difference between two
        // readings points to the query behind it. A SUM or MIN over no rows is NULL in SQL and not
        // 0, unlike COUNT.
        QStringList values;
        for (const char* sql : checks)
            values << ExecScalar(QString::fromLatin1(sql)).toString();
        return values;
    }

    // A refusal shown in a box, or handed back: either way its text.
    QString Shown(bool done) const { return done ? QStringLiteral("(done)") : msgs.texts.join(u'\n'); }
    // For services that return their message instead of showing it. "(done)" stands in for success
    // whatever the message says, so a call that went through cannot be mistaken for one that
    // refused.
    static QString Handed(bool done, const QString& message) { return done ? QStringLiteral("(done)") : message; }

    // Replaces the whole cart with one line, so index 0 is sure to be the watch. The discount is
    // set on the line in the cart, before the recalculation of that index; a discount set
    // afterwards would not be part of it. One piece at 1000 with 95 percent off comes to 50.
    static void DiscountedWatch()
    {
        POSCartLine line;
        line.ProductName = QStringLiteral("WATCH");
        line.Quantity = 1;
        line.UnitPrice = Currency::FromUnits(1000);
        mdlPOS::gPOSCart = {line};
        mdlPOS::gPOSCart[0].DiscountPercent = 95;
        mdlPOS::RecalcCartLine(0);
    }

    // Ids start at 0 and are filled in by SetUp. They are public so that code outside the class,
    // such as the functions in a table of cases, can reach them through a fixture reference.
    int receipt = 0, spareHead = 0, spareGroup = 0, voucher = 0, printTemplate = 0, family = 0, otherFamily = 0,
        member = 0, terminal = 0, heldBill = 0, cheque = 0, currency = 0, area = 0, street = 0, asset = 0, attachment = 0,
        series = 0, shift = 0, secondBranch = 0, product = 0, charge = 0, quotation = 0, invoice = 0, portalLogin = 0, creditLimit = 0;
};
