/*
 * Decides whether a party is a customer or supplier from one static rule per kind, a flag column
 * and a list of types. Condition renders the rule as SQL and IsKind tests it in memory, so a type
 * added to a list reaches both.
 */
#include "ledger/mdlPartyKind.h"
#include <QStringList>

namespace mdlPartyKind {

namespace {

struct Rule {
    QString flag;
    QStringList types;
};

const Rule& RuleOf(Kind kind)
{
    static const Rule customer{QStringLiteral("IsCustomer"), {"CUSTOMER", "C", "CUST"}};
    static const Rule supplier{QStringLiteral("IsSupplier"), {"SUPPLIER", "S", "SUPP"}};
    return kind == Kind::Customer ? customer : supplier;
}

} // namespace

QString Condition(Kind kind, const QString& alias)
{
    const Rule& rule = RuleOf(kind);
    // Alias "p" gives p.IsCustomer and p.PartyType; an empty alias leaves the bare column names.
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Types compare without regard to case (text columns are case-insensitive).
    return QStringLiteral("(COALESCE(%1%2, 0) = 1 OR %1PartyType IN ('%3'))")
        .arg(prefix, rule.flag, rule.types.join(QStringLiteral("', '")));
}

bool IsKind(Kind kind, bool flag, const QString& partyType)
{
    return flag || RuleOf(kind).types.contains(partyType.trimmed().toUpper());
}

} // namespace mdlPartyKind
