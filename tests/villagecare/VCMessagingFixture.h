#pragma once
// Village Care messaging against stub gateways on 127.0.0.1: an SMS gateway over an HTTP
// stub and an e-mail gateway over an SMTP stub, staff users made on demand, and the rows
// of both notification logs.
#include "HttpStub.h"
#include "SmtpStub.h"
#include "VCRegisterFixture.h"

class VCMessagingTest : public VCRegisterTest {
protected:
    void SetUp() override;

    // An active (or not) staff user of the signed-in tenant unless another is given.
    int AddStaff(const QString& name, const QString& email, const QString& phone, bool active = true,
                 int tenantId = 0);
    // Texts sent to the SMS gateway ("to: message") and to the mail server ("to: subject").
    QStringList SmsSent() const;
    QStringList MailSent() const;

    // tbl_VC_NotificationLog rows as "channel address status error", in order.
    static QStringList StaffLog();
    // tbl_NotificationLog rows of `actionKey` as "channel name address status", in order.
    static QStringList MessageLog(const QString& actionKey);

    HttpStub smsGateway;
    SmtpStub mailServer;
};
