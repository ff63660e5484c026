// What a search box is given matches as typed: %, _ and \ are characters, not patterns,
// on both databases (the receipt list, the product picker, the family register and search),
// and so do a quote and a text too short for the text index.
#include "AdminFixture.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlPickSearch.h"
#include "inventory/mdlStockLevels.h"
#include "ledger/mdlParty.h"
#include "pos/mdlPOSProductSearch.h"
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCFamily.h"
#include "villagecare/mdlVCFamilySearch.h"

namespace search_text {

// Names that a pattern would confuse, each of a product, a receipt's party and a family.
const QStringList kNames{QStringLiteral("100% SURE"), QStringLiteral("A_B"), QStringLiteral("AXB"),
                         QStringLiteral("BACK\\SLASH"), QStringLiteral("PLAIN"), QStringLiteral("O\"NEIL")};

// The found names are compared as a list, so order and number count as well as the names.
struct SearchCase {
    const char* typed;
    QStringList found;
};

// Each text would find other rows if it were read as a pattern: "%" and "_" would match every
// name, and "A_B" would find AXB too. The lower-case texts show that case does not matter, and the
// one- and two-letter ones are shorter than the three letters a trigram needs.
const SearchCase kCases[] = {
    {"%", {QStringLiteral("100% SURE")}},
    {"_", {QStringLiteral("A_B")}},
    {"A_B", {QStringLiteral("A_B")}},
    {"K\\S", {QStringLiteral("BACK\\SLASH")}},
    {"\\", {QStringLiteral("BACK\\SLASH")}},
    {"axb", {QStringLiteral("AXB")}},
    {"xb", {QStringLiteral("AXB")}},
    {"\"", {QStringLiteral("O\"NEIL")}},
    {"o\"n", {QStringLiteral("O\"NEIL")}},
};

// Stores each name three times, as a product, as the party of a receipt and as a family, so that
// one table of cases serves all the searches.
class SearchTextTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        Grant({QStringLiteral("PRODUCT_VIEW"), QStringLiteral("RECEIPT_VIEW"), QStringLiteral("PARTY_EDIT")});
        // The codes made from the index (C0, R0, T0 and so on) contain none of the typed texts, so
        // among these rows a hit can only come from the name.
        for (int i = 0; i < kNames.size(); ++i) {
            const QString& name = kNames[i];
            Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, IsActive) "
                   "VALUES (?, ?, ?, 1, 1)",
                   {tenant, QStringLiteral("C%1").arg(i), name}, "ProductID");
            // The receipt holds no name of its own here; its search has to reach this party
            // through PartyID.
            const int party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsActive) VALUES (?, ?, 1)",
                                     {tenant, name}, "PartyID");
            Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, PartyID, TotalAmount, "
                   "IsCancelled) VALUES (?, ?, ?, '2030-01-01 10:00:00', ?, 5, 0)",
                   {tenant, branch, QStringLiteral("R%1").arg(i), party}, "ReceiptID");
            Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, Status, IsCancelled) "
                   "VALUES (?, ?, ?, 'ACTIVE', 0)",
                   {tenant, QStringLiteral("T%1").arg(i), name}, "FamilyID");
        }
    }
};

