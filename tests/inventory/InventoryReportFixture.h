#pragma once
// The inventory reports' tests: sales, suppliers, receipts, suggestions and movements of
// the signed-in tenant made directly, dated as a test needs them.
#include "StockScreenFixture.h"

class InventoryReportTest : public StockScreenTest {
protected:
    // A sales invoice of one line at `when` ("yyyy-MM-dd hh:mm:ss").
    int AddSale(int product, const char* quantity, const char* amount, const QString& when,
                const QString& status = QStringLiteral("POSTED")) const;
    int AddSupplier(const QString& name, const QString& type = QStringLiteral("SUPPLIER"), bool active = true) const;
    // A goods receipt of the product from the supplier on `day` ("yyyy-MM-dd").
    void Receive(int product, int supplier, const QString& day) const;
    int AddSuggestion(int product, const char* stock, const char* level, const char* suggested, const char* price,
                      int branchId = 0) const;
    // Any product columns, as "Column = value" pairs.
    static void SetProduct(int product, const QVariantMap& values);
    // The text of the rows of a query, one line per row, cells joined by "|".
    static QStringList Rows(const char* sql, const QVariantList& params);
};
