/*
 * Takes purchase orders through saving, reloading and posting of goods receipts, then reads the
 * tables back with plain SQL to see what was really written. Most tests get an approved order from
 * the fixture, save a note against it with SaveReceipt or SaveGRN, and hand the note's ID to
 * PostGRN. Saving leaves the order's received quantities alone; posting moves them, together with
 * stock, batches, ledger and the supplier invoice. Tests of refusals compare a Snapshot taken
 * before the call with one taken after it, so a refusal that still wrote something fails. The
 * tenant and branch in force are session globals, and a test that switches tenant sets it back
 * before it goes on as the first one.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchBalances.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlRecentDocumentPickers.h"
#include "schema/mdlReceiptValue.h"
#include "schema/mdlStartupStep.h"

namespace {

namespace gr = mdlGoodsReceipt;
using mdlGoodsReceiptPost::PostGRN;

// Read-back helpers that query the tables themselves, so a mistake in the module's own loading
// code cannot hide a mistake in its writing code.
class GoodsReceiptTest : public PurchasingTest {
public:
    int Received(int order, int product) const
    {
        // The sum runs over the order's lines of that product, so an order that lists one product
        // twice gives one total: lines of 10 and 2, both received, read as 12.
        const Currency sum = Currency::FromVariant(ExecScalar(
            "SELECT SUM(QuantityReceived) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? AND ProductID = ?",
            {order, product}));
        // Raw() counts ten-thousandths: 3 units are 30000, and the division brings back 3. A
        // fraction of a unit would be cut off, so the tests use whole quantities here.
        return static_cast<int>(sum.Raw() / 10000);
    }
    Currency OnHand(int product, int branchId) const
    {
        // Stock is kept in separate rows per batch, hence the sum. For a branch without a row SUM
        // gives NULL, which has to read as zero for the comparison with an empty Currency.
        return Currency::FromVariant(ExecScalar(
            "SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE TenantID = ? AND BranchID = ? AND ProductID = ?",
            {tenant, branchId, product}));
    }
    Currency Kept(int grn) const
    {
        // Returns the stored column as it stands, without working anything out, so that ExpectKept
        // has two independent figures to compare.
        return Currency::FromVariant(ExecScalar("SELECT AcceptedValue FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}));
    }
    // The kept value against the one worked out from the note's lines.
    void ExpectKept(int grn, const char* value) const
    {
        // ValueSql builds an expression for the alias it is given, so the "g" passed in must match
        // the alias in the FROM clause.
        const Currency workedOut = Currency::FromVariant(
            ExecScalar(QStringLiteral("SELECT %1 FROM tbl_GoodsReceiptNote g WHERE GRNID = ?")
                           .arg(mdlReceiptValue::ValueSql(QStringLiteral("g"))),
                       {grn}));
        // The first check pins the calculation to a known number, the second ties the stored
        // column to it. Comparing the two with each other alone would pass if both were wrong in
        // the same way.
        EXPECT_EQ(workedOut, Q(value));
        EXPECT_EQ(Kept(grn), workedOut);
    }
    static QString OrderStatus(int order)
    {
        return ExecScalar("SELECT Status FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {order}).toString();
    }
    // The first order the pickers of receipts and landed costs offer; 0 when they offer none.
    int PickedOrder(int* offered)
    {
        // Queues the answer "1" for the picker's input box, so the first entry of the list is
        // taken. Supplier 0 asks for the orders of all suppliers.
        msgs.inputs = {QStringLiteral("1")};
        QString poNo;
        *offered = mdlRecentDocumentPickers::PickPendingPurchaseOrder(0, &poNo);
        // With nothing pending the picker shows a notice instead of asking. Clearing the recorder
        // keeps that out of later checks.
        msgs.Clear();
        return *offered;
    }
    QString GrnNo(int grn) const
    {
        return ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString();
    }
};

// Follows one order through two receipts. What is outstanding is ordered less accepted on posted
// notes, so a rejected unit stays open and can be delivered again.
TEST_F(GoodsReceiptTest, APartialReceiptThenTheRest)
{
    const int order = ApprovedOrder({{productA, 10, "5"}, {productB, 4, "2.5"}});
    // SaveReceipt hands the loaded receipt to the lambda before saving it, so the lambda sets only
    // what differs from accepting all that is outstanding.
    const int first = SaveReceipt(order, [](gr::GoodsReceipt& r) {
        r.lines[0].accepted = 3;
        r.lines[0].rejected = 1;
        r.lines[0].reason = QStringLiteral("Dented");
        r.lines[1].accepted = 0;
    });
    EXPECT_EQ(Received(order, productA), 0); // saving counts nothing yet
    // 3 accepted at 5 make 15; the rejected unit would have made it 20.
    EXPECT_EQ(mdlGoodsReceiptPost::PaymentDue(first), Q("15")); // accepted units only
    ASSERT_TRUE(PostGRN(first, &message)) << message.toStdString();
    EXPECT_EQ(Received(order, productA), 3);
    EXPECT_EQ(Received(order, productB), 0);
    EXPECT_EQ(OrderStatus(order), QStringLiteral("PARTIAL"));
    int picked = 0;
    EXPECT_EQ(PickedOrder(&picked), order) << "still offered for the rest";

    gr::GoodsReceipt rest;
    ASSERT_TRUE(gr::LoadFromPO(order, &rest, &message));
    // 10 ordered less 3 accepted leaves 7. The rejected unit of the first note does not lower it,
    // and the accepted quantity is filled in with the same 7.
    EXPECT_EQ(rest.lines.at(0).outstanding, 7);
    EXPECT_EQ(rest.lines.at(0).accepted, 7);
    EXPECT_EQ(rest.lines.at(1).accepted, 4);
    // 7 + 1 = 8 is one more than the 7 outstanding. Rejected units count towards this limit
    // although they never count as received.
    rest.lines[0].accepted = 7;
    rest.lines[0].rejected = 1;
    const QString before = Snapshot();
    EXPECT_EQ(gr::SaveGRN(rest, std::nullopt, &message), 0);
    EXPECT_EQ(message, QStringLiteral("Line 1: Accepted + Rejected exceeds outstanding quantity (7)"));
    EXPECT_EQ(Snapshot(), before);
    rest.lines[0].rejected = 0;
    const int second = gr::SaveGRN(rest, std::nullopt, &message);
    ASSERT_GT(second, 0) << message.toStdString();
    ASSERT_TRUE(PostGRN(second, &message)) << message.toStdString();
    // 3 from the first note and 7 from the second complete product A; the 4 of product B all come
    // from the second.
    EXPECT_EQ(Received(order, productA), 10);
    EXPECT_EQ(Received(order, productB), 4);
    EXPECT_EQ(OnHand(productA, branch), Q("10"));
    // Received in full: no receipt or landed cost is offered it any more.
    EXPECT_EQ(OrderStatus(order), QStringLiteral("RECEIVED"));
    EXPECT_EQ(PickedOrder(&picked), 0);
    EXPECT_EQ(picked, 0);
}

// A receipt that carries a note's ID is saved over that note, and one without an ID becomes a new
// note.
TEST_F(GoodsReceiptTest, SavingAgainUpdatesTheSameNote)
{
    const int order = ApprovedOrder({{productA, 10, "5"}});
    gr::GoodsReceipt receipt;
    ASSERT_TRUE(gr::LoadFromPO(order, &receipt, &message));
    receipt.receiptDate = QDate(2026, 3, 4);
    const int id = gr::SaveGRN(receipt, std::nullopt, &message);
    ASSERT_GT(id, 0);
    // Loading puts the note's ID into the receipt. The next save depends on it to find the
    // existing row rather than add a second note.
    ASSERT_TRUE(gr::LoadGRN(id, &receipt, &message));
    receipt.lines[0].accepted = 6;
    receipt.lines[0].expiry = QStringLiteral("31/12/2027");
    receipt.notes = QStringLiteral("second look");
    EXPECT_EQ(gr::SaveGRN(receipt, std::nullopt, &message), id) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_GoodsReceiptNote"), 1);
    // The accepted quantity sits in two columns that must agree. With nothing rejected, the
    // received quantity is the same 6.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ? AND QuantityAccepted = 6 AND "
                    "Accepted = 6 AND QuantityReceived = 6",
                    {id}),
              1);
    // Read again from the database, since the receipt in memory would hold the typed values even
    // if the save had dropped them. The expiry comes back in the layout it was typed in.
    ASSERT_TRUE(gr::LoadGRN(id, &receipt, &message));
    EXPECT_EQ(receipt.lines.at(0).expiry, QStringLiteral("31/12/2027"));
    EXPECT_EQ(receipt.notes, QStringLiteral("second look"));
    EXPECT_EQ(receipt.status, gr::kReceived);
}

// The screen loads an order and a saved note in one read each, with the tenant's numbering mode,
// which decides whether it asks for a typed number.
TEST_F(GoodsReceiptTest, AnOrderAndANoteLoadInOneReadEachWithTheNumberingMode)
{
    const int order = ApprovedOrder({{productA, 10, "5"}, {productB, 4, "2.5"}});
    // Both passes receive the same order in full. That works because the notes are saved and never
    // posted, so the second pass still finds 10 and 4 outstanding. The lower-case "manual" also
    // shows that the mode is recognised in that spelling.
    for (const char* mode : {"AUTO", "manual"}) {
        SCOPED_TRACE(mode);
        // Removes the policy row of the previous pass first, so that a single mode is in force for
        // the tenant.
        Exec("DELETE FROM tbl_NumberingPolicy WHERE TenantID = ? AND EntityKey = 'GRN_NO'", {tenant});
        Exec("INSERT INTO tbl_NumberingPolicy (TenantID, EntityKey, Mode) VALUES (?, 'GRN_NO', ?)", {tenant, mode});
        const bool manual = QByteArray(mode) == "manual";
        gr::GoodsReceipt receipt;
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        ASSERT_TRUE(gr::LoadFromPO(order, &receipt, &message));
        // The trace is detached straight after the load, so that the statements of the save
        // further down are not collected as well.
        gConn.SetTrace(nullptr);
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(receipt.manualNumbering, manual);
        ASSERT_EQ(receipt.lines.size(), 2);
        // 3 accepted and 1 rejected use up exactly the 4 ordered, which is the most the save lets
        // through.
        receipt.lines[1].accepted = 3;
        receipt.lines[1].rejected = 1;
        receipt.lines[1].batch = QStringLiteral("B-7");
        // Manual numbering needs a typed number, here "G-manual"; in automatic mode no number is
        // passed and the save finds one itself.
        const int id = gr::SaveGRN(receipt, manual ? std::optional<QString>(QStringLiteral("G-%1").arg(mode)) : std::nullopt,
                                   &message);
        ASSERT_GT(id, 0) << message.toStdString();
        // The vector still holds the statement of the order's load. Without clearing it the count
        // for the note would come out as 2.
        trace.clear();
        gConn.SetTrace(&trace);
        ASSERT_TRUE(gr::LoadGRN(id, &receipt, &message));
        gConn.SetTrace(nullptr);
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(receipt.manualNumbering, manual);
        EXPECT_EQ(receipt.grnID, id);
        EXPECT_EQ(receipt.status, gr::kReceived);
        ASSERT_EQ(receipt.lines.size(), 2);
        EXPECT_EQ(receipt.lines[0].accepted, 10);
        EXPECT_EQ(receipt.lines[1].accepted, 3);
        EXPECT_EQ(receipt.lines[1].rejected, 1);
        EXPECT_EQ(receipt.lines[1].batch, QStringLiteral("B-7"));
        EXPECT_EQ(receipt.lines[1].ordered, 4);
        EXPECT_GT(receipt.lines[0].grnLineID, 0);
        if (manual) {
            EXPECT_EQ(receipt.grnNo, QStringLiteral("G-manual"));
        }
    }
}

// Every writer of a note's lines keeps its accepted lines' value at order prices on it, and the
// upgrade fills it where it is missing or wrong.
TEST_F(GoodsReceiptTest, TheNoteKeepsItsAcceptedValueThroughEveryWriter)
{
    // The prices 5 and 2.5 differ, so a value taken from the wrong order line shows up in the
    // expected figures below.
    const int order = ApprovedOrder({{productA, 10, "5"}, {productB, 4, "2.5"}});
    const int grn = SaveReceipt(order, [](gr::GoodsReceipt& r) {
        r.lines[0].accepted = 3;
        r.lines[0].rejected = 1;
        r.lines[1].accepted = 0;
    });
    ExpectKept(grn, "15");

    gr::GoodsReceipt receipt;
    ASSERT_TRUE(gr::LoadGRN(grn, &receipt, &message));
    // 6 at 5 make 30. The line of product B is taken off the receipt as well, so the save also has
    // to work out the value after a line has gone.
    receipt.lines[0].accepted = 6;
    receipt.lines.removeLast();
    ASSERT_EQ(gr::SaveGRN(receipt, std::nullopt, &message), grn) << message.toStdString();
    ExpectKept(grn, "30");

    // Product B is no longer on the note but is still on the order, so its order line can be
    // looked up and received again through AddGRNLine.
    const int lineB = ExecScalar("SELECT POLineID FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? AND ProductID = ?",
                                 {order, productB})
                          .toInt();
    // 3 received, of which 2 accepted and 1 rejected. The 2 accepted at 2.5 add 5 to the 30
    // already kept, giving 35.
    ASSERT_GT(gr::AddGRNLine(grn, lineB, productB, 3, 2, 1, {}, {}, {}, {}, &message), 0) << message.toStdString();
    ExpectKept(grn, "35");
    // Under another tenant the note cannot be reached: the call returns 0 and the value stays at
    // 35. The tenant is set back before the check, as the rest of the test works as the first one.
    gTenantID = AddTenant("OTHER");
    EXPECT_EQ(gr::AddGRNLine(grn, lineB, productB, 1, 1, 0, {}, {}, {}, {}, &message), 0);
    gTenantID = tenant;
    ExpectKept(grn, "35");

    ASSERT_TRUE(PostGRN(grn, &message)) << message.toStdString();
    ExpectKept(grn, "35");

    const int other = SaveReceipt(ApprovedOrder({{productA, 2, "7"}}));
    // One note loses its value and the other gets a wrong one, which are the two states KeepAll
    // has to repair: to 35 for the first and to 2 x 7 = 14 for the second.
    Exec("UPDATE tbl_GoodsReceiptNote SET AcceptedValue = NULL WHERE GRNID = ?", {grn});
    Exec("UPDATE tbl_GoodsReceiptNote SET AcceptedValue = 1 WHERE GRNID = ?", {other});
    ASSERT_TRUE(mdlReceiptValue::KeepAll(mdlStartupStep::kEveryRow));
    // The second run must succeed too and leave the right values as they are.
    ASSERT_TRUE(mdlReceiptValue::KeepAll(mdlStartupStep::kEveryRow));
    ExpectKept(grn, "35");
    ExpectKept(other, "14");
}

TEST_F(GoodsReceiptTest, ReceiptsThatMustNotBeSavedWriteNothing)
{
    // Saved but not approved, for the cases that need an order which may not be received yet.
    const int draft = SaveOrder({{productA, 10, "5"}});
    const int order = ApprovedOrder({{productA, 10, "5"}});
    // Two notes of 10 and 1 units are saved against 10 ordered. Both are accepted, and the order
    // still has 10 outstanding, because neither is posted. The last case below relies on that 10
    // in its message.
    ASSERT_GT(SaveReceipt(order), 0);
    const QString usedNumber = GrnNo(SaveReceipt(order, [](gr::GoodsReceipt& r) { r.lines[0].accepted = 1; }));
    gr::GoodsReceipt ok;
    ASSERT_TRUE(gr::LoadFromPO(order, &ok, &message));
    // One way to spoil a valid receipt. An empty change leaves the receipt as it is, for the cases
    // where the typed number alone is at fault.
    struct Case {
        const char* what;
        std::function<void(gr::GoodsReceipt&)> change;
        std::optional<QString> number;
        QString text;
    };
    // Each case breaks one thing, so the message can be traced to its cause. A typed "Auto" counts
    // as no number at all, 31 February has a valid layout but is no date, and 10 accepted plus 1
    // rejected is one over the 10 outstanding.
    const Case cases[] = {
        {"no order", [](auto& r) { r.purchaseOrderID = 0; }, std::nullopt, QStringLiteral("GRN must be created from a PO")},
        {"unapproved order", [&](auto& r) { r.purchaseOrderID = draft; }, std::nullopt,
         QStringLiteral("PO must be approved before creating GRN")},
        {"manual AUTO", {}, QStringLiteral("Auto"), QStringLiteral("GRN Number is required (numbering is set to MANUAL).")},
        {"used number", {}, usedNumber, QStringLiteral("GRN Number %1 is already used.").arg(usedNumber)},
        {"bad expiry", [](auto& r) { r.lines[0].expiry = QStringLiteral("31/02/2027"); }, std::nullopt,
         QStringLiteral("Line 1: expiry '31/02/2027' is not a date (use dd/mm/yyyy or yyyy-mm-dd).")},
        {"too many", [](auto& r) { r.lines[0].rejected = 1; }, std::nullopt,
         QStringLiteral("Line 1: Accepted + Rejected exceeds outstanding quantity (10)")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's change does not carry over into the next.
        gr::GoodsReceipt receipt = ok;
        if (c.change)
            c.change(receipt);
        const QString before = Snapshot();
        EXPECT_EQ(gr::SaveGRN(receipt, c.number, &message), 0) << c.what;
        EXPECT_EQ(message, c.text) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    QString error;
    // CreateGRN tells an order that exists but is unapproved from an ID that belongs to no order,
    // each with its own text.
    EXPECT_EQ(gr::CreateGRN(draft, QDate(2026, 3, 4), {}, &error), 0);
    EXPECT_EQ(error, QStringLiteral("PO must be approved before creating GRN"));
    EXPECT_EQ(gr::CreateGRN(99999, QDate(2026, 3, 4), {}, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Invalid PO"));
}

TEST_F(GoodsReceiptTest, ExpiryDatesAreReadInTwoLayouts)
{
    // With slashes the day comes first, so 05/11 is 5 November. Leading zeros may be left out and
    // blanks around the text are ignored.
    EXPECT_EQ(mdlBatchBalances::ParseExpiry(QStringLiteral("05/11/2027")), QDate(2027, 11, 5));
    EXPECT_EQ(mdlBatchBalances::ParseExpiry(QStringLiteral("5/1/2027")), QDate(2027, 1, 5));
    EXPECT_EQ(mdlBatchBalances::ParseExpiry(QStringLiteral(" 2027-11-05 ")), QDate(2027, 11, 5));
    // Empty text is a valid answer, "no expiry", and gives a null date. Unreadable text gives no
    // result at all, so a caller can tell the two apart.
    EXPECT_EQ(mdlBatchBalances::ParseExpiry(QStringLiteral("")), QDate());
    // A two-digit year, slashes with the year in front, words, and a day outside the month are all
    // refused rather than guessed at.
    for (const char* bad : {"11/05/27", "2027/11/05", "next year", "32/01/2027"})
        EXPECT_FALSE(mdlBatchBalances::ParseExpiry(QString::fromLatin1(bad))) << bad;
}

TEST_F(GoodsReceiptTest, APostFillsStockBatchesLedgerAndOneInvoice)
{
    // This product is tracked by batch, but the receipt below types no batch for it, so the post
    // has to make up a code.
    const int batched = AddProduct(QStringLiteral("PBATCH"), "4", true);
    const int order = ApprovedOrder({{productA, 10, "5"}, {batched, 4, "4"}});
    const int grn = SaveReceipt(order, [](gr::GoodsReceipt& r) {
        r.lines[0].accepted = 8;
        r.lines[0].rejected = 2;
        r.lines[0].batch = QStringLiteral("LOT-7");
        r.lines[0].expiry = QStringLiteral("2027-06-30");
    });
    const QString number = GrnNo(grn);
    const int otherBranch = AddBranch(QStringLiteral("Annex"));
    // The session now stands in a different branch from the one the note was saved in. Goods
    // booked by the session's branch would turn up in the Annex.
    gBranchID = otherBranch; // the note's own branch receives the goods
    ASSERT_TRUE(PostGRN(grn, &message)) << message.toStdString();
    EXPECT_EQ(OnHand(productA, branch), Q("8"));
    EXPECT_EQ(OnHand(batched, branch), Q("4"));
    EXPECT_EQ(OnHand(productA, otherBranch), Currency());
    const int batchLine =
        Count("SELECT GRNLineID FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ? AND ProductID = ?", {grn, batched});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Stock WHERE ProductID = ? AND BatchCode = ?",
                    {batched, number + QStringLiteral("-L") + QString::number(batchLine)}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch WHERE ProductID = ? AND BatchCode = ?",
                    {batched, number + QStringLiteral("-L") + QString::number(batchLine)}),
              1);
    // A code typed on the receipt is used as it is, without the note's number.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch WHERE ProductID = ? AND BatchCode = 'LOT-7'", {productA}), 1);
    const QList<LedgerLine> rows = Lines(QStringLiteral("GRN"), grn);
    // Accepted goods only: 8 x 5 + 4 x 4 = 56, on one debit and one matching credit. The 2
    // rejected units would have added 10.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).debit, Q("56"));
    EXPECT_EQ(rows.at(1).credit, Q("56"));
    auto invoice = OpenRS("SELECT * FROM tbl_SupplierInvoice WHERE TenantID = ?", {tenant});
    ASSERT_TRUE(invoice && !invoice->Eof());
    // The invoice number is derived from the note's number, and the note is named twice on the
    // invoice: as an ID and in the text list GRNIDs.
    EXPECT_EQ(invoice->Text("SupplierInvoiceNo"), QStringLiteral("SI-") + number);
    EXPECT_EQ(invoice->Int("GRNID"), grn);
    EXPECT_EQ(invoice->Text("GRNIDs"), QString::number(grn));
    EXPECT_EQ(invoice->Money("Total"), Q("56"));
    EXPECT_EQ(invoice->Date("DueDate"), QDate(2026, 4, 3));
    EXPECT_EQ(invoice->Text("Status"), QStringLiteral("DRAFT"));
    EXPECT_EQ(ExecScalar("SELECT Status FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString(),
              QStringLiteral("POSTED"));

    // A second post would double stock, ledger and invoice, so it must be refused without a trace.
    // The same message stops a posted note from being saved again.
    const QString before = Snapshot();
    EXPECT_FALSE(PostGRN(grn, &message));
    EXPECT_EQ(message, QStringLiteral("GRN already posted"));
    EXPECT_EQ(Snapshot(), before);
    gr::GoodsReceipt posted;
    ASSERT_TRUE(gr::LoadGRN(grn, &posted, &message));
    EXPECT_EQ(gr::SaveGRN(posted, std::nullopt, &message), 0);
    EXPECT_EQ(message, QStringLiteral("GRN already posted"));
}

// GRNIDs is a text list, so looking for a note in it has to match whole IDs and stay within the
// tenant.
TEST_F(GoodsReceiptTest, TheInvoiceOfOneNoteIsNotTakenForAnother)
{
    const int order = ApprovedOrder({{productA, 30, "5"}});
    const int grn = SaveReceipt(order, [](gr::GoodsReceipt& r) { r.lines[0].accepted = 1; });
    // The note's ID with a "2" behind it: for note 1 the list reads "12", which contains "1" as
    // text but names another note.
    Exec("INSERT INTO tbl_SupplierInvoice (TenantID, SupplierInvoiceNo, GRNIDs) VALUES (?, 'OLD', ?)",
         {tenant, QString::number(grn) + QStringLiteral("2")});
    // This list names exactly the same ID, but the invoice belongs to another tenant.
    Exec("INSERT INTO tbl_SupplierInvoice (TenantID, SupplierInvoiceNo, GRNIDs) VALUES (?, 'FOREIGN', ?)",
         {AddTenant("OTHER"), QString::number(grn)});
    ASSERT_TRUE(PostGRN(grn, &message)) << message.toStdString();
    // Had either invoice been taken for this note's own, the post would have made none and the
    // count would be 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice WHERE TenantID = ? AND GRNID = ?", {tenant, grn}), 1);
}

TEST_F(GoodsReceiptTest, TheQualityCheckGatesThePost)
{
    // The setting is stored for the tenant and branch that the fixture's receipts belong to, with
    // the value '1'.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, BranchID, SettingKey, SettingValue) VALUES (?, ?, "
         "'PURCH_QC_REQUIRED', '1')",
         {tenant, branch});
    const int grn = SaveReceipt(ApprovedOrder({{productA, 2, "5"}}));
    const QString before = Snapshot();
    EXPECT_FALSE(PostGRN(grn, &message));
    EXPECT_EQ(message, QStringLiteral("QC approval required before posting GRN"));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(gr::SetQCApproved(grn, &message));
    EXPECT_TRUE(PostGRN(grn, &message)) << message.toStdString();
    // The value 'true' does not switch the check on: the new note has no approval and still posts.
    Exec("UPDATE tbl_SystemSettings SET SettingValue = 'true' WHERE SettingKey = 'PURCH_QC_REQUIRED'");
    EXPECT_TRUE(PostGRN(SaveReceipt(ApprovedOrder({{productA, 2, "5"}})), &message)) << message.toStdString();
}

// Breaks the statements of a save and a post one after another and expects no partial result. The
// lower bounds on the returned figures keep the test from passing when hardly any statement was
// put to the test.
TEST_F(GoodsReceiptTest, AFaultAtAnyStatementOfSaveOrPostLeavesNothing)
{
    const int batched = AddProduct(QStringLiteral("PBATCH"), "4", true);
    const int order = ApprovedOrder({{productA, 10, "5"}, {batched, 4, "4"}});
    gr::GoodsReceipt receipt;
    ASSERT_TRUE(gr::LoadFromPO(order, &receipt, &message));
    receipt.receiptDate = QDate(2026, 3, 4);
    receipt.lines[0].batch = QStringLiteral("LOT-1");
    int grn = 0;
    // Success is an ID above 0. The lambda also stores that ID in grn, which the steps below need
    // once the save has gone through.
    EXPECT_GT(FailEachStatementInTurn([&] { return (grn = gr::SaveGRN(receipt, std::nullopt, &message)) > 0; }), 4);
    // The loaded receipt carries its ID, so the next round breaks the path that updates a note
    // instead of the one that creates it.
    ASSERT_TRUE(gr::LoadGRN(grn, &receipt, &message));
    EXPECT_GT(FailEachStatementInTurn([&] { return gr::SaveGRN(receipt, std::nullopt, &message) > 0; }), 3);
    EXPECT_GT(FailEachStatementInTurn([&] { return PostGRN(grn, &message); }, 150), 20);
    // Exactly 10 after all the failed attempts: had one of them left its quantities behind, the
    // sum would be higher.
    EXPECT_EQ(Received(order, productA), 10);
}

TEST_F(GoodsReceiptTest, PostingNeedsTheRightAndTheTenantsNote)
{
    const int grn = SaveReceipt(ApprovedOrder({{productA, 2, "5"}}));
    gTenantID = AddTenant("OTHER");
    gr::GoodsReceipt receipt;
    EXPECT_FALSE(gr::LoadGRN(grn, &receipt, &message));
    EXPECT_FALSE(PostGRN(grn, &message));
    gTenantID = tenant;
    RevokeAll();
    // The tenant is the right one again, so this refusal comes from the missing right alone, as
    // the message confirms.
    EXPECT_FALSE(PostGRN(grn, &message));
    EXPECT_EQ(message, QStringLiteral("Posting a goods receipt needs the right \"GRN Post\" (GRN_POST). "
                                      "No role has it yet."));
    EXPECT_EQ(ExecScalar("SELECT Status FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString(),
              QStringLiteral("RECEIVED"));
}

TEST_F(GoodsReceiptTest, ALineOfAnotherTenantsProductRefusesTheWholeSet)
{
    // Twenty lines, with the foreign product at index 16, so a check that stops after the first
    // few lines would miss it.
    QList<OrderLine> lines;
    for (int i = 0; i < 20; ++i)
        lines << OrderLine{AddProduct(QStringLiteral("P%1").arg(i), "2"), 1, "2"};
    const int order = ApprovedOrder(lines);
    const int foreign = AddProduct(QStringLiteral("THEIRS"), "2", false, AddTenant("OTHER"));
    const QString before = Snapshot();

    mdlPurchase::PurchaseOrder draft;
    ASSERT_TRUE(mdlPurchase::LoadPO(order, &draft, &message));
    // Without its ID the loaded order is saved as a new one, which leaves the approved original
    // out of the matter.
    draft.purchaseOrderID = 0;
    draft.lines[16].productID = foreign;
    EXPECT_EQ(mdlPurchase::SaveOrder(draft, std::nullopt, &message), 0);
    EXPECT_EQ(message, QStringLiteral("Product not found"));
    EXPECT_EQ(Snapshot(), before);

    gr::GoodsReceipt receipt;
    ASSERT_TRUE(gr::LoadFromPO(order, &receipt, &message));
    receipt.lines[16].productID = foreign;
    EXPECT_EQ(gr::SaveGRN(receipt, std::nullopt, &message), 0);
    // The receipt's save puts its own prefix before the text that the order's save reports bare.
    EXPECT_EQ(message, QStringLiteral("Save Error: Product not found"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GoodsReceiptTest, LinesOfOneOrderLinePostTogetherWithinWhatItWaitsFor)
{
    const int order = ApprovedOrder({{productA, 10, "5"}, {productA, 2, "8"}});
    // Two lines of the first order line, each within what it waits for: 4 + 6 fit.
    const int grn = SaveReceipt(order, [](gr::GoodsReceipt& r) {
        // The new line is a copy of the first one and so points to the same order line. It lands
        // at index 2, because index 1 holds the order's second line, which stays at its full 2.
        r.lines << r.lines[0];
        r.lines[0].accepted = 4;
        r.lines[2].accepted = 6;
    });
    ASSERT_TRUE(PostGRN(grn, &message)) << message.toStdString();
    EXPECT_EQ(Received(order, productA), 12);
    EXPECT_EQ(OnHand(productA, branch), Q("12"));
    // One ledger row for each line of the note, even where two lines share an order line.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocType = 'GRN' AND ReferenceDocID = ?", {grn}), 3);
    // Each line is valued at the price of its own order line: 10 x 5 + 2 x 8 = 66.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT StockValue FROM tbl_Stock WHERE ProductID = ?", {productA})),
              Q("66"));

    // 6 + 6 of an order line that waits for 10: the second line is refused and nothing posts.
    const int again = ApprovedOrder({{productB, 10, "2"}});
    // The save lets this through, since it holds each line against the 10 by itself. The post adds
    // up the lines of one order line and finds 12.
    const int both = SaveReceipt(again, [](gr::GoodsReceipt& r) {
        r.lines << r.lines[0];
        r.lines[0].accepted = 6;
        r.lines[1].accepted = 6;
    });
    // The line saved last has the highest ID, and the post names the refused line by that ID
    // rather than by its position.
    const int second =
        Count("SELECT MAX(GRNLineID) FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ?", {both});
    const QString before = Snapshot();
    EXPECT_FALSE(PostGRN(both, &message));
    EXPECT_EQ(message, QStringLiteral("PostGRN Error: line %1 exceeds what is outstanding on the PO").arg(second));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GoodsReceiptTest, AlreadyPaidCountsLivePaymentsOfBothTypes)
{
    const int grn = SaveReceipt(ApprovedOrder({{productA, 2, "5"}}));
    // Three payments of 4 that all carry the note's ID as their reference. The cancelled one is
    // left out, so the result is 8 and not 12.
    for (const auto& [type, cancelled] : {std::pair{"PURCHASE_ORDER", 0}, std::pair{"GRN", 0}, std::pair{"GRN", 1}})
        Exec("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, ReferenceType, ReferenceID, TotalAmount, "
             "IsCancelled) VALUES (?, ?, 'P', ?, ?, 4, ?)",
             {tenant, branch, QString::fromLatin1(type), grn, cancelled});
    EXPECT_EQ(mdlGoodsReceiptPost::AlreadyPaid(grn), Q("8"));
}

} // namespace
