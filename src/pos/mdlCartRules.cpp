#include "pos/mdlCartRules.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"

namespace mdlCartRules {

namespace {

const QString kChannel = QStringLiteral("POS");

struct Kept {
    bool read = false;
    int tenantID = 0;
    quint64 generation = 0;
    CartRules rules;
    int customerID = 0; // whose wholesale flag is kept; 0: none
    bool wholesale = false;
};

Kept& State()
{
    static Kept kept;
    return kept;
}

} // namespace

// The document rules (kinds 1 and 2) and the item charges (kind 3) in one statement: each
// select pads the other's columns.
void Read()
{
    QVariantList params;
    const QString document = mdlInvoiceEngine_V540::DocumentRulesSelect(
        kChannel,
        QStringLiteral(", CAST(NULL AS VARCHAR(50)) AS ScopeType, CAST(NULL AS VARCHAR(200)) AS ScopeValue, "
                       "CAST(NULL AS INTEGER) AS ExemptWholesale"),
        &params);
    const QString itemCharges = mdlItemCharge_V553::RulesInForceSelect(
        kChannel, 3, QStringLiteral(", NULL AS MinTotal, NULL AS MinQty, NULL AS MinItems"), &params);
    CartRules rules;
    auto rs = gConn.Query(document + QStringLiteral(" UNION ALL ") + itemCharges + QStringLiteral(" ORDER BY Kind, Place"),
                          params);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        if (rs->Int(QStringLiteral("Kind")) == 3)
            rules.itemCharges.append(mdlItemCharge_V553::RuleOf(*rs));
        else
            mdlInvoiceEngine_V540::AddDocumentRule(*rs, &rules.document);
    }
    State() = Kept{true, gTenantID, mdlEngineCommon::RulesGeneration(), rules};
}

void ReadIfStale()
{
    const Kept& kept = State();
    if (!kept.read || kept.tenantID != gTenantID || kept.generation != mdlEngineCommon::RulesGeneration())
        Read();
}

const CartRules& Current()
{
    ReadIfStale();
    return State().rules;
}

bool IsWholesale(int customerID)
{
    ReadIfStale();
    Kept& kept = State();
    if (customerID <= 0)
        return false;
    if (kept.customerID != customerID) {
        kept.customerID = customerID;
        kept.wholesale = mdlItemCharge_V553::IsWholesale(customerID);
    }
    return kept.wholesale;
}

} // namespace mdlCartRules
