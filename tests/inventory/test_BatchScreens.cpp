/*
 * Tests batch entry and the batch list for one product, SYRUP. Entry is driven through its dialog
 * and checked in the batch, balance and movement tables, including a sweep that makes one database
 * statement after another fail. The list test writes batches directly and checks their order, days
 * left, colours, status and filters, and the comparison of the batch register with the stock rows.
 */
#include "StockScreenFixture.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

namespace {

class BatchScreenTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"STOCK_IN", "STOCKLEVEL_REPORT"});
        product = AddProduct(QStringLiteral("SYRUP"), "2");
    }
    QDialog* OpenEntry()
    {
        // The dialog is made through the registry and shown without exec, so that the test keeps
        // control and can type into it.
        auto* dialog = qobject_cast<QDialog*>(FormRegistry::CreateForm(QStringLiteral("frmBatchEntry")));
        EXPECT_NE(dialog, nullptr);
        // The method is called by name at run time. It must stay invokable with exactly an int and
        // a QString, since a mismatch is not caught by the compiler.
        QMetaObject::invokeMethod(dialog, "LoadForProduct", Q_ARG(int, product), Q_ARG(QString, QStringLiteral("SYRUP")));
        // The previous dialog is deleted before form is pointed at the new one, so that the typing
        // and clicking helpers work on the latest dialog. On the first call there may be none, and
        // deleting null does nothing.
        delete form.data();
        form = dialog;
        dialog->show();
        return dialog;
    }
    // Writes the batch row alone, without a balance or a movement. A null expiry makes a batch
    // that has no expiry date.
    int AddBatch(const char* code, const QVariant& expiry, const char* status = "ACTIVE")
    {
        return Insert("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, Status) VALUES (?, ?, ?, ?, ?)",
                      {tenant, product, QString::fromLatin1(code), expiry, QString::fromLatin1(status)}, "BatchID");
    }
    static QString Batches()
    {
        // One text for the three tables a save can touch, so comparing it before and after shows
        // any batch, quantity or movement left behind.
        return SnapshotOf({"SELECT BatchID, BatchCode, ManufacturedDate, Notes FROM tbl_Batch ORDER BY BatchID",
                           "SELECT BatchID, BranchID, QuantityOnHand FROM tbl_StockBatchBalance ORDER BY BalanceID",
                           "SELECT COUNT(*) FROM tbl_BatchMovement"});
    }
    int product = 0;
};

} // namespace

TEST_F(BatchScreenTest, EmptyCodesTakeTheNextNumberAndBalancesKeepFractions)
{
    // The code box stays empty, so each save draws a number: BAT0001 for the first dialog and
    // BAT0002 for the second.
    for (const char* expected : {"BAT0001", "BAT0002"}) {
        QDialog* dialog = OpenEntry();
        Type("txtInitialQty", "12.5");
        Click("cmdSave");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch WHERE TenantID = ? AND BatchCode = ?",
                        {tenant, QString::fromLatin1(expected)}),
                  1)
            << expected;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockBatchBalance WHERE TenantID = ? AND BranchID = ? AND QuantityOnHand = 12.5",
                    {tenant, branch}),
              2);
    // Entering a batch fills the batch register and leaves the stock rows alone, which is why the
    // list below can report a difference between the two.
    EXPECT_TRUE(Stock(product).isEmpty());

    // The same code again adds to the batch it names.
    OpenEntry();
    Type("txtBatchCode", "BAT0001");
    Type("txtInitialQty", "1");
    Type("txtNotes", "second delivery");
    Click("cmdSave");
    // Still two batches: the known code adds 1 to the 12.5 already there, giving the 13.5 checked
    // below, and the new notes are stored on the existing batch.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch WHERE TenantID = ?", {tenant}), 2);
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Notes FROM tbl_Batch WHERE BatchCode = 'BAT0001'")).toString(),
              "second delivery");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockBatchBalance WHERE QuantityOnHand = 13.5"), 1);
}

