/*
 * Runs the permanent deletion of a tenant, and of a single party login, against a database holding
 * two tenants filled alike. The fixture fills both, signs in the system administrator and offers
 * row counts, so a test can compare what the deleted tenant lost with what its neighbour kept. The
 * first tests call mdlTenantDelete directly; the later ones reach it through the confirmation
 * dialog and the tenant form. Dialog and tests exchange the target id and the outcome through the
 * state that FormRegistry keeps under the dialog's name.
 */
#include "TenantFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "tenant/mdlTenantDelete.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every table the deletion clears that FillTenantData writes to.
const char* const kFilled[] = {
    "tbl_Branch",
    "tbl_Role",
    "tbl_User",
    "tbl_Party",
    "tbl_PartyUser",
    "tbl_Receipt",
    "tbl_Payment",
    "tbl_Ledger",
    "tbl_Voucher",
    "tbl_VoucherDetail",
    "tbl_Cheque",
    "tbl_PeriodLock",
    "tbl_FiscalYear",
    "tbl_FixedAsset",
    "tbl_DepreciationSchedule",
    "tbl_RecurringJournal",
    "tbl_FXRate",
    "tbl_Budget",
    "tbl_BudgetLine",
    "tbl_ProfitPartner",
    "tbl_ProfitDistribution",
    "tbl_PartyRequest",
    "tbl_AuditLog",
    "tbl_SystemSettings",
    "tbl_CustomField",
    "tbl_CustomFieldDef",
    "tbl_CustomFieldValue",
    "tbl_ActionPermission",
    "tbl_Currency",
    "tbl_PaymentMethod",
    "tbl_Airline",
    "tbl_City",
    "tbl_Airport",
    "tbl_Product",
    "tbl_Stock",
    "tbl_StockLedger",
    "tbl_Barcode",
    "tbl_Category",
    "tbl_SubCategory",
    "tbl_Unit",
    "tbl_Batch",
    "tbl_StockBatchBalance",
    "tbl_BatchMovement",
    "tbl_ProductUOM",
    "tbl_AdjustReason",
    "tbl_OpeningStockBatch",
    "tbl_Warehouse",
    "tbl_StockTransfer",
    "tbl_StockTake",
    "tbl_StockReservation",
    "tbl_LandedCost",
    "tbl_PriceChangeHistory",
    "tbl_ProductVariant",
    "tbl_CustomerPricing",
    "tbl_QuantityBreak",
    "tbl_PriceGroup",
    "tbl_PriceGroupRule",
    "tbl_ReorderSuggestion",
    "tbl_Serial",
    "tbl_PriceCode",
    "tbl_ProductSubstitute",
    "tbl_ProductFreeIssue",
    "tbl_GlobalPolicy",
    "tbl_ProductPolicy",
    "tbl_PolicyOverride",
    "tbl_ChargeRule",
    "tbl_InvoiceDiscountRule",
    "tbl_ItemOffer",
    "tbl_ItemCharge",
    "tbl_CommissionRule",
    "tbl_SalesPolicy",
    "tbl_CommissionConfig",
    "tbl_LoyaltyTransaction",
    "tbl_LoyaltyTier",
    "tbl_LoyaltyConfig",
    "tbl_TicketInvoice",
    "tbl_TicketItem",
    "tbl_TicketTaxBreakdown",
    "tbl_TicketSettlement",
    "tbl_TicketADM",
    "tbl_SupplierTicketPayment",
    "tbl_SupplierTicketPaymentItem",
    "tbl_CreditNote",
    "tbl_CreditNoteUsage",
    "tbl_TicketReceiptApply",
    "tbl_Commission",
    "tbl_SalesInvoice",
    "tbl_PurchaseOrder",
    "tbl_GoodsReceiptNote",
    "tbl_SupplierInvoice",
    "tbl_PurchaseReturn",
    "tbl_Tenant",
};

