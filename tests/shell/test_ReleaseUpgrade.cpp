// Databases made by older releases, with their own documents, started on by today's program.
#include "MsgBoxRecorder.h"
#include "RunOnceFixture.h"
#include "TestDatabases.h"
#include "UpgradeFixture.h"
#include "core/base/VersionOrder.h"
#include "core/base/Versions.h"
#include "fixtures/UpgradeFigures.h"
#include "shell/mdlAuth.h"
#include "shell/mdlDatabaseUpgrade.h"
#include "shell/mdlInitDB.h"
#include "SalesRows.h"
#include "inventory/mdlStockTransfer.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "pos/forms/frmPOSZReport.h"
#include "receipts/mdlMoneyDoc.h"
#include "reports/mdlInventoryReportLoaders.h"
#include "reports/mdlOlderRowsHealth.h"
#include "reports/mdlTrialBalance.h"
#include "ledger/mdlFiscalYear.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlBranchSeriesRows.h"
#include "schema/mdlCentAmountRows.h"
#include "schema/mdlKeptSumTriggers.h"
#include "schema/mdlOlderTenantRows.h"
#include "schema/mdlShiftVarianceRows.h"
#include "schema/mdlTaxPayableHeads.h"
#include "schema/mdlTransferTransitRows.h"
#include "services/mdlLedgerDay.h"
#include "sales/mdlSales.h"
#include "schema/mdlSchemaLayout.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlTicketADMList.h"
#include "ticketing/mdlTicketItem.h"
#include "villagecare/mdlVCAdvance.h"
#include "tenant/mdlSignup.h"
#include "core/db/Currency.h"
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace RunOnceFixture;
using namespace UpgradeFixture;

namespace {

// The release's figures with its "OPENING BALANCE" head's line brought into the equity head's,
// as the upgrade brings the rows together: no figure but the head's name moves.
QStringList WithOneOpeningHead(QStringList figures)
{
    const auto amount = [](const QString& text) { return Currency::FromString(QString(text).remove(u',')); };
    const qsizetype older = figures.indexOf(QRegularExpression(QStringLiteral("^head\\|OPENING BALANCE\\|.*")));
    const qsizetype equity = figures.indexOf(QRegularExpression(QStringLiteral("^head\\|Opening Balance Equity\\|.*")));
    if (older < 0 || equity < 0)
        return figures;
    const QStringList from = figures.at(older).split(u'|');
    const QStringList into = figures.at(equity).split(u'|');
    figures[equity] = QStringList{into[0], into[1], (amount(into[2]) + amount(from[2])).Format(),
                                  (amount(into[3]) + amount(from[3])).Format()}
                          .join(u'|');
    figures.removeAt(older);
    return figures;
}

// The release's figures with its earlier "Tax Payable" named apart from "Tax Payable - Sales",
// as the upgrade names it: its figures stay, its line goes where its new name sorts.
QStringList WithTaxHeadsApart(QStringList figures)
{
    const qsizetype earlier = figures.indexOf(QRegularExpression(QStringLiteral("^head\\|Tax Payable\\|.*")));
    const qsizetype sales = figures.indexOf(QRegularExpression(QStringLiteral("^head\\|Tax Payable - Sales\\|.*")));
    if (earlier < 0 || sales < 0)
        return figures;
    QStringList line = figures.takeAt(earlier).split(u'|');
    line[1] = mdlTaxPayableHeads::kApartName;
    figures.insert(figures.indexOf(QRegularExpression(QStringLiteral("^head\\|Tax Payable - Sales\\|.*"))),
                   line.join(u'|'));
    return figures;
}

// The releases of 18 and 20 December, 5.25.4, 5.25.7, 5.25.8, 5.25.9, 5.25.10 and 5.25.11, by the schema they left.
class ReleaseUpgradeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { mdlDatabaseUpgrade::SetWriterWaitLimit(1500); }
    void TearDown() override
    {
        mdlDatabaseUpgrade::SetWriterWaitLimit(0);
        for (const db::ConnectionSettings& s : made) {
            TestDatabases::Drop(s);
            QFile::remove(mdlDatabaseUpgrade::BackupPath(s.path, GetParam()));
        }
    }
    db::ConnectionSettings Load()
    {
        db::ConnectionSettings s = TestDatabases::NewDatabaseSettings();
        QString error;
        EXPECT_TRUE(LoadRelease(GetParam(), s, &error)) << error.toStdString();
        made << s;
        TestDatabases::Use(s);
        EXPECT_TRUE(gConn.Open(s, &error)) << error.toStdString();
        return s;
    }
    static bool Start()
    {
        gConn.Close();
        return mdlInitDB::InitDatabase();
    }
    // The owner of the release's shop, signed in.
    static void SignInAsOwner()
    {
        const QString tenantCode = Text("SELECT t.TenantCode FROM tbl_Tenant t JOIN tbl_User u ON u.TenantID = t.TenantID "
                                        "WHERE u.Username = 'boss.omar'");
        ASSERT_TRUE(mdlAuth::SignIn({mdlAuth::LoginType::Tenant, tenantCode, "boss.omar", "Omar#Owner9"}).ok);
    }

    QList<db::ConnectionSettings> made;
    MsgBoxRecorder msgs;
    OwnDataFolder folder;
};

} // namespace

TEST_P(ReleaseUpgradeTest, UnderAnotherWritersLockNothingChangesAndTheNextStartEqualsACleanUpgrade)
{
    const db::ConnectionSettings clean = Load();
    const db::ConnectionSettings locked = Load();
    EXPECT_EQ(SystemKey("SCHEMA_VERSION"), GetParam());
    const QString before = Dump();
    {
        OtherWriter other(locked);
        EXPECT_FALSE(Start());
    }
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].contains("another workstation is saving: close VORN there and start again"))
        << msgs.texts[0].toStdString();
    EXPECT_EQ(SystemKey("SCHEMA_VERSION"), GetParam());
    EXPECT_EQ(Dump(), before);

    msgs.Clear();
    EXPECT_TRUE(Start());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(SystemKey("SCHEMA_VERSION"), kSchemaVersion);
    const QString upgraded = Dump();
    TestDatabases::Use(clean);
    EXPECT_TRUE(Start());
    EXPECT_EQ(Dump(), upgraded);

    // A second start writes nothing.
    std::vector<db::TracedStatement> statements;
    gConn.SetTrace(&statements);
    EXPECT_TRUE(Start());
    gConn.SetTrace(nullptr);
    for (const db::TracedStatement& s : statements)
        EXPECT_TRUE(s.sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) << s.sql.toStdString();
}

TEST_P(ReleaseUpgradeTest, AnInvoiceCreditedUnderTheReleaseOwesItsTotalLessItsCredits)
{
    Load();
    const QString credits = "(SELECT COALESCE(SUM(c.Total), 0) FROM tbl_CreditNote c WHERE c.InvoiceID = i.InvoiceID "
                            "AND c.IsGoodwill = 0)";
    // From 5.25 the release counts an invoice's credit notes in its paid amount itself.
    const QString uncounted = CompareVersions(GetParam(), "5.24.21") >= 0 ? QStringLiteral("0") : credits;
    const QString before = SortedRows("SELECT i.InvoiceNo, CAST(i.Total - i.AmountPaid - " + uncounted
                                      + " AS INTEGER) AS Owed, CAST(i.AmountPaid + " + uncounted
                                      + " AS INTEGER) AS Paid FROM tbl_SalesInvoice i WHERE i.Status = 'POSTED'");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice i WHERE " + credits + " > 0"), 2);
    ASSERT_TRUE(Start());
    EXPECT_EQ(SortedRows("SELECT i.InvoiceNo, CAST(i.BalanceAmount AS INTEGER) AS Owed, CAST(i.PaidAmount AS INTEGER) "
                         "AS Paid FROM tbl_SalesInvoice i WHERE i.Status = 'POSTED'"),
              before);
}

