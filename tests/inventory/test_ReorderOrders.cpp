/*
 * Tests how reorder suggestions are listed, rebuilt from stock and turned into draft purchase
 * orders, checked against rows read back from the database. A test seeds suppliers, products and
 * suggestions, reads the open ones through Open, may narrow them with Pick, and hands them to
 * CreateDraftOrders with a callback that stands for the user's yes or no. Order and Suggestions
 * then render what was stored as text, so a whole order is compared in one go. Where nothing may
 * change, Snapshot is taken before and after and the two must match.
 */
#include "FaultSweep.h"
#include "InventoryReportFixture.h"
#include "core/db/mdlDB.h"
#include "reports/mdlReorderOrders.h"

namespace {

// tenant, branch and north come from the base fixture. A suggestion lands in branch unless north
// is passed.
class ReorderOrdersTest : public InventoryReportTest {
protected:
    void SetUp() override
    {
        InventoryReportTest::SetUp();
        // All three rights are granted up front, so a refusal can only follow from a test that
        // takes them back. With STOCKLEVEL_REPORT alone Open still loads, but ordering and
        // generating are refused.
        Grant({"STOCKLEVEL_REPORT", "REORDER_REPORT", "PURCHASEORDER_ADD"});
    }
    QList<mdlReorderOrders::Suggestion> Open() const
    {
        RowsOnDemand<mdlReorderOrders::Suggestion> read;
        QString error;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a failed load the test goes on with whatever rows were read.
        EXPECT_TRUE(mdlReorderOrders::Load(&read, &error)) << error.toStdString();
        QList<mdlReorderOrders::Suggestion> rows;
        // The rows are copied into a plain list because the reader ends with this function, while
        // tests index the result and pass it on.
        for (const auto& row : read)
            rows << row;
        return rows;
    }
    // Keeps the order of rows, not of ids, so suggestions reach CreateDraftOrders in listing order
    // and the expected line numbers rest on that. An id that is not in rows is dropped silently.
    static QList<mdlReorderOrders::Suggestion> Pick(const QList<mdlReorderOrders::Suggestion>& rows,
                                                    std::initializer_list<int> ids)
    {
        QList<mdlReorderOrders::Suggestion> chosen;
        for (const auto& row : rows)
            if (std::find(ids.begin(), ids.end(), row.suggestionId) != ids.end())
                chosen << row;
        return chosen;
    }
    // The order's header and lines: "supplier|status|subtotal|tax|total" then
    // "line|product|ordered|quantity|price|amount|total|poid" per line.
    QStringList Order(int orderId) const
    {
        QStringList text;
        auto h = OpenRS("SELECT * FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {orderId});
        // A failed query or an unknown id gives an empty list, which matches no expected order.
        if (!h || h->Eof())
            return text;
        // The header has six fields, as Total and GrandTotal are both written. An order where only
        // one of the two was stored correctly therefore fails the comparison.
        text << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(h->Int("SupplierID"))
                    .arg(h->Text("Status"), h->Money("SubTotal").ToString(2), h->Money("TaxAmount").ToString(2),
                         h->Money("Total").ToString(2), h->Money("GrandTotal").ToString(2));
        auto l = OpenRS("SELECT * FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? ORDER BY LineNumber", {orderId});
        // The null check lets a failed line query end as a header without lines instead of a
        // crash.
        for (; l && !l->Eof(); l->MoveNext())
            text << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(l->Int("LineNumber"))
                        .arg(l->Int("ProductID"))
                        .arg(l->Money("QuantityOrdered").ToString(2), l->Money("Quantity").ToString(2),
                             l->Money("UnitPrice").ToString(2), l->Money("LineAmount").ToString(2),
                             l->Money("LineTotal").ToString(2))
                        .arg(l->Int("POID"));
        return text;
    }
    // "suggestion|status|poid" for each of the tenant's suggestions.
    QStringList Suggestions() const
    {
        QStringList text;
        // Status is selected and not filtered on, so processed suggestions stay visible along with
        // the order they went to. One that was never ordered reads as "OPEN|0".
        auto rs = OpenRS("SELECT SuggestionID, Status, POID FROM tbl_ReorderSuggestion WHERE TenantID = ? "
                         "ORDER BY SuggestionID",
                         {tenant});
        for (; rs && !rs->Eof(); rs->MoveNext())
            text << QStringLiteral("%1|%2|%3").arg(rs->Int("SuggestionID")).arg(rs->Text("Status")).arg(rs->Int("POID"));
        return text;
    }
    static QString Snapshot()
    {
        // The number series is included so that a number taken by a failed or refused order shows
        // up, and the audit log goes in as a count, which moves with each added entry. The method
        // is static so that a lambda without captures can call it.
        return SnapshotOf({"SELECT * FROM tbl_PurchaseOrder ORDER BY PurchaseOrderID",
                           "SELECT * FROM tbl_PurchaseOrderLine ORDER BY POLineID",
                           "SELECT * FROM tbl_ReorderSuggestion ORDER BY SuggestionID",
                           "SELECT * FROM tbl_NumberSeries ORDER BY 1", "SELECT COUNT(*) FROM tbl_AuditLog"});
    }
};

} // namespace

// The expected order follows stock against reorder level: -1 of 10, 2 of 10, 5 of 10. The row with
// level 0 comes ahead of them all, even of the negative stock.
TEST_F(ReorderOrdersTest, OpenSuggestionsListMostDepletedFirstWithTheirLastSupplier)
{
    // The branch gets a fixed name because the expected texts below spell it out.
    Exec("UPDATE tbl_Branch SET BranchName = 'MAIN' WHERE BranchID = ?", {branch});
    const int early = AddSupplier(QStringLiteral("EARLY"));
    const int late = AddSupplier(QStringLiteral("LATE"));
    const int half = AddProduct(QStringLiteral("HALF"));
    const int low = AddProduct(QStringLiteral("LOW"));
    const int none = AddProduct(QStringLiteral("NOLEVEL"));
    // LOW was delivered by both suppliers and the later date, 2026-03-05, decides for LATE in both
    // branches. HALF has a still later delivery from EARLY, which must not affect LOW. NOLEVEL was
    // never delivered and shows supplier 0.
    Receive(low, early, QStringLiteral("2026-03-01"));
    Receive(low, late, QStringLiteral("2026-03-05"));
    Receive(half, early, QStringLiteral("2026-03-09"));
    const int s1 = AddSuggestion(half, "5", "10", "15", "1250");
    const int s2 = AddSuggestion(low, "2", "10", "18", "3", north);
    const int s3 = AddSuggestion(low, "-1", "10", "21", "3");
    const int s4 = AddSuggestion(none, "0", "0", "1", "1");
    // With 0 of 10 this row would land between s3 and s2 if processed suggestions were listed.
    const int processed = AddSuggestion(low, "0", "10", "20", "3");
    Exec("UPDATE tbl_ReorderSuggestion SET Status = 'PROCESSED' WHERE SuggestionID = ?", {processed});
    // This product belongs to a second tenant, so its suggestion must not appear although it is
    // just as depleted.
    const int other = AddProduct(QStringLiteral("OTHER"), "1", AddTenant("OTHER"));
    AddSuggestion(other, "0", "10", "5", "1");

    const auto rows = Open();
    QStringList order;
    for (const auto& row : rows)
        order << QStringLiteral("%1:%2:%3").arg(row.suggestionId).arg(row.branch).arg(row.supplierId);
    EXPECT_EQ(order, (QStringList{QStringLiteral("%1:MAIN:0").arg(s4), QStringLiteral("%1:MAIN:%2").arg(s3).arg(late),
                                  QStringLiteral("%1:NORTH:%2").arg(s2).arg(late),
                                  QStringLiteral("%1:MAIN:%2").arg(s1).arg(early)}));
    // rows[3] is s1, the HALF row. On screen the cost gets a thousands separator, so 1250 shows as
    // 1,250.00.
    EXPECT_EQ(mdlReorderOrders::Shown(rows[3]),
              (QStringList{QStringLiteral("MAIN"), QStringLiteral("HALF"), QStringLiteral("HALF NAME"),
                           QStringLiteral("5.00"), QStringLiteral("10"), QStringLiteral("15"),
                           QStringLiteral("1,250.00"), QStringLiteral("2026-03-05 08:30")}));
    // In the CSV the cost stays 1250.00, as a comma inside an unquoted number would split it into
    // two fields. Texts and the time are quoted, numbers are not.
    EXPECT_EQ(mdlReorderOrders::CsvLines(QList{rows[3]}),
              (QStringList{QStringLiteral("Branch,ProductCode,ProductName,CurrentStock,ReorderLevel,SuggestedQty,"
                                          "LastCost,Generated"),
                           QStringLiteral("\"MAIN\",\"HALF\",\"HALF NAME\",5.00,10,15,1250.00,\"2026-03-05 08:30\"")}));
    // Only a count of one takes the singular; zero is worded like the larger counts.
    const struct {
        int count;
        const char* text;
    } counts[] = {{0, "0 suggestions"}, {1, "1 suggestion"}, {12, "12 suggestions"}};
    for (const auto& c : counts)
        EXPECT_EQ(mdlReorderOrders::CountText(c.count), QString::fromLatin1(c.text));
}

TEST_F(ReorderOrdersTest, EquallyDepletedRowsListByBranchThenProductNameWithoutRegardToCase)
{
    // All three rows stand at 5 of 10, so only the tie-break orders them. By character code
    // "NORTH" would come before "main" and "Banana" before "apple", so the mixed case exposes a
    // comparison that minds case.
    Exec("UPDATE tbl_Branch SET BranchName = 'main' WHERE BranchID = ?", {branch});
    const int apple = AddProduct(QStringLiteral("apple"));
    const int banana = AddProduct(QStringLiteral("Banana"));
    // The rows are added in exactly the reverse of the expected order, so a listing by id would
    // fail too.
    const int northApple = AddSuggestion(apple, "5", "10", "5", "1", north);
    const int mainBanana = AddSuggestion(banana, "5", "10", "5", "1");
    const int mainApple = AddSuggestion(apple, "5", "10", "5", "1");
    QList<int> order;
    for (const auto& row : Open())
        order << row.suggestionId;
    EXPECT_EQ(order, (QList<int>{mainApple, mainBanana, northApple}));
}

TEST_F(ReorderOrdersTest, ChosenRowsBecomeOneDraftOrderPerSupplier)
{
    // FIRST is the earliest active supplier and takes the product that has none of its own. The
    // two type spellings, "sup" and "S", must not keep a party from being a supplier.
    const int fallback = AddSupplier(QStringLiteral("FIRST"), QStringLiteral("sup"));
    AddSupplier(QStringLiteral("LATER"), QStringLiteral("S"));
    const int vendor = AddSupplier(QStringLiteral("VENDOR"));
    const int a = AddProduct(QStringLiteral("A"));
    const int b = AddProduct(QStringLiteral("B"));
    const int c = AddProduct(QStringLiteral("C"));
    Receive(a, vendor, QStringLiteral("2026-03-01"));
    Receive(b, vendor, QStringLiteral("2026-03-01"));
    // Product A is suggested in two branches. The two rows stay two order lines of 12.50 and 3.00
    // and are not merged into one of 15.50.
    const int sa = AddSuggestion(a, "1", "10", "12.5", "10");
    const int saNorth = AddSuggestion(a, "2", "10", "3", "10", north);
    const int sb = AddSuggestion(b, "3", "10", "4", "2.5");
    const int sc = AddSuggestion(c, "4", "10", "2", "7");
    // Left out of the Pick below, to show that an open suggestion nobody chose stays open without
    // an order.
    const int skipped = AddSuggestion(b, "5", "10", "1", "1", north);

    int asked = 0;
    // The question carries the number of orders and of rows, here two suppliers and four
    // suggestions. It is put once for the whole choice, not once for each order.
    const auto outcome = mdlReorderOrders::CreateDraftOrders(Pick(Open(), {sa, saNorth, sb, sc}), [&](int orders, int rows) {
        EXPECT_EQ(orders, 2);
        EXPECT_EQ(rows, 4);
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.created, 2);
    EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(" | ").toStdString();
    const QStringList orders = Rows("SELECT PurchaseOrderID FROM tbl_PurchaseOrder WHERE TenantID = ? "
                                    "ORDER BY PurchaseOrderID",
                                    {tenant});
    ASSERT_EQ(orders.size(), 2);
    // Orders are created in the order their suppliers first appear among the rows. The vendor's
    // most depleted row, 1 of 10, leads the list, so the vendor's order has the lower id.
    const int first = orders[0].toInt(), second = orders[1].toInt();
    // The lines are 12.5 x 10 = 125, 3 x 10 = 30 and 4 x 2.5 = 10, which add up to 165 with no
    // tax. Each line also stores the id of its order in POID.
    EXPECT_EQ(Order(first), (QStringList{QStringLiteral("%1|DRAFT|165.00|0.00|165.00|165.00").arg(vendor),
                                         QStringLiteral("1|%1|12.50|12.50|10.00|125.00|125.00|%2").arg(a).arg(first),
                                         QStringLiteral("2|%1|3.00|3.00|10.00|30.00|30.00|%2").arg(a).arg(first),
                                         QStringLiteral("3|%1|4.00|4.00|2.50|10.00|10.00|%2").arg(b).arg(first)}));
    // Product C was never delivered and names no supplier, so 2 x 7 = 14 is ordered from FIRST.
    EXPECT_EQ(Order(second), (QStringList{QStringLiteral("%1|DRAFT|14.00|0.00|14.00|14.00").arg(fallback),
                                          QStringLiteral("1|%1|2.00|2.00|7.00|14.00|14.00|%2").arg(c).arg(second)}));
    EXPECT_EQ(Suggestions(), (QStringList{QStringLiteral("%1|PROCESSED|%2").arg(sa).arg(first),
                                          QStringLiteral("%1|PROCESSED|%2").arg(saNorth).arg(first),
                                          QStringLiteral("%1|PROCESSED|%2").arg(sb).arg(first),
                                          QStringLiteral("%1|PROCESSED|%2").arg(sc).arg(second),
                                          QStringLiteral("%1|OPEN|0").arg(skipped)}));
    // Two orders take exactly two numbers from the series.
    EXPECT_EQ(LastNumber("PURCHASEORDER"), 2);
    // PONo and PONumber must hold the same number within an order, and the two orders must have
    // different ones.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT PONo) FROM tbl_PurchaseOrder WHERE TenantID = ? AND PONo = PONumber",
                   {tenant}),
              QStringList{QStringLiteral("2")});
}

