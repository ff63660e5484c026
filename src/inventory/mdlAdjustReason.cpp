#include "inventory/mdlAdjustReason.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlAdjustReason {

namespace {

// The right, then a code and a name that are not blank.
bool Writable(const Reason* reason, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
        *message = mdlPermission::DeniedRight(QStringLiteral("PRODUCT_EDIT"));
        return false;
    }
    if (reason && (reason->code.trimmed().isEmpty() || reason->name.trimmed().isEmpty())) {
        *message = QStringLiteral("Code and name required.");
        return false;
    }
    return true;
}

bool Run(const QString& label, const QString& sql, const QVariantList& params, QString* message)
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    *message = label + error;
    return false;
}

} // namespace

bool ListReasons(QList<Reason>* reasons, QString* error)
{
    reasons->clear();
    const std::optional<db::Recordset> rs =
        gConn.Query(QStringLiteral("SELECT ReasonID, ReasonCode, ReasonName, DirectionType FROM tbl_AdjustReason "
                                   "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 ORDER BY ReasonName, ReasonID"),
                    {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        reasons->append({r.Int(QStringLiteral("ReasonID")), r.Text(QStringLiteral("ReasonCode")),
                         r.Text(QStringLiteral("ReasonName")), r.Text(QStringLiteral("DirectionType"))});
    return true;
}

bool AddReason(const Reason& reason, QString* message)
{
    return Writable(&reason, message)
        && Run(QStringLiteral("Add error: "),
               QStringLiteral("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName, DirectionType, IsActive, "
                              "CreatedDate) VALUES (?, ?, ?, ?, 1, ?)"),
               {gTenantID, reason.code.trimmed(), reason.name.trimmed(), reason.direction, db::NowText()}, message);
}

bool UpdateReason(const Reason& reason, QString* message)
{
    if (reason.reasonID <= 0) {
        *message = QStringLiteral("Select a reason first.");
        return false;
    }
    return Writable(&reason, message)
        && Run(QStringLiteral("Update error: "),
               QStringLiteral("UPDATE tbl_AdjustReason SET ReasonCode = ?, ReasonName = ?, DirectionType = ? "
                              "WHERE ReasonID = ? AND TenantID = ?"),
               {reason.code.trimmed(), reason.name.trimmed(), reason.direction, reason.reasonID, gTenantID}, message);
}

bool DeleteReason(int reasonID, QString* message)
{
    return Writable(nullptr, message)
        && Run(QStringLiteral("Delete error: "),
               QStringLiteral("UPDATE tbl_AdjustReason SET IsActive = 0 WHERE ReasonID = ? AND TenantID = ?"),
               {reasonID, gTenantID}, message);
}

} // namespace mdlAdjustReason
