/*
 * Covers the three product master lists, category, sub-category and unit, first through the save,
 * load and deactivate routines and then through their screens. One record type serves all three,
 * with the kind deciding which fields are required. A save without an id adds a row and one with
 * an id changes it, and the right that is needed follows from that. Products hold the master's
 * text as well as its id, so a rename has to reach both tables together. The checks read the
 * tables directly so that a wrong message and a wrong row are caught separately.
 */
#include "CatalogFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlCatalogMaster.h"
#include "inventory/mdlProduct.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

using mdlCatalogMaster::Kind;
using mdlCatalogMaster::MasterRecord;

// Wraps saving so that a test gets a single number to compare, and builds records that have only a
// name and code set.
class CatalogMasterTest : public CatalogTest {
protected:
    // The saved record's id, or 0 with the refusal in `message`.
    static int Save(Kind kind, const MasterRecord& record, QString* message = nullptr)
    {
        int id = 0;
        QString refusal;
        // The id is returned only when the save reports success. The message is overwritten on
        // success too, so a text from an earlier refusal does not linger.
        const bool saved = mdlCatalogMaster::SaveMaster(kind, record, &id, &refusal);
        if (message)
            *message = refusal;
        return saved ? id : 0;
    }
    static MasterRecord Named(const QString& name, const QString& code = {})
    {
        MasterRecord r;
        r.name = name;
        r.code = code;
        return r;
    }
};

} // namespace

TEST_F(CatalogMasterTest, BadInputIsRefusedWithItsMessageAndNothingIsSaved)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    MasterRecord noParent = Named(QStringLiteral("BOLTS"));
    MasterRecord unit = Named(QStringLiteral("KILOGRAM"), QStringLiteral("KG"));
    struct Case {
        Kind kind;
        MasterRecord record;
        const char* message;
    };
    // The unit with neither code nor name reports the code, which fixes the order of the two
    // checks.
    QList<Case> cases{{Kind::Category, Named(QStringLiteral("   ")), "Name is required"},
                      {Kind::SubCategory, noParent, "Please select a parent category"},
                      {Kind::Unit, Named(QStringLiteral("KILOGRAM")), "Code is required"},
                      {Kind::Unit, Named({}), "Code is required"}};
    for (const char* factor : {"0", "-2", "abc", "12AB", ""}) {
        // The same record is changed on each pass, which works because the list stores a copy.
        // "12AB" must be refused as a whole rather than read as 12.
        unit.factor = QString::fromLatin1(factor);
        cases.append({Kind::Unit, unit, "Factor must be a number greater than 0"});
    }
    MasterRecord nameless = Named({}, QStringLiteral("KG"));
    cases.append({Kind::Unit, nameless, "Name is required"});
    // The three counts are added up so that a row slipping into any of the tables shows, whichever
    // kind was being saved.
    const int before = Count("SELECT COUNT(*) FROM tbl_Category") + Count("SELECT COUNT(*) FROM tbl_SubCategory")
        + Count("SELECT COUNT(*) FROM tbl_Unit");
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(Save(c.kind, c.record, &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.record.factor.toStdString();
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category") + Count("SELECT COUNT(*) FROM tbl_SubCategory")
                  + Count("SELECT COUNT(*) FROM tbl_Unit"),
              before);
    // The same name as the refused record, now with a parent, goes through, so the missing parent
    // was the only obstacle.
    MasterRecord good = Named(QStringLiteral("BOLTS"));
    good.parentID = tools;
    EXPECT_GT(Save(Kind::SubCategory, good), 0);
}

