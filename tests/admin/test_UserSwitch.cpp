#include "MenuWalk.h"
#include "admin/mdlUser.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

using UserSwitchTest = MenuWalk::Test;

// The Users screen's switch: off, the list says so and the audit trail keeps who did it; on
// again, the user stands as before. The signed-in administrator cannot switch herself off, nor
// may a role without USER_EDIT switch anyone.
TEST_F(UserSwitchTest, AnAdministratorSwitchesAUserOffAndOnAgain)
{
    const int tenant = MenuWalk::SignUpTenantAdministrator(QStringLiteral("Harbour Travel"));
    ASSERT_GT(tenant, 0);
    const int owner = gUserID;
    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Sales User")));
    const int clerk = gUserID;
    const QString clerkName = mdlUser::UsernameOf(clerk);
    QString error;
    EXPECT_FALSE(mdlUser::SetUserActive(owner, false, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Access Denied: ")) && error.contains(QStringLiteral("USER_EDIT")))
        << error.toStdString();

    ASSERT_TRUE(MenuWalk::SignInTenantUser(tenant, QStringLiteral("Administrator")));
    EXPECT_FALSE(mdlUser::SetUserActive(gUserID, false, &error));
    EXPECT_EQ(error, QStringLiteral("You cannot switch off the user you are signed in as."));
    ASSERT_TRUE(mdlUser::SetUserActive(clerk, false, &error)) << error.toStdString();
    const auto shown = [&] {
        for (const mdlUser::UserRow& row : mdlUser::ListUsers())
            if (row.id == clerk)
                return row.active;
        return true;
    };
    EXPECT_FALSE(shown());
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_User' "
                                        "AND Action = 'SWITCH_OFF' AND TenantID = ?"),
                         {tenant})
                  .toInt(),
              1);
    ASSERT_TRUE(mdlUser::SetUserActive(clerk, true, &error)) << error.toStdString();
    EXPECT_TRUE(shown());
    EXPECT_EQ(mdlUser::UsernameOf(clerk), clerkName);
}
