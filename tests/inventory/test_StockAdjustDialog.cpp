/*
 * Drives the stock adjustment dialog through its controls and checks messages, stock, movements
 * and account postings in the database. OpenDialog creates the form by its registered name and
 * loads a mode and product, Fill enters the values, and a click on cmdOK records the movement or
 * leaves a message in msgs. One test opens the dialog from the menu instead, where the direction
 * has to be chosen first. The last test works with batches and ends with a direct call to Record,
 * past the dialog.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlStockAdjustEntry.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

class StockAdjustTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"STOCK_VIEW", "STOCK_IN", "STOCK_OUT", "STOCK_ADJUST"});
        // Each test starts with 10 BOLT on hand at a cost of 2, and the sums below build on these
        // figures.
        product = AddProduct(QStringLiteral("BOLT"), "2");
        AddStock(product, "10", "2");
    }
    // The dialog as the stock levels screen shows it, without waiting on it.
    QDialog* OpenDialog(const QString& mode, int productId)
    {
        auto* dialog = qobject_cast<QDialog*>(FormRegistry::CreateForm(QStringLiteral("frmStockAdjust")));
        EXPECT_NE(dialog, nullptr);
        // LoadMode is called by name through Qt's meta-object system, so the test needs no header
        // for the dialog class.
        QMetaObject::invokeMethod(dialog, "LoadMode", Q_ARG(QString, mode), Q_ARG(int, productId));
        // Loops open one dialog after another, so the previous one is deleted before form takes
        // the new one. On the first call there may be none, and deleting null does nothing.
        delete form.data();
        form = dialog;
        // show returns at once, while exec would block until the dialog closed and leave the test
        // no chance to fill it in.
        dialog->show();
        return dialog;
    }
    QStringList Reasons() const
    {
        // The items keep the order of the box, so a comparison checks the sorting of the reasons
        // as well as their presence.
        QStringList items;
        auto* box = Control<QComboBox>("cboReason");
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // A null cost or reason leaves the control as the dialog set it up, whereas an empty cost is
    // typed and clears the field. Notes are typed in either case.
    void Fill(const char* qty, const char* reason = nullptr, const char* notes = "", const char* cost = nullptr)
    {
        Type("txtQuantity", QString::fromLatin1(qty));
        if (cost)
            Type("txtUnitCost", QString::fromLatin1(cost));
        if (reason)
            Choose("cboReason", QString::fromLatin1(reason));
        Type("txtNarration", QString::fromLatin1(notes));
    }
    int product = 0;
};

} // namespace

TEST_F(StockAdjustTest, EachModeRecordsItsMovement)
{
    // Correction is valid both ways and has a NULL active flag, which counts as active, so it is
    // offered for IN and OUT. Old reason is switched off and must not be offered. Found in count
    // is inserted first but listed second, after Correction.
    Exec("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName, DirectionType, IsActive) VALUES "
         "(?, 'FOUND', 'Found in count', 'IN', 1), (?, 'CORR', 'Correction', 'BOTH', NULL), "
         "(?, 'OLD', 'Old reason', 'IN', 0)",
         {tenant, tenant, tenant});
    const struct {
        // One case passes "adjust" in lower case, so the mode must be recognised whatever its
        // case.
        const char* mode;
        const char* band;
        QStringList reasons;
        const char* reason;
        const char* qty;
        const char* cost;
        const char* notes;
        // In adjustment mode the direction comes from the chosen reason: the (+) variance goes IN,
        // the damage write-off goes OUT.
        const char* direction;
        const char* code;
        // The signed quantity in the movement: an entered 3 is stored as -3 when it goes out.
        const char* moved;
        // Reason and notes are joined by " - "; with empty notes the reason stands alone, without
        // the dash.
        const char* narration;
    } cases[] = {
        {"IN", "  STOCK IN (Add to inventory)", {"Correction", "Found in count"}, "Found in count", "5", "3.5", "shelf",
         "IN", "MANUAL_IN", "5", "Found in count - shelf"},
        {"OUT", "  STOCK OUT (Issue from inventory)", {"Correction"}, "Correction", "3", nullptr, "", "OUT",
         "MANUAL_OUT", "-3", "Correction"},
        {"adjust", "  STOCK ADJUSTMENT (+/-)",
         {"Stock Count Variance (+)", "Stock Count Variance (-)", "Damage Write-off", "Inventory Correction", "Other"},
         "Stock Count Variance (+)", "2", nullptr, "", "IN", "ADJUSTMENT", "2", "Stock Count Variance (+)"},
        // A removal beyond stock goes through.
        {"ADJUST", "  STOCK ADJUSTMENT (+/-)",
         {"Stock Count Variance (+)", "Stock Count Variance (-)", "Damage Write-off", "Inventory Correction", "Other"},
         "Damage Write-off", "40", nullptr, "wet", "OUT", "ADJUSTMENT", "-40", "Damage Write-off - wet"},
    };
    // The cases share one product and run in order, so each starts from the stock the one before
    // it left.
    for (const auto& c : cases) {
        // Messages are compared as a whole list, so those of the case before have to go first.
        msgs.Clear();
        QDialog* dialog = OpenDialog(QString::fromLatin1(c.mode), product);
        EXPECT_EQ(Control<QLabel>("lblMode")->text(), QString::fromLatin1(c.band));
        EXPECT_EQ(Control<QLabel>("lblProductSelected")->text(), "  BOLT - BOLT NAME");
        EXPECT_EQ(Reasons(), c.reasons) << c.mode;
        Fill(c.qty, c.reason, c.notes, c.cost);
        Click("cmdOK");
        EXPECT_EQ(msgs.texts, QStringList{"Stock movement recorded"}) << c.mode;
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        const LedgerRow last = Ledger(product).last();
        EXPECT_EQ(last.direction, QString::fromLatin1(c.direction)) << c.mode;
        EXPECT_EQ(last.code, QString::fromLatin1(c.code));
        EXPECT_EQ(last.quantity, Q(c.moved));
        EXPECT_EQ(last.narration, QString::fromLatin1(c.narration));
    }
    // 10 + 5 - 3 + 2 - 40 = -26. An adjustment may take stock below zero, while a plain issue may
    // not, as the next test shows.
    EXPECT_EQ(Stock(product).first().onHand, Q("-26"));
    // One number for each of the four movements.
    EXPECT_EQ(LastNumber("STOCKADJUSTMENT"), 4);
    ExpectTidyLayout(form);
}

TEST_F(StockAdjustTest, BadInputAndRefusalsMoveNothingAndTakeNoNumber)
{
    const struct {
        const char* mode;
        // 0 means no product chosen, and -1 is replaced by BOLT in the loop below.
        int productId;
        // A zero and an empty quantity are refused with the same message.
        const char* qty;
        const char* cost;
        // Rights taken away for this case alone; the loop grants the rest anew.
        QStringList revoke;
        QString message;
    } cases[] = {
        {"IN", 0, "5", "1", {}, "Select a product"},
        {"IN", -1, "0", "1", {}, "Enter quantity"},
        {"OUT", -1, "", "1", {}, "Enter quantity"},
        {"IN", -1, "5", "abc", {}, "Please enter a valid number."},
        {"IN", -1, "5", "", {}, "Please enter a valid number."},
        {"OUT", -1, "5", "1", {"STOCK_OUT"}, "No permission"},
        {"ADJUST", -1, "5", "1", {"STOCK_ADJUST"}, "No permission"},
        {"OUT", -1, "50", "1", {}, "Insufficient stock. Available: 10, Requested: 50"},
    };
    // Taken once before the loop, so a single comparison at the end covers all the cases.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        // Without this the rights from SetUp or the previous case would remain, and a refusal
        // could not be provoked.
        RevokeAll();
        QStringList keys{"STOCK_IN", "STOCK_OUT", "STOCK_ADJUST"};
        for (const QString& key : c.revoke)
            keys.removeAll(key);
        Grant(keys);
        msgs.Clear();
        QDialog* dialog = OpenDialog(QString::fromLatin1(c.mode), c.productId < 0 ? product : c.productId);
        Fill(c.qty, nullptr, "", c.cost);
        Click("cmdOK");
        // A refusal names the right it lacks and who holds it.
        const QString said = c.revoke.isEmpty() ? c.message : mdlPermission::RefusedWithRight(c.message, c.revoke.first());
        // Exactly one message is expected, so a case must stop at its first failed check and not
        // report several.
        EXPECT_EQ(msgs.texts, QStringList{said}) << c.mode << " " << c.qty;
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    }
    EXPECT_EQ(Snapshot(), before);
}

// From the menu the direction is chosen first; a write-off takes the goods out at their cost
// and journals the loss, never a gain.
TEST_F(StockAdjustTest, FromTheMenuAWriteOffTakesStockOutAndJournalsTheLoss)
{
    // One reason for each direction, so that the list shows which direction is in force.
    Exec("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName, DirectionType, IsActive) VALUES "
         "(?, 'GONEOFF', 'Gone off', 'OUT', 1), (?, 'FOUND', 'Found in count', 'IN', 1)",
         {tenant, tenant});
    ASSERT_TRUE(OpenMenuRow("INV_STOCK_ADJUST"));
    EXPECT_EQ(Control<QLabel>("lblMode")->text(), "  STOCK MOVEMENT");
    // No reasons are offered yet, because which ones apply depends on a direction nobody has
    // chosen.
    EXPECT_TRUE(Reasons().isEmpty());
    ExpectTidyLayout(form);
    // A product chosen by one of its active barcodes shows with its own code and name.
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '2000000000015', 1)",
         {tenant, product});
    // The scripted answer to the prompt that cmdSelectProduct opens: a barcode in place of the
    // product code.
    msgs.inputs = {QStringLiteral("2000000000015")};
    Click("cmdSelectProduct");
    EXPECT_EQ(Control<QLabel>("lblProductSelected")->text(), "  BOLT - BOLT NAME");
    EXPECT_EQ(Control<QLabel>("lblCurrentStock")->text(), "  Current Stock: 10 units");

    // Nothing moves until in or out is chosen.
    const QString before = Snapshot();
    msgs.Clear();
    Fill("5", nullptr, "mould");
    Click("cmdOK");
    // Quantity and notes are filled in, so the missing direction is the only thing left to
    // complain about.
    EXPECT_EQ(msgs.texts, QStringList{"Choose Stock In or Stock Out first."});
    EXPECT_EQ(Snapshot(), before);
    // A minus cannot be typed, and one pasted is refused, never turned into a receipt.
    Choose("cboDirection", QStringLiteral("Stock Out (write-off or issue from inventory)"));
    // Choosing Stock Out fills the list with outgoing reasons only; Found in count stays away.
    EXPECT_EQ(Reasons(), QStringList{"Gone off"});
    msgs.Clear();
    Type("txtQuantity", QStringLiteral("-5"));
    Click("cmdOK");
    EXPECT_EQ(msgs.texts, QStringList{"Enter quantity"});
    EXPECT_EQ(Snapshot(), before);

    msgs.Clear();
    Fill("5", "Gone off", "mould");
    Click("cmdOK");
    EXPECT_EQ(msgs.texts, QStringList{"Stock movement recorded"});
    const LedgerRow last = Ledger(product).last();
    EXPECT_EQ(last.code, "MANUAL_OUT");
    EXPECT_EQ(last.quantity, Q("-5"));
    EXPECT_EQ(last.narration, "Gone off - mould");
    // 10 on hand less the 5 written off.
    EXPECT_EQ(Stock(product).first().onHand, Q("5"));
    // The loss at cost: 5 at 2.00 off the inventory head, onto the adjustments head.
    const int inventory = mdlInventoryAccounts::GetInventoryAccountID();
    const int adjustments = mdlInventoryAccounts::GetStockAdjustmentAccountID();
    // Checked before use, since with an id of 0 the sums below would find no rows and come out as
    // 0, hiding the real cause.
    ASSERT_GT(inventory, 0);
    ASSERT_GT(adjustments, 0);
    // Adds up one side of an account over the stock adjustment postings. The column name is put
    // into the text because a placeholder can only stand for a value, and COALESCE turns the NULL
    // sum of no rows into 0.
    const auto posted = [this](int head, const char* side) {
        return ExecScalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM tbl_Ledger WHERE TenantID = ? AND RefType = "
                                         "'STOCKADJ' AND AccountHeadID = ?")
                              .arg(QLatin1String(side)),
                          {tenant, head})
            .toDouble();
    };
    // The credit on inventory and the debit on adjustments are the same 10, so the posting
    // balances. The zero debit shows that no gain was booked to inventory.
    EXPECT_EQ(posted(inventory, "Credit"), 10);
    EXPECT_EQ(posted(inventory, "Debit"), 0);
    EXPECT_EQ(posted(adjustments, "Debit"), 10);

    RevokeAll();
    // The right to receive stock does not open this menu row; it needs STOCK_ADJUST, and the
    // message names it.
    Grant({"STOCK_IN"});
    msgs.Clear();
    EXPECT_EQ(OpenMenuRow("INV_STOCK_ADJUST"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Stock Adjust\" (STOCK_ADJUST). No role holds it yet."});
}

// Expired strips are written off from their own batch, at its cost, the batch register with
// them; the good batch stays, and the expired one never counts as available.
TEST_F(StockAdjustTest, AnExpiredBatchIsWrittenOffByItsBatch)
{
    Exec("INSERT INTO tbl_AdjustReason (TenantID, ReasonCode, ReasonName, DirectionType, IsActive) VALUES "
         "(?, 'EXP', 'Expired', 'OUT', 1), (?, 'DMG', 'Damaged', 'OUT', 1)",
         {tenant, tenant});
    const int strips = AddProduct(QStringLiteral("STRIPS"), "1");
    // The dates are relative to today, so the one batch stays expired and the other good whenever
    // the test runs.
    const QString past = db::DateText(QDate::currentDate().addDays(-3));
    const QString future = db::DateText(QDate::currentDate().addMonths(6));
    const struct {
        const char *code, *onHand, *cost;
        QString expiry;
    } batches[] = {{"GOOD", "20", "1", future}, {"OLD", "10", "0.5", past}};
    // Each batch goes into the stock row, the batch master and the batch balance with the same
    // code and quantity, because the checks below compare stock and register separately.
    for (const auto& b : batches) {
        const int row = AddStock(strips, b.onHand, b.cost, "0", QString::fromLatin1(b.code));
        Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {b.expiry, row});
        const int batch = Insert("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, Status, FefoDate) "
                                 "VALUES (?, ?, ?, ?, 'ACTIVE', ?)",
                                 {tenant, strips, QString::fromLatin1(b.code), b.expiry, b.expiry}, "BatchID");
        Exec("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) "
             "VALUES (?, ?, ?, ?, ?)",
             {tenant, branch, strips, batch, QString::fromLatin1(b.onHand)});
    }
    OpenDialog(QStringLiteral("OUT"), strips);
    // 20 and not 30, as the 10 expired strips are left out.
    EXPECT_EQ(Control<QLabel>("lblCurrentStock")->text(), "  Current Stock: 20 units");
    auto* batch = Control<QComboBox>("cboBatch");
    Choose("cboReason", QStringLiteral("Damaged"));
    // A reason like Damaged picks no batch by itself, so the box stays on its first entry.
    EXPECT_EQ(batch->currentIndex(), 0);
    EXPECT_EQ(batch->itemData(1).toString(), "GOOD");
    Choose("cboReason", QStringLiteral("Expired"));
    // Three entries: the first one, which the box starts on, and the two batches.
    ASSERT_EQ(batch->count(), 3);
    // The Expired reason moves the choice to the expired batch without the user touching the box.
    EXPECT_EQ(batch->currentData().toString(), "OLD");
    EXPECT_TRUE(batch->currentText().endsWith("(EXPIRED)")) << batch->currentText().toStdString();
    msgs.Clear();
    // No cost is typed, so the amount checked further down rests on the cost the program finds for
    // the batch.
    Fill("10", "Expired");
    Click("cmdOK");
    EXPECT_EQ(msgs.texts, QStringList{"Stock movement recorded"});
    const auto onHand = [&](const char* code) {
        return ExecScalar(QStringLiteral("SELECT QuantityOnHand FROM tbl_Stock WHERE ProductID = ? AND BatchCode = ?"),
                          {strips, QString::fromLatin1(code)})
            .toDouble();
    };
    // Reads the batch register, which has to fall together with the stock row; updating one
    // without the other would fail here.
    const auto registered = [&](const char* code) {
        return ExecScalar(QStringLiteral("SELECT bb.QuantityOnHand FROM tbl_StockBatchBalance bb JOIN tbl_Batch b ON "
                                         "b.BatchID = bb.BatchID WHERE b.BatchCode = ?"),
                          {QString::fromLatin1(code)})
            .toDouble();
    };
    EXPECT_EQ(onHand("OLD"), 0.0);
    // Had the issue ignored the chosen batch and taken the good strips, this would read 10.
    EXPECT_EQ(onHand("GOOD"), 20.0);
    EXPECT_EQ(registered("OLD"), 0.0);
    EXPECT_EQ(registered("GOOD"), 20.0);
    // At the expired batch's own cost: 10 at 0.50.
    EXPECT_EQ(Ledger(strips).last().amount, Q("-5"));
    // A plain issue never takes an expired batch.
    AddStock(strips, "4", "0.5", "0", QStringLiteral("OLD2"));
    Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE BatchCode = 'OLD2'", {past});
    QString refusal;
    // 20 good and 4 expired strips make 24, so 21 would fit only if the expired ones were counted.
    // The refusal shows that just the 20 are available.
    EXPECT_FALSE(mdlStockAdjustEntry::Record({mdlStockAdjustEntry::Mode::Out, strips, "21", {}, "Damaged", {}, {}},
                                             &refusal));
    // The refused issue must not have taken part of the quantity from the expired batch either.
    EXPECT_EQ(onHand("OLD2"), 4.0);
}
