/*
 * Supplies the audit trail's filter choices and maps an action word to its tone, without running a
 * query itself.
 */
#include "mdlAuditTrail.h"
#include "core/base/Session.h"

namespace mdlAuditTrail {

const QStringList& TableChoices()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const QStringList tables{
        QStringLiteral("tbl_TicketInvoice"), QStringLiteral("tbl_Receipt"),    QStringLiteral("tbl_Payment"),
        QStringLiteral("tbl_Voucher"),       QStringLiteral("tbl_Cheque"),     QStringLiteral("tbl_FixedAsset"),
        QStringLiteral("tbl_PeriodLock"),    QStringLiteral("tbl_Party"),      QStringLiteral("tbl_AccountHead"),
        QStringLiteral("tbl_User"),          QStringLiteral("tbl_Role")};
    return tables;
}

mdlComboData::Source TenantUsers()
{
    // The tenant is read at each call; a source kept across a change of tenant would still name
    // the old one.
    return {QStringLiteral("tbl_User"), QStringLiteral("UserID"), QStringLiteral("Username"),
            {{QStringLiteral("TenantID"), gTenantID}}};
}

ActionTone ToneOf(const QString& action)
{
    // Spaces and case are dropped first, so " cancel " gives Removal.
    const QString word = action.trimmed().toUpper();
    if (word == QLatin1String("DELETE") || word == QLatin1String("CANCEL") || word == QLatin1String("VOID"))
        return ActionTone::Removal;
    if (word == QLatin1String("INSERT") || word == QLatin1String("CREATE"))
        return ActionTone::Creation;
    if (word == QLatin1String("UPDATE") || word == QLatin1String("MODIFY"))
        return ActionTone::Change;
    return ActionTone::Normal;
}

} // namespace mdlAuditTrail
