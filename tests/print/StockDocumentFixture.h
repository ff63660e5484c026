#pragma once
// A sales invoice, a point-of-sale sale, a shift report, a purchase order and a goods
// receipt of the signed-in tenant, with two products (one later deleted) and a party.
#include "DocumentPrintFixture.h"

class StockDocumentTest : public DocumentPrintTest {
protected:
    void SetUp() override;

    int AddProduct(const char* code, const char* name) const;
    int AddInvoice(int tenantId = 0) const;
    int AddSale(const QVariant& customer, const QVariant& createdBy) const;
    int AddShiftReport(const char* type, int terminalId) const;
    int AddPurchaseOrder(const QVariant& requiredDate) const;
    int AddGRN(const QVariant& purchaseOrderId) const;

    int pen = 0;    // "P-1", "Pen <blue>"
    int ink = 0;    // "I-9", "Ink & Nib"
    int gone = 0;   // a product id with no row
    int terminal = 0;
};
