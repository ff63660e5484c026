#include "HttpStub.h"
#include "NotifyDispatchFixture.h"
#include "core/base/SecretBox.h"
#include "notify/mdlNotifyOutbox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAlertWatch.h"

namespace {

// Messages leave through no gateway here: each is logged FAILED with the text it carried.
class AlertWatchTest : public NotifyDispatchTest {
protected:
    void SetUp() override
    {
        NotifyDispatchTest::SetUp();
        SetOwner(QStringLiteral("0771234567"), {});
        AddTemplate("STOCK_LOW", "SMS", {}, QStringLiteral("{ProductName} low: {CurrentStock} under {ReorderLevel}"));
        AddTemplate("OUTSTANDING_REMINDER", "SMS", {},
                    QStringLiteral("Dear {PartyName}, {InvoiceNo}: {Amount} is outstanding."));
        SetPartyContacts(party, QStringLiteral("0719999999"), {});
    }
    int AddProduct(const char* code, const char* reorderLevel, const char* onHand)
    {
        const int id = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, ReorderLevel, IsActive) "
                              "VALUES (?, ?, ?, ?, 1)",
                              {tenant, QString::fromLatin1(code), QStringLiteral("Item ") + QString::fromLatin1(code),
                               QString::fromLatin1(reorderLevel)},
                              "ProductID");
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, IsActive) VALUES (?, ?, ?, ?, 1)",
             {tenant, branch, id, QString::fromLatin1(onHand)});
        return id;
    }
    int AddInvoice(const char* number, const QDate& due, const char* balance, const char* status = "POSTED")
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, DueDate, Total, "
                      "BalanceAmount, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {tenant, branch, QString::fromLatin1(number), party, db::DateText(due), QString::fromLatin1(balance),
                       QString::fromLatin1(balance), QString::fromLatin1(status)},
                      "InvoiceID");
    }
    QStringList Sent(const char* key) const
    {
        QStringList rows;
        auto rs = gConn.Query(QStringLiteral("SELECT RefID, RecipientAddress, MessageSent FROM tbl_NotificationLog "
                                             "WHERE TenantID = ? AND ActionKey = ? ORDER BY LogID"),
                              {tenant, QString::fromLatin1(key)});
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text("RecipientAddress") + " | " + rs->Text("MessageSent");
        return rows;
    }
};

} // namespace

// Rules that are off raise nothing, and asking them costs the sign-in one read.
TEST_F(AlertWatchTest, ARuleThatIsOffRaisesNothing)
{
    AddProduct("P1", "10", "2");
    AddInvoice("INV-1", QDate::currentDate().addDays(-3), "500");
    std::vector<db::TracedStatement> trace;
    gConn.SetTrace(&trace);
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 0);
    gConn.SetTrace(nullptr);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_TRUE(Sent("STOCK_LOW").isEmpty());
    EXPECT_TRUE(Sent("OUTSTANDING_REMINDER").isEmpty());
}

TEST_F(AlertWatchTest, StockUnderItsLevelIsToldOnceUntilStockComesIn)
{
    AddRule("STOCK_LOW", {}, QStringLiteral("SMS"), true, false);
    const int low = AddProduct("P1", "10", "2.5");
    AddProduct("P2", "10", "10");  // at its level
    AddProduct("P3", "0", "0");    // no level set
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 1);
    EXPECT_EQ(Sent("STOCK_LOW"), QStringList{"0771234567 | Item P1 low: 2.5 under 10"});
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 0);
    EXPECT_EQ(Sent("STOCK_LOW").size(), 1);

    // Stock came in after the alert but stays under: a fall of its own, told again.
    Exec("UPDATE tbl_NotificationLog SET SentAt = '2026-01-01 00:00:00' WHERE ActionKey = 'STOCK_LOW'");
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, QuantityMoved, TransactionDate) "
         "VALUES (?, ?, ?, 1, '2026-01-02 00:00:00')",
         {tenant, branch, low});
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 1);
    EXPECT_EQ(Sent("STOCK_LOW").size(), 2);
}

TEST_F(AlertWatchTest, AnInvoicePastItsDueDateIsRemindedToItsPartyOnce)
{
    AddRule("OUTSTANDING_REMINDER", {}, QStringLiteral("SMS"), false, true);
    AddInvoice("INV-1", QDate::currentDate().addDays(-3), "500");
    AddInvoice("INV-2", QDate::currentDate(), "300");                   // due today: not past
    AddInvoice("INV-3", QDate::currentDate().addDays(-3), "0");         // paid
    AddInvoice("INV-4", QDate::currentDate().addDays(-3), "80", "DRAFT");
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 1);
    EXPECT_EQ(Sent("OUTSTANDING_REMINDER"), QStringList{"0719999999 | Dear ACME TRADERS, INV-1: 500.00 is outstanding."});
    EXPECT_EQ(mdlAlertWatch::RaiseWatchedAlerts(), 0);
    EXPECT_EQ(Sent("OUTSTANDING_REMINDER").size(), 1);
}

// A reminder counts as told only once sent: one that failed (the gateway answering 503) goes
// again once the gateway has sent something since, or at the next run, and the listener gets it.
TEST_F(AlertWatchTest, AFailedReminderGoesAgainOnceTheGatewayAnswersOrAtTheNextRun)
{
    HttpStub gateway;
    gateway.Answer(503, "Service Unavailable");
    Insert("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiUrl, ApiKey, ApiSecret, "
           "SenderID, IsActive) VALUES (?, 'SMS', 'CUSTOM', ?, ?, ?, 'VORN', 1)",
           {tenant, gateway.BaseUrl() + "/send", SecretBox::Protect(QStringLiteral("key")), SecretBox::Protect(QString())},
           "GatewayID");
    AddRule("OUTSTANDING_REMINDER", {}, QStringLiteral("SMS"), false, true);
    AddInvoice("INV-1", QDate::currentDate().addDays(-3), "500");
    const auto Raise = [] {
        const int raised = mdlAlertWatch::RaiseWatchedAlerts();
        mdlNotifyOutbox::Flush();
        return raised;
    };
    const auto statuses = [] {
        return Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'OUTSTANDING_REMINDER' "
                     "AND Status = 'FAILED'") * 10
            + Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'OUTSTANDING_REMINDER' "
                    "AND Status = 'SENT'");
    };
    EXPECT_EQ(Raise(), 1);
    EXPECT_EQ(statuses(), 10);
    EXPECT_EQ(Raise(), 0); // the gateway has not answered since
    // The next run tries it again.
    Exec("UPDATE tbl_NotificationLog SET SentAt = '2026-01-01 00:00:00'");
    EXPECT_EQ(Raise(), 1);
    EXPECT_EQ(statuses(), 20);
    // The gateway answers another message: the failed reminder goes with it, and is told once sent.
    gateway.Answer(200, "OK");
    AddRule("STOCK_LOW", {}, QStringLiteral("SMS"), true, false);
    AddProduct("P1", "10", "2");
    EXPECT_EQ(Raise(), 1); // the stock alert, sent
    EXPECT_EQ(Raise(), 1); // the reminder, now that the gateway answers
    EXPECT_EQ(statuses(), 21);
    EXPECT_EQ(Raise(), 0);
    int reminders = 0;
    for (const HttpStub::Request& r : gateway.Requests())
        reminders += QString::fromUtf8(r.body + r.target.toUtf8()).contains("INV-1") ? 1 : 0;
    EXPECT_EQ(reminders, 3);
}
