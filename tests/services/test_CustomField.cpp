/*
 * Runs the custom field services against a database: definitions in tbl_CustomField, values in
 * tbl_CustomFieldValue, and the rights that guard both. The fixture inserts definitions by plain
 * SQL, so that tests of values need no right to manage definitions, while values go through
 * SaveCustomFieldValues. Rights and values depend on the globals gTenantID and gRoleID, so a test
 * acts for another tenant by switching gTenantID and has to switch it back. Refusals are checked
 * by their exact text and then by the rows left in the tables.
 */
#include "SharedServicesFixture.h"
#include "services/mdlPermission.h"
#include "services/mdlCustomField.h"

using namespace mdlCustomField;

namespace {

// A record id to hang values on. The tests here insert no party under it, and kParty + 1 serves as
// a neighbour without a value.
constexpr int kParty = 42;

class CustomFieldTest : public TenantSessionTest {
protected:
    // Bypasses SaveCustomFieldDef, so key and type are stored exactly as given and no right is
    // asked for. The label is the key in lower case, which is why KEPT is later listed with the
    // label kept.
    int Define(const QString& key, const QString& type, int order = 0, const QString& options = {}, int active = 1,
               int tenant = kTenant)
    {
        return Insert("INSERT INTO tbl_CustomField (TenantID, ModuleKey, FormName, FieldKey, FieldLabel, FieldType, "
                      "ComboOptions, IsRequired, IsActive, SortOrder) VALUES (?, '', 'PARTY', ?, ?, ?, ?, 0, ?, ?)",
                      {tenant, key, key.toLower(), type, options, active, order}, "FieldID");
    }
    // A value written as the record's editor writes it.
    static void Store(int fieldId, const QString& form, int recordId, const QString& value)
    {
        // Granted to the tenant and role current at the moment of the call, so it also works after
        // gTenantID was switched. A test that needs the right to be absent must remove it after
        // its last Store.
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'PARTY_EDIT', 1)",
             {gTenantID, gRoleID});
        QString message;
        EXPECT_TRUE(SaveCustomFieldValues(form, recordId, {{fieldId, value}}, &message)) << message.toStdString();
    }
    static int ValueRows(int fieldId)
    {
        // Counts over all tenants and records, so 0 means that no row is left, not just that none
        // is visible to the current tenant.
        return Scalar("SELECT COUNT(*) FROM tbl_CustomFieldValue WHERE FieldID = ?", {fieldId}).toInt();
    }
    // Leaves fieldId at its default, which SaveCustomFieldDef takes as a new definition. Form and
    // type are in lower case on purpose, so that a test can see them stored in upper case.
    static FieldDef Def(const QString& key, const QString& label, const QString& form = QStringLiteral("party"))
    {
        FieldDef def;
        def.formName = form;
        def.fieldKey = key;
        def.fieldLabel = label;
        def.fieldType = QStringLiteral("date");
        return def;
    }
};

} // namespace

TEST_F(CustomFieldTest, ValuesAreSavedReadUpdatedAndCleared)
{
    for (const QString& type : FieldTypes()) {
        const int id = Define("F_" + type, type);
        Store(id, "party", kParty, "first");
        // The form differs from the first save only in case. It has to update the same row, which
        // the count of 1 below confirms.
        Store(id, "PARTY", kParty, "second");
        EXPECT_EQ(GetCustomFieldValue(id, "Party", kParty), "second") << type.toStdString();
        EXPECT_EQ(ValueRows(id), 1);
        EXPECT_EQ(GetCustomFieldValue(id, "PARTY", kParty + 1), "");
        // Saving an empty text removes the row instead of storing an empty value.
        Store(id, "PARTY", kParty, "");
        EXPECT_EQ(GetCustomFieldValue(id, "PARTY", kParty), "");
        EXPECT_EQ(ValueRows(id), 0);
    }
    const int id = Define("OTHER", "TEXT");
    // Field, form and record stay the same and only the tenant changes, so the value must not show
    // once gTenantID is back at kTenant.
    gTenantID = kOtherTenant;
    Store(id, "PARTY", kParty, "theirs");
    gTenantID = kTenant;
    EXPECT_EQ(GetCustomFieldValue(id, "PARTY", kParty), "");
}