TEST_F(BatchScreenTest, RefusalsAndFailuresKeepTheDialogOpenAndWriteNothing)
{
    // With automatic numbering an empty code would be filled in; in manual mode it must be
    // refused.
    SetNumberingMode(QStringLiteral("BATCH_NO"), QStringLiteral("MANUAL"));
    const QString before = Batches();
    OpenEntry();
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains("Batch Code is required (numbering is set to MANUAL)."));
    Type("txtBatchCode", "LOT-9");
    Type("txtInitialQty", "-2");
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains("Quantity cannot be negative"));
    // A quantity or cost that is no number saves nothing, never the number it begins with.
    for (const auto& [box, typed, refusal] :
         {std::tuple{"txtInitialQty", "1,5", "The amount \"1,5\" has a comma that does not separate thousands."}, std::tuple{"txtInitialQty", "12abc", "The amount \"12abc\" is not a number."},
          std::tuple{"txtUnitCost", "2.5.0", "The amount \"2.5.0\" is not a number."}, std::tuple{"txtUnitCost", "abc", "The amount \"abc\" is not a number."}}) {
        SCOPED_TRACE(typed);
        // Both boxes get valid values first, so the refusal can come from the one bad text of this
        // case and not from one left by the case before.
        Type("txtInitialQty", "2");
        Type("txtUnitCost", "1");
        Type(box, QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Batches(), before);
    }
    // Valid values again, so that the missing right is what stops this save.
    Type("txtUnitCost", "0.00");
    Type("txtInitialQty", "2");
    RevokeAll();
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains("No permission"));
    Grant({"STOCK_IN"});
    // A failure at each statement in turn: one inside the save says so, keeps the dialog
    // open and leaves nothing; one the save can do without lets it through.
    int failures = 0;
    for (int statement = 1; statement <= 12; ++statement) {
        QDialog* open = OpenEntry();
        Type("txtBatchCode", "LOT-9");
        Type("txtInitialQty", "2");
        msgs.Clear();
        // Armed after the dialog is open and filled, so that the count falls on the statements of
        // the save. It is switched off right after the click, before the checks and deletes run
        // their own statements.
        gConn.FailNthStatement(statement);
        Click("cmdSave");
        gConn.FailNthStatement(0);
        if (msgs.Contains("Save error: ")) {
            ++failures;
            EXPECT_TRUE(open->isVisible()) << statement;
            EXPECT_EQ(Batches(), before) << statement;
        } else if (msgs.Contains("Batch saved successfully.")) {
            // A round that saved must be undone, or LOT-9 would exist in the next round and the
            // snapshot would no longer match. Rows that refer to a batch go before the batch.
            for (const char* table : {"tbl_BatchMovement", "tbl_StockBatchBalance", "tbl_Batch"})
                Exec(QStringLiteral("DELETE FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)).toUtf8().constData(),
                     {tenant});
        }
    }
    // Guards against a sweep that passes without hitting the save: at least three of the twelve
    // rounds must have failed inside it.
    EXPECT_GE(failures, 3);
}