// A suggestion that kept no cost orders at what the product was last bought at, else at its
// purchase price, never at 0.00.
TEST_F(ReorderOrdersTest, AnOrderCarriesTheProductsPurchasePrice)
{
    const int vendor = AddSupplier(QStringLiteral("VENDOR"));
    // The price passed here is 5, but the product also gets a last purchase price of 6.5 below,
    // and that one must win. LISTED has only its 4.
    const int bought = AddProduct(QStringLiteral("BOUGHT"), "5");
    const int listed = AddProduct(QStringLiteral("LISTED"), "4");
    // Neither product has a delivery, so the supplier comes from the product itself. Both name the
    // same one, which is why a single order is expected.
    SetProduct(bought, {{QStringLiteral("LastPurchasePrice"), 6.5}, {QStringLiteral("SupplierID"), vendor}});
    SetProduct(listed, {{QStringLiteral("SupplierID"), vendor}});
    // The last argument is the suggestion's cost; 0 stands for none kept.
    const int sBought = AddSuggestion(bought, "1", "10", "2", "0");
    const int sListed = AddSuggestion(listed, "1", "10", "3", "0");
    const auto rows = Open();
    ASSERT_EQ(rows.size(), 2);
    const auto outcome = mdlReorderOrders::CreateDraftOrders(Pick(rows, {sBought, sListed}), [](int, int) { return true; });
    ASSERT_EQ(outcome.created, 1) << outcome.messages.join(" | ").toStdString();
    const int order = Rows("SELECT MAX(PurchaseOrderID) FROM tbl_PurchaseOrder WHERE TenantID = ?", {tenant}).value(0).toInt();
    // 2 x 6.50 = 13 and 3 x 4.00 = 12 make the 25.00 of the header.
    EXPECT_EQ(Order(order), (QStringList{QStringLiteral("%1|DRAFT|25.00|0.00|25.00|25.00").arg(vendor),
                                         QStringLiteral("1|%1|2.00|2.00|6.50|13.00|13.00|%2").arg(bought).arg(order),
                                         QStringLiteral("2|%1|3.00|3.00|4.00|12.00|12.00|%2").arg(listed).arg(order)}));
}

