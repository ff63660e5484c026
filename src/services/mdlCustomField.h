#pragma once
// Custom fields: a tenant's own data items on the records of a form key (PARTY,
// PRODUCT ...). A definition describes one field; a value holds its text for one
// record. Form keys and reference types are upper-cased before use.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlCustomField {

// The right that maintains definitions.
inline const QString kManageKey = QStringLiteral("CUSTOMFIELD_MANAGE");

// The form keys and type codes the definitions form offers, in order.
const QStringList& FormKeys();
const QStringList& FieldTypes();

struct FieldDef {
    int fieldId = 0; // 0: a new definition
    QString formName;
    QString fieldKey;
    QString fieldLabel;
    QString fieldType;
    QString comboOptions; // "RETAIL|WHOLESALE|VIP"
    bool isRequired = false;
    bool isActive = true;
    int sortOrder = 0;

    // The definitions list row: id, key, label, type, options, YES/NO, ACTIVE/INACTIVE.
    QStringList Cells() const;
};

// The entries of a COMBO field's list: an empty first entry, then every piece trimmed.
QStringList ComboEntries(const QString& options);

// Active definitions of the form key by sort order; false when they could not be read.
bool GetCustomFieldsForForm(const QString& formKey, QList<FieldDef>* defs);
// Every definition of the form key, active or not; false with `message` filled on failure.
bool LoadCustomFieldList(const QString& formKey, QList<FieldDef>* defs, QString* message);

// The stored value; "" when there is none or it could not be read.
QString GetCustomFieldValue(int fieldId, const QString& refType, int refId);

// One field's value as entered: `keep` leaves the stored value as it is (a list whose
// stored value is no longer among its entries).
struct FieldEntry {
    int fieldId = 0;
    QString value;
    bool keep = false;
};
// The right that edits the records of a form key (PARTY: PARTY_EDIT, PRODUCT: PRODUCT_EDIT,
// a master register: its edit key); CUSTOMFIELD_MANAGE for a key without a screen of its own.
QString EditRightOf(const QString& formName);
// Writes the entered values of one record under EditRightOf: each value inserted or
// updated, an empty one cleared; nothing for record id 0. False with the refusal in
// `message` when the user may not edit the record; write failures are silent.
bool SaveCustomFieldValues(const QString& formName, int recordId, const QList<FieldEntry>& entries, QString* message);

// Insert (id 0) or update of a definition, with its audit row. True when written;
// `message` is what to show either way ("Custom Field Added Successfully", "Enter Field Key" ...).
bool SaveCustomFieldDef(const FieldDef& def, QString* message);
// Deletes the definition with every value of it; the caller has asked first.
bool DeleteCustomFieldDef(int fieldId, QString* message);

} // namespace mdlCustomField
