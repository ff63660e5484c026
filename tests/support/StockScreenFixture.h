#pragma once
// The stock screens' tests: the inventory fixture with a second branch, stock ledger rows
// dated as a test needs them, and the product search dialog answered with a given product.
#include "InventoryFixture.h"
#include "widgets/FormRegistry.h"

class StockScreenTest : public InventoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A ledger row of the product (`branchId` 0: the fixture's branch) at `when`
    // ("yyyy-MM-dd hh:mm:ss"), in both date columns.
    void AddLedger(int product, const char* quantity, const QString& when, const QString& type = QStringLiteral("IN"),
                   int branchId = 0);
    static void SetReorder(int product, const char* level);
    // The next product search gives this product; 0: cancelled.
    static void ChooseProduct(int product);
    // The last number drawn from the tenant's series of that type; 0 when none.
    int LastNumber(const char* docType) const;

    int north = 0; // a second active branch of the tenant
    FormRegistry::Factory previousSearch;
};
