/*
 * Builds and runs two family searches that differ in their filters, searched columns and limits.
 * Both start from one SELECT that already ends in the tenant condition, so further conditions are
 * appended with AND and the tenant id is the first parameter. Placeholders are positional: a
 * condition that has any must be added together with its parameters, in the same order. The
 * finished text goes to one shared routine that runs it and turns the rows into hits.
 */
#include "mdlVCFamilySearch.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"

namespace mdlVCFamilySearch {

namespace {

// The head is the tenant's member through the family it points from, read for the listed rows only:
// as a join, PostgreSQL's plan for typed values scanned every member for each row it listed.
const QString kSelect = QStringLiteral(
    "SELECT f.FamilyID, f.TokenNo, f.FamilyName, f.ContactNo, f.Status, "
    "(SELECT h.FullName FROM tbl_VC_Member h WHERE h.MemberID = f.HeadMemberID AND h.FamilyID = f.FamilyID) "
    "AS HeadName FROM tbl_VC_Family f WHERE f.TenantID = ?");

bool Fetch(const QString& sql, const QVariantList& params, QList<FamilyHit>* rows, QString* error)
{
    // Emptied before the query runs, so after a failure the caller holds no rows of an earlier
    // search.
    rows->clear();
    error->clear();
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.familyID = rs->Int(QStringLiteral("FamilyID")),
                      .tokenNo = rs->Text(QStringLiteral("TokenNo")),
                      .familyName = rs->Text(QStringLiteral("FamilyName")),
                      .headName = rs->Text(QStringLiteral("HeadName")),
                      .contactNo = rs->Text(QStringLiteral("ContactNo")),
                      .status = rs->Text(QStringLiteral("Status"))});
    return true;
}

QString Pattern(const QString& text)
{
    return db::ContainsPattern(text);
}

} // namespace

bool SearchFamilies(const QString& text, bool activeOnly, QList<FamilyHit>* rows, QString* error)
{
    QString sql = kSelect;
    QVariantList params{gTenantID};
    if (activeOnly)
        sql += QStringLiteral(" AND COALESCE(f.Status, 'ACTIVE') = 'ACTIVE' AND COALESCE(f.IsCancelled, 0) = 0");
    // The member subquery below names no tenant; the families it points to are still limited by
    // the tenant condition of the outer query.
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        // The matching members are gathered once, not looked up for every family walked in token order.
        sql += QStringLiteral(" AND (f.TokenNo LIKE ? ESCAPE '\\' OR f.FamilyName LIKE ? ESCAPE '\\' OR f.ContactNo "
                              "LIKE ? ESCAPE '\\' OR f.AltContactNo LIKE ? ESCAPE '\\' "
                              "OR f.FamilyID IN (SELECT m.FamilyID FROM tbl_VC_Member m "
                              "WHERE m.FullName LIKE ? ESCAPE '\\' OR m.NickName LIKE ? ESCAPE '\\'))");
        // One pattern for six placeholders: token, name, two contacts, then the member's full name
        // and nickname. Another column in the condition needs this count raised too.
        for (int i = 0; i < 6; ++i)
            params << Pattern(typed);
    }
    sql += QStringLiteral(" ORDER BY f.TokenNo LIMIT %1").arg(kPickerLimit);
    return Fetch(sql, params, rows, error);
}

bool DestinationFamilies(int excludeFamilyID, const QString& text, QList<FamilyHit>* rows, QString* error)
{
    // IN does not match NULL, so a family without a stored status is not listed here, while the
    // activeOnly filter above takes it as ACTIVE.
    QString sql = kSelect
        + QStringLiteral(" AND COALESCE(f.IsCancelled, 0) = 0 AND f.Status IN ('ACTIVE', 'RELOCATED', 'SUSPENDED')");
    QVariantList params{gTenantID};
    // An id of 0 or less excludes nothing.
    if (excludeFamilyID > 0) {
        sql += QStringLiteral(" AND f.FamilyID <> ?");
        params << excludeFamilyID;
    }
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND (f.TokenNo LIKE ? ESCAPE '\\' OR f.FamilyName LIKE ? ESCAPE '\\')");
        params << Pattern(typed) << Pattern(typed);
    }
    sql += QStringLiteral(" ORDER BY f.TokenNo LIMIT %1").arg(kDestinationLimit);
    return Fetch(sql, params, rows, error);
}

} // namespace mdlVCFamilySearch
