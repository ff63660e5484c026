/*
 * Puts a unique index on the form of tenant codes that sign-in compares, after separating the
 * tenants that share one. The tenants are read once and grouped by that form; in a group of two or
 * more one keeper stays as it is, and the others get a new code and an audit row. Blanks are
 * trimmed next and the index comes last, as it cannot be created while two rows share a form. The
 * index itself marks the work as done: a later run finds it and stops.
 */
#include "mdlTenantCodes.h"
#include "core/base/TenantCodeForm.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QList>
#include <algorithm>
#include <QMap>
#include <QSet>

namespace mdlTenantCodes {

namespace {

// The number NextFreeCode adds is cut out of this width, not put on top of it.
constexpr int kCodeWidth = 50;

struct Holder {
    int id = 0;
    QString name;
    bool active = false;
};

// The form's own text with the first free two-digit number, kept within the column.
QString NextFreeCode(const QString& form, const QSet<QString>& taken)
{
    // Two places are kept for the number: a form of 50 characters is cut to 48, while ABC stays
    // whole and gives ABC01, or ABC02 where ABC01 is taken.
    const QString base = form.left(kCodeWidth - 2);
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = base + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
    for (int n = 1;; ++n) // more than 99 holders of one code: longer numbers
        if (const QString candidate = form.left(kCodeWidth - 6) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
            !taken.contains(candidate))
            return candidate;
}

bool Recode(const Holder& holder, const Holder& keeper, const QString& form, const QString& code)
{
    // The first arg call fills %1 and %2 together and each later one the lowest marker left, so
    // the order of the calls matters; %4 stands twice and takes the holder's name in both places.
    const QString description
        = QStringLiteral("Tenant code %1 was held by both %2 (tenant %3) and %4 (tenant %5). %4 now signs in with "
                         "tenant code %6: tell its users.")
              .arg(form, keeper.name)
              .arg(keeper.id)
              .arg(holder.name)
              .arg(holder.id)
              .arg(code);
    return gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET TenantCode = ? WHERE TenantID = ?"), {code, holder.id})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemAuditLog (ActionType, TargetType, TargetID, TargetName, "
                                        "ActorUserID, ActorType, Description, AffectedRows) "
                                        "VALUES (?, 'TENANT', ?, ?, 0, 'SYSTEM', ?, 1)"),
                         {kCodeChangedAction, holder.id, holder.name, description});
}

bool SeparateSharedCodes()
{
    // The order by id carries into each group, so first() is the lowest id and find_if meets the
    // oldest active tenant first.
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID, TenantName, TenantCode, IsActive FROM tbl_Tenant "
                                         "ORDER BY TenantID"));
    if (!rs)
        return false;
    QMap<QString, QList<Holder>> byForm;
    for (; !rs->Eof(); rs->MoveNext())
        byForm[TenantCodeForm(rs->Text(QStringLiteral("TenantCode")))].append(
            {rs->Int(QStringLiteral("TenantID")), rs->Text(QStringLiteral("TenantName")),
             rs->Int(QStringLiteral("IsActive")) == 1});
    // Starts with the forms of all tenants, so a new code cannot meet one in use: with ABC shared
    // and ABC01 held elsewhere, the second holder of ABC gets ABC02.
    QSet<QString> taken(byForm.keyBegin(), byForm.keyEnd());
    for (auto it = byForm.cbegin(); it != byForm.cend(); ++it) {
        const QList<Holder>& holders = it.value();
        if (holders.size() < 2)
            continue;
        // The tenant sign-in found: the first active one.
        const auto active = std::find_if(holders.cbegin(), holders.cend(), [](const Holder& h) { return h.active; });
        const Holder& keeper = active != holders.cend() ? *active : holders.first();
        for (const Holder& holder : holders) {
            // The keeper may stand anywhere in the group: of 3 (inactive), 7 and 9 (both active),
            // 7 keeps the code and 3 and 9 are recoded.
            if (holder.id == keeper.id)
                continue;
            const QString code = NextFreeCode(it.key(), taken);
            // Without this a third holder of the same form would be given the code the second just
            // got.
            taken.insert(code);
            if (!Recode(holder, keeper, it.key(), code))
                return false;
        }
    }
    return true;
}

} // namespace

bool EnsureUniqueTenantCodes()
{
    if (db::IndexExists(kUniqueIndex))
        return true;
    // Sign-in never found a code with blanks around it; one in lower case it does find.
    return SeparateSharedCodes()
        && gConn.Execute(QStringLiteral("UPDATE tbl_Tenant SET TenantCode = %1 "
                                        "WHERE LENGTH(TenantCode) <> LENGTH(TRIM(TenantCode))")
                             .arg(kTenantCodeFormSql))
        && gConn.Execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON tbl_Tenant (%2)").arg(kUniqueIndex, kTenantCodeFormSql));
}

} // namespace mdlTenantCodes
