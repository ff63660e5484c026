#pragma once
// A signed-in tenant with every purchasing right, its chart of accounts, a supplier and
// products, and orders and receipts made through the services.
#include "LedgerFixture.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlPurchase.h"

class PurchasingTest : public LedgerTest {
protected:
    void SetUp() override;

public:
    static Currency Q(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    int AddProduct(const QString& code, const char* cost = "0", bool batchEnabled = false, int tenantId = 0);
    // An order of the supplier with one line per (product, quantity, cost); saved DRAFT.
    struct OrderLine {
        int product = 0;
        int quantity = 0;
        const char* cost = "0";
    };
    int SaveOrder(const QList<OrderLine>& lines, int supplierId = 0);
    int ApprovedOrder(const QList<OrderLine>& lines);
    // The receipt of every outstanding line at full acceptance, saved; `edit` changes it first.
    int SaveReceipt(int order, const std::function<void(mdlGoodsReceipt::GoodsReceipt&)>& edit = {});
    // Rows of every table an order save, a receipt save or a post writes.
    QString Snapshot() const;
    int FailEachStatementInTurn(const std::function<bool()>& call, int limit = 80) const;

    int supplier = 0;
    int productA = 0;
    int productB = 0;
    QString message;
};
