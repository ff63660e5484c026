/*
 * Works the screens for commission, sales policy, item charges, charge rules, item offers and
 * invoice discounts as a clerk would, and checks what ends up in the database. A test opens a
 * screen, fills its named boxes and clicks its buttons, then compares the stored row, the list and
 * the message texts; some also ask the pricing or commission code whether the rule takes effect.
 * Message texts pile up until a test clears them, so an empty or one-entry list also speaks for
 * the steps before it. Changing or deleting a rule needs it loaded first by a click on its row.
 */
#include "FakePartySearch.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "StockScreenFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlAutomaticRules.h"
#include "sales/mdlSalesCommission.h"
#include "sales/mdlSalesPolicy.h"
#include "widgets/OptionalDateEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// The tests get the rights to edit up front, so a refusal in them is about the input; those about
// permissions take the rights away again.
class SalesRuleScreenTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        listName = "lvRules";
        Grant({"SETTINGS_EDIT", "PRODUCT_EDIT", "QUOTATION_APPROVE"});
    }
    // One stored value as text; a number as stored with two decimals.
    QString Value(const char* sql) const
    {
        // The tenant is the one value bound, so a statement passed here needs exactly one
        // placeholder. Nothing picks out a rule, so the tests keep a single row in the table they
        // read this way.
        const QVariant v = ExecScalar(QString::fromLatin1(sql), {tenant});
        // A database null comes back as the word NULL, which keeps it apart from an empty text.
        // Statements that join columns with || need their own COALESCE, since one null part would
        // make the whole result null.
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    }
    // Rounds for comparison: a stored 1.2345 reads as 1.23. A check through this helper therefore
    // says nothing about the decimals beyond the second.
    QString Amount(const char* sql) const { return Currency::FromVariant(ExecScalar(QString::fromLatin1(sql), {tenant})).ToString(2); }
    int Audits(const char* table) const
    {
        // Counts the audit rows for one table, so a test can tell whether each successful write
        // was recorded and refused ones were not.
        return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = ?",
                     {tenant, QString::fromLatin1(table)});
    }
    void SetDates(const QDate& from, const QDate& to) const
    {
        // The box is unticked before the dates go in, because dates left under a ticked "No
        // expiry" are refused on saving. An empty date leaves that end of the period open.
        Control<QCheckBox>("chkNoExpiry")->setChecked(false);
        Control<OptionalDateEdit>("txtValidFrom")->SetDate(from);
        Control<OptionalDateEdit>("txtValidTo")->SetDate(to);
    }
    // Empties a date box and types text it cannot read.
    void TypeBadDate(const char* box) const
    {
        Control<QCheckBox>("chkNoExpiry")->setChecked(false);
        Control<OptionalDateEdit>(box)->SetDate({});
        // The text is put straight into the editor inside the date box, past the checks that apply
        // to typed keys. That way the unreadable text is still there when the save examines it.
        Control<OptionalDateEdit>(box)->findChild<QLineEdit*>()->setText(QStringLiteral("2025-13-45x"));
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
};

} // namespace

TEST_F(SalesRuleScreenTest, CommissionRulesFeedTheEnginesTiers)
{
    const int salesman = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'Sam')", {tenant}, "PartyID");
    ASSERT_NE(OpenMenuRow("SALES_COMM_RULES"), nullptr);
    EXPECT_EQ(form->objectName(), "frmCommissionRules");
    ExpectTidyLayout(form);
    // The second minimum is typed with a thousands comma, which the screen has to read as 5000 for
    // the tier check below to hold.
    for (const auto& [name, minAmount, rate] : {std::tuple{"Base", "0", "2"}, std::tuple{"Tier 5k", "5,000", "3"}}) {
        Type("txtRuleName", QString::fromLatin1(name));
        Type("txtMinAmount", QString::fromLatin1(minAmount));
        Type("txtPercent", QString::fromLatin1(rate));
        Click("cmdAdd");
    }
    EXPECT_EQ(msgs.texts, QStringList{});
    EXPECT_EQ(ColumnTexts(0), (QStringList{"Base", "Tier 5k"}));
    EXPECT_EQ(ColumnTexts(5), (QStringList{"0.00", "5,000.00"}));
    // A successful add empties the form and gives no message, so the next rule starts from a blank
    // name.
    EXPECT_EQ(Text("txtRuleName"), "");
    // One cent below the threshold still gives the base 2%. At exactly 5000 both rules' minimums
    // are met and the higher tier's 3% is the answer.
    EXPECT_EQ(mdlSalesCommission::FindCommissionRule(salesman, 0, {}, Q("0"), Q("4999.99")).percent.ToString(2), "2.00");
    EXPECT_EQ(mdlSalesCommission::FindCommissionRule(salesman, 0, {}, Q("0"), Q("5000")).percent.ToString(2), "3.00");
    EXPECT_EQ(Audits("tbl_CommissionRule"), 2);
}

