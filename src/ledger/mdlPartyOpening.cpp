/*
 * Reads a party's opening from the ledger as netted parts and builds the rows that cancel them.
 * ReadHeld yields the parts, Total sums them and TakingBackRows turns them into reversing rows,
 * which it only returns: posting them is left to the caller.
 */
#include "ledger/mdlPartyOpening.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <numeric>

namespace mdlPartyOpening {

std::optional<QList<Held>> ReadHeld(int partyId, int head, const std::optional<QString>& refNo, QString* error)
{
    const QString day = mdlLedger::BusinessDaySql(QStringLiteral("l"));
    // Bound as flags: an empty text may reach the database as NULL.
    const int all = refNo ? 0 : 1;
    // No refNo gives all = 1 and noRef = 0; "A1" gives 0 and 0; an empty refNo gives noRef = 1,
    // which lets in document rows whose RefNo is NULL or empty and the party form's rows.
    const int noRef = (refNo && refNo->isEmpty()) ? 1 : 0;
    const QString ref = refNo.value_or(QString());
    auto rs = gConn.Query(
        QStringLiteral("SELECT l.RefType, COALESCE(l.RefNo, '') AS Ref, %1 AS BusinessDay, "
                       "SUM(l.Debit) - SUM(l.Credit) AS Net FROM tbl_Ledger l WHERE l.TenantID = ? AND l.AccountHeadID = ? "
                       "AND ((l.RefType = ? AND (? = 1 OR l.RefNo = ? OR (? = 1 AND COALESCE(l.RefNo, '') = ''))) "
                       "OR (l.RefType = ? AND (? = 1 OR ? = 1) AND l.RefID IN (0, ?))) "
                       "GROUP BY l.RefType, COALESCE(l.RefNo, ''), %1 ORDER BY MIN(l.LedgerID)")
            .arg(day),
        {gTenantID, head, kDocumentRefType, all, ref, noRef, kPartyFormRefType, all, noRef, partyId}, error);
    // A failed read gives nullopt, so it can't be mistaken for an empty list, which means no
    // opening.
    if (!rs)
        return std::nullopt;
    QList<Held> held;
    for (; !rs->Eof(); rs->MoveNext())
        held.append({rs->Text(QStringLiteral("RefType")), rs->Text(QStringLiteral("Ref")),
                     rs->Date(QStringLiteral("BusinessDay")), rs->Money(QStringLiteral("Net"))});
    const Currency partyForm = std::accumulate(held.begin(), held.end(), Currency(), [](Currency sum, const Held& h) {
        return h.refType == kPartyFormRefType ? sum + h.net : sum;
    });
    // The sum runs over all days: 500 on one day and -500 on another make zero, so both parts go,
    // though neither is zero itself.
    if (partyForm.IsZero())
        held.removeIf([](const Held& h) { return h.refType == kPartyFormRefType; });
    return held;
}

Currency Total(const QList<Held>& held)
{
    return std::accumulate(held.begin(), held.end(), Currency(),
                           [](Currency sum, const Held& h) { return sum + h.net; });
}

QList<mdlLedger::DocumentRow> TakingBackRows(const QList<Held>& held, int partyId, int head, int equity,
                                             const QDate& day, const QString& narration)
{
    QList<mdlLedger::DocumentRow> rows;
    for (const Held& h : held) {
        if (h.net.IsZero())
            continue;
        const QDate on = day.isValid() ? day : h.day;
        const int refId = h.refType == kPartyFormRefType ? partyId : 0;
        // Each part gives two rows: a net of 500 passes 500 for the party's head and -500 for
        // equity, keeping the pair balanced.
        for (const auto& [account, sides] : {std::pair{head, mdlLedger::TakingBack(h.net)},
                                             std::pair{equity, mdlLedger::TakingBack(-h.net)}})
            rows.append({.ledgerDate = on, .accountHeadId = account, .debit = sides.debit, .credit = sides.credit,
                         .refType = h.refType, .refNo = h.refNo, .refId = refId, .narration = narration});
    }
    return rows;
}

} // namespace mdlPartyOpening
