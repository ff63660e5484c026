/*
 * Reads the two parts of the member transfer screen, each with one query bound to the current
 * tenant. LoadTransferSource fills a single record from the member, its family and the family's
 * address; LoadTransferHistory builds a list of past transfers. Both clear the error text first,
 * and neither writes to the database.
 */
#include "mdlVCTransferInfo.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlVCTransferInfo {

bool LoadTransferSource(int memberID, TransferSource* source, QString* error)
{
    // Cleared up front so that the caller can tell the two kinds of false apart: an empty text
    // means no such member, a filled one means the read failed.
    error->clear();
    // The tenant is checked on the family, through which the member is reached. Area and street
    // are left joins, so a family without either is still found.
    auto rs = gConn.Query(QStringLiteral("SELECT m.FamilyID, m.FullName, m.NIC, m.RelationToHead, m.IsHead, f.TokenNo, "
                                         "f.FamilyName, f.AddressLine, a.AreaName, s.StreetName FROM tbl_VC_Member m "
                                         "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID "
                                         "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
                                         "LEFT JOIN tbl_VC_Street s ON s.StreetID = f.StreetID AND s.TenantID = f.TenantID "
                                         "WHERE m.MemberID = ? AND f.TenantID = ?"),
                          {memberID, gTenantID}, error);
    if (!rs || rs->Eof())
        return false;
    // The dash stands in only for NIC and relation; the other texts are read without it. The
    // source is assigned as a whole and only here, so on false the caller's record keeps its
    // former content.
    const QString none = QStringLiteral("-");
    *source = {.memberID = memberID,
               .familyID = rs->Int(QStringLiteral("FamilyID")),
               .fullName = rs->Text(QStringLiteral("FullName")),
               .nic = rs->Text(QStringLiteral("NIC"), none),
               .relationToHead = rs->Text(QStringLiteral("RelationToHead"), none),
               .isHead = rs->Int(QStringLiteral("IsHead")) == 1,
               .tokenNo = rs->Text(QStringLiteral("TokenNo")),
               .familyName = rs->Text(QStringLiteral("FamilyName")),
               .addressLine = rs->Text(QStringLiteral("AddressLine")),
               .areaName = rs->Text(QStringLiteral("AreaName")),
               .streetName = rs->Text(QStringLiteral("StreetName"))};
    return true;
}

bool LoadTransferHistory(int memberID, QList<TransferRow>* rows, QString* error)
{
    // Emptied before the query, so a failed read leaves no rows of a member loaded earlier.
    rows->clear();
    error->clear();
    // Both families and the approver are left joins: a transfer stays in the list when one of them
    // is gone. Transfers without a date come last, and those of the same date are ordered by the
    // higher TransferID first.
    auto rs = gConn.Query(QStringLiteral("SELECT t.TransferDate, ff.TokenNo AS FromToken, tf.TokenNo AS ToToken, t.Reason, "
                                         "u.FullName AS ApprovedName FROM tbl_VC_MemberTransfer t "
                                         "LEFT JOIN tbl_VC_Family ff ON ff.FamilyID = t.FromFamilyID AND ff.TenantID = t.TenantID "
                                         "LEFT JOIN tbl_VC_Family tf ON tf.FamilyID = t.ToFamilyID AND tf.TenantID = t.TenantID "
                                         "LEFT JOIN tbl_User u ON u.UserID = t.ApprovedBy AND u.TenantID = t.TenantID "
                                         "WHERE t.MemberID = ? AND t.TenantID = ? "
                                         "ORDER BY t.TransferDate DESC NULLS LAST, t.TransferID DESC"),
                          {memberID, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.transferDate = rs->Date(QStringLiteral("TransferDate")),
                      .fromToken = rs->Text(QStringLiteral("FromToken")),
                      .toToken = rs->Text(QStringLiteral("ToToken")),
                      .reason = rs->Text(QStringLiteral("Reason")),
                      .approvedBy = rs->Text(QStringLiteral("ApprovedName"))});
    // A member without transfers also ends here: true with an empty list.
    return true;
}

} // namespace mdlVCTransferInfo