TEST_F(SalesRuleScreenTest, CommissionRulesRefuseBadInputAndUpdateAndDeleteTheLoadedRule)
{
    ASSERT_NE(OpenMenuRow("SALES_COMM_RULES"), nullptr);
    // Each row spoils a single field, so the message can be traced to it. The last priority,
    // 3000000000, is a proper number but too large for a 32-bit integer.
    const struct {
        const char* name;
        const char* percent;
        const char* minQty;
        const char* priority;
        const char* message;
    } cases[] = {
        {" ", "5", "0", "1", "Rule name required."},
        {"R", "abc", "0", "1", "Rate must be numeric."},
        {"R", "", "0", "1", "Rate must be numeric."},
        {"R", "100.5", "0", "1", "% Rate must be from 0 to 100."},
        {"R", "5", "abc", "1", "Min Qty must be numeric."},
        {"R", "5", "-1", "1", "Min Qty must be from 0 to 99999999999999."},
        {"R", "5", "0", "3000000000", "Priority must be from -2147483648 to 2147483647."},
    };
    for (const auto& c : cases) {
        msgs.Clear();
        Type("txtRuleName", QString::fromLatin1(c.name));
        Type("txtPercent", QString::fromLatin1(c.percent));
        Type("txtMinQty", QString::fromLatin1(c.minQty));
        Type("txtPriority", QString::fromLatin1(c.priority));
        Click("cmdAdd");
        // The whole list is compared, so a second message after the first refusal would fail as
        // well.
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)}) << c.message;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CommissionRule WHERE TenantID = ?", {tenant}), 0);

    msgs.Clear();
    Click("cmdUpdate");
    Click("cmdDelete");
    // Nothing has been loaded from the list yet, and the two clicks together leave one message.
    EXPECT_EQ(msgs.texts, QStringList{"Select a rule first."});
    Type("txtRuleName", "Cat rule");
    Choose("cboScopeType", "CATEGORY");
    Type("txtCategory", "Soap");
    Type("txtPercent", "1.2345");
    // A typed priority is rounded to a whole number with halves going to the even neighbour: 2.5
    // is stored as 2 here, and 3.5 as 4 in the update below.
    Type("txtPriority", "2.5");
    Click("cmdAdd");
    EXPECT_EQ(Value("SELECT Priority FROM tbl_CommissionRule WHERE TenantID = ?"), "2");
    ClickRow("Cat rule", 0);
    // The box shows the rate with all its decimals. A value cut to two here would be written back
    // shortened by the next update.
    EXPECT_EQ(Text("txtPercent"), "1.2345");
    EXPECT_EQ(Control<QComboBox>("cboScopeType")->currentText(), "CATEGORY");
    Type("txtPriority", "3.5");
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT Priority FROM tbl_CommissionRule WHERE TenantID = ?"), "4");
    EXPECT_EQ(Amount("SELECT CommissionPercent FROM tbl_CommissionRule WHERE TenantID = ?"), "1.23");
    // The row is clicked again after the update, so that the delete has a loaded rule to work on.
    ClickRow("Cat rule", 0);
    Click("cmdDelete");
    // Deleting switches the rule off and keeps its row, although the list no longer shows it.
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_CommissionRule WHERE TenantID = ?"), "0");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    // One audit row each for the add, the update and the delete. The refused adds at the start
    // left none.
    EXPECT_EQ(Audits("tbl_CommissionRule"), 3);
}

