/*
 * Checks what the purchase order screens read back from the database: the order list with its
 * received percentage, the list filters, the tracker of orders still waiting for goods, and the
 * CSV text made from the tracker's rows. A test saves orders through the fixture, then bends
 * status, date or received quantities with direct SQL to reach states that a plain save does not
 * give. The helpers turn the loaded rows into short texts keyed by order number, so that a whole
 * list is compared at once and a missing or extra order shows up as a difference. Loads put their
 * refusal text into the fixture's shared `message`.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlPendingPOTracker.h"
#include "purchasing/mdlPurchaseOrderList.h"
#include "purchasing/mdlPendingPOsCsv.h"

namespace {

namespace pol = mdlPurchaseOrderList;

class PurchaseListTest : public PurchasingTest {
public:
    // A receipt of `accepted` units of the order in the status, straight into the tables.
    void Receipt(int order, const char* status, const char* accepted) const
    {
        // The last argument names the key column whose new value Insert returns; the receipt line
        // below needs that id to belong to this note.
        const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, Status) "
                               "VALUES (?, ?, 'G', ?, ?)",
                               {tenant, branch, order, QString::fromLatin1(status)}, "GRNID");
        Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityAccepted) VALUES (?, ?, ?)",
             {grn, productA, QVariant::fromValue(Q(accepted))});
    }
    // Maps each order number to its percentage at one decimal and its status, such as "60.0
    // DRAFT". Rows sharing a number would fold into one entry, so the tests rely on distinct
    // numbers.
    QMap<QString, QString> Listed(const pol::ListFilter& filter = {})
    {
        QList<pol::OrderRow> rows;
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function
        // returning void. After a failed load the map is built from whatever rows were filled.
        EXPECT_TRUE(pol::LoadPOList(filter, &rows, &message)) << message.toStdString();
        QMap<QString, QString> byNumber;
        for (const pol::OrderRow& row : rows)
            byNumber.insert(row.poNo, QString::number(row.receivedPercent, 'f', 1) + QStringLiteral(" ") + row.status);
        return byNumber;
    }
    QString Number(int order) const
    {
        return ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {order}).toString();
    }
    // Overwrites status and date directly, passing by the approval and save rules. A null `status`
    // stores SQL NULL, which the list has to cope with as well.
    void SetOrder(int order, const char* status, const char* date) const
    {
        // The typed but empty QVariant is bound as NULL; an empty string would be a different
        // status value.
        Exec("UPDATE tbl_PurchaseOrder SET Status = ?, PODate = ? WHERE PurchaseOrderID = ?",
             {status ? QVariant(QString::fromLatin1(status)) : QVariant(QMetaType(QMetaType::QString)),
              QString::fromLatin1(date), order});
    }
};

TEST_F(PurchaseListTest, TheListShowsTheAcceptedShareOfEachOrder)
{
    // Ten ordered, and 4 posted plus 2 received count while the 3 cancelled do not: 6 of 10 is
    // 60.0. Counting the cancelled receipt too would give 90.0.
    const int partly = SaveOrder({{productA, 10, "1"}});
    Receipt(partly, "POSTED", "4");
    Receipt(partly, "RECEIVED", "2"); // not posted yet, still counted
    Receipt(partly, "CANCELLED", "3");
    // 12 accepted of 10 ordered shows as 120.0, so the share is not capped at 100.
    const int over = SaveOrder({{productA, 10, "1"}});
    Receipt(over, "POSTED", "12");
    const int third = SaveOrder({{productA, 3, "1"}});
    Receipt(third, "POSTED", "1");
    // An order without lines has an ordered quantity of nothing; it must still be listed, at 0.0,
    // and not drop out or divide by zero.
    const int empty = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, PONo, PODate, Status) VALUES (?, 'EMPTY', "
                             "'2026-03-02', 'APPROVED')",
                             {tenant}, "PurchaseOrderID");
    const QMap<QString, QString> listed = Listed();
    EXPECT_EQ(listed.value(Number(partly)), QStringLiteral("60.0 DRAFT"));
    EXPECT_EQ(listed.value(Number(over)), QStringLiteral("120.0 DRAFT"));
    EXPECT_EQ(listed.value(Number(third)), QStringLiteral("33.3 DRAFT"));
    EXPECT_EQ(listed.value(Number(empty)), QStringLiteral("0.0 APPROVED"));
}

TEST_F(PurchaseListTest, FiltersAreBoundAndDatesChecked)
{
    // Four orders that differ in status, date or supplier, placed on and just past the ends of
    // March, so that a filter which is off by one day or ignores a field lists the wrong set.
    const int nullStatus = SaveOrder({{productA, 1, "1"}});
    SetOrder(nullStatus, nullptr, "2026-03-31");
    const int pending = SaveOrder({{productA, 1, "1"}});
    SetOrder(pending, "PENDING_APPROVAL", "2026-03-01");
    const int april = SaveOrder({{productA, 1, "1"}});
    SetOrder(april, "DRAFT", "2026-04-01");
    const int otherSupplier = SaveOrder({{productA, 1, "1"}}, AddParty(QStringLiteral("O'BRIEN & SONS"), 0));
    SetOrder(otherSupplier, "APPROVED", "2026-03-15");

    // The filter's fields are from date, to date, status and supplier id; an empty text or a 0
    // leaves that field out. The first case mixes both date formats and has orders on 1 and 31
    // March, so both ends are inclusive and 1 April falls outside. DRAFT also finds the order with
    // a NULL status, and "-- All --" means no status filter. The text with quotes must match no
    // order; pasted into the SQL it would match them all.
    const struct {
        pol::ListFilter filter;
        QStringList expected;
    } cases[] = {
        {{"2026-03-01", "31/03/2026", {}, 0}, {Number(nullStatus), Number(pending), Number(otherSupplier)}},
        {{"", "", "DRAFT", 0}, {Number(nullStatus), Number(april)}},
        {{"", "", "-- All --", supplier}, {Number(nullStatus), Number(pending), Number(april)}},
        {{"2026-03-02", "", "APPROVED", 0}, {Number(otherSupplier)}},
        {{"", "", "x' OR '1'='1", 0}, {}},
    };
    for (const auto& c : cases) {
        QStringList numbers = Listed(c.filter).keys();
        QStringList expected = c.expected;
        // Both sides are sorted, so the cases say which orders are listed and nothing about their
        // order.
        numbers.sort();
        expected.sort();
        EXPECT_EQ(numbers, expected) << c.filter.fromDate.toStdString() << c.filter.status.toStdString();
    }
    // Null texts act like empty ones, and the NULL status is shown as DRAFT, in line with the
    // filter.
    EXPECT_EQ(Listed({{}, {}, {}, 0}).value(Number(nullStatus)), QStringLiteral("0.0 DRAFT"));

    QList<pol::OrderRow> rows;
    // Month 13 is refused before any listing, with the typed text quoted in the message. Treating
    // it as no date would quietly show the unfiltered list.
    EXPECT_FALSE(pol::LoadPOList({QStringLiteral("2026-13-01"), {}, {}, 0}, &rows, &message));
    EXPECT_EQ(message, QStringLiteral("Load error: From date '2026-13-01' is not yyyy-mm-dd or dd/mm/yyyy"));
}

TEST_F(PurchaseListTest, TheTrackerListsOpenOrdersStillWaitingForGoods)
{
    const int approved = ApprovedOrder({{productA, 1500, "2"}, {productB, 4, "1"}});
    const int lower = SaveOrder({{productA, 2, "1"}});
    // The status is in lower case: the tracker has to accept it and show it as stored.
    SetOrder(lower, "approved", "2026-03-03");
    // Left as a draft, so it must be missing from the tracker although nothing of it has been
    // received.
    const int draft = SaveOrder({{productA, 5, "1"}});
    const int received = ApprovedOrder({{productA, 5, "1"}});
    Exec("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = QuantityOrdered WHERE PurchaseOrderID = ?", {received});
    // One line over, the other short by as much: nothing pending in sum.
    const int balanced = ApprovedOrder({{productA, 5, "1"}, {productB, 5, "1"}});
    // Receives 7 of 5 and 3 of 5, which is 10 of 10 over the order. Pending goods are judged on
    // the sum, so the short line alone does not keep this order in the tracker.
    Exec("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = CASE WHEN ProductID = ? THEN 7 ELSE 3 END "
         "WHERE PurchaseOrderID = ?",
         {productA, balanced});
    // Product B is received in full, 4 of 4, while the 1500 of product A stay open: the order is
    // partly received, with 1504 ordered and 4 received.
    Exec("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = 4 WHERE PurchaseOrderID = ? AND ProductID = ?",
         {approved, productB});
    (void)draft;

    auto rs = mdlPendingPOTracker::GetPendingPOs();
    ASSERT_TRUE(rs);
    QStringList listed;
    for (; !rs->Eof(); rs->MoveNext())
        listed << rs->Text("PONo") + QStringLiteral(" ") + rs->Text("Status") + QStringLiteral(" ")
                      + rs->Money("TotalOrdered").ToString(0) + QStringLiteral("/")
                      + rs->Money("TotalReceived").ToString(0);
    // A line's received quantity that grows marks its order, whoever wrote it.
    EXPECT_EQ(listed, (QStringList{Number(lower) + QStringLiteral(" approved 2/0"),
                                   Number(approved) + QStringLiteral(" PARTIAL 1504/4")}));

    auto lines = mdlPendingPOTracker::GetPendingPOLines(approved);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->RecordCount(), 2);
    EXPECT_EQ(lines->Text("PCode"), QStringLiteral("PA"));
    EXPECT_EQ(lines->Money("Pending"), Units(1500));
    lines->MoveNext();
    EXPECT_EQ(lines->Money("Pending"), Currency()); // fully received lines are shown too

    // The order number and supplier are quoted and inner quotes doubled, so the comma in the
    // supplier's name stays inside its field. Thousands separators are taken out of the figures,
    // 1,500 becoming 1500, as they would otherwise split one figure over two columns.
    EXPECT_EQ(mdlPendingPOsCsv::Lines({{"PO-1", "2026-03-02", "Say \"Hi\", Ltd", "APPROVED", "1,500", "0", "1,500",
                                              "3,000.00"}}),
              (QStringList{"PO No,PO Date,Supplier,Status,Ordered,Received,Pending,PO Value",
                           "\"PO-1\",2026-03-02,\"Say \"\"Hi\"\", Ltd\",APPROVED,1500,0,1500,3000.00"}));
}

} // namespace