TEST_F(SearchTextTest, WildcardsAndBackslashesMatchAsTyped)
{
    // Each case goes through four searches: product picker, receipt list, family register and
    // family search. A wrong list is reported and the next search still runs, but a search that
    // fails outright ends the test, as there is no list to compare.
    for (const SearchCase& c : kCases) {
        const QString typed = QString::fromLatin1(c.typed);
        SCOPED_TRACE(c.typed);
        QStringList products;
        for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(typed, {}))
            products << row.name;
        EXPECT_EQ(products, c.found);

        QList<mdlMoneyDoc::ListRow> receipts;
        // From and to are the same day, so a receipt of 10:00 on that day must count as inside the
        // range.
        ASSERT_TRUE(mdlMoneyDoc::LoadList(mdlMoneyDoc::Kind::Receipt,
                                          {.from = QDate(2030, 1, 1), .to = QDate(2030, 1, 1), .search = typed},
                                          &receipts));
        QStringList parties;
        for (const mdlMoneyDoc::ListRow& row : receipts)
            parties << row.partyName;
        EXPECT_EQ(parties, c.found);

        QList<mdlVCFamily::FamilyListRow> register_;
        QString error;
        ASSERT_TRUE(mdlVCFamily::LoadFamilyList(0, 0, {}, typed, &register_, &error)) << error.toStdString();
        QStringList families;
        for (const mdlVCFamily::FamilyListRow& row : register_)
            families << row.familyName;
        EXPECT_EQ(families, c.found);

        QList<mdlVCFamilySearch::FamilyHit> hits;
        ASSERT_TRUE(mdlVCFamilySearch::SearchFamilies(typed, false, &hits, &error)) << error.toStdString();
        QStringList found;
        for (const mdlVCFamilySearch::FamilyHit& hit : hits)
            found << hit.familyName;
        EXPECT_EQ(found, c.found);
    }
}

// Each list's search finds a product or party by what it is called now: renamed, its old name
// finds it no more; deleted, nothing; a barcode added later finds its product.
TEST_F(SearchTextTest, SearchesFollowEveryEditOfTheRowsTheyFind)
{
    // Runs one text through the product picker, the till search and the stock list, and returns
    // the picker's names once all three are compared. A check on the result is thus a check on all
    // three. It uses EXPECT throughout because a fatal ASSERT cannot be used in a function that
    // returns a value.
    const auto products = [](const QString& text) {
        QStringList picked;
        for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(text, {}))
            picked << row.name;
        QList<mdlPOSProductSearch::Found> found;
        QString error;
        EXPECT_TRUE(mdlPOSProductSearch::SearchPOSProducts(text, {}, 50, &found, &error)) << error.toStdString();
        QStringList atTill;
        for (const mdlPOSProductSearch::Found& row : found)
            atTill << row.name;
        RowsOnDemand<mdlStockLevels::Row> stock;
        mdlStockLevels::Totals totals;
        EXPECT_TRUE(mdlStockLevels::LoadStockLevels({0, text, false}, &stock, &error, &totals)) << error.toStdString();
        QStringList listed;
        for (const mdlStockLevels::Row& row : stock)
            listed << row.name;
        EXPECT_EQ(totals.belowReorder, listed.size()); // no stock, reorder level 0
        // The lists are compared whole, so the three searches must also agree on the order of the
        // rows.
        EXPECT_EQ(picked, atTill);
        EXPECT_EQ(picked, listed);
        return picked;
    };
    // Does for parties what the lambda above does for products: the picker and the party list must
    // give the same names.
    const auto parties = [](const QString& text) {
        QStringList picked;
        for (const mdlPickSearch::PartyRow& row : mdlPickSearch::FindParties(mdlPickSearch::PartyType::Any, text))
            picked << row.name;
        QStringList listed;
        for (const mdlParty::PartyRow& row : mdlParty::LoadParties(text, QStringLiteral("All")))
            listed << row.partyName;
        EXPECT_EQ(picked, listed);
        return picked;
    };
    // Product and party share the name OLD NAME, which is not in kNames, so the rows made by the
    // fixture stay out of these results.
    const int product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, IsActive) "
                               "VALUES (?, 'OLDCODE', 'OLD NAME', 1, 1)",
                               {tenant}, "ProductID");
    const int party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsActive) VALUES (?, 'OLD NAME', 1)",
                             {tenant}, "PartyID");
    // "dcod" is the middle of OLDCODE and no part of the name, so the product is found by its
    // code.
    EXPECT_EQ(products(QStringLiteral("dcod")), QStringList{QStringLiteral("OLD NAME")});
    // The renames are plain SQL and tell no service, so the searches must see the new names from
    // the tables alone.
    Exec("UPDATE tbl_Product SET ProductName = 'NEW NAME' WHERE ProductID = ?", {product});
    Exec("UPDATE tbl_Party SET PartyName = 'NEW NAME' WHERE PartyID = ?", {party});
    // The full old name is needed here: the code is still OLDCODE, and "old" would go on finding
    // the product.
    EXPECT_TRUE(products(QStringLiteral("old name")).isEmpty());
    EXPECT_EQ(products(QStringLiteral("new nam")), QStringList{QStringLiteral("NEW NAME")});
    EXPECT_TRUE(parties(QStringLiteral("old name")).isEmpty());
    EXPECT_EQ(parties(QStringLiteral("ew na")), QStringList{QStringLiteral("NEW NAME")});

    Insert("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, BarcodeType, IsActive) "
           "VALUES (?, ?, '4790001234567', 'EAN13', 1)",
           {tenant, product}, "BarcodeID");
    // "0001234" stands in the middle of 4790001234567. Only the product picker is asked, since the
    // products lambda would also expect the till and the stock list to find it.
    QStringList byBarcode;
    for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(QStringLiteral("0001234"), {}))
        byBarcode << row.name;
    EXPECT_EQ(byBarcode, QStringList{QStringLiteral("NEW NAME")});

    // The barcode points to the product, so it is deleted first.
    Exec("DELETE FROM tbl_Barcode WHERE ProductID = ?", {product});
    Exec("DELETE FROM tbl_Product WHERE ProductID = ?", {product});
    Exec("DELETE FROM tbl_Party WHERE PartyID = ?", {party});
    EXPECT_TRUE(products(QStringLiteral("new nam")).isEmpty());
    EXPECT_TRUE(parties(QStringLiteral("new nam")).isEmpty());
    EXPECT_TRUE(mdlPickSearch::FindProducts(QStringLiteral("0001234"), {}).isEmpty());
}