TEST_P(ReleaseUpgradeTest, ItsUsersSignInWithTheirPasswordsAndFindTheFiguresItComputed)
{
    Load();
    ASSERT_TRUE(Start());
    auto rs = gConn.Query("SELECT t.TenantCode FROM tbl_Tenant t JOIN tbl_User u ON u.TenantID = t.TenantID "
                          "WHERE u.Username = 'till.anna'");
    ASSERT_TRUE(rs && !rs->Eof());
    const QString tenantCode = rs->Text("TenantCode");
    const auto signIn = [&](const char* name, const char* password) {
        mdlAuth::ClearSignIn();
        const mdlAuth::SignInResult result = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, tenantCode, name, password});
        return result.ok ? QStringLiteral("signed in") : result.status;
    };
    EXPECT_EQ(signIn("till.anna", "Anna-Till-2026"), "signed in");
    EXPECT_EQ(signIn("till.anna", "anna-till-2026"), "Invalid username or password");
    EXPECT_EQ(signIn("boss.omar", "Omar#Owner9"), "signed in");
    // Trial balance, party balances, stock of each branch and, as recorded from 5.25.9 on, each
    // month's ticket profit report, line for line.
    QStringList figures = UpgradeFigures::Take();
    if (CompareVersions(GetParam(), "5.24.26") < 0)
        figures.removeIf([](const QString& line) { return line.startsWith("tickets|"); });
    EXPECT_EQ(figures.join('\n'), WithTaxHeadsApart(WithOneOpeningHead(ReleaseFigures(GetParam()))).join('\n'));
    mdlAuth::ClearSignIn();
}

