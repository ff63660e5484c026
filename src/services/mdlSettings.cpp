/*
 * Reads setting values level by level, offers the same reads as SQL columns for callers'
 * statements, saves values and fills the rows of the settings form. Reads of one key in
 * tbl_SystemSettings share SystemRowSql and SystemRowParams, whose placeholders and values must
 * stay in step. The public savers check the caller's right first and then meet in Save, which
 * settles whether the value is a secret or an account head before it writes. Rows for the form
 * pass through Finished last, which empties secrets. The current tenant, user and branch come from
 * the session's globals.
 */
#include "mdlSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "services/mdlSystemAuditLog.h"

namespace mdlSettings {

namespace {

// Value of the first row, NULL as ""; "" as well when there is no row or on error.
// `found` tells a missing row from an empty value.
QString FirstValue(const QString& sql, const QVariantList& params, bool* found = nullptr)
{
    const auto rs = gConn.Query(sql, params);
    const bool hasRow = rs && !rs->Eof();
    if (found)
        *found = hasRow;
    // The value is fetched by name, so each statement passed in must return a column called
    // SettingValue.
    return hasRow ? rs->Text(QStringLiteral("SettingValue")) : QString();
}

// The row of a tenant (0: global), a branch (0: no branch) and a key.
QString SystemRowSql(const QString& columns, int branchId)
{
    // Rows without a branch hold NULL, which "= ?" would not match, hence the two forms. Among
    // duplicate rows the lowest SettingID wins, for reads and for saves alike.
    return QStringLiteral("SELECT %1 FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = ? AND %2 "
                          "ORDER BY SettingID LIMIT 1")
        .arg(columns, branchId != 0 ? QStringLiteral("BranchID = ?") : QStringLiteral("BranchID IS NULL"));
}

QVariantList SystemRowParams(int tenantId, const QString& key, int branchId)
{
    // Same order as the placeholders of SystemRowSql; the branch is left out where the statement
    // says IS NULL.
    QVariantList params{tenantId, key};
    if (branchId != 0)
        params << branchId;
    return params;
}

QString SystemValue(int tenantId, const QString& key, int branchId, bool* found = nullptr)
{
    return FirstValue(SystemRowSql(QStringLiteral("SettingValue"), branchId),
                      SystemRowParams(tenantId, key, branchId), found);
}

// The definition's default of a key.
const QString kDefaultSql =
    QStringLiteral("SELECT DefaultValue FROM tbl_SettingDefinition WHERE SettingKey = ? ORDER BY SettingDefID LIMIT 1");

const QString kSecretInputType = QStringLiteral("PASSWORD");
// A setting that names one of the tenant's account heads.
const QString kAccountHeadInputType = QStringLiteral("ACCOUNT");

// What the key's definitions say of its value: a secret, or the name of an account head.
struct Kind {
    bool secret = false;
    bool head = false;
};

// MAX runs over all definitions of the key, so a single PASSWORD definition makes it a secret. No
// value means that the read failed, while a Kind with both flags false means an ordinary setting;
// the callers treat the two differently.
std::optional<Kind> DefinitionKind(const QString& key, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT MAX(CASE WHEN InputType = ? THEN 1 ELSE 0 END) AS Secret, "
                                         "MAX(CASE WHEN UPPER(InputType) = ? THEN 1 ELSE 0 END) AS Head "
                                         "FROM tbl_SettingDefinition WHERE SettingKey = ?"),
                          {kSecretInputType, kAccountHeadInputType, key}, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Kind{} : Kind{rs->Int(QStringLiteral("Secret")) > 0, rs->Int(QStringLiteral("Head")) > 0};
}

// A setting that names an account head holds a head the tenant has, or nothing; the refusal
// names the head. Empty when the value may be stored or the read failed (`failure` then).
QString HeadRefusal(int tenantId, const QString& value, QString* failure)
{
    // Trimmed for the check only; Save stores the value as it was passed.
    const QString name = value.trimmed();
    if (name.isEmpty())
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?"),
                          {tenantId, name}, failure);
    // A count of 0 is the only case that refuses. A failed read gives an empty text like an
    // accepted value, so the caller must look at `failure` afterwards.
    return rs && !rs->Eof() && rs->Value(0).toInt() == 0
        ? QStringLiteral("The account \"%1\" does not exist: add it under Accounts > Account Heads, or name another.")
              .arg(name)
        : QString();
}

// The refusal, given back in `error` or shown.
bool Refuse(const QString& refusal, QString* error)
{
    // Gives false either way, so that a saver can return the call itself.
    if (error)
        *error = refusal;
    else
        MsgBox(refusal);
    return false;
}

