/*
 * Checks the rules for a product's units and variants twice: through the mdlProductUOMEditor and
 * mdlProductVariantEditor functions, and through the frmProductUOM and frmProductVariant screens
 * built on them. Tests save through one path and read back through the list functions, the list
 * columns or the raw table fields, so rounding for display can be told apart from what is stored.
 * The inherited products hammer and saw serve as the edited product and the other one, and msgs
 * records the messages shown. Rights, tenant borders, audit rows and the link between base unit
 * and product unit are covered along the way.
 */
#include "ProductEditorFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBarcodeRegister.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlProductUOMEditor.h"
#include "inventory/mdlProductVariantEditor.h"
#include "schema/mdlOlderWriterRows.h"
#include "shell/mdlInitDB.h"
#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>

namespace product_unit_editors_test {

using UnitInput = mdlProductUOMEditor::Unit;
using mdlProductVariantEditor::Variant;

class ProductUnitEditorsTest : public ProductEditorTest {
protected:
    // Turns each unit into one line of code, factor and three flag letters, so a whole list can be
    // compared at once: "BOX 12 B-S" is a base unit that is also the sale default. The order of
    // ListUnits is kept and therefore tested too. A failed read is reported with EXPECT_TRUE,
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    QStringList Units(int productId) const
    {
        QList<UnitInput> units;
        QString error;
        EXPECT_TRUE(mdlProductUOMEditor::ListUnits(productId, &units, &error)) << error.toStdString();
        QStringList rows;
        for (const UnitInput& u : units)
            rows << u.code + QLatin1Char(' ') + u.factor + QLatin1Char(' ') + QLatin1Char(u.isBase ? 'B' : '-')
                        + QLatin1Char(u.isPurchaseDefault ? 'P' : '-') + QLatin1Char(u.isSaleDefault ? 'S' : '-');
        return rows;
    }
    // The editor is handed a valid message pointer even when the caller does not care about the
    // text.
    bool SaveUnit(int productId, const UnitInput& unit, QString* message = nullptr)
    {
        QString ignored;
        return mdlProductUOMEditor::SaveUnit(productId, unit, message ? message : &ignored);
    }
};

// The till finds a unit by its barcode: a value held by another unit, a barcode of the list or
// a product's code is refused, on either screen; the unit may keep its own.
TEST_F(ProductUnitEditorsTest, AUnitsBarcodeIsHeldByThatUnitAlone)
{
    ASSERT_TRUE(SaveUnit(hammer, {"STRIP", "Strip of 10", "10", false, false, false, "8901234567897"}));
    // The same code again is an update of the STRIP unit, which must not collide with its own
    // barcode.
    ASSERT_TRUE(SaveUnit(hammer, {"STRIP", "Strip of ten", "10", false, false, false, "8901234567897"}));
    AddBarcode(saw, QStringLiteral("4006381333931"));
    // The three values are held by hammer's unit, by saw's own barcode list and by hammer as its
    // product code. The second shows that a unit may not even share a barcode with the product it
    // belongs to.
    for (const char* taken : {"8901234567897", "4006381333931", "P1"}) {
        SCOPED_TRACE(taken);
        QString message;
        EXPECT_FALSE(SaveUnit(saw, {"BOX", "Box", "12", false, false, false, QString::fromLatin1(taken)}, &message));
        EXPECT_EQ(message, QStringLiteral("Barcode '%1' already exists.").arg(QString::fromLatin1(taken)));
    }
    // The reverse direction: the barcode list must refuse a value held by a unit.
    mdlBarcodeRegister::BarcodeEntry entry{0, saw, QStringLiteral("8901234567897"), QStringLiteral("EAN13"), true};
    int id = 0;
    QString message;
    EXPECT_FALSE(mdlBarcodeRegister::SaveBarcode(entry, &id, &message));
    EXPECT_EQ(message, QStringLiteral("Barcode '8901234567897' already exists."));
}

TEST_F(ProductUnitEditorsTest, UnitsKeepOneFlagEachTheirStoredFactorAndTheRights)
{
    // This unit starts with all three flags. BOX then takes base and sale default and KG takes
    // purchase default, which leaves pcs with none, and the base unit is listed first.
    ASSERT_TRUE(SaveUnit(hammer, {"pcs", "Piece", "1", true, true, true, ""}));
    EXPECT_EQ(Field("tbl_Product", "ProductID", hammer, "IsMultiUOM").toInt(), 1);
    ASSERT_TRUE(SaveUnit(hammer, {"BOX", "Box of 12", "12", true, false, true, ""}));
    // At this level a factor is read up to the first character that is no number and rounded to
    // six decimals, giving 2.123457. The list shows four, 2.1235.
    ASSERT_TRUE(SaveUnit(hammer, {"KG", "Kilo", "2.1234567abc", false, true, false, ""}));
    EXPECT_EQ(Units(hammer), (QStringList{"BOX 12 B-S", "pcs 1 ---", "KG 2.123457 -P-"}));
    EXPECT_EQ(mdlProductUOMEditor::ListedFactor(QStringLiteral("2.123457")), QStringLiteral("2.1235"));

    // Fields left out of an entry take their defaults. "abc" has no leading number and ends in the
    // same refusal as zero.
    const struct {
        UnitInput unit;
        const char* message;
    } refusals[] = {
        {{"  ", "", "1"}, "Please enter UOM Code"},
        {{"X", "", "abc"}, "Factor must be > 0"},
        {{"X", "", "0"}, "Factor must be > 0"},
        {{"X", "", "-2"}, "Factor must be > 0"},
    };
    for (const auto& r : refusals) {
        QString message;
        EXPECT_FALSE(SaveUnit(hammer, r.unit, &message)) << r.message;
        EXPECT_EQ(message, QString::fromLatin1(r.message));
    }

    // A removed unit comes back with the new values; changing needs PRODUCT_EDIT, adding PRODUCT_ADD.
    QString message;
    ASSERT_TRUE(mdlProductUOMEditor::RemoveUnit(hammer, QStringLiteral("KG"), &message));
    EXPECT_EQ(Units(hammer).size(), 2);
    RevokeAll();
    Grant({"PRODUCT_VIEW", "PRODUCT_ADD"});
    // KG was removed but its row is still stored, so saving it again counts as a change and
    // PRODUCT_ADD is not enough. DOZ below has no row yet and goes through with that right.
    EXPECT_FALSE(SaveUnit(hammer, {"KG", "Kilo", "3"}, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "PRODUCT_EDIT"));
    EXPECT_FALSE(mdlProductUOMEditor::RemoveUnit(hammer, QStringLiteral("BOX"), &message));
    EXPECT_TRUE(SaveUnit(hammer, {"DOZ", "Dozen", "12"}));
    Grant({"PRODUCT_EDIT"});
    EXPECT_TRUE(SaveUnit(hammer, {"KG", "Kilo", "3"}));
    // One row means that the removed unit was revived instead of being inserted a second time.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProductUOM WHERE ProductID = ? AND UOMCode = 'KG'", {hammer}), 1);
    // Six changes succeeded: saving pcs, BOX and KG, removing KG, adding DOZ and bringing KG back.
    // Refused calls leave no audit row.
    EXPECT_EQ(AuditRows("tbl_ProductUOM"), 6);

    // Another tenant's product takes no unit.
    const int other = AddProduct(QStringLiteral("O1"), QStringLiteral("OTHER"), {}, 0, AddTenant("OTHERU"));
    EXPECT_FALSE(SaveUnit(other, {"PCS", "", "1"}, &message));
    EXPECT_EQ(message, QStringLiteral("Product not found"));
}

// A catalogue imported in boxes, then the tablet made the base unit and the box 100 of them:
// the stock is counted in tablets, and the product's unit is the tablet wherever it is named.
TEST_F(ProductUnitEditorsTest, TheProductsUnitFollowsItsBaseUnit)
{
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'BOX' WHERE ProductID = ?", {hammer});
    // Saving a unit that is not the base leaves the product's unit alone; the change comes with
    // TAB below.
    ASSERT_TRUE(SaveUnit(hammer, {"BOX", "Box of 100", "100", false, true, false, ""}));
    EXPECT_EQ(Field("tbl_Product", "ProductID", hammer, "UnitOfMeasure").toString(), QStringLiteral("BOX"));
    ASSERT_TRUE(SaveUnit(hammer, {"TAB", "Tablet", "1", true, false, true, ""}));
    EXPECT_EQ(Field("tbl_Product", "ProductID", hammer, "UnitOfMeasure").toString(), QStringLiteral("TAB"));
    // The product names its unit twice, as text and as a link to tbl_Unit, and both must move
    // together.
    const int unit = Field("tbl_Product", "ProductID", hammer, "UnitID").toInt();
    EXPECT_EQ(Field("tbl_Unit", "UnitID", unit, "UnitCode").toString(), QStringLiteral("TAB"));
    // With 100 tablets to a box, 970 is 9 full boxes (900) and 70 left over.
    EXPECT_EQ(mdlInventoryPolicy::FormatQuantityWithUOM(hammer, Currency::FromUnits(970)),
              QStringLiteral("970 TAB (9 BOX + 70 TAB)"));
}

// A desk of 5.25.10 saves the tablet as the base unit and leaves the product's unit as it was:
// the database brings it along as written, and a start brings along a product stored so before.
TEST_F(ProductUnitEditorsTest, APreviousDesksBaseUnitBringsTheProductsUnitAlong)
{
    mdlOlderWriterRows::CompleteStoredRows();
    // Repeats the three writes in order: clear the old base flag, insert the new base unit, mark
    // the product as having several units. None of them touches UnitOfMeasure, so a change in that
    // column must come from the database itself.
    const auto saveAsOf5_25_10 = [&](int product, const char* code) {
        Exec("UPDATE tbl_ProductUOM SET IsBase = 0 WHERE TenantID = ? AND ProductID = ?", {tenant, product});
        Exec("INSERT INTO tbl_ProductUOM (UOMName, ConversionFactor, IsBase, IsPurchaseDefault, IsSaleDefault, Barcode, "
             "TenantID, ProductID, UOMCode, IsActive) VALUES (?, '1.000000', 1, 0, 1, '', ?, ?, ?, 1)",
             {QString::fromLatin1(code), tenant, product, QString::fromLatin1(code)});
        Exec("UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ? AND TenantID = ?", {product, tenant});
    };
    const auto unit = [](int product) { return Field("tbl_Product", "ProductID", product, "UnitOfMeasure").toString(); };
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'BOX' WHERE ProductID = ?", {hammer});
    saveAsOf5_25_10(hammer, "TAB");
    EXPECT_EQ(unit(hammer), QStringLiteral("TAB"));

    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // PostgreSQL wants the table named when a trigger is dropped; the other backend gets the
    // statement without it. Without these triggers the next product can be stored with a unit that
    // does not match its base unit.
    for (const char* trigger : {"TR_ProductUOM_BaseUnit_Insert", "TR_ProductUOM_BaseUnit_Update"})
        Exec(QStringLiteral("DROP TRIGGER %1%2").arg(QString::fromLatin1(trigger), server ? QStringLiteral(" ON tbl_ProductUOM") : QString()).toUtf8().constData());
    const int strips = AddProduct(QStringLiteral("STRIPS"), QStringLiteral("STRIPS"));
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'BOX' WHERE ProductID = ?", {strips});
    saveAsOf5_25_10(strips, "STRIP");
    // Confirms the starting point: if the unit had already followed, the restart below would prove
    // nothing.
    ASSERT_EQ(unit(strips), QStringLiteral("BOX"));
    // Closing the connection and initialising again stands for a program start. STRIPS is repaired
    // by it, and hammer, which was already right, stays as it is.
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_EQ(unit(strips), QStringLiteral("STRIP"));
    EXPECT_EQ(unit(hammer), QStringLiteral("TAB"));
}

TEST_F(ProductUnitEditorsTest, TheUnitScreenAddsEditsRemovesAndChangesProduct)
{
    // Without a product id the screen is not created at all.
    EXPECT_EQ(OpenEditor("frmProductUOM", 0, {}), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("No product selected.")});
    msgs.Clear();

