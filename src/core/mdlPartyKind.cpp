/*
 * Holds one Rule for each kind and answers from it in two forms: Condition writes it as SQL,
 * IsKind applies it to values in memory. A change to a flag or type text in RuleOf reaches both.
 * KindNamed uses the first type alone, so CUSTOMER names a kind while CUST does not.
 */
#include "core/mdlPartyKind.h"
#include <QStringList>

namespace mdlPartyKind {

namespace {

struct Rule {
    QString flag;
    QStringList types; // the first is the kind's own name
};

const Rule& RuleOf(Kind kind)
{
    static const Rule customer{QStringLiteral("IsCustomer"), {"CUSTOMER", "C", "CUST"}};
    static const Rule supplier{QStringLiteral("IsSupplier"), {"SUPPLIER", "S", "SUPP"}};
    static const Rule agent{QStringLiteral("IsAgent"), {"AGENT"}};
    static const Rule staff{QStringLiteral("IsStaff"), {"STAFF"}};
    switch (kind) {
    case Kind::Customer:
        return customer;
    case Kind::Supplier:
        return supplier;
    case Kind::Agent:
        return agent;
    case Kind::Staff:
        break;
    }
    return staff;
}

} // namespace

std::optional<Kind> KindNamed(const QString& typeText)
{
    const QString name = typeText.trimmed().toUpper();
    for (Kind kind : {Kind::Customer, Kind::Supplier, Kind::Agent, Kind::Staff})
        if (RuleOf(kind).types.first() == name)
            return kind;
    return std::nullopt;
}

QString Condition(Kind kind, const QString& alias)
{
    const Rule& rule = RuleOf(kind);
    // Customer with alias p gives (COALESCE(p.IsCustomer, 0) = 1 OR p.PartyType IN ('CUSTOMER',
    // 'C', 'CUST')). The outer parentheses let callers join it with AND.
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
