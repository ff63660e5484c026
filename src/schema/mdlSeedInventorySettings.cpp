/*
 * Holds the default settings of stock, sales, purchasing and the point of sale as one fixed table.
 * The table is private to this source, and the single public function hands it whole to the shared
 * definition seeder and returns that seeder's result. Nothing is computed here, so a new setting
 * is a new row.
 */
#include "mdlSeedInventorySettings.h"
#include "mdlSeedSettingDefs.h"

namespace mdlSeedInventorySettings {

namespace {

// SortOrder is the position in this list, whether or not earlier rows exist already.
// Check boxes default to "1" on, "0" off.
const mdlSeedSettingDefs::Definition kDefinitions[] = {
    {"INV_LOW_STOCK_PERCENT", "Low Stock Warning %", "INVENTORY", "NUMBER", "", "20"},
    {"INV_AUTO_CREATE_PO", "Auto-Create PO at Reorder", "INVENTORY", "CHECKBOX", "", "0"},
    {"INV_VALUATION_METHOD", "Stock Valuation Method", "INVENTORY", "COMBO", "FIFO|LIFO|WEIGHTED_AVG", "FIFO"},
    {"INV_EXPIRY_WARNING_DAYS", "Expiry Warning Days", "INVENTORY", "NUMBER", "", "30"},
    {"SALES_APPROVAL_LIMIT", "Sales Order Approval Limit", "SALES", "NUMBER", "", "50000"},
    {"SALES_PAYMENT_TERMS", "Default Payment Terms", "SALES", "TEXT", "", "Net 30"},
    {"SALES_CREDITNOTE_DAYS", "Credit Note Validity Days", "SALES", "NUMBER", "", "365"},
    {"SALES_OVERDUE_DAYS", "Overdue Alert Days", "SALES", "NUMBER", "", "5"},
    {"PURCH_APPROVAL_LIMIT", "PO Approval Limit", "PURCHASE", "NUMBER", "", "100000"},
    {"PURCH_PAYMENT_TERMS", "Default Payment Terms", "PURCHASE", "TEXT", "", "Net 45"},
    {"PURCH_QC_REQUIRED", "Require QC Approval", "PURCHASE", "CHECKBOX", "", "1"},
    {"PURCH_THREE_WAY_MATCH", "Require 3-Way Match", "PURCHASE", "CHECKBOX", "", "1"},
    {"POS_OFFLINE_TIMEOUT", "Offline Mode Timeout (sec)", "POS", "NUMBER", "", "3600"},
    {"POS_LARGE_TXN_AMOUNT", "Large Transaction Alert", "POS", "NUMBER", "", "100000"},
    {"POS_AUTO_PRINT_RECEIPT", "Auto-Print Receipt", "POS", "CHECKBOX", "", "1"},
    {"POS_CASH_DRAWER", "Enable Cash Drawer", "POS", "CHECKBOX", "", "1"},
    {"POS_BARCODE_SCANNER", "Enable Barcode Scanner", "POS", "CHECKBOX", "", "1"},
    {"POS_CARD_TERMINAL", "Enable Card Terminal", "POS", "CHECKBOX", "", "1"},
    {"POS_DEFAULT_TAX_RATE", "Default Tax Rate %", "POS", "NUMBER", "", "18"},
    // The drawer's bookkeeping: heads named as in the chart of accounts.
    {"POS_EXPENSE_ACCOUNT", "Drawer Expenses Head (petty cash paid out of the till)", "POS", "ACCOUNT", "",
     "Petty Cash Expenses"},
    {"POS_SAFE_ACCOUNT", "Safe Head for Cash Drops and Pay-ins (blank: kept in Cash in Hand)", "POS", "ACCOUNT", "", ""},
    {"POS_EXPENSE_APPROVAL_LIMIT", "Drawer Expense Above This Needs a Manager", "POS", "NUMBER", "", "100"},
    {"POS_OVER_SHORT_ACCOUNT", "Cash Over/Short Head (counted cash against expected)", "POS", "ACCOUNT", "",
     "Cash Over/Short"},
};

} // namespace

// A row reads key, label, area, input type, choices, default. INV_VALUATION_METHOD, for example,
// is a COMBO whose choices are split by a bar and whose default, FIFO, is one of them. Defaults
// are text even for numbers: the low stock percentage is "20".
bool SeedV523SettingDefinitions()
{
    // Because SortOrder follows the position, a row put in the middle shifts the number of those
    // after it, while one added at the end leaves the others as they were.
    return mdlSeedSettingDefs::InsertDefinitions(kDefinitions);
}

} // namespace mdlSeedInventorySettings