// The week's documents, every row and column the release stored, come through as they were
// (the upgrade only adds rows of its own after them; the built-in print pages are its repairs).
TEST_P(ReleaseUpgradeTest, ItsDocumentsComeThroughRowForRow)
{
    Load();
    const QStringList tables{"tbl_User", "tbl_Role", "tbl_UserBranch", "tbl_Branch", "tbl_Party", "tbl_AccountHead",
                             "tbl_Product", "tbl_Stock", "tbl_StockLedger", "tbl_PurchaseOrder", "tbl_PurchaseOrderLine",
                             "tbl_GoodsReceiptNote", "tbl_GoodsReceiptNoteLine", "tbl_SupplierInvoice", "tbl_Receipt",
                             "tbl_Payment", "tbl_Voucher", "tbl_StockTransfer", "tbl_StockTransferLine", "tbl_POSShift",
                             "tbl_POSTransaction", "tbl_TicketInvoice", "tbl_TicketItem", "tbl_CreditNote",
                             "tbl_SalesInvoiceLine", "tbl_SalesInvoice", "tbl_Ledger", "tbl_PrintTemplate"};
    // The upgrade's repairs: ledger rows named on their parties and given their business day,
    // the older opening head's rows on the equity head and that head set inactive, invoices
    // owing their totals less their credits, orders marked as far as their lines were received,
    // ticket numbers kept without blanks or dashes, the earlier tax payable head named apart.
    const QMap<QString, QStringList> repaired{
        {"tbl_TicketItem", {"TicketNo", "OriginalTicketNo"}},
        {"tbl_Ledger", {"PartyID", "LedgerDate", "AccountHeadID"}},
        {"tbl_PurchaseOrder", {"Status"}},
        {"tbl_AccountHead", {"IsActive", "AccountName"}},
        {"tbl_SalesInvoice", {"AmountPaid", "PaidAmount", "BalanceAmount", "PaymentStatus"}}};
    QMap<QString, QString> queries;
    QMap<QString, QString> before;
    for (const QString& table : tables) {
        auto rs = gConn.Query("SELECT * FROM " + table + " WHERE 1 = 0");
        ASSERT_TRUE(rs) << table.toStdString();
        const QStringList columns = rs->FieldNames();
        const QString key = columns.first();
        const int last = Count("SELECT MAX(" + key + ") FROM " + table);
        queries[table] = "SELECT " + columns.join(", ") + " FROM " + table + " WHERE " + key + " <= "
                         + QString::number(last) + (table == "tbl_PrintTemplate" ? " AND TenantID > 0" : "");
        before[table] = SortedRows(queries[table], {}, repaired.value(table));
        EXPECT_GT(last, 0) << table.toStdString();
    }
    ASSERT_TRUE(Start());
    for (const QString& table : tables)
        EXPECT_EQ(SortedRows(queries[table], {}, repaired.value(table)), before[table]) << table.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TicketItem WHERE TicketNo LIKE '%-%' OR TicketNo LIKE '% %'"), 0);
    // The ticket numbers' lines counted from the release's lines, as the numbers are now kept.
    EXPECT_GT(Count("SELECT COUNT(*) FROM tbl_TicketNumberLines"), 0);
    EXPECT_EQ(SortedRows("SELECT TenantID, TicketNo, Lines FROM tbl_TicketNumberLines"),
              SortedRows("SELECT TenantID, TicketNo, COUNT(*) AS Lines FROM tbl_TicketItem WHERE TenantID IS NOT NULL "
                         "AND TicketNo IS NOT NULL GROUP BY TenantID, TicketNo"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder o WHERE Status = 'APPROVED' AND EXISTS (SELECT 1 FROM "
                    "tbl_PurchaseOrderLine l WHERE l.PurchaseOrderID = o.PurchaseOrderID AND l.QuantityReceived > 0)"),
              0)
        << "an order the release received into is offered as received";
}

// What a tenant posts to by role: its heads (each by name and by code), the kinds of its payment
// methods that post to a head, and its tenant-wide settings.
struct PostingRoles {
    QSet<QString> heads;
    QSet<QString> codes;
    QSet<QString> methods;
    QSet<QString> settings;
};

PostingRoles RolesOf(int tenant)
{
    PostingRoles roles;
    for (auto rs = gConn.Query("SELECT AccountName, AccountCode FROM tbl_AccountHead WHERE TenantID = ?", {tenant});
         rs && !rs->Eof(); rs->MoveNext()) {
        roles.heads.insert(rs->Text("AccountName").toUpper());
        roles.codes.insert(rs->Text("AccountCode"));
    }
    for (auto rs = gConn.Query("SELECT UPPER(MethodType) AS Kind FROM tbl_PaymentMethod WHERE TenantID = ? "
                               "AND AccountHeadID > 0",
                               {tenant});
         rs && !rs->Eof(); rs->MoveNext())
        roles.methods.insert(rs->Text("Kind"));
    for (auto rs = gConn.Query("SELECT SettingKey FROM tbl_SystemSettings WHERE TenantID = ? AND BranchID IS NULL", {tenant});
         rs && !rs->Eof(); rs->MoveNext())
        roles.settings.insert(rs->Text("SettingKey"));
    return roles;
}

// Every head, method kind and setting a business signed up today starts with, the release's
// businesses hold once upgraded: a head by its name, or one of their own under its code.
TEST_P(ReleaseUpgradeTest, ItsBusinessesHoldEveryPostingRoleOfABusinessSignedUpToday)
{
    Load();
    QList<int> tenants;
    for (auto rs = gConn.Query("SELECT TenantID FROM tbl_Tenant WHERE TenantID > 0"); rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int("TenantID");
    ASSERT_FALSE(tenants.isEmpty());
    ASSERT_TRUE(Start());
    QString message;
    const int signedUp = mdlSignup::CreateTenant("NEW GROCER", "NIMAL OWNER", "nimal@grocer.test", "0771234567",
                                                 "Grocer#Owner26", 0, {}, &message);
    ASSERT_GT(signedUp, 0) << message.toStdString();
    const PostingRoles today = RolesOf(signedUp);
    auto codeOf = [signedUp](const QString& head) {
        return Text("SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? AND UPPER(AccountName) = ?", {signedUp, head});
    };
    for (const int tenant : tenants) {
        const PostingRoles upgraded = RolesOf(tenant);
        for (const QString& head : today.heads)
            EXPECT_TRUE(upgraded.heads.contains(head) || upgraded.codes.contains(codeOf(head)))
                << "tenant " << tenant << " lacks " << head.toStdString();
        EXPECT_TRUE(upgraded.methods.contains(today.methods)) << "tenant " << tenant;
        for (const QString& setting : today.settings)
            EXPECT_TRUE(upgraded.settings.contains(setting)) << "tenant " << tenant << " lacks " << setting.toStdString();
    }
    const auto rows = "SELECT (SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID <> ?) "
                      "+ (SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID <> ?)";
    const int before = Count(rows, {signedUp, signedUp});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(rows, {signedUp, signedUp}), before) << "each is made once";
}

namespace {

// The tables, columns, indexes and triggers the database holds, one line each, lower case.
QSet<QString> Shape()
{
    const mdlSchemaLayout::Layout layout = mdlSchemaLayout::ReadLayout();
    QSet<QString> shape;
    for (const QString& table : layout.tables)
        shape.insert("table " + table);
    for (const QString& column : layout.columns)
        shape.insert("column " + column);
    for (const QString& index : layout.indexes)
        shape.insert("index " + index);
    const QString triggers = gConn.GetBackend() == db::Backend::PostgreSQL
        ? "SELECT c.relname || '.' || t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
          "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND NOT t.tgisinternal"
        : "SELECT tbl_name || '.' || name FROM sqlite_master WHERE type = 'trigger'";
    for (auto rs = gConn.Query(triggers); rs && !rs->Eof(); rs->MoveNext())
        shape.insert("trigger " + rs->Value(0).toString().toLower());
    return shape;
}

QString Listed(QSet<QString> lines)
{
    QStringList sorted(lines.cbegin(), lines.cend());
    sorted.sort();
    return sorted.join('\n');
}

} // namespace

// Made from the one declaration, the upgraded database holds what a new one holds (and keeps
// the older columns it had), and the owner's week goes on: a shift closed with its till sale,
// an invoice, a receipt and a transfer posted.
TEST_P(ReleaseUpgradeTest, ItHoldsANewDatabasesSchemaAndItsDocumentsPostOnIt)
{
    const db::ConnectionSettings upgraded = Load();
    ASSERT_TRUE(Start());
    const QSet<QString> held = Shape();
    const db::ConnectionSettings fresh = TestDatabases::NewDatabaseSettings();
    made << fresh;
    TestDatabases::Use(fresh);
    ASSERT_TRUE(Start());
    const QSet<QString> anew = Shape();
    EXPECT_EQ(Listed(anew - held), "") << "what the upgraded database lacks";
    QSet<QString> beyond;
    for (const QString& line : held - anew)
        if (!line.startsWith("column "))
            beyond.insert(line);
    EXPECT_EQ(Listed(beyond), "") << "what only the upgraded database holds, beside older columns";

    TestDatabases::Use(upgraded);
    ASSERT_TRUE(Start());
    SignInAsOwner();
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                              "SELECT DISTINCT ?, ?, ActionKey, 1 FROM tbl_ActionKey",
                              {gTenantID, gRoleID}));
    mdlPermission::LoadActionPermissions(gRoleID);
    const auto idOf = [](const QString& sql) { return Count(sql, {gTenantID}); };
    const int soap = idOf("SELECT MIN(ProductID) FROM tbl_Product WHERE TenantID = ? AND ProductCode = 'SOAP'");
    const int till = idOf("SELECT MIN(TerminalID) FROM tbl_POSTerminal WHERE TenantID = ?");
    const int cafe = idOf("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = ? AND PartyName = 'HARBOUR CAFE'");
    const int cash = idOf("SELECT MIN(PaymentMethodID) FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodType = 'CASH'");
    const int other = Count("SELECT MIN(BranchID) FROM tbl_Branch WHERE TenantID = ? AND BranchID <> ?", {gTenantID, gBranchID});
    ASSERT_TRUE(soap > 0 && till > 0 && cafe > 0 && cash > 0 && other > 0);
    QString message;

    const int shift = mdlPOSShift::OpenShift(till, gUserID, Currency::FromString("200"), &message);
    ASSERT_GT(shift, 0) << message.toStdString();
    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    POSPaymentLine tender;
    tender.PaymentMethod = "CASH";
    tender.AmountPaid = Currency::FromString("300");
    EXPECT_GT(mdlPOSSale::CompleteTransaction({till, shift, true}, 0, {tender}), 0) << msgs.texts.join(" | ").toStdString();
    mdlPOS::ClearCart();
    QString summary;
    EXPECT_TRUE(mdlPOSShift::CloseShift(shift, Currency::FromString("500"), "counted", 0, {}, &summary, &message))
        << message.toStdString();

    mdlSalesDocument::SalesDocument invoice;
    invoice.customerId = cafe;
    invoice.invoiceType = "TAX";
    invoice.typedNumber = "AUTO";
    invoice.invoiceDate = QDate::currentDate();
    invoice.dueDate = QDate::currentDate().addDays(30);
    mdlSalesDocument::AppendLine(invoice.lines, SalesRows::ComputedLine(soap, "2", "60", "0", "0"));
    invoice.totals = mdlSalesDocument::ComputeTotals(invoice.lines, invoice.customerId);
    QString asked;
    const int invoiceId = mdlSales::SaveSalesDocument(invoice, [&asked](const QString& violation, QString*) {
        asked = violation;
        return false;
    });
    ASSERT_GT(invoiceId, 0) << msgs.texts.join(" | ").toStdString() << asked.toStdString();
    EXPECT_TRUE(mdlSales::PostSalesInvoice(invoiceId)) << msgs.texts.join(" | ").toStdString();

    mdlMoneyDoc::Header from;
    from.date = QDateTime::currentDateTime();
    from.partyId = cafe;
    from.remarks = "soap";
    EXPECT_GT(mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt, from,
                                {{.methodId = cash, .methodType = "CASH", .amount = Currency::FromString("120")}}),
              0)
        << msgs.texts.join(" | ").toStdString();

    mdlStockTransfer::Transfer transfer;
    transfer.date = QDate::currentDate().toString(Qt::ISODate);
    transfer.fromBranchID = gBranchID;
    transfer.toBranchID = other;
    transfer.reason = "restock";
    std::optional<mdlStockTransfer::Line> line = mdlStockTransfer::ProductLine(soap);
    ASSERT_TRUE(line);
    line->quantity = Currency::FromString("2");
    transfer.lines << *line;
    ASSERT_TRUE(mdlStockTransfer::Save(&transfer, &message)) << message.toStdString();
    EXPECT_TRUE(mdlStockTransfer::Advance(transfer.transferID, mdlStockTransfer::Step::PostDirect, &message))
        << message.toStdString();
    mdlAuth::ClearSignIn();
}

