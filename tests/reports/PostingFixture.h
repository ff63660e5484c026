/*
 * Extends the ledger fixture with what the posting tests need before a case starts: three extra
 * columns, then a receivable head and the customer that uses it. The insert helpers bind their
 * values as parameters, and those that make a document or product return the new row's key for
 * later calls. A tenant argument of 0 stands for the fixture's own tenant, so a case passes an id
 * only to place a row elsewhere. The counting helpers read back what a posting left behind.
 */
#pragma once
// Shared by the tests of the credit-note and refund postings and the ledger health
// check: the ledger fixture's tenant with a customer, and documents made on demand.
#include "LedgerFixture.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/TableDef.h"
#include "core/db/mdlDB.h"

class PostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The sales and POS schema steps of their own releases add these flags.
        ASSERT_TRUE(db::AddColumnIfMissing(QStringLiteral("tbl_CreditNote"), db::Bit("IsGoodwill", "0")));
        // A failed assertion ends the set-up and keeps the test body from running, so no case
        // meets a table without its column.
        ASSERT_TRUE(db::AddColumnIfMissing(QStringLiteral("tbl_POSTransaction"), db::Bit("IsRefund", "0")));
        ASSERT_TRUE(db::AddColumnIfMissing(QStringLiteral("tbl_POSTransactionLine"), db::Money("CostAmount")));
        // The head comes first because the party is made with its id.
        customerHead = AddHead(QStringLiteral("ACME TRADING"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
        customer = AddParty(QStringLiteral("ACME TRADING"), customerHead);
    }

public:
    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

    int AddCreditNote(const QString& number, int customerId, const Currency& total,
                      const QString& status = QStringLiteral("ISSUED"), bool goodwill = false,
                      const QVariant& date = QStringLiteral("2026-03-14 10:30:00"), int tenantId = 0)
    {
        // SubTotal and TaxAmount are fixed at 0, so Total is not their sum; a case sets the total
        // alone. The date is a QVariant, so a null one can be stored.
        return Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerID, CreditDate, Status, SubTotal, "
                      "TaxAmount, Total, IsGoodwill) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?)",
                      {tenantId ? tenantId : tenant, number, customerId, date, status, QVariant::fromValue(total),
                       goodwill ? 1 : 0},
                      "CreditNoteID");
    }
    int AddTransaction(const QString& number, const Currency& total, bool refund,
                       const QString& status = QStringLiteral("COMPLETED"), int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_POSTransaction (TenantID, TransactionNo, TransactionDate, Status, TotalAmount, "
                      "IsRefund) VALUES (?, ?, '2026-03-15 09:00:00', ?, ?, ?)",
                      {tenantId ? tenantId : tenant, number, status, QVariant::fromValue(total), refund ? 1 : 0},
                      "TransactionID");
    }
    int AddProduct(const Currency& purchasePrice, int tenantId = 0)
    {
        // Products share one name, so tell them apart by the returned id.
        return Insert("INSERT INTO tbl_Product (TenantID, ProductName, PurchasePrice) VALUES (?, 'WIDGET', ?)",
                      {tenantId ? tenantId : tenant, QVariant::fromValue(purchasePrice)}, "ProductID");
    }
    void AddLine(int transactionId, int productId, int quantity)
    {
        // CostAmount is not written here, so the line keeps the column's default.
        Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, ProductID, Quantity) VALUES (?, ?, ?)",
             {transactionId, productId, quantity});
    }
    // Failure rows of the audit log with this action and document.
    int FailureRows(const char* action, int documentId) const
    {
        // The document is matched through OldRefID, and rows of other tenants are not counted.
        return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = ? AND OldRefID = ?",
                     {tenant, QString::fromLatin1(action), documentId});
    }
    int HeadCount() const { return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}); }

    int customer = 0;
    int customerHead = 0;
};
