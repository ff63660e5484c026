/*
 * Books money of a register as a receipt or payment document. Post settles the payment method,
 * locks the tenant, makes sure the stream's head and then its party exist, and saves the document
 * to that party. All of it runs inside the caller's Operation, which the caller commits. The first
 * step that fails makes Post return 0.
 */
#include "mdlVCBookEntry.h"
#include "core/base/Session.h"

namespace mdlVCBookEntry {

// Loans given are an asset on the DR side, loans taken a liability on the CR side.
const Stream kLoansToFamilies{{QStringLiteral("Interest-free Loans"), QStringLiteral("ASSET"),
                               QStringLiteral("Accounts Receivable"), 1202, QStringLiteral("DR")},
                              QStringLiteral("Interest-free Loans")};
const Stream kLoansFromFamilies{{QStringLiteral("Interest-free Loans Taken"), QStringLiteral("LIABILITY"),
                                 QStringLiteral("Liabilities"), 2202, QStringLiteral("CR")},
                                QStringLiteral("Interest-free Loans Taken")};
// Here head and party have different names, so the two must not be swapped.
const Stream kQurbanShares{{QStringLiteral("Qurban Share Income"), QStringLiteral("INCOME"), QStringLiteral("Income"),
                            4020, QStringLiteral("CR")},
                           QStringLiteral("Qurban Shares")};
const Stream kCertificateFees{{QStringLiteral("Certificate Fee Income"), QStringLiteral("INCOME"),
                               QStringLiteral("Income"), 4030, QStringLiteral("CR")},
                              QStringLiteral("Certificate Fees")};

namespace {

// A positive id is used as given. Otherwise the lowest id among the active cash methods is taken,
// so the choice is the same each time.
int MethodOrCash(mdlVCWrite::Operation& op, int methodId)
{
    if (methodId > 0)
        return methodId;
    const int cash = op.Scalar(QStringLiteral("SELECT MIN(PaymentMethodID) FROM tbl_PaymentMethod "
                                              "WHERE TenantID = ? AND UPPER(MethodType) = 'CASH' AND IsActive = 1"),
                               {gTenantID}, 0)
                         .toInt();
    // MIN over no rows gives NULL, which reads as 0 and is refused here; the Ok test keeps a
    // failed query's own error.
    if (cash <= 0 && op.Ok())
        op.Refuse(QStringLiteral("Select a payment method."));
    return cash;
}

} // namespace

int Post(mdlVCWrite::Operation& op, const Stream& stream, const Entry& entry)
{
    const int methodId = MethodOrCash(op, entry.methodId);
    // Two workstations making the anchors at once take turns on the tenant's row.
    if (!op.Ok() || !mdlVCAnchors::LockTenant(op))
        return 0;
    // The party is made under the head's id, so the head must come first.
    const int head = mdlVCAnchors::EnsureHead(op, stream.head);
    const int party = head > 0 ? mdlVCAnchors::EnsureParty(op, stream.partyName, head) : 0;
    if (party <= 0 || !op.Ok())
        return 0;
    const mdlMoneyDoc::Header header{.date = QDateTime(entry.date, QTime(0, 0)),
                                     .partyId = party,
                                     .referenceType = entry.referenceType,
                                     .referenceId = entry.referenceId,
                                     .remarks = entry.remarks};
    mdlPaymentLine::PaymentLine line;
    line.methodId = methodId;
    line.amount = entry.amount;
    line.reference = entry.reference;
    // Save gets no Operation, so its failure has to be passed on to `op` by hand, or the caller
    // could commit its register row without the money.
    const int id = mdlMoneyDoc::Save(entry.kind, header, {line}, {.right = entry.right});
    if (id <= 0)
        op.Refuse({});
    return id;
}

} // namespace mdlVCBookEntry
