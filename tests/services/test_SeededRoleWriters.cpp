/*
 * Tries a table of writers, from portal logins to stock transfers, as every role in kRoles and
 * checks that exactly the roles named for a writer succeed. The fixture signs up a tenant and
 * gives it the customer, product, stock and users the writers work with; the tests then change
 * user with SignInAs, which clears the session first. A text of counts and sums, taken before and
 * after a refused call, shows that the call moved nothing it watches. Two more tests check the
 * permission keys some roles hold and the screens their menus open.
 */
#include "admin/mdlPartyUser.h"
#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "admin/mdlUser.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlProductMaster.h"
#include "inventory/mdlStockAdjustEntry.h"
#include "ledger/mdlParty.h"
#include "portal/mdlPartyAuth.h"
#include "pricing/mdlLoyalty.h"
#include "pricing/mdlCustomerPriceGroup.h"
#include "pricing/mdlLoyaltyAdmin.h"
#include "pricing/mdlLoyaltyBalance.h"
#include "pricing/mdlFreeIssueRules.h"
#include "pricing/mdlProductLoyalty.h"
#include "pricing/mdlProductPricing.h"
#include "sales/mdlItemOfferAdmin.h"
#include "sales/mdlSalesCreditNote.h"
#include "services/mdlCustomField.h"
#include "services/mdlPermission.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlSignup.h"
#include <QHash>
#include <QSet>
#include <functional>