    ASSERT_TRUE(OpenEditor("frmProductUOM", hammer, QStringLiteral("P1 - HAMMER")));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblProductInfo")->text(), QStringLiteral("Product: P1 - HAMMER (ID %1)").arg(hammer));
    Type("txtUOMCode", QStringLiteral("BOX"));
    // A factor that is no number adds no unit, never one of the number it begins with.
    for (const auto& [typed, refusal] : {std::pair{"12abc", "The amount \"12abc\" is not a number."}, std::pair{"2,5", "The amount \"2,5\" has a comma that does not separate thousands."}, std::pair{"1.2.3", "The amount \"1.2.3\" is not a number."}}) {
        SCOPED_TRACE(typed);
        Type("txtFactor", QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdAddOrUpdate");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Units(hammer), QStringList{});
    }
    msgs.Clear();
    Type("txtFactor", QStringLiteral("2.1234567"));
    Control<QCheckBox>("chkBase")->setChecked(true);
    Control<QLineEdit>("txtUOMCode")->setFocus();
    // The key is pressed while the cursor is in a text box, so this also checks that the shortcut
    // works from there.
    Press(Qt::Key_F4);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Column("lvUOMs", 2), QStringList{QStringLiteral("2.1235")});
    EXPECT_EQ(Column("lvUOMs", 3), QStringList{QStringLiteral("Y")});
    // A successful save resets the factor box, ready for the next unit.
    EXPECT_EQ(Control<QLineEdit>("txtFactor")->text(), QStringLiteral("1"));

