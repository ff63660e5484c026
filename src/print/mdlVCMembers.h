#pragma once
// Members of Village Care families as the printed documents name them. The member
// table has no tenant of its own: a member counts only through a family of the
// current tenant.
#include <QDate>
#include <QString>
#include <optional>

namespace mdlVCMembers {

struct Member {
    QString fullName;
    QString nic;
    int fatherMemberId = 0;
};

// Nullopt for an id below 1, a member of another tenant's family, or a failed read.
std::optional<Member> FindMember(int memberId);
// The family's head: its HeadMemberID, else its lowest-numbered member marked as head.
std::optional<Member> FindHead(int familyId);

// Whole years lived from `born` to `on`: a birthday not yet reached in that year does not count.
int CompletedYears(const QDate& born, const QDate& on);

} // namespace mdlVCMembers
