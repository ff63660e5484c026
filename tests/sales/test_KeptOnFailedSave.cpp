#include "KeptBoxes.h"
#include "StockScreenFixture.h"

namespace {

class SalesKeptTest : public StockScreenTest {};

} // namespace

// A rule added with its right taken away, or cut off by the server going away, leaves the
// sales rule screens as typed.
TEST_F(SalesKeptTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    ExpectScreensKeepTyping(
        *this,
        {{"frmCommissionRules",
          {"PRODUCT_EDIT"},
          {"SETTINGS_EDIT"},
          {{"txtRuleName", "Big orders"}, {"txtMinAmount", "50000"}, {"txtPercent", "2.5"}},
          "cmdAdd",
          "SELECT COUNT(*) FROM tbl_CommissionRule WHERE RuleName = 'Big orders'"},
         {"frmChargeRules",
          {},
          {"SETTINGS_EDIT"},
          {{"txtName", "Delivery"}, {"txtValue", "350"}, {"txtMinTotal", "1000"}},
          "cmdAdd",
          "SELECT COUNT(*) FROM tbl_ChargeRule WHERE ChargeName = 'Delivery'"},
         {"frmItemCharges",
          {},
          {"PRODUCT_EDIT"},
          {{"txtName", "Bag fee"}, {"txtChargeValue", "15"}},
          "cmdAdd",
          "SELECT COUNT(*) FROM tbl_ItemCharge WHERE ChargeName = 'Bag fee'"}});
}