TEST_F(SalesRuleScreenTest, WritesNeedTheirRightWhateverTheMenuRowsKey)
{
    // The screen still opens without any rights; it is the write that gets refused.
    RevokeAll();
    ASSERT_NE(OpenMenuRow("SALES_COMM_RULES"), nullptr);
    Type("txtRuleName", "R");
    Type("txtPercent", "5");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Add, "SETTINGS_EDIT")});
    // PRODUCT_EDIT is a right to edit, but not the one that commission rules ask for, so the
    // refusal must still name SETTINGS_EDIT.
    Grant({"PRODUCT_EDIT"});
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Add, "SETTINGS_EDIT")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_CommissionRule WHERE TenantID = ?", {tenant}), 0);

    ASSERT_NE(OpenMenuRow("SAL_CHARGES"), nullptr);
    EXPECT_EQ(form->objectName(), "frmChargeRules");
    Type("txtName", "Service");
    Type("txtValue", "10");
    // Charge rules on the sales menu are refused with PRODUCT_EDIT alone, while the item charge
    // added next goes through with it. Two similar screens thus depend on different rights.
    Click("cmdAdd");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ChargeRule WHERE TenantID = ?", {tenant}), 0);
    ASSERT_NE(OpenMenuRow("INV_ITEMCHARGE"), nullptr);
    Type("txtName", "Bag fee");
    Type("txtChargeValue", "1");
    Click("cmdAdd");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ItemCharge WHERE TenantID = ?", {tenant}), 1);
}

TEST_F(SalesRuleScreenTest, CommissionSetupOpensByNameWithItsDefaultRow)
{
    const int salesman = Insert("INSERT INTO tbl_Party (TenantID, PartyName) VALUES (?, 'Sam')", {tenant}, "PartyID");
    ASSERT_NE(OpenByName("frmCommissionSetup"), nullptr);
    EXPECT_EQ(form->objectName(), "frmCommissionSetup");
    ExpectTidyLayout(form);
    // Collects the first four cells of a row, so a whole entry can be compared at once and a
    // mismatch shows every cell.
    const auto row = [this](int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << List()->topLevelItem(r)->text(c);
        return cells;
    };
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    // The default row is listed before anything has been added, with a rate of 0.00.
    EXPECT_EQ(row(0), (QStringList{"(default)", "[applies to anyone without rule]", "0.00", "Yes"}));
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{"Select a row."});

    const FormRegistry::Factory previous = FakePartySearch::Register();
    FakePartySearch::chosenId = salesman;
    FakePartySearch::chosenName = QStringLiteral("Sam");
    // Ticked first so that the pick has something to undo: choosing a salesman must take the entry
    // off the default.
    Control<QCheckBox>("chkDefault")->setChecked(true);
    Click("cmdPickSalesman");
    FakePartySearch::Restore(previous);
    EXPECT_FALSE(Control<QCheckBox>("chkDefault")->isChecked());
    msgs.Clear();
    Type("txtPercent", "abc");
    // The refusal leaves the picked salesman in place, so the second attempt needs just a
    // corrected rate.
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Rate must be numeric."});
    Type("txtPercent", "12.5");
    Click("cmdAdd");
    ASSERT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(row(1), (QStringList{"Salesman", "Sam", "12.50", "Yes"}));

    ClickRow("Sam", 1);
    EXPECT_EQ(Text("txtSalesman"), "Sam");
    EXPECT_EQ(Text("txtPercent"), "12.5");
    Type("txtPercent", "7");
    Click("cmdUpdate");
    EXPECT_EQ(row(1), (QStringList{"Salesman", "Sam", "7.00", "Yes"}));
    ClickRow("Sam", 1);
    Click("cmdDelete");
    // On this screen a deleted entry stays in the list and its last column turns to No, whereas
    // the rule screens drop the row.
    EXPECT_EQ(row(1), (QStringList{"Salesman", "Sam", "7.00", "No"}));
    // The add, the update and the delete are recorded; the refused rate and the update without a
    // selection are not.
    EXPECT_EQ(Audits("tbl_CommissionConfig"), 3);
}

