/*
 * Checks purchase returns through their life: saved as a draft, posted to stock and ledger, and
 * voided with the postings mirrored. SaveReturn fills in the id, number and tax on the object it
 * is given; PostReturn and VoidPurchaseReturn then work from the stored id alone. SetUp puts 10
 * units of product A at 4 into the fixture's branch, and the stock figures expected below start
 * from there. Refusals are checked by their text in the shared `message` and by comparing
 * snapshots from before and after, as a refused or failing step must leave stock, ledger and
 * documents as they were.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlPickSearch.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "purchasing/mdlPurchaseReturnVoid.h"
#include "schema/mdlTaxTakenBackRows.h"
#include <QRegularExpression>

namespace {

namespace pr = mdlPurchaseReturn;
using mdlPurchaseReturnVoid::VoidPurchaseReturn;

class PurchaseReturnTest : public PurchasingTest {
public:
    void SetUp() override
    {
        // The base set-up must run first: the product and branch used in the next line come from
        // the fixture.
        PurchasingTest::SetUp();
        ASSERT_TRUE(mdlInventory::StockIn(productA, Units(10), Q("4"), QStringLiteral("OPENING"), 0, {}, branch));
    }
    // An unsaved return with one line for product A. The default of 2.5 at 4.40 comes to 11.00, on
    // purpose above the stock cost of 4, so that posting has a price difference to book.
    pr::PurchaseReturn Draft(const char* quantity = "2.5", const char* cost = "4.40") const
    {
        pr::PurchaseReturn r;
        r.supplierID = supplier;
        r.returnDate = QDate(2026, 3, 6);
        r.reason = QStringLiteral("Damaged");
        r.lines << pr::ReturnLine{productA, QStringLiteral("PA"), QStringLiteral("PA NAME"), Q(quantity), Q(cost)};
        return r;
    }
    // Works on a copy, so the caller's object gets neither the id nor the number. To save that
    // same return again, the caller has to set `returnID` on it first.
    int Saved(pr::PurchaseReturn r)
    {
        EXPECT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
        return r.returnID;
    }
    // Gives quantity and cost as one text, such as "7.5000 @ 4.0000". The quantity is summed over
    // the product's stock rows in the branch, and the cost is the highest among them. As plain
    // aggregates the query yields one row even where there is no stock.
    QString Stock(int branchId) const
    {
        auto rs = OpenRS("SELECT SUM(QuantityOnHand) AS Q, MAX(CostPrice) AS C FROM tbl_Stock WHERE TenantID = ? "
                         "AND BranchID = ? AND ProductID = ?",
                         {tenant, branchId, productA});
        return rs->Money("Q").ToString(4) + QStringLiteral(" @ ") + rs->Money("C").ToString(4);
    }
    QString Status(int id) const
    {
        return ExecScalar("SELECT Status FROM tbl_PurchaseReturn WHERE PurchaseReturnID = ?", {id}).toString();
    }
};

TEST_F(PurchaseReturnTest, PostThenVoidRestoresStockAndLedgerInTheReturnsBranch)
{
    const int id = Saved(Draft());
    EXPECT_EQ(ExecScalar("SELECT Total FROM tbl_PurchaseReturn WHERE PurchaseReturnID = ?", {id}).toString().toDouble(),
              11.0);
    // Posted and voided from another branch's login, the goods still move in the return's.
    gBranchID = AddBranch(QStringLiteral("SECOND"));
    // The session is now in the second branch, while the return was saved in the first. Posting
    // has to take the branch from the stored return and not from the login.
    ASSERT_TRUE(pr::PostReturn(id, &message)) << message.toStdString();
    EXPECT_EQ(Stock(branch), QStringLiteral("7.5000 @ 4.0000")); // issued at average cost
    EXPECT_EQ(Status(id), QStringLiteral("POSTED"));
    const int supplierHead = mdlInventoryAccounts::GetSupplierAccountID(supplier);
    const int inventoryHead = mdlInventoryAccounts::GetInventoryAccountID();
    const QList<LedgerLine> posted = Lines(QStringLiteral("PURCHASE_RETURN"), id);
    // The supplier is charged the return's price, the goods leave at their cost.
    const int differenceHead = mdlInventoryAccounts::GetPriceDifferenceAccountID();
    // 2.5 units are charged to the supplier at 4.40, which is 11, and leave stock at 4, which is
    // 10. The remaining 1 goes to the price difference, so debits and credits balance.
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted.at(0).head, supplierHead);
    EXPECT_EQ(posted.at(0).debit, Q("11"));
    EXPECT_EQ(posted.at(1).head, inventoryHead);
    EXPECT_EQ(posted.at(1).credit, Q("10"));
    EXPECT_EQ(posted.at(2).head, differenceHead);
    EXPECT_EQ(posted.at(2).credit, Q("1"));

    // The spaces around the reason are there to be trimmed; the narration and the stored reason
    // below expect it without them.
    ASSERT_TRUE(VoidPurchaseReturn(id, QStringLiteral("  Supplier refused  "), &message)) << message.toStdString();
    EXPECT_EQ(Stock(branch), QStringLiteral("10.0000 @ 4.0000")); // back at its issue cost
    // No stock row may appear in the login's branch, not even one at zero.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Stock WHERE BranchID = ?", {gBranchID}), 0);
    // The void writes its rows under a reference type of its own, with debit and credit swapped;
    // the posted rows are not altered.
    const QList<LedgerLine> mirror = Lines(mdlPurchaseReturnVoid::kVoidRef, id);
    ASSERT_EQ(mirror.size(), 3);
    EXPECT_EQ(mirror.at(0).head, supplierHead);
    EXPECT_EQ(mirror.at(0).credit, Q("11"));
    EXPECT_EQ(mirror.at(1).head, inventoryHead);
    EXPECT_EQ(mirror.at(1).debit, Q("10"));
    EXPECT_EQ(mirror.at(2).head, differenceHead);
    EXPECT_EQ(mirror.at(2).debit, Q("1"));
    EXPECT_EQ(mirror.at(0).narration, QStringLiteral("Void of ") + ExecScalar("SELECT ReturnNo FROM tbl_PurchaseReturn")
                                                                        .toString()
                                          + QStringLiteral(" - Supplier refused"));
    EXPECT_EQ(Status(id), QStringLiteral("VOID"));
    EXPECT_EQ(ExecScalar("SELECT VoidReason FROM tbl_PurchaseReturn").toString(), QStringLiteral("Supplier refused"));

    // Nothing repeats: no second void, post or save.
    const QString before = Snapshot();
    EXPECT_FALSE(VoidPurchaseReturn(id, QStringLiteral("again"), &message));
    EXPECT_EQ(message, QStringLiteral("Already voided."));
    EXPECT_FALSE(pr::PostReturn(id, &message));
    // A save carrying the id of a stored return is an update, which a voided return must refuse
    // just as it refuses posting.
    pr::PurchaseReturn again = Draft();
    again.returnID = id;
    EXPECT_FALSE(pr::SaveReturn(&again, &message));
    EXPECT_EQ(Snapshot(), before);
}

// A return takes back the purchase tax of what it returns: at the rate its product carries on
// the bill it names, else at the product's own; the supplier is charged the goods and their tax.
TEST_F(PurchaseReturnTest, AReturnTakesBackItsPurchaseTax)
{
    const int lamp = AddProduct(QStringLiteral("LAMP"), "6");
    // The product's own rate is 20 %, while the bill line below has 10 % for the same product. The
    // difference shows which of the two rates a return used.
    Exec("UPDATE tbl_Product SET TaxRate = 20 WHERE ProductID = ?", {lamp});
    ASSERT_TRUE(mdlInventory::StockIn(lamp, Units(10), Q("6"), QStringLiteral("OPENING"), 0, {}, branch));
    const int bill = Insert("INSERT INTO tbl_SupplierInvoice (TenantID, BranchID, SupplierInvoiceNo, SupplierID, Status, "
                            "Total, AmountPaid) VALUES (?, ?, 'BILL-9', ?, 'POSTED', 100, 0)",
                            {tenant, branch, supplier}, "SupplierInvoiceID");
    Exec("INSERT INTO tbl_SupplierInvoiceLine (SupplierInvoiceID, ProductID, Quantity, UnitPrice, TaxRate) "
         "VALUES (?, ?, 10, 6, 10)",
         {bill, lamp});
    const int supplierHead = mdlInventoryAccounts::GetSupplierAccountID(supplier);
    const int inventoryHead = mdlInventoryAccounts::GetInventoryAccountID();
    // 5 at 6 is 30, and 20 % of it is 6, so 36. The second case names the bill: 2 at 6 is 12, and
    // 10 % is 1.20, so 13.20; the product's own rate would have given 2.40.
    const struct {
        const char* what;
        const char* quantity;
        const char* billNo;
        const char* tax;
        const char* total;
    } cases[] = {
        {"5 lamps at 6.00 + 20 %", "5", "", "6.00", "36.00"},
        {"2 lamps of a bill at 10 %", "2", "BILL-9", "1.20", "13.20"},
    };
    for (const auto& c : cases) {
        // Puts the case's name on any failure in the loop, as the checks themselves show only
        // figures.
        SCOPED_TRACE(c.what);
        pr::PurchaseReturn r = Draft(c.quantity, "6");
        // Draft builds its line for product A; only the product is exchanged, as the price of 6 is
        // passed in already.
        r.lines.first().productID = lamp;
        r.billNo = QString::fromLatin1(c.billNo);
        ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
        // SaveReturn works out the tax and writes it back to the object. The stored header and a
        // fresh load have to agree with it.
        EXPECT_EQ(r.tax.ToString(2), c.tax);
        auto rs = OpenRS("SELECT SubTotal, TaxAmount, Total FROM tbl_PurchaseReturn WHERE PurchaseReturnID = ?",
                         {r.returnID});
        EXPECT_EQ(rs->Money("TaxAmount").ToString(2), c.tax);
        EXPECT_EQ(rs->Money("Total").ToString(2), c.total);
        EXPECT_EQ(rs->Money("SubTotal") + rs->Money("TaxAmount"), rs->Money("Total"));
        EXPECT_EQ(pr::LoadReturn(r.returnID, &message)->document.tax.ToString(2), c.tax);
        ASSERT_TRUE(pr::PostReturn(r.returnID, &message)) << message.toStdString();
        // Sums signed amounts, debit less credit for the supplier and the other way round for
        // inventory and tax, so a row posted on the wrong side lowers the total instead of passing
        // unseen.
        Currency toSupplier, fromInventory, fromTax;
        for (const LedgerLine& row : Lines(QStringLiteral("PURCHASE_RETURN"), r.returnID)) {
            toSupplier += row.head == supplierHead ? row.debit - row.credit : Currency();
            fromInventory += row.head == inventoryHead ? row.credit - row.debit : Currency();
            fromTax += row.head == mdlInventoryAccounts::GetPurchaseTaxAccountID() ? row.credit - row.debit : Currency();
        }
        EXPECT_EQ(toSupplier.ToString(2), c.total);
        EXPECT_EQ(fromTax.ToString(2), c.tax);
        // Price and stock cost are both 6, so no price difference is due, and goods plus tax must
        // make up the supplier's whole charge.
        EXPECT_EQ(fromInventory + fromTax, toSupplier);
    }
    // The bill counts the return with its tax as paid.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT AmountPaid FROM tbl_SupplierInvoice WHERE SupplierInvoiceID = ?",
                                               {bill})),
              Q("13.20"));
}

// A desk of the previous release saves a return's Total without its tax, and posts a return's
// whole Total less the goods to the price difference. Where the goods carry tax the database
// refuses either, naming the release, and leaves nothing of it; an untaxed return goes through.
TEST_F(PurchaseReturnTest, APreviousReleasesTaxedReturnIsRefusedNamingTheRelease)
{
    const int lamp = AddProduct(QStringLiteral("LAMP"), "6");
    Exec("UPDATE tbl_Product SET TaxRate = 20 WHERE ProductID = ?", {lamp});
    ASSERT_TRUE(mdlInventory::StockIn(lamp, Units(10), Q("6"), QStringLiteral("OPENING"), 0, {}, branch));
    // Adds the row counts of the two return tables to the fixture's snapshot, so that a header
    // left without its lines would also be noticed.
    const auto state = [&] {
        return Snapshot()
            + SnapshotOf({"SELECT COUNT(*) FROM tbl_PurchaseReturn", "SELECT COUNT(*) FROM tbl_PurchaseReturnLine"});
    };
    // The release's save: the header with the lines' total, then each line.
    const auto saveAsOf5_25_7 = [&](int product, const char* quantity, const char* cost, const char* lines,
                                    QString* error) {
        // `lines` is the total before tax. It is written to the header's Total and to the line
        // alike, and no tax column is filled, which is the shape being tested.
        const Currency total = Q(lines);
        // Covers header and line together. Leaving the function without Commit drops both, so a
        // refused save leaves no header behind.
        db::Transaction tx(gConn);
        const int id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_PurchaseReturn (ReturnNo, ReturnDate, SupplierID, ReasonCode, Total, "
                           "SupplierInvoiceID, TenantID, BranchID, Status, CreatedBy, CreatedDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("PR-OLD"), QStringLiteral("2026-03-06"), supplier, QStringLiteral("Damaged"),
             QVariant::fromValue(total), QVariant(), tenant, branch, QStringLiteral("DRAFT"), gUserID, db::NowText()},
            QStringLiteral("PurchaseReturnID"), error));
        // The conditions run in order and stop at the first failure: no line without a header id,
        // and no commit unless both inserts went through. The result is the new id, or 0.
        const bool ok = id > 0
            && gConn.Execute(QStringLiteral("INSERT INTO tbl_PurchaseReturnLine (PurchaseReturnID, ProductID, "
                                            "QuantityReturned, UnitPrice, LineAmount) VALUES (?, ?, ?, ?, ?)"),
                             {id, product, QVariant::fromValue(Q(quantity)), QVariant::fromValue(Q(cost)),
                              QVariant::fromValue(total)},
                             error)
            && tx.Commit();
        return ok ? id : 0;
    };
    // The error must hold the refusal text and also the current version, so that the user at the
    // refused desk learns which release is needed.
    const auto refused = [&](const QString& error) {
        EXPECT_TRUE(error.contains(mdlTaxTakenBackRows::PurchaseReturnRefusal())) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("VORN ") + kAppVersion)) << error.toStdString();
    };

    // 5 taxed lamps: refused; 2 untaxed of the other product: saved, and posted today without tax.
    QString before = state();
    QString error;
    // The lamps are taxed at 20 %, so a Total of 30 without the 6 of tax is refused.
    EXPECT_EQ(saveAsOf5_25_7(lamp, "5", "6", "30", &error), 0);
    refused(error);
    EXPECT_EQ(state(), before);
    // The same statements with a product that carries no tax have to succeed, so the refusal hangs
    // on the tax and not on the way of saving.
    const int untaxed = saveAsOf5_25_7(productA, "2", "4", "8", &error);
    ASSERT_GT(untaxed, 0) << error.toStdString();
    ASSERT_TRUE(pr::PostReturn(untaxed, &message)) << message.toStdString();

    // Today's return of 5 lamps (36.00 with its tax) posted by the release: its rows refused.
    pr::PurchaseReturn r = Draft("5", "6");
    r.lines.first().productID = lamp;
    ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
    // Taken again after the save, so the new draft is part of the state that the refused posting
    // must leave unchanged.
    before = state();
    {
        db::Transaction tx(gConn);
        // Writes a single ledger row for this return with the given account and amounts. The
        // result is returned and not checked here, since two of the rows must pass and one must
        // fail.
        const auto post = [&](int head, const char* debit, const char* credit) {
            return gConn.Execute(
                QStringLiteral("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
                               "Debit, Credit, RefType, RefNo, RefID, Description, Narration, AddedBy) VALUES (?, ?, ?, ?, "
                               "?, NULL, ?, ?, 'PURCHASE_RETURN', NULL, ?, 'Purchase Return', 'Purchase Return', ?)"),
                {tenant, branch, QStringLiteral("2026-03-06"), QStringLiteral("2026-03-06 00:00:00"), head,
                 QVariant::fromValue(Q(debit)), QVariant::fromValue(Q(credit)), r.returnID, gUserID},
                &error);
        };
        EXPECT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_PurchaseReturn SET Status = 'POSTED' WHERE PurchaseReturnID = ?"),
                                  {r.returnID}));
        // The charge of 36 and the goods at 30 are the same as in a correct posting. The 6 left
        // over is tax, so booking it as a price difference is what gets refused.
        EXPECT_TRUE(post(mdlInventoryAccounts::GetSupplierAccountID(supplier), "36", "0"));
        EXPECT_TRUE(post(mdlInventoryAccounts::GetInventoryAccountID(), "0", "30"));
        EXPECT_FALSE(post(mdlInventoryAccounts::GetPriceDifferenceAccountID(), "0", "6"));
    }
    refused(error);
    // The transaction ended without a commit, so the status change and the two accepted rows must
    // be gone as well as the refused one.
    EXPECT_EQ(state(), before);
    // Posting the same return now works, which also shows that it is still a draft.
    ASSERT_TRUE(pr::PostReturn(r.returnID, &message)) << message.toStdString();
    EXPECT_EQ(Lines(QStringLiteral("PURCHASE_RETURN"), r.returnID).size(), 3) << "supplier, inventory and its tax";

    // A draft of 5 lamps stored as the release stored it (its Total alone) is posted today with its tax.
    pr::PurchaseReturn stored = Draft("5", "6");
    stored.lines.first().productID = lamp;
    ASSERT_TRUE(pr::SaveReturn(&stored, &message)) << message.toStdString();
    // Puts the stored header back to goods only, 30 and no tax. Posting therefore cannot take the
    // stored Total as it is, but has to add the tax again for the supplier's charge to reach 36.
    Exec("UPDATE tbl_PurchaseReturn SET SubTotal = 0, TaxAmount = 0, Total = 30 WHERE PurchaseReturnID = ?",
         {stored.returnID});
    // The return posted above took 5 lamps and this one takes the other 5, so the 10 put into
    // stock are used up exactly. A further posting in this test would need more stock.
    ASSERT_TRUE(pr::PostReturn(stored.returnID, &message)) << message.toStdString();
    Currency toSupplier;
    for (const LedgerLine& row : Lines(QStringLiteral("PURCHASE_RETURN"), stored.returnID))
        toSupplier += row.head == mdlInventoryAccounts::GetSupplierAccountID(supplier) ? row.debit : Currency();
    EXPECT_EQ(toSupplier, Q("36"));
    // The tax was set to 0 above, yet it reads 6 after posting.
    EXPECT_EQ(pr::LoadReturn(stored.returnID, &message)->document.tax, Q("6"));
}

TEST_F(PurchaseReturnTest, APostedReturnIsNotPostedOrSavedAgain)
{
    const int id = Saved(Draft("1", "4"));
    ASSERT_TRUE(pr::PostReturn(id, &message)) << message.toStdString();
    const QString before = Snapshot();
    EXPECT_FALSE(pr::PostReturn(id, &message));
    // The message states the status found, which tells the user why the return was not posted.
    EXPECT_EQ(message, QStringLiteral("Only a DRAFT return can be posted; this one is POSTED"));
    pr::PurchaseReturn again = Draft();
    again.returnID = id;
    // `again` has a different quantity and price, so a save that got through would show in the
    // stored return.
    EXPECT_FALSE(pr::SaveReturn(&again, &message));
    EXPECT_EQ(Snapshot(), before);
    // Only one unit left, 10 to 9, although posting was called twice.
    EXPECT_EQ(Stock(branch), QStringLiteral("9.0000 @ 4.0000"));
}

TEST_F(PurchaseReturnTest, ALineBeyondStockFailsTheWholePost)
{
    pr::PurchaseReturn r = Draft("1");
    // Both lines are for product A: the first takes 1 of the 10, leaving 9, and the second asks
    // for 9.5. Each would fit the stock on its own, so the check has to follow the lines as they
    // draw.
    r.lines << pr::ReturnLine{productA, {}, {}, Q("9.5"), Q("4")};
    const int id = Saved(r);
    const QString before = Snapshot();
    EXPECT_FALSE(pr::PostReturn(id, &message));
    EXPECT_EQ(message, QStringLiteral("Line 2: Insufficient stock. Available: 9, Requested: 9.5. "
                                      "Held at MAIN BRANCH: 9; no other branch holds it."));
    // The unit taken by the first line must be back; the failure of one line undoes the whole
    // posting.
    EXPECT_EQ(Snapshot(), before);
    // Product B has no stock in this test. Saving the draft is still allowed, with no cost given,
    // since stock is looked at only on posting, and the message differs from that for too little
    // stock.
    const int none = Saved(pr::PurchaseReturn{0, {}, QDate(2026, 3, 6), supplier, {}, {{productB, {}, {}, Q("1"), {}}}});
    EXPECT_FALSE(pr::PostReturn(none, &message));
    EXPECT_EQ(message, QStringLiteral("Line 1: No stock available for this product. "
                                      "Held at MAIN BRANCH: 0; no other branch holds it."));
    EXPECT_EQ(Status(none), QStringLiteral("DRAFT"));
}

// The goods are all at the shop: at the office the picker shows the office's own stock, and
// a return from there is refused naming where they are.
TEST_F(PurchaseReturnTest, ThePickerShowsTheBranchsStockAndARefusalNamesWhereItIs)
{
    const int shop = AddBranch(QStringLiteral("SHOP"));
    const int clips = AddProduct(QStringLiteral("CLIPS"), "2");
    ASSERT_TRUE(mdlInventory::StockIn(clips, Units(10), Q("2"), QStringLiteral("OPENING"), 0, {}, shop));
    // Shows the stock of the one product found. If the search finds none or several it gives the
    // row count instead, so the failure text says what went wrong.
    const auto stockShown = [&] {
        const QList<mdlPickSearch::ProductRow> found = mdlPickSearch::FindProducts(QStringLiteral("CLIPS"), {});
        return found.size() == 1 ? found[0].stock.ToString(0) : QStringLiteral("%1 rows").arg(found.size());
    };
    // The product must still be found here, with a stock of 0: the picker does not hide what
    // another branch holds, nor does it add that stock in.
    EXPECT_EQ(stockShown(), QStringLiteral("0"));
    const int id = Saved(pr::PurchaseReturn{0, {}, QDate(2026, 3, 6), supplier, {}, {{clips, {}, {}, Q("10"), Q("2")}}});
    const QString before = Snapshot();
    EXPECT_FALSE(pr::PostReturn(id, &message));
    // Own branch first, then the branch that holds the goods with its quantity, so the user knows
    // where to make the return.
    EXPECT_EQ(message, QStringLiteral("Line 1: No stock available for this product. Held at MAIN BRANCH: 0, SHOP: 10."));
    EXPECT_EQ(Snapshot(), before);
    // Only the session's branch changes; the same search now has to show the shop's 10.
    gBranchID = shop;
    EXPECT_EQ(stockShown(), QStringLiteral("10"));
}

TEST_F(PurchaseReturnTest, AReturnOfABatchTakesItsRowAndMovesTheRegisterWithIt)
{
    // Expiry dates count from today, so both batches are unexpired whenever the test runs, and
    // P-NEAR always runs out first.
    const QDate soon = QDate::currentDate().addDays(20);
    ASSERT_TRUE(mdlInventory::StockIn(productA, Units(985), Q("4"), QStringLiteral("GRN"), 0, {}, branch,
                                      QStringLiteral("P-NEAR"), soon));
    ASSERT_TRUE(mdlInventory::StockIn(productA, Units(50), Q("4"), QStringLiteral("GRN"), 0, {}, branch,
                                      QStringLiteral("P-FAR"), soon.addYears(1)));
    // The quantity in the batch register, which is kept apart from the stock rows read by `row`.
    // The two have to match for each batch after posting and again after voiding.
    const auto balance = [&](const char* batch) {
        return Currency::FromVariant(ExecScalar("SELECT SUM(bb.QuantityOnHand) FROM tbl_StockBatchBalance bb "
                                                "JOIN tbl_Batch b ON b.BatchID = bb.BatchID WHERE bb.TenantID = ? "
                                                "AND b.BatchCode = ?",
                                                {tenant, QString::fromLatin1(batch)}));
    };
    const auto row = [&](const char* batch) {
        return Currency::FromVariant(ExecScalar("SELECT QuantityOnHand FROM tbl_Stock WHERE TenantID = ? AND BatchCode = ?",
                                                {tenant, QString::fromLatin1(batch)}));
    };
    // The register holds what the receipts brought; a return names its batch, or takes the first expiry first.
    QString error;
    // StockIn filled the stock rows; the register is filled here with the same quantities and
    // their values at cost 4, 985 giving 3940 and 50 giving 200. Posting then has balances to draw
    // from.
    ASSERT_TRUE(mdlBatchDraws::Register(productA, branch,
                                        {{QStringLiteral("P-NEAR"), soon, Units(985), Q("3940")},
                                         {QStringLiteral("P-FAR"), soon.addYears(1), Units(50), Q("200")}},
                                        1, QStringLiteral("GRN"), 0, 0, &error))
        << error.toStdString();
    // The first line names its batch and the second leaves it open. That leaves the choice to
    // posting, which takes the batch that expires first.
    pr::PurchaseReturn r = Draft("100", "4");
    r.lines[0].batchCode = QStringLiteral("P-FAR");
    r.lines << pr::ReturnLine{productA, QStringLiteral("PA"), QStringLiteral("PA NAME"), Q("100"), Q("4")};
    const int id = Saved(r);
    const std::optional<pr::StoredReturn> stored = pr::LoadReturn(id, &message);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->document.lines[0].batchCode, QStringLiteral("P-FAR"));
    EXPECT_EQ(stored->document.lines[1].batchCode, QString());
    // The named batch holds 50: its row cannot give 100.
    EXPECT_FALSE(pr::PostReturn(id, &message));
    EXPECT_EQ(message, QStringLiteral("Line 1: Insufficient stock. Available: 50, Requested: 100. "
                                      "Held at MAIN BRANCH: 50; no other branch holds it."));
    // Saved worked on a copy, so `r` has no id yet; without this line the corrected return would
    // be stored as a second one.
    r.returnID = id;
    r.lines[0].quantity = Q("30");
    ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
    ASSERT_TRUE(pr::PostReturn(id, &message)) << message.toStdString();
    // 50 less 30 leaves 20 in the named batch. The open line took its 100 from P-NEAR, 985 to 885,
    // and not from the later batch.
    EXPECT_EQ(row("P-FAR"), Q("20"));
    EXPECT_EQ(row("P-NEAR"), Q("885"));
    EXPECT_EQ(balance("P-FAR"), Q("20")) << "the register moves with the row it took from";
    EXPECT_EQ(balance("P-NEAR"), Q("885"));
    // One outgoing movement per line, both tied to the return's id, which lets the goods be traced
    // to the batch they left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BatchMovement WHERE TenantID = ? AND ReferenceType = 'PURCHASE_RETURN' "
                    "AND ReferenceID = ? AND MovementType = 'OUT'",
                    {tenant, id}),
              2);
    // Voided, each line's goods go back into the batch they left, the register with them.
    const Currency value = Currency::FromVariant(
        ExecScalar("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?", {tenant, productA}));
    ASSERT_TRUE(VoidPurchaseReturn(id, QStringLiteral("Supplier refused"), &message)) << message.toStdString();
    EXPECT_EQ(row("P-FAR"), Q("50"));
    EXPECT_EQ(row("P-NEAR"), Q("985"));
    EXPECT_EQ(balance("P-FAR"), Q("50"));
    EXPECT_EQ(balance("P-NEAR"), Q("985"));
    // The 10 units without a batch must be untouched: returned goods may not end up there. A
    // missing batch can be stored as NULL or as an empty text, so both are matched.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT QuantityOnHand FROM tbl_Stock WHERE TenantID = ? "
                                               "AND ProductID = ? AND COALESCE(BatchCode, '') = ''",
                                               {tenant, productA})),
              Q("10"));
    // 30 and 100 units at 4 make 520, the value that has to come back along with the quantities.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ? "
                                               "AND ProductID = ?",
                                               {tenant, productA})),
              value + Q("520")) << "back at the value the post took out";
}

TEST_F(PurchaseReturnTest, DraftsVoidWithoutMovementsAndAReasonIsRequired)
{
    const int id = Saved(Draft());
    const QString before = Snapshot();
    // Three refusals: a reason of spaces only, one of 501 characters, and an id that does not
    // exist. The reasons of the first two are trimmed or measured before anything is written, and
    // the snapshot below covers all three.
    EXPECT_FALSE(VoidPurchaseReturn(id, QStringLiteral("   "), &message));
    EXPECT_FALSE(VoidPurchaseReturn(id, QString(501, QLatin1Char('x')), &message));
    EXPECT_FALSE(VoidPurchaseReturn(id + 1, QStringLiteral("why"), &message));
    EXPECT_EQ(message, QStringLiteral("Return not found."));
    EXPECT_EQ(Snapshot(), before);
    // A draft has moved nothing, so voiding only changes its status and writes an audit row.
    // Mirror entries here would put goods into stock that never left.
    ASSERT_TRUE(VoidPurchaseReturn(id, QStringLiteral("Entered twice"), &message)) << message.toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("VOID"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocID = ? AND ReferenceDocType LIKE 'PURCHASE%'",
                    {id}),
              0);
    EXPECT_EQ(Lines(mdlPurchaseReturnVoid::kVoidRef, id).size(), 0);
    // The refused attempts above must leave no audit row either, hence exactly 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PurchaseReturn' AND Action = 'VOID'"), 1);
}

TEST_F(PurchaseReturnTest, FractionsAndNumbersAreKeptAsTyped)
{
    pr::PurchaseReturn r = Draft("2.5", "3.33");
    r.lines << pr::ReturnLine{productB, {}, {}, Q("0.3333"), Q("1")};
    // Line totals are rounded to two places before they are added up: 2.5 at 3.33 is 8.325 and
    // becomes 8.33, 0.3333 at 1 becomes 0.33, and the return's total is 8.66.
    EXPECT_EQ(r.lines.at(0).LineTotal(), Q("8.33")); // 8.325 away from zero
    EXPECT_EQ(r.lines.at(1).LineTotal(), Q("0.33"));
    ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
    const QString year = QString::number(r.returnDate.year());
    // The number is written back to the object and takes its year from the return date, not from
    // today.
    EXPECT_EQ(r.returnNo, QStringLiteral("PR-%1-00001").arg(year)) << "the first of the returns' series";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseReturnLine WHERE QuantityReturned = 2.5 AND LineAmount = 8.33"), 1);
    EXPECT_EQ(ExecScalar("SELECT Total FROM tbl_PurchaseReturn").toString().toDouble(), 8.66);

    // The next one passes over a number a return was typed with; a typed one must be free, and a
    // stored return saved again keeps its number.
    pr::PurchaseReturn held = Draft();
    // Types in the very number that would have come next. The automatic numbering then has to skip
    // it and go on to 00003.
    held.returnNo = QStringLiteral("PR-%1-00002").arg(year);
    ASSERT_TRUE(pr::SaveReturn(&held, &message)) << message.toStdString();
    pr::PurchaseReturn next = Draft();
    ASSERT_TRUE(pr::SaveReturn(&next, &message)) << message.toStdString();
    EXPECT_EQ(next.returnNo, QStringLiteral("PR-%1-00003").arg(year));
    // `r` has kept its id and number from the first save, so its own number must not count as
    // already used.
    ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
    EXPECT_EQ(r.returnNo, QStringLiteral("PR-%1-00001").arg(year));
    pr::PurchaseReturn typed = Draft();
    // With no id this is a new return, and its number differs from the used one only by a leading
    // space. Trimming has to come before the check for duplicates.
    typed.returnNo = QStringLiteral(" ") + r.returnNo;
    EXPECT_FALSE(pr::SaveReturn(&typed, &message));
    EXPECT_EQ(message, QStringLiteral("Return No ") + r.returnNo + QStringLiteral(" already exists"));
}

TEST_F(PurchaseReturnTest, BadInputWritesNothing)
{
    // `spoil` breaks one thing in an otherwise good draft, and `message` is the full text expected
    // for it. A quantity of zero and a negative one are both refused, and the reason is one
    // character over its limit of 50.
    const struct {
        std::function<void(pr::PurchaseReturn&)> spoil;
        const char* message;
    } cases[] = {
        {[](pr::PurchaseReturn& r) { r.supplierID = 0; }, "Pick supplier (F4)"},
        {[](pr::PurchaseReturn& r) { r.lines.clear(); }, "Add at least one line"},
        {[](pr::PurchaseReturn& r) { r.lines[0].quantity = {}; }, "Quantity must be > 0"},
        {[](pr::PurchaseReturn& r) { r.lines[0].quantity = -Q("1"); }, "Quantity must be > 0"},
        {[](pr::PurchaseReturn& r) { r.reason = QString(51, QLatin1Char('r')); }, "Reason is limited to 50 characters"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        // A fresh draft each time, so that an earlier fault cannot be the one reported.
        pr::PurchaseReturn r = Draft();
        c.spoil(r);
        EXPECT_FALSE(pr::SaveReturn(&r, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PurchaseReturnTest, AFailureAtAnyStatementOfSavePostOrVoidLeavesNothing)
{
    const pr::PurchaseReturn draft = Draft();
    EXPECT_GT(FailEachStatementInTurn([&] {
                  // A new copy for each attempt, because SaveReturn writes into the object it is
                  // given; an id left from an earlier attempt would turn the next one into an
                  // update.
                  pr::PurchaseReturn r = draft;
                  return pr::SaveReturn(&r, &message);
              }),
              3);
    // The copies are gone by now, so the id is read from the table, which holds the one return
    // that went through.
    const int id = Count("SELECT MAX(PurchaseReturnID) FROM tbl_PurchaseReturn");
    EXPECT_GT(FailEachStatementInTurn([&] { return pr::PostReturn(id, &message); }), 5);
    // Voiding needs the posting before it to have gone through in the end, so these steps cannot
    // change places.
    EXPECT_GT(FailEachStatementInTurn([&] { return VoidPurchaseReturn(id, QStringLiteral("why"), &message); }), 5);
    // The goods went out once and came back once. A failed attempt that had kept its stock
    // movement would leave a different quantity.
    EXPECT_EQ(Stock(branch), QStringLiteral("10.0000 @ 4.0000"));
}

} // namespace