// A value belongs to its record: written under the right that edits that record.
TEST_F(CustomFieldTest, ValuesNeedTheEditRightOfTheirRecord)
{
    const int limit = Define("CREDIT_LIMIT", "NUMBER");
    Store(limit, "PARTY", kParty, "500");
    // Store has just granted PARTY_EDIT. With it gone no role holds the right, which the last
    // sentence of the expected refusals depends on.
    Exec("DELETE FROM tbl_ActionPermission");
    Grant(QStringLiteral("PRODUCT_EDIT"));
    // The form decides which right is asked for: PARTY in either case needs PARTY_EDIT, PRODUCT
    // needs PRODUCT_EDIT, and LEAD falls to CUSTOMFIELD_MANAGE.
    const struct {
        const char* form;
        const char* refusal; // empty where the value is written
    } cases[] = {
        {"PARTY", "Access Denied: This needs the right \"Party Edit\" (PARTY_EDIT). No role holds it yet."},
        {"party", "Access Denied: This needs the right \"Party Edit\" (PARTY_EDIT). No role holds it yet."},
        {"LEAD",
         "Access Denied: This needs the right \"Custom Field Manage\" (CUSTOMFIELD_MANAGE). No role holds it yet."},
        {"PRODUCT", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QString message;
        EXPECT_EQ(SaveCustomFieldValues(c.form, kParty, {{limit, "999999"}}, &message), !*c.refusal);
        EXPECT_EQ(message, c.refusal);
    }
    // The PRODUCT case did write 999999 for the same field and record number, but under another
    // form, so the party still reads 500.
    EXPECT_EQ(GetCustomFieldValue(limit, "PARTY", kParty), "500");
}

TEST_F(CustomFieldTest, DefinitionsNeedTheManageRight)
{
    QString message;
    EXPECT_FALSE(SaveCustomFieldDef(Def("nick", "Nick"), &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "CUSTOMFIELD_MANAGE"));
    EXPECT_FALSE(DeleteCustomFieldDef(Define("X", "TEXT"), &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "CUSTOMFIELD_MANAGE"));
    // The one row is X, inserted by Define inside the call above: nick was not added and X was not
    // deleted.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_CustomField").toInt(), 1);
}

TEST_F(CustomFieldTest, DefinitionsAreNormalisedAndKeptUnique)
{
    Grant(kManageKey);
    // The cases run in order and build on each other. The second is a duplicate only because the
    // first was stored as DATE_OF_BIRTH, and the third passes because keys are unique per form.
    const struct {
        FieldDef def;
        bool saved;
        const char* message;
    } cases[] = {
        {Def("date of birth", "Birthday"), true, "Custom Field Added Successfully"},
        {Def("DATE_OF_BIRTH", "Again"), false, "Field key 'DATE_OF_BIRTH' already exists for party"},
        {Def("date of birth", "Product date", "product"), true, "Custom Field Added Successfully"},
        {Def("", "No key"), false, "Enter Field Key"},
        {Def("NO_LABEL", ""), false, "Enter Field Label"},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(SaveCustomFieldDef(c.def, &message), c.saved) << c.message;
        EXPECT_EQ(message, c.message);
    }
    const auto rs
        = gConn.Query("SELECT FieldID, ModuleKey, FormName, FieldKey, FieldType, IsActive FROM tbl_CustomField "
                      "WHERE FormName = 'PARTY'");
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Text("ModuleKey"), "");
    EXPECT_FALSE(rs->IsNull("ModuleKey"));
    EXPECT_EQ(rs->Text("FieldKey"), "DATE_OF_BIRTH");
    EXPECT_EQ(rs->Text("FieldType"), "DATE");
    EXPECT_TRUE(rs->Bool("IsActive"));

    // An edit changes caption, type and order, never the key.
    FieldDef edit = Def("CHANGED", "Born on");
    // A set id turns the save into an update of that row.
    edit.fieldId = rs->Int("FieldID");
    edit.sortOrder = 5;
    QString message;
    EXPECT_TRUE(SaveCustomFieldDef(edit, &message));
    EXPECT_EQ(message, "Custom Field Updated");
    EXPECT_EQ(Scalar("SELECT FieldKey FROM tbl_CustomField WHERE FieldID = ?", {edit.fieldId}).toString(),
              "DATE_OF_BIRTH");
    EXPECT_EQ(Scalar("SELECT SortOrder FROM tbl_CustomField WHERE FieldID = ?", {edit.fieldId}).toInt(), 5);
    // Two additions and one edit; the three refused saves leave no audit row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_CustomField'").toInt(), 3);

    // A key of an inactive definition is taken as well.
    Exec("UPDATE tbl_CustomField SET IsActive = 0");
    EXPECT_FALSE(SaveCustomFieldDef(Def("date_of_birth", "Again"), &message));
}

TEST_F(CustomFieldTest, DeleteTakesTheDefinitionWithItsValues)
{
    Grant(kManageKey);
    const int kept = Define("KEPT", "TEXT"), gone = Define("GONE", "TEXT");
    Store(gone, "PARTY", 1, "a");
    Store(gone, "PARTY", 2, "b");
    Store(kept, "PARTY", 1, "c");
    // A statement failing anywhere on the way leaves definition and values whole.
    QString message;
    // Each pass makes a later statement of the delete fail, until n lies beyond its last one and
    // the delete succeeds. A failed pass must leave everything in place, because the next pass
    // starts from the same rows.
    for (int n = 1;; ++n) {
        gConn.FailNthStatement(n);
        if (DeleteCustomFieldDef(gone, &message))
            break;
        EXPECT_EQ(ValueRows(gone), 2) << n;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_CustomField WHERE FieldID = ?", {gone}).toInt(), 1) << n;
    }
    // The last n was never reached, so the injected failure is switched off before it can hit one
    // of the queries below.
    gConn.FailNthStatement(0);
    EXPECT_EQ(message, "Deleted Successfully");
    EXPECT_EQ(ValueRows(gone), 0);
    EXPECT_EQ(ValueRows(kept), 1);
    QList<FieldDef> defs;
    ASSERT_TRUE(LoadCustomFieldList("party", &defs, &message));
    ASSERT_EQ(defs.size(), 1);
    // Define stored IsRequired 0 and IsActive 1, which are listed as NO and ACTIVE; the empty cell
    // is the combo options.
    EXPECT_EQ(defs[0].Cells(), (QStringList{QString::number(kept), "KEPT", "kept", "TEXT", "", "NO", "ACTIVE"}));
}