    // The editor loads the stored factor; saving it again keeps all six decimals.
    PickRow("lvUOMs", QStringLiteral("BOX"), true);
    EXPECT_EQ(Control<QLineEdit>("txtFactor")->text(), QStringLiteral("2.123457"));
    Click("cmdAddOrUpdate");
    EXPECT_EQ(Units(hammer), QStringList{QStringLiteral("BOX 2.123457 B--")});

    Type("txtUOMCode", QString());
    Click("cmdAddOrUpdate");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Please enter UOM Code")});
    msgs.Clear();

    PickRow("lvUOMs", QStringLiteral("BOX"));
    Control<QLineEdit>("txtUOMName")->setFocus();
    // The answer is queued before the key press because the question is asked while the key is
    // being handled.
    msgs.answers = {MsgResult::Yes};
    Press(Qt::Key_Delete);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Remove UOM 'BOX' from this product?")});
    EXPECT_TRUE(Column("lvUOMs", 0).isEmpty());

    // F9: a cancelled pick keeps the product; a pick takes the other one.
    SaveUnit(saw, {"PCS", "", "1"});
    Press(Qt::Key_F9);
    EXPECT_EQ(Control<QLabel>("lblProductInfo")->text(), QStringLiteral("Product: P1 - HAMMER (ID %1)").arg(hammer));
    ChooseProduct(saw, QStringLiteral("P2"), QStringLiteral("SAW"));
    Press(Qt::Key_F9);
    EXPECT_EQ(Control<QLabel>("lblProductInfo")->text(), QStringLiteral("Product: P2 - SAW"));
    EXPECT_EQ(Column("lvUOMs", 0), QStringList{QStringLiteral("PCS")});
}