TEST_F(SalesRuleScreenTest, SalesPolicyFlagsReachTheGetters)
{
    ASSERT_NE(OpenMenuRow("SALES_POLICY_SETTINGS"), nullptr);
    EXPECT_EQ(form->objectName(), "frmSalesPolicySettings");
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QComboBox>("cboCommScope")->currentText(), "INVOICE");
    // One flag is set from the general pair and the opposite one from the POS pair. If two boxes
    // were wired to each other's setting, one of the four getters below would give the wrong
    // answer.
    for (const char* box : {"chkCustomerMandatory", "chkPOSSalesmanMandatory"})
        Control<QCheckBox>(box)->setChecked(true);
    Choose("cboCommScope", "LINE");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Sales policy saved."});
    EXPECT_TRUE(mdlSalesPolicy::IsCustomerMandatory());
    EXPECT_FALSE(mdlSalesPolicy::IsSalesmanMandatory());
    EXPECT_FALSE(mdlSalesPolicy::IsPOSCustomerMandatory());
    EXPECT_TRUE(mdlSalesPolicy::IsPOSSalesmanMandatory());
    EXPECT_EQ(mdlSalesPolicy::GetCommissionScope(), "LINE");
    EXPECT_EQ(Audits("tbl_SalesPolicy"), 1);

    // The rights are withdrawn while the screen stays open, so they have to be checked at the save
    // and not just when the screen is opened.
    RevokeAll();
    msgs.Clear();
    Control<QCheckBox>("chkCustomerMandatory")->setChecked(false);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Edit, "SETTINGS_EDIT")});
    // The box on screen is now unticked, but the getter still gives the stored value, since the
    // refused save wrote nothing.
    EXPECT_TRUE(mdlSalesPolicy::IsCustomerMandatory());
}

TEST_F(SalesRuleScreenTest, ItemChargeAddDefaultsDatesAndRefusals)
{
    ASSERT_NE(OpenMenuRow("INV_ITEMCHARGE"), nullptr);
    EXPECT_EQ(form->objectName(), "frmItemCharges");
    ExpectTidyLayout(form);
    Type("txtName", "Bag fee");
    Type("txtChargeValue", "1,500");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{});
    // Joins the defaults into one text. The two bars after PRODUCT show that an untouched scope
    // value is stored as an empty text; a null would read NULL there.
    EXPECT_EQ(Value("SELECT ScopeType || '|' || COALESCE(ScopeValue, 'NULL') || '|' || ChargeType || '|' || AppliesTo "
                    "|| '|' || Priority || '|' || ExemptWholesale || '|' || IsActive FROM tbl_ItemCharge WHERE TenantID = ?"),
              "PRODUCT||FIXED|BOTH|1|0|1");
    // COALESCE gives the first date that is set, so NULL here means that both ends of the period
    // are empty.
    EXPECT_EQ(Value("SELECT COALESCE(ValidFrom, ValidTo) FROM tbl_ItemCharge WHERE TenantID = ?"), "NULL");
    EXPECT_EQ(Value("SELECT CreatedBy FROM tbl_ItemCharge WHERE TenantID = ?").toInt(), user);
    EXPECT_EQ(Amount("SELECT ChargeValue FROM tbl_ItemCharge WHERE TenantID = ?"), "1500.00");
    EXPECT_EQ(ColumnTexts(4), QStringList{"1,500.00"});

    // The upper limit depends on the charge type: a percent stops at 100, so 100.01 is refused,
    // while a fixed amount may go up to 99999999999999.
    const struct {
        const char* type;
        const char* value;
        const char* message;
    } refusals[] = {
        {"FIXED", "", "Charge value must be numeric."},
        {"FIXED", "abc", "Charge value must be numeric."},
        {"FIXED", "-1", "Charge value must be from 0 to 99999999999999."},
        {"PERCENT", "100.01", "Charge value must be from 0 to 100."},
    };
    for (const auto& r : refusals) {
        msgs.Clear();
        Type("txtName", "X");
        Choose("cboChargeType", QString::fromLatin1(r.type));
        Type("txtChargeValue", QString::fromLatin1(r.value));
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(r.message)});
    }
    msgs.Clear();
    // A valid value replaces the refused 100.01, which leaves the date as the one fault. The
    // unreadable text must be reported and not taken for an empty date.
    Type("txtChargeValue", "5");
    TypeBadDate("txtValidFrom");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Valid From is not a valid date (dd/mm/yyyy)."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ItemCharge WHERE TenantID = ?", {tenant}), 1);

    msgs.Clear();
    ClickRow("Bag fee", 0);
    // Only a start is given, so the update must store it and leave the end null instead of making
    // one up.
    SetDates(QDate(2025, 1, 15), {});
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT ValidFrom FROM tbl_ItemCharge WHERE TenantID = ?").left(10), "2025-01-15");
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_ItemCharge WHERE TenantID = ?"), "NULL");
    EXPECT_EQ(ColumnTexts(6), QStringList{"2025-01-15"});
    // After the update the form is blank again, with "No expiry" ticked. Loading the dated rule by
    // a click has to untick it, as checked next.
    EXPECT_TRUE(Control<QCheckBox>("chkNoExpiry")->isChecked());
    ClickRow("Bag fee", 0);
    EXPECT_FALSE(Control<QCheckBox>("chkNoExpiry")->isChecked());
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidFrom")->Date(), QDate(2025, 1, 15));
    EXPECT_TRUE(Control<OptionalDateEdit>("txtValidTo")->IsEmpty());
    // The box holds the plain number while the list shows it as 1,500.00.
    EXPECT_EQ(Text("txtChargeValue"), "1500");
    // Saved again just as loaded, with no edit: the start date has to survive the trip through the
    // form.
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT ValidFrom FROM tbl_ItemCharge WHERE TenantID = ?").left(10), "2025-01-15");
    ClickRow("Bag fee", 0);
    Click("cmdDelete");
    // The messages were last cleared before the first update, so the question being the sole text
    // also shows that both updates ran without complaint.
    EXPECT_EQ(msgs.texts, QStringList{"Delete this charge rule?"});
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_ItemCharge WHERE TenantID = ?"), "0");
    // The add, two updates and the delete make four; the refused adds are not recorded.
    EXPECT_EQ(Audits("tbl_ItemCharge"), 4);
}

