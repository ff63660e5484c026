/*
 * Tests the dialog that holds a product's customer prices and quantity breaks. Entries are typed
 * and added through its buttons, then read back from the two lists and counted in
 * tbl_CustomerPricing and tbl_QuantityBreak. The tests cover which parties are offered as
 * customers, how blank and zero entries are kept, which entries are refused and which rights a
 * save needs. Opening from the menu goes through the product search first.
 */
#include "ProductViewFixture.h"
#include "ScreenChecks.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace product_pricing_rules_test {

class ProductPricingRulesTest : public ProductViewTest {
protected:
    void SetUp() override
    {
        ProductViewTest::SetUp();
        Grant({"QUOTATION_APPROVE"}); // a customer's own price is the manager's
        // A price above a thousand with one decimal shows both formats: "4,567.50" in the label
        // and "4567.50" in the edit field.
        Exec("UPDATE tbl_Product SET SalesPrice = 4567.5 WHERE ProductID = ?", {cola});
    }
    // The type is a QVariant so that a test can store NULL. A tenantId of 0 stands for the
    // fixture's own tenant. Returns the new PartyID.
    int Customer(const char* name, const QVariant& type, int isCustomer = 0, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, PartyType, IsCustomer) VALUES (?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(name), type, isCustomer}, "PartyID");
    }
    QStringList Rows(const char* list) const
    {
        QStringList rows;
        auto* tree = Control<QTreeWidget>(list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount() - 1; ++c) // the creation date aside
                cells << tree->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList Combo() const
    {
        QStringList items;
        auto* combo = Control<QComboBox>("cboCustomer");
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

TEST_F(ProductPricingRulesTest, AddsCustomerPricesAndBreaksAsTyped)
{
    // Either the type or the flag makes a party a customer: ZED has only the type and ANN only the
    // flag. The supplier and the party with neither must not be offered. ZED is added first, yet
    // the box lists ANN first.
    Customer("ZED", "Customer");
    Customer("ANN", {}, 1);
    Customer("SUPPLY CO", "Supplier");
    Customer("BLANK TYPE", {});
    ShowEditor("frmProductPricing", cola, QStringLiteral("COLA"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblProductInfo")->text(), "Product: COLA   |   Selling Price: 4,567.50");
    EXPECT_EQ(Control<QLineEdit>("txtCustPrice")->text(), "4567.50");
    EXPECT_EQ(Combo(), (QStringList{"ANN", "ZED"}));

    Click("cmdAddCust"); // the selling price as ANN's special price
    Choose("cboCustomer", QStringLiteral("ZED"));
    // A price of 0 beside a discount means no special price. It is stored as NULL and shown as
    // "-", which the count further down confirms.
    Type("txtCustPrice", QStringLiteral("0"));
    Type("txtCustDisc", QStringLiteral("5"));
    Click("cmdAddCust");
    // A second entry for ZED is added beside the first and does not replace it.
    Type("txtCustPrice", QStringLiteral("90"));
    Type("txtCustDisc", QStringLiteral("10"));
    Click("cmdAddCust");
    EXPECT_EQ(Rows("lvCust"), (QStringList{"ANN|4,567.50|-|", "ZED|-|5.00|", "ZED|90.00|10.00|"}));

    // The same minimum is entered twice on purpose: both breaks are kept. The price is left blank,
    // so the breaks carry only a discount.
    for (const char* minimum : {"2.25", "2.25", "10"}) {
        Type("txtQtyMin", QString::fromLatin1(minimum));
        Type("txtQtyPrice", QString());
        Type("txtQtyDisc", QStringLiteral("3"));
        Click("cmdAddQty");
    }
    EXPECT_EQ(Rows("lvQty"), (QStringList{"2.25|-|3.00", "2.25|-|3.00", "10|-|3.00"}));
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CustomerPricing WHERE SpecialPrice IS NULL AND DiscountPct = 5"), 1);

    // Index 2 is the break for 10. The first click is answered No and must leave three rows; the
    // second is answered Yes and removes just this one.
    Control<QTreeWidget>("lvQty")->setCurrentItem(Control<QTreeWidget>("lvQty")->topLevelItem(2));
    msgs.answers = {MsgResult::No, MsgResult::Yes};
    Click("cmdRemoveQty");
    EXPECT_EQ(Rows("lvQty").size(), 3);
    Click("cmdRemoveQty");
    EXPECT_EQ(Rows("lvQty"), (QStringList{"2.25|-|3.00", "2.25|-|3.00"}));
    EXPECT_EQ(msgs.texts, (QStringList{"Remove this quantity break?", "Remove this quantity break?"}));
}

TEST_F(ProductPricingRulesTest, BadEntriesStoreNothing)
{
    ShowEditor("frmProductPricing", cola, QStringLiteral("COLA"));
    // With no customers the box holds a single line of advice. Adding while that line is selected
    // must ask for a customer and store nothing.
    EXPECT_EQ(Combo(), QStringList{"(no customers found - add via Party Master)"});
    Click("cmdAddCust");
    // The dialog filled its box when it opened, so the new party is put in by hand with its
    // PartyID as the item's data.
    Control<QComboBox>("cboCustomer")->addItem(QStringLiteral("ANN"), Customer("ANN", "C"));
    Choose("cboCustomer", QStringLiteral("ANN"));
    // Each case gives exactly one message, in this order, after the one about the missing
    // customer. The case with -1 in both fields reports only the price.
    struct Case {
        const char* button;
        const char* minimum;
        const char* price;
        const char* discount;
    } cases[] = {{"cmdAddCust", "", "abc", ""},   {"cmdAddCust", "", "0", "150"},
                 {"cmdAddQty", "0", "5", ""},     {"cmdAddQty", "-3", "5", ""},
                 {"cmdAddQty", "2", "-1", "-1"}, {"cmdAddQty", "2", "1,5", ""}};
    for (const Case& c : cases) {
        // Customer prices have no minimum quantity, so that field is filled only for the breaks.
        const bool customer = QByteArray(c.button) == "cmdAddCust";
        if (!customer)
            Type("txtQtyMin", QString::fromLatin1(c.minimum));
        Type(customer ? "txtCustPrice" : "txtQtyPrice", QString::fromLatin1(c.price));
        Type(customer ? "txtCustDisc" : "txtQtyDisc", QString::fromLatin1(c.discount));
        Click(c.button);
    }
    // A price is read whole: "1,5" is never stored as 1.
    EXPECT_EQ(msgs.texts, (QStringList{"Select a customer", "Save error: Special Price: The amount \"abc\" is not a number.",
                                       "Discount % must be between 0 and 100", "Enter a Min Quantity > 0",
                                       "Enter a Min Quantity > 0", "Save error: Special Price: it may not be below 0.",
                                       "Save error: Special Price: The amount \"1,5\" has a comma that does not separate thousands."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CustomerPricing") + Count("SELECT COUNT(*) FROM tbl_QuantityBreak"), 0);

    // A break is the manager's, as a customer's own price is.
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    msgs.Clear();
    Type("txtQtyMin", QStringLiteral("1"));
    Type("txtQtyPrice", QStringLiteral("1"));
    Type("txtQtyDisc", QString());
    Click("cmdAddQty");
    // The first click failed for want of the edit right. With it granted, the same entry gets as
    // far as the second check, for QUOTATION_APPROVE, and is still not stored.
    Grant({"PRODUCT_EDIT"});
    Click("cmdAddQty");
    EXPECT_EQ(msgs.texts, (QStringList{"Save error: You don't have permission to edit products",
                                       "Save error: A quantity-break price needs the right \"Quotation Approve\" (QUOTATION_APPROVE). "
                                       "No role has it yet."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_QuantityBreak"), 0);
}

TEST_F(ProductPricingRulesTest, TheMenuRowPicksAProductFirst)
{
    // The break belongs to soap, so seeing 12 in the list shows that the dialog loaded the product
    // picked in the search.
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) "
         "VALUES (?, ?, 12, 4, 1)",
         {tenant, soap});
    StubProductSearch(soap, QStringLiteral("HOM-1"), QStringLiteral("SOAP"));
    QStringList seen;
    // Runs when the dialog appears, so it must be set up before the menu row is opened. Rejecting
    // the dialog ends it without a save.
    WhenFormShown("frmProductPricing", [&](QWidget* dialog) {
        seen << dialog->windowTitle() << dialog->findChild<QLabel*>(QStringLiteral("lblProductInfo"))->text();
        auto* breaks = dialog->findChild<QTreeWidget*>(QStringLiteral("lvQty"));
        seen << breaks->topLevelItem(0)->text(0);
        static_cast<QDialog*>(dialog)->reject();
    });
    OpenMenuRow("INV_MGR_CUSTPRICE");
    EXPECT_EQ(seen, (QStringList{"Product Pricing Rules", "Product: HOM-1 - SOAP   |   Selling Price: 1,250.50", "12"}));
}

} // namespace product_pricing_rules_test