// Holds two filled tenants: victim is the one to delete, and tenant, from the base fixture, shows
// whether a delete reached too far.
class TenantDeleteTest : public TenantTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below use the tenant id and the
        // database it provides.
        TenantTest::SetUp();
        victim = AddTenantRow(QStringLiteral("GONE1"), QStringLiteral("GONE TRADING"));
        FillTenantData(victim);
        FillTenantData(tenant); // a neighbour that must stay whole
        // Signed in last, since the deletion answers only the system administrator. A test that
        // needs another user signs in again itself.
        SignInSuper();
    }
    // Adds up the tenant's rows over all of kFilled, its own tbl_Tenant row included, so 0 means
    // the tenant itself is gone too. A table that the deletion clears and FillTenantData fills
    // must be in kFilled or in ChildRows, or the total checked in the first test no longer adds
    // up.
    int Remaining(int tenantId) const
    {
        int rows = 0;
        for (const char* table : kFilled)
            rows += TenantRows(table, tenantId);
        return rows;
    }
    // These detail tables are counted whole, without a tenant filter, so the result covers both
    // tenants. Take it before and after a deletion and use the difference.
    int ChildRows() const
    {
        return Count("SELECT COUNT(*) FROM tbl_ReceiptDetail")
            + Count("SELECT COUNT(*) FROM tbl_ReceiptDetailAttribute") + Count("SELECT COUNT(*) FROM tbl_PaymentDetail")
            + Count("SELECT COUNT(*) FROM tbl_PaymentDetailAttribute") + Count("SELECT COUNT(*) FROM tbl_UserBranch")
            + Count("SELECT COUNT(*) FROM tbl_PartyRequestNote") + Count("SELECT COUNT(*) FROM tbl_RecurringJournalDetail")
            + Count("SELECT COUNT(*) FROM tbl_ProfitDistributionDetail")
            + Count("SELECT COUNT(*) FROM tbl_OpeningStockLine") + Count("SELECT COUNT(*) FROM tbl_SalesInvoiceLine")
            + Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine") + Count("SELECT COUNT(*) FROM tbl_GoodsReceiptNoteLine")
            + Count("SELECT COUNT(*) FROM tbl_StockTransferLine") + Count("SELECT COUNT(*) FROM tbl_StockTakeLine")
            + Count("SELECT COUNT(*) FROM tbl_SupplierInvoiceLine") + Count("SELECT COUNT(*) FROM tbl_PurchaseReturnLine");
    }
    // The target id goes into the dialog's state before the form opens, as that is how the dialog
    // learns which tenant it is for.
    QWidget* OpenFor(int tenantId)
    {
        FormRegistry::State(QStringLiteral("frmDeleteTenantConfirm"))
            .insert(QStringLiteral("TargetTenantID"), tenantId);
        return Open("frmDeleteTenantConfirm");
    }
    // A key that was not set gives an invalid QVariant, which reads as false, so this also works
    // before the dialog has stored an outcome.
    static bool Confirmed()
    {
        return FormRegistry::State(QStringLiteral("frmDeleteTenantConfirm"))
            .value(QStringLiteral("DeleteConfirmed"))
            .toBool();
    }
    int victim = 0;
};

} // namespace

TEST_F(TenantDeleteTest, RemovesEveryRowOfTheTenantAndNothingElse)
{
    const int neighbour = Remaining(tenant);
    const int own = Remaining(victim);
    const int children = ChildRows();
    // Settings under TenantID 0 belong to neither tenant and must outlive the deletion. The
    // assertion below makes sure there are some, as comparing 0 with 0 would prove nothing.
    const int globals = Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = 0");
    ASSERT_GT(globals, 0);
    QString error;
    int rows = 0;
    QList<int> progress;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(victim, &error, &rows, [&](int p) { progress << p; }))
        << error.toStdString();
    EXPECT_EQ(Remaining(victim), 0);
    const int childrenLeft = ChildRows();
    EXPECT_EQ(childrenLeft, 16); // the neighbour's one of each
    EXPECT_EQ(Remaining(tenant), neighbour);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SystemSettings WHERE TenantID = 0"), globals);
    // The reported total must equal the victim's own rows plus its share of the detail rows. With
    // 32 detail rows before and 16 after, that is own + 16.
    EXPECT_EQ(rows, own + children - childrenLeft);
    EXPECT_EQ(progress.last(), 100);

    // The system audit log is read after the deletion, so its entries for the tenant must survive
    // it. Ordering by LogID puts the start entry first and the completion entry second.
    auto log = OpenRS(
        "SELECT ActionType, Description, AffectedRows FROM tbl_SystemAuditLog WHERE TargetID = ? ORDER BY LogID",
        {victim});
    ASSERT_EQ(log->RecordCount(), 2);
    EXPECT_EQ(log->Text("Description"), "Permanent delete initiated for tenant: GONE TRADING (GONE1)");
    log->MoveNext();
    EXPECT_EQ(log->Text("ActionType"), "DELETE_TENANT_COMPLETE");
    EXPECT_EQ(log->Text("Description"),
              QStringLiteral("Permanent delete completed for tenant: GONE TRADING (GONE1). Total rows deleted: %1")
                  .arg(rows));
    EXPECT_EQ(log->Int("AffectedRows"), rows);
}