// A tenant made by sign-up; its owner makes one user of each seeded role through the user
// service, and each signs in as the program signs in and calls the services its screens call.
namespace {

const QString kPassword = QStringLiteral("Role#Table1");
// These must be the role names that sign-up stores, because SetUp finds each RoleID by name and
// stops at the first one missing.
const QStringList kRoles = {"Administrator",  "Manager",           "Accountant",     "Accounts User",
                            "Cashier",        "Sales User",        "Inventory User", "Ticketing Manager",
                            "Ticketing User", "VC Manager",        "VC User"};

// Keeps the ids of the rows the writers need. The ids and PriceGroup are public because the
// lambdas in kWriters are not members and reach them through a reference.
class SeededRoleWritersTest : public MenuWalk::Test {
protected:
    void SetUp() override
    {
        MenuWalk::Test::SetUp();
        tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Role Table Traders"));
        ASSERT_GT(tenant, 0);
        // Sign-up leaves the new tenant's administrator signed in, so the global branch is the
        // tenant's own by now.
        branch = gBranchID;
        // The stock transfer needs a second branch to send to.
        otherBranch = Insert("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) "
                             "VALUES (?, 'SECOND STORE', 1)",
                             {tenant}, "BranchID");
        customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive, LoyaltyPoints) "
                          "VALUES (?, 'ACME', 1, 1, 0)",
                          {tenant}, "PartyID");
        product = Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, SalesPrice, PurchasePrice, "
                         "IsActive) VALUES (?, 'LAMP', 'DESK LAMP', 40, 25, 1)",
                         {tenant}, "ProductID");
        // 100 units at a cost of 25 are enough for the whole table: three roles write off one unit
        // each and two roles transfer one each.
        ASSERT_TRUE(mdlInventory::StockIn(product, Currency::FromUnits(100), Currency::FromUnits(25),
                                          QStringLiteral("OPENING"), 0, QStringLiteral("OPEN-1"), branch));
        creditLimit = Insert("INSERT INTO tbl_CustomField (TenantID, ModuleKey, FormName, FieldKey, FieldLabel, "
                             "FieldType, IsRequired, IsActive, SortOrder) VALUES (?, '', 'PARTY', 'CREDIT_LIMIT', "
                             "'Credit Limit', 'NUMBER', 0, 1, 1)",
                             {tenant}, "FieldID");
        // The customer starts with a limit of 500, so a custom-field write changes a value that
        // Written() reads.
        Insert("INSERT INTO tbl_CustomFieldValue (TenantID, FieldID, RefType, RefID, FieldValue) "
               "VALUES (?, ?, 'PARTY', ?, '500')",
               {tenant, creditLimit, customer}, "ValueID");
        // The users are made while the administrator is still signed in; after the first SignInAs
        // the session belongs to another role.
        for (const QString& role : kRoles) {
            const int roleId = ExecScalar(QStringLiteral("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ?"),
                                          {tenant, role})
                                   .toInt();
            ASSERT_GT(roleId, 0) << role.toStdString();
            // Collects the texts of message boxes, so that a refused save shows its reason in the
            // failure.
            MsgBoxRecorder boxes;
            ASSERT_GT(mdlUser::SaveUser({.username = Username(role), .password = kPassword, .roleId = roleId,
                                         .allBranchAccess = true}),
                      0)
                << boxes.texts.join(u'|').toStdString();
        }
    }

    static QString Username(const QString& role) { return role.toLower().replace(u' ', u'.') + QStringLiteral("@shop.test"); }

    // Reports a failed insert with the database's own error but goes on and returns the id, so a
    // bad row shows up here before it upsets a later check.
    int Insert(const char* sql, const QVariantList& params, const char* key)
    {
        const qint64 id = gConn.InsertReturningId(QString::fromLatin1(sql), params, QString::fromLatin1(key));
        EXPECT_GT(id, 0) << gConn.LastError().toStdString();
        return int(id);
    }

    bool SignInAs(const QString& role)
    {
        // Both the session and the remembered permissions must go, or rights of the last role
        // could answer for the next one.
        ClearSession();
        mdlPermission::ClearActionPermissions();
        // Signs in with tenant code, user name and password, so the role's rights come from its
        // stored rows and not from grants made by the test.
        const mdlAuth::SignInResult result = mdlAuth::SignIn(
            {mdlAuth::LoginType::Tenant, mdlSignup::TenantCode(tenant), Username(role), kPassword, branch});
        EXPECT_TRUE(result.ok) << role.toStdString() << ": " << result.status.toStdString();
        // Callers assert on this result, since checks made after a failed sign-in would say
        // nothing about the role.
        return result.ok;
    }

    // What the writers of the table below move, over the whole database.
    static QString Written()
    {
        // The sums and minimums catch a changed value where a count would stay the same, such as a
        // new selling price or other loyalty points. Rows with no watched value, such as a plain
        // new party, do not show up; a writer added to the table may need a query of its own here.
        static const char* const checks[] = {
            "SELECT COUNT(*) FROM tbl_PartyUser",
            "SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING'",
            "SELECT SUM(COALESCE(LoyaltyPoints, 0)) FROM tbl_Party",
            "SELECT COUNT(*) FROM tbl_LoyaltyTransaction",
            "SELECT COUNT(*) FROM tbl_CreditNote",
            "SELECT COUNT(*) FROM tbl_CustomerPricing",
            "SELECT COUNT(*) FROM tbl_QuantityBreak",
            "SELECT SUM(SpendPerPoint) FROM tbl_LoyaltyConfig",
            "SELECT SUM(COALESCE(PriceGroupID, 0)) FROM tbl_Party",
            "SELECT MIN(FieldValue) FROM tbl_CustomFieldValue",
            "SELECT COUNT(*) FROM tbl_StockLedger",
            "SELECT MIN(SalesPrice) FROM tbl_Product",
            "SELECT COUNT(*) FROM tbl_PriceChangeHistory",
            "SELECT COUNT(*) FROM tbl_ItemOffer",
            "SELECT COUNT(*) FROM tbl_ProductFreeIssue",
            "SELECT SUM(COALESCE(LoyaltyMultiplier, 1)) FROM tbl_Product",
        };
        QStringList values;
        // A sum or minimum over an empty table is NULL and becomes an empty text, which still
        // compares equal before and after.
        for (const char* sql : checks)
            values << ExecScalar(QString::fromLatin1(sql)).toString();
        return values.join(u'|');
    }

