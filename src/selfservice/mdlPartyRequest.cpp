/*
 * Offers the choices for a portal request, builds its item lines, stores the request and lists the
 * party's earlier ones. MakeLine brings a line to the form in which it is stored, and Total prices
 * it when Submit writes it. Submit stores the request first because its lines and audit row carry
 * the new ID, and sends the notification last.
 */
#include "mdlPartyRequest.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlPartyRequest {

const QStringList& Modules()
{
    // Static, so the returned reference stays valid after the call.
    static const QStringList modules{QStringLiteral("SUPPORT"), QStringLiteral("TICKETING"), QStringLiteral("POS"),
                                     QStringLiteral("ACCOUNTS"), QStringLiteral("CRM")};
    return modules;
}

QStringList RequestTypes(const QString& moduleKey)
{
    // Keys must be in capitals, because the lookup below converts the module to capitals first.
    static const QHash<QString, QStringList> types{
        {QStringLiteral("SUPPORT"), {"GENERAL", "BILLING", "TECHNICAL", "FEEDBACK"}},
        {QStringLiteral("TICKETING"), {"FARE_INQUIRY", "BOOK_TICKET", "REISSUE", "CANCEL", "REFUND_REQUEST"}},
        {QStringLiteral("POS"), {"PRODUCT_INQUIRY", "PRODUCT_ORDER", "QUOTATION", "RETURN"}},
        {QStringLiteral("ACCOUNTS"), {"STATEMENT_REQUEST", "INVOICE_DISPUTE", "PAYMENT_QUERY"}},
        {QStringLiteral("CRM"), {"QUOTATION", "OPPORTUNITY"}},
    };
    return types.value(moduleKey.toUpper());
}

const QStringList& Priorities()
{
    static const QStringList priorities{QStringLiteral("LOW"), QStringLiteral("NORMAL"), QStringLiteral("HIGH"),
                                        QStringLiteral("URGENT")};
    return priorities;
}

Currency ItemLine::Total() const
{
    // Raw counts ten-thousandths, hence the divisor: 3 at 12.50 gives 3 x 125000 / 10000 = 37.50,
    // which is then brought to two decimals.
    return quantity.MulDiv(unitPrice.Raw(), 10000).ToColumn2();
}

ItemLine MakeLine(const QString& description, const Currency& quantity, const Currency& unitPrice)
{
    // Rounded before the test, so 0.004 becomes 0.00 and then 1 instead of being stored as a zero
    // quantity. The price has no such floor.
    const Currency qty = quantity.ToColumn2();
    return {description, qty > Currency() ? qty : Currency::FromUnits(1), unitPrice.ToColumn2()};
}

int Submit(const Request& request, QString* error)
{
    if (!mdlPermission::IsPortalActionAllowed(QStringLiteral("PARTY_REQUEST_CREATE"))) {
        *error = QStringLiteral("You don't have permission to access this feature.");
        return 0;
    }
    // Each return of 0 below comes without a successful Commit, so the request, its lines and its
    // audit row stand or fall together.
    db::Transaction tx(gConn);
    const int id = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, RequestType, Subject, Description, "
                       "Priority, Status, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, 'PENDING', ?)"),
        {gTenantID, gPartyID, request.moduleKey, request.requestType, request.subject, request.description,
         request.priority, db::NowText()},
        QStringLiteral("RequestID"), error));
    // A failed insert shows as an ID of 0 or less, and the lines cannot be written without a real
    // one.
    if (id <= 0)
        return 0;
    for (const ItemLine& line : request.lines)
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_PartyRequestDetail (RequestID, ItemDescription, Quantity, "
                                          "UnitPrice, TotalPrice) VALUES (?, ?, ?, ?, ?)"),
                           {id, line.description, QVariant::fromValue(line.quantity),
                            QVariant::fromValue(line.unitPrice), QVariant::fromValue(line.Total())},
                           error))
            return 0;
    if (!mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_PartyRequest"),
                                    QStringLiteral("CREATE"), id, gPartyID,
                                    QStringLiteral("Party request: ") + request.moduleKey + QLatin1Char('/')
                                        + request.requestType,
                                    error)
        || !tx.Commit()) {
        if (error->isEmpty())
            *error = gConn.LastError();
        return 0;
    }
    // Sent after Commit, so that no notification goes out for a request that was not stored. Its
    // outcome is not examined; the ID is returned regardless.
    mdlNotification::HandleNotification(QStringLiteral("PARTY_REQUEST_CREATED"), id);
    return id;
}

bool MyRequests(QList<ListedRequest>* rows, QString* error)
{
    // Ordered by RequestID and not by CreatedDate, so a request without a date still takes its
    // place.
    auto rs = gConn.Query(QStringLiteral("SELECT CreatedDate, ModuleKey, RequestType, Subject, Priority, Status, "
                                         "ResolvedDate, ResolutionNotes FROM tbl_PartyRequest WHERE TenantID = ? AND PartyID = ? "
                                         "ORDER BY RequestID DESC"),
                          {gTenantID, gPartyID}, error);
    if (!rs)
        return false;
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->DateTime(QStringLiteral("CreatedDate")), rs->Text(QStringLiteral("ModuleKey")),
                      rs->Text(QStringLiteral("RequestType")), rs->Text(QStringLiteral("Subject")),
                      rs->Text(QStringLiteral("Priority")), rs->Text(QStringLiteral("Status")),
                      rs->Date(QStringLiteral("ResolvedDate")), rs->Text(QStringLiteral("ResolutionNotes"))});
    return true;
}

} // namespace mdlPartyRequest
