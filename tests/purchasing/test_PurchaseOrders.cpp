/*
 * Checks purchase orders from the arithmetic of a line to saving, loading, approval and the bill
 * their receipt makes. ComputePOLine gives the amounts, SumPOLines adds them up, and SaveOrder
 * writes the header and lines, as a new order when the id is 0 and as an update when it is set.
 * SaveOrder returns the order's id, or 0 with the reason in the fixture's `message`. Refused and
 * failing saves are compared with the state before them to show that nothing is left behind. The
 * session's tenant and the granted rights are shared by the calls, so tests that change them do so
 * last.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlLastPurchaseHint.h"
#include "reports/mdlReorderOrders.h"
#include "services/mdlPermission.h"

namespace {

using mdlPurchase::ComputePOLine;

// One line's input and expected amounts. Money is kept as text and parsed by Q, so an expected
// value such as 0.0052 does not pass through binary floating point; the two percentages are
// doubles, as ComputePOLine takes them.
struct LineCase {
    int quantity;
    const char* cost;
    double discount;
    double tax;
    const char* discountAmount;
    const char* taxAmount;
    const char* total;
    const char* shownTotal;
};

TEST(PurchaseOrderLines, AmountsFollowQuantityCostDiscountAndTax)
{
    // Discount comes off first and tax is taken on what is left: 2 at 10 is 20, less 10 % is 18,
    // and 5 % of that is 0.9, so 18.9. With a discount of 150 % the line goes to -10 and its tax
    // to -0.5. In the last case 7.5 % of 0.07 is 0.00525, a tie that goes to the even 0.0052.
    const LineCase cases[] = {
        {2, "10", 10, 5, "2", "0.9", "18.9", "18.90"},
        {3, "0.335", 0, 0, "0", "0", "1.005", "1.01"},     // kept at four places, shown at two
        {4, "25", 12.25, 0, "12.25", "0", "87.75", "87.75"}, // the rate as typed, not as shown
        {2, "10", 150, 5, "30", "-0.5", "-10.5", "-10.50"}, // no upper bound on a discount
        {1, "0.07", 0, 7.5, "0", "0.0052", "0.0752", "0.08"}, // tax rounded half to even at four places
    };
    for (const LineCase& c : cases) {
        const auto line = ComputePOLine(1, {}, {}, c.quantity, PurchasingTest::Q(c.cost), c.discount, c.tax);
        EXPECT_EQ(line.discountAmount, PurchasingTest::Q(c.discountAmount)) << c.cost;
        EXPECT_EQ(line.taxAmount, PurchasingTest::Q(c.taxAmount)) << c.cost;
        EXPECT_EQ(line.lineAmount, PurchasingTest::Q(c.total)) << c.cost;
        // The shown text rounds ties away from zero, 1.005 to 1.01, while the amount itself keeps
        // its four places. Sums must use the amount and not the text.
        EXPECT_EQ(PurchaseFormParts::MoneyText(line.lineAmount), QString::fromLatin1(c.shownTotal)) << c.cost;
    }
    // Sub-total is before discount: 20 plus 1.005 is 21.005. Less 2 and plus 0.9 this gives
    // 19.905, which is also the sum of the line amounts 18.9 and 1.005.
    const auto totals = mdlPurchase::SumPOLines({ComputePOLine(1, {}, {}, 2, PurchasingTest::Q("10"), 10, 5),
                                                 ComputePOLine(2, {}, {}, 3, PurchasingTest::Q("0.335"), 0, 0)});
    EXPECT_EQ(totals.subTotal, PurchasingTest::Q("21.005"));
    EXPECT_EQ(totals.discount, PurchasingTest::Q("2"));
    EXPECT_EQ(totals.tax, PurchasingTest::Q("0.9"));
    EXPECT_EQ(totals.total, PurchasingTest::Q("19.905")); // sub-total less discount plus tax
    // The rate is shown at one decimal. Reading it back from the screen would turn 12.25 into 12.3
    // and a discount of 12.25 on 100 into 12.30.
    EXPECT_EQ(PurchaseFormParts::RateText(12.25), QStringLiteral("12.3"));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PurchaseOrderTest : public PurchasingTest {};

// An order made from the reorder list is priced and taxed as one typed on the order screen:
// 90 at 10.00 taxed at 5 % is 945.00, and its goods receipt bills that tax.
TEST_F(PurchaseOrderTest, AReorderOrderCarriesItsTaxIntoItsReceipt)
{
    Grant({"REORDER_REPORT"});
    // With 10 in stock the product is below its level of 50, and filling up to the maximum of 100
    // asks for 90. The last purchase price supplies the cost and the product's supplier the party
    // to order from.
    Exec("UPDATE tbl_Product SET TaxRate = 5, ReorderLevel = 50, MaxStock = 100, LastPurchasePrice = 10, SupplierID = ? "
         "WHERE ProductID = ?",
         {supplier, productA});
    Exec("UPDATE tbl_Party SET IsSupplier = 1, IsActive = 1 WHERE PartyID = ?", {supplier});
    ASSERT_TRUE(mdlInventory::StockIn(productA, Currency::FromUnits(10), Q("10"), QStringLiteral("OPENING"), 0, {}, branch));
    QString error;
    // Generate returns how many suggestions it made; a failure must stop the test here, as the
    // rows below depend on it.
    ASSERT_EQ(mdlReorderOrders::Generate(&error), 1) << error.toStdString();
    RowsOnDemand<mdlReorderOrders::Suggestion> rows;
    ASSERT_TRUE(mdlReorderOrders::Load(&rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 1);
    const auto outcome = mdlReorderOrders::CreateDraftOrders({rows.first()}, [](int, int) { return true; });
    ASSERT_EQ(outcome.created, 1) << outcome.messages.join(" | ").toStdString();
    // Takes the tenant's highest id as the new order, which holds because this test has made no
    // other.
    const int order = Count("SELECT MAX(PurchaseOrderID) FROM tbl_PurchaseOrder WHERE TenantID = ?", {tenant});
    mdlPurchase::PurchaseOrder loaded;
    ASSERT_TRUE(mdlPurchase::LoadPO(order, &loaded, &message)) << message.toStdString();
    ASSERT_EQ(loaded.lines.size(), 1);
    // The same figures put through ComputePOLine as a typed line would be: 900 of goods and 45 of
    // tax. Comparing with it, and not with fixed numbers, ties both ways of ordering to one
    // calculation.
    const mdlPurchase::POLine typed = ComputePOLine(productA, {}, {}, 90, Q("10"), 0, 5);
    EXPECT_EQ(loaded.lines[0].taxRate, 5);
    EXPECT_EQ(loaded.lines[0].taxAmount, typed.taxAmount);
    EXPECT_EQ(loaded.lines[0].lineAmount, typed.lineAmount);
    // The header has to carry the tax as well as the line; both Total and GrandTotal include it.
    auto head = OpenRS("SELECT SubTotal, TaxAmount, Total, GrandTotal FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {order});
    EXPECT_EQ(QStringList({head->Money("SubTotal").ToString(2), head->Money("TaxAmount").ToString(2),
                           head->Money("Total").ToString(2), head->Money("GrandTotal").ToString(2)}),
              (QStringList{"900.00", "45.00", "945.00", "945.00"}));
    ASSERT_TRUE(mdlPurchase::ApprovePurchaseOrder(order, &message)) << message.toStdString();
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(SaveReceipt(order), &message)) << message.toStdString();
    auto bill = OpenRS("SELECT TaxAmount, Total FROM tbl_SupplierInvoice WHERE TenantID = ? AND POID = ?", {tenant, order});
    // Checked before reading, so that a receipt which made no bill fails the test cleanly and does
    // not crash it on a missing record.
    ASSERT_TRUE(bill && !bill->Eof());
    EXPECT_EQ(bill->Money("TaxAmount"), Q("45"));
    EXPECT_EQ(bill->Money("Total"), Q("945"));

    // The suggestions follow the stock received and the level changed; the ordered one stays processed.
    const auto openAndProcessed = [this] {
        // Open suggestions first, processed ones second.
        return std::pair{Count("SELECT COUNT(*) FROM tbl_ReorderSuggestion WHERE TenantID = ? AND Status = 'OPEN'", {tenant}),
                         Count("SELECT COUNT(*) FROM tbl_ReorderSuggestion WHERE TenantID = ? AND Status = 'PROCESSED'",
                               {tenant})};
    };
    // The receipt brought the stock from 10 to 100, so the level of 50 no longer asks for
    // anything.
    EXPECT_EQ(mdlReorderOrders::Generate(&error), 0) << "100 on hand is above the level of 50";
    EXPECT_EQ(openAndProcessed(), (std::pair{0, 1}));
    // Raising the level to 150 puts the 100 in stock below it again, and the new maximum of 180
    // makes the suggestion 80.
    Exec("UPDATE tbl_Product SET ReorderLevel = 150, MaxStock = 180 WHERE ProductID = ?", {productA});
    ASSERT_EQ(mdlReorderOrders::Generate(&error), 1) << error.toStdString();
    ASSERT_TRUE(mdlReorderOrders::Load(&rows, &error)) << error.toStdString();
    // `rows` still held the first suggestion before this load; a size of 1 shows that loading
    // replaces the contents and leaves out the processed suggestion.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().currentStock, Q("100"));
    EXPECT_EQ(rows.first().suggestedQty, Q("80"));
    EXPECT_EQ(openAndProcessed(), (std::pair{1, 1}));
}

TEST_F(PurchaseOrderTest, ASecondSaveUpdatesTheDraftAndReplacesItsLines)
{
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplier;
    order.poDate = QDate(2026, 3, 2);
    order.requiredDate = QDate(2026, 3, 9);
    order.notes = QStringLiteral("Leave at O'Brien's gate");
    // The first line is 4 at 25, so its base is 100 and the percentage and the discount amount are
    // both 12.25. Product A stands on two lines on purpose: lines are not merged by product.
    order.lines = {ComputePOLine(productA, {}, {}, 4, Q("25"), 12.25, 5), ComputePOLine(productB, {}, {}, 3, Q("2.5"), 0, 0),
                   ComputePOLine(productA, {}, {}, 1, Q("10"), 0, 0)};
    // With no number passed, SaveOrder numbers the order itself; a passed text is taken as a typed
    // number.
    const int id = mdlPurchase::SaveOrder(order, std::nullopt, &message);
    ASSERT_GT(id, 0) << message.toStdString();
    const QString number = ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {id}).toString();
    EXPECT_EQ(number, QStringLiteral("PUR-2026-00001")) << "numbered by the order's own year";
    // The conditions sit in one query, so a count of 1 proves them together: the two number
    // columns agree, the two totals agree, and the note comes back with its apostrophe intact.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ? AND Status = 'DRAFT' AND "
                    "PONumber = PONo AND Total = GrandTotal AND Notes = ?",
                    {id, order.notes}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? AND DiscountPercent = 12.25 "
                    "AND DiscountAmount = 12.25 AND LineNumber = 1",
                    {id}),
              1);

    // Setting the id is what turns the next save into an update; with it left at 0 a second order
    // would be created.
    order.purchaseOrderID = id;
    order.lines.removeAt(1);
    ASSERT_EQ(mdlPurchase::SaveOrder(order, std::nullopt, &message), id) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder"), 1);
    EXPECT_EQ(ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {id}).toString(), number);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ?", {id}), 2);
    // Two lines numbered 1 and 2 add up to 3. Had the remaining lines kept their old numbers 1 and
    // 3, the sum would be 4.
    EXPECT_EQ(Count("SELECT SUM(LineNumber) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ?", {id}), 3);
    // One audit row for the first save and one for the update, both under the same order id.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PurchaseOrder' AND NewRefID = ?", {id}), 2);

    mdlPurchase::PurchaseOrder loaded;
    ASSERT_TRUE(mdlPurchase::LoadPO(id, &loaded, &message));
    // The rate must come back as typed; a rate rounded for display would load as 12.3 and change
    // the line on the next save.
    EXPECT_EQ(loaded.lines.at(0).discountPercent, 12.25);
    EXPECT_EQ(loaded.lines.at(0).lineAmount, order.lines.at(0).lineAmount);
    EXPECT_EQ(loaded.notes, order.notes);
}

TEST_F(PurchaseOrderTest, SavesThatMustNotHappenWriteNothing)
{
    const int approved = ApprovedOrder({{productA, 2, "10"}});
    mdlPurchase::PurchaseOrder ok;
    ok.supplierID = supplier;
    ok.poDate = ok.requiredDate = QDate(2026, 3, 2);
    ok.lines = {ComputePOLine(productA, {}, {}, 1, Q("10"), 0, 0)};
    // Saving the unchanged order first proves that it is acceptable, so each refusal below comes
    // from the one thing its case changes. It also uses up the number PO-77 for the duplicate
    // case.
    ASSERT_GT(mdlPurchase::SaveOrder(ok, QStringLiteral("PO-77"), &message), 0) << message.toStdString();

    // An empty `change` leaves the order as it is, and a missing `number` asks for automatic
    // numbering. `text` is the whole expected message.
    struct Case {
        const char* what;
        std::function<void(mdlPurchase::PurchaseOrder&)> change;
        std::optional<QString> number;
        const char* text;
    };
    // A typed number is trimmed, and " po-77 " clashes with PO-77 whatever its case. The word auto
    // and a blank text count as no number at all. Another tenant's draft gets the same answer as
    // an approved order, so the message does not give away that the id exists.
    const Case cases[] = {
        {"no supplier", [](auto& o) { o.supplierID = 0; }, std::nullopt, "Supplier is required"},
        {"no lines", [](auto& o) { o.lines.clear(); }, std::nullopt, "Add at least one line"},
        {"manual AUTO", {}, QStringLiteral("auto"), "PO Number is required (numbering is set to MANUAL)."},
        {"manual blank", {}, QStringLiteral("  "), "PO Number is required (numbering is set to MANUAL)."},
        {"used number", {}, QStringLiteral(" po-77 "), "PO Number po-77 is already used."},
        {"approved order", [&](auto& o) { o.purchaseOrderID = approved; }, std::nullopt,
         "Cannot modify approved/cancelled PO"},
        {"another tenant's id", [&](auto& o) {
             o.purchaseOrderID = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, Status) VALUES (?, 'DRAFT')",
                                        {AddTenant("OTHER")}, "PurchaseOrderID");
         },
         std::nullopt, "Cannot modify approved/cancelled PO"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy for each case, so that one case's change cannot reach the next.
        mdlPurchase::PurchaseOrder order = ok;
        if (c.change)
            c.change(order);
        // Taken after `change` has run, since the case with another tenant inserts rows of its
        // own; an earlier snapshot would count those as written by the save.
        const QString snapshot = Snapshot();
        EXPECT_EQ(mdlPurchase::SaveOrder(order, c.number, &message), 0) << c.what;
        EXPECT_EQ(message, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(Snapshot(), snapshot) << c.what;
    }
    // Comes last because without rights the cases above would be refused for that reason instead
    // of their own. The order is valid and PO-78 is unused, so the missing right is all that can
    // stop it.
    RevokeAll();
    EXPECT_EQ(mdlPurchase::SaveOrder(ok, QStringLiteral("PO-78"), &message), 0);
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission", "PURCHASEORDER_ADD"));
}

TEST_F(PurchaseOrderTest, AFaultAtAnyStatementOfASaveLeavesNothing)
{
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplier;
    order.poDate = order.requiredDate = QDate(2026, 3, 2);
    order.lines = {ComputePOLine(productA, {}, {}, 1, Q("10"), 0, 0), ComputePOLine(productB, {}, {}, 2, Q("3"), 0, 0)};
    int id = 0;
    // The lambda stores the result of each attempt, so `id` ends up with that of the final one,
    // which the update below works on. The lower bound on the count keeps the test from passing
    // when hardly any statement was reached.
    EXPECT_GT(FailEachStatementInTurn([&] { return (id = mdlPurchase::SaveOrder(order, std::nullopt, &message)) > 0; }),
              4);
    // Runs the faults again over the update path, now with one line fewer, so that replacing the
    // stored lines is interrupted as well.
    order.purchaseOrderID = id;
    order.lines.removeAt(0);
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlPurchase::SaveOrder(order, std::nullopt, &message) > 0; }), 4);
    // A line left over from a failed attempt, or an old line not removed, would make this more
    // than 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ?", {id}), 1);
}

TEST_F(PurchaseOrderTest, LoadKeepsLinesOfDeletedProductsAndOnlyTheTenantsOrders)
{
    const int id = SaveOrder({{productA, 1, "10"}, {productB, 2, "2.5"}});
    // Removes the product but leaves the order line pointing at it; a load that needs a matching
    // product row would lose the line.
    Exec("DELETE FROM tbl_Product WHERE ProductID = ?", {productB});
    mdlPurchase::PurchaseOrder order;
    ASSERT_TRUE(mdlPurchase::LoadPO(id, &order, &message));
    ASSERT_EQ(order.lines.size(), 2);
    EXPECT_EQ(order.lines.at(1).productID, productB);
    EXPECT_EQ(order.lines.at(1).code, QString());
    EXPECT_EQ(order.supplierName, QStringLiteral("ACME SUPPLIES"));
    // Saving replaces the stored lines with the loaded ones, so a line lost in loading would be
    // deleted for good here.
    ASSERT_EQ(mdlPurchase::SaveOrder(order, std::nullopt, &message), id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ?", {id}), 2);

    // Switches the session to another tenant. The id still exists, but neither the order screen
    // nor a receipt made from the order may load it.
    gTenantID = AddTenant("OTHER");
    EXPECT_FALSE(mdlPurchase::LoadPO(id, &order, &message));
    mdlGoodsReceipt::GoodsReceipt receipt;
    EXPECT_FALSE(mdlGoodsReceipt::LoadFromPO(id, &receipt, &message));
}

TEST_F(PurchaseOrderTest, LastPurchaseHintNamesTheNewestOrderOfTheProduct)
{
    const int other = AddParty(QStringLiteral("BETA TRADERS"), 0);
    const int first = SaveOrder({{productA, 5, "12.5"}});
    const int second = SaveOrder({{productA, 2, "11"}}, other);
    // Has no WHERE on purpose: both orders get the same date, so the tie must be settled in favour
    // of the order saved later.
    Exec("UPDATE tbl_PurchaseOrder SET PODate = '2026-03-01'");
    const QString firstNo = ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {first}).toString();
    const QString secondNo = ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {second}).toString();
    // Supplier 0 means any supplier, and the hint then names the one bought from.
    EXPECT_EQ(mdlLastPurchaseHint::GetLastPurchaseHint(productA, 0),
              QStringLiteral("Last purchase: 2026-03-01  Qty 2 @ 11.00 from BETA TRADERS  (%1)").arg(secondNo));
    // Limited to one supplier, the older order is the answer, and the supplier's name is left out
    // of the text.
    EXPECT_EQ(mdlLastPurchaseHint::GetLastPurchaseHint(productA, supplier),
              QStringLiteral("Last purchase from this supplier: 2026-03-01  Qty 5 @ 12.50  (%1)").arg(firstNo));
    // Cancelled orders do not count as purchases, so with both cancelled no hint is left. The hint
    // is an empty text, not a message, and the same holds for product 0.
    Exec("UPDATE tbl_PurchaseOrder SET Status = 'CANCELLED'");
    EXPECT_EQ(mdlLastPurchaseHint::GetLastPurchaseHint(productA, 0), QString());
    EXPECT_EQ(mdlLastPurchaseHint::GetLastPurchaseHint(0, 0), QString());
}

} // namespace