TEST_F(SalesRuleScreenTest, ChargeRuleValueKeepsThousandsAndFullPrecision)
{
    ASSERT_NE(OpenMenuRow("SAL_CHARGES"), nullptr);
    ExpectTidyLayout(form);
    Type("txtName", "Service");
    Type("txtValue", "1,500");
    Click("cmdAdd");
    EXPECT_EQ(Value("SELECT ChargeType || '|' || AppliesTo || '|' || IsAutomatic || '|' || IsActive FROM tbl_ChargeRule "
                    "WHERE TenantID = ?"),
              "FIXED|BOTH|1|1");
    EXPECT_EQ(Amount("SELECT ChargeValue FROM tbl_ChargeRule WHERE TenantID = ?"), "1500.00");
    EXPECT_EQ(ColumnTexts(2), QStringList{"1,500.00"});
    // Changed behind the screen's back, so the list still shows the old amount. The click must
    // fetch the stored row, with all four decimals, and not copy the list's cell.
    Exec("UPDATE tbl_ChargeRule SET ChargeValue = 2.3456 WHERE TenantID = ?", {tenant});
    ClickRow("Service", 0);
    EXPECT_EQ(Text("txtValue"), "2.3456");
    Control<QCheckBox>("chkAuto")->setChecked(false);
    Type("txtMinTotal", "abc");
    Click("cmdUpdate");
    // A refused update keeps the rule loaded with what was typed, so correcting the one box and
    // clicking again is enough.
    EXPECT_EQ(msgs.texts, QStringList{"Min Total must be numeric."});
    Type("txtMinTotal", "250");
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT IsAutomatic FROM tbl_ChargeRule WHERE TenantID = ?"), "0");
    // One number checks both columns: 2.3456 + 250 = 252.3456, which reads as 252.35.
    EXPECT_EQ(Amount("SELECT ChargeValue + MinInvoiceTotal FROM tbl_ChargeRule WHERE TenantID = ?"), "252.35");
    EXPECT_EQ(ColumnTexts(5), QStringList{"No"});
    ClickRow("Service", 0);
    Click("cmdDelete");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_ChargeRule WHERE TenantID = ?"), "0");
}

