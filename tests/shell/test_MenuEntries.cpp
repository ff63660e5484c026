#include "MenuWalk.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "MsgBoxRecorder.h"
#include "pricing/mdlSellingPolicy.h"
#include "sales/mdlSales.h"
#include "schema/mdlDefaultRoles.h"
#include "schema/mdlRunOnce.h"
#include "schema/mdlSeedMenuRepair.h"
#include "shell/mdlMenu.h"
#include "widgets/FormDispatch.h"
#include "services/mdlPermission.h"
#include "shell/forms/fraMain.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace {

using MenuEntriesTest = MenuWalk::Test;

const QString kLogoutQuestion = QStringLiteral("Are you sure you want to logout?");
const QString kSchemaRepairQuestion = QStringLiteral(
    "Run V5.24 schema repair?\n\nThis is SAFE - it only ADDS missing columns. It never removes or modifies existing "
    "data.\n\nContinue?");
// A fresh database has no open terminal: the point of sale asks before it opens one.
const QString kTerminalQuestion = QStringLiteral("No active terminal found. Open a terminal?");

// What a refusal says, in any of the screens' words.
const QRegularExpression& RefusalWords()
{
    static const QRegularExpression words(
        QStringLiteral(R"(Denied|\bNo( \w+)? [Pp]ermission|needs the right|have permission)"));
    return words;
}

// The form class each entry opened, by menu key; the boxes it showed where it showed any.
struct WalkResult {
    QHash<QString, QString> opened;
    QHash<QString, QStringList> boxes;
    QStringList keys; // every entry visited, in tree order
};

WalkResult WalkMenu()
{
    WalkResult result;
    const QList<MenuWalk::Row> rows = MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opening) {
        if (opening.form)
            result.opened.insert(row.key,
                                 QString::fromLatin1(opening.form->metaObject()->className()).section(QStringLiteral("::"), -1));
        if (!opening.messages.isEmpty())
            result.boxes.insert(row.key, opening.messages);
    });
    for (const MenuWalk::Row& row : rows)
        result.keys << row.key;
    return result;
}

// The signed-in user's main frame, shown at 1280 x 800.
QPointer<fraMain> ShownFrame()
{
    QPointer<fraMain> frame = new fraMain;
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1280, 800);
    frame->show();
    QApplication::processEvents();
    return frame;
}

} // namespace

