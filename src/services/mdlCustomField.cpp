/*
 * Keeps the definitions of a tenant's custom fields and the values stored for them on single
 * records. Definitions are read through ReadDefs and changed under kManageKey, while values are
 * written under the edit right of the form they sit on. A value row is found by tenant, field id,
 * upper-cased reference type and record id, and SaveCustomFieldValues uses the form name as that
 * reference type, so reading a value back needs the same name. Definition changes write an audit
 * row; value changes do not.
 */
#include "mdlCustomField.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlCustomField {

namespace {

const QString kTable = QStringLiteral("tbl_CustomField");
// Holds the statement up to and including the table name, with a trailing space, so callers append
// their WHERE clause directly. A column that ReadDefs reads must be listed here.
const QString kColumns = QStringLiteral("SELECT FieldID, FormName, FieldKey, FieldLabel, FieldType, ComboOptions, "
                                        "IsRequired, IsActive, SortOrder FROM tbl_CustomField ");

// Empties `defs` before the query, so a failed read leaves an empty list and not the definitions
// of a form loaded earlier. An empty list with true means the form has no matching definitions.
bool ReadDefs(const QString& sql, const QVariantList& params, QList<FieldDef>* defs, QString* error)
{
    defs->clear();
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // The braces fill FieldDef by position, so these values must stay in the order in which its
    // members are declared; two swapped texts would still compile.
    for (; !rs->Eof(); rs->MoveNext())
        defs->append({rs->Int(QStringLiteral("FieldID")), rs->Text(QStringLiteral("FormName")),
                      rs->Text(QStringLiteral("FieldKey")), rs->Text(QStringLiteral("FieldLabel")),
                      rs->Text(QStringLiteral("FieldType")), rs->Text(QStringLiteral("ComboOptions")),
                      rs->Bool(QStringLiteral("IsRequired")), rs->Bool(QStringLiteral("IsActive")),
                      rs->Int(QStringLiteral("SortOrder"))});
    return true;
}

// The first value row of a field and record, 0 when there is none.
qint64 ValueRowId(int fieldId, const QString& refType, int refId)
{
    // Takes the lowest ValueID, the same choice GetCustomFieldValue makes, so an update changes
    // the very row that is read back even if a field has several rows for one record.
    const auto rs
        = gConn.Query(QStringLiteral("SELECT ValueID FROM tbl_CustomFieldValue WHERE TenantID = ? "
                                     "AND FieldID = ? AND RefType = ? AND RefID = ? ORDER BY ValueID LIMIT 1"),
                      {gTenantID, fieldId, refType.toUpper(), refId});
    return rs && !rs->Eof() ? rs->Int64(QStringLiteral("ValueID")) : 0;
}

// Inserts or updates the value; an empty value clears it. Failures are silent.
void SaveCustomFieldValue(int fieldId, const QString& refType, int refId, const QString& value)
{
    // Deletes by field and record and not by ValueID, so no second row can surface as the value
    // after clearing. Storing no row is equivalent to an empty value, since GetCustomFieldValue
    // returns an empty string for both.
    if (value.isEmpty()) {
        gConn.Execute(QStringLiteral("DELETE FROM tbl_CustomFieldValue WHERE TenantID = ? AND FieldID = ? "
                                     "AND RefType = ? AND RefID = ?"),
                      {gTenantID, fieldId, refType.toUpper(), refId});
        return;
    }
    // Looks for a row first and then updates it by its id, or inserts one when the lookup gave 0.
    if (const qint64 valueId = ValueRowId(fieldId, refType, refId); valueId > 0)
        gConn.Execute(
            QStringLiteral("UPDATE tbl_CustomFieldValue SET FieldValue = ? WHERE TenantID = ? AND ValueID = ?"),
            {value, gTenantID, valueId});
    else
        gConn.Execute(QStringLiteral("INSERT INTO tbl_CustomFieldValue (TenantID, FieldID, RefType, RefID, FieldValue) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {gTenantID, fieldId, refType.toUpper(), refId, value});
}

} // namespace

const QStringList& FormKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const QStringList keys{"PARTY", "BOOKING", "EMPLOYEE", "PRODUCT", "INVOICE", "LEAD"};
    return keys;
}

const QStringList& FieldTypes()
{
    static const QStringList types{"TEXT", "NUMBER", "YESNO", "DATE", "COMBO", "MULTILINE"};
    return types;
}

// The position of each text is its column in the list, with the id first. formName and sortOrder
// are left out, so a row alone does not give back a whole definition.
QStringList FieldDef::Cells() const
{
    return {QString::number(fieldId),
            fieldKey,
            fieldLabel,
            fieldType,
            comboOptions,
            isRequired ? QStringLiteral("YES") : QStringLiteral("NO"),
            isActive ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
}

QStringList ComboEntries(const QString& options)
{
    // The leading empty entry lets a user choose no value. "RETAIL| VIP" gives an empty entry,
    // "RETAIL" and "VIP". Empty options skip the split, which would return one empty piece and so
    // a second blank entry; an empty piece between two bars is kept.
    QStringList entries{QString()};
    if (!options.isEmpty())
        for (const QString& piece : options.split(QLatin1Char('|')))
            entries << piece.trimmed();
    return entries;
}

bool GetCustomFieldsForForm(const QString& formKey, QList<FieldDef>* defs)
{
    // Passes no error string, so the caller learns only that the read failed, not why. FieldID
    // settles the order of fields with equal SortOrder.
    return ReadDefs(kColumns
                        + QStringLiteral("WHERE TenantID = ? AND FormName = ? AND IsActive = ? "
                                         "ORDER BY SortOrder, FieldID"),
                    {gTenantID, formKey.toUpper(), 1}, defs, nullptr);
}

// `message` is written only on failure; after true it still holds whatever the caller had in it.
bool LoadCustomFieldList(const QString& formKey, QList<FieldDef>* defs, QString* message)
{
    QString error;
    if (ReadDefs(kColumns + QStringLiteral("WHERE TenantID = ? AND FormName = ? ORDER BY SortOrder, FieldID"),
                 {gTenantID, formKey.toUpper()}, defs, &error))
        return true;
    *message = QStringLiteral("LoadCustomFieldList Error: ") + error;
    return false;
}

QString GetCustomFieldValue(int fieldId, const QString& refType, int refId)
{
    const auto rs
        = gConn.Query(QStringLiteral("SELECT FieldValue FROM tbl_CustomFieldValue WHERE TenantID = ? "
                                     "AND FieldID = ? AND RefType = ? AND RefID = ? ORDER BY ValueID LIMIT 1"),
                      {gTenantID, fieldId, refType.toUpper(), refId});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("FieldValue")) : QString();
}

// The form name is upper-cased before the lookup, so the keys in the table must be in capitals.
// EMPLOYEE and LEAD are offered by FormKeys() but have no entry here, so their values need
// kManageKey. A new form whose records have their own edit right needs a line in this table.
QString EditRightOf(const QString& formName)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("PARTY"), QStringLiteral("PARTY_EDIT")},
        {QStringLiteral("PRODUCT"), QStringLiteral("PRODUCT_EDIT")},
        {QStringLiteral("BOOKING"), QStringLiteral("BOOKING_EDIT")},
        {QStringLiteral("INVOICE"), QStringLiteral("SALESINVOICE_EDIT")},
        {QStringLiteral("FRMVEHICLETYPE"), QStringLiteral("VEHICLETYPE_EDIT")},
        {QStringLiteral("FRMHOTEL"), QStringLiteral("HOTEL_EDIT")},
        {QStringLiteral("FRMSERVICETYPE"), QStringLiteral("SERVICETYPE_EDIT")}};
    return keys.value(formName.toUpper(), kManageKey);
}