TEST_F(SalesRuleScreenTest, ItemOfferDefaultsCategoryPickerAndValidity)
{
    ASSERT_NE(OpenMenuRow("INV_ITEMOFFER"), nullptr);
    EXPECT_EQ(form->objectName(), "frmItemOffers");
    ExpectTidyLayout(form);
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Enter an offer name."});
    msgs.Clear();
    Type("txtName", "A");
    Type("txtDiscValue", "10");
    Click("cmdAdd");
    // With just a name and a value typed, the offer covers everything, is a percent, has priority
    // 1 and is active.
    EXPECT_EQ(Value("SELECT ScopeType || '|' || COALESCE(ScopeValue, 'NULL') || '|' || DiscountType || '|' || Priority "
                    "|| '|' || IsActive FROM tbl_ItemOffer WHERE TenantID = ?"),
              "ALL||PERCENT|1|1");
    EXPECT_EQ(Value("SELECT COALESCE(ValidFrom, ValidTo) FROM tbl_ItemOffer WHERE TenantID = ?"), "NULL");

    ClickRow("A", 0);
    Choose("cboScopeType", "CATEGORY");
    // The party search fake also stands in for the category search, since it hands back whatever
    // id and name are set. The former factory is restored after the pick.
    const FormRegistry::Factory previous =
        FormRegistry::RegisterForm(QStringLiteral("frmCategorySearch"), [] { return new FakePartySearch; });
    FakePartySearch::chosenId = 7;
    FakePartySearch::chosenName = QStringLiteral("Soaps");
    Click("cmdPickScope");
    FormRegistry::RegisterForm(QStringLiteral("frmCategorySearch"), previous);
    EXPECT_EQ(Text("txtScopeValue"), "Soaps");
    // The offer is a percent, so 101 lies just beyond the limit and the update is refused with the
    // rule still loaded.
    Type("txtDiscValue", "101");
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{"Disc value must be from 0 to 100."});
    msgs.Clear();
    Type("txtDiscValue", "12.5");
    SetDates(QDate(2025, 1, 1), QDate(2025, 12, 31));
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{});
    // The category is kept by its name; the id 7 that the picker also returned does not appear in
    // the scope value.
    EXPECT_EQ(Value("SELECT ScopeType || '|' || ScopeValue FROM tbl_ItemOffer WHERE TenantID = ?"), "CATEGORY|Soaps");
    ClickRow("A", 0);
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidTo")->Date(), QDate(2025, 12, 31));
    EXPECT_EQ(Text("txtDiscValue"), "12.5");
    Type("txtName", "A2");
    // Only the name was edited after loading, so the end date checked next must have passed
    // through the form unchanged.
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_ItemOffer WHERE TenantID = ?").left(10), "2025-12-31");
    ClickRow("A2", 0);
    TypeBadDate("txtValidTo");
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{"Valid To is not a valid date (dd/mm/yyyy)."});
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_ItemOffer WHERE TenantID = ?").left(10), "2025-12-31");
    msgs.Clear();
    // No new click on the row is needed, as the refused update left the offer loaded.
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Delete this offer?"});
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_ItemOffer WHERE TenantID = ?"), "0");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

// A PRODUCT offer keeps the product its scope value names, by code, barcode or whole name, is
// listed by the product's code and applies to it; a value that names none is refused.
TEST_F(SalesRuleScreenTest, AnOffersProductIsTypedByCodeNameOrBarcode)
{
    const int croissant = AddProduct(QStringLiteral("7000001"));
    const int bun = AddProduct(QStringLiteral("BUN"));
    // The barcode is nothing like the product's code or name, so a match on it can come only from
    // the barcode table.
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '4006381333931', 1)",
         {tenant, bun});
    AddProduct(QStringLiteral("TWIN-1"));
    Exec("UPDATE tbl_Product SET ProductName = 'Twin' WHERE TenantID = ? AND ProductCode LIKE 'TWIN-%'", {tenant});
    // A second product that ends up with the same name, so that typing "twin" fits two products
    // and cannot be settled by name.
    AddProduct(QStringLiteral("TWIN-2"));
    Exec("UPDATE tbl_Product SET ProductName = 'Twin' WHERE TenantID = ? AND ProductCode LIKE 'TWIN-%'", {tenant});
    ASSERT_NE(OpenMenuRow("INV_ITEMOFFER"), nullptr);
    // A product of 0 marks a case that must be refused with the message given; otherwise it is the
    // id that the offer must keep.
    const struct {
        const char* typed;
        int product;
        const char* refusal;
    } cases[] = {
        {"7000001", croissant, ""},
        {" 7000001 name ", croissant, ""}, // the whole name, as typed in any case
        {"4006381333931", bun, ""},
        {"7000002", 0, "No product has the code, name or barcode \"7000002\"."},
        {"twin", 0, "Several products are named \"twin\": type its code."},
        {"", 0, "Pick a product, or type its code, name or barcode."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        msgs.Clear();
        // Each case gets a name of its own, so its row can be found in the table and in the list
        // among the offers added before.
        const QString name = QStringLiteral("Offer %1").arg(++n);
        Type("txtName", name);
        Choose("cboScopeType", "PRODUCT");
        Type("txtScopeValue", QString::fromLatin1(c.typed));
        Type("txtDiscValue", "10");
        Click("cmdAdd");
        const int kept = Count("SELECT COUNT(*) FROM tbl_ItemOffer WHERE TenantID = ? AND OfferName = ?", {tenant, name});
        if (c.product == 0) {
            EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(kept, 0);
            continue;
        }
        EXPECT_EQ(msgs.texts, QStringList{});
        // Whichever way the product was typed, the id is what is stored, written as text.
        EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ScopeValue FROM tbl_ItemOffer WHERE TenantID = ? AND OfferName = ?"),
                             {tenant, name})
                      .toString(),
                  QString::number(c.product));
        ClickRow(name, 0);
        EXPECT_EQ(Text("txtScopeValue"), c.product == croissant ? "7000001" : "BUN") << "shown by its code";
        QString offer;
        // 10% of one piece at 20 is 2. The croissant has two offers by its second case, but both
        // are 10%, so the best is still 2.
        EXPECT_EQ(mdlAutomaticRules::FindBestItemOffer(c.product, Q("1"), Q("20"), &offer), Q("2"));
    }
    QStringList listed;
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        listed << List()->topLevelItem(i)->text(2);
    // Sorted because the check is about which codes are listed, not their order. The croissant
    // appears twice, for the offer typed by code and the one typed by name, and the refused cases
    // not at all.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"7000001", "7000001", "BUN"}));
}