TEST_F(MenuEntriesTest, EveryEntryOpensItsFormForEachKindOfUser)
{
    int tenant = 0;
    const struct {
        const char* who;
        std::function<bool()> signIn;
        QHash<QString, QStringList> boxes; // entries that only ask, or are refused, by menu key
        QHash<QString, QString> forms;     // entries checked for the screen they open
        QStringList hidden = {};           // entries of a right the user lacks, not shown
    } cases[] = {
        {"system administrator",
         [] { return MenuWalk::SignInSystemAdministrator(); },
         {{"ROOT_LOGOUT", {kLogoutQuestion}}, {"SCHEMA_REPAIR", {kSchemaRepairQuestion}},
          {"POS_MAIN", {kTerminalQuestion}}},
         {{"BANK_RECON", "frmBankReconciliation"}}},
        {"tenant administrator",
         [&] { return (tenant = MenuWalk::SignUpTenantAdministrator()) > 0; },
         {{"ROOT_LOGOUT", {kLogoutQuestion}}, {"POS_MAIN", {kTerminalQuestion}}},
         {{"INV_STOCK_VALUATION", "frmStockValuationReport"},
          {"INV_GL_DIAG", "frmInventoryGLDiag"},
          {"SALES_TOP_SELLING", "frmTopSellingReport"},
          {"SAL_PARTYSTMT", "frmCustomerStatement"},
          {"PURCH_SUPP_STMT", "frmSupplierStatement"},
          {"SAL_PARTYPAY", "frmReceipt"}}},
        {"portal user",
         [&] {
             const bool signedIn = MenuWalk::SignInPortalUser(tenant);
             EXPECT_EQ(gPartyRoleID, ExecScalar("SELECT PartyRoleID FROM tbl_PartyRole WHERE TenantID = ? "
                                                "AND RoleName = 'Customer'",
                                                {tenant})
                                         .toInt())
                 << "the role the party-user screen offers";
             return signedIn;
         },
         {},
         {{"PARTY_STATEMENT", "frmPartyStatement"}, {"PARTY_PAYMENT", "frmPartyPayment"}},
         {"PARTY_TICKETS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(c.signIn());
        const WalkResult walk = WalkMenu();
        EXPECT_GT(walk.keys.size(), 3);
        for (const QString& key : walk.keys)
            EXPECT_TRUE(walk.opened.contains(key) || c.boxes.contains(key)) << key.toStdString() << " opened nothing";
        for (auto it = walk.boxes.cbegin(); it != walk.boxes.cend(); ++it)
            EXPECT_EQ(it.value(), c.boxes.value(it.key())) << it.key().toStdString();
        for (auto it = c.boxes.cbegin(); it != c.boxes.cend(); ++it)
            EXPECT_TRUE(walk.boxes.contains(it.key())) << it.key().toStdString() << " said nothing";
        for (auto it = c.forms.cbegin(); it != c.forms.cend(); ++it)
            EXPECT_EQ(walk.opened.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : c.hidden)
            EXPECT_FALSE(walk.keys.contains(key)) << key.toStdString();
    }
}

// The seeded catalogue: every row and button names a key the key catalogue holds (logging out
// none), the owner is shown every row of the tenant, and an older database's rows get the same
// keys at the upgrade.
TEST_F(MenuEntriesTest, EverySeededRowNamesAKeyOfTheCatalogueAndTheOwnerSeesEveryRow)
{
    ASSERT_GT(MenuWalk::SignUpTenantAdministrator(), 0);
    const QString unknownKeys = QStringLiteral(
        "SELECT MenuKey, ActionKey FROM tbl_SystemMenu WHERE COALESCE(IsActive, 1) = 1 "
        "AND TRIM(COALESCE(ActionKey, '')) <> '' "
        "AND UPPER(TRIM(ActionKey)) NOT IN (SELECT UPPER(ActionKey) FROM tbl_ActionKey) ORDER BY MenuKey");
    const auto unknown = [&] {
        QStringList rows;
        for (auto rs = gConn.Query(unknownKeys); rs && !rs->Eof(); rs->MoveNext())
            rows << rs->Text("MenuKey") + u'=' + rs->Text("ActionKey");
        return rows;
    };
    EXPECT_EQ(unknown(), QStringList{});
    EXPECT_EQ(ExecScalar("SELECT COALESCE(ActionKey, '') FROM tbl_SystemMenu WHERE MenuKey = 'TOOLBAR_LOGOUT'").toString(),
              QString()) << "logging out needs no right";

    // Every tenant row that opens something, as the owner's menu shows it.
    QStringList tenantRows;
    for (auto rs = gConn.Query("SELECT SM.MenuKey FROM tbl_SystemMenu SM JOIN tbl_SystemModule MD "
                               "ON MD.ModuleID = SM.ModuleID WHERE COALESCE(SM.IsActive, 1) = 1 "
                               "AND COALESCE(SM.MenuScope, 'TENANT') IN ('TENANT', 'BOTH') "
                               "AND TRIM(COALESCE(SM.FormName, '')) <> '' ORDER BY SM.MenuKey");
         rs && !rs->Eof(); rs->MoveNext())
        tenantRows << rs->Text("MenuKey");
    const QStringList shown = WalkMenu().keys;
    for (const char* key : {"CUSTOM_FIELDS", "ALERT_RULES", "GL_HEALTH_CHECK", "VC_COLL_CONFIG", "VC_DONATION_CAMP",
                            "VC_RELIEF_DIST", "SALES_POLICY_SETTINGS", "SALES_COMM_RULES"})
        EXPECT_TRUE(tenantRows.contains(QString::fromLatin1(key))) << key;
    for (const QString& key : tenantRows)
        EXPECT_TRUE(shown.contains(key)) << key.toStdString() << " is hidden from the owner";

    // A database of the last release: its rows' keys are put right at the upgrade.
    const struct {
        const char* row;
        const char* stored;
    } older[] = {{"CUSTOM_FIELDS", "CUSTOMFIELDS_VIEW"}, {"ALERT_RULES", "ALERTRULES_VIEW"},
                 {"GL_HEALTH_CHECK", "ADMIN"},           {"VC_COLL_CONFIG", "VCCOLLECTIONCONFIG_VIEW"},
                 {"VC_DONATION_CAMP", "VCDONATIONCAMP_VIEW"}, {"VC_RELIEF_DIST", "VCRELIEFDIST_RECORD"},
                 {"SALES_POLICY_SETTINGS", "ADMIN"},     {"SALES_COMM_RULES", "ADMIN"},
                 {"SCHEMA_REPAIR", "AUDIT_VIEW"},        {"TOOLBAR_LOGOUT", "LOGOUT_ACTION"},
                 {"SAL_INVDISC", "SALESINVOICE_VIEW"},   {"INV_ITEMOFFER", "PRODUCT_EDIT"}};
    for (const auto& o : older)
        ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = ? WHERE MenuKey = ?",
                                  {QString::fromLatin1(o.stored), QString::fromLatin1(o.row)}));
    ASSERT_FALSE(unknown().isEmpty());
    mdlRunOnce::ClearV524OpsFingerprint();
    mdlRunOnce::RunV524Operations();
    EXPECT_EQ(unknown(), QStringList{});
    EXPECT_EQ(ExecScalar("SELECT COALESCE(ActionKey, '') FROM tbl_SystemMenu WHERE MenuKey = 'TOOLBAR_LOGOUT'").toString(),
              QString());
    EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'SAL_INVDISC'").toString(), "SETTINGS_EDIT");
}

