/*
 * Feeds a table of inventory screens to a shared check that a save which does not go through
 * leaves the typed text in place. The test prepares one product with stock, then describes for
 * each screen what to type, what to click and how to count saved rows. Screens that need a product
 * also get a step that picks it through the screen.
 */
#include "KeptBoxes.h"
#include "StockScreenFixture.h"

namespace {

class InventoryKeptTest : public StockScreenTest {};

} // namespace

// A save refused for a right taken away, or cut off by the server going away, leaves the
// inventory screens as typed.
TEST_F(InventoryKeptTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    const int bolt = AddProduct(QStringLiteral("BOLT"));
    // Stock on hand for the transfer line below, which moves 2 of the 10.
    AddStock(bolt, "10", "1");
    // The bolt picked with `pick`, then its line's boxes typed and the line added when `typed` are given.
    const auto boltLine = [bolt](const char* pick, QList<std::pair<const char*, QString>> typed = {}) {
        // Everything is captured by value because the step runs after boltLine has returned. The
        // pointer in pick stays valid, as the callers pass string literals.
        return [bolt, pick, typed](AdminFormTest& test) {
            // The product must be set before the click that asks for it.
            ChooseProduct(bolt);
            test.Click(pick);
            for (const auto& [box, text] : typed)
                test.Type(box, text);
            // The barcode screen only picks a product, so it passes no boxes and no line is added.
            if (!typed.isEmpty())
                test.Click("cmdAddLine");
        };
    };
    // Where a row has a code, the query looks for that code; transfers and opening batches have
    // none here, so their queries count the whole table.
    ExpectScreensKeepTyping(
        *this,
        {{"frmUnit",
          {"PRODUCT_VIEW"},
          {"PRODUCT_ADD"},
          {{"txtCode", "CRATE"}, {"txtName", "Crate of twelve"}, {"txtSymbol", "CR"}, {"txtFactor", "12"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_Unit WHERE UnitCode = 'CRATE'"},
         {"frmCategory",
          {"PRODUCT_VIEW"},
          {"PRODUCT_ADD"},
          {{"txtCode", "GARDEN"}, {"txtName", "Garden tools"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_Category WHERE CategoryCode = 'GARDEN'"},
         {"frmAdjustReason",
          {},
          {"PRODUCT_EDIT"},
          {{"txtCode", "SPILL"}, {"txtName", "Spilt in the yard"}},
          "cmdAdd",
          "SELECT COUNT(*) FROM tbl_AdjustReason WHERE ReasonCode = 'SPILL'"},
         {"frmWarehouse",
          {"WAREHOUSE_VIEW"},
          {"WAREHOUSE_MANAGE"},
          {{"txtCode", "YARD"}, {"txtName", "Back Yard"}, {"txtAddress", "Lane 4"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_Warehouse WHERE WarehouseCode = 'YARD'"},
         {"frmBarcode",
          {"BARCODE_VIEW"},
          {"BARCODE_ADD"},
          {{"txtBarcodeValue", "4006381333931"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_Barcode WHERE BarcodeValue = '4006381333931'",
          {},
          boltLine("cmdPickProduct")},
         {"frmStockTransfer",
          {},
          {"STOCK_TRANSFER"},
          {{"cboToBranch", "NORTH"}, {"txtReason", "Restock the north shop"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_StockTransfer",
          {"lvLines"},
          boltLine("cmdSelectProduct", {{"txtLineQty", "2"}})},
         {"frmOpeningStockEntry",
          {},
          {"STOCK_EDIT"},
          {{"cboBranch", "NORTH"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_OpeningStockBatch",
          {"lvLines"},
          boltLine("cmdPickProduct", {{"txtQty", "12"}, {"txtCost", "2.50"}})}});
}
