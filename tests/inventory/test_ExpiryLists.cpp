/*
 * Checks how stock with expiry dates is listed, totalled and warned about. The fixture seeds one
 * product with five stock rows placed around today, and the tests read them in three ways:
 * directly through mdlExpiryStock::Load, through the warning a sale gives for its first batch, and
 * on the inventory reports screen. Because the seeded dates are relative, a row is in or out of a
 * list by the number of days a test passes or saves. The opening-stock notice is the exception: it
 * is tested on fixed dates and does not touch the seeded rows.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlExpiryWarning.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "reports/mdlExpiryStock.h"
#include "services/mdlSettings.h"
#include <QAbstractItemModel>
#include <QLabel>
#include <QTreeView>

namespace {

class ExpiryListTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        product = AddProduct(QStringLiteral("PARA"), "2");
        // In stock and expiring in 5 days, in 40, yesterday; with no expiry; expired but empty.
        Row("P-SOON", 5, "40");
        Row("P-LATER", 40, "60");
        Row("P-GONE", -1, "100");
        // Added without Row, so no expiry date is written. Its 7 units must stay out of both lists
        // and must not be named by the warning.
        AddStock(product, "7", "2");
        Row("P-EMPTY", -10, "0");
    }
    // Adds a batch, then dates it with a direct UPDATE; negative days put the expiry in the past.
    // The unit cost of 2 is behind the expected values: 40 of P-SOON are worth 80, 100 of P-GONE
    // are worth 200.
    void Row(const char* batch, int days, const char* quantity)
    {
        const int stock = AddStock(product, quantity, "2", "0", QString::fromLatin1(batch));
        Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {db::DateText(today.addDays(days)), stock});
    }
    QList<QStringList> Cells(const mdlExpiryStock::Rows& rows) const
    {
        QList<QStringList> cells;
        for (qsizetype i = 0; i < rows.rows.size(); ++i)
            cells << rows.rows.at(i).cells;
        return cells;
    }
    // Read once per test and handed to the calls that take a day, so the seeded dates and those
    // checks agree even if midnight passes in between.
    const QDate today = QDate::currentDate();
    int product = 0;
};

} // namespace

TEST_F(ExpiryListTest, NearExpiryAndExpiredStockAreListedWithTheirTotals)
{
    mdlExpiryStock::Rows rows;
    QString error;
    // The 30 is the window in days and the 0 after it means no product filter. P-SOON at 5 days is
    // inside the window, P-LATER at 40 is not.
    ASSERT_TRUE(mdlExpiryStock::Load(mdlExpiryStock::List::NearExpiry, 30, 0, 0, &rows, &error, today))
        << error.toStdString();
    const QString branchName = ExecScalar("SELECT BranchName FROM tbl_Branch WHERE BranchID = ?", {branch}).toString();
    EXPECT_EQ(Cells(rows), (QList<QStringList>{{"PARA", "PARA NAME", branchName, "P-SOON",
                                                 today.addDays(5).toString(QStringLiteral("yyyy-MM-dd")), "5", "40.00",
                                                 ExecScalar("SELECT UnitOfMeasure FROM tbl_Product WHERE ProductID = ?",
                                                            {product})
                                                     .toString(),
                                                 "80.00"}}));
    EXPECT_EQ(rows.quantity, Q("40"));
    EXPECT_EQ(rows.value, Q("80"));
    // A window of 45 days takes in P-LATER as well. The same rows object is reused, so Load has to
    // replace its contents: appending would give 3 rows here instead of 2.
    ASSERT_TRUE(mdlExpiryStock::Load(mdlExpiryStock::List::NearExpiry, 45, 0, 0, &rows, &error, today));
    EXPECT_EQ(rows.rows.size(), 2);
    ASSERT_TRUE(mdlExpiryStock::Load(mdlExpiryStock::List::Expired, 30, 0, 0, &rows, &error, today));
    ASSERT_EQ(rows.rows.size(), 1) << "an expired row that holds nothing is no stock to write off";
    EXPECT_EQ(rows.rows.at(0).cells.at(3), QStringLiteral("P-GONE"));
    // This column counts the days left, so a batch that expired yesterday reads -1.
    EXPECT_EQ(rows.rows.at(0).cells.at(5), QStringLiteral("-1"));
    EXPECT_TRUE(rows.rows.at(0).expired);
    EXPECT_EQ(rows.value, Q("200"));
    // Another product's filter leaves nothing.
    ASSERT_TRUE(mdlExpiryStock::Load(mdlExpiryStock::List::Expired, 30, AddProduct(QStringLiteral("OTHER")), 0, &rows,
                                     &error, today));
    EXPECT_TRUE(rows.rows.isEmpty());
}

TEST_F(ExpiryListTest, TheWarningDaysAreTheSettingsAndASaleIsToldOfTheBatchItDrawsFirst)
{
    const auto notice = [this](const char* batch, int days, const char* quantity) {
        return QStringLiteral("Batch %1 expires on %2 (in %3 days): %4 in stock.")
            .arg(QLatin1String(batch), today.addDays(days).toString(QStringLiteral("dd/MM/yyyy")))
            .arg(days)
            .arg(QLatin1String(quantity));
    };
    // No value has been saved yet, so this is the default.
    EXPECT_EQ(mdlExpiryWarning::WarningDays(0), 30);
    EXPECT_EQ(mdlExpiryWarning::FirstRowWarning(product, today), notice("P-SOON", 5, "40"));
    Grant({"SETTINGS_EDIT"});
    QString error;
    const auto setDays = [&error](const char* days) {
        return mdlSettings::SaveSettingValue(QStringLiteral("INV_EXPIRY_WARNING_DAYS"), QLatin1String(days), 0, &error);
    };
    ASSERT_TRUE(setDays("4")) << error.toStdString();
    EXPECT_EQ(mdlExpiryWarning::FirstRowWarning(product, today), QString()) << "the first batch lies beyond the days";
    ASSERT_TRUE(setDays("45"));
    EXPECT_EQ(mdlExpiryWarning::WarningDays(0), 45);
    EXPECT_EQ(mdlExpiryWarning::FirstRowWarning(product, today), notice("P-SOON", 5, "40"))
        << "only the batch the sale draws first is named, not every one within the days";
    // With P-SOON empty the warning moves on to P-LATER, whose 40 days lie within the saved 45.
    // P-GONE has an earlier date and still holds stock, but is passed over because it has expired.
    Exec("UPDATE tbl_Stock SET QuantityAvailable = 0 WHERE ProductID = ? AND BatchCode = 'P-SOON'", {product});
    EXPECT_EQ(mdlExpiryWarning::FirstRowWarning(product, today), notice("P-LATER", 40, "60"));
    // The save itself succeeds; the fallback happens on reading. The window drops back to 30, so
    // P-LATER at 40 days no longer gives a warning.
    ASSERT_TRUE(setDays("soon"));
    EXPECT_EQ(mdlExpiryWarning::WarningDays(0), 30) << "a value that is no number of days reads as the default";
    EXPECT_EQ(mdlExpiryWarning::FirstRowWarning(product, today), QString());
}

TEST_F(ExpiryListTest, OpeningStockPastItsExpiryIsTold)
{
    EXPECT_EQ(mdlOpeningStockJournal::PastExpiryNotice(QStringLiteral(" B1 "), QDate(2026, 1, 31), QDate(2026, 2, 1)),
              QStringLiteral("Batch B1 expired on 31/01/2026: it is counted in stock, but the till and invoices will not "
                             "sell it. Write it off when it leaves the shelf."));
    // A batch is past its expiry only from the day after: on the date itself there is no notice,
    // and none without a date.
    EXPECT_EQ(mdlOpeningStockJournal::PastExpiryNotice({}, QDate(2026, 2, 1), QDate(2026, 2, 1)), QString());
    EXPECT_EQ(mdlOpeningStockJournal::PastExpiryNotice({}, {}, QDate(2026, 2, 1)), QString());
}

TEST_F(ExpiryListTest, InventoryReportsListsNearExpiryAndExpiredStock)
{
    Grant({"STOCKLEVEL_REPORT"});
    ASSERT_TRUE(OpenMenuRow("INV_REPORTS"));
    // Asks the view for its model on each call instead of keeping a pointer, so the count is right
    // even if a change of report type gives the view another model.
    const auto rowsShown = [this] { return Control<QTreeView>("tvExpiry")->model()->rowCount(); };
    Choose("cboReportType", QStringLiteral("Near-Expiry Stock"));
    EXPECT_TRUE(Control<QTreeView>("tvExpiry")->isVisible());
    EXPECT_FALSE(Control<QTreeView>("lvReport")->isVisible());
    EXPECT_EQ(rowsShown(), 1);
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), QStringLiteral("Showing: 1 batches"));
    EXPECT_EQ(Control<QLabel>("lblTotalValue")->text(), QStringLiteral("Within 30 days: 40.00 worth 80.00"));
    Choose("cboReportType", QStringLiteral("Expired Stock"));
    EXPECT_EQ(rowsShown(), 1);
    EXPECT_EQ(Control<QLabel>("lblTotalValue")->text(), QStringLiteral("Expired: 100.00 worth 200.00"));
    Choose("cboReportType", QStringLiteral("Current Stock Valuation"));
    EXPECT_TRUE(Control<QTreeView>("lvReport")->isVisible());
    EXPECT_FALSE(Control<QTreeView>("tvExpiry")->isVisible());
}
