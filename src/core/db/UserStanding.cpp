/*
 * Reads one user's row to word why a commit was refused: no row means removed, inactive means
 * switched off, and a failed read gives the empty text of a user who stands.
 */
#include "UserStanding.h"
#include "mdlDB.h"

namespace db::UserStanding {

QString Refusal(int userId)
{
    // NULL reads as active, as in the commit guard.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(IsActive, 1) AS Active FROM tbl_User WHERE UserID = ?"),
                          {userId});
    if (!rs)
        return {};
    if (rs->Eof())
        return QStringLiteral("This user has been removed by an administrator, so nothing was saved. Sign out.");
    if (rs->Int(QStringLiteral("Active")) != 1)
        return QStringLiteral("This user has been switched off by an administrator, so nothing was saved. "
                              "Ask an administrator to switch it on again.");
    return {};
}

} // namespace db::UserStanding