// A desk of the previous release still signed in on the upgraded database writes its ticket
// lines with its own statements, the number as typed: the database keeps it as this release
// compares it, so it is found however typed, at once and after a restart.
TEST_P(ReleaseUpgradeTest, APreviousDesksTicketNumberTypedWithABlankIsKeptCompact)
{
    Load();
    ASSERT_TRUE(Start());
    const int invoice = Count("SELECT MIN(InvoiceID) FROM tbl_TicketInvoice");
    const int tenant = Count("SELECT TenantID FROM tbl_TicketInvoice WHERE InvoiceID = ?", {invoice});
    ASSERT_GT(invoice, 0);
    // The release's line insert and edit, as its ticket line writer sends them.
    const qint64 item = gConn.InsertReturningId(
        "INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, Status, LineNo1, TicketNo, OriginalTicketNo, PaxName) "
        "VALUES (?, ?, ?, 'SOLD', (SELECT COALESCE(MAX(LineNo1), 0) + 1 FROM tbl_TicketItem "
        "WHERE InvoiceID = ? AND TenantID = ?), ?, ?, ?)",
        {invoice, tenant, "TICKET", invoice, tenant, "220 1234567890", "176-2000000001", "KARIM/NADIA MS"}, "ItemID");
    ASSERT_GT(item, 0) << gConn.LastError().toStdString();
    const auto stored = [item] {
        return Text("SELECT TicketNo || '|' || OriginalTicketNo FROM tbl_TicketItem WHERE ItemID = ?", {item});
    };
    EXPECT_EQ(stored(), "2201234567890|1762000000001");
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketItem SET TicketNo = ? WHERE ItemID = ? AND InvoiceID = ? AND TenantID = ? "
                              "AND ItemType = ?",
                              {"220-7654 321", item, invoice, tenant, "TICKET"}));
    EXPECT_EQ(stored(), "2207654321|1762000000001");

    ASSERT_TRUE(Start());
    EXPECT_EQ(stored(), "2207654321|1762000000001");
    const QVariant signedIn = gTenantID;
    gTenantID = tenant;
    const QString invoiceNo = Text("SELECT DocumentNo FROM tbl_TicketInvoice WHERE InvoiceID = ?", {invoice});
    for (const char* typed : {"220 7654321", "220-7654321", "2207654321"}) {
        EXPECT_EQ(mdlTicketADMList::FindTicketItem(typed), item) << typed;
        EXPECT_EQ(mdlTicketItem::InvoicesIssuing(typed, 0), invoiceNo) << "asked before it is issued again: " << typed;
    }
    gTenantID = signedIn.toInt();
}

// What older desks write that the database cannot complete, replayed as those releases send it
// on the upgraded database: 5.25.6's Tenant register (a business without one default), 5.25.4's
// sign-up (a chart without the heads seeded since) and 5.25.6's receipt typed 50.005. Each is
// refused in words naming the release the database asks for, the one that upgraded it, so no
// part of it stays; what today's desks write of the same goes through.
TEST_P(ReleaseUpgradeTest, APreviousDesksBusinessWithoutItsDefaultsAndMoneyBeyondTheCentAreRefusedNamingTheRelease)
{
    Load();
    ASSERT_TRUE(Start());
    const QString release = QStringLiteral("from a desk of VORN %1 or later").arg(kAppVersion);
    const auto refused = [&release](const QString& sql, const QVariantList& params, const QString& words) {
        QString error;
        db::Transaction tx(gConn);
        const bool written = gConn.Execute(sql, params, &error);
        tx.Rollback();
        EXPECT_FALSE(written) << sql.toStdString();
        EXPECT_TRUE(error.contains(words) && words.contains(release)) << error.toStdString();
    };
    const auto tenantOf = [](const QString& code, int selfSignup) {
        return static_cast<int>(gConn.InsertReturningId("INSERT INTO tbl_Tenant (TenantName, TenantCode, Phone, Email, "
                                                        "IsActive, IsSelfSignup) VALUES (?, ?, '', '', 1, ?)",
                                                        {code, code, selfSignup}, "TenantID"));
    };

    // The register's tenant, branch and role, then its administrator.
    const int registered = tenantOf("OLDREG", 0);
    ASSERT_GT(registered, 0) << gConn.LastError().toStdString();
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Branch (BranchName, IsActive, TenantID) VALUES ('MAIN BRANCH', 1, ?)",
                              {registered}));
    const int role = static_cast<int>(
        gConn.InsertReturningId("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, 'ADMIN')", {registered}, "RoleID"));
    const QString user = "INSERT INTO tbl_User (Username, Password, IsAllBranchAccess, TenantID, RoleID) "
                         "VALUES ('ADMIN', 'x', 1, ?, ?)";
    refused(user, {registered, role}, mdlOlderTenantRows::RegisterRefusal());
    EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_User (Username, Password, IsAllBranchAccess, TenantID, RoleID, "
                              "MustChangePassword) VALUES ('ADMIN', 'x', 1, ?, ?, 1)",
                              {registered, role}))
        << "today's register, which seeds the business next";

    // The sign-up's chart as 5.25.4 seeded it, then its first party role.
    const int signedUp = tenantOf("OLDSIGN", 1);
    for (const char* head : {"Cash in Hand", "Petty Cash", "Bank Account - Main", "Accounts Receivable", "Sales Revenue"})
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)",
                                  {signedUp, head}));
    const QString partyRole = "INSERT INTO tbl_PartyRole (TenantID, RoleName, IsDefault, IsActive) VALUES (?, 'Customer', 1, 1)";
    refused(partyRole, {signedUp}, mdlOlderTenantRows::SignupRefusal());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRole WHERE TenantID = ?", {signedUp}), 0);

    // The receipt's header and line as 5.25.6 writes them.
    const int tenant = Count("SELECT MIN(TenantID) FROM tbl_User WHERE Username = 'boss.omar'");
    const QString header = "INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, PartyID, ReferenceType, "
                           "ReferenceID, Remarks, TotalAmount, CreatedBy) VALUES (?, 1, 'RCT-OLD', ?, 0, '', 0, '', ?, 1)";
    const auto money = [](const char* text) { return QVariant::fromValue(Currency::FromString(text)); };
    refused(header, {tenant, db::NowText(), money("50.005")}, mdlCentAmountRows::Refusal());
    refused("INSERT INTO tbl_ReceiptDetail (ReceiptID, PaymentMethodID, Amount, ReferenceNo) VALUES (0, 0, ?, '')",
            {money("-0.015")}, mdlCentAmountRows::Refusal());
    EXPECT_TRUE(gConn.Execute(header, {tenant, db::NowText(), money("50.01")})) << gConn.LastError().toStdString();
    const int receipt = Count("SELECT MAX(ReceiptID) FROM tbl_Receipt");
    refused("UPDATE tbl_Receipt SET TotalAmount = ? WHERE ReceiptID = ?", {money("50.0051"), receipt},
            mdlCentAmountRows::Refusal());
    EXPECT_EQ(Text("SELECT TotalAmount FROM tbl_Receipt WHERE ReceiptID = ?", {receipt}).left(5), "50.01");

    // Every refusal the stored database's triggers give names the release that upgraded it,
    // those an earlier release made among them, at once and after a restart.
    const QString definitions = gConn.GetBackend() == db::Backend::PostgreSQL
        ? "SELECT COUNT(*) FROM pg_proc WHERE strpos(prosrc, 'or later') > 0 AND strpos(prosrc, ?) = 0"
        : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND instr(sql, 'or later') > 0 AND instr(sql, ?) = 0";
    EXPECT_EQ(Count(definitions, {release}), 0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(definitions, {release}), 0);
    refused(header, {tenant, db::NowText(), money("0.001")}, mdlCentAmountRows::Refusal());
}

