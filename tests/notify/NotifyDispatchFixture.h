#pragma once
// The receipts fixture's signed-in tenant (a party on its own account head, payment
// methods) with notification rules, templates, owner contacts and log rows made on demand.
#include "ReceiptsFixture.h"

class NotifyDispatchTest : public ReceiptsTest {
protected:
    void TearDown() override;

public:
    // A rule of the signed-in tenant; `channels` names the channels on ("SMS|EMAIL"),
    // a null branch makes it tenant-wide.
    int AddRule(const char* key, const QVariant& branchId, const QString& channels, bool owner, bool party,
                int tenantId = 0);
    void AddTemplate(const char* key, const char* type, const QVariant& subject, const QString& body,
                     int tenantId = 0);
    // The tenant's OWNER_PHONE and OWNER_EMAIL settings (tenant-wide rows).
    void SetOwner(const QString& phones, const QString& emails);
    void SetPartyContacts(int partyId, const QString& phone, const QString& email);

    // "CHANNEL|name|address|STATUS|error" of the signed-in tenant's log rows, oldest first.
    QStringList LogRows() const;
    // Every text the log holds, of every tenant, in one string.
    QString AllLogText() const;
};
