/*
 * Finds a Village Care member by its own id or as the head of a family, and works out ages. Both
 * lookups go through First, whose shared join holds the tenant check, so a new lookup made the
 * same way is limited to the current tenant too.
 */
#include "print/mdlVCMembers.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlVCMembers {

namespace {

const QString kSelectMember = QStringLiteral("SELECT m.FullName, m.NIC, m.FatherMemberID FROM tbl_VC_Member m "
                                             "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID AND f.TenantID = ? ");

std::optional<Member> First(const QString& where, const QVariantList& params)
{
    // The tenant id is bound first because its placeholder stands in the join, ahead of those in
    // `where`.
    auto rs = gConn.Query(kSelectMember + where, QVariantList{gTenantID} + params);
    if (!rs || rs->Eof())
        return std::nullopt;
    return Member{rs->Text(QStringLiteral("FullName")), rs->Text(QStringLiteral("NIC")),
                  rs->Int(QStringLiteral("FatherMemberID"))};
}

} // namespace

std::optional<Member> FindMember(int memberId)
{
    if (memberId < 1)
        return std::nullopt;
    return First(QStringLiteral("WHERE m.MemberID = ?"), {memberId});
}

std::optional<Member> FindHead(int familyId)
{
    if (familyId < 1)
        return std::nullopt;
    // The join also ties the member to the family, so a HeadMemberID that names a member of
    // another family finds nothing here and the IsHead mark decides.
    if (auto head = First(QStringLiteral("WHERE m.MemberID = f.HeadMemberID AND f.FamilyID = ?"), {familyId}))
        return head;
    return First(QStringLiteral("WHERE f.FamilyID = ? AND m.IsHead = 1 ORDER BY m.MemberID LIMIT 1"), {familyId});
}

int CompletedYears(const QDate& born, const QDate& on)
{
    int years = on.year() - born.year();
    // Born 20 May 2000: on 19 May 2026 the difference of 26 drops to 25, on 20 May it stays 26.
    if (on.month() < born.month() || (on.month() == born.month() && on.day() < born.day()))
        --years;
    return years;
}

} // namespace mdlVCMembers
