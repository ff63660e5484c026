/*
 * Gives gateway and delivery tests two tables that start out empty, with small structs to fill the
 * one and read the other. A test adds its gateways, lets a sender run and reads back what was
 * logged, oldest first. The helpers keep no state of their own: the database is what links them,
 * so a test that loops over cases has to clear the tables itself between two cases.
 */
#pragma once
// The transports' tests: a signed-in tenant, gateway rows made from a few named fields
// (credentials stored protected, as the register keeps them) and the log rows written.
#include "SharedServicesFixture.h"
#include "core/base/SecretBox.h"
#include "core/mdlSystemKeys.h"
#include <QVariant>

class TransportTest : public TenantSessionTest {
protected:
    struct Gateway {
        QString type = QStringLiteral("SMS");
        QString provider;
        QString apiUrl;
        QString apiKey;
        QString apiSecret;
        QVariant senderId = QStringLiteral("VORN");
        // A QVariant, not an int, so that a test can pass QVariant() and store NULL; branch,
        // active and senderId work the same way.
        QVariant tenant = kTenant;
        QVariant branch; // NULL: no branch
        QVariant active = 1;
        QString smtpHost;
        QVariant smtpPort;
        QString smtpUser;
        QString smtpPass;
        QVariant smtpSsl;
    };

    struct LogRow {
        int tenant = 0;
        int branch = 0;
        QString actionKey;
        int refId = 0;
        QString channel;
        QString name;
        QString address;
        QString message;
        QString status;
        QString error;
    };

    void SetUp() override
    {
        TenantSessionTest::SetUp();
        Exec("DELETE FROM tbl_NotificationGateway");
        Exec("DELETE FROM tbl_NotificationLog");
    }

    // Returns the new GatewayID. Values are bound by position, so their order has to follow the
    // column list, where IsActive comes last. All three credentials go through Protect, even when
    // left unset.
    static int AddGateway(const Gateway& g)
    {
        return Insert("INSERT INTO tbl_NotificationGateway (TenantID, BranchID, GatewayType, ProviderName, ApiUrl, "
                      "ApiKey, ApiSecret, SenderID, SmtpHost, SmtpPort, SmtpUser, SmtpPass, SmtpSSL, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {g.tenant, g.branch, g.type, g.provider, g.apiUrl, SecretBox::Protect(g.apiKey),
                       SecretBox::Protect(g.apiSecret), g.senderId, g.smtpHost, g.smtpPort, g.smtpUser,
                       SecretBox::Protect(g.smtpPass), g.smtpSsl, g.active},
                      "GatewayID");
    }

    static void SetGlobal(const QString& key, const QString& value)
    {
        // ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(mdlSystemKeys::WriteSystemKey(key, value)) << key.toStdString();
    }

    static QList<LogRow> Log()
    {
        QList<LogRow> rows;
        auto rs = gConn.Query("SELECT * FROM tbl_NotificationLog ORDER BY LogID");
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows.append({rs->Int("TenantID"), rs->Int("BranchID"), rs->Text("ActionKey"), rs->Int("RefID"),
                         rs->Text("Channel"), rs->Text("RecipientName"), rs->Text("RecipientAddress"),
                         rs->Text("MessageSent"), rs->Text("Status"), rs->Text("ErrorMsg")});
        return rows;
    }

    // The one log row written so far.
    static LogRow OnlyLogRow()
    {
        const QList<LogRow> rows = Log();
        EXPECT_EQ(rows.size(), 1);
        // A failed EXPECT does not stop the test, so value(0) hands back a default LogRow when
        // nothing was logged instead of reading past the end.
        return rows.value(0);
    }
};
