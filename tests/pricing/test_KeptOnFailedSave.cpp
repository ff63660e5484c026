#include "KeptBoxes.h"
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"

namespace {

class PricingKeptTest : public StockScreenTest {};

} // namespace

// A save refused for a right taken away, or cut off by the server going away, leaves the
// pricing screens as typed.
TEST_F(PricingKeptTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    ExpectScreensKeepTyping(
        *this,
        {{"frmPriceCode",
          {"PRODUCT_VIEW", "PRODUCT_EDIT"},
          {"PRODUCT_ADD"},
          {{"txtCode", "P-FEST"}, {"txtDescription", "Festival price"}, {"txtPrice", "1250.00"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_PriceCode WHERE Code = 'P-FEST'"},
         {"frmPriceGroup",
          {"PRODUCT_VIEW", "PRODUCT_EDIT"},
          {"QUOTATION_APPROVE"},
          {{"txtCode", "TRADE"}, {"txtName", "Trade buyers"}, {"txtDefDisc", "7.5"}, {"txtPriority", "3"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_PriceGroup WHERE GroupCode = 'TRADE'"},
         {"frmLoyaltyAdmin",
          {"PARTY_EDIT"},
          {"QUOTATION_APPROVE"},
          {{"txtTierName", "EMERALD"}, {"txtTierLevel", "9"}, {"txtMinSpend", "900000"}, {"txtMultiplier", "3"}},
          "cmdAddTier",
          "SELECT COUNT(*) FROM tbl_LoyaltyTier WHERE TierName = 'EMERALD'"}});
}

// A removal refused keeps the opened price code and what was typed over it.
TEST_F(PricingKeptTest, ARefusedRemovalKeepsTheOpenedPriceCode)
{
    Insert("INSERT INTO tbl_PriceCode (TenantID, Code, Description, Price, IsActive) VALUES (?, 'P1', 'Old', 10, 1)",
           {tenant}, "PriceCodeID");
    Grant({"PRODUCT_VIEW", "PRODUCT_EDIT"});
    ASSERT_TRUE(Open("frmPriceCode"));
    listName = "lvData";
    ClickRow(QStringLiteral("P1"), 0);
    Type("txtDescription", QStringLiteral("Festival"));
    const QString typed = TypedBoxes(form);
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Mark this price code inactive?",
                                       mdlPermission::DeniedText(mdlPermission::Right::Edit, "PRODUCT_EDIT")}));
    EXPECT_EQ(TypedBoxes(form), typed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceCode WHERE Code = 'P1' AND IsActive = 1"), 1);
}
