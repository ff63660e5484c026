/*
 * Builds a tenant that can sell at a till, and gives tests helpers that write products, stock and
 * batches straight into the tables, run a sale, and read back stock, drawer and ledger. SetUp
 * points the workstation settings at a file of the test's own and resets the cart, the cart rules
 * and the customer, which outlive a single test; TearDown puts the path back and empties the cart.
 * Sell goes through the program's own cart and sale calls, so the stock and ledger readers show
 * what the program did.
 */
#include "PosFixture.h"
#include "FaultSweep.h"
#include "core/base/InstallSettings.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlStockMovement.h"
#include "pos/mdlCartRules.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "schema/mdlSeedInventory.h"
#include <tuple>

void PosTest::SetUp()
{
    LedgerTest::SetUp();
    // The path is shared by the whole program, so it is kept here for TearDown before it is
    // replaced.
    previousInstallPath = CurrentInstall().path;
    CurrentInstall().path = workstations.filePath(QStringLiteral("workstation.ini"));
    ASSERT_TRUE(mdlSeedInventory::SeedInventoryTenant(tenant));
    // Cash uses a head that the chart already has. The card and wallet accounts are added under
    // Cash & Bank, so takings of each kind can be told apart in the ledger.
    AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    AddMethod(QStringLiteral("CARD"), QStringLiteral("CARD"),
              AddHead(QStringLiteral("Card Clearing"), GroupId(QStringLiteral("Cash & Bank"))));
    AddMethod(QStringLiteral("Mobile Money"), QStringLiteral("EWALLET"),
              AddHead(QStringLiteral("Wallet Clearing"), GroupId(QStringLiteral("Cash & Bank"))));
    terminal = AddTerminal(QStringLiteral("T1"));
    // A till's own rights: selling, taking payment, discounting lines, holding bills, opening and
    // closing the day with its X and Z.
    Grant({QStringLiteral("POSSALE_ADD"), QStringLiteral("POSSALE_PAYMENT"), QStringLiteral("POSSALE_DISCOUNT"),
           QStringLiteral("POSSALE_HOLD"), QStringLiteral("POSSALE_RESUME"), QStringLiteral("POSTERMINAL_OPEN"),
           QStringLiteral("POSTERMINAL_CLOSE"), QStringLiteral("POSREPORT_XREPORT"), QStringLiteral("POSREPORT_ZREPORT")});
    mdlPOS::ClearCart();
    // Each test's database is new: the rules the program kept for the last one are not its own.
    mdlCartRules::Read();
    // The customer is a global as well; one left from an earlier test would carry over into this
    // one's sales.
    mdlPOS::gPOSCustomerID = 0;
}

void PosTest::TearDown()
{
    // The path is restored before the base fixture is taken down.
    CurrentInstall().path = previousInstallPath;
    mdlPOS::ClearCart();
    LedgerTest::TearDown();
}

// The terminal starts CLOSED with nothing in its drawer; a test that needs a shift opens it
// itself. The number serves as the name too.
int PosTest::AddTerminal(const QString& number)
{
    return Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, Status, OpeningBalance, "
                  "CurrentBalance) VALUES (?, ?, ?, ?, 'CLOSED', 0, 0)",
                  {tenant, branch, number, number}, "TerminalID");
}

// The purchase price is written as the cost price as well, so both have the same value in tests.
int PosTest::AddProduct(const QString& code, const char* price, const char* taxRate, const char* purchase)
{
    return Insert("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, SalesPrice, TaxRate, "
                  "PurchasePrice, CostPrice, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
                  {tenant, branch, code, code + QStringLiteral(" NAME"), V(price), V(taxRate), V(purchase), V(purchase)},
                  "ProductID");
}

int PosTest::AddTablets(const char* price)
{
    const int tablets = AddProduct(QStringLiteral("PARA"), price);
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'TAB' WHERE ProductID = ?", {tablets});
    // Factors count tablets: a STRIP is 10 and a BOX is 100. Stock and price stay per tablet.
    for (const auto& [unit, factor, barcode] : {std::tuple{"STRIP", 10, kStripCode}, std::tuple{"BOX", 100, kBoxCode}})
        Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, Barcode, IsActive) "
             "VALUES (?, ?, ?, ?, ?, 1)",
             {tenant, tablets, QString::fromLatin1(unit), factor, barcode});
    AddStock(tablets, "1000", "0.5");
    return tablets;
}

// Adds a plain row without a batch, with nothing reserved, so the available quantity equals the
// quantity on hand. The value is cost times quantity; Raw() counts ten-thousandths, hence the
// division by 10000. For 1000 at 0.5 that is 0.5 * 10000000 / 10000 = 500. No stock movement is
// written.
void PosTest::AddStock(int product, const char* quantity, const char* cost)
{
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, QuantityAvailable, "
         "CostPrice, StockValue, IsActive) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 1)",
         {tenant, branch, product, V(quantity), V(quantity), V(cost),
          QVariant::fromValue(M(cost).MulDiv(M(quantity).Raw(), 10000))});
}

void PosTest::KeepByBatch(int product)
{
    Exec("UPDATE tbl_Product SET IsBatchEnabled = 1, IsBatchTracked = 1 WHERE ProductID = ?", {product});
}

