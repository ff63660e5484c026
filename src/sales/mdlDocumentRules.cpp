#include "sales/mdlDocumentRules.h"
#include "core/db/mdlDB.h"

namespace mdlDocumentRules {

// The document rules (kinds 1 and 2) and the item charges (kind 3) together: each select
// pads the other's columns.
RuleSet Read(const QString& channel)
{
    QVariantList params;
    const QString document = mdlInvoiceEngine_V540::DocumentRulesSelect(
        channel,
        QStringLiteral(", CAST(NULL AS VARCHAR(50)) AS ScopeType, CAST(NULL AS VARCHAR(200)) AS ScopeValue, "
                       "CAST(NULL AS INTEGER) AS ExemptWholesale"),
        &params);
    const QString itemCharges = mdlItemCharge_V553::RulesInForceSelect(
        channel, 3, QStringLiteral(", NULL AS MinTotal, NULL AS MinQty, NULL AS MinItems"), &params);
    RuleSet rules;
    auto rs = gConn.Query(document + QStringLiteral(" UNION ALL ") + itemCharges + QStringLiteral(" ORDER BY Kind, Place"),
                          params);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        if (rs->Int(QStringLiteral("Kind")) == 3)
            rules.itemCharges.append(mdlItemCharge_V553::RuleOf(*rs));
        else
            mdlInvoiceEngine_V540::AddDocumentRule(*rs, &rules.document);
    }
    return rules;
}

} // namespace mdlDocumentRules
