// What a search box is given matches as typed: %, _ and \ are characters, not patterns,
// on both databases (the receipt list, the product picker, the family register and search).
#include "AdminFixture.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlPickSearch.h"
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCFamily.h"
#include "villagecare/mdlVCFamilySearch.h"

namespace search_text {

// Names that a pattern would confuse, each of a product, a receipt's party and a family.
const QStringList kNames{QStringLiteral("100% SURE"), QStringLiteral("A_B"), QStringLiteral("AXB"),
                         QStringLiteral("BACK\\SLASH"), QStringLiteral("PLAIN")};

struct SearchCase {
    const char* typed;
    QStringList found;
};

const SearchCase kCases[] = {
    {"%", {QStringLiteral("100% SURE")}},
    {"_", {QStringLiteral("A_B")}},
    {"A_B", {QStringLiteral("A_B")}},
    {"K\\S", {QStringLiteral("BACK\\SLASH")}},
    {"\\", {QStringLiteral("BACK\\SLASH")}},
    {"axb", {QStringLiteral("AXB")}},
};

class SearchTextTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        Grant({QStringLiteral("PRODUCT_VIEW"), QStringLiteral("RECEIPT_VIEW")});
        for (int i = 0; i < kNames.size(); ++i) {
            const QString& name = kNames[i];
            Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, IsActive) "
                   "VALUES (?, ?, ?, 1, 1)",
                   {tenant, QStringLiteral("C%1").arg(i), name}, "ProductID");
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
    for (const SearchCase& c : kCases) {
        const QString typed = QString::fromLatin1(c.typed);
        SCOPED_TRACE(c.typed);
        QStringList products;
        for (const mdlPickSearch::ProductRow& row : mdlPickSearch::FindProducts(typed, {}))
            products << row.name;
        EXPECT_EQ(products, c.found);

        QList<mdlMoneyDoc::ListRow> receipts;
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

TEST(LikePattern, EscapesOnlyTheCharactersLikeReads)
{
    EXPECT_EQ(db::ContainsPattern(QStringLiteral("50%_a\\b")), QStringLiteral("%50\\%\\_a\\\\b%"));
    EXPECT_EQ(db::StartsWithPattern(QStringLiteral("QL-2026")), QStringLiteral("QL-2026%"));
    EXPECT_EQ(db::AnyColumnLike({QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("(a LIKE ? ESCAPE '\\' OR b LIKE ? ESCAPE '\\')"));
}

} // namespace search_text
