/*
 * Reads a member's welfare flags with the birth date and marital status, prepares the display
 * texts, and writes back the flags that were changed. FlagColumns ties the parts together:
 * position i in Flags stands for column i, both in the SELECT and in the UPDATE. A caller keeps
 * the flags it loaded and passes them to SaveWelfareChanges beside the edited ones, since only the
 * difference is written.
 */
#include "mdlVCWelfare.h"
#include "core/base/Session.h"
#include "mdlVCMember.h"
#include "services/mdlPermission.h"

namespace mdlVCWelfare {

using mdlVCMember::kMemberOfTenant;

QStringList FlagColumns()
{
    return {QStringLiteral("IsWidow"),    QStringLiteral("IsWidower"),        QStringLiteral("IsOrphan"),
            QStringLiteral("IsDisabled"), QStringLiteral("IsElderly"),        QStringLiteral("IsChronicallyIll"),
            QStringLiteral("IsSoleEarner"), QStringLiteral("IsBelowPoverty")};
}

bool LoadWelfareStatus(int memberID, Status* status, QString* error)
{
    // Cleared first, so that false with an empty error means the query ran and found no such
    // member.
    error->clear();
    const QStringList flags = FlagColumns();
    auto rs = gConn.Query(QStringLiteral("SELECT FullName, DOB, MaritalStatus, %1 FROM tbl_VC_Member WHERE MemberID = ? AND ")
                                  .arg(flags.join(QStringLiteral(", "))) +
                              kMemberOfTenant,
                          {memberID, gTenantID}, error);
    if (!rs || rs->Eof())
        return false;
    status->fullName = rs->Text(QStringLiteral("FullName"));
    status->dob = rs->Date(QStringLiteral("DOB"));
    status->maritalStatus = rs->Text(QStringLiteral("MaritalStatus"));
    for (int i = 0; i < kFlagCount; ++i)
        status->flags[i] = rs->Int(flags.at(i)) != 0;
    return true;
}

StatusTexts DescribeStatus(const Status& status, const QDate& today)
{
    StatusTexts texts;
    if (status.dob.isValid()) {
        texts.birth = QStringLiteral("DOB: ") + status.dob.toString(QStringLiteral("yyyy-MM-dd"));
        texts.age = QStringLiteral("Age: %1 years").arg(mdlVCMember::CalculateAge(status.dob, today));
    } else {
        texts.birth = QStringLiteral("DOB: not set");
    }
    texts.maritalStatus = QStringLiteral("Marital Status: ")
                          + (status.maritalStatus.isEmpty() ? QStringLiteral("(not set)") : status.maritalStatus);
    return texts;
}

bool SaveWelfareChanges(int memberID, const Flags& loaded, const Flags& shown, QString* message)
{
    // Checked before the Operation exists, so a refusal opens no transaction.
    if (!mdlPermission::CheckAction(QStringLiteral("VCWELFARE_MANAGE"),
                                    QStringLiteral("Access Denied - You don't have permission to manage welfare status."),
                                    message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("cmdSave_Click"), message);
    const QStringList flags = FlagColumns();
    QString set;
    // Setting only the fourth flag gives "IsDisabled = 1, "; the trailing comma is needed because
    // UpdatedBy follows. With no flag changed the list is empty, and the statement is still valid
    // and stamps the user and time.
    for (int i = 0; i < kFlagCount; ++i)
        if (loaded[i] != shown[i])
            set += QStringLiteral("%1 = %2, ").arg(flags.at(i)).arg(shown[i] ? 1 : 0);
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET ") + set +
                        QStringLiteral("UpdatedBy = ?, UpdatedDate = ? WHERE MemberID = ? AND ") + kMemberOfTenant,
                    {gUserID, db::NowText(), memberID, gTenantID}, QStringLiteral("Member not found."));
    // The result of ExecExisting need not be tested: after a failure Commit returns false and the
    // message is already set.
    return op.Commit();
}

} // namespace mdlVCWelfare