// Writes the stock row first and then registers the same quantity and value as a batch. Both are
// needed: with one of them left out, the shelf and the register would disagree from the start, and
// Shelf() would list just one side.
void PosTest::AddBatch(int product, const char* batch, int quantity, const QDate& expiry, const char* cost)
{
    const Currency value = M(cost).MulDiv(Currency::FromUnits(quantity).Raw(), 10000);
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, ExpiryDate, QuantityOnHand, "
         "QuantityReserved, QuantityAvailable, CostPrice, StockValue, IsActive) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1)",
         {tenant, branch, product, QString::fromLatin1(batch), db::DateText(expiry), quantity, quantity, V(cost),
          QVariant::fromValue(value)});
    QString error;
    // A failure ends this helper, not the calling test, and leaves the stock row in place.
    ASSERT_TRUE(mdlBatchDraws::Register(product, branch, {{QString::fromLatin1(batch), expiry, Currency::FromUnits(quantity), value}},
                                        1, QStringLiteral("GRN"), 0, 0, &error))
        << error.toStdString();
}

// Puts the stock rows first and the register balances after them, each in the order of insertion,
// so a test can compare the whole list at once. A product with neither gives an empty list.
QStringList PosTest::Shelf(int product) const
{
    QStringList shelf;
    auto rows = OpenRS("SELECT COALESCE(BatchCode, '') AS BatchCode, QuantityOnHand FROM tbl_Stock WHERE TenantID = ? "
                       "AND ProductID = ? ORDER BY StockID",
                       {tenant, product});
    for (; rows && !rows->Eof(); rows->MoveNext())
        shelf << rows->Text("BatchCode") + QLatin1Char('=') + mdlStockMovement::QuantityText(rows->Money("QuantityOnHand"));
    auto kept = OpenRS("SELECT b.BatchCode, bb.QuantityOnHand FROM tbl_StockBatchBalance bb JOIN tbl_Batch b "
                       "ON b.BatchID = bb.BatchID WHERE bb.TenantID = ? AND b.ProductID = ? ORDER BY b.BatchID",
                       {tenant, product});
    for (; kept && !kept->Eof(); kept->MoveNext())
        shelf << kept->Text("BatchCode") + QStringLiteral(" register ")
                     + mdlStockMovement::QuantityText(kept->Money("QuantityOnHand"));
    return shelf;
}

void PosTest::ForbidNegativeStock(int product)
{
    Exec("INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey, AllowNegativeStock) VALUES (?, ?, 'STOCK', 0)",
         {tenant, product});
}

// Empties the cart first, so goods left from an earlier call are not sold again. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value: after a failed add the
// sale still runs with the rest, so callers should check the returned id.
int PosTest::Sell(int till, const QList<std::pair<int, int>>& items, const QList<POSPaymentLine>& payments,
                  const POSSaleAdjustments& adjustments)
{
    mdlPOS::ClearCart();
    for (const auto& [product, quantity] : items)
        EXPECT_TRUE(mdlPOS::AddToCart(product, quantity));
    return mdlPOSSale::CompleteTransaction(till, 0, payments, adjustments);
}

POSPaymentLine PosTest::Pay(const char* method, const char* amount)
{
    POSPaymentLine line;
    line.PaymentMethod = QString::fromLatin1(method);
    line.AmountPaid = M(amount);
    return line;
}

// Adds up the product's rows over its batches and branches. SUM over no rows still gives one row,
// holding NULL, so Eof() does not catch a product without stock.
Currency PosTest::StockOf(int product) const
{
    auto rs = OpenRS("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?", {tenant, product});
    return rs && !rs->Eof() ? Currency::FromVariant(rs->Value(0)) : Currency();
}

// An unknown terminal reads as zero, just like an empty drawer.
Currency PosTest::Drawer(int till) const
{
    auto rs = OpenRS("SELECT CurrentBalance FROM tbl_POSTerminal WHERE TerminalID = ?", {till});
    return rs && !rs->Eof() ? rs->Money("CurrentBalance") : Currency();
}

// Zero means that debits equal credits over the references taken together. It is zero too when
// nothing was posted, so a test that expects postings must check for them separately.
Currency PosTest::LedgerImbalance(const QStringList& refTypes, int refId) const
{
    Currency total;
    for (const QString& refType : refTypes)
        for (const LedgerLine& line : Lines(refType, refId))
            total += line.debit - line.credit;
    return total;
}

// A head debited 30 and credited 10 gives 20; a negative result means that the credits are larger.
Currency PosTest::LedgerOn(const QString& head, const QString& refType, int refId) const
{
    Currency total;
    for (const LedgerLine& line : Lines(refType, refId))
        if (line.head == HeadId(head))
            total += line.debit - line.credit;
    return total;
}

// Compare one snapshot taken before a call with one taken after it. The rows are sorted by their
// ids so that the order cannot differ by itself, and the number series is included so that a
// number used up by a failed call shows.
QString PosTest::Snapshot()
{
    return SnapshotOf({"SELECT * FROM tbl_POSTransaction ORDER BY TransactionID",
                       "SELECT * FROM tbl_POSTransactionLine ORDER BY TransactionLineID",
                       "SELECT * FROM tbl_POSPayment ORDER BY PaymentID", "SELECT * FROM tbl_POSTerminal ORDER BY TerminalID",
                       "SELECT * FROM tbl_POSShift ORDER BY ShiftID", "SELECT * FROM tbl_POSTerminalReport ORDER BY ReportID",
                       "SELECT * FROM tbl_POSCashFlow ORDER BY CashFlowID", "SELECT * FROM tbl_Stock ORDER BY StockID",
                       "SELECT * FROM tbl_StockLedger ORDER BY StockLedgerID", "SELECT * FROM tbl_Ledger ORDER BY LedgerID",
                       "SELECT * FROM tbl_AuditLog ORDER BY LogID", "SELECT * FROM tbl_NumberSeries ORDER BY SeriesID"});
}
