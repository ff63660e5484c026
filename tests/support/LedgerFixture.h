#pragma once
// Shared by the ledger tests: the administration fixture's signed-in tenant with its
// default chart of accounts, and rows of the ledger area made on demand.
#include "AdminFixture.h"
#include "core/db/Currency.h"
#include <QDateTime>

class LedgerTest : public AdminFormTest {
protected:
    void SetUp() override;

public:
    struct LedgerLine {
        int head = 0;
        Currency debit;
        Currency credit;
        QString narration;
        QDateTime entryDate;
    };

    // Rows of the signed-in tenant unless another tenant is given.
    int AddGroup(const QString& name, const QString& mainType = {}, bool isSystem = false, bool active = true,
                 int tenantId = 0);
    int AddHead(const QString& name, int groupId, int tenantId = 0);
    void AddLedgerRow(int head, Currency debit, Currency credit, const QString& refType = QStringLiteral("TEST"),
                      int refId = 1, int tenantId = 0, int branchId = 0);
    int AddMethod(const QString& name, const QString& type, int head, bool active = true, int tenantId = 0);
    int AddParty(const QString& name, int head, int tenantId = 0);

    // The first group or head of the signed-in tenant with that name; 0 when none.
    int GroupId(const QString& name) const;
    int HeadId(const QString& name) const;
    // The rows of one reference of the signed-in tenant, in the order they were written.
    QList<LedgerLine> Lines(const QString& refType, int refId) const;
    int LedgerCount() const; // every row of every tenant

    static Currency Units(int64_t units) { return Currency::FromUnits(units); }
};