bool SaveCustomFieldValues(const QString& formName, int recordId, const QList<FieldEntry>& entries, QString* message)
{
    message->clear();
    // The right is tested before the record id, so a user without it is refused even for a record
    // that has not been saved yet. Without an id there is nothing to attach values to, and the
    // call succeeds without writing.
    if (!mdlPermission::CheckAction(EditRightOf(formName), message))
        return false;
    if (recordId == 0)
        return true;
    // Entries without a field id or marked `keep` are passed over, so their stored values survive.
    // For the others an empty text is a deletion, which is why a value the form could not show
    // must arrive with `keep` set. Each value is written on its own, not in a common transaction.
    for (const FieldEntry& entry : entries)
        if (entry.fieldId != 0 && !entry.keep)
            SaveCustomFieldValue(entry.fieldId, formName, recordId, entry.value);
    return true;
}

bool SaveCustomFieldDef(const FieldDef& def, QString* message)
{
    using mdlPermission::Right;
    // One right covers adding and editing; the id only selects which of the two the refusal text
    // speaks of.
    if (!mdlPermission::IsActionAllowed(kManageKey)) {
        *message = mdlPermission::DeniedText(def.fieldId != 0 ? Right::Edit : Right::Add, kManageKey);
        return false;
    }
    if (def.fieldKey.isEmpty()) {
        *message = QStringLiteral("Enter Field Key");
        return false;
    }
    if (def.fieldLabel.isEmpty()) {
        *message = QStringLiteral("Enter Field Label");
        return false;
    }
    // The key is normalised before the duplicate check, so "tax no" and "TAX_NO" count as the same
    // key and are stored as "TAX_NO".
    const QString key = QString(def.fieldKey).replace(QLatin1Char(' '), QLatin1Char('_')).toUpper();
    const QString formKey = def.formName.toUpper();
    QString error;

    // The update leaves FormName, FieldKey and IsActive as stored, whatever `def` holds for them.
    // Values refer to the field by its id, so they stay attached when the label or type changes,
    // and existing texts are not converted to a new type.
    if (def.fieldId != 0) {
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_CustomField SET FieldLabel = ?, FieldType = ?, ComboOptions = ?, "
                                          "IsRequired = ?, SortOrder = ? WHERE FieldID = ? AND TenantID = ?"),
                           {def.fieldLabel, def.fieldType.toUpper(), def.comboOptions, def.isRequired ? 1 : 0,
                            def.sortOrder, def.fieldId, gTenantID},
                           &error)) {
            *message = QStringLiteral("SaveCustomFieldDef Error: ") + error;
            return false;
        }
        *message = QStringLiteral("Custom Field Updated");
        mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("UPDATE"), def.fieldId, def.fieldId,
                                   QStringLiteral("Custom field updated: ") + def.fieldLabel);
        return true;
    }

    // A key has to be unique within one form of the tenant; the same key on another form is
    // accepted. IsActive is not part of the condition, so an inactive definition still occupies
    // its key.
    const auto existing = gConn.Query(QStringLiteral("SELECT FieldID FROM tbl_CustomField WHERE TenantID = ? "
                                                     "AND FormName = ? AND FieldKey = ? LIMIT 1"),
                                      {gTenantID, formKey, key}, &error);
    if (!existing) {
        *message = QStringLiteral("SaveCustomFieldDef Error: ") + error;
        return false;
    }
    if (!existing->Eof()) {
        *message = QStringLiteral("Field key '") + key + QStringLiteral("' already exists for ") + def.formName;
        return false;
    }
    // A new definition is written as active, without regard to def.isActive.
    if (!gConn.Execute(
            QStringLiteral("INSERT INTO tbl_CustomField (TenantID, ModuleKey, FormName, FieldKey, FieldLabel, "
                           "FieldType, ComboOptions, IsRequired, IsActive, SortOrder) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {gTenantID, QString(""), formKey, key, def.fieldLabel, def.fieldType.toUpper(), def.comboOptions,
             def.isRequired ? 1 : 0, 1, def.sortOrder},
            &error)) {
        *message = QStringLiteral("SaveCustomFieldDef Error: ") + error;
        return false;
    }
    *message = QStringLiteral("Custom Field Added Successfully");
    // Execute returns no new id here, so both ids are 0 and the text identifies the field by its
    // label and form.
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("INSERT"), 0, 0,
                               QStringLiteral("Custom field added: ") + def.fieldLabel + QStringLiteral(" on ")
                                   + def.formName);
    return true;
}

bool DeleteCustomFieldDef(int fieldId, QString* message)
{
    if (!mdlPermission::IsActionAllowed(kManageKey)) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Delete, kManageKey);
        return false;
    }
    QString error;
    // Values and definition go together or not at all. The && chain stops at the first failing
    // step, so Commit() is reached only when both deletions went through, and a failure cannot
    // leave a definition stripped of its values.
    db::Transaction transaction(gConn);
    const bool ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_CustomFieldValue WHERE TenantID = ? AND FieldID = ?"),
                                  {gTenantID, fieldId}, &error)
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_CustomField WHERE FieldID = ? AND TenantID = ?"),
                         {fieldId, gTenantID}, &error)
        && transaction.Commit();
    // When the commit is the step that failed, `error` was not filled by a statement, so the text
    // comes from the connection.
    if (!ok) {
        *message = QStringLiteral("DeleteCustomFieldDef Error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    *message = QStringLiteral("Deleted Successfully");
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("DELETE"), fieldId, 0, QStringLiteral("Custom field deleted"));
    return true;
}

} // namespace mdlCustomField
