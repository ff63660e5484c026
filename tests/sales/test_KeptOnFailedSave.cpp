/*
 * Describes four sales screens as data and hands them to one shared check, each with the rights
 * involved, the values to type, the button that saves and a query counting what was stored. A fake
 * party search stands in for the customer picker while the check runs.
 */
#include "FakePartySearch.h"
#include "KeptBoxes.h"
#include "StockScreenFixture.h"

namespace {

class SalesKeptTest : public StockScreenTest {};

} // namespace

// A rule added or a credit note issued with its right taken away, or cut off by the server
// going away, leaves the sales screens as typed.
TEST_F(SalesKeptTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    const FormRegistry::Factory previousParty = FakePartySearch::Register();
    FakePartySearch::chosenId = AddParty(QStringLiteral("ACME TRADERS"), 0);
    FakePartySearch::chosenName = QStringLiteral("ACME TRADERS");
    // The first three entries are positional and follow the order of the fields named in the last
    // one: form, rights, saveRights, typed, save, savedCount.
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
          "SELECT COUNT(*) FROM tbl_ItemCharge WHERE ChargeName = 'Bag fee'"},
         {.form = "frmCreditNoteEntry",
          .rights = {"SALESINVOICE_EDIT"},
          .saveRights = {"CREDITNOTE_ADD", "CREDITNOTE_APPROVE"},
          .typed = {{"txtGoodwillAmount", "250.00"}, {"txtReason", "Late delivery"}},
          .save = "cmdIssue",
          .savedCount = "SELECT COUNT(*) FROM tbl_CreditNote",
          .prepare = [](AdminFormTest& test) {
              test.Click("optGoodwill");
              // The picker is answered by FakePartySearch, so its chosen id and name must be set
              // before this click.
              test.Click("cmdPickCustomer");
          },
          .asked = {"Issue goodwill credit memo of 250.00?"}}});
    // Puts back the factory that Register returned, so that later tests do not get the fake
    // search.
    FakePartySearch::Restore(previousParty);
}