TEST_F(TenantDeleteTest, AFailureKeepsEverythingAndIsRecorded)
{
    const int before = Remaining(victim);
    QString error;
    int rows = 0;
    // Statements 1 and 2 read the tenant and write the start entry; then the purge runs.
    for (const int failAt : {3, 12, 13}) {
        // Makes the given statement fail: 3 breaks the purge at its start, 12 and 13 when it is
        // already under way, so the later two show that deletes already made are undone.
        gConn.FailNthStatement(failAt);
        EXPECT_FALSE(mdlTenantDelete::DeleteTenantPermanently(victim, &error, &rows)) << failAt;
        // Switched off before the checks, because Remaining runs queries of its own.
        gConn.FailNthStatement(0);
        EXPECT_TRUE(error.startsWith(QLatin1String("Delete failed: "))) << error.toStdString();
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(Remaining(victim), before) << failAt;
    }
    // One entry for each of the three failed runs. The entry stays although the deletes are
    // undone, and it reports 0 affected rows for the same reason.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tbl_SystemAuditLog WHERE TargetID = ? AND ActionType = 'DELETE_TENANT_FAILED' "
              "AND AffectedRows = 0 AND Description LIKE 'Delete failed at 0 rows: Delete failed: %'",
              {victim}),
        3);

    // An id of 0 is refused as invalid, while 987654 is well formed but matches no tenant, so each
    // gets its own message.
    const struct {
        int id;
        const char* error;
    } refused[] = {{0, "Invalid tenant ID"}, {987654, "Tenant not found"}};
    for (const auto& r : refused) {
        EXPECT_FALSE(mdlTenantDelete::DeleteTenantPermanently(r.id, &error, &rows));
        EXPECT_EQ(error, r.error);
    }
    SignInTenant();
    EXPECT_FALSE(mdlTenantDelete::DeleteTenantPermanently(victim, &error, &rows));
    EXPECT_EQ(error, "Delete Permission Denied: only the system administrator changes this.");
    EXPECT_EQ(Remaining(victim), before);
}

TEST_F(TenantDeleteTest, WhoATenantIsAndWhatItHoldsAnswerOnlyTheSystemAdministrator)
{
    // The administrator must get answers first; otherwise the empty results below could simply
    // mean there was nothing to find.
    ASSERT_TRUE(mdlTenantDelete::LoadTenantInfo(victim));
    ASSERT_FALSE(mdlTenantDelete::ImpactPreview(victim).isEmpty());
    // Runs once as a tenant user and once with nobody signed in. The std::function wrappers give
    // the lambda and the plain function one common type, which the braced list needs.
    for (const auto& signIn : {std::function<void()>([this] { SignInTenant(); }), std::function<void()>(ClearSession)}) {
        signIn();
        EXPECT_FALSE(mdlTenantDelete::LoadTenantInfo(victim));
        EXPECT_TRUE(mdlTenantDelete::ImpactPreview(victim).isEmpty());
    }
}

TEST_F(TenantDeleteTest, TheDialogAsksForTheTickTheCodeAndAFinalYes)
{
    Exec("UPDATE tbl_Tenant SET OwnerName = 'MARY', Email = NULL WHERE TenantID = ?", {victim});
    ASSERT_TRUE(OpenFor(victim));
    EXPECT_FALSE(Confirmed());
    EXPECT_EQ(Control<QLabel>("lblTenantInfo")->text(),
              "Tenant Code:  GONE1\r\nCompany Name: GONE TRADING\r\nOwner:        MARY\r\nEmail:        (not set)\r\n"
              "Phone:        (not set)\r\nStatus:       ACTIVE");
    EXPECT_EQ(
        Control<QLabel>("lblImpactCount")->text(),
        "Users:                1\r\nBranches:             1\r\nParties:              1\r\nParty Logins:         1\r\n"
        "Receipts:             1\r\nPayments:             1\r\nLedger Entries:       1\r\nAudit Log Entries:    1");

    const auto status = [this] { return Control<QLabel>("lblStatus")->text(); };
    // Both the code and the tick are wrong here, and the message is about the tick, so the tick is
    // checked first.
    Type("txtConfirmCode", QStringLiteral("WRONG"));
    Click("cmdDelete");
    EXPECT_EQ(status(), "Please tick the 'I understand' checkbox");
    Control<QCheckBox>("chkUnderstand")->setChecked(true);
    Click("cmdDelete");
    EXPECT_EQ(status(), "Tenant code does not match. Type 'GONE1' to confirm.");
    // Spaces around the code and its letter case do not count: "  gone1 " passes for GONE1. Typing
    // also clears the old message.
    Type("txtConfirmCode", QStringLiteral("  gone1 "));
    EXPECT_EQ(status(), "");
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(status(), "Deletion cancelled");
    EXPECT_TRUE(msgs.texts.last().startsWith(QLatin1String("FINAL WARNING:\r\n\r\nYou are about to PERMANENTLY DELETE "
                                                           "tenant:\r\n  GONE TRADING (GONE1)\r\n")));
    EXPECT_EQ(msgs.requests.last().title, "FINAL CONFIRMATION");
    EXPECT_EQ(TenantRows("tbl_Tenant", victim), 1);

    // Clears the recorded messages and leaves no answer queued; the final question then counts as
    // accepted. The tick and the code are still in place from before.
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_TRUE(Confirmed());
    EXPECT_TRUE(
        msgs.texts.last().startsWith(QLatin1String("Tenant deleted successfully.\r\n\r\nTotal rows removed: ")));
    EXPECT_EQ(msgs.requests.last().title, "Deletion Complete");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TenantRows("tbl_Tenant", victim), 0);
}