TEST_F(MenuEntriesTest, EveryStandardRoleStartsOnAScreenItMayOpen)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    mdlDefaultRoles::EnsureDefaultRoles();
    QStringList roles;
    auto rs = gConn.Query("SELECT RoleName FROM tbl_Role WHERE TenantID = ? ORDER BY RoleName", {tenant});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles << rs->Text("RoleName");
    ASSERT_TRUE(roles.contains("Cashier")) << roles.join(", ").toStdString();
    QHash<QString, QString> landing;
    for (const QString& role : roles) {
        SCOPED_TRACE(role.toStdString());
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, role));
        MsgBoxRecorder boxes;
        QPointer<fraMain> frame = ShownFrame();
        EXPECT_EQ(boxes.texts, QStringList{}) << "nothing refused at the first screen";
        ASSERT_TRUE(gWorkspaceForm) << "a first screen opened";
        landing.insert(role, gWorkspaceForm->objectName());
        CloseWorkspaceForm();
        delete frame.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The till's own dashboard for the till's role; the dashboard for a role that holds its right.
    EXPECT_EQ(landing.value("Cashier"), "frmPOSDashboard");
    EXPECT_EQ(landing.value("Accountant"), "frmDashboard");
}

// A new tenant's cashier, walking every entry of her menu: the till's own screens open, and
// nothing of a manager's (terminals, the Z, refunds, the money and rights screens) is hers.
TEST_F(MenuEntriesTest, TheSeededCashiersMenuHoldsTheTillAndNoManagersScreen)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Cashier")));
    const WalkResult walk = WalkMenu();
    EXPECT_EQ(walk.boxes.value("POS_MAIN"), QStringList{kTerminalQuestion});
    EXPECT_EQ(walk.opened.value("POS_XREPORT"), "frmPOSXReport");
    EXPECT_EQ(walk.opened.value("POS_SALES_DASH"), "frmPOSDashboard");
    for (const char* key : {"POS_ZREPORT", "POS_TERMINAL", "RECEIPT", "PAYMENT", "PAYMENT_METHOD", "FX_RATES", "CURRENCY",
                            "JOURNAL_VOUCHER", "OPENING_BALANCE", "PARTY_USER_MGT", "CHEQUE_REGISTER", "PERIOD_CLOSE"})
        EXPECT_FALSE(walk.keys.contains(key)) << key << " is not in her menu";
}

// Each seeded role, walking every row of its menu: no row it is shown refuses it, and it
// is shown fewer rows than the owner.
TEST_F(MenuEntriesTest, EachSeededRolesMenuHoldsOnlyRowsItMayOpen)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    const qsizetype ownerRows = WalkMenu().keys.size();
    mdlDefaultRoles::EnsureDefaultRoles();
    QStringList roles;
    auto rs = gConn.Query("SELECT RoleName FROM tbl_Role WHERE TenantID = ? AND RoleName <> 'Administrator' "
                          "ORDER BY RoleName", {tenant});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles << rs->Text("RoleName");
    ASSERT_GE(roles.size(), 5) << roles.join(", ").toStdString();
    for (const QString& role : roles) {
        SCOPED_TRACE(role.toStdString());
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, role));
        const WalkResult walk = WalkMenu();
        EXPECT_LT(walk.keys.size(), ownerRows);
        for (const mdlMenu::ToolbarButton& button : mdlMenu::LoadMainFrame().toolbar) {
            const QString key = ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?", {button.key})
                                    .toString()
                                    .trimmed();
            EXPECT_TRUE(key.isEmpty() || mdlPermission::IsActionAllowed(key)) << button.key.toStdString();
        }
        for (auto it = walk.boxes.cbegin(); it != walk.boxes.cend(); ++it) {
            const QString said = it.value().join(u'|');
            EXPECT_FALSE(said.contains(QStringLiteral("Denied")) || said.contains(QStringLiteral("permission"),
                                                                                  Qt::CaseInsensitive))
                << it.key().toStdString() << ": " << said.toStdString();
        }
    }
}