// An end date typed on a new offer is kept (typing it unticks "No expiry"); a date left under
// "No expiry" or an end before the start is refused, nothing written.
TEST_F(SalesRuleScreenTest, AnOffersTypedEndDateIsKeptOrRefused)
{
    ASSERT_NE(OpenMenuRow("INV_ITEMOFFER"), nullptr);
    Type("txtName", "One day");
    Type("txtDiscValue", "10");
    // The date is set without touching the check box first, unlike in SetDates(), so the box has
    // to react by itself.
    Control<OptionalDateEdit>("txtValidTo")->SetDate(QDate(2026, 3, 1));
    EXPECT_FALSE(Control<QCheckBox>("chkNoExpiry")->isChecked());
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{});
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_ItemOffer WHERE TenantID = ?").left(10), "2026-03-01");

    // Three contradictions between dates and check box: a date under a ticked box, an end one day
    // before its start, and an unticked box with no date at all.
    const struct {
        QDate from, to;
        bool noExpiry;
        const char* message;
    } cases[] = {{{}, QDate(2026, 3, 1), true, "Untick \"No expiry\" to keep the dates typed, or clear them."},
                 {QDate(2026, 3, 2), QDate(2026, 3, 1), false, "Valid To is before Valid From."},
                 {{}, {}, false, "Enter a Valid From or Valid To date, or tick \"No expiry\" for a rule without dates."}};
    for (const auto& c : cases) {
        msgs.Clear();
        Type("txtName", "Another");
        Control<OptionalDateEdit>("txtValidFrom")->SetDate(c.from);
        Control<OptionalDateEdit>("txtValidTo")->SetDate(c.to);
        // Set after the dates on purpose: filling in a date unticks the box, which would undo the
        // first case's tick if the order were reversed.
        Control<QCheckBox>("chkNoExpiry")->setChecked(c.noExpiry);
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ItemOffer WHERE TenantID = ?", {tenant}), 1);
}

TEST_F(SalesRuleScreenTest, InvoiceDiscountRulesRoundWholeNumbersAndKeepDates)
{
    ASSERT_NE(OpenMenuRow("SAL_INVDISC"), nullptr);
    EXPECT_EQ(form->objectName(), "frmInvoiceDiscountRules");
    ExpectTidyLayout(form);
    Type("txtName", "Big basket");
    Type("txtDiscValue", "5");
    // As with priorities, halves go to the even number: 2.5 items become 2, and the 3.5 typed
    // later becomes 4.
    Type("txtMinItems", "2.5");
    SetDates({}, QDate(2025, 12, 31));
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{});
    EXPECT_EQ(Value("SELECT MinItems || '|' || DiscountType || '|' || AppliesTo || '|' || Priority FROM "
                    "tbl_InvoiceDiscountRule WHERE TenantID = ?"),
              "2|PERCENT|BOTH|1");
    EXPECT_EQ(Value("SELECT ValidFrom FROM tbl_InvoiceDiscountRule WHERE TenantID = ?"), "NULL");
    // The rule has an end but no start, and that one date is enough for loading to untick "No
    // expiry".
    ClickRow("Big basket", 0);
    EXPECT_FALSE(Control<QCheckBox>("chkNoExpiry")->isChecked());
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidTo")->Date(), QDate(2025, 12, 31));
    Type("txtMinItems", "3.5");
    Click("cmdUpdate");
    EXPECT_EQ(Value("SELECT MinItems FROM tbl_InvoiceDiscountRule WHERE TenantID = ?"), "4");
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_InvoiceDiscountRule WHERE TenantID = ?").left(10), "2025-12-31");
    EXPECT_EQ(ColumnTexts(2), QStringList{"4"});
    Type("txtName", " ");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{"Enter a name."});
    msgs.Clear();
    Click("cmdDelete");
    // The update released the rule, so after the refused add there is nothing loaded to delete.
    EXPECT_EQ(msgs.texts, QStringList{"Select a rule first."});
    ClickRow("Big basket", 0);
    // Answers the coming question with No, after which the rule must still be active. The next
    // click deletes it without selecting it again, because declining keeps it loaded.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_InvoiceDiscountRule WHERE TenantID = ?"), "1");
    Click("cmdDelete");
    EXPECT_EQ(Value("SELECT IsActive FROM tbl_InvoiceDiscountRule WHERE TenantID = ?"), "0");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

