#pragma once
// The tenant's price codes: short codes that stand for a price within an optional
// validity window. A code is unique among the tenant's active codes; a deactivated code
// may be made active again or added anew. Writes check PRODUCT_ADD / PRODUCT_EDIT and
// leave an audit row.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlPriceCodeMaster {

struct PriceCode {
    int id = 0; // 0: a new code
    QString code;
    QString description;
    Currency price;
    QDate validFrom; // invalid: open
    QDate validTo;
    bool active = true;
};

// Every code of the tenant, active and inactive, by code. False with `error` filled.
bool ListPriceCodes(QList<PriceCode>* codes, QString* error);
// The tenant's stored code; nothing when there is none.
std::optional<PriceCode> LoadPriceCode(int id);

// Refusals: "Code is required.", the rights, "Code '<code>' already exists." (another
// active code of the tenant); "Save error: " with the reason. `id` gets the code's id.
bool SavePriceCode(const PriceCode& priceCode, int* id, QString* message);
// Marks the tenant's code inactive (PRODUCT_EDIT), with its audit row.
bool DeactivatePriceCode(int id, QString* message);

} // namespace mdlPriceCodeMaster
