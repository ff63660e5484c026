/*
 * Drives the inventory report screens as a user would: grant rights, open the menu row, set the
 * controls, click, then read lists, captions and recorded messages. Data goes in through the
 * fixture's helpers before a screen is opened or refreshed, since a list shows what its last run
 * read. The message recorder works both ways: queued answers reply to questions, and the texts it
 * collects are compared afterwards, so it is cleared before a step whose messages are checked by
 * exact list or position. The list helpers read whichever list listName names at that moment.
 */
#include "InventoryReportFixture.h"
#include "ScreenChecks.h"
#include "core/base/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTreeWidget>

namespace {

class ReportScreenTest : public InventoryReportTest {
protected:
    // Gives one column of a QTreeWidget from top to bottom. A list that is not found gives no
    // texts, because the loop condition tests the pointer before it asks for the row count.
    QStringList Texts(const char* list, int column) const
    {
        QStringList texts;
        auto* view = Control<QTreeWidget>(list);
        for (int i = 0; view && i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(column);
        return texts;
    }
    // A label that is not found gives an empty string here, not a crash.
    QString Caption(const char* label) const
    {
        auto* l = Control<QLabel>(label);
        return l ? l->text() : QString();
    }
    // Sorted by name, so last() on the result means the last name in the folder. Files of earlier
    // runs are counted too, which is why callers compare with a listing taken before the export.
    static QStringList ExportedFiles()
    {
        return QDir(AppPaths::ExportDir()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(ReportScreenTest, EachScreenOpensFromItsMenuRowOnlyWithItsViewKey)
{
    const struct {
        const char* menuKey;
        const char* viewKey;
        const char* form;
    } cases[] = {
        {"SALES_TOP_SELLING", "REPORTS_VIEW", "frmTopSellingReport"},
        {"INV_STOCK_VALUATION", "REPORTS_VIEW", "frmStockValuationReport"},
        {"REORDER_REPORT", "STOCKLEVEL_REPORT", "frmReorderReport"},
        {"INV_GL_DIAG", "REPORTS_VIEW", "frmInventoryGLDiag"},
        {"INV_REPORTS", "STOCKLEVEL_REPORT", "frmInventoryReports"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuKey);
        // REPORTS_VIEW serves several of the cases, so the rights of the case before must go
        // first, or the refusal below would not be tested.
        RevokeAll();
        EXPECT_EQ(OpenMenuRow(c.menuKey), nullptr);
        Grant({QString::fromLatin1(c.viewKey)});
        // Drops whatever the refused opening told, so the check below sees only messages of the
        // permitted one.
        msgs.Clear();
        ASSERT_TRUE(OpenMenuRow(c.menuKey));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        ExpectTidyLayout(form);
    }
}

TEST_F(ReportScreenTest, TopSellingListsTheLastThirtyDaysAndExportsWhatItShows)
{
    Grant({"REPORTS_VIEW"});
    const int a = AddProduct(QStringLiteral("A"), "1");
    // The two sales lie one second apart on either side of the limit: midnight starting day 30
    // counts, the last second of day 31 does not. The amount is the total of the sale, so 3 pieces
    // at 1234.5 show as 1,234.50 and are not multiplied.
    AddSale(a, "3", "1234.5", QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    AddSale(a, "1", "99", QDate::currentDate().addDays(-31).toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
    ASSERT_TRUE(OpenMenuRow("SALES_TOP_SELLING"));
    EXPECT_EQ(Texts("lvData", 5), QStringList{QStringLiteral("1,234.50")});
    EXPECT_EQ(Caption("lblTotalProducts"), QStringLiteral("Products: 1"));
    EXPECT_EQ(Caption("lblTotalRevenue"), QStringLiteral("Total Revenue: 1,234.50"));

    const QStringList before = ExportedFiles();
    Click("cmdExport");
    Click("cmdExport");
    const QStringList after = ExportedFiles();
    // Stops the test here if a file is missing, because after.last() below needs a list that is
    // not empty.
    ASSERT_EQ(after.size(), before.size() + 2) << "two exports in one second keep both files";
    QFile file(QDir(AppPaths::ExportDir()).filePath(after.last()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The UTF-8 byte order mark is a literal of its own, since the C of Code is a hex digit and
    // would be read as part of the \xBF escape. Amounts in the file carry no thousands separator:
    // 1234.50, where the screen shows 1,234.50.
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF" "Code,Product Name,Category,Qty Sold,Revenue,Cost,Margin,"
                                          "Margin %\r\n\"A\",\"A NAME\",\"\",\"3\",\"1234.50\""));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Exported to")));

    auto* from = Control<QDateEdit>("dtpFrom");
    from->setDate(QDate::currentDate().addDays(1)); // after To
    Click("cmdRefresh");
    EXPECT_TRUE(Texts("lvData", 1).isEmpty());
    EXPECT_EQ(Caption("lblTotalProducts"), QStringLiteral("Products: 0"));
    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Nothing to export.")});
}

TEST_F(ReportScreenTest, ReorderScreenOrdersTheSelectedRows)
{
    Grant({"STOCKLEVEL_REPORT", "PURCHASEORDER_ADD"});
    const int vendor = AddSupplier(QStringLiteral("VENDOR"));
    const int a = AddProduct(QStringLiteral("A"));
    const int b = AddProduct(QStringLiteral("B"));
    Receive(a, vendor, QStringLiteral("2026-03-01"));
    AddSuggestion(a, "0", "10", "5", "2");
    AddSuggestion(b, "4", "10", "5", "2");
    ASSERT_TRUE(OpenMenuRow("REORDER_REPORT"));
    EXPECT_EQ(Caption("lblCount"), QStringLiteral("2 suggestions"));
    // Points View, CellColour and ColumnTexts at the suggestions list for the rest of the test.
    listName = "lvSuggestions";
    EXPECT_EQ(CellColour(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(CellColour(0, 7), QColor(255, 0, 0));
    // An invalid QColor means the cell has no colour of its own: B still has 4 where A has 0.
    EXPECT_FALSE(CellColour(1, 0).isValid());
    QTreeView* list = View();
    // Select without Clear adds the whole row to the selection, as a Ctrl-click does.
    const auto pick = [list](int row) {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    Click("cmdCreatePO");
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Select one or more reorder rows (Ctrl-click for multi-select)."));
    pick(0);
    msgs.Clear();
    // Queues a No for the confirmation. The purchase order count below must then still be 0.
    msgs.answers = {MsgResult::No};
    Click("cmdCreatePO");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("1 purchase order(s) will be created from 1 selected lines. Continue?")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE TenantID = ?", {tenant}), 0);

    pick(0);
    msgs.Clear();
    Click("cmdCreatePO");
    // Index 0 is the question, which goes through when no answer is queued, and index 1 is the
    // result. The ordered row has then left the list, and the caption changes to the singular.
    EXPECT_EQ(msgs.texts.value(1), QStringLiteral("1 PO(s) created. View them via Purchases > Purchase Orders."));
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("B")});
    EXPECT_EQ(Caption("lblCount"), QStringLiteral("1 suggestion"));

    // Removes the rows behind the screen's back, so Refresh is needed before the export finds an
    // empty list.
    Exec("DELETE FROM tbl_ReorderSuggestion WHERE TenantID = ?", {tenant});
    Click("cmdRefresh");
    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("No suggestions to export.")});
}

TEST_F(ReportScreenTest, InventoryReportsRunOnChoiceAndReportAnUnreadableDate)
{
    Grant({"STOCKLEVEL_REPORT"});
    const int bolt = AddProduct(QStringLiteral("BOLT"), "2");
    // 3 pieces at a cost of 2 make the 6.00 expected as total value.
    AddStock(bolt, "3", "2");
    ASSERT_TRUE(OpenMenuRow("INV_REPORTS"));
    listName = "lvReport";
    EXPECT_EQ(ColumnTexts(0), QStringList{QStringLiteral("BOLT")});
    EXPECT_EQ(Caption("lblCount"), QStringLiteral("Showing: 1 products"));
    EXPECT_EQ(Caption("lblTotalValue"), QStringLiteral("Total Stock Value: 6.00"));
    // Every figure the report opens on fits its column.
    AddLedger(bolt, "-1234567.5", QStringLiteral("2026-03-31 23:59:59"), QStringLiteral("OUT"));
    Choose("cboReportType", QStringLiteral("Stock Ledger (Movements)"));
    Type("txtFromDate", QStringLiteral("2026-03-01"));
    Click("cmdRefresh");
    ASSERT_EQ(View()->model()->rowCount(), 1);
    // The width must be greater than the text, not equal to it, so the long negative quantity is
    // not cut off.
    for (int column = 0; column < View()->model()->columnCount(); ++column)
        EXPECT_GT(View()->columnWidth(column), View()->fontMetrics().horizontalAdvance(CellText(0, column)))
            << CellText(0, column).toStdString();
    Click("cmdClearFilter");
    Choose("cboReportType", QStringLiteral("Current Stock Valuation"));

    // Choosing a report runs it, with no click on Refresh. The large OUT row went into the ledger
    // only; the stock row still holds 3, so no item is at zero.
    Choose("cboReportType", QStringLiteral("Zero Stock Items"));
    EXPECT_EQ(View()->model()->columnCount(), 6);
    EXPECT_EQ(Caption("lblCount"), QStringLiteral("Showing: 0 items with zero/negative stock"));

    Choose("cboReportType", QStringLiteral("Stock Ledger (Movements)"));
    // February has no day 31, so the text is no date in any reading.
    Type("txtFromDate", QStringLiteral("31/02/2026"));
    msgs.Clear();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // The key goes to the date box and not to the form, so F5 has to work while the user is typing
    // there.
    QApplication::sendEvent(Control<QLineEdit>("txtFromDate"), &f5);
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith(QStringLiteral("Report error: "))) << msgs.texts[0].toStdString();
    // The columns are already those of the ledger, 8 instead of the 6 before, although the run
    // failed.
    EXPECT_EQ(View()->model()->columnCount(), 8);
    EXPECT_EQ(Caption("lblCount"), QString()) << "a run that failed shows no figure of the last one";
    EXPECT_EQ(Caption("lblTotalValue"), QString());

    Click("cmdClearFilter");
    EXPECT_EQ(Control<QLineEdit>("txtFromDate")->text(),
              QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    // Clearing the filter resets the date but leaves the chosen report, the ledger at index 2,
    // alone.
    EXPECT_EQ(Control<QComboBox>("cboReportType")->currentIndex(), 2);
}

TEST_F(ReportScreenTest, DiagnosticShowsTheReportAndAsksBeforeABackfill)
{
    Grant({"REPORTS_VIEW", "SALESINVOICE_POST"});
    ASSERT_TRUE(OpenMenuRow("INV_GL_DIAG"));
    auto* report = Control<QPlainTextEdit>("txtReport");
    EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("INVENTORY <-> ACCOUNTS GL STATUS")));
    // A marker text: it survives as long as the report is not written again, which tells a
    // declined backfill from one that ran.
    report->setPlainText(QStringLiteral("kept"));
    msgs.answers = {MsgResult::No};
    Click("cmdBackfillSI");
    EXPECT_EQ(msgs.requests.value(0).title, QStringLiteral("Backfill Sales Invoices"));
    EXPECT_EQ(report->toPlainText(), QStringLiteral("kept"));

    msgs.Clear();
    Click("cmdBackfillSI");
    EXPECT_EQ(msgs.texts.value(1), QStringLiteral("0 sales invoice(s) backfilled to GL."));
    // The report is written anew after a confirmed backfill even when 0 invoices were changed.
    EXPECT_NE(report->toPlainText(), QStringLiteral("kept"));

    msgs.Clear();
    Click("cmdEnsureAccounts");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_FALSE(msgs.texts[0].startsWith(QStringLiteral("Inventory accounts ensured."))) << "no ACCOUNTHEAD_ADD";
}