// A clerk types the day first, the year in full or in two digits, and leaves each box by Tab.
TEST_F(SalesRuleScreenTest, AnOffersDatesTypedAsAClerkTypesThemAreKept)
{
    ASSERT_NE(OpenMenuRow("INV_ITEMOFFER"), nullptr);
    Type("txtName", "New year");
    Type("txtDiscValue", "25");
    // Keys are sent one at a time and each box is left by Tab, so the date box itself does the
    // parsing. The year 26 has to become 2026 and must show in full afterwards.
    for (const auto& [box, typed] : {std::pair{"txtValidFrom", "01/01/2027"}, std::pair{"txtValidTo", "16/12/26"}}) {
        auto* edit = Control<OptionalDateEdit>(box);
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidFrom")->Date(), QDate(2027, 1, 1));
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidTo")->Date(), QDate(2026, 12, 16));
    EXPECT_EQ(Control<OptionalDateEdit>("txtValidTo")->text(), "16/12/2026");
    EXPECT_FALSE(Control<QCheckBox>("chkNoExpiry")->isChecked());
    Click("cmdAdd");
    // The dates are both readable, but the period runs from 1 January 2027 back to 16 December
    // 2026, so nothing is saved.
    EXPECT_EQ(msgs.texts, QStringList{"Valid To is before Valid From."});
    auto* to = Control<OptionalDateEdit>("txtValidTo");
    to->setFocus();
    // Typed into a box that already holds a date; the new entry must replace the old one and not
    // mix with its digits.
    QTest::keyClicks(to, QStringLiteral("01/01/2027"));
    QTest::keyClick(to, Qt::Key_Tab);
    msgs.Clear();
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{});
    // Start and end are now the same day, which is accepted as a period of one day; only an end
    // before the start is refused.
    EXPECT_EQ(Value("SELECT ValidFrom FROM tbl_ItemOffer WHERE TenantID = ?").left(10), "2027-01-01");
    EXPECT_EQ(Value("SELECT ValidTo FROM tbl_ItemOffer WHERE TenantID = ?").left(10), "2027-01-01");
}

TEST_F(SalesRuleScreenTest, AValidityDateTypedYearFirstIsTakenWholeAndAnImpossibleOneRefused)
{
    ASSERT_NE(OpenMenuRow("INV_ITEMCHARGE"), nullptr);
    Control<QCheckBox>("chkNoExpiry")->setChecked(false);
    auto* from = Control<OptionalDateEdit>("txtValidFrom");
    // Emptied first, so that the check after the impossible date can tell a rejected entry from a
    // date that was already there.
    from->SetDate({});
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("2026-02-31"));
    EXPECT_TRUE(from->IsEmpty()) << "never moved to 2026-02-03";
    // When no tooltip is on screen the comparison gets an empty text and fails, so the clerk must
    // actually be shown the reason.
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), QStringLiteral("2026-02-31 is no date"));
    // The cursor goes back to the start, so the corrected date is typed from the beginning of the
    // box.
    QTest::keyClick(from, Qt::Key_Home);
    QTest::keyClicks(from, QStringLiteral("2026-02-28"));
    // Read without leaving the box: a complete date typed year first counts as soon as its last
    // digit is in.
    EXPECT_EQ(from->Date(), QDate(2026, 2, 28));
    Type("txtName", "Bag fee");
    Type("txtChargeValue", "5");
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{});
    EXPECT_EQ(Value("SELECT ValidFrom FROM tbl_ItemCharge WHERE TenantID = ?").left(10), "2026-02-28");
}
