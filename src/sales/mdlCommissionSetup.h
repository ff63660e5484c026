#pragma once
// The tenant's simple commission table: one rate per salesman and default rows for anyone
// without one. Nothing else reads it; posted commission comes from the commission rules.
// Writes need SETTINGS_EDIT and leave an audit row; a row is deleted by making it inactive.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include <optional>

namespace mdlCommissionSetup {

// The tenant's default row (no salesman, 0 %) while it has no default row, active or not.
void EnsureDefaultRow();

QList<mdlListRows::Column> Columns();
// Every row of the tenant, inactive ones too: default rows first, then by salesman name.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);

struct Entry {
    bool isDefault = false;
    int salesmanId = 0; // 0: none; a default row never keeps one
    QString salesmanName;
    QString percent = QStringLiteral("0.00");
};
std::optional<Entry> Load(int configId);

int Add(const Entry& entry, QString* message);
bool Update(int configId, const Entry& entry, QString* message);
bool Delete(int configId, QString* message);

} // namespace mdlCommissionSetup