// Updates the first row of (tenant, branch, key) or inserts one. A failure goes to
// `error` when given, else to a message box headed by `label`.
bool Save(int tenantId, const QString& key, const QString& value, int branchId, const QString& label, QString* error)
{
    // Each step runs only while `ok` holds, so `failure` keeps the text of the step that stopped
    // the save and nothing is written after it.
    QString failure;
    const auto rs = gConn.Query(SystemRowSql(QStringLiteral("SettingID, IsEncrypted"), branchId),
                                SystemRowParams(tenantId, key, branchId), &failure);
    bool ok = rs.has_value();
    const bool exists = ok && !rs->Eof();
    // The flag on the stored row is enough to keep a value secret, whatever the definition says;
    // the definition is read only for rows without it.
    bool secret = exists && rs->Bool(QStringLiteral("IsEncrypted"));
    if (ok && !secret) {
        const std::optional<Kind> kind = DefinitionKind(key, &failure);
        ok = kind.has_value();
        secret = ok && kind->secret;
        // Account heads belong to a tenant, so a global value (tenant 0) is not checked against
        // them.
        if (ok && kind->head && tenantId > 0) {
            const QString refusal = HeadRefusal(tenantId, value, &failure);
            if (!refusal.isEmpty())
                return Refuse(refusal, error);
            // HeadRefusal's empty text also covers a failed read; without this line the value
            // would be stored unchecked.
            ok = failure.isEmpty();
        }
    }
    QString stored = value;
    if (ok && secret) {
        stored = SecretBox::Protect(value, &failure);
        // An empty result counts as a failure, so the save stops instead of writing an empty
        // value.
        ok = !stored.isEmpty();
    }
    if (ok && exists) {
        // Value and flag are written together. A row stored in clear before its definition became
        // PASSWORD is protected and flagged by its next save.
        ok = gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ?, IsEncrypted = ? WHERE SettingID = ?"),
                           {stored, secret ? 1 : 0, rs->Int64(QStringLiteral("SettingID"))}, &failure);
    } else if (ok) {
        // Branch 0 goes in as NULL, because SystemRowSql looks for BranchID IS NULL. A stored 0
        // would not be found again, and each further save would insert another row.
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue, "
                                          "IsEncrypted) VALUES (?, ?, ?, ?, ?)"),
                           {tenantId, branchId != 0 ? QVariant(branchId) : QVariant(), key, stored, secret ? 1 : 0},
                           &failure);
    }
    if (ok)
        return true;
    if (error)
        *error = failure;
    else
        MsgBox(label + failure);
    return false;
}

// The tenant view: definitions with the current tenant's first tenant-level row.
QString TenantRowsSql(const QString& condition)
{
    // The subquery picks the lowest SettingID, the row SystemRowSql finds too, so duplicates
    // neither double a definition nor show another value than the getters. The left join keeps
    // definitions that have no row yet.
    return QStringLiteral(
               "SELECT d.SettingKey, d.SettingLabel, d.Category, d.InputType, d.DefaultValue, s.SettingValue, "
               "s.IsEncrypted FROM tbl_SettingDefinition d LEFT JOIN tbl_SystemSettings s ON s.SettingID = "
               "(SELECT MIN(x.SettingID) FROM tbl_SystemSettings x WHERE x.TenantID = ? AND x.BranchID IS NULL "
               "AND x.SettingKey = d.SettingKey) %1 ORDER BY d.SortOrder, d.SettingDefID")
        .arg(condition);
}

SettingRow TenantRowOf(const db::Recordset& rs)
{
    SettingRow row;
    row.key = rs.Text(QStringLiteral("SettingKey"));
    row.label = rs.Text(QStringLiteral("SettingLabel"));
    row.category = rs.Text(QStringLiteral("Category"));
    row.inputType = rs.Text(QStringLiteral("InputType")).toUpper();
    if (row.inputType.isEmpty())
        row.inputType = QStringLiteral("TEXT");
    // Only NULL, from a missing row or a NULL value, brings in the default; a value saved as empty
    // is shown as empty.
    row.value = rs.IsNull(QStringLiteral("SettingValue")) ? rs.Text(QStringLiteral("DefaultValue"))
                                                          : rs.Text(QStringLiteral("SettingValue"));
    // Either mark is enough: a row flagged earlier stays hidden even when its definition is now of
    // another type.
    row.secret = row.inputType == kSecretInputType || rs.Bool(QStringLiteral("IsEncrypted"));
    return row;
}

