#include "MenuWalk.h"
#include "MsgBoxRecorder.h"
#include "core/base/Session.h"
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
