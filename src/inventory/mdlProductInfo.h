#pragma once
// What the product information view shows of one product of the signed-in tenant: the
// header with its badge line and the eight tabs. Every read filters by the tenant, so
// another tenant's product reads as missing. Failures show nothing: a tab then gives its
// placeholder row (or stays empty where it has none).
#include "inventory/mdlListRows.h"
#include <QDate>

namespace mdlProductInfo {

struct Header {
    bool found = false;
    QString title;  // code " - " name, or "Product not found"
    QString badges; // "[Cat: ...] [Base UOM: ...] ..."
};
Header LoadHeader(int productId);

// Code " - " name, as the per-product editors show it; empty when it is not the tenant's.
QString DisplayText(int productId);

mdlListRows::Table LoadOverviewTab(int productId);
mdlListRows::Table LoadUOMTab(int productId);
// Days left count from `today`.
mdlListRows::Table LoadBatchTab(int productId, const QDate& today = QDate::currentDate());
mdlListRows::Table LoadVariantsTab(int productId);
mdlListRows::Table LoadPricingTab(int productId);
mdlListRows::Table LoadStockTab(int productId);
mdlListRows::Table LoadHistoryTab(int productId);
mdlListRows::Table LoadSerialsTab(int productId);

} // namespace mdlProductInfo