SettingRow GlobalRowOf(const db::Recordset& rs)
{
    SettingRow row;
    row.key = rs.Text(QStringLiteral("SettingKey"));
    // No definition is joined in the global view, so the key stands in for the label.
    row.label = row.key;
    row.category = QStringLiteral("GLOBAL");
    row.inputType = QStringLiteral("TEXT");
    row.value = rs.Text(QStringLiteral("SettingValue"));
    // SecretDefinition is a column that the global query of LoadSettingRows computes, so this
    // reader fits only that query.
    row.secret = rs.Bool(QStringLiteral("IsEncrypted")) || rs.Bool(QStringLiteral("SecretDefinition"));
    return row;
}

// A secret's stored text stays in the store.
SettingRow Finished(SettingRow row)
{
    // Taken before the value is cleared; afterwards a stored secret would look like one not set.
    row.hasValue = !row.value.isEmpty();
    if (row.secret)
        row.value.clear();
    return row;
}

// "Edit Permission Denied" and the right that is missing, given back in `error` or shown.
bool RefuseEdit(QString* error)
{
    return Refuse(mdlPermission::DeniedText(mdlPermission::Right::Edit, QStringLiteral("SETTINGS_EDIT")), error);
}

} // namespace

QString GetSetting(const QString& key, int branchId)
{
    bool found = false;
    const QString value = SystemValue(gTenantID, key, branchId, &found);
    // A row with an empty value counts as found and gives "", so an emptied setting does not fall
    // back to its default. A branch without a row goes straight to the default, not to the
    // tenant's value.
    return found ? value : GetSettingDefault(key);
}

QString GetSettingDefault(const QString& key)
{
    const auto rs = gConn.Query(kDefaultSql, {key});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("DefaultValue")) : QString();
}

QString GetUserSetting(int userId, const QString& key)
{
    QVariantList params;
    // The column is a scalar subquery, so the SELECT around it gives one row even when the user
    // has no value; that row then holds NULL, which reads as "".
    return FirstValue(QStringLiteral("SELECT ") + UserSettingColumn(userId, key, &params) + QStringLiteral(" AS SettingValue"),
                      params);
}

// The values are appended in the order of the placeholders, so a caller must add this column's
// values at the place where the column stands in its statement.
QString UserSettingColumn(int userId, const QString& key, QVariantList* params)
{
    *params << gTenantID << userId << key;
    return QStringLiteral("(SELECT SettingValue FROM tbl_UserSetting WHERE TenantID = ? AND UserID = ? "
                          "AND SettingKey = ? ORDER BY UserSettingID LIMIT 1)");
}

// Goes on while the value is empty, so unlike in GetSetting an empty row lets the next level
// through: user "", branch "A4" and tenant "A5" give "A4". A failed read also counts as empty.
QString GetEffectiveSetting(const QString& key, int userId, int branchId)
{
    QString value;
    if (userId > 0)
        value = GetUserSetting(userId, key);
    if (value.isEmpty() && branchId > 0)
        value = SystemValue(gTenantID, key, branchId);
    if (value.isEmpty())
        value = SystemValue(gTenantID, key, 0);
    if (value.isEmpty())
        value = GetSettingDefault(key);
    return value;
}

QString GetPrinterNameSetting(const QString& printSize)
{
    // A size of "a4" reads the key PRINTER_NAME_A4.
    return GetEffectiveSetting(QStringLiteral("PRINTER_NAME_") + printSize.toUpper(), gUserID, gBranchID);
}

QString GetGlobalSetting(const QString& key)
{
    return SystemValue(0, key, 0);
}

QString GetTenantSetting(const QString& key, int tenantId)
{
    return SystemValue(tenantId, key, 0);
}

QString TenantSettingColumn(const QString& key, int tenantId, QVariantList* params)
{
    *params += SystemRowParams(tenantId, key, 0);
    // The brackets turn the read into a scalar subquery, which is NULL when the tenant has no row.
    return QLatin1Char('(') + SystemRowSql(QStringLiteral("SettingValue"), 0) + QLatin1Char(')');
}

QString EffectiveSettingColumn(const QString& key, int branchId, QVariantList* params)
{
    QStringList levels;
    // Adds a level's values and its text in one step, which keeps values and placeholders in the
    // same order. The order of the calls is the order of precedence.
    const auto level = [&](int branch) {
        *params += SystemRowParams(gTenantID, key, branch);
        // NULLIF turns an empty value into NULL, since COALESCE would otherwise stop at it.
        levels << QStringLiteral("NULLIF((%1), '')").arg(SystemRowSql(QStringLiteral("SettingValue"), branch));
    };
    if (branchId > 0)
        level(branchId);
    level(0);
    *params << key;
    // The last level needs no NULLIF, as nothing follows that an empty default could hide.
    levels << QLatin1Char('(') + kDefaultSql + QLatin1Char(')');
    return QStringLiteral("COALESCE(%1)").arg(levels.join(QStringLiteral(", ")));
}