// The party master is for who keeps parties, from whichever of its three rows: the till and the
// society desk read a party (PARTY_VIEW) but meet none of them; a database upgraded from rows
// that still name PARTY_VIEW gets the master's key.
TEST_F(MenuEntriesTest, OnlyRolesThatKeepPartiesMeetThePartyMaster)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    mdlDefaultRoles::EnsureDefaultRoles();
    const QStringList masterRows = {"PARTY", "SAL_CUSTOMER", "PURCH_SUPPLIER"};
    for (const char* role : {"VC User", "Cashier"}) {
        SCOPED_TRACE(role);
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QString::fromLatin1(role)));
        const WalkResult walk = WalkMenu();
        for (const QString& key : masterRows)
            EXPECT_FALSE(walk.keys.contains(key)) << key.toStdString();
        EXPECT_FALSE(walk.opened.values().contains("frmParty"));
        EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("PARTY_VIEW"))) << "the till still reads a party";
    }
    const struct {
        const char* role;
        const char* row;
    } keepers[] = {{"Accountant", "PARTY"}, {"Sales User", "SAL_CUSTOMER"}, {"Inventory User", "PURCH_SUPPLIER"}};
    for (const auto& k : keepers) {
        SCOPED_TRACE(k.role);
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QString::fromLatin1(k.role)));
        const WalkResult walk = WalkMenu();
        EXPECT_EQ(walk.opened.value(k.row), "frmParty");
        EXPECT_FALSE(walk.boxes.contains(k.row)) << walk.boxes.value(k.row).join(u'|').toStdString();
    }

    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'PARTY_VIEW' "
                              "WHERE MenuKey IN ('PARTY', 'SAL_CUSTOMER', 'PURCH_SUPPLIER')"));
    EXPECT_TRUE(mdlSeedMenuRepair::RepairMenuActionKeys());
    for (const QString& key : masterRows)
        EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = ?", {key}).toString(), "PARTY_EDIT")
            << key.toStdString();
}

// A refusal still met says which right is missing and which roles hold it; a step that is
// another role's says whose.
TEST_F(MenuEntriesTest, ARefusalNamesTheRightAndWhoHoldsIt)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    mdlDefaultRoles::EnsureDefaultRoles();
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Cashier")));
    {
        MsgBoxRecorder boxes;
        OpenFormByName(QStringLiteral("frmCurrency"));
        EXPECT_EQ(boxes.texts, QStringList{"Access Denied: This needs the right \"Settings View\" (SETTINGS_VIEW). "
                                           "Held by the roles Administrator, Manager."});
        CloseWorkspaceForm();
    }
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Sales User")));
    MsgBoxRecorder boxes;
    EXPECT_FALSE(mdlSales::PostSalesInvoice(0));
    EXPECT_EQ(boxes.texts, QStringList{"No permission to post. Posting is done by a Manager or Accountant."});
    // A draft of more than the shelf holds waits for whoever may override the selling policy.
    boxes.Clear();
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, "
                              "PurchasePrice, SalesPrice, IsActive) VALUES (?, ?, 'ROPE', 'Rope 10m', 10, 10, 25, 1)",
                              {tenant, gBranchID}));
    const int rope = ExecScalar("SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ProductCode = 'ROPE'",
                                {tenant})
                         .toInt();
    EXPECT_FALSE(mdlSellingPolicy::ValidateAndPromptIfNeeded({QStringLiteral("%1|1|25").arg(rope)}, gBranchID,
                                                             [](const QString&, QString*) { return true; })
                     .mayProceed);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().startsWith(QStringLiteral(
        "Policy violations detected. You do not have permission to override. Overriding is done by an Administrator.")))
        << boxes.texts.first().toStdString();
}

