/*
 * Fills choice lists with id and text pairs read from the family and member tables, and answers
 * two single lookups. The list loaders clear the caller's list first, so after a failed query it
 * is empty and the result is false, while an empty list with true means that nothing matched. Each
 * query is bound to the session's tenant, directly or through the family or life event it reads.
 * ReadMemberItems holds the shared text format of the two loaders that show a member's relation.
 */
#include "mdlVCChoices.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include <algorithm>

namespace mdlVCChoices {

namespace {

// Members as "name (relation)" from a statement of their MemberID, FullName and RelationToHead.
bool ReadMemberItems(const QString& sql, const QVariantList& params, mdlComboData::Items* items)
{
    // The rows are appended in the statement's order and the list is not cleared here, so the
    // caller clears it and sets the ORDER BY.
    auto rs = gConn.Query(sql, params);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("MemberID")), rs->Text(QStringLiteral("FullName")) + QStringLiteral(" (")
                                                                 + rs->Text(QStringLiteral("RelationToHead"))
                                                                 + QLatin1Char(')')});
    return true;
}

} // namespace

bool LoadFamilyChoices(const QString& search, mdlComboData::Items* items, int limit, bool searchContact)
{
    items->clear();
    QString sql = QStringLiteral("SELECT FamilyID, TokenNo, FamilyName FROM tbl_VC_Family WHERE TenantID = ? "
                                 "AND COALESCE(IsCancelled, 0) = 0");
    QVariantList params{gTenantID};
    if (!search.isEmpty()) {
        const QString pattern = db::ContainsPattern(search);
        // The parentheses keep the OR terms inside the tenant and cancellation conditions. AND
        // binds tighter than OR, so without them a matching name would bring in other tenants'
        // families.
        sql += QStringLiteral(" AND (TokenNo LIKE ? ESCAPE '\\' OR FamilyName LIKE ? ESCAPE '\\'");
        params << pattern << pattern;
        if (searchContact) {
            // The extra term and its parameter must be added together, as the placeholders are
            // bound by position: two patterns follow the tenant without the contact search, three
            // with it.
            sql += QStringLiteral(" OR ContactNo LIKE ? ESCAPE '\\'");
            params << pattern;
        }
        sql += QLatin1Char(')');
    }
    // A negative limit becomes 0 and gives an empty list; in SQLite a negative LIMIT would mean no
    // limit at all.
    sql += QStringLiteral(" ORDER BY TokenNo LIMIT %1").arg(std::max(limit, 0));
    auto rs = gConn.Query(sql, params);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(QStringLiteral("FamilyID")), rs->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ")
                                                                + rs->Text(QStringLiteral("FamilyName"))});
    return true;
}

bool LoadMemberChoices(int familyId, int minimumAge, mdlComboData::Items* items, const QDate& today)
{
    items->clear();
    // Members carry no tenant condition of their own here, so the join to the family is what keeps
    // another tenant's familyId from listing anyone.
    QString sql = QStringLiteral("SELECT m.MemberID, m.FullName, m.RelationToHead FROM tbl_VC_Member m JOIN "
                                 "tbl_VC_Family f ON f.FamilyID = m.FamilyID WHERE m.FamilyID = ? AND f.TenantID = ? "
                                 "AND COALESCE(m.IsActive, 1) = 1");
    QVariantList params{familyId, gTenantID};
    if (minimumAge > 0) {
        // Age by calendar years: born before the first day of the year that is too young.
        sql += QStringLiteral(" AND (m.DOB IS NULL OR m.DOB < ?)");
        // For a minimum age of 18 and a today in 2026 the bound is 2009-01-01: someone born on
        // 2008-12-31 is listed, even if the birthday is still to come this year, and someone born
        // a day later is not.
        params << db::DateText(QDate(today.year() - minimumAge + 1, 1, 1));
    }
    sql += QStringLiteral(" ORDER BY COALESCE(m.IsHead, 0) DESC, m.MemberID");
    return ReadMemberItems(sql, params, items);
}

bool LoadRecordedDeathChoices(int familyId, mdlComboData::Items* items)
{
    items->clear();
    // The active flag is not tested, so a member who is no longer active is still found. The
    // tenant and family are checked on the event, and IN lists a member once even when several
    // death events name the same person.
    return ReadMemberItems(QStringLiteral("SELECT m.MemberID, m.FullName, m.RelationToHead FROM tbl_VC_Member m "
                                          "WHERE m.MemberID IN (SELECT e.MemberID FROM tbl_VC_LifeEvent e "
                                          "WHERE e.TenantID = ? AND e.FamilyID = ? AND e.EventType = 'DEATH') "
                                          "ORDER BY m.MemberID"),
                           {gTenantID, familyId}, items);
}

bool LoadTenantMembers(bool withFamilyName, mdlComboData::Items* items)
{
    items->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID, m.FullName, f.FamilyName FROM tbl_VC_Member m JOIN tbl_VC_Family f "
                                         "ON f.FamilyID = m.FamilyID WHERE f.TenantID = ? AND COALESCE(m.IsActive, 1) = 1 "
                                         "ORDER BY m.FullName, m.MemberID"),
                          {gTenantID});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int id = rs->Int(QStringLiteral("MemberID"));
        QString text = rs->Text(QStringLiteral("FullName"));
        if (withFamilyName)
            text += QStringLiteral(" - ") + rs->Text(QStringLiteral("FamilyName"));
        // The id in the text tells members of the same name apart.
        items->append({id, text + QStringLiteral(" [ID:%1]").arg(id)});
    }
    return true;
}

int HeadOrFirstMember(int familyId)
{
    // A member counts as head by the family's HeadMemberID or by the member's own IsHead flag, and
    // sorts before the others. If both mark different active members, the name and then the id
    // decide; an inactive head is filtered out, so the first active member by name takes the
    // place.
    auto rs = gConn.Query(QStringLiteral("SELECT m.MemberID FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID "
                                         "WHERE m.FamilyID = ? AND f.TenantID = ? AND COALESCE(m.IsActive, 1) = 1 "
                                         "ORDER BY CASE WHEN m.MemberID = f.HeadMemberID OR COALESCE(m.IsHead, 0) <> 0 "
                                         "THEN 0 ELSE 1 END, m.FullName, m.MemberID LIMIT 1"),
                          {familyId, gTenantID});
    // A failed query gives 0 as well, the same as a family without active members.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("MemberID")) : 0;
}

QString FamilyName(int familyId)
{
    // Cancelled families are not filtered out here, unlike in LoadFamilyChoices, so a name can
    // still be shown for an id stored earlier.
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyName FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                          {familyId, gTenantID});
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("FamilyName")) : QString();
}

} // namespace mdlVCChoices
