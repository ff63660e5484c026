#pragma once
// A signed-in tenant with its chart of accounts, products and stock rows made directly,
// and reads of the stock tables.
#include "LedgerFixture.h"
#include "core/db/Currency.h"
#include <functional>

class InventoryTest : public LedgerTest {
public:
    // A quantity or amount as written in a test: "2.5".
    static Currency Q(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

    struct StockRow {
        Currency onHand, reserved, available, cost, value;
    };
    struct LedgerRow {
        QString direction, code, docNo, narration;
        Currency quantity, cost, amount;
        int branch = 0;
    };

protected:
    // A product of the signed-in tenant (another tenant when given).
    int AddProduct(const QString& code, const char* cost = "0", int tenantId = 0);
    // A stock row as older paths leave it.
    int AddStock(int product, const char* onHand, const char* cost, const char* reserved = "0",
                 const QString& batch = {}, int branchId = 0);
    // The rows of the product in the branch (the fixture's by default), lowest StockID first.
    QList<StockRow> Stock(int product, int branchId = 0) const;
    // The product's stock-ledger rows in the order written; both column sets must agree.
    QList<LedgerRow> Ledger(int product) const;
    // Documents of the signed-in tenant (another tenant when given), made directly.
    int AddInvoice(const QString& number, int customer, const char* subTotal, const char* tax, const char* total,
                   const QString& status = QStringLiteral("POSTED"), int tenantId = 0);
    // The line and its issue from stock at the product's cost, as a posted invoice has them.
    void AddInvoiceLine(int invoice, int product, const char* quantity);
    int AddGrn(const QString& number, int supplier, const QString& status = QStringLiteral("POSTED"), int tenantId = 0);
    // A receipt line; `orderPrice` makes the order line it names (none when null). A null
    // accepted quantity leaves the column empty.
    int AddGrnLine(int grn, int product, const char* accepted, const char* unitCost, const char* orderPrice = nullptr,
                   const char* received = "0");
    // Rows of every stock table, to see that a failed call left nothing.
    QString Snapshot() const;
    // Runs `call` with its 1st, 2nd, ... statement failing until a run succeeds; each failed run must leave
    // the snapshot as it was. Returns the number of the first failing statement the call came through.
    int FailEachStatementInTurn(const std::function<bool()>& call, int limit = 40) const;
};
