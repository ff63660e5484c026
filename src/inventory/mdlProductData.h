#pragma once
// What the product data browser lists: one kind of per-product record for every product
// of the signed-in tenant, narrowed by a search text (contains, LIKE meaning kept, bound),
// each row tagged with its product id. Records of another tenant's product never show.
#include "inventory/mdlListRows.h"

namespace mdlProductData {

enum class Tab { UOMs, Variants, CustPrice, QtyBreak, GroupRules, FreeIssue, Policy, Substitute, Batches };

QList<mdlListRows::Column> Columns(Tab tab);

struct Loaded {
    mdlListRows::Table table;
    QString counter; // "12 UOM row(s)"; empty when the counter keeps its text
    QString error;   // "Load UOMs error: ..." for the tabs that report a failure, else empty
};
// `search` as typed: it is trimmed here; blank lists every row.
Loaded Load(Tab tab, const QString& search);

} // namespace mdlProductData
