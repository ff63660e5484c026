/*
 * Lets gateway tests work on stored rows whose credentials they know in clear. SetUp empties the
 * gateway and log tables, grants the rights and replaces the input box handler; TearDown puts the
 * former handler back. AddGateway protects the credentials on the way in, and Read opens them
 * again while noting whether they were stored protected. A test fills inputs.answers before the
 * action that asks and looks at the recorded prompts afterwards.
 */
#pragma once
// The notification screens' tests: the texts of a drop-down list and, for the gateway
// register, a signed-in tenant user with the register's rights, gateway rows made from a
// few named fields (credentials protected, as the register stores them), the stored row
// read back, and the questions of input boxes recorded.
#include "AdminFixture.h"
#include "core/base/MsgBox.h"
#include "core/base/SecretBox.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "notify/mdlEmailTransport.h"
#include "services/mdlNotificationGateway.h"
#include "SmtpStub.h"
#include <QComboBox>
#include <QLineEdit>
#include <deque>

// A null box gives an empty list, so a missing control fails the comparison and does not crash.
inline QStringList ComboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class GatewayScreenTest : public AdminFormTest {
protected:
    // The defaults describe an active SMS gateway without credentials, so a test sets just the
    // fields it is about. The QVariant members can also be stored as NULL.
    struct Gateway {
        QString type = QStringLiteral("SMS");
        QString provider = QStringLiteral("CUSTOM");
        QString apiUrl = QStringLiteral("https://sms.example.com/send");
        QString apiKey;
        QString apiSecret;
        QString senderId = QStringLiteral("VORN");
        QVariant branch; // NULL: no branch
        QVariant active = 1;
        QString smtpHost;
        QVariant smtpPort = 587;
        QString smtpUser;
        QString smtpPass;
        QVariant smtpSsl = 0;
        int tenant = 0; // 0: the signed-in tenant
    };

    // A stored row as the register and the gateway selection see it, credentials in clear.
    struct Stored {
        QVariant branch;
        QString type;
        QString provider;
        QString apiUrl;
        QString apiKey;
        QString apiSecret;
        QString senderId;
        QString smtpHost;
        int smtpPort = 0;
        QString smtpUser;
        QString smtpPass;
        bool smtpSsl = false;
        bool active = false;
        // Starts true and can only be turned false, so a row without credentials counts as
        // protected.
        bool secretsProtected = true; // every non-empty credential is stored protected
    };

    // The questions of input boxes, answered from `answers` (then Cancel).
    struct InputRecord {
        QStringList prompts;
        QStringList titles;
        std::deque<QString> answers;
    };

    void SetUp() override
    {
        AdminFormTest::SetUp();
        // Both tables are emptied for all tenants, so the rows a test finds are those made after
        // this point.
        Exec("DELETE FROM tbl_NotificationGateway");
        Exec("DELETE FROM tbl_NotificationLog");
        Grant({"NOTIFICATIONGATEWAY_VIEW", mdlNotificationGateway::kSaveKey, mdlNotificationGateway::kDeleteKey,
               mdlNotificationGateway::kTestKey});
        // Written before the test body runs, so that mail code looking up its CA file finds the
        // stub's certificate.
        ASSERT_TRUE(mdlSystemKeys::WriteSystemKey(mdlEmailTransport::kSmtpCaFileKey, SmtpStub::CertificateFile()));
        m_previousInput = SetInputBoxHandler(
            [this](const QString& prompt, const QString& title, const QString&, bool* accepted) {
                inputs.prompts << prompt;
                inputs.titles << title;
                // Being accepted depends on the queue, not on the text: a queued empty string is
                // an accepted empty answer, while an empty queue means Cancel.
                const bool have = !inputs.answers.empty();
                if (accepted)
                    *accepted = have;
                if (!have)
                    return QString();
                const QString answer = inputs.answers.front();
                inputs.answers.pop_front();
                return answer;
            });
    }

    void TearDown() override
    {
        // The handler installed in SetUp holds this, so it must be gone before the test object is
        // destroyed.
        SetInputBoxHandler(std::move(m_previousInput));
        AdminFormTest::TearDown();
    }

    // The values follow the column order of the statement. Key, secret and SMTP password pass
    // through Protect; the user names and addresses are stored as given.
    int AddGateway(const Gateway& g) const
    {
        return Insert("INSERT INTO tbl_NotificationGateway (TenantID, BranchID, GatewayType, ProviderName, ApiUrl, "
                      "ApiKey, ApiSecret, SenderID, SmtpHost, SmtpPort, SmtpUser, SmtpPass, SmtpSSL, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {g.tenant ? g.tenant : tenant, g.branch, g.type, g.provider, g.apiUrl,
                       SecretBox::Protect(g.apiKey), SecretBox::Protect(g.apiSecret), g.senderId, g.smtpHost,
                       g.smtpPort, g.smtpUser, SecretBox::Protect(g.smtpPass), g.smtpSsl, g.active},
                      "GatewayID");
    }

    static Stored Read(int gatewayId)
    {
        Stored s;
        auto rs = gConn.Query("SELECT * FROM tbl_NotificationGateway WHERE GatewayID = ?", {gatewayId});
        EXPECT_TRUE(rs && !rs->Eof()) << "no gateway " << gatewayId;
        // EXPECT_TRUE records the failure but does not leave the function, so this return keeps
        // the reads below from a missing row. The caller then gets the defaults of Stored.
        if (!rs || rs->Eof())
            return s;
        s.branch = rs->Value("BranchID");
        s.type = rs->Text("GatewayType");
        s.provider = rs->Text("ProviderName");
        s.apiUrl = rs->Text("ApiUrl");
        s.senderId = rs->Text("SenderID");
        s.smtpHost = rs->Text("SmtpHost");
        s.smtpPort = rs->Int("SmtpPort");
        s.smtpUser = rs->Text("SmtpUser");
        s.smtpSsl = rs->Bool("SmtpSSL");
        s.active = rs->Bool("IsActive");
        // Pairs a column with the member that receives its clear text, so the three credentials
        // share one check.
        const std::pair<const char*, QString*> secrets[] = {
            {"ApiKey", &s.apiKey}, {"ApiSecret", &s.apiSecret}, {"SmtpPass", &s.smtpPass}};
        for (const auto& [column, plain] : secrets) {
            const QString stored = rs->Text(column);
            // An empty credential is skipped here, as there is nothing to protect.
            if (!stored.isEmpty() && !SecretBox::IsProtected(stored))
                s.secretsProtected = false;
            EXPECT_TRUE(SecretBox::Unprotect(stored, plain)) << column;
        }
        return s;
    }

    // The newest gateway row of the signed-in tenant.
    int NewestGateway() const
    {
        // Takes the highest GatewayID as the newest, leaving out rows made for other tenants.
        return Count("SELECT MAX(GatewayID) FROM tbl_NotificationGateway WHERE TenantID = ?", {tenant});
    }

    QString Text(const char* box) const
    {
        auto* edit = Control<QLineEdit>(box);
        // A missing control reads like an empty box.
        return edit ? edit->text() : QString();
    }

    QString Chosen(const char* combo) const
    {
        auto* box = Control<QComboBox>(combo);
        return box ? box->currentText() : QString();
    }

    InputRecord inputs;

private:
    InputBoxHandler m_previousInput;
};
