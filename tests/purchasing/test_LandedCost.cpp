/*
 * Spreads extra costs of a purchase order over its lines and checks both the shares and the
 * recorded cost. AllocateLandedCost reports one of three outcomes: Spread when the lines got
 * shares, Recorded when the cost was stored without any, and Refused when nothing was written.
 * Shares add up over several calls for one order, so the tests use a new order wherever they
 * expect the shares of a single cost.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlLandedCost.h"

namespace {

using mdlLandedCost::Allocation;
using mdlLandedCost::AllocateLandedCost;

class LandedCostTest : public PurchasingTest {
public:
    QStringList Shares(int order) const
    {
        QStringList shares;
        // Ordered by line ID so that the shares come in the order in which the lines were entered.
        // Four decimals keep the rounding of thirds visible.
        for (auto rs = OpenRS("SELECT AllocatedLandedCost FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? "
                              "ORDER BY POLineID",
                              {order});
             !rs->Eof(); rs->MoveNext())
            shares << rs->Money("AllocatedLandedCost").ToString(4);
        return shares;
    }
};

TEST_F(LandedCostTest, TheAmountIsSpreadByValueOrByQuantity)
{
    // The lines are worth 2 x 30 = 60 and 4 x 10 = 40, so by value 100 splits into 60 and 40. By
    // quantity it splits 2 to 4, and the rounded shares still add up to 100. An unknown method is
    // treated as by value.
    const struct {
        const char* method;
        QStringList shares;
    } cases[] = {
        {"BYVALUE", {"60.0000", "40.0000"}},
        {"BYQTY", {"33.3333", "66.6667"}},
        {"byqty", {"33.3333", "66.6667"}}, // any case, stored as given
        {"ANYTHING", {"60.0000", "40.0000"}},
    };
    for (const auto& c : cases) {
        const int order = SaveOrder({{productA, 2, "30"}, {productB, 4, "10"}});
        EXPECT_EQ(AllocateLandedCost(order, Q("100"), QString::fromLatin1(c.method), QStringLiteral("FREIGHT"),
                                     QStringLiteral("  Ship's agent  "), &message),
                  Allocation::Spread)
            << message.toStdString();
        EXPECT_EQ(Shares(order), c.shares) << c.method;
        EXPECT_EQ(ExecScalar("SELECT AllocationMethod FROM tbl_LandedCost WHERE PurchaseOrderID = ?", {order}).toString(),
                  QString::fromLatin1(c.method));
    }
    // One row for each of the four cases, with the blanks around the note trimmed and its
    // apostrophe intact.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LandedCost WHERE Notes = 'Ship''s agent' AND CostAmount = 100"), 4);

    // A second cost adds to the first.
    const int order = Count("SELECT MIN(PurchaseOrderID) FROM tbl_PurchaseOrder");
    // The first order was spread by value, 60 and 40. Another 50 adds 30 and 20.
    ASSERT_EQ(AllocateLandedCost(order, Q("50"), QStringLiteral("BYVALUE"), QStringLiteral("DUTY"), {}, &message),
              Allocation::Spread);
    EXPECT_EQ(Shares(order), (QStringList{"90.0000", "60.0000"}));
}

TEST_F(LandedCostTest, NothingToSpreadOverRecordsTheCostOnly)
{
    // At price 0 the total value is 0 and gives no proportion to divide by, so by value the cost
    // is stored and the share stays 0. The quantity of 2 still works as a basis.
    const int zeroPrices = SaveOrder({{productA, 2, "0"}});
    EXPECT_EQ(AllocateLandedCost(zeroPrices, Q("10"), QStringLiteral("BYVALUE"), QStringLiteral("OTHER"), {}, &message),
              Allocation::Recorded);
    EXPECT_EQ(Shares(zeroPrices), QStringList{"0.0000"});
    EXPECT_EQ(AllocateLandedCost(zeroPrices, Q("10"), QStringLiteral("BYQTY"), QStringLiteral("OTHER"), {}, &message),
              Allocation::Spread);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LandedCost"), 2);
}

TEST_F(LandedCostTest, RefusalsAndFailuresWriteNothing)
{
    const int order = SaveOrder({{productA, 2, "30"}, {productB, 4, "10"}});
    const int foreign = AddTenant("OTHER");
    // An order of another tenant gets the answer "not found", which does not reveal that it
    // exists.
    const int theirs = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, PONo, Status) VALUES (?, 'X1', 'APPROVED')",
                              {foreign}, "PurchaseOrderID");
    const QString before = Snapshot();
    EXPECT_EQ(AllocateLandedCost(order, {}, QStringLiteral("BYVALUE"), QStringLiteral("FREIGHT"), {}, &message),
              Allocation::Refused);
    EXPECT_EQ(message, QStringLiteral("Amount must be positive."));
    EXPECT_EQ(AllocateLandedCost(order, -Q("5"), QStringLiteral("BYVALUE"), QStringLiteral("FREIGHT"), {}, &message),
              Allocation::Refused);
    EXPECT_EQ(AllocateLandedCost(theirs, Q("5"), QStringLiteral("BYVALUE"), QStringLiteral("FREIGHT"), {}, &message),
              Allocation::Refused);
    EXPECT_EQ(message, QStringLiteral("Purchase order not found."));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_GT(FailEachStatementInTurn([&] {
                  return AllocateLandedCost(order, Q("100"), QStringLiteral("BYQTY"), QStringLiteral("FREIGHT"), {},
                                            &message)
                         == Allocation::Spread;
              }),
              3);
    // Since shares add up, a failed attempt that left something behind would show here as more
    // than one spread of 100.
    EXPECT_EQ(Shares(order), (QStringList{"33.3333", "66.6667"}));
}

} // namespace