TEST_F(ProductUnitEditorsTest, VariantOverridesRoundTripAndMarkTheProduct)
{
    // Only an empty box means no override and is stored as NULL. Zero, a negative number and text
    // without a number are stored as values: the list shows a dash for them, but the box shows
    // what was kept, 0 for "ABC". 12.3456 is listed as 12.35 and loaded in full.
    const struct {
        const char* typed;
        const char* listed;
        const char* loaded; // the box after loading the stored value
    } overrides[] = {
        {"", "-", ""}, {"0", "-", "0"}, {"-5", "-", "-5"}, {"ABC", "-", "0"}, {"12.3456", "12.35", "12.3456"},
    };
    for (const auto& o : overrides) {
        int id = 0;
        QString message;
        // An id of 0 asks for a new variant. The typed text is part of the code, which keeps the
        // five codes different.
        const Variant v{0, "V-" + QString::fromLatin1(o.typed), "", "M", "RED", "", "",
                        mdlProductVariantEditor::ReadOverride(QString::fromLatin1(o.typed)), std::nullopt};
        ASSERT_TRUE(mdlProductVariantEditor::SaveVariant(hammer, v, &id, &message)) << message.toStdString();
        QList<Variant> listed;
        ASSERT_TRUE(mdlProductVariantEditor::ListVariants(hammer, &listed, &message));
        const auto stored = std::find_if(listed.begin(), listed.end(), [id](const Variant& x) { return x.id == id; });
        // Has to stop the test, since the lines below dereference the iterator.
        ASSERT_NE(stored, listed.end());
        EXPECT_EQ(mdlProductVariantEditor::ListedOverride(stored->priceOverride), QString::fromLatin1(o.listed)) << o.typed;
        EXPECT_EQ(mdlProductVariantEditor::OverrideText(stored->priceOverride), QString::fromLatin1(o.loaded)) << o.typed;
        // The comparison is true just for the empty string, whose first character is the
        // terminating zero.
        EXPECT_EQ(Field("tbl_ProductVariant", "VariantID", id, "PriceOverride").isNull(), *o.typed == 0) << o.typed;
        EXPECT_TRUE(Field("tbl_ProductVariant", "VariantID", id, "CostOverride").isNull());
    }
    EXPECT_EQ(Field("tbl_Product", "ProductID", hammer, "HasVariants").toInt(), 1);

    int id = 0;
    QString message;
    EXPECT_FALSE(mdlProductVariantEditor::SaveVariant(hammer, {0, " "}, &id, &message));
    EXPECT_EQ(message, QStringLiteral("Code is required"));
    // Another tenant's variant is not changed through this product's editor.
    const int otherTenant = AddTenant("OTHERV");
    // The row carries hammer's product id under another tenant, so a check by product alone would
    // let the change through.
    const int foreign = Insert("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, IsActive) "
                               "VALUES (?, ?, 'F1', 1)",
                               {otherTenant, hammer}, "VariantID");
    EXPECT_FALSE(mdlProductVariantEditor::SaveVariant(hammer, {foreign, "MINE"}, &id, &message));
    EXPECT_EQ(Field("tbl_ProductVariant", "VariantID", foreign, "VariantCode").toString(), QStringLiteral("F1"));
    // The return value is left aside; what counts is that the row is still active.
    mdlProductVariantEditor::RemoveVariant(foreign, &message);
    EXPECT_EQ(Field("tbl_ProductVariant", "VariantID", foreign, "IsActive").toInt(), 1);
}