TEST_F(BatchScreenTest, ListReadsBalancesAndColoursByExpiry)
{
    // Expiry dates are counted from the current day, so the expected days left hold whenever the
    // test runs.
    const QDate today = QDate::currentDate();
    const int expired = AddBatch("OLD", db::DateText(today.addDays(-1)));
    AddBatch("TODAY", db::DateText(today));
    AddBatch("MONTH", db::DateText(today.addDays(30)));
    AddBatch("NONE", QVariant());
    AddBatch("GONE", db::DateText(today.addDays(200)), "CONSUMED");
    // The same batch gets 2.25 at two branches; the list adds them up to the 4.50 expected below.
    for (int branchId : {branch, north})
        Exec("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) VALUES (?, ?, ?, ?, 2.25)",
             {tenant, branchId, product, expired});
    ASSERT_NE(OpenMenuRow("BATCH_LIST"), nullptr);
    ExpectTidyLayout(form);
    listName = "lvBatches";
    // Ordered by expiry with the undated batch first, then -1, 0, 30 and 200 days.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"NONE", "OLD", "TODAY", "MONTH", "GONE"}));
    // Red is for a day already past and orange for the last day. An invalid QColor means the cell
    // has no colour of its own, as for 30 days left or no date.
    const struct {
        const char* code;
        const char* daysLeft;
        QColor colour;
    } rows[] = {{"OLD", "-1", QColor(255, 0, 0)}, {"TODAY", "0", QColor(255, 128, 0)}, {"MONTH", "30", QColor()},
                {"NONE", "-", QColor()}};
    for (const auto& r : rows) {
        const int row = RowOf(QString::fromLatin1(r.code), 1);
        EXPECT_EQ(CellText(row, 5), r.daysLeft) << r.code;
        EXPECT_EQ(CellColour(row, 0), r.colour) << r.code;
    }
    EXPECT_EQ(CellText(RowOf(QStringLiteral("OLD"), 1), 6), "4.50");
    EXPECT_EQ(CellText(RowOf(QStringLiteral("MONTH"), 1), 6), "0.00"); // no balance anywhere
    // An active batch past its day is expired; the register apart from the stock rows is told.
    EXPECT_EQ(CellText(RowOf(QStringLiteral("OLD"), 1), 9), "EXPIRED");
    EXPECT_EQ(CellText(RowOf(QStringLiteral("TODAY"), 1), 9), "ACTIVE");
    // The stock rows hold nothing for OLD yet while the register holds 4.50, which is the one
    // difference the label counts.
    EXPECT_EQ(CellText(RowOf(QStringLiteral("OLD"), 1), 7), "0.00");
    EXPECT_EQ(Control<QLabel>("lblDifferences")->text(),
              "1 batch(es) differ between the batch register (On Hand) and the stock rows (Stock Rows).");
    // The batch is written in small letters on purpose: it must still be matched to OLD, and 4.5
    // then equals the register's 4.50.
    AddStock(product, "4.5", "1", "0", QStringLiteral("old"));
    Click("cmdRefresh");
    EXPECT_EQ(CellText(RowOf(QStringLiteral("OLD"), 1), 7), "4.50");
    EXPECT_EQ(Control<QLabel>("lblDifferences")->text(), "The batch register agrees with the stock rows.");
    // The expiry filter and the status differ on the last day: TODAY is listed under Expired but
    // its status is still ACTIVE. Valid takes in undated and consumed batches. OLD was stored as
    // ACTIVE and is found under EXPIRED, so the status filter goes by the status shown. SYR
    // matches the product's name, ONT the middle of a batch code.
    const struct {
        const char* status;
        const char* expiry;
        const char* search;
        QStringList codes;
    } filters[] = {{"ALL", "Expired", "", {"OLD", "TODAY"}},
                   {"ALL", "Expiring 30d", "", {"MONTH"}},
                   {"ALL", "Valid", "", {"NONE", "MONTH", "GONE"}},
                   {"CONSUMED", "ALL", "", {"GONE"}},
                   {"EXPIRED", "ALL", "", {"OLD"}},
                   {"ACTIVE", "ALL", "", {"NONE", "TODAY", "MONTH"}},
                   {"ALL", "ALL", "SYR", {"NONE", "OLD", "TODAY", "MONTH", "GONE"}},
                   {"ALL", "ALL", "ONT", {"MONTH"}}};
    // All three inputs are set in each round, even to their neutral values, so nothing from the
    // round before narrows the list.
    for (const auto& f : filters) {
        Choose("cboStatus", QString::fromLatin1(f.status));
        Choose("cboExpiryFilter", QString::fromLatin1(f.expiry));
        Type("txtSearch", QString::fromLatin1(f.search));
        EXPECT_EQ(ColumnTexts(1), f.codes) << f.expiry << " " << f.search;
    }
}