TEST_F(CatalogMasterTest, WritesNeedTheirProductKeyAndLeaveAnAuditRow)
{
    const int id = Save(Kind::Category, Named(QStringLiteral("TOOLS")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(AuditRows("tbl_Category"), 1);
    EXPECT_EQ(Field("tbl_Category", "CategoryID", id, "CreatedBy").toInt(), user);

    // Viewing alone must not allow writing. The three attempts that follow each name their own
    // right: adding without an id, editing with one, and deleting for a deactivation.
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    QString message;
    EXPECT_EQ(Save(Kind::Category, Named(QStringLiteral("PAINT")), &message), 0);
    EXPECT_EQ(message, QStringLiteral("Access Denied: This needs the right \"Product Add\" (PRODUCT_ADD). "
                                      "No role holds it yet."));
    MasterRecord renamed = Named(QStringLiteral("HAND TOOLS"));
    renamed.id = id;
    EXPECT_EQ(Save(Kind::Category, renamed, &message), 0);
    EXPECT_EQ(message, QStringLiteral("Access Denied: This needs the right \"Product Edit\" (PRODUCT_EDIT). "
                                      "No role holds it yet."));
    EXPECT_FALSE(mdlCatalogMaster::DeactivateMaster(Kind::Category, id, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "PRODUCT_DELETE"));
    EXPECT_EQ(Field("tbl_Category", "CategoryID", id, "CategoryName").toString(), QStringLiteral("TOOLS"));

    Grant({"PRODUCT_EDIT", "PRODUCT_DELETE"});
    EXPECT_EQ(Save(Kind::Category, renamed), id);
    EXPECT_TRUE(mdlCatalogMaster::DeactivateMaster(Kind::Category, id, &message));
    // Deactivating keeps the row and clears its flag, so records that refer to it still find it.
    EXPECT_EQ(Field("tbl_Category", "CategoryID", id, "IsActive").toInt(), 0);
    // One row each for the add, the edit and the deactivation; the refused attempts left none.
    EXPECT_EQ(AuditRows("tbl_Category"), 3);

    // Another tenant's row is out of reach by its key.
    const int other = AddTenant("OTHER1");
    const int theirs = AddCategory(QStringLiteral("THEIRS"), true, other);
    // The edit and delete rights are held at this point, so it is the tenant check alone that
    // stops these calls.
    renamed.id = theirs;
    EXPECT_EQ(Save(Kind::Category, renamed, &message), 0);
    EXPECT_FALSE(mdlCatalogMaster::DeactivateMaster(Kind::Category, theirs, &message));
    EXPECT_FALSE(mdlCatalogMaster::LoadMaster(Kind::Category, theirs));
    EXPECT_EQ(Field("tbl_Category", "CategoryID", theirs, "CategoryName").toString(), QStringLiteral("THEIRS"));
    EXPECT_EQ(Field("tbl_Category", "CategoryID", theirs, "IsActive").toInt(), 1);
}

TEST_F(CatalogMasterTest, RenamingAMasterRenamesTheProductTextsSoAProductSaveFindsItAgain)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    const int bolts = AddSubCategory(tools, QStringLiteral("BOLTS"));
    const int kg = AddUnit(QStringLiteral("KG"), QStringLiteral("KILOGRAM"));
    // Four products cover the ways a rename can go: linked by id and text, matching by text only,
    // under another category, and with the same text in another tenant. Only the first two may
    // change.
    const int linked = AddProduct(QStringLiteral("P1"), QStringLiteral("HAMMER"), QStringLiteral("TOOLS"), tools);
    const int unlinked = AddProduct(QStringLiteral("P2"), QStringLiteral("SAW"), QStringLiteral("TOOLS"));
    const int elsewhere = AddProduct(QStringLiteral("P3"), QStringLiteral("PAINT"), QStringLiteral("PAINTS"));
    const int other = AddTenant("OTHER2");
    const int theirs = AddProduct(QStringLiteral("P4"), QStringLiteral("AXE"), QStringLiteral("TOOLS"), 0, other);
    Exec("UPDATE tbl_Product SET SubCategory = 'BOLTS', SubCategoryID = ?, UnitOfMeasure = 'KG', UnitID = ? "
         "WHERE ProductID = ?",
         {bolts, kg, linked});

    // Loading first and changing one field keeps the rest of the record as stored. The dereference
    // relies on the row being there and belonging to this tenant.
    MasterRecord category = *mdlCatalogMaster::LoadMaster(Kind::Category, tools);
    category.name = QStringLiteral("HAND TOOLS");
    ASSERT_EQ(Save(Kind::Category, category), tools);
    MasterRecord sub = *mdlCatalogMaster::LoadMaster(Kind::SubCategory, bolts);
    sub.name = QStringLiteral("SCREWS");
    ASSERT_EQ(Save(Kind::SubCategory, sub), bolts);
    MasterRecord unit = *mdlCatalogMaster::LoadMaster(Kind::Unit, kg);
    // Products carry the unit's code and not its name, so it is the code that has to reach them.
    unit.code = QStringLiteral("KGS");
    ASSERT_EQ(Save(Kind::Unit, unit), kg);

    const auto text = [](int product, const char* column) { return Field("tbl_Product", "ProductID", product, column).toString(); };
    EXPECT_EQ(text(linked, "Category"), QStringLiteral("HAND TOOLS"));
    EXPECT_EQ(text(unlinked, "Category"), QStringLiteral("HAND TOOLS"));
    EXPECT_EQ(text(elsewhere, "Category"), QStringLiteral("PAINTS"));
    EXPECT_EQ(text(theirs, "Category"), QStringLiteral("TOOLS"));
    EXPECT_EQ(text(linked, "SubCategory"), QStringLiteral("SCREWS"));
    EXPECT_EQ(text(linked, "UnitOfMeasure"), QStringLiteral("KGS"));

    // The product saved again with its texts finds the renamed masters.
    const auto loaded = mdlProduct::GetProduct(linked);
    ASSERT_TRUE(loaded && !loaded->Eof());
    // The record is filled with texts and no master ids, so the save has to look the masters up by
    // name.
    mdlProduct::ProductRecord p;
    p.productID = linked;
    p.productCode = QStringLiteral("P1");
    p.productName = QStringLiteral("HAMMER");
    p.category = loaded->Text(QStringLiteral("Category"));
    p.subCategory = loaded->Text(QStringLiteral("SubCategory"));
    p.unitOfMeasure = loaded->Text(QStringLiteral("UnitOfMeasure"));
    const int categories = Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ?", {tenant});
    const int units = Count("SELECT COUNT(*) FROM tbl_Unit WHERE TenantID = ?", {tenant});
    const int subs = Count("SELECT COUNT(*) FROM tbl_SubCategory WHERE TenantID = ?", {tenant});
    ASSERT_EQ(mdlProduct::SaveProduct(p), linked) << msgs.texts.join(" | ").toStdString();
    // A higher count would mean the save had failed to find a renamed master and added another
    // one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ?", {tenant}), categories);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SubCategory WHERE TenantID = ?", {tenant}), subs);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Unit WHERE TenantID = ?", {tenant}), units);
}

TEST_F(CatalogMasterTest, ARenameThatFailsMidwayLeavesMasterAndProductsAsTheyWere)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    const int product = AddProduct(QStringLiteral("P1"), QStringLiteral("HAMMER"), QStringLiteral("TOOLS"), tools);
    MasterRecord category = *mdlCatalogMaster::LoadMaster(Kind::Category, tools);
    category.name = QStringLiteral("HAND TOOLS");
    bool saved = false;
    // Each pass makes a later statement fail, until a save runs through before reaching the armed
    // one. With five statements, for example, passes 1 to 5 fail and pass 6 succeeds. The limit of
    // 12 therefore covers saves of up to 11 statements; a longer one ends the loop unsaved and
    // fails the test.
    for (int n = 1; n <= 12 && !saved; ++n) {
        gConn.FailNthStatement(n);
        QString message;
        saved = Save(Kind::Category, category, &message) > 0;
        // Disarmed before the checks, because the reads below are statements too and could
        // otherwise meet the fault.
        gConn.FailNthStatement(0);
        if (saved)
            break;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Save error: "))) << message.toStdString();
        // Both tables must still show the old text, since a renamed master beside old product
        // texts would break the lookup by name.
        EXPECT_EQ(Field("tbl_Category", "CategoryID", tools, "CategoryName").toString(), QStringLiteral("TOOLS"));
        EXPECT_EQ(Field("tbl_Product", "ProductID", product, "Category").toString(), QStringLiteral("TOOLS"));
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(Field("tbl_Product", "ProductID", product, "Category").toString(), QStringLiteral("HAND TOOLS"));
}

TEST_F(CatalogMasterTest, TheUnitEditorLoadsTheStoredFactorToSixDecimals)
{
    MasterRecord unit = Named(QStringLiteral("BAG"), QStringLiteral("BAG"));
    unit.factor = QStringLiteral("2.1234567");
    const int id = Save(Kind::Unit, unit);
    ASSERT_GT(id, 0);
    // The seventh decimal is a 7, so 2.1234567 is rounded up to 2.123457 and not cut to 2.123456.
    EXPECT_EQ(mdlCatalogMaster::LoadMaster(Kind::Unit, id)->factor, QStringLiteral("2.123457"));
    // Surrounding blanks and trailing zeros are dropped, so equal factors end up as equal texts.
    EXPECT_EQ(mdlCatalogMaster::ReadFactor(QStringLiteral(" 2.50 ")), QStringLiteral("2.5"));
    const struct {
        const char* typed;
        int order;
    } orders[] = {{"ABC", 0}, {"12AB", 12}, {"2.5", 2}, {"3.5", 4}, {"-4", -4}};
    for (const auto& o : orders)
        EXPECT_EQ(mdlCatalogMaster::ReadSortOrder(QString::fromLatin1(o.typed)), o.order) << o.typed;
    // This number is beyond the 2,147,483,647 that a 32-bit int can hold, so it is turned down
    // instead of wrapping round.
    EXPECT_FALSE(mdlCatalogMaster::ReadSortOrder(QStringLiteral("99999999999")));
}

TEST_F(CatalogMasterTest, TheThreeScreensOpenFromTheirMenuRowsTidily)
{
    const struct {
        const char* menu;
        const char* form;
        const char* title;
    } cases[] = {{"INV_CATEGORY", "frmCategory", "CATEGORY MASTER"},
                 {"INV_SUBCATEGORY", "frmSubCategory", "SUB-CATEGORY MASTER"},
                 {"INV_UNIT", "frmUnit", "UNIT OF MEASURE MASTER"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenMenuRow(c.menu)) << c.menu;
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), QString::fromLatin1(c.title));
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        // The form is removed before the next menu row opens, so the control lookups cannot find
        // the previous screen.
        delete form.data();
    }
}

