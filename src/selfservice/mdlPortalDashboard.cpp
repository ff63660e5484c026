/*
 * Gathers what the signed-in login sees on its landing page, reading by the session's gTenantID
 * and gPartyID and writing nothing. Ledger and commission figures come from their own modules,
 * while receipts are picked by the condition mdlPortalScope::OwnReceipts returns, so that a
 * family's login is covered as well as a party's. A read that fails shows as a zero, a default
 * text or an empty list, and no error reaches the caller.
 */
#include "mdlPortalDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "selfservice/mdlPartyCommission.h"
#include "selfservice/mdlPartyLedger.h"
#include "receipts/mdlReceiptTakeBack.h"
#include "selfservice/mdlPortalScope.h"
#include "portal/mdlPartyAuth.h"
#include <QStringList>

namespace mdlPortalDashboard {

namespace {

// Prepending the party and then the tenant gives the order tenant, party, `params`, so `sql` must
// have its TenantID placeholder first and its PartyID placeholder second.
QVariant PartyScalar(const char* sql, QVariantList params = {})
{
    params.prepend(gPartyID);
    params.prepend(gTenantID);
    return ExecScalar(QString::fromLatin1(sql), params);
}

} // namespace

Cards LoadCards(const QDate& today)
{
    Cards c;
    c.balance = mdlPartyLedger::Balance();
    const mdlPortalScope::Receipts own = mdlPortalScope::OwnReceipts();
    // Money of a returned cheque never stayed with the business.
    const QString stayed = mdlReceiptTakeBack::StayedSql(QStringLiteral("r"));
    // The placeholders inside own.where come before the date's, hence own.params first and the
    // date last. For a `today` of 17 May 2024 the bound day is 1 January 2024. The table must keep
    // the alias r, which both `stayed` and own.where are written for.
    c.receiptsThisYear = Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT SUM(") + stayed + QStringLiteral(") FROM tbl_Receipt r WHERE ") + own.where
                       + QStringLiteral(" AND r.ReceiptDate >= ? AND r.IsCancelled = 0"),
                   own.params + QVariantList{db::DateText(QDate(today.year(), 1, 1))}));
    c.commissionEarned = mdlPartyCommission::EarnedTotal();
    c.pendingRequests = PartyScalar("SELECT COUNT(*) FROM tbl_PartyRequest WHERE TenantID = ? AND PartyID = ? "
                                    "AND Status IN ('PENDING', 'OPEN', 'IN_PROGRESS')")
                            .toInt();
    c.creditLimit = Currency::FromVariant(
        PartyScalar("SELECT CreditLimit FROM tbl_Party WHERE TenantID = ? AND PartyID = ?"));
    c.transactions = mdlPartyLedger::RowCount();
    c.commissionPending = mdlPartyCommission::Sum({QStringLiteral("PENDING")});
    // A receipt of which nothing stayed is passed over for the next older one; among receipts of
    // one day the highest ReceiptID wins.
    auto rs = gConn.Query(QStringLiteral("SELECT ") + stayed + QStringLiteral(" AS Stayed, r.ReceiptDate FROM tbl_Receipt r WHERE ")
                              + own.where + QStringLiteral(" AND r.IsCancelled = 0 AND ") + stayed
                              + QStringLiteral(" > 0 ORDER BY r.ReceiptDate DESC, r.ReceiptID DESC LIMIT 1"),
                          own.params);
    if (rs && !rs->Eof())
        c.lastPayment = LastPayment{rs->Money(QStringLiteral("Stayed")), rs->Date(QStringLiteral("ReceiptDate"))};
    return c;
}

QString PartyTypeText()
{
    if (mdlPartyAuth::SignedInFamily() > 0)
        return QStringLiteral("Family");
    auto rs = gConn.Query(QStringLiteral("SELECT IsCustomer, IsSupplier, IsAgent FROM tbl_Party "
                                         "WHERE TenantID = ? AND PartyID = ?"),
                          {gTenantID, gPartyID});
    QStringList types;
    if (rs && !rs->Eof()) {
        if (rs->Bool(QStringLiteral("IsCustomer")))
            types << QStringLiteral("Customer");
        if (rs->Bool(QStringLiteral("IsSupplier")))
            types << QStringLiteral("Supplier");
        if (rs->Bool(QStringLiteral("IsAgent")))
            types << QStringLiteral("Agent");
    }
    // A party flagged as customer and agent reads "Customer, Agent"; a missing row gives the same
    // "Party" as a row without flags.
    return types.isEmpty() ? QStringLiteral("Party") : types.join(QStringLiteral(", "));
}

QString TenantName()
{
    return ExecScalar(QStringLiteral("SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"), {gTenantID}).toString();
}

QList<RequestRow> RecentRequests(int limit)
{
    QList<RequestRow> rows;
    // Ordering by RequestID keeps a request without a CreatedDate in its place.
    auto rs = gConn.Query(QStringLiteral("SELECT CreatedDate, ModuleKey, RequestType, Subject, Status "
                                         "FROM tbl_PartyRequest WHERE TenantID = ? AND PartyID = ? "
                                         "ORDER BY RequestID DESC LIMIT ?"),
                          {gTenantID, gPartyID, limit});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->DateTime(QStringLiteral("CreatedDate")), rs->Text(QStringLiteral("ModuleKey")),
                     rs->Text(QStringLiteral("RequestType")), rs->Text(QStringLiteral("Subject")),
                     rs->Text(QStringLiteral("Status"))});
    return rows;
}

} // namespace mdlPortalDashboard
