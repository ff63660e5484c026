/*
 * Settles which salesman a document may carry when the signed-in user lacks the right to assign
 * others. One read brings the user's staff party and the salesman stored on the document;
 * HoldToOwn compares the header and then each line with them, and writes the header's salesman
 * into the caller's document. SignedInUser gives the same facts without a document.
 */
#include "sales/mdlOwnSalesman.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlOwnSalesman {

namespace {

// The user's staff party and the salesman the stored document holds, in one read.
struct Facts {
    int own = 0;
    QString ownName;
    bool ownActive = true;
    int stored = 0;
};

std::optional<Facts> ReadFacts(int invoiceId, QString* error)
{
    // The one-row subselect with left joins returns a row even when the user has no staff party or
    // the invoice does not exist, so a missing result means only a failed read. Without a party
    // Active comes out as 1.
    auto rs = gConn.Query(QStringLiteral("SELECT p.PartyID, p.PartyName, COALESCE(p.IsActive, 1) AS Active, "
                                         "si.SalesmanID AS Stored FROM (SELECT 1 AS One) one "
                                         "LEFT JOIN tbl_User u ON u.UserID = ? AND u.TenantID = ? "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = u.StaffPartyID AND p.TenantID = u.TenantID "
                                         "LEFT JOIN tbl_SalesInvoice si ON si.InvoiceID = ? AND si.TenantID = ?"),
                          {gUserID, gTenantID, invoiceId, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    return Facts{rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName")),
                 rs->Int(QStringLiteral("Active")) != 0, rs->Int(QStringLiteral("Stored"))};
}

QString PartyName(int partyId)
{
    return ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {partyId, gTenantID})
        .toString();
}

QString Refusal(int chosen, const QString& where)
{
    return mdlPermission::MissingRightAndWhoMay(
        QStringLiteral("Putting %1 on %2 in place of your own salesman").arg(PartyName(chosen), where), AssignRight());
}

} // namespace

QString AssignRight()
{
    return QStringLiteral("SALESMAN_ASSIGN");
}

Own SignedInUser()
{
    Own own;
    own.mayAssign = mdlPermission::IsActionAllowed(AssignRight());
    if (const std::optional<Facts> facts = ReadFacts(0, nullptr)) {
        own.partyId = facts->own;
        own.name = facts->ownName;
        own.active = facts->ownActive;
    }
    return own;
}

Held HoldToOwn(mdlSalesDocument::SalesDocument* doc, QString* refusal)
{
    // With the right nothing is read, so unlinked stays false even for a user without a staff
    // party.
    if (mdlPermission::IsActionAllowed(AssignRight()))
        return {true, false};
    QString error;
    const std::optional<Facts> facts = ReadFacts(doc->invoiceId, &error);
    if (!facts) {
        *refusal = error;
        return {};
    }
    // A document another salesman holds stays his; a new one is the user's own.
    const int held = facts->stored > 0 ? facts->stored : facts->own;
    const bool unlinked = facts->own == 0;
    // With 7 stored and 4 the user's own, a header of 0 or 7 becomes 7, while 4 is refused,
    // because the stored salesman takes precedence.
    if (doc->salesmanId != 0 && doc->salesmanId != held) {
        *refusal = Refusal(doc->salesmanId, QStringLiteral("this document"));
        return {false, unlinked};
    }
    doc->salesmanId = held;
    for (qsizetype i = 0; i < doc->lines.size(); ++i) {
        const int lineSalesman = doc->lines.at(i).salesmanId;
        // A line may name the held salesman or the user's own, so both 7 and 4 pass in that case.
        // A line without a salesman passes and is left as it is.
        if (lineSalesman > 0 && lineSalesman != held && lineSalesman != facts->own) {
            *refusal = Refusal(lineSalesman, QStringLiteral("line %1").arg(i + 1));
            return {false, unlinked};
        }
    }
    return {true, unlinked};
}

QString UnlinkedText()
{
    return QStringLiteral("Your user is linked to no salesman: the administrator links it under System > Users.");
}

} // namespace mdlOwnSalesman