TEST_F(ProductUnitEditorsTest, TheVariantScreenEditsTheStoredRowAndChangesProduct)
{
    ASSERT_TRUE(OpenEditor("frmProductVariant", hammer, QStringLiteral("P1 - HAMMER")));
    ExpectTidyLayout(form);
    Type("txtCode", QStringLiteral("V1"));
    // Zero is typed on purpose, because it is listed with the same dash as no override. After
    // loading and saving it must still be a stored zero and not turn into NULL.
    Type("txtPriceOverride", QStringLiteral("0"));
    Type("txtCostOverride", QStringLiteral("7.126"));
    Click("cmdSave");
    EXPECT_EQ(Column("lvVariants", 6), QStringList{QStringLiteral("-")});
    EXPECT_EQ(Column("lvVariants", 7), QStringList{QStringLiteral("7.13")});

    PickRow("lvVariants", QStringLiteral("V1"), true);
    EXPECT_EQ(Control<QLineEdit>("txtPriceOverride")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>("txtCostOverride")->text(), QStringLiteral("7.126"));
    Type("txtName", QStringLiteral("Large"));
    // The loaded row is updated: the count stays at one while the name changes.
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProductVariant WHERE ProductID = ?", {hammer}), 1);
    EXPECT_EQ(Column("lvVariants", 1), QStringList{QStringLiteral("Large")});
    const QVariant price =
        ExecScalar(QStringLiteral("SELECT PriceOverride FROM tbl_ProductVariant WHERE ProductID = ?"), {hammer});
    EXPECT_FALSE(price.isNull());
    EXPECT_TRUE(Currency::FromVariant(price).IsZero());

    // After Change Product the edit area's contents become a new variant of the new product.
    PickRow("lvVariants", QStringLiteral("V1"), true);
    ChooseProduct(saw, QStringLiteral("P2"), QStringLiteral("SAW"));
    Click("cmdChangeProduct");
    EXPECT_TRUE(Column("lvVariants", 0).isEmpty());
    // The edit area still holds V1 from hammer. Saving must insert a row for saw and leave
    // hammer's row where it is, hence one row for each.
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProductVariant WHERE ProductID = ?", {saw}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProductVariant WHERE ProductID = ?", {hammer}), 1);

    PickRow("lvVariants", QStringLiteral("V1"));
    msgs.answers = {MsgResult::Yes};
    Press(Qt::Key_Delete);
    // The messages were not cleared during this test, so this also shows that none of the saves
    // above raised one.
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Remove this variant?")});
    EXPECT_TRUE(Column("lvVariants", 0).isEmpty());
    // Removing the last listed variant does not reset the product's mark.
    EXPECT_EQ(Field("tbl_Product", "ProductID", saw, "HasVariants").toInt(), 1);
    // The four are the insert, the renaming, the new variant of saw and the removal.
    EXPECT_EQ(AuditRows("tbl_ProductVariant"), 4);
}

} // namespace product_unit_editors_test
