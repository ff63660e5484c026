#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "print/forms/frmDocPreview.h"
#include "schema/mdlDefaultRoles.h"
#include "shell/mdlMenu.h"
#include "villagecare/mdlVCZakat.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <algorithm>

namespace vc_office_roles_test {

// The society's office by its two seeded roles, each signed in as a new user would be.
class VCOfficeRolesTest : public MenuWalk::Test {
protected:
    void SetUp() override
    {
        MenuWalk::Test::SetUp();
        tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Village Welfare Society"));
        ASSERT_GT(tenant, 0);
        mdlDefaultRoles::EnsureDefaultRoles();
    }
    int tenant = 0;
};

// The manager sets the rates the worksheet asks for from the worksheet itself; the clerk is
// not offered them and is told who sets them.
TEST_F(VCOfficeRolesTest, TheManagerSetsTheZakatRatesAndTheClerkIsToldWhoDoes)
{
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC User")));
    QString message;
    EXPECT_FALSE(mdlVCZakat::SaveZakatRates({{}, Currency::FromUnits(250), {}}, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("(VCZAKAT_RATES)"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("VC Manager"))) << message.toStdString();
    EXPECT_EQ(mdlVCZakat::RatesSetBy(),
              "Setting the zakat rates (Zakat Rates on this screen) is done by a Manager or VC Manager.");
    OpenFormByName(QStringLiteral("frmVCZakat"));
    ASSERT_NE(gWorkspaceForm, nullptr);
    EXPECT_TRUE(gWorkspaceForm->findChild<QPushButton*>(QStringLiteral("cmdRates"))->isHidden());
    CloseWorkspaceForm();
    EXPECT_EQ(mdlVCZakat::GetNisabAmount(QStringLiteral("SILVER")), Currency());

    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC Manager")));
    OpenFormByName(QStringLiteral("frmVCZakat"));
    ASSERT_NE(gWorkspaceForm, nullptr);
    auto* rates = gWorkspaceForm->findChild<QPushButton*>(QStringLiteral("cmdRates"));
    EXPECT_FALSE(rates->isHidden());
    // The worksheet opens the rates for him; typed with separators, as money is.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtGoldRate"))->setText(QStringLiteral("28,500"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtSilverRate"))->setText(QStringLiteral("250"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    rates->click();
    CloseWorkspaceForm();
    EXPECT_EQ(mdlVCZakat::GetNisabAmount(QStringLiteral("SILVER")).Format(), "153,090.00");
    EXPECT_EQ(mdlVCZakat::LoadZakatRates().goldPerGram.Format(), "28,500.00");
    EXPECT_FALSE(mdlVCZakat::SaveZakatRates({{}, Currency::FromUnits(-1), {}}, &message));
    EXPECT_EQ(message, "The silver rate per gram cannot be below 0.");
    EXPECT_EQ(mdlVCZakat::LoadZakatRates().silverPerGram.Format(), "250.00");
}

} // namespace vc_office_roles_test

namespace vc_office_roles_test {

// The alert rules are the manager's: the clerk is offered no save (nor a preview's template
// designer), and an earlier tenant's clerk
// role that still stands as seeded gives the rule keys up at the next seeding.
TEST_F(VCOfficeRolesTest, TheClerkReadsTheAlertRulesButSavesNone)
{
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC User")));
    EXPECT_FALSE(mdlPermission::IsActionAllowed(QStringLiteral("VCALERTRULE_ADD")));
    EXPECT_FALSE(mdlPermission::IsActionAllowed(QStringLiteral("VCALERTRULE_EDIT")));
    EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("VCALERTRULE_VIEW")));
    OpenFormByName(QStringLiteral("frmVCAlertRule"));
    ASSERT_NE(gWorkspaceForm, nullptr);
    for (const char* button : {"cmdSave", "cmdNew", "cmdToggle"})
        EXPECT_TRUE(gWorkspaceForm->findChild<QPushButton*>(QString::fromLatin1(button))->isHidden()) << button;
    CloseWorkspaceForm();
    // Nor the designer behind a receipt's preview: the print templates are another role's.
    frmDocPreview preview;
    EXPECT_TRUE(preview.findChild<QPushButton*>(QStringLiteral("cmdEdit"))->isHidden());