// One series per kind and branch, whichever desk draws: the stored businesses' first branches
// number without a branch mark; a business signed up today numbers RCT-... at its one office, and
// the previous release's first draw there (its series made under RCT-B1, or 5.25.6's under RCT)
// goes on with that series, at once and after a restart; 5.25.6's portal, drawing without a
// branch, is refused rather than start a series of its own.
TEST_P(ReleaseUpgradeTest, APreviousDesksDrawsKeepOneSeriesPerKindAndBranch)
{
    Load();
    ASSERT_TRUE(Start());
    const int signedIn = gTenantID;
    const int signedInBranch = gBranchID;
    const int shop = Count("SELECT MIN(TenantID) FROM tbl_User WHERE Username = 'boss.omar'");
    const auto firstBranch = [](int tenant) {
        return Count("SELECT MIN(BranchID) FROM tbl_Branch WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1", {tenant});
    };
    const auto next = [](int tenant, int branch, const char* docType) {
        const int was = gTenantID;
        gTenantID = tenant;
        const QString number = mdlNumberSeries::PreviewNextNumber(docType, branch);
        gTenantID = was;
        return number;
    };
    for (const char* docType : {"RECEIPT", "PAYMENT"})
        EXPECT_FALSE(next(shop, firstBranch(shop), docType).contains(QStringLiteral("-B%1-").arg(firstBranch(shop))))
            << docType << " " << next(shop, firstBranch(shop), docType).toStdString();

    // The release's default series of a branch, then its draw from the branch's oldest one.
    const auto make = [](int tenant, int branch, const QString& prefix, QString* error) {
        return gConn.Execute("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, "
                             "UseYear, IsActive) SELECT ?, ?, ?, ?, (SELECT COALESCE(MAX(LastNumber), 0) FROM "
                             "tbl_NumberSeries WHERE TenantID = ? AND BranchID = ? AND DocType = ?), 5, 1, 1 "
                             "WHERE NOT EXISTS (SELECT 1 FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ? "
                             "AND DocType = ? AND IsActive = 1)",
                             {tenant, branch, "RECEIPT", prefix, tenant, branch, "RECEIPT", tenant, branch, "RECEIPT"},
                             error);
    };
    const auto draw = [](int tenant, int branch) {
        auto rs = gConn.Query("UPDATE tbl_NumberSeries SET LastNumber = COALESCE(LastNumber, 0) + 1 WHERE SeriesID = "
                              "(SELECT MIN(SeriesID) FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ? "
                              "AND DocType = ? AND IsActive = 1) RETURNING LastNumber, Prefix",
                              {tenant, branch, "RECEIPT"});
        return rs && !rs->Eof() ? QStringLiteral("%1 %2").arg(rs->Text("Prefix")).arg(rs->Int("LastNumber")) : QString();
    };
    int n = 0;
    for (const QString& release : {QStringLiteral("RCT-B%1"), QStringLiteral("RCT")}) {
        SCOPED_TRACE(release.toStdString());
        QString message;
        ++n;
        const int tenant = mdlSignup::CreateTenant(QStringLiteral("ONE OFFICE %1").arg(n), "Owner",
                                                   QStringLiteral("one%1@office.test").arg(n), "0771234567",
                                                   "Secret 1", 0, {}, &message);
        ASSERT_GT(tenant, 0) << message.toStdString();
        const int office = firstBranch(tenant);
        const QString year = QString::number(QDate::currentDate().year());
        EXPECT_EQ(next(tenant, office, "RECEIPT"), "RCT-" + year + "-00001");
        gTenantID = tenant;
        gBranchID = office;
        EXPECT_EQ(mdlNumberSeries::GetNextNumber("RECEIPT", 0), "RCT-" + year + "-00001");
        QString error;
        const QString prefix = release.contains(QStringLiteral("%1")) ? release.arg(office) : release;
        ASSERT_TRUE(make(tenant, office, prefix, &error)) << error.toStdString();
        EXPECT_EQ(draw(tenant, office), "RCT 2");
        EXPECT_EQ(mdlNumberSeries::GetNextNumber("RECEIPT", 0), "RCT-" + year + "-00003");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = 'RECEIPT' "
                        "AND IsActive = 1",
                        {tenant}),
                  1);
        // The portal's draw, without a branch.
        EXPECT_FALSE(make(tenant, 0, "RCT", &error));
        EXPECT_TRUE(error.contains(mdlBranchSeriesRows::Refusal())) << error.toStdString();
        ASSERT_TRUE(Start());
        EXPECT_EQ(next(tenant, office, "RECEIPT"), "RCT-" + year + "-00004");
    }
    gTenantID = signedIn;
    gBranchID = signedInBranch;
}