// Each seeded role (and a second Administrator) at the work of every screen of its menu, a
// product and two parties on the books: the only refusal met is another role's step, naming
// whose; a screen the role may only look at says so and offers none of its changes.
TEST_F(MenuEntriesTest, EachSeededRolesScreensOfferWhatItMayDoAndSayWhoMayTheRest)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    mdlDefaultRoles::EnsureDefaultRoles();
    const int branch = ExecScalar("SELECT MIN(BranchID) FROM tbl_Branch WHERE TenantID = ?", {tenant}).toInt();
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, "
                              "PurchasePrice, SalesPrice, IsActive) VALUES (?, ?, 'ROPE', 'Rope 10m', 10, 10, 25, 1)",
                              {tenant, branch}));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsSupplier, IsActive) "
                              "VALUES (?, 'Walk Customer', 1, 0, 1), (?, 'Walk Supplier', 0, 1, 1)",
                              {tenant, tenant}));
    QStringList roles;
    auto rs = gConn.Query("SELECT RoleName FROM tbl_Role WHERE TenantID = ? ORDER BY RoleID", {tenant});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles << rs->Text("RoleName");
    const QRegularExpression& refusal = RefusalWords();
    const QStringList sayWho = {"Held by the roles", "Ask a user with", " is done by ",
                                "only the system administrator"};
    // Steps that wait for another role: the storekeeper counts, the manager approves.
    const QSet<QString> othersSteps = {"Inventory User|INV_STOCKTAKE|cmdApprove"};
    // Rows a role is shown to look at, and the rows of the same screens that role does.
    const QSet<QString> lookOnly = {"Accountant|INV_PRODUCT",       "Cashier|INV_PRODUCT",
                                    "Sales User|INV_PRODUCT",       "Inventory User|INV_WAREHOUSE",
                                    "Inventory User|INV_GL_DIAG",   "Ticketing User|TICKET_ADM",
                                    "Manager|PRINT_TEMPLATES"};
    const QSet<QString> doneWhole = {"Inventory User|INV_PRODUCT",  "Manager|INV_WAREHOUSE", "Manager|INV_GL_DIAG",
                                     "Ticketing Manager|TICKET_ADM", "Accountant|PAYMENT",    "Administrator|PRINT_TEMPLATES"};
    QSet<QString> shownLookOnly, walked;
    int pressed = 0;
    for (const QString& role : roles) {
        SCOPED_TRACE(role.toStdString());
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, role));
        MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opened) {
            if (!opened.form || opened.dialog)
                return;
            const QString at = role + u'|' + row.key;
            walked.insert(at);
            if (const auto* note = opened.form->findChild<QLabel*>(QStringLiteral("lblLookOnly")); note && !note->isHidden())
                shownLookOnly.insert(at);
            for (const QString& said : MenuWalk::PressCommands(opened.form)) {
                ++pressed;
                if (!said.contains(refusal))
                    continue;
                EXPECT_TRUE(othersSteps.contains(at + u'|' + said.section(u':', 0, 0)))
                    << at.toStdString() << " " << said.toStdString();
                EXPECT_TRUE(std::any_of(sayWho.cbegin(), sayWho.cend(), [&](const QString& w) { return said.contains(w); }))
                    << at.toStdString() << " " << said.toStdString();
            }
        });
    }
    EXPECT_GT(pressed, 500) << "the roles pressed through their screens";
    for (const QString& at : lookOnly) {
        EXPECT_TRUE(walked.contains(at)) << at.toStdString() << " is in the menu";
        EXPECT_TRUE(shownLookOnly.contains(at)) << at.toStdString() << " says it is a look only";
    }
    for (const QString& at : doneWhole) {
        EXPECT_TRUE(walked.contains(at)) << at.toStdString() << " is in the menu";
        EXPECT_FALSE(shownLookOnly.contains(at)) << at.toStdString();
    }
}

// The system administrator at the work of every screen of its menu: it holds every right, so
// nothing it presses is refused.
TEST_F(MenuEntriesTest, TheSystemAdministratorIsRefusedNothingOnItsScreens)
{
    ASSERT_TRUE(MenuWalk::SignInSystemAdministrator());
    const QRegularExpression& refusal = RefusalWords();
    int pressed = 0;
    MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opened) {
        if (!opened.form || opened.dialog)
            return;
        for (const QString& said : MenuWalk::PressCommands(opened.form)) {
            ++pressed;
            EXPECT_FALSE(said.contains(refusal)) << row.key.toStdString() << " " << said.toStdString();
        }
    });
    EXPECT_GT(pressed, 20) << "it pressed through its screens";
}