    const int role = ExecScalar("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = 'VC User'", {tenant}).toInt();
    for (const char* key : {"VCALERTRULE_ADD", "VCALERTRULE_EDIT"})
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
                                  {tenant, role, key}));
    mdlDefaultRoles::EnsureDefaultRoles();
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                         "AND ActionKey LIKE 'VCALERTRULE_%' AND IsAllowed = 1",
                         {tenant, role})
                  .toInt(),
              1) << "only the view stays";
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC Manager")));
    EXPECT_TRUE(mdlPermission::IsActionAllowed(QStringLiteral("VCALERTRULE_ADD")));
}

} // namespace vc_office_roles_test

namespace vc_office_roles_test {

// Each office's menu its job: the society's manager finds its receipts and payments under the
// society's own menu and none of the shop's rows; the clerk is offered no list it cannot
// open; a role that keeps the shop's branches keeps its rows there.
TEST_F(VCOfficeRolesTest, EachOfficesMenuHoldsItsOwnRows)
{
    const auto walk = [](QHash<QString, QStringList>* boxes) {
        QStringList keys;
        for (const MenuWalk::Row& row : MenuWalk::Walk([&](const MenuWalk::Row& r, const MenuWalk::Opening& opened) {
                 if (!opened.messages.isEmpty())
                     boxes->insert(r.key, opened.messages);
             }))
            keys << row.key;
        return keys;
    };
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC Manager")));
    QHash<QString, QStringList> boxes;
    const QStringList manager = walk(&boxes);
    for (const char* own : {"VC_RECEIPT_LIST", "VC_PAYMENT_LIST", "VC_ZAKAT"})
        EXPECT_TRUE(manager.contains(QString::fromLatin1(own))) << own;
    for (const QString& key : manager)
        EXPECT_FALSE(key.startsWith(QLatin1String("SAL")) || key.startsWith(QLatin1String("PURCH"))) << key.toStdString();
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        EXPECT_FALSE(it.value().join(u'|').contains(QStringLiteral("Denied"))) << it.key().toStdString();

    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("VC User")));
    boxes.clear();
    const QStringList clerk = walk(&boxes);
    EXPECT_FALSE(clerk.contains(QStringLiteral("VC_RECEIPT_LIST")));
    EXPECT_TRUE(clerk.contains(QStringLiteral("VC_COLLECTION")));
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        EXPECT_FALSE(it.value().join(u'|').contains(QStringLiteral("Denied"))) << it.key().toStdString();

    for (const char* role : {"Manager", "Ticketing Manager"}) {
        SCOPED_TRACE(role);
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QString::fromLatin1(role)));
        QList<mdlMenu::MenuNode> nodes;
        QString error;
        ASSERT_TRUE(mdlMenu::LoadMenuTree(&nodes, &error));
        EXPECT_TRUE(std::any_of(nodes.cbegin(), nodes.cend(),
                                [](const mdlMenu::MenuNode& n) { return n.menuKey == QLatin1String("SAL_RECEIPT_LIST"); }));
    }
}

} // namespace vc_office_roles_test

namespace vc_office_roles_test {

// A role sees no command it cannot do: each of the office's screens pressed through as each
// role signs in, no command answers with a refusal.
TEST_F(VCOfficeRolesTest, NoCommandOfTheOfficesScreensIsRefused)
{
    const QStringList screens = {"VC_COLL_CONFIG", "VC_ALERT_LIST", "VC_ALERT_RULE", "VC_BROADCAST", "VC_FARAID",
                                 "VC_ZAKAT",       "VC_CERTIFICATE", "VC_RECEIPT_LIST", "VC_PAYMENT_LIST", "RECEIPT",
                                 "PAYMENT"};
    for (const char* role : {"VC User", "VC Manager"}) {
        SCOPED_TRACE(role);
        ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QString::fromLatin1(role)));
        MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opened) {
            if (!screens.contains(row.key) || !opened.form || opened.dialog)
                return;
            for (const QString& said : MenuWalk::PressCommands(opened.form))
                EXPECT_FALSE(said.contains(QStringLiteral("Denied")) || said.contains(QStringLiteral("Permission")))
                    << row.key.toStdString() << ": " << said.toStdString();
        });
    }
}

} // namespace vc_office_roles_test