// A business the previous release signs up on the upgraded database is seeded by its own
// statements, SALESINVOICE numbering with INVOICE's "INV" and POSSALE with POS's "POS": each kind
// numbers with a prefix of its own, as written, and a start separates those written before the
// database could.
TEST_P(ReleaseUpgradeTest, APreviousDesksNewBusinessNumbersEachKindOfDocumentWithItsOwnPrefix)
{
    Load();
    ASSERT_TRUE(Start());
    const int branch = 1;
    const auto signUp = [branch](int tenant) {
        // The release's tenant defaults, then its inventory series of each branch.
        for (const auto& [docType, prefix] : {std::pair{"INVOICE", "INV"}, std::pair{"POS", "POS"}})
            EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_NumberSeries (DocType, Prefix, LastNumber, Padding, UseYear, "
                                      "IsActive, TenantID) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                      {docType, prefix, 0, 5, 1, 1, tenant}));
        for (const auto& [docType, prefix] : {std::pair{"SALESINVOICE", "INV"}, std::pair{"POSSALE", "POS"}})
            EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_NumberSeries (DocType, Prefix, LastNumber, Padding, UseYear, "
                                      "IsActive, TenantID, BranchID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                      {docType, prefix, 0, 6, 1, 1, tenant, branch}));
    };
    const auto numbers = [branch](int tenant) {
        const int signedIn = gTenantID;
        gTenantID = tenant;
        QStringList first;
        for (const char* docType : {"SALESINVOICE", "POSSALE"})
            first << mdlNumberSeries::PreviewNextNumber(docType, branch).section('-', 0, 0);
        first << SortedRows("SELECT DocType, Prefix FROM tbl_NumberSeries WHERE TenantID = ? AND DocType IN "
                            "('INVOICE', 'POS')",
                            {tenant});
        gTenantID = signedIn;
        return first.join(' ');
    };
    const int tenant = Count("SELECT MAX(TenantID) + 1 FROM tbl_Tenant");
    signUp(tenant);
    const QString separate = numbers(tenant);
    EXPECT_TRUE(separate.startsWith("SINV POSSALE ")) << separate.toStdString();
    EXPECT_TRUE(separate.contains("INVOICE|INV") && separate.contains("POS|POS")) << separate.toStdString();
    ASSERT_TRUE(Start());
    EXPECT_EQ(numbers(tenant), separate);

    // Written while the database could not complete them.
    ASSERT_TRUE(gConn.Execute(gConn.GetBackend() == db::Backend::PostgreSQL
                                  ? "DROP TRIGGER TR_NumberSeries_OwnPrefix ON tbl_NumberSeries"
                                  : "DROP TRIGGER TR_NumberSeries_OwnPrefix"));
    signUp(tenant + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ? AND Prefix = 'INV'", {tenant + 1}), 2);
    ASSERT_TRUE(Start());
    EXPECT_EQ(numbers(tenant + 1), separate);
}

// A collection desk of the previous release signed in on the upgraded database takes more than
// the family's charges with its own statements: it pays the charge, audits the rest and keeps no
// advance. The family's account holds the rest as its advance, at once and after a restart.
TEST_P(ReleaseUpgradeTest, APreviousDesksCollectionAboveTheChargesKeepsTheRestAsTheFamilysAdvance)
{
    Load();
    ASSERT_TRUE(Start());
    SignInAsOwner();
    const QString now = db::NowText();
    const auto money = [](const char* text) { return QVariant::fromValue(Currency::FromString(text)); };
    const qint64 family = gConn.InsertReturningId(
        "INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, IsCancelled) VALUES (?, ?, 'T-OLD', "
        "'FAMILY T-OLD', 0)",
        {gTenantID, gBranchID}, "FamilyID");
    const qint64 charge = gConn.InsertReturningId(
        "INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, AmountDue, AmountPaid, "
        "Status) VALUES (?, ?, 2026, 12, '2026-12-10', ?, 0, 'PENDING')",
        {gTenantID, family, money("500")}, "ScheduleID");
    ASSERT_GT(charge, 0) << gConn.LastError().toStdString();
    // The release's collection: its receipt, the charge settled and paid, the rest audited.
    const qint64 receipt = gConn.InsertReturningId(
        "INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, PartyID, ReferenceType, ReferenceID, "
        "Remarks, TotalAmount, CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {gTenantID, gBranchID, "RCT-OLD-1", "2026-12-20 00:00:00", QVariant(), "VC_COLLECTION", family,
         "[VC Collection] Token T-OLD", money("1500"), gUserID},
        "ReceiptID");
    ASSERT_GT(receipt, 0) << gConn.LastError().toStdString();
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_VC_ChargeSchedule SET AmountPaid = AmountDue, Status = 'PAID', ClosedDate = ?, "
                              "UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ? AND ScheduleID IN (?)",
                              {now, gUserID, now, gTenantID, charge}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, ReceiptID, AmountApplied, "
                              "AppliedDate, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {gTenantID, charge, receipt, money("500"), "2026-12-20", gUserID, now}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AuditLog (TenantID, BranchID, UserID, TableName, Action, OldRefID, "
                              "NewRefID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                              {gTenantID, gBranchID, gUserID, "tbl_VC_ChargeSchedule", "ADVANCE", receipt, receipt,
                               "Unallocated advance of 1000 for T-OLD (no pending charges)"}));
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(int(family)), Currency::FromString("1000"));

    const int tenant = gTenantID;
    ASSERT_TRUE(Start());
    gTenantID = tenant;
    EXPECT_EQ(mdlVCAdvance::HeldAdvance(int(family)), Currency::FromString("1000"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ?", {receipt}), 1);
    mdlAuth::ClearSignIn();
}

// A till of the previous release signed in on the upgraded database refunds a points sale in
// full with its own statements and moves no point: the customer's balance is as before the
// sale, at once and after a restart.
TEST_P(ReleaseUpgradeTest, APreviousDesksFullRefundTakesBackThePointsTheSaleEarned)
{
    Load();
    ASSERT_TRUE(Start());
    const int tenant = Count("SELECT MIN(TenantID) FROM tbl_Tenant");
    const auto money = [](const char* text) { return QVariant::fromValue(Currency::FromString(text)); };
    const qint64 customer = gConn.InsertReturningId(
        "INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) VALUES (?, 'POINTS CUSTOMER', 1, 15)",
        {tenant}, "PartyID");
    const qint64 sale = gConn.InsertReturningId(
        "INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, TransactionDate, "
        "Status, SubTotal, TaxAmount, TotalAmount, IsRefund) VALUES (?, 1, 1, 'POS-PTS-1', ?, ?, 'COMPLETED', ?, 0, ?, 0)",
        {tenant, customer, db::NowText(), money("120"), money("120")}, "TransactionID");
    ASSERT_GT(sale, 0) << gConn.LastError().toStdString();
    const auto line = [&](qint64 transaction) {
        return gConn.Execute("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, "
                             "TaxAmount, LineAmount, CostAmount) VALUES (?, 1, 0, 2, ?, 0, ?, 0)",
                             {transaction, money("60"), money("120")});
    };
    ASSERT_TRUE(line(sale));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, RefDocType, "
                              "RefDocID, RefDocNo, Notes, CreatedBy) VALUES (?, ?, 'EARN', 12, 'POS_SALE', ?, 'POS-PTS-1', "
                              "'Earn on POS sale', 1)",
                              {tenant, customer, sale}));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_Party SET LoyaltyPoints = LoyaltyPoints + 12 WHERE PartyID = ?", {customer}));
    // The release's refund: its header, then the line back.
    const qint64 refund = gConn.InsertReturningId(
        "INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, TransactionDate, Status, SubTotal, "
        "TaxAmount, TotalAmount, IsRefund, OriginalTransactionID, ShiftID, VoidReason, CreatedBy, CreatedDate) "
        "VALUES (?, 1, 1, 'RF-PTS-1', ?, 'COMPLETED', ?, 0, ?, 1, ?, NULL, 'DAMAGED', 1, ?)",
        {tenant, db::NowText(), money("120"), money("120"), sale, db::NowText()}, "TransactionID");
    ASSERT_GT(refund, 0) << gConn.LastError().toStdString();
    ASSERT_TRUE(line(refund));
    const auto balance = [&] { return Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}); };
    EXPECT_EQ(balance(), 15);
    ASSERT_TRUE(Start());
    EXPECT_EQ(balance(), 15);
}

namespace {

// The closing balance of the head the trial balance names `head`, from the first day to today.
Currency TrialBalanceOf(const QString& head)
{
    mdlTrialBalance::TrialBalance tb;
    QString error;
    EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(QDate(2000, 1, 1), QDate::currentDate(), false, &tb, &error))
        << error.toStdString();
    EXPECT_TRUE(mdlTrialBalance::IsBalanced(tb));
    Currency closing;
    for (const mdlTrialBalance::Line& line : tb.lines)
        if (line.accountName == head)
            closing += line.Closing();
    return closing;
}

QString InTransitTotal()
{
    namespace loaders = mdlInventoryReportLoaders;
    loaders::Report report;
    QString error;
    EXPECT_TRUE(loaders::Load(loaders::ReportType::InTransit, {}, &report, &error)) << error.toStdString();
    return report.totalCaption;
}

QString Listed(const QList<mdlOlderRowsHealth::OutsideRows>& rows, const QString& source)
{
    for (const mdlOlderRowsHealth::OutsideRows& row : rows)
        if (row.source == source)
            return QString::number(row.count) + QLatin1Char('|') + row.value.Format();
    return QStringLiteral("not listed");
}

} // namespace

