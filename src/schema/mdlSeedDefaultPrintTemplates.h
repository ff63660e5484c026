#pragma once
// The default print templates of the sales, purchasing, stock and point-of-sale
// documents: one default row per document type, seeded for every tenant and never
// changed afterwards. The bodies are the :/default_templates resources.
#include <QString>

namespace mdlSeedDefaultPrintTemplates {

// The body of each document, as seeded.
QString BuildDefaultSalesInvoiceHTML();
QString BuildDefaultPOSReceiptHTML();
QString BuildDefaultPurchaseOrderHTML();
QString BuildDefaultGRNHTML();
QString BuildDefaultCreditNoteHTML();
QString BuildDefaultSupplierInvoiceHTML();
QString BuildDefaultStockTransferHTML();
QString BuildDefaultXReportHTML();
QString BuildDefaultZReportHTML();

// Adds a default template of each document type the tenant has no default of (any
// size, active or not). One transaction: false when a statement failed, nothing kept.
bool SeedDefaultPrintTemplates(int tenantId);
// The same for every active tenant; each is tried even when another failed.
bool SeedDefaultPrintTemplatesAllTenants();

} // namespace mdlSeedDefaultPrintTemplates
