#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "print/forms/frmDocPreview.h"
#include "schema/mdlDefaultRoles.h"
#include "villagecare/mdlVCZakat.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QPushButton>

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
    EXPECT_FALSE(gWorkspaceForm->findChild<QPushButton*>(QStringLiteral("cmdRates"))->isHidden());
    CloseWorkspaceForm();
    EXPECT_FALSE(mdlVCZakat::SaveZakatRates({{}, Currency::FromUnits(-1), {}}, &message));
    EXPECT_EQ(message, "The silver rate per gram cannot be below 0.");
    ASSERT_TRUE(mdlVCZakat::SaveZakatRates({Currency::FromUnits(28500), Currency::FromUnits(250), {}}, &message))
        << message.toStdString();
    EXPECT_EQ(mdlVCZakat::GetNisabAmount(QStringLiteral("SILVER")).Format(), "153,090.00");
    EXPECT_EQ(mdlVCZakat::LoadZakatRates().goldPerGram.Format(), "28,500.00");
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