// The release closed its shift short without posting the shortage, and (from 5.25) shipped goods
// without Goods in Transit: the start leaves a past day's books as they were, the health check
// lists them with their value, and the administrator posts them once, each on its own day, so
// the trial balance, the Z and the In Transit report agree, also after a restart.
TEST_P(ReleaseUpgradeTest, WhatItsDesksLeftOffTheBooksIsListedAndPostedOnceOnItsDays)
{
    // Listed as count|value, then the over/short and Goods in Transit heads once posted, and
    // whether the release wrote a Z as the shift closed.
    struct Expected {
        const char* release;
        QString shifts;
        QString transfers;
        QString overShort;
        QString inTransit;
        bool z;
    };
    const Expected table[] = {{"5.24.13", "1|591.00", "0|0.00", "591.00", "0.00", true},
                              {"5.24.14", "1|591.00", "0|0.00", "591.00", "0.00", true},
                              {"5.24.21", "1|0.40", "1|180.00", "0.40", "180.00", true},
                              {"5.24.24", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.25", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.26", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.27", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.28", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.29", "0|0.00", "0|0.00", "0.40", "180.00", false},
                              {"5.24.30", "0|0.00", "0|0.00", "0.40", "180.00", false}};
    const Expected* expected = std::find_if(std::begin(table), std::end(table),
                                            [this](const Expected& e) { return QString(e.release) == GetParam(); });
    ASSERT_NE(expected, std::end(table));
    Load();
    const QString rows = "SELECT COUNT(*) FROM tbl_Ledger WHERE RefType IN ('POS_SHIFT_VARIANCE', 'STOCK_TRANSFER')";
    const int before = Count(rows);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(rows), before) << "a start changes no past day's books";
    const auto signIn = [&] {
        SignInAsOwner();
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                  "SELECT DISTINCT ?, ?, ActionKey, 1 FROM tbl_ActionKey WHERE ActionKey NOT IN "
                                  "(SELECT ActionKey FROM tbl_ActionPermission WHERE RoleID = ?)",
                                  {gTenantID, gRoleID, gRoleID}));
        mdlPermission::LoadActionPermissions(gRoleID);
    };
    signIn();
    const QString shifts = "Shifts Closed Short or Over";
    const QString transfers = "Transfers Shipped, Not in Transit";
    std::optional<QList<mdlOlderRowsHealth::OutsideRows>> listed = mdlOlderRowsHealth::LoadOutsideRows();
    ASSERT_TRUE(listed);
    EXPECT_EQ(Listed(*listed, shifts), expected->shifts);
    EXPECT_EQ(Listed(*listed, transfers), expected->transfers);
    const int shiftsOutside = expected->shifts.section('|', 0, 0).toInt();
    const int transfersOutside = expected->transfers.section('|', 0, 0).toInt();

    const Currency cashBefore = TrialBalanceOf("Cash in Hand");
    const Currency overShortBefore = TrialBalanceOf("Cash Over/Short");
    EXPECT_EQ(mdlOlderRowsHealth::PostOutsideRows(), shiftsOutside + transfersOutside);
    EXPECT_EQ(mdlOlderRowsHealth::PostOutsideRows(), 0) << "posted once";
    // Each on its own day: the shift's, the day the goods left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger g JOIN tbl_POSShift s ON s.ShiftID = g.RefID "
                    "WHERE g.RefType = 'POS_SHIFT_VARIANCE' AND g.Description = ? AND g.LedgerDate = "
                        + mdlLedgerDay::DaySql("s.OpenedDate"),
                    {mdlShiftVarianceRows::kDatabaseRows}),
              2 * shiftsOutside);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger g JOIN tbl_StockTransfer t ON t.TransferID = g.RefID "
                    "WHERE g.RefType = 'STOCK_TRANSFER' AND g.Description = ? AND g.LedgerDate = "
                        + mdlLedgerDay::DaySql("t.InTransitDate"),
                    {mdlTransferTransitRows::kShipmentRows}),
              2 * transfersOutside);

    const auto agree = [&] {
        const Currency shortage = TrialBalanceOf("Cash Over/Short");
        EXPECT_EQ(shortage.Format(), expected->overShort);
        EXPECT_EQ(cashBefore - TrialBalanceOf("Cash in Hand"), shortage - overShortBefore);
        if (expected->z) {
            frmPOSZReport z;
            ASSERT_TRUE(z.LoadReport(Count("SELECT MAX(ReportID) FROM tbl_POSTerminalReport WHERE TenantID = ? AND "
                                           "ReportType = 'Z'",
                                           {gTenantID})));
            EXPECT_EQ(z.findChild<QLabel*>("lblVarianceValue")->text(), (Currency() - shortage).Format());
        }
        const Currency inTransit = TrialBalanceOf("Goods in Transit");
        EXPECT_EQ(InTransitTotal(), "Total in Transit: " + inTransit.Format());
        EXPECT_EQ(inTransit.Format(), expected->inTransit);
    };
    agree();
    ASSERT_TRUE(Start());
    signIn();
    agree();
    listed = mdlOlderRowsHealth::LoadOutsideRows();
    ASSERT_TRUE(listed);
    EXPECT_EQ(Listed(*listed, shifts), "0|0.00");
    EXPECT_EQ(Listed(*listed, transfers), "0|0.00");
    mdlAuth::ClearSignIn();
}

namespace {

// The ledger's own debits and credits of the current tenant's head over [from, to]; `from`
// invalid: from its first row.
std::pair<Currency, Currency> LedgerSums(int head, const QDate& from, const QDate& to)
{
    const QString where = " FROM tbl_Ledger l WHERE l.TenantID = ? AND l.AccountHeadID = ? AND "
                          + mdlLedger::BusinessDaySql() + " >= ? AND " + mdlLedger::BusinessDaySql() + " < ?";
    const QVariantList params{gTenantID, head, db::DateText(from.isValid() ? from : QDate(1900, 1, 1)),
                              db::DateText(to.addDays(1))};
    return {Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Debit), 0)" + where, params)),
            Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Credit), 0)" + where, params))};
}

// Where this month's trial balance of the current tenant differs from its ledger's rows: a
// head's debits and credits of the month, and its closing (an income or expense head's from
// the fiscal year's start, the years before being the retained earnings).
QString TrialBalanceOffTheLedger()
{
    const QDate today = QDate::currentDate();
    const QDate from(today.year(), today.month(), 1);
    const QDate yearStart = mdlFiscalYear::YearStart(from, mdlFiscalYear::StartMonth());
    mdlTrialBalance::TrialBalance tb;
    QString error;
    if (!mdlTrialBalance::LoadTrialBalance(from, today, true, &tb, &error))
        return error;
    QStringList off;
    if (!mdlTrialBalance::IsBalanced(tb))
        off << "not balanced";
    const QString profitAndLoss = "SELECT COUNT(*) FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON g.AccountGroupID = "
                                  "h.AccountGroupID WHERE h.TenantID = ? AND h.AccountHeadID = ? AND UPPER(g.GroupType) "
                                  "IN ('INCOME', 'EXPENSE')";
    Currency yearsOver;
    for (const mdlTrialBalance::Line& line : tb.lines) {
        if (line.accountHeadId == 0)
            continue; // the retained earnings, below
        const bool overEachYear = Count(profitAndLoss, {gTenantID, line.accountHeadId}) > 0;
        const auto [debit, credit] = LedgerSums(line.accountHeadId, from, today);
        const auto [closingDebit, closingCredit] = LedgerSums(line.accountHeadId, overEachYear ? yearStart : QDate(), today);
        if (overEachYear) {
            const auto [before, beforeCredit] = LedgerSums(line.accountHeadId, QDate(), yearStart.addDays(-1));
            yearsOver += before - beforeCredit;
        }
        if (line.debit != debit || line.credit != credit || line.Closing() != closingDebit - closingCredit)
            off << QStringLiteral("%1: %2 %3 %4, the ledger %5 %6 %7")
                       .arg(line.accountName, line.debit.Format(), line.credit.Format(), line.Closing().Format(),
                            debit.Format(), credit.Format(), (closingDebit - closingCredit).Format());
    }
    Currency retained;
    for (const mdlTrialBalance::Line& line : tb.lines)
        if (line.accountHeadId == 0)
            retained += line.broughtForward;
    if (retained != yearsOver)
        off << "retained earnings " + retained.Format() + ", the ledger " + yearsOver.Format();
    return off.join('\n');
}