TEST_F(CatalogMasterTest, TheCategoryScreenSavesEditsAndMarksInactive)
{
    AddCategory(QStringLiteral("PAINTS"));
    ASSERT_TRUE(OpenMenuRow("INV_CATEGORY"));
    listName = "lvCats";
    Control<QLineEdit>("txtName")->setFocus();
    QTest::keyClicks(Control<QLineEdit>("txtName"), QStringLiteral("tools"));
    // A negative order is accepted and puts TOOLS ahead of PAINTS, against the alphabet.
    Type("txtOrder", QStringLiteral("-1"));
    // F4 saves from inside the name field. The typed "tools" is listed in capitals, and the panel
    // is then emptied for the next entry with the order back at 0.
    QTest::keyClick(Control<QLineEdit>("txtName"), Qt::Key_F4);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(ColumnTexts(2), (QStringList{QStringLiteral("TOOLS"), QStringLiteral("PAINTS")}));
    EXPECT_EQ(Control<QLineEdit>("txtName")->text(), QString());
    EXPECT_EQ(Control<QLineEdit>("txtOrder")->text(), QStringLiteral("0"));

    // Del on a selected row asks, then greys it; the panel loads stored values.
    List()->setCurrentItem(Row(QStringLiteral("PAINTS"), 2));
    msgs.answers = {MsgResult::Yes};
    // The key goes to the empty search box and still acts on the row selected in the list. The
    // answer has to be queued beforehand because the question appears while the key is being
    // handled.
    QTest::keyClick(Control<QLineEdit>("txtSearch"), Qt::Key_Delete);
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Mark category as inactive?"));
    EXPECT_EQ(Row(QStringLiteral("PAINTS"), 2)->text(5), QStringLiteral("N"));
    ClickRow(QStringLiteral("PAINTS"), 2);
    EXPECT_EQ(Control<QLineEdit>("txtName")->text(), QStringLiteral("PAINTS"));
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());

    Type("txtSearch", QStringLiteral("TOO"));
    // The inactive PAINTS row was still listed before this, so it is the search text that removes
    // it.
    EXPECT_EQ(ColumnTexts(2), QStringList{QStringLiteral("TOOLS")});
}

