/*
 * Covers the product list with its filters and the search across products, parties, categories and
 * units. Test data is inserted first and the form opened from its menu row, after which the tests
 * change filters and compare the rows and the count label. The search is also called directly for
 * each kind, so a wrong total on the screen can be told from a wrong query.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "inventory/mdlFindAnything.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

using FindKind = mdlFindAnything::Kind;

// Adds a reader for the product names on the screen and a way to insert parties with any mix of
// type and flags.
class ProductListTest : public CatalogTest {
protected:
    // Returns the names in the order shown, so comparing the result tests sorting as well as
    // filtering.
    QStringList Names() const
    {
        auto* view = Control<QTreeView>("lvProducts");
        QStringList names;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            names << view->model()->index(i, 1).data().toString();
        return names;
    }
    // Type text and the two flags are set independently because either may mark a party as
    // customer or supplier. The code is the first three letters, "TOO" for the parties below, so a
    // search for TOOL can match them by name but not by code.
    int AddParty(const QString& name, const char* type, bool customer, bool supplier, bool active = true)
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyCode, PartyName, Phone, Email, PartyType, IsCustomer, "
                      "IsSupplier, IsActive) VALUES (?, ?, ?, '0771', 'a@b.c', ?, ?, ?, ?)",
                      {tenant, name.left(3), name, QString::fromLatin1(type), customer ? 1 : 0, supplier ? 1 : 0,
                       active ? 1 : 0},
                      "PartyID");
    }
};

} // namespace

TEST_F(ProductListTest, FiltersByTextCategoryAndActiveStateWithNullCountedActive)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    AddProduct(QStringLiteral("P1"), QStringLiteral("HAMMER"), QStringLiteral("TOOLS"), tools);
    const int saw = AddProduct(QStringLiteral("P2"), QStringLiteral("SAW"), QStringLiteral("TOOLS"), tools);
    const int paint = AddProduct(QStringLiteral("X9"), QStringLiteral("PAINT"), QStringLiteral("PAINTS"));
    // NULL must be treated as active, so SAW stays in the filtered list while PAINT, set to 0, is
    // hidden.
    Exec("UPDATE tbl_Product SET IsActive = NULL WHERE ProductID = ?", {saw});
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {paint});

    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_LIST"));
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), QStringLiteral("PRODUCT LIST"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("HAMMER"), QStringLiteral("SAW")}));
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), QStringLiteral("2 product(s)"));

    Control<QCheckBox>("chkActiveOnly")->setChecked(false);
    EXPECT_EQ(Names().size(), 2); // no reload until asked
    Click("cmdRefresh");
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("HAMMER"), QStringLiteral("PAINT"), QStringLiteral("SAW")}));
    auto* view = Control<QTreeView>("lvProducts");
    // Sorted by name, PAINT is row 1 and SAW row 2. The NULL of SAW is shown as Yes.
    EXPECT_EQ(view->model()->index(1, 8).data().toString(), QStringLiteral("No"));
    EXPECT_EQ(view->model()->index(2, 8).data().toString(), QStringLiteral("Yes"));
    EXPECT_EQ(view->model()->index(0, 5).data().toString(), QStringLiteral("1,250.50"));

    // Both filters apply together, and the text matches regardless of case. Return in the search
    // field reloads the list.
    Choose("cboCategoryFilter", QStringLiteral("TOOLS"));
    Type("txtSearch", QStringLiteral("ham"));
    Control<QLineEdit>("txtSearch")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtSearch"), Qt::Key_Return);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("HAMMER")});
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), QStringLiteral("1 product(s)"));

    // Clearing the selection leaves the current index in place, so both are reset to make sure
    // that no product is chosen.
    view->clearSelection();
    view->setCurrentIndex({});
    Click("cmdEdit");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Please select a product to edit")});
}

TEST_F(ProductListTest, FindAnythingCountsEachKindAndShowsPartiesOnlyWithPartyView)
{
    // A category, a sub-category, a unit and a product all contain TOOL, so one search finds each
    // kind.
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    AddSubCategory(tools, QStringLiteral("TOOL BITS"));
    AddUnit(QStringLiteral("TL"), QStringLiteral("TOOL LOAD"));
    AddProduct(QStringLiteral("T1"), QStringLiteral("TOOL BOX"));
    // Customers are TOOL MART by its type and TOOLCO by its flag; suppliers are TOOLCO by flag and
    // TOOL WORLD by the short type S. TOOL GONE is inactive and TOOL AGENT is neither, so they
    // must not be counted.
    AddParty(QStringLiteral("TOOL MART"), "CUSTOMER", false, false);
    AddParty(QStringLiteral("TOOLCO"), "", true, true);
    AddParty(QStringLiteral("TOOL WORLD"), "S", false, false);
    AddParty(QStringLiteral("TOOL GONE"), "C", true, false, false);
    AddParty(QStringLiteral("TOOL AGENT"), "AGENT", false, false);

    const auto count = [](FindKind kind) {
        QList<mdlFindAnything::Hit> hits;
        return mdlFindAnything::FindKind(kind, QStringLiteral("TOOL"), &hits);
    };
    const std::pair<FindKind, int> expected[] = {{FindKind::Product, 1},     {FindKind::Customer, 2}, {FindKind::Supplier, 2},
                                             {FindKind::Category, 1},    {FindKind::SubCategory, 1}, {FindKind::Unit, 1}};
    for (const auto& [kind, n] : expected)
        EXPECT_EQ(count(kind), n) << mdlFindAnything::TypeText(kind).toStdString();

    ASSERT_TRUE(OpenMenuRow("FIND_ANYTHING"));
    ExpectTidyLayout(form);
    listName = "lvResults";
    // A single letter starts no search, although T would match these names.
    Type("txtSearch", QStringLiteral("T"));
    EXPECT_EQ(Control<QLabel>("lblResultCount")->text(), QStringLiteral("0 results"));
    Type("txtSearch", QStringLiteral("tool"));
    // 1 product, 2 customers, 2 suppliers, 1 category, 1 sub-category and 1 unit make 8. TOOLCO
    // counts twice, once in each role.
    EXPECT_EQ(Control<QLabel>("lblResultCount")->text(), QStringLiteral("8 results"));
    EXPECT_EQ(ColumnTexts(0).first(), QStringLiteral("Product"));
    Choose("cboType", QStringLiteral("Customers"));
    EXPECT_EQ(ColumnTexts(2), (QStringList{QStringLiteral("TOOL MART"), QStringLiteral("TOOLCO")}));
    EXPECT_EQ(List()->topLevelItem(0)->text(3), QStringLiteral("Ph: 0771  Email: a@b.c"));

    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    // Choosing the type searches again under the reduced rights. The 2 customers and 2 suppliers
    // drop out without a message, which leaves 8 - 4 = 4.
    Choose("cboType", QStringLiteral("All"));
    EXPECT_EQ(Control<QLabel>("lblResultCount")->text(), QStringLiteral("4 results"));
    EXPECT_FALSE(ColumnTexts(0).contains(QStringLiteral("Customer")));
}
