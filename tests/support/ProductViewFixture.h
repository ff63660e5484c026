#pragma once
// A tenant with products for the product information view and the data browser, and
// stand-in editors that record the product they were handed.
#include "CatalogFixture.h"
#include "widgets/FormRegistry.h"
#include <QMap>

class ProductViewTest : public CatalogTest {
public:
    // What the stand-in editors were handed, in order.
    struct Handed {
        QString form;
        int productId = 0;
        QString productName;
    };
    static QList<Handed> handed;

protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a stand-in for `formName` that records mProductID and mProductName and closes.
    void StubEditor(const char* formName);
    // The product picker gives this product (0: cancelled).
    void StubProductSearch(int productId, const QString& code = {}, const QString& name = {});

    // The per-product editor `formName` shown (not modally) for the product, as a 1200 x 800 window.
    QWidget* ShowEditor(const char* formName, int productId, const QString& productName);
    // Runs `steps` once the modal window named `formName` is the active one.
    static void WhenFormShown(const char* formName, std::function<void(QWidget* dialog)> steps);

    int AddUom(int productId, const char* code, const char* factor, bool isBase = false, bool active = true,
               int tenantId = 0);
    void AddBatch(int productId, const QString& code, const QString& expiry, const char* unitCost = "0");
    void AddStockRow(int productId, int branchId, const char* onHand, const char* reserved = "0",
                     const QString& batchCode = {});
    // The product info view on `productId`, opened as the dispatcher does.
    QWidget* OpenInfo(int productId);
    QString RowCount() const;

    int cola = 0;
    int soap = 0;

private:
    QMap<QString, FormRegistry::Factory> m_replaced;
};
