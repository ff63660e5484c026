#include "FaultSweep.h"
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyaltyExpiry.h"
#include "pricing/mdlLoyalty.h"
#include "schema/mdlSalesEngineTables.h"
#include "services/mdlPermission.h"
#include <QDate>
#include <thread>

namespace loyalty_test {

using namespace mdlLoyalty;
using mdlLoyaltyExpiry::EvaluateLoyaltyTier;
using mdlLoyaltyExpiry::ExpireLoyaltyPoints;

class LoyaltyTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
        customer = Customer(0);
        product = AddProduct(QStringLiteral("P"));
        Grant({"PARTY_EDIT", "CREDITNOTE_APPROVE", "SALESINVOICE_EDIT", "POSSALE_ADD"});
    }
    // A sale of the customer's that earns: a posted invoice, a completed till sale.
    int PostedInvoice(int customerId, const char* status = "POSTED") const
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, InvoiceType, CustomerID, Status, Total) "
                      "VALUES (?, 'INV-5', 'TAX', ?, ?, 500)",
                      {tenant, customerId, QString::fromLatin1(status)}, "InvoiceID");
    }
    int TillSale(int customerId) const
    {
        return Insert("INSERT INTO tbl_POSTransaction (TenantID, TransactionNo, CustomerID, Status, TotalAmount, IsRefund) "
                      "VALUES (?, 'POS#9', ?, 'COMPLETED', 300, 0)",
                      {tenant, customerId}, "TransactionID");
    }
    int Customer(int points, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) VALUES (?, 'C', 1, ?)",
                      {tenantId ? tenantId : tenant, points}, "PartyID");
    }
    int Tier(const char* name) const
    {
        return Count("SELECT TierID FROM tbl_LoyaltyTier WHERE TenantID = ? AND TierName = ?",
                     {tenant, QString::fromLatin1(name)});
    }
    void SetTier(int customerId, const char* name) const
    {
        Exec("UPDATE tbl_Party SET LoyaltyTierID = ? WHERE PartyID = ?", {Tier(name), customerId});
    }
    void Config(const char* column, const QVariant& value) const
    {
        Exec(QStringLiteral("UPDATE tbl_LoyaltyConfig SET %1 = ? WHERE TenantID = ?")
                 .arg(QLatin1String(column))
                 .toLatin1()
                 .constData(),
             {value, tenant});
    }
    int Balance(int customerId) const
    {
        return Count("SELECT COALESCE(LoyaltyPoints, 0) FROM tbl_Party WHERE PartyID = ?", {customerId});
    }
    // "TYPE points" of the customer's ledger, oldest first.
    QStringList History(int customerId) const
    {
        QStringList rows;
        auto rs = OpenRS("SELECT TxnType, Points FROM tbl_LoyaltyTransaction WHERE CustomerID = ? ORDER BY TxnID",
                         {customerId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text("TxnType") + QLatin1Char(' ') + rs->Text("Points");
        return rows;
    }
    // An EARN row made directly, expired when `daysAgo` is above 0.
    int Earned(int customerId, int points, int daysAgo) const
    {
        const int txn = Insert("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, ExpiresOn) "
                               "VALUES (?, ?, 'EARN', ?, ?)",
                               {tenant, customerId, points, db::DateText(QDate::currentDate().addDays(-daysAgo))},
                               "TxnID");
        Exec("UPDATE tbl_Party SET LoyaltyPoints = COALESCE(LoyaltyPoints, 0) + ? WHERE PartyID = ?",
             {points, customerId});
        return txn;
    }
    QString LoyaltySnapshot() const
    {
        return SnapshotOf({"SELECT TxnID, TxnType, Points FROM tbl_LoyaltyTransaction ORDER BY TxnID",
                           "SELECT PartyID, LoyaltyPoints, LoyaltyTierID, LoyaltyGraceUntil FROM tbl_Party "
                           "ORDER BY PartyID"});
    }
    int customer = 0;
    int product = 0;
};

TEST_F(LoyaltyTest, EarningIsWholePointsPerLine)
{
    SetTier(customer, "Silver");
    const int plain = AddProduct(QStringLiteral("PLAIN"));
    const struct {
        const char* amount;
        QVariant earns, multiplier;
        int expected;
    } cases[] = {
        {"79.99", 1, 1, 0},       {"199.98", 1, 1, 2}, // 199.98 x 1.25 / 100 = 2.49
        {"250", 1, 1, 3},         {"250", 0, 5, 0},   {"250", QVariant(), 0, 3},
        {"250", 1, "1.6", 5},     {"0", 1, 1, 0},
    };
    for (const auto& c : cases) {
        Exec("UPDATE tbl_Product SET EarnsLoyaltyPoints = ?, LoyaltyMultiplier = ? WHERE ProductID = ?",
             {c.earns, c.multiplier, plain});
        EXPECT_EQ(ComputeEarnPoints(customer, plain, Q(c.amount)), c.expected) << c.amount;
    }
    Config("SpendPerPoint", 0); // counts as 100
    EXPECT_EQ(ComputeEarnPoints(0, product, Q("250")), 2);
    Config("IsEnabled", 0);
    EXPECT_EQ(ComputeEarnPoints(customer, product, Q("250")), 0);
}

TEST_F(LoyaltyTest, RecordedEarningsExpireByTheTierAndStayWithTheTenant)
{
    SetTier(customer, "Platinum");
    const int bronze = Customer(0);
    SetTier(bronze, "Bronze");
    const int invoice = PostedInvoice(customer);
    ASSERT_TRUE(RecordLoyaltyEarn(customer, 7, QStringLiteral("SALES_INVOICE"), invoice, QStringLiteral("INV-5"),
                                  QStringLiteral("Earn on invoice INV-5")));
    ASSERT_TRUE(RecordLoyaltyEarn(bronze, 3, QStringLiteral("POS_SALE"), TillSale(bronze), QStringLiteral("POS#9"), {}));
    EXPECT_EQ(Balance(customer), 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE CustomerID = ? AND ExpiresOn IS NULL "
                    "AND RefDocNo = 'INV-5'",
                    {customer}),
              1);
    auto rs = OpenRS("SELECT ExpiresOn FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {bronze});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("ExpiresOn").left(10), db::DateText(QDate::currentDate().addMonths(6)));
    // A customer not yet in a tier earns under the entry tier: her first points expire as her next.
    const int newcomer = Customer(0);
    ASSERT_TRUE(RecordLoyaltyEarn(newcomer, 2, QStringLiteral("POS_SALE"), TillSale(newcomer), QStringLiteral("POS#9"), {}));
    EXPECT_EQ(OpenRS("SELECT ExpiresOn FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {newcomer})->Text("ExpiresOn").left(10),
              db::DateText(QDate::currentDate().addMonths(6)));
    const int foreign = Customer(0, AddTenant("OTHER"));
    EXPECT_FALSE(RecordLoyaltyEarn(foreign, 5, QStringLiteral("POS_SALE"), 1, {}, {}));
    EXPECT_FALSE(RecordLoyaltyEarn(customer, 0, QStringLiteral("POS_SALE"), 1, {}, {}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {foreign}), 0);
    EXPECT_EQ(GetLoyaltyPoints(foreign), 0);

    // Points come only with a sale of the customer's that has earned none yet.
    const struct {
        const char* what;
        QString refType;
        int refId;
    } refused[] = {
        {"no sale at all", QStringLiteral("SALES_INVOICE"), invoice + 1000},
        {"the same invoice again", QStringLiteral("SALES_INVOICE"), invoice},
        {"another customer's invoice", QStringLiteral("SALES_INVOICE"), PostedInvoice(bronze)},
        {"a draft", QStringLiteral("SALES_INVOICE"), PostedInvoice(customer, "DRAFT")},
        {"another customer's till sale", QStringLiteral("POS_SALE"), TillSale(bronze)},
        {"no kind of sale", QStringLiteral("GIFT"), invoice},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(RecordLoyaltyEarn(customer, 100000, r.refType, r.refId, {}, {})) << r.what;
        EXPECT_EQ(Balance(customer), 7) << r.what;
    }
}

TEST_F(LoyaltyTest, RedemptionTakesWhatTheDiscountIsWorth)
{
    const struct {
        int balance;
        int points;
        const char* mode;
        const char* subtotal;
        const char* value;
        int after;
    } cases[] = {
        {120, 150, "FIXED", "1000", "120.00", 0},  // cut to the balance
        {120, 80, "FIXED", "1000", "0.00", 120},   // below the minimum
        {500, 500, "FIXED", "600", "300.00", 200}, // capped at half the subtotal
        {500, 500, "FIXED", "0", "0.00", 500},
        {500, 150, "FIXED", "190", "0.00", 500},   // the cap leaves fewer points than the minimum
        {200, 150, "PERCENT", "1500", "150.00", 50}, // 10 % planned as 150 points spends 150 points, never 150 %
        {200, 300, "percent", "1000", "200.00", 0},  // within the cap, paid with what the balance holds
        {200, 50, "PERCENT", "1000", "0.00", 200},   // fewer points than the minimum
    };
    for (const auto& c : cases) {
        const int who = Customer(c.balance);
        const Currency value = RedeemLoyaltyPoints(who, c.points, QString::fromLatin1(c.mode), Q(c.subtotal),
                                                   QStringLiteral("SALES_INVOICE"), PostedInvoice(who, "DRAFT"),
                                                   QStringLiteral("INV-3"));
        EXPECT_EQ(value.ToString(2), c.value) << c.points << c.mode;
        EXPECT_EQ(Balance(who), c.after) << c.points << c.mode;
        EXPECT_EQ(Count("SELECT COALESCE(SUM(Points), 0) FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {who}),
                  c.after - c.balance);
    }
    const int who = Customer(120);
    RedeemLoyaltyPoints(who, 150, QStringLiteral("FIXED"), Q("1000"), QStringLiteral("POS_SALE"), TillSale(who),
                        QStringLiteral("POS#8"));
    auto rs = OpenRS("SELECT Notes, RefDocType, RefDocID FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {who});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("Notes"), "Redeemed 120 pts as FIXED = 120.00");
    EXPECT_EQ(rs->Text("RefDocType"), "POS_SALE");
    ASSERT_TRUE(AdjustLoyaltyPoints(who, -25, QStringLiteral("damaged card")));
    EXPECT_FALSE(AdjustLoyaltyPoints(who, 0, {}));
    EXPECT_EQ(Balance(who), -25);
    EXPECT_EQ(History(who), (QStringList{"REDEEM -120", "ADJUST -25"}));
}

// A point buys exactly its worth: whole points at the point value, within the cap, the
// subtotal and the balance, and the sale takes what the dialog planned.
TEST_F(LoyaltyTest, APointBuysExactlyItsWorth)
{
    Config("MinPointsForRedeem", 1);
    const struct {
        const char* pointValue;
        int maxPct;
        int balance;
        int points;
        const char* mode;
        const char* subtotal;
        int taken;
        const char* value;
    } cases[] = {
        {"1", 50, 19, 11, "FIXED", "21", 10, "10.00"},     // the cap 10.50 holds 10 whole points
        {"1", 50, 8, 8, "PERCENT", "95.63", 7, "7.00"},    // 8 % = 7.65 holds 7
        {"2.5", 100, 30, 30, "FIXED", "21", 8, "20.00"},   // never more than the line
        {"1", 150, 40, 40, "FIXED", "21", 21, "21.00"},    // a cap above 100 % is the whole line
        {"1", 50, 5, 11, "FIXED", "100", 5, "5.00"},       // never more than the balance
    };
    for (const auto& c : cases) {
        Config("PointValueCurrency", QString::fromLatin1(c.pointValue));
        Config("MaxRedeemPctPerInvoice", c.maxPct);
        const int who = Customer(c.balance);
        const Redemption plan = PlanRedemption(ReadConfig(gConn), c.balance, c.points, QString::fromLatin1(c.mode),
                                               Q(c.subtotal));
        EXPECT_EQ(plan.points, c.taken) << c.points << " on " << c.subtotal;
        EXPECT_EQ(plan.value.ToString(2), c.value) << c.points << " on " << c.subtotal;
        const Currency spent = RedeemLoyaltyPoints(who, plan.points, QString::fromLatin1(c.mode), Q(c.subtotal),
                                                   QStringLiteral("SALES_INVOICE"), PostedInvoice(who, "DRAFT"),
                                                   QStringLiteral("INV-3"));
        EXPECT_EQ(spent, plan.value);
        EXPECT_EQ(Balance(who), c.balance - c.taken);
    }
}

// Points are spent only on a document that pays with them: the customer's own draft invoice
// or till sale, once, by a user who may write it.
TEST_F(LoyaltyTest, PointsAreSpentOnlyOnTheCustomersDocumentOnce)
{
    const int other = Customer(0);
    const int foreignTenant = AddTenant("Other");
    const struct {
        const char* why;
        const char* refType;
        std::function<int()> document;
        const char* revoke;
    } cases[] = {
        {"another customer's invoice", "SALES_INVOICE", [&] { return PostedInvoice(other, "DRAFT"); }, nullptr},
        {"a posted invoice", "SALES_INVOICE", [&] { return PostedInvoice(customer); }, nullptr},
        {"no such invoice", "SALES_INVOICE", [] { return 999999; }, nullptr},
        {"another tenant's invoice", "SALES_INVOICE",
         [&] {
             return Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, InvoiceType, CustomerID, Status, Total) "
                           "VALUES (?, 'INV-X', 'TAX', ?, 'DRAFT', 500)",
                           {foreignTenant, customer}, "InvoiceID");
         },
         nullptr},
        {"another customer's till sale", "POS_SALE", [&] { return TillSale(other); }, nullptr},
        {"no document kind", "VOUCHER", [&] { return PostedInvoice(customer, "DRAFT"); }, nullptr},
        {"no invoice edit right", "SALES_INVOICE", [&] { return PostedInvoice(customer, "DRAFT"); }, "SALESINVOICE_EDIT"},
        {"no till sale right", "POS_SALE", [&] { return TillSale(customer); }, "POSSALE_ADD"},
    };
    Exec("UPDATE tbl_Party SET LoyaltyPoints = 500 WHERE PartyID = ?", {customer});
    for (const auto& c : cases) {
        const int document = c.document();
        if (c.revoke) {
            Exec("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND ActionKey = ?",
                 {tenant, role, QString::fromLatin1(c.revoke)});
            mdlPermission::LoadActionPermissions(gRoleID);
        }
        EXPECT_EQ(RedeemLoyaltyPoints(customer, 150, QStringLiteral("FIXED"), Q("1000"), QString::fromLatin1(c.refType),
                                      document, {}),
                  Currency())
            << c.why;
        if (c.revoke)
            Grant({QString::fromLatin1(c.revoke)});
    }
    EXPECT_EQ(Balance(customer), 500);
    EXPECT_TRUE(History(customer).isEmpty());

    const int draft = PostedInvoice(customer, "DRAFT");
    const auto redeem = [&] {
        return RedeemLoyaltyPoints(customer, 150, QStringLiteral("FIXED"), Q("1000"), QStringLiteral("SALES_INVOICE"),
                                   draft, {});
    };
    EXPECT_EQ(redeem().ToString(2), "150.00");
    EXPECT_EQ(redeem(), Currency()) << "once a document";
    EXPECT_EQ(History(customer), (QStringList{"REDEEM -150"}));
}

TEST_F(LoyaltyTest, ExpiryTakesOnlyWhatIsLeftOfEachEarning)
{
    // Spent points come out of the oldest earning first.
    const int first = Earned(customer, 100, 1);
    Earned(customer, 50, -30); // not expired yet
    ASSERT_TRUE(AdjustLoyaltyPoints(customer, -70, QStringLiteral("spent")));
    const int emptied = Customer(0);
    Earned(emptied, 100, 1);
    ASSERT_TRUE(AdjustLoyaltyPoints(emptied, -100, QStringLiteral("spent")));
    Earned(emptied, 40, -30);
    const int both = Customer(0);
    Earned(both, 100, 2);
    Earned(both, 50, 1);
    ASSERT_TRUE(AdjustLoyaltyPoints(both, -30, QStringLiteral("spent")));
    const int never = Customer(0);
    Exec("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points) VALUES (?, ?, 'EARN', 10)",
         {tenant, never});

    ASSERT_TRUE(ExpireLoyaltyPoints());
    EXPECT_EQ(History(customer), (QStringList{"EARN 100", "EARN 50", "ADJUST -70", "EXPIRE -30"}));
    EXPECT_EQ(Balance(customer), 50);
    EXPECT_EQ(Count("SELECT RefDocID FROM tbl_LoyaltyTransaction WHERE TxnType = 'EXPIRE' AND CustomerID = ?",
                    {customer}),
              first);
    EXPECT_EQ(History(emptied), (QStringList{"EARN 100", "ADJUST -100", "EARN 40"})); // the later 40 stay
    EXPECT_EQ(History(both), (QStringList{"EARN 100", "EARN 50", "ADJUST -30", "EXPIRE -70", "EXPIRE -50"}));
    EXPECT_EQ(Balance(both), 0);
    EXPECT_EQ(History(never), (QStringList{"EARN 10"}));

    const QString after = LoyaltySnapshot();
    ASSERT_TRUE(ExpireLoyaltyPoints());
    EXPECT_EQ(LoyaltySnapshot(), after);
}

TEST_F(LoyaltyTest, AStoppedExpiryLeavesTheCustomersNotReachedForTheNextRun)
{
    const int first = Customer(0);
    Earned(first, 100, 1);
    const int second = Customer(0);
    Earned(second, 60, 1);
    QList<int> seen;
    ASSERT_TRUE(ExpireLoyaltyPoints([&seen](int done, int total) {
        seen << done << total;
        return done == 0;
    }));
    EXPECT_EQ(seen, (QList<int>{0, 2, 1, 2})) << "asked before each customer";
    EXPECT_EQ(History(first), (QStringList{"EARN 100", "EXPIRE -100"}));
    EXPECT_EQ(History(second), (QStringList{"EARN 60"}));
    ASSERT_TRUE(ExpireLoyaltyPoints());
    EXPECT_EQ(History(second), (QStringList{"EARN 60", "EXPIRE -60"}));
}

TEST_F(LoyaltyTest, TiersMoveUpAtOnceAndDownAfterGrace)
{
    const QString today = db::DateText(QDate::currentDate());
    const int big = AddInvoice(QStringLiteral("INV-1"), customer, "60000", "0", "60000", QStringLiteral("DRAFT"));
    Exec("UPDATE tbl_SalesInvoice SET InvoiceDate = ? WHERE InvoiceID = ?", {today, big});
    const int old = AddInvoice(QStringLiteral("INV-0"), customer, "900000", "0", "900000");
    Exec("UPDATE tbl_SalesInvoice SET InvoiceDate = ? WHERE InvoiceID = ?",
         {db::DateText(QDate::currentDate().addMonths(-13)), old});
    const auto state = [this] {
        auto rs = OpenRS("SELECT t.TierName, c.LoyaltyGraceUntil FROM tbl_Party c LEFT JOIN tbl_LoyaltyTier t "
                         "ON t.TierID = c.LoyaltyTierID WHERE c.PartyID = ?",
                         {customer});
        return rs->Text("TierName") + (rs->IsNull("LoyaltyGraceUntil") ? QString() : QStringLiteral(" in grace"));
    };
    EvaluateLoyaltyTier(customer);
    EXPECT_EQ(state(), "Silver");
    Exec("UPDATE tbl_SalesInvoice SET Status = 'VOID' WHERE InvoiceID = ?", {big});
    EvaluateLoyaltyTier(customer);
    EXPECT_EQ(state(), "Silver in grace");
    EvaluateLoyaltyTier(customer);
    EXPECT_EQ(state(), "Silver in grace");
    Exec("UPDATE tbl_SalesInvoice SET Status = 'POSTED' WHERE InvoiceID = ?", {big});
    EvaluateLoyaltyTier(customer);
    EXPECT_EQ(state(), "Silver"); // recovered: the grace ends
    Exec("UPDATE tbl_SalesInvoice SET Status = 'VOID' WHERE InvoiceID = ?", {big});
    EvaluateLoyaltyTier(customer);
    Exec("UPDATE tbl_Party SET LoyaltyGraceUntil = '2020-01-01' WHERE PartyID = ?", {customer});
    EvaluateLoyaltyTier(customer);
    EXPECT_EQ(state(), "Bronze");
    EXPECT_EQ(History(customer), (QStringList{"TIER_UP 0", "TIER_DOWN 0"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE CustomerID = ? AND Notes = ?",
                    {customer, QStringLiteral("Demoted to tier #%1 after grace").arg(Tier("Bronze"))}),
              1);
}

TEST_F(LoyaltyTest, ConcurrentRedemptionsNeverTakeMoreThanTheBalance)
{
    const int shared = Customer(1000);
    QList<int> sales;
    for (int i = 0; i < 16; ++i)
        sales << TillSale(shared);
    struct Client {
        int redeemed = 0;
        QString error;
    };
    auto redeem = [&](Client* client, int firstSale) {
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        for (int i = 0; i < 8; ++i)
            if (RedeemLoyaltyPoints(conn, shared, 100, QStringLiteral("FIXED"), Q("100000"), QStringLiteral("POS_SALE"),
                                    sales[firstSale + i], {})
                > Currency())
                ++client->redeemed;
    };
    Client first, second;
    std::thread a(redeem, &first, 0), b(redeem, &second, 8);
    a.join();
    b.join();
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_EQ(first.redeemed + second.redeemed, 10);
    EXPECT_EQ(Balance(shared), 0);
    EXPECT_EQ(Count("SELECT SUM(Points) FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {shared}), -1000);
}

TEST_F(LoyaltyTest, AFailedPointsWriteLeavesNothing)
{
    SetTier(customer, "Bronze");
    Earned(customer, 300, 1);
    const int spender = Customer(500);
    const int spent = TillSale(spender);
    const std::function<bool()> writes[] = {
        [&, sale = TillSale(customer)] {
            return RecordLoyaltyEarn(customer, 5, QStringLiteral("POS_SALE"), sale, QStringLiteral("POS#1"), {});
        },
        [&] {
            return RedeemLoyaltyPoints(spender, 200, QStringLiteral("FIXED"), Q("1000"), QStringLiteral("POS_SALE"),
                                       spent, {})
                > Currency();
        },
        [&] { return AdjustLoyaltyPoints(spender, -7, QStringLiteral("fix")); },
        [&] { return ExpireLoyaltyPoints(); },
    };
    for (const auto& write : writes)
        EXPECT_GT(::FailEachStatementInTurn(write, [this] { return LoyaltySnapshot(); }), 2);
}

} // namespace loyalty_test
