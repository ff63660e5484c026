/*
 * Reads and writes rows of tbl_NotificationTemplate over the shared connection, binding gTenantID
 * in each statement on that table. The list and the single-row load both turn a row into an entry
 * through one mapper. Saving checks the permission, then the required texts, and only then writes;
 * deleting checks the permission, then asks, then deletes. Both show their failures in a message
 * box, while the loaders show nothing and leave that to the caller.
 */
#include "mdlNotificationTemplate.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlPermission.h"

namespace mdlNotificationTemplate {

namespace {

// A template of another tenant counts as gone too.
const QString kTemplateGone = QStringLiteral("The template no longer exists.");

// The values fill the entry by position, so their order must follow the fields of
// NotificationTemplateEntry. The list query does not select MessageBody, and its entries get an
// empty body; load a template by id before editing and saving it.
NotificationTemplateEntry NotificationTemplateOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("TemplateID")),
            rs.Text(QStringLiteral("ActionKey")),
            rs.Text(QStringLiteral("TemplateType")),
            rs.Text(QStringLiteral("Subject")),
            rs.HasField(QStringLiteral("MessageBody")) ? rs.Text(QStringLiteral("MessageBody")) : QString(),
            rs.Int(QStringLiteral("IsActive")) == 1};
}

bool WriteNotificationTemplate(const NotificationTemplateEntry& e, QString* error)
{
    // Both statements name these five columns first and in this order, so each only appends its
    // own last values: the tenant for the insert, the id and tenant for the update.
    QVariantList params{e.actionKey, e.type, e.subject, e.body, e.active ? 1 : 0};
    if (e.id == 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_NotificationTemplate (ActionKey, TemplateType, Subject, "
                                            "MessageBody, IsActive, TenantID) VALUES (?, ?, ?, ?, ?, ?)"),
                             params << gTenantID, error);
    // An update that matches no row still executes without an error, so the row count alone tells
    // that the id is gone or belongs to another tenant.
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_NotificationTemplate SET ActionKey = ?, TemplateType = ?, "
                                      "Subject = ?, MessageBody = ?, IsActive = ? WHERE TemplateID = ? AND TenantID = ?"),
                       params << e.id << gTenantID, error, &changed))
        return false;
    if (changed == 0)
        *error = kTemplateGone;
    return changed > 0;
}

} // namespace

QStringList TemplateTypes()
{
    return {QStringLiteral("SMS"), QStringLiteral("WHATSAPP"), QStringLiteral("EMAIL")};
}

QStringList TemplateActionKeys()
{
    QStringList keys;
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_NotificationAction "
                                         "WHERE IsActive = 1 OR IsActive IS NULL ORDER BY ActionKey NULLS FIRST"));
    for (; rs && !rs->Eof(); rs->MoveNext())
        keys << rs->Text(QStringLiteral("ActionKey"));
    return keys;
}

bool LoadNotificationTemplates(const QString& searchText, QList<NotificationTemplateEntry>* entries, QString* error)
{
    // Cleared before the query, so a failed load leaves an empty list and not the previous rows.
    entries->clear();
    QString sql = QStringLiteral("SELECT TemplateID, ActionKey, TemplateType, Subject, IsActive "
                                 "FROM tbl_NotificationTemplate WHERE TenantID = ? ");
    QVariantList params{gTenantID};
    if (!searchText.isEmpty()) {
        // The pattern is bound twice, once for each placeholder. The trailing space keeps the
        // clause apart from the ORDER BY appended below.
        sql += QStringLiteral("AND (ActionKey LIKE ? ESCAPE '\\' OR TemplateType LIKE ? ESCAPE '\\') ");
        const QString pattern = db::ContainsPattern(searchText);
        params << pattern << pattern;
    }
    auto rs = gConn.Query(sql + QStringLiteral("ORDER BY TemplateID DESC"), params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        entries->append(NotificationTemplateOf(*rs));
    return true;
}

std::optional<NotificationTemplateEntry> LoadNotificationTemplateByID(int templateId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT TemplateID, ActionKey, TemplateType, Subject, MessageBody, "
                                               "IsActive FROM tbl_NotificationTemplate "
                                               "WHERE TemplateID = ? AND TenantID = ?"),
                                {templateId, gTenantID});
    // A failed query and an unknown id give the same empty result.
    if (!rs || rs->Eof())
        return std::nullopt;
    return NotificationTemplateOf(*rs);
}

bool SaveNotificationTemplate(const NotificationTemplateEntry& entry)
{
    if (!mdlPermission::CheckAction(kTemplateSaveKey))
        return false;
    // The first gap in this order is the one shown: with type and body both empty, the message is
    // "Select Template Type". The subject may stay empty.
    const QString missing = entry.actionKey.isEmpty() ? QStringLiteral("Select Action")
        : entry.type.isEmpty()                        ? QStringLiteral("Select Template Type")
        : entry.body.isEmpty()                        ? QStringLiteral("Enter Message")
                                                      : QString();
    if (!missing.isEmpty()) {
        MsgBox(missing);
        return false;
    }
    QString error;
    if (!WriteNotificationTemplate(entry, &error)) {
        MsgBox(QStringLiteral("SaveNotificationTemplate Error: ") + error);
        return false;
    }
    return true;
}

bool DeleteNotificationTemplate(int templateId)
{
    if (!mdlPermission::CheckAction(kTemplateDeleteKey))
        return false;
    if (MsgBox(QStringLiteral("Delete Template?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    QString error;
    int deleted = 0;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_NotificationTemplate WHERE TemplateID = ? AND TenantID = ?"),
                       {templateId, gTenantID}, &error, &deleted)
        || deleted == 0) {
        // An empty error here means the statement ran but deleted no row, as when the template was
        // already deleted elsewhere, so the text for a missing template is shown.
        MsgBox(QStringLiteral("DeleteNotificationTemplate Error: ") + (error.isEmpty() ? kTemplateGone : error));
        return false;
    }
    MsgBox(QStringLiteral("Deleted Successfully"));
    return true;
}

} // namespace mdlNotificationTemplate