public: // the writers of the table use the fixture's rows
    int PriceGroup() const
    {
        // The lowest id serves as well as another, but the tenant must have a group: without one
        // this gives 0, which is no group to assign.
        return ExecScalar(QStringLiteral("SELECT MIN(GroupID) FROM tbl_PriceGroup WHERE TenantID = ?"), {tenant}).toInt();
    }
    int tenant = 0, branch = 0, otherBranch = 0, customer = 0, product = 0, creditLimit = 0;
};

using Roles = QSet<QString>;
const Roles kManagers = {"Administrator", "Manager"};

// Each writer with the roles whose job it is; every other role is refused and nothing moves.
const struct {
    // Goes into the trace with the role, so that a failure names the pair that went wrong.
    const char* writer;
    // Must name the roles exactly as kRoles does; a misspelt name would make the test expect a
    // refusal.
    Roles allowed;
    // Returns whether the write really happened. The attempt number is different for each call in
    // the test, so names, codes and prices built from it do not clash with those of an earlier
    // role.
    std::function<bool(SeededRoleWritersTest&, int attempt)> call;
} kWriters[] = {
    {"portal login", {"Administrator"},
     [](SeededRoleWritersTest& t, int attempt) {
         QString message;
         return mdlPartyUser::CreateLogin(t.customer, QStringLiteral("acme%1").arg(attempt),
                                               QStringLiteral("Secret#123"), 0, false, &message)
             > 0;
     }},
    {"party opening from the party form", {"Administrator", "Manager", "Accountant"},
     [](SeededRoleWritersTest&, int attempt) {
         mdlParty::PartyRecord party;
         party.partyName = QStringLiteral("OPENING %1").arg(attempt);
         party.isCustomer = true;
         party.openingBalance = Currency::FromUnits(50000);
         party.openingType = QStringLiteral("DR");
         const QString openingRows = QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING'");
         // Whether the opening row was written is what counts, not whether the party was saved: a
         // role may be let in to add the party and still not get its opening balance.
         const int before = ExecScalar(openingRows).toInt();
         MsgBoxRecorder boxes;
         mdlParty::SaveParty(party);
         return ExecScalar(openingRows).toInt() > before;
     }},
    {"loyalty points by hand", kManagers,
     [](SeededRoleWritersTest& t, int) {
         QString message;
         return mdlLoyaltyBalance::Adjust(t.customer, 100000, QStringLiteral("gift"), &message);
     }},
    {"loyalty points with no sale", {},
     [](SeededRoleWritersTest& t, int attempt) {
         // No role is in the allowed set, so even the administrator must be refused. The numbers
         // from 901 up belong to no invoice made by this fixture, so the points have no sale
         // behind them.
         return mdlLoyalty::RecordLoyaltyEarn(t.customer, 100000, QStringLiteral("SALES_INVOICE"), 900 + attempt,
                                              QStringLiteral("INV-X"), {});
     }},
    {"goodwill credit note", kManagers,
     [](SeededRoleWritersTest& t, int) {
         QString message;
         // The call returns an id, so only a number above 0 counts as a note made.
         return mdlSalesCreditNote::CreateGoodwillCreditNote(t.customer, Currency::FromUnits(500),
                                                             QStringLiteral("sorry"), &message)
             > 0;
     }},
    {"customer's own price", kManagers,
     [](SeededRoleWritersTest& t, int) {
         QString message;
         return mdlProductPricing::AddCustomerPrice(t.product, t.customer, QStringLiteral("1"), {}, &message);
     }},
    {"product's selling price", kManagers,
     [](SeededRoleWritersTest& t, int attempt) {
         MsgBoxRecorder boxes;
         // The price differs from the stored 40 and from each earlier attempt, so an allowed save
         // always has a change to record. On attempt 7 it is 47, and the newest history row must
         // read 47.00.
         const QString price = QString::number(40 + attempt);
         // The purchase price is sent as it was stored, 25, so the selling price is the one price
         // that changes.
         const mdlProductMaster::SaveOutcome saved = mdlProductMaster::SaveTypedProduct(
             {.productID = t.product, .productCode = QStringLiteral("LAMP"), .productName = QStringLiteral("DESK LAMP"),
              .purchasePrice = QStringLiteral("25"), .salesPrice = price, .reorderLevel = QStringLiteral("0"),
              .minStock = QStringLiteral("0"), .maxStock = QStringLiteral("0"), .taxRate = QStringLiteral("0")});
         // A role that edits products is refused by the price's key, never the edit's.
         if (mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))
             && saved.problem == mdlProductMaster::Problem::NoRight && saved.message.contains(QStringLiteral("PRODUCT_EDIT")))
             ADD_FAILURE() << "refused the edit itself";
         // The change is the price history's newest row.
         return saved.productID > 0
             && ExecScalar(QStringLiteral("SELECT NewValue FROM tbl_PriceChangeHistory WHERE ProductID = ? "
                                          "ORDER BY ChangeID DESC LIMIT 1"),
                           {t.product})
                        .toString()
                 == price + QStringLiteral(".00");
     }},
    // What sets a customer's price is the manager's: a storekeeper's break, a sales user's programme or group.
    {"quantity-break price", kManagers,
     [](SeededRoleWritersTest& t, int attempt) {
         QString message;
         // The quantity starts at attempt + 1, so it is above 1 and no two roles ask for the same
         // break.
         return mdlProductPricing::AddQuantityBreak(t.product, QString::number(attempt + 1), QStringLiteral("30"), {},
                                                    &message);
     }},
    // What a buyer is given on a product, the storekeeper's own products included: the manager's too.
    {"item offer of 90%", kManagers,
     [](SeededRoleWritersTest& t, int attempt) {
         QString message;
         const int id = mdlItemOfferAdmin::Add({.name = QStringLiteral("HALF OFF %1").arg(attempt),
                                                .scopeType = QStringLiteral("PRODUCT"),
                                                .scopeValue = QStringLiteral("LAMP"), // the product's code
                                                .discountValue = QStringLiteral("90")},
                                               &message);
         // A role that may edit products must be stopped by the approval key alone. The message is
         // checked to prove it, since a refusal for another cause would also return false and look
         // right.
         if (id <= 0 && mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
             EXPECT_TRUE(message.contains(QStringLiteral("QUOTATION_APPROVE"))) << message.toStdString();
         }
         return id > 0;
     }},
    {"buy 1 get 10 free", kManagers,
     [](SeededRoleWritersTest& t, int) {
         QString message;
         mdlFreeIssueRules::Rule rule;
         rule.buyQty = Currency::FromUnits(1);
         rule.freeQty = Currency::FromUnits(10);
         const bool added = mdlFreeIssueRules::AddRule(t.product, rule, &message);
         // The same proof as for the item offer, but here the roles that can add products are the
         // ones whose message is checked.
         if (!added && mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_ADD"))) {
             EXPECT_TRUE(message.contains(QStringLiteral("QUOTATION_APPROVE"))) << message.toStdString();
         }
         return added;
     }},
    {"100x loyalty multiplier", kManagers,
     [](SeededRoleWritersTest& t, int attempt) {
         QString message;
         // The multiplier grows with each attempt, so a save by a refused role would show in the
         // sum that Written() takes over the products.
         const bool saved = mdlProductLoyalty::SaveProduct(t.product, true, QString::number(100 + attempt), &message);
         if (!saved && mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
             EXPECT_TRUE(message.contains(QStringLiteral("QUOTATION_APPROVE"))) << message.toStdString();
         }
         return saved;
     }},
    {"loyalty programme", kManagers,
     [](SeededRoleWritersTest&, int attempt) {
         QString message;
         // attempt + 1 gives each role a value of its own, so that a wrongly accepted save cannot
         // pass for an unchanged setting.
         return mdlLoyaltyAdmin::SaveConfig({true, QString::number(attempt + 1), QStringLiteral("1"), QStringLiteral("0"),
                                             QStringLiteral("100"), QStringLiteral("50")},
                                            &message);
     }},
    {"customer's price group", kManagers,
     [](SeededRoleWritersTest& t, int) {
         QString message;
         // Each allowed role assigns the same group, so the second one must succeed although the
         // customer already has it.
         return mdlCustomerPriceGroup::Assign(t.customer, t.PriceGroup(), &message);
     }},
    {"party's price category from the party form", kManagers,
     [](SeededRoleWritersTest& t, int attempt) {
         mdlParty::PartyRecord party;
         party.partyName = QStringLiteral("TRADE %1").arg(attempt);
         party.isCustomer = true;
         party.priceGroupId = t.PriceGroup();
         MsgBoxRecorder boxes;
         // Here the whole save counts: a role without the right to set a price category must not
         // get the party saved without it either.
         return mdlParty::SaveParty(party) > 0;
     }},
    {"customer's custom field",
     {"Administrator", "Manager", "Accountant", "Accounts User", "Sales User", "Inventory User", "Ticketing Manager",
      "Ticketing User"},
     [](SeededRoleWritersTest& t, int attempt) {
         QString message;
         // Stores texts such as 999915 on attempt 15. The roles left out of the allowed set are
         // Cashier, VC Manager and VC User.
         return mdlCustomField::SaveCustomFieldValues(QStringLiteral("PARTY"), t.customer,
                                                      {{t.creditLimit, QStringLiteral("9999") + QString::number(attempt)}},
                                                      &message);
     }},
    {"stock write-off", {"Administrator", "Manager", "Inventory User"},
     [](SeededRoleWritersTest& t, int) {
         QString refusal;
         MsgBoxRecorder boxes;
         // Takes one unit out for each allowed role.
         return mdlStockAdjustEntry::Record({.mode = mdlStockAdjustEntry::Mode::Out,
                                             .productID = t.product,
                                             .quantityText = QStringLiteral("1"),
                                             .reason = QStringLiteral("Damage Write-off")},
                                            &refusal);
     }},
    // Moved at once, with no approval: the approver's; the clerk's transfer waits for approval.
    {"stock transfer", {"Administrator", "Manager"},
     [](SeededRoleWritersTest& t, int) {
         MsgBoxRecorder boxes;
         // Moves one unit at once from the fixture's first branch to SECOND STORE.
         return mdlInventory::TransferStock(t.product, Currency::FromUnits(1), t.branch, t.otherBranch, {});
     }},
};

} // namespace