// The menu panel at 1280 x 800 shows each caption whole: one longer than the panel is wide
// takes as many lines of its row as it needs, never cut short.
TEST_F(MenuEntriesTest, EveryMenuCaptionIsShownWhole)
{
    ASSERT_GT(MenuWalk::SignUpTenantAdministrator(), 0);
    MsgBoxRecorder boxes;
    QPointer<fraMain> frame = ShownFrame();
    auto* tree = frame->findChild<QTreeWidget*>(QStringLiteral("tvMenu"));
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QApplication::processEvents();
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    int longer = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString caption = (*it)->text(0);
        const QRect row = tree->visualItemRect(*it);
        const QRect needed = tree->fontMetrics().boundingRect(QRect(0, 0, row.width() - margins, 1 << 16),
                                                              Qt::TextWordWrap, caption);
        if (tree->fontMetrics().horizontalAdvance(caption) > row.width() - margins)
            ++longer;
        EXPECT_LE(needed.height(), row.height()) << caption.toStdString();
        EXPECT_LE(needed.width(), row.width() - margins) << caption.toStdString();
    }
    EXPECT_GT(longer, 0) << "some captions are longer than the panel is wide";
    delete frame.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A row whose whole job is a right the role lacks is not in its menu: the settlement screen is
// the ticketing manager's, the customer price category manager the manager's, the payment entry
// the books'; a database whose rows still name the view keys and the party key gets the job's.
TEST_F(MenuEntriesTest, ARowWhoseWholeJobTheRoleCannotDoIsNotInItsMenu)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator();
    ASSERT_GT(tenant, 0);
    mdlDefaultRoles::EnsureDefaultRoles();
    const auto shown = [] {
        QList<mdlMenu::MenuNode> nodes;
        QString error;
        EXPECT_TRUE(mdlMenu::LoadMenuTree(&nodes, &error)) << error.toStdString();
        QStringList keys;
        for (const mdlMenu::MenuNode& node : nodes)
            keys << node.menuKey;
        return keys;
    };
    const struct {
        const char* role;
        bool settles;
        bool setsPriceCategories;
        bool entersPayments;
    } roles[] = {
        {"Ticketing User", false, false, false}, {"Sales User", false, false, false},
        {"Accountant", false, false, true},      {"Accounts User", false, false, true},
        {"Inventory User", false, false, false}, {"Ticketing Manager", true, false, false},
        {"VC Manager", false, false, false},     {"Manager", true, true, true},
    };
    for (const auto& r : roles) {
        SCOPED_TRACE(r.role);
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QString::fromLatin1(r.role)));
        const QStringList keys = shown();
        EXPECT_EQ(keys.contains("TICKET_SETTLEMENT"), r.settles);
        EXPECT_EQ(keys.contains("ASSIGN_PRICEGRP"), r.setsPriceCategories);
        EXPECT_EQ(keys.contains("PAYMENT"), r.entersPayments);
    }
    // The payment entry still opens for a role that reads payments (from their list): a look
    // only, with no SAVE or NEW.
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Ticketing Manager")));
    {
        MsgBoxRecorder boxes;
        OpenFormByName(QStringLiteral("frmPayment"));
        ASSERT_TRUE(gWorkspaceForm);
        EXPECT_EQ(boxes.texts, QStringList{});
        const auto* note = gWorkspaceForm->findChild<QLabel*>(QStringLiteral("lblLookOnly"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().contains(QStringLiteral("(PAYMENT_ADD)"))) << note->text().toStdString();
        for (const char* command : {"cmdSave", "cmdNew"})
            EXPECT_TRUE(gWorkspaceForm->findChild<QWidget*>(QString::fromLatin1(command))->isHidden()) << command;
        CloseWorkspaceForm();
    }

    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'SETTLEMENT_VIEW' WHERE MenuKey = 'TICKET_SETTLEMENT'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'PARTY_EDIT' WHERE MenuKey = 'ASSIGN_PRICEGRP'"));
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemMenu SET ActionKey = 'PAYMENT_VIEW' WHERE MenuKey = 'PAYMENT'"));
    EXPECT_TRUE(mdlSeedMenuRepair::RepairMenuActionKeys());
    EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'TICKET_SETTLEMENT'").toString(),
              "TICKET_SETTLEMENT");
    EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'ASSIGN_PRICEGRP'").toString(),
              "QUOTATION_APPROVE");
    EXPECT_EQ(ExecScalar("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'PAYMENT'").toString(), "PAYMENT_ADD");
}