TEST_F(TenantDeleteTest, TheDialogRefusesAMissingTenant)
{
    // An unknown id still opens the dialog, with zero counts and the delete button disabled,
    // whereas the id 0 used below makes it close itself.
    ASSERT_TRUE(OpenFor(987654));
    EXPECT_EQ(Control<QLabel>("lblTenantInfo")->text(), "Tenant not found!");
    EXPECT_FALSE(Control<QPushButton>("cmdDelete")->isEnabled());
    EXPECT_TRUE(Control<QLabel>("lblImpactCount")->text().startsWith(QLatin1String("Users:                0\r\n")));

    msgs.Clear();
    FormRegistry::State(QStringLiteral("frmDeleteTenantConfirm")).insert(QStringLiteral("TargetTenantID"), 0);
    // Created through the registry instead of Open, so the test owns the form and deletes it at
    // the end.
    QWidget* refused = FormRegistry::CreateForm(QStringLiteral("frmDeleteTenantConfirm"));
    refused->show();
    EXPECT_EQ(msgs.texts, QStringList{"Invalid tenant ID"});
    // The message is there once show() returns, but the form is checked for being closed only
    // after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(refused->isVisible());
    EXPECT_FALSE(Confirmed());
    delete refused;
}

TEST_F(TenantDeleteTest, TheTenantFormOpensTheDialogAndReloadsAfterADeletion)
{
    ASSERT_TRUE(Open("frmTenant"));
    ClickRow(QStringLiteral("GONE1"), 2);
    // The first function opens the dialog and the second works in it while it is modal. No answer
    // is queued, so the final question is accepted.
    WhileModal([this] { Click("cmdPermDelete"); },
               [](QWidget* dialog) {
                   dialog->findChild<QCheckBox*>(QStringLiteral("chkUnderstand"))->setChecked(true);
                   dialog->findChild<QLineEdit*>(QStringLiteral("txtConfirmCode"))->setText(QStringLiteral("GONE1"));
                   dialog->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
               });
    EXPECT_FALSE(Row(QStringLiteral("GONE1"), 2));
    EXPECT_EQ(Control<QLineEdit>("txtTenantCode")->text(), "");
}

TEST_F(TenantDeleteTest, APartyLoginGoesAndItsPartyStays)
{
    SignInTenant();
    // With the right granted, the refusals below come from the ids and not from a missing
    // permission.
    Grant({"PARTYUSER_MANAGE"});
    const int party = AddParty(QStringLiteral("KEEP ME"), tenant);
    const int login = AddPartyUser(QStringLiteral("keeper"), party, tenant);
    // A login of the other tenant is reported as not found, just like one that does not exist.
    const int foreign = ExecScalar("SELECT PartyUserID FROM tbl_PartyUser WHERE TenantID = ?", {victim}).toInt();
    QString error;
    EXPECT_FALSE(mdlTenantDelete::DeletePartyLogin(foreign, &error));
    EXPECT_EQ(error, "Party user not found");
    EXPECT_FALSE(mdlTenantDelete::DeletePartyLogin(0, &error));
    EXPECT_EQ(error, "Invalid party user ID");
    EXPECT_TRUE(mdlTenantDelete::DeletePartyLogin(login, &error)) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyUser WHERE PartyUserID = ?", {login}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party WHERE PartyID = ?", {party}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'DELETE' AND Description = ?",
                    {tenant,
                     QStringLiteral("Party user login permanently deleted: keeper (PartyID=%1 kept intact)")
                         .arg(party)}),
              1);
}