// A supplier made on the Parties screen carries its flag and no type; a supplier no longer
// active is passed over for the product's own, then for the first active one.
TEST_F(ReorderOrdersTest, AnyActiveSupplierOfTheProductIsOrderedFrom)
{
    // Inserted directly, since this party must have no PartyType at all and count as a supplier by
    // IsSupplier alone.
    const int partiesScreen = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsSupplier, IsActive) "
                                     "VALUES (?, 'PARTIES SCREEN', 1, 1)",
                                     {tenant}, "PartyID");
    const int gone = AddSupplier(QStringLiteral("GONE"), QStringLiteral("SUPPLIER"), false);
    const int own = AddSupplier(QStringLiteral("OWN"), {});
    const int delivered = AddProduct(QStringLiteral("DELIVERED"));
    const int owned = AddProduct(QStringLiteral("OWNED"));
    const int plain = AddProduct(QStringLiteral("PLAIN"));
    // The newest delivery of DELIVERED is from the inactive supplier, so the older one from
    // PARTIES SCREEN must be used.
    Receive(delivered, partiesScreen, QStringLiteral("2026-03-01"));
    Receive(delivered, gone, QStringLiteral("2026-03-05"));
    Receive(owned, gone, QStringLiteral("2026-03-05"));
    // OWNED was delivered only by the inactive supplier and falls back to its own. PLAIN has just
    // an inactive supplier of its own, and nothing to fall back to on the product.
    Exec("UPDATE tbl_Product SET SupplierID = ? WHERE ProductID = ?", {own, owned});
    Exec("UPDATE tbl_Product SET SupplierID = ? WHERE ProductID = ?", {gone, plain});
    const int sd = AddSuggestion(delivered, "1", "10", "2", "1");
    const int so = AddSuggestion(owned, "1", "10", "2", "1");
    const int sp = AddSuggestion(plain, "1", "10", "2", "1");

    QMap<int, int> supplierOf;
    for (const auto& row : Open())
        supplierOf[row.suggestionId] = row.supplierId;
    // The listing shows 0 for PLAIN, because the first active supplier is filled in only when the
    // orders are made.
    EXPECT_EQ(supplierOf, (QMap<int, int>{{sd, partiesScreen}, {so, own}, {sp, 0}}));
    const auto outcome = mdlReorderOrders::CreateDraftOrders(Open(), [](int, int) { return true; });
    // Three suggestions give two orders: PLAIN goes to the first active supplier, PARTIES SCREEN,
    // and so joins the order for DELIVERED.
    EXPECT_EQ(outcome.created, 2);
    EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(" | ").toStdString();
    EXPECT_EQ(Rows("SELECT SupplierID FROM tbl_PurchaseOrder WHERE TenantID = ? ORDER BY PurchaseOrderID", {tenant}),
              (QStringList{QString::number(partiesScreen), QString::number(own)}));
}