// A server without the trigram extension has no text indexes: the searches read the tables and
// find the same rows.
TEST_F(SearchTextTest, WithoutTrigramIndexesTheSearchesFindTheSameRows)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    // CASCADE also drops the indexes built on the extension; the next check makes sure of it, or
    // the searches could still be using one.
    Exec("DROP EXTENSION IF EXISTS pg_trgm CASCADE");
    ASSERT_FALSE(db::IndexExists(QStringLiteral("IX_Product_ProductName_Trigram")));
    QStringList found;
    // "a_b" must still leave out AXB: the escaping does not depend on an index.
    for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(QStringLiteral("a_b"), {}))
        found << row.name;
    EXPECT_EQ(found, QStringList{QStringLiteral("A_B")});
    QStringList parties;
    for (const mdlPickSearch::PartyRow& row :
         mdlPickSearch::FindParties(mdlPickSearch::PartyType::Any, QStringLiteral("slash")))
        parties << row.name;
    EXPECT_EQ(parties, QStringList{QStringLiteral("BACK\\SLASH")});
}

TEST(LikePattern, EscapesOnlyTheCharactersLikeReads)
{
    // The text 50%_a\b becomes %50\%\_a\\b%: a backslash goes before each of the three special
    // characters, and only the outer two percent signs still match anything.
    EXPECT_EQ(db::ContainsPattern(QStringLiteral("50%_a\\b")), QStringLiteral("%50\\%\\_a\\\\b%"));
    EXPECT_EQ(db::StartsWithPattern(QStringLiteral("QL-2026")), QStringLiteral("QL-2026%"));
    // There is one placeholder for each column, so a caller binds the pattern as many times as
    // there are columns. ESCAPE names the backslash that the pattern functions add, which a
    // database without a default escape character would otherwise take as plain text.
    EXPECT_EQ(db::AnyColumnLike({QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("(a LIKE ? ESCAPE '\\' OR b LIKE ? ESCAPE '\\')"));
}

} // namespace search_text