TEST_F(SeededRoleWritersTest, EachSeededRoleWritesWhatItsJobIsAndIsRefusedTheRest)
{
    // Counts on over all roles and is never set back: with 17 writers the Administrator uses 1 to
    // 17 and the Manager 18 to 34. Starting again for each role would repeat logins and offer
    // names.
    int attempt = 0;
    for (const QString& role : kRoles) {
        ASSERT_TRUE(SignInAs(role));
        for (const auto& w : kWriters) {
            SCOPED_TRACE(role.toStdString() + ": " + w.writer);
            // Taken again before each call, because the allowed writers before it have changed the
            // figures.
            const QString before = Written();
            const bool allowed = w.allowed.contains(role);
            // A wrong answer is reported without ending the test, so one run shows every pair of
            // role and writer that is off.
            EXPECT_EQ(w.call(*this, ++attempt), allowed);
            if (!allowed) {
                // A writer could return false after it had written part of its rows; comparing the
                // figures catches that.
                EXPECT_EQ(Written(), before);
            }
        }
    }
}

// The keys of each clerk's job, and what stays another role's, as the signed-in clerk holds them.
TEST_F(SeededRoleWritersTest, EachClerkHoldsTheKeysOfItsJobAndNotTheManagers)
{
    // The refused keys matter as much as the held ones: a role given too many rights would pass a
    // check of the held keys alone. Neither list is complete, so a key missing from both is not
    // tested here.
    const struct {
        const char* role;
        QStringList held;
        QStringList refused;
    } cases[] = {
        {"Ticketing User", {"TICKET_INVOICE_CREATE", "TICKET_PRINT", "BOOKING_ADD"},
         {"TICKET_REFUND", "TICKET_INVOICE_DELETE", "TICKET_SETTLEMENT"}},
        {"Inventory User", {"STOCK_IN", "STOCK_OUT", "STOCK_ADJUST", "STOCK_TRANSFER", "STOCKLEVEL_REPORT", "REORDER_REPORT"},
         {"STOCKTAKE_APPROVE", "GRN_POST", "PRODUCT_DELETE"}},
        {"VC User", {"VCCOLLECTION_RECORD", "VCDONATION_RECORD", "VCFAMILY_ADD"},
         {"VCCOLLECTION_WAIVE", "VCCHARGE_GENERATE", "VCFAMILY_CANCEL", "RECEIPT_CANCEL"}},
        {"VC Manager", {"RECEIPT_CANCEL", "VCCOLLECTION_WAIVE", "VCLOAN_REPAY"}, {"PAYMENT_CANCEL", "SALESINVOICE_VOID"}},
        {"Sales User", {"SALESINVOICE_ADD", "CREDITNOTE_ADD"}, {"SALESINVOICE_POST", "CREDITNOTE_APPROVE"}},
        {"Cashier", {"POSSALE_ADD", "POSTERMINAL_CLOSE"}, {"POSREPORT_ZREPORT", "POSSALE_VOID", "OPENING_BALANCE_ENTRY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        ASSERT_TRUE(SignInAs(QString::fromLatin1(c.role)));
        // The keys are asked of the live session after a real sign-in, so this covers the seeded
        // rights and the way they are loaded.
        for (const QString& key : c.held)
            EXPECT_TRUE(mdlPermission::IsActionAllowed(key)) << key.toStdString();
        for (const QString& key : c.refused)
            EXPECT_FALSE(mdlPermission::IsActionAllowed(key)) << key.toStdString();
    }
}

// Walked as each clerk sees the menu: the rows of the job are there and open their screen
// without a refusal.
TEST_F(SeededRoleWritersTest, EachClerksMenuOpensTheScreensOfItsJob)
{
    // Lists only the rows each role must have; other rows in its menu are ignored, not treated as
    // errors.
    const struct {
        const char* role;
        QStringList rows;
    } cases[] = {
        {"Ticketing User", {"TICKET_INVOICE"}},
        {"Inventory User", {"INV_STOCK_ADJUST", "INV_STOCK_TRANSFER", "REORDER_REPORT"}},
        {"VC User", {"VC_COLLECTION", "VC_DONATION"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        ASSERT_TRUE(SignInAs(QString::fromLatin1(c.role)));
        // The walk reports only the rows it meets, so a row missing from the menu would fail no
        // check inside the lambda. Collecting the opened keys makes the comparison at the end find
        // it.
        QSet<QString> opened;
        MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opening) {
            if (!c.rows.contains(row.key))
                return;
            // Both checks are needed: a screen may open and still show a refusal, or fail to open
            // without a message.
            EXPECT_NE(opening.form, nullptr) << row.key.toStdString();
            EXPECT_FALSE(opening.messages.join(u' ').contains(QStringLiteral("Denied"))) << row.key.toStdString();
            opened.insert(row.key);
        });
        // Compared as sets, so the order of the menu does not matter; a missing row makes the
        // opened set smaller than the list.
        EXPECT_EQ(opened, QSet<QString>(c.rows.cbegin(), c.rows.cend()));
    }
}