TEST_F(ReorderOrdersTest, NothingIsWrittenWithoutAChoiceASupplierAYesOrTheRight)
{
    const int a = AddProduct(QStringLiteral("A"));
    AddSuggestion(a, "1", "10", "5", "1");
    // Neither an inactive supplier nor an active customer may serve as the fallback, so at this
    // point there is nobody to order from.
    AddSupplier(QStringLiteral("GONE"), QStringLiteral("SUPPLIER"), false);
    Insert("INSERT INTO tbl_Party (TenantID, PartyName, PartyType, IsCustomer, IsSupplier, IsActive) "
           "VALUES (?, 'CUSTOMER', 'CUSTOMER', 1, 0, 1)",
           {tenant}, "PartyID");
    const QString before = Snapshot();
    // Fails the test if the question is put at all. It still answers yes, so that a wrongly asked
    // order would go on to be written and show in the snapshot as well.
    auto never = [](int, int) {
        ADD_FAILURE() << "asked";
        return true;
    };
    EXPECT_EQ(mdlReorderOrders::CreateDraftOrders({}, never).messages,
              QStringList{QStringLiteral("Select one or more reorder rows (Ctrl-click for multi-select).")});
    // The missing supplier is found before the question, so the user is not asked to confirm an
    // order that cannot be made.
    const auto noSupplier = mdlReorderOrders::CreateDraftOrders(Open(), never);
    ASSERT_EQ(noSupplier.messages.size(), 1);
    EXPECT_TRUE(noSupplier.messages[0].startsWith(QStringLiteral("Selected products have no supplier set. \r\n")));
    EXPECT_FALSE(noSupplier.messages[0].contains(QStringLiteral("DefaultSupplierID")));

    // From here an order could be made, so only the answer, and after it the missing right, stands
    // in the way. The snapshot holds no parties, so adding one leaves it equal.
    AddSupplier(QStringLiteral("ACTIVE"));
    const auto no = mdlReorderOrders::CreateDraftOrders(Open(), [](int, int) { return false; });
    EXPECT_EQ(no.created, 0);
    // A no is the user's own choice and brings no message.
    EXPECT_TRUE(no.messages.isEmpty());
    RevokeAll(); // the role keeps only the view key
    Grant({"STOCKLEVEL_REPORT"});
    // The right is checked ahead of the question too, as the callback must stay silent.
    EXPECT_EQ(mdlReorderOrders::CreateDraftOrders(Open(), never).created, 0);
    QString message;
    // -1 tells a refusal apart from a run that found nothing to suggest, and the reason comes back
    // in the message.
    EXPECT_EQ(mdlReorderOrders::Generate(&message), -1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ReorderOrdersTest, AFaultAtAnyStatementOfAnOrderLeavesNothing)
{
    const int vendor = AddSupplier(QStringLiteral("VENDOR"));
    const int a = AddProduct(QStringLiteral("A"));
    const int b = AddProduct(QStringLiteral("B"));
    AddSuggestion(a, "1", "10", "5", "2");
    AddSuggestion(b, "1", "10", "2.5", "4");
    // Read once before the sweep, so that only the statements that write the order are made to
    // fail, not those of the listing.
    const auto rows = Open();
    const int statements = ::FailEachStatementInTurn(
        [&] {
            QString error;
            // CreateDraftOrder is called directly with its supplier, so neither the choice of
            // supplier nor the question plays a part. A positive id means the order was made.
            return mdlReorderOrders::CreateDraftOrder(vendor, rows, &error) > 0;
        },
        [] { return Snapshot(); });
    // A lower bound, so an order may gain statements without this test having to change.
    EXPECT_GE(statements, 7);
    // The order that does go through is complete: 5 x 2 + 2.5 x 4 = 20.00.
    EXPECT_EQ(Order(Rows("SELECT MAX(PurchaseOrderID) FROM tbl_PurchaseOrder WHERE TenantID = ?", {tenant})[0].toInt())
                  .first(),
              QStringLiteral("%1|DRAFT|20.00|0.00|20.00|20.00").arg(vendor));
}

TEST_F(ReorderOrdersTest, GenerateReplacesTheOpenSuggestionsFromStock)
{
    const int a = AddProduct(QStringLiteral("A"), "3");
    SetReorder(a, "10");
    // 4 on hand against a reorder level of 10 makes this product due for a suggestion.
    AddStock(a, "4", "3");
    // The old suggestion says 0 in stock. Its successor must have a new id and the real stock of
    // 4, which proves a rebuild and not a leftover row.
    const int stale = AddSuggestion(a, "0", "10", "1", "1");
    QString message;
    EXPECT_EQ(mdlReorderOrders::Generate(&message), 1);
    EXPECT_TRUE(message.isEmpty());
    const auto rows = Open();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_NE(rows[0].suggestionId, stale);
    EXPECT_EQ(rows[0].currentStock, Q("4"));
}

TEST_F(ReorderOrdersTest, GenerateRunsInStepsOfProductsAndAStopLeavesTheSuggestionsAsTheyWere)
{
    // Products far apart in id fall in different steps of the run.
    QList<int> products;
    for (int i = 0; i < 3; ++i) {
        const int added = AddProduct(QStringLiteral("STEP%1").arg(i), "3");
        // Shifts the ids by 0, 6000 and 12000. The new id is set before the level and stock are
        // added, so those belong to the moved product.
        const int id = added + i * 6000;
        Exec("UPDATE tbl_Product SET ProductID = ? WHERE ProductID = ?", {id, added});
        SetReorder(id, "10");
        AddStock(id, "4", "3");
        products << id;
    }
    const int stale = AddSuggestion(products[0], "0", "10", "1", "1");
    const QStringList before = Suggestions();

    QString message;
    int calls = 0;
    // The callback returns true on its first call (1 < 2) and false on its second, so the run is
    // stopped after it has begun and not at the outset.
    EXPECT_EQ(mdlReorderOrders::Generate(&message, [&calls](int, int) { return ++calls < 2; }), -1);
    EXPECT_EQ(message, QStringLiteral("Generation stopped. The suggestions stand as they were."));
    // Even the stale suggestion must survive, so the old rows may not be lost when a run ends
    // early.
    EXPECT_EQ(Suggestions(), before);

    QList<std::pair<int, int>> heard;
    // message still holds the text of the stopped run, so a successful run has to clear it.
    EXPECT_EQ(mdlReorderOrders::Generate(&message, [&heard](int done, int total) {
                  heard.append({done, total});
                  return true;
              }),
              3);
    EXPECT_TRUE(message.isEmpty());
    ASSERT_GE(heard.size(), 4) << "one report a step, and one at the end";
    EXPECT_EQ(heard.first().first, 0);
    // The last report has done equal to total, so a progress bar fed by it ends full.
    EXPECT_EQ(heard.last().first, heard.last().second);
    QList<int> suggested;
    for (const auto& row : Open()) {
        EXPECT_NE(row.suggestionId, stale);
        suggested << row.productId;
    }
    // Open sorts by depletion, branch and name, so the ids are sorted before comparing. As lists
    // are compared, a product suggested twice would fail.
    std::sort(suggested.begin(), suggested.end());
    EXPECT_EQ(suggested, products);
}
