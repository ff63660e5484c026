/*
 * Opens each inventory screen through its menu row and checks that the right stored with the row
 * is the one that admits. Every row is tried twice, first with no rights and then with its key
 * alone, so both a missing check and a check of another right show up.
 */
#include "StockScreenFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"

namespace {

class StockMenuRowsTest : public StockScreenTest {};

} // namespace

TEST_F(StockMenuRowsTest, EachScreenOpensFromItsRowAndAdmitsWithTheRowsKey)
{
    const struct {
        const char* menuKey;
        const char* form;
        const char* key;
    } rows[] = {
        {"INV_STOCK", "frmStock", "STOCK_VIEW"},
        {"INV_STOCK_ADJUST", "frmStockAdjust", "STOCK_ADJUST"},
        {"INV_PRODUCT_LEDGER", "frmProductLedger", "STOCKLEVEL_REPORT"},
        {"INV_OPENING_STOCK", "frmOpeningStockEntry", "STOCK_EDIT"},
        {"INV_ADJUST_REASON", "frmAdjustReason", "PRODUCT_EDIT"},
        {"INV_STOCK_AGING", "frmStockAging", "STOCKLEVEL_REPORT"},
        {"INV_REORDER_ALERTS", "frmReorderAlerts", "STOCKLEVEL_REPORT"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?"),
                             {QString::fromLatin1(r.menuKey)})
                      .toString(),
                  QString::fromLatin1(r.key));
        // Some rows share a key, so without this the grant of an earlier row would open a later
        // one before its refusal was tested.
        RevokeAll();
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(r.menuKey), nullptr) << r.menuKey;
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
        Grant({QString::fromLatin1(r.key)});
        // The key just granted must be enough by itself, with no second right needed.
        QWidget* opened = OpenMenuRow(r.menuKey);
        ASSERT_NE(opened, nullptr) << r.menuKey;
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(r.form));
    }
}

TEST_F(StockMenuRowsTest, StockEditIsInTheInventoryCatalogueForWhoCouldAdjust)
{
    // The right must belong to the INVENTORY module.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ModuleKey FROM tbl_ActionKey WHERE ActionKey = 'STOCK_EDIT'")).toString(),
              "INVENTORY");
}
