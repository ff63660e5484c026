#pragma once
// Shared by the accounting-book tests: the ledger fixture's tenant with its chart, and
// the rows of the period lock and the audit trail those tests read.
#include "LedgerFixture.h"

class BooksTest : public LedgerTest {
public:
    // A lock row of the signed-in tenant unless another tenant is given.
    void AddLock(const QDate& day, int tenantId = 0) const;
    // "action|old|new|user|description" of the tenant's audit rows of one table, in order.
    QStringList AuditRows(const char* table) const;
    // The one message box shown so far, as asked: its buttons, icon and text.
    void ExpectOnlyBox(MsgButtons buttons, MsgIcon icon, const QString& text) const;
};
