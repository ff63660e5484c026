/*
 * Lists the requests of the current tenant's parties, shows one as text and records the decision
 * on it. Both reads join the party within the same tenant, so a request whose party is not found
 * there does not appear. Decide checks the right and the notes, then changes the row and writes
 * the audit row inside one transaction, and sends the notification after the commit. The update
 * itself tests that the request is still open, so a list loaded earlier cannot cause a second
 * decision.
 */
#include "mdlIncomingRequest.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QLocale>

namespace mdlIncomingRequest {

namespace {

const QString kApproved = QStringLiteral("APPROVED");

// The C locale keeps month names English on every workstation: 5 March 2024, 14:07 becomes
// "05-Mar-2024 14:07" with the format used below. An invalid time is replaced by the current one,
// so a request without a stored date shows the moment it is viewed.
QString Stamp(const QDateTime& at, const QString& format)
{
    return QLocale::c().toString(at.isValid() ? at : QDateTime::currentDateTime(), format);
}

} // namespace

QList<RequestRow> ListRequests(const QString& status, const QString& moduleKey)
{
    QString sql = QStringLiteral("SELECT r.RequestID, r.CreatedDate, p.PartyName, r.ModuleKey, r.RequestType, "
                                 "r.Subject, r.Priority, r.Status FROM tbl_PartyRequest r "
                                 "JOIN tbl_Party p ON p.PartyID = r.PartyID AND p.TenantID = r.TenantID "
                                 "WHERE r.TenantID = ?");
    QVariantList params{gTenantID};
    // Adds a condition and its value together, so marks and parameters stay in step; status "NEW"
    // with module "ALL" adds just one of each. The column name goes into the SQL text itself and
    // must stay a literal from this code, while the value is bound.
    const auto narrow = [&](const QString& value, const char* column) {
        if (value.isEmpty() || value == QLatin1String("ALL"))
            return;
        sql += QStringLiteral(" AND r.%1 = ?").arg(QLatin1String(column));
        params << value;
    };
    narrow(status, "Status");
    narrow(moduleKey, "ModuleKey");
    QList<RequestRow> rows;
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY r.RequestID DESC"), params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("RequestID")), rs->DateTime(QStringLiteral("CreatedDate")),
                     rs->Text(QStringLiteral("PartyName")), rs->Text(QStringLiteral("ModuleKey")),
                     rs->Text(QStringLiteral("RequestType")), rs->Text(QStringLiteral("Subject")),
                     rs->Text(QStringLiteral("Priority")), rs->Text(QStringLiteral("Status"))});
    return rows;
}

bool IsOpenStatus(const QString& status)
{
    // An empty status counts as open, which agrees with the COALESCE in Decide's update. A new
    // closing status has to be added in both places.
    return status != kApproved && status != QLatin1String("REJECTED") && status != QLatin1String("RESOLVED");
}

std::optional<QString> RequestDetails(int requestId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT r.*, p.PartyName FROM tbl_PartyRequest r "
                                               "JOIN tbl_Party p ON p.PartyID = r.PartyID AND p.TenantID = r.TenantID "
                                               "WHERE r.RequestID = ? AND r.TenantID = ?"),
                                {requestId, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    const auto field = [&](const char* name) { return rs->Text(QString::fromLatin1(name)); };
    // The one-line labels are padded to 13 characters, so their values line up in a fixed-width
    // font.
    QStringList lines{QStringLiteral("Request #") + QString::number(requestId),
                      QString(),
                      QStringLiteral("Party:       ") + field("PartyName"),
                      QStringLiteral("Module:      ") + field("ModuleKey"),
                      QStringLiteral("Type:        ") + field("RequestType"),
                      QStringLiteral("Priority:    ") + field("Priority"),
                      QStringLiteral("Status:      ") + field("Status"),
                      QStringLiteral("Created:     ")
                          + Stamp(rs->DateTime(QStringLiteral("CreatedDate")), QStringLiteral("dd-MMM-yyyy hh:mm")),
                      QString(),
                      QStringLiteral("Subject:     ") + field("Subject"),
                      QString(),
                      QStringLiteral("Description:"),
                      field("Description"),
                      QString()};
    // The resolution block appears only when notes are stored, so a request without them ends
    // after its description.
    if (const QString notes = field("ResolutionNotes"); !notes.isEmpty())
        lines << QStringLiteral("Resolution: ") + QStringLiteral("\r\n") + notes;
    return lines.join(QStringLiteral("\r\n"));
}

bool Decide(int requestId, const QString& decision, const QString& notes, QString* message)
{
    message->clear();
    // Every text other than "APPROVED" is handled as a rejection: it needs the reject right and
    // notes, and is stored as "REJECTED".
    const bool approve = decision == kApproved;
    const QString right = approve ? QStringLiteral("INCOMING_REQUEST_APPROVE") : QStringLiteral("INCOMING_REQUEST_REJECT");
    if (!mdlPermission::IsActionAllowed(right)) {
        *message = mdlPermission::DeniedRight(right);
        return false;
    }
    // Notes of nothing but spaces count as missing. The trimmed text serves this test only; the
    // row gets the notes as typed.
    if (!approve && notes.trimmed().isEmpty()) {
        *message = QStringLiteral("Rejection notes required");
        return false;
    }
    db::Transaction tx(gConn);
    // COALESCE in the update matters for a NULL status: NULL NOT IN (...) is not true in SQL, so
    // without it such a request could never be decided.
    int changed = 0;
    // Decided only while still open, so two staff never both decide one request.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PartyRequest SET Status = ?, ResolvedDate = ?, ResolvedBy = ?, "
                                      "ResolutionNotes = ? WHERE RequestID = ? AND TenantID = ? "
                                      "AND COALESCE(Status, '') NOT IN ('APPROVED', 'REJECTED', 'RESOLVED')"),
                       {approve ? kApproved : QStringLiteral("REJECTED"), db::NowText(), gUserID, notes, requestId,
                        gTenantID},
                       message, &changed))
        return false;
    // No row changed also covers an id that does not exist or belongs to another tenant; the
    // message is the same for all of these.
    if (changed == 0) {
        *message = QStringLiteral("Request is no longer open");
        return false;
    }
    const QString action = approve ? kApproved : QStringLiteral("REJECTED");
    // The audit text keeps the first 100 characters of the notes; the request row receives them in
    // full.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_PartyRequest"), action, requestId, gUserID,
                               action + QStringLiteral(" by admin: ") + notes.left(100));
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return false;
    }
    // Sent only after the commit, so nobody is told of a decision that was not stored. Its outcome
    // does not change the result, since the decision already stands.
    mdlNotification::HandleNotification(approve ? QStringLiteral("PARTY_REQUEST_APPROVED")
                                                : QStringLiteral("PARTY_REQUEST_REJECTED"),
                                        requestId);
    return true;
}

} // namespace mdlIncomingRequest
