/*
 * Gathers the rules of a channel through one UNION ALL statement and sorts the rows back into a
 * RuleSet by their Kind. Select builds the SQL and Add takes one row of it, so a caller can join
 * them to its own query, while Read runs both. Kept holds a result until the tenant or the rules
 * generation changes.
 */
#include "sales/mdlDocumentRules.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"

namespace mdlDocumentRules {

namespace {

// Select stamps these numbers on the rows and Add switches on them, so both must agree.
constexpr int kItemChargeKind = 3;
constexpr int kOfferKind = 4;

} // namespace

// The document rules (kinds 1 and 2), the item charges (kind 3) and the offers (kind 4)
// together: each select pads the others' columns.
QString Select(const QString& channel, Offers offers, QVariantList* params)
{
    // UNION ALL matches columns by position and names them after this first select, hence the
    // typed NULLs here. The parameters are positional too, so each part must append its own in the
    // order the SQL is joined.
    QString sql = mdlAutomaticRules::DocumentRulesSelect(
        channel,
        QStringLiteral(", CAST(NULL AS VARCHAR(50)) AS ScopeType, CAST(NULL AS VARCHAR(200)) AS ScopeValue, "
                       "CAST(NULL AS INTEGER) AS ExemptWholesale"),
        params);
    sql += QStringLiteral(" UNION ALL ")
        + mdlItemCharges::RulesInForceSelect(channel, kItemChargeKind,
                                                 QStringLiteral(", NULL AS MinTotal, NULL AS MinQty, NULL AS MinItems"),
                                                 params);
    if (offers == Offers::With)
        sql += QStringLiteral(" UNION ALL ") + mdlAutomaticRules::ItemOffersSelect(kOfferKind, params);
    return sql;
}

void Add(const db::Recordset& row, RuleSet* rules)
{
    switch (row.Int(QStringLiteral("Kind"))) {
    case 0:
        break;
    case kItemChargeKind:
        rules->itemCharges.append(mdlItemCharges::RuleOf(row));
        break;
    case kOfferKind:
        rules->offers.append(mdlAutomaticRules::ItemOfferOf(row));
        break;
    default:
        mdlAutomaticRules::AddDocumentRule(row, &rules->document);
    }
}

RuleSet Read(const QString& channel, Offers offers)
{
    QVariantList params;
    const QString sql = Select(channel, offers, &params) + QStringLiteral(" ORDER BY Kind, Place");
    RuleSet rules;
    for (auto rs = gConn.Query(sql, params); rs && !rs->Eof(); rs->MoveNext())
        Add(*rs, &rules);
    return rules;
}

bool Kept::Stale() const
{
    return !read || tenantId != gTenantID || generation != mdlEngineCommon::RulesGeneration();
}

void Kept::Keep(RuleSet fresh)
{
    read = true;
    tenantId = gTenantID;
    generation = mdlEngineCommon::RulesGeneration();
    rules = std::move(fresh);
}

const RuleSet& Kept::Current(const QString& channel)
{
    // The reference points into this object, and the next Keep replaces what it shows.
    if (Stale())
        Keep(Read(channel, Offers::With));
    return rules;
}

} // namespace mdlDocumentRules