TEST_F(CatalogMasterTest, TheSubCategoryEditorShowsAnInactiveParentAsSuch)
{
    const int old = AddCategory(QStringLiteral("OLD STOCK"), false);
    AddCategory(QStringLiteral("TOOLS"));
    const int sub = AddSubCategory(old, QStringLiteral("RUSTY"));
    ASSERT_TRUE(OpenMenuRow("INV_SUBCATEGORY"));
    listName = "lvSubCats";
    auto* parent = Control<QComboBox>("cboParentCat");
    // The parent box offers only active categories, so the old parent is absent until a row that
    // uses it is opened.
    EXPECT_EQ(parent->findText(QStringLiteral("OLD STOCK")), -1);
    ClickRow(QStringLiteral("RUSTY"), 3);
    EXPECT_EQ(parent->currentText(), QStringLiteral("OLD STOCK (inactive)"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    // Saving with the inactive parent on display keeps its id; the added "(inactive)" is for the
    // reader and does not end up as a new or empty parent.
    EXPECT_EQ(Field("tbl_SubCategory", "SubCategoryID", sub, "CategoryID").toInt(), old);

    Choose("cboFilterCat", QStringLiteral("TOOLS"));
    // RUSTY belongs to the old category, so filtering by TOOLS leaves nothing.
    EXPECT_TRUE(ColumnTexts(3).isEmpty());
}