bool SaveSettingValue(const QString& key, const QString& value, int branchId, QString* error)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_EDIT")))
        return RefuseEdit(error);
    // Save writes whatever branch it is given, so a branch of another tenant has to be turned away
    // here.
    if (const QString refusal = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::Branch, branchId)});
        !refusal.isEmpty())
        return Refuse(refusal, error);
    return Save(gTenantID, key, value, branchId, QStringLiteral("SaveSettingValue Error: "), error);
}

bool SaveTenantSettingUnder(const QString& key, const QString& value, const QString& right, QString* error)
{
    if (!mdlPermission::IsActionAllowed(right))
        return Refuse(mdlPermission::DeniedText(mdlPermission::Right::Edit, right), error);
    // Only the right differs from SaveSettingValue: Save still protects secrets and checks account
    // heads.
    return Save(gTenantID, key, value, 0, QStringLiteral("SaveSettingValue Error: "), error);
}

bool SaveGlobalSettingValue(const QString& key, const QString& value, QString* error)
{
    // Global values reach the screens of every tenant.
    if (!mdlPermission::IsSuperScope())
        return Refuse(mdlPermission::SuperScopeDeniedText(mdlPermission::Right::Edit), error);
    // Read before Save overwrites it, because the log entry quotes the old value.
    const QString before = GetGlobalSetting(key);
    if (!Save(0, key, value, 0, QStringLiteral("SaveGlobalSettingValue Error: "), error))
        return false;
    // The installation's settings (the update address among them) are the system administrator's acts.
    const std::optional<Kind> kind = DefinitionKind(key, nullptr);
    // When the definition cannot be read the setting counts as secret, and the entry names only
    // the key.
    const bool secret = !kind || kind->secret;
    mdlSystemAuditLog::WriteSystemAuditLog(
        QStringLiteral("GLOBAL_SETTING_CHANGED"), QStringLiteral("SETTING"), 0, key,
        secret ? QStringLiteral("Setting %1 changed").arg(key)
               : QStringLiteral("Setting %1 changed from \"%2\" to \"%3\"").arg(key, before, value),
        1);
    return true;
}

bool LoadSettingRows(bool globalView, const QString& search, QList<SettingRow>* rows, QString* error)
{
    const QString pattern = db::ContainsPattern(search);
    std::optional<db::Recordset> rs;
    if (globalView) {
        QString sql = QStringLiteral(
            "SELECT s.SettingKey, s.SettingValue, s.IsEncrypted, CASE WHEN EXISTS (SELECT 1 FROM tbl_SettingDefinition d "
            "WHERE d.SettingKey = s.SettingKey AND d.InputType = ?) THEN 1 ELSE 0 END AS SecretDefinition "
            "FROM tbl_SystemSettings s WHERE s.TenantID = 0 AND s.BranchID IS NULL");
        // The EXISTS in the column list holds the first placeholder, so the input type goes in
        // ahead of the search patterns.
        QVariantList params{kSecretInputType};
        if (!search.isEmpty()) {
            // The brackets keep the OR under the tenant and branch conditions; without them a
            // matching value would bring in rows of other tenants.
            sql += QStringLiteral(" AND (s.SettingKey LIKE ? ESCAPE '\\' OR s.SettingValue LIKE ? ESCAPE '\\')");
            params << pattern << pattern;
        }
        rs = gConn.Query(sql + QStringLiteral(" ORDER BY s.SettingKey, s.SettingID"), params, error);
    } else {
        // The tenant's placeholder stands in the join, ahead of those of the condition.
        QVariantList params{gTenantID};
        QString condition;
        if (!search.isEmpty()) {
            // Brings its own WHERE, since TenantRowsSql has none; with an empty search the text
            // stays empty and every definition is listed.
            condition = QStringLiteral("WHERE d.SettingLabel LIKE ? ESCAPE '\\' OR d.Category LIKE ? ESCAPE '\\' OR "
                                       "d.SettingKey LIKE ? ESCAPE '\\'");
            params << pattern << pattern << pattern;
        }
        rs = gConn.Query(TenantRowsSql(condition), params, error);
    }
    if (!rs)
        return false;
    // Cleared only after the read succeeded, so a failed load leaves the caller's list as it was.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append(Finished(globalView ? GlobalRowOf(*rs) : TenantRowOf(*rs)));
    return true;
}

bool ReadTenantSetting(const QString& key, SettingRow* row)
{
    auto rs = gConn.Query(TenantRowsSql(QStringLiteral("WHERE d.SettingKey = ?")), {gTenantID, key});
    // An unknown key and a failed read both give false and leave `row` untouched; no error text
    // tells them apart.
    if (!rs || rs->Eof())
        return false;
    *row = Finished(TenantRowOf(*rs));
    return true;
}

} // namespace mdlSettings