// The months kept of each head where they differ from what the ledger's rows of that month sum
// to, and the heads with rows in a month kept without them. A month whose mark a write dropped
// is summed again by its next reader, so only the marked months must hold.
QString KeptMonthsOffTheLedger()
{
    const QString month = mdlKeptSumTriggers::MonthStartSql(mdlLedger::BusinessDaySql("r"));
    QStringList off;
    for (auto rs = gConn.Query("SELECT k.TenantID, k.MonthStart, k.AccountHeadID, SUM(k.Debit) AS Debit, SUM(k.Credit) "
                               "AS Credit, (SELECT COALESCE(SUM(r.Debit), 0) FROM tbl_Ledger r WHERE r.TenantID = "
                               "k.TenantID AND r.AccountHeadID = k.AccountHeadID AND "
                                   + month + " = k.MonthStart) AS RowsDebit, (SELECT COALESCE(SUM(r.Credit), 0) FROM "
                                   "tbl_Ledger r WHERE r.TenantID = k.TenantID AND r.AccountHeadID = k.AccountHeadID AND "
                                   + month + " = k.MonthStart) AS RowsCredit FROM tbl_LedgerMonth k WHERE "
                                   "k.AccountHeadID > 0 AND EXISTS (SELECT 1 FROM tbl_LedgerMonth m WHERE m.TenantID = k.TenantID AND "
                                   "m.MonthStart = k.MonthStart AND m.AccountHeadID = 0) GROUP BY k.TenantID, k.MonthStart, "
                                   "k.AccountHeadID");
         rs && !rs->Eof(); rs->MoveNext()) {
        const auto money = [&rs](const char* name) { return Currency::FromVariant(rs->Value(name)).Format(); };
        if (money("Debit") != money("RowsDebit") || money("Credit") != money("RowsCredit"))
            off << QStringLiteral("tenant %1 %2 head %3: kept %4 %5, the rows %6 %7")
                       .arg(rs->Text("TenantID"), rs->Date("MonthStart").toString(Qt::ISODate), rs->Text("AccountHeadID"),
                            money("Debit"), money("Credit"), money("RowsDebit"), money("RowsCredit"));
    }
    const int unkept = Count("SELECT COUNT(*) FROM tbl_Ledger r JOIN tbl_AccountHead h ON h.TenantID = r.TenantID AND "
                             "h.AccountHeadID = r.AccountHeadID JOIN tbl_LedgerMonth m ON m.TenantID = r.TenantID AND "
                             "m.AccountHeadID = 0 AND m.MonthStart = "
                             + month + " WHERE NOT EXISTS (SELECT 1 FROM tbl_LedgerMonth k WHERE k.TenantID = r.TenantID "
                                       "AND k.AccountHeadID = r.AccountHeadID AND k.MonthStart = m.MonthStart)");
    if (unkept > 0)
        off << QString::number(unkept) + " rows of kept months left out of them";
    return off.join('\n');
}

} // namespace

// A desk of the previous release posts with its own statement on the upgraded database, back to
// the ledger's first day: the months the release kept beside the ledger, and those kept since,
// sum what its rows sum to, and the trial balance reads the ledger's figures, at once and after a
// restart.
TEST_P(ReleaseUpgradeTest, APreviousDesksBackDatedPostingLeavesTheKeptMonthsTheLedgersSums)
{
    Load();
    if (CompareVersions(GetParam(), "5.24.25") >= 0) {
        EXPECT_GT(Count("SELECT COUNT(*) FROM tbl_LedgerMonth WHERE AccountHeadID = 0"), 0) << "the release kept months";
    }
    ASSERT_TRUE(Start());
    EXPECT_EQ(KeptMonthsOffTheLedger(), "") << "as the upgrade left them";
    SignInAsOwner();
    EXPECT_EQ(TrialBalanceOffTheLedger(), "");
    const QString kept = "SELECT COUNT(*) FROM tbl_LedgerMonth WHERE TenantID = ? AND AccountHeadID = 0";
    ASSERT_GT(Count(kept, {gTenantID}), 0) << "the read keeps the months before this one";

    auto first = gConn.Query("SELECT MIN(" + mdlLedger::BusinessDaySql() + ") AS FirstDay FROM tbl_Ledger l WHERE "
                             "l.TenantID = ?",
                             {gTenantID});
    ASSERT_TRUE(first && !first->Eof());
    const QDate firstDay = first->Date("FirstDay");
    const int rent = Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = "
                           "'Office Expenses'",
                           {gTenantID});
    const int cash = Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = "
                           "'Cash in Hand'",
                           {gTenantID});
    ASSERT_TRUE(firstDay.isValid() && rent > 0 && cash > 0);
    // The release's one write of a set of ledger rows.
    const QString row = "(?, ?, ?, ?, ?, COALESCE(?, (SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = ? AND "
                        "p.AccountHeadID = ?)), ?, ?, ?, ?, ?, ?, ?, ?)";
    const QString entered = db::DateTimeText(QDateTime(firstDay, QTime(18, 30)));
    const auto amount = [](const char* text) { return QVariant::fromValue(Currency::FromString(text)); };
    QVariantList params;
    for (const auto& [head, debit, credit] : {std::tuple{rent, "95.50", "0"}, std::tuple{cash, "0", "95.50"}})
        params << gTenantID << gBranchID << db::DateText(firstDay) << entered << head << QVariant() << gTenantID << head
               << amount(debit) << amount(credit) << "VOUCHER_EXPENSE" << QVariant() << 0 << QVariant()
               << "repairs, first week" << gUserID;
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                              "Debit, Credit, RefType, RefNo, RefID, Description, Narration, AddedBy) VALUES "
                                  + row + ", " + row,
                              params))
        << gConn.LastError().toStdString();
    EXPECT_EQ(KeptMonthsOffTheLedger(), "");
    EXPECT_EQ(TrialBalanceOffTheLedger(), "");
    EXPECT_GT(Count(kept, {gTenantID}), 0) << "kept again as read";
    EXPECT_EQ(KeptMonthsOffTheLedger(), "");

    ASSERT_TRUE(Start());
    SignInAsOwner();
    EXPECT_EQ(KeptMonthsOffTheLedger(), "");
    EXPECT_EQ(TrialBalanceOffTheLedger(), "");
    mdlAuth::ClearSignIn();
}

INSTANTIATE_TEST_SUITE_P(Releases, ReleaseUpgradeTest, ::testing::Values("5.24.13", "5.24.14", "5.24.21", "5.24.24", "5.24.25",
                                                                      "5.24.26", "5.24.27", "5.24.28", "5.24.29",
                                                                      "5.24.30"),
                         [](const auto& info) { return QString(info.param).replace('.', '_').toStdString(); });
