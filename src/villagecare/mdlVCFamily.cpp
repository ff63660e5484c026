/*
 * Reads and writes the tenant's family register in tbl_VC_Family. SaveFamily validates the input,
 * then goes to Update for a non-zero id, or to the household check and Register for id 0.
 * Registration, edits, cancellation and status changes each test a user right first and run their
 * writes through one mdlVCWrite::Operation, whose Commit carries the audit details and decides the
 * result. The list and the token lookup only read, directly on gConn. Tenant, branch and user come
 * from the session globals, so a session has to be in place before anything here is called.
 */
#include "mdlVCFamily.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/TenantRows.h"
#include "mdlVCArea.h"
#include "mdlVCUtils.h"
#include "mdlVCWrite.h"
#include "services/mdlNumberSeries.h"

namespace mdlVCFamily {

using mdlVCWrite::DateOrNull;
using mdlVCWrite::IdOrNull;

namespace {

// Goes to Commit as the audited table's name. The SQL texts spell the table out themselves, so
// changing this constant redirects no statement.
const QString kTable = QStringLiteral("tbl_VC_Family");
// An unknown id and the id of another tenant's family get this same text, because both match no
// row.
const QString kGone = QStringLiteral("Family not found.");
// Not a stored status: the list derives it from IsCancelled and accepts it as a filter. The Status
// column of a cancelled family holds DISSOLVED.
const QString kCancelled = QStringLiteral("CANCELLED");

// Register uses this text in two places, after the count before the insert and after a failed
// insert, so the user sees one message for both.
QString TokenTaken(const QString& token)
{
    return QStringLiteral("Token number '%1' already exists. Please regenerate.").arg(token);
}

// Runs on gConn, not on an Operation, so Register can still call it once its operation has failed.
// A query that fails counts as "does not exist", which leaves the caller's earlier message in
// place.
bool TokenExists(const QString& token)
{
    // Neither branch nor cancellation is filtered: a token is taken for the whole tenant, even
    // when a cancelled family holds it.
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ? AND TokenNo = ?"),
                          {gTenantID, token});
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

// Makes typed text comparable: outer blanks go, inner runs shrink to one space, and case is
// dropped. "  12  Main st " becomes "12 MAIN ST".
QString Simplified(const QString& text)
{
    return text.simplified().toUpper();
}

// "T001 - PERERA (same name and phone)" of the first family of the tenant, not cancelled,
// that has the new family's name and its phone or address; "" when none.
QString SameHousehold(const Family& f, QString* error)
{
    QString found;
    const QString phone = mdlVCUtils::NormalizeVCPhone(f.contactNo);
    const QString address = Simplified(f.addressLine);
    // SQL narrows the rows to families of the same name; phone and address are compared in the
    // callback, because their normalising is done in C++ and must be the same for both sides.
    mdlVCUtils::ForEachRow(
        QStringLiteral("SELECT TokenNo, FamilyName, ContactNo, AddressLine FROM tbl_VC_Family WHERE TenantID = ? "
                       "AND COALESCE(IsCancelled, 0) = 0 AND UPPER(TRIM(FamilyName)) = ? ORDER BY FamilyID"),
        {gTenantID, Simplified(f.familyName)}, error, [&](const db::Recordset& rs) {
            // The callback cannot end the loop, so later rows still arrive. Skipping them keeps
            // the match with the lowest FamilyID.
            if (!found.isEmpty())
                return;
            // An empty phone matches nothing; otherwise two families of one name without a phone
            // would pass for one household. The address test below follows the same rule.
            const bool samePhone =
                !phone.isEmpty() && mdlVCUtils::NormalizeVCPhone(rs.Text(QStringLiteral("ContactNo"))) == phone;
            const bool sameAddress = !address.isEmpty() && Simplified(rs.Text(QStringLiteral("AddressLine"))) == address;
            // When phone and address both match, the text names the phone.
            if (samePhone || sameAddress)
                found = rs.Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ") + rs.Text(QStringLiteral("FamilyName"))
                    + (samePhone ? QStringLiteral(" (same name and phone)") : QStringLiteral(" (same name and address)"));
        });
    return found;
}

// Draws a token, checks that it is free and inserts the family, all within one operation. The
// caller has already validated the fields and settled the household question.
bool Register(const Family& f, int* newID, QString* message)
{
    // Opened before the token is drawn, so that the draw belongs to this transaction and a
    // rollback returns the number to the series.
    mdlVCWrite::Operation op(QStringLiteral("SaveFamily"), message);
    QString drawError;
    const QString token = op.Ok() ? GenerateTokenNo(&drawError) : QString();
    // An empty token has two causes. If the operation itself is not Ok, its message stands; if
    // only the draw failed, the operation is refused with the draw's error.
    if (token.isEmpty())
        return op.Ok() ? op.Refuse(drawError) : false;
    const int holders = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ? AND TokenNo = ?"),
                                  {gTenantID, token}, 0)
                            .toInt();
    // The count's fallback is 0, the same as "token is free", so a failed query has to be caught
    // here before holders is used.
    if (!op.Ok())
        return false;
    if (holders > 0) {
        // The refused token stays drawn, so the next save draws the one after it: another
        // branch's series (or a cancelled family) holding this number blocks one save only.
        if (op.Commit())
            *message = TokenTaken(token);
        // False even though the commit went through: only the draw was kept, no family was
        // registered, and newID is untouched.
        return false;
    }
    // A new family starts as ACTIVE and not cancelled, whatever the caller holds. The street and
    // parent ids and the registration date go through the OrNull helpers, so a missing one is
    // stored as NULL and not as id 0.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, BranchID, TokenNo, FamilyName, AreaID, StreetID, "
                       "AddressLine, ContactNo, AltContactNo, Status, MonthlyCharge, IsExempt, ExemptReason, "
                       "ParentTokenID, RegisteredDate, Notes, IsCancelled, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        {gTenantID, gBranchID, token, f.familyName, f.areaID, IdOrNull(f.streetID), f.addressLine, f.contactNo,
         f.altContactNo, QVariant::fromValue(f.monthlyCharge), f.isExempt ? 1 : 0, f.exemptReason,
         IdOrNull(f.parentTokenID), DateOrNull(f.registeredDate), f.notes, gUserID, db::NowText()},
        QStringLiteral("FamilyID"));
    if (!op.Ok()) {
        // Another workstation registered the same token in between: the unique index refused it.
        if (TokenExists(token))
            *message = TokenTaken(token);
        // If the token is not in the table, the insert failed for another reason and the
        // operation's own message stays.
        return false;
    }
    const QString description = QStringLiteral("Family registered | Token: %1 | Area: %2")
                                    .arg(token, mdlVCArea::GetAreaName(f.areaID));
    // newID is assigned only after the commit, so the caller never receives the id of a row that
    // was rolled back.
    if (!op.Commit(kTable, QStringLiteral("INSERT"), 0, id, description))
        return false;
    *newID = id;
    return true;
}

// Overwrites the editable columns of one family. Fields of the struct that are fixed at
// registration are ignored here, even when the caller changed them.
bool Update(const Family& f, int* newID, QString* message)
{
    mdlVCWrite::Operation op(QStringLiteral("SaveFamily"), message);
    // Read for the audit text alone; the update does not touch the token.
    const QString token = op.Scalar(QStringLiteral("SELECT TokenNo FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                                    {f.familyID, gTenantID}, QString())
                              .toString();
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Family SET FamilyName = ?, AreaID = ?, StreetID = ?, AddressLine = ?, "
                                   "ContactNo = ?, AltContactNo = ?, MonthlyCharge = ?, IsExempt = ?, ExemptReason = ?, "
                                   "Notes = ?, UpdatedBy = ?, UpdatedDate = ? WHERE FamilyID = ? AND TenantID = ?"),
                    {f.familyName, f.areaID, IdOrNull(f.streetID), f.addressLine, f.contactNo, f.altContactNo,
                     QVariant::fromValue(f.monthlyCharge), f.isExempt ? 1 : 0, f.exemptReason, f.notes, gUserID,
                     db::NowText(), f.familyID, gTenantID},
                    kGone);
    // The steps above are not tested one by one. Commit's result stands for them all, and newID is
    // set only when it is true.
    if (!op.Commit(kTable, QStringLiteral("UPDATE"), f.familyID, f.familyID,
                   QStringLiteral("Family updated | Token: ") + token))
        return false;
    *newID = f.familyID;
    return true;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. CANCELLED is not in it: cancelling goes through CancelFamily.
const QStringList& StatusCodes()
{
    static const QStringList codes{QStringLiteral("ACTIVE"), QStringLiteral("SUSPENDED"), QStringLiteral("RELOCATED"),
                                   QStringLiteral("MIGRATED_OUT"), QStringLiteral("DISSOLVED")};
    return codes;
}

// An empty return value is the sign of failure; error is written only then, so it keeps its old
// content after a successful draw.
QString GenerateTokenNo(QString* error)
{
    QString drawError;
    const QString token = mdlNumberSeries::GetNextNumber(QStringLiteral("VC_TOKEN"), 0, &drawError);
    // Prefers the series' own explanation and falls back to the connection's last error when the
    // series gave none.
    if (token.isEmpty())
        *error = drawError.isEmpty() ? QStringLiteral("GenerateTokenNo Error: ") + gConn.LastError() : drawError;
    return token;
}

bool SaveFamily(const Family& family, int* newID, QString* message, const AskYesNo& ask)
{
    message->clear();
    // Adding and editing are separate rights, chosen by whether the id is 0.
    if (!mdlVCWrite::Allowed(family.familyID == 0 ? QStringLiteral("VCFAMILY_ADD") : QStringLiteral("VCFAMILY_EDIT"),
                             message))
        return false;
    // The first failing test supplies the message. The database is asked about area, street and
    // parent only when the form's own values pass. A charge of 0 is accepted; -1 is refused.
    if (family.areaID == 0)
        *message = QStringLiteral("Please select an area.");
    else if (family.addressLine.trimmed().isEmpty())
        *message = QStringLiteral("Address is required.");
    else if (family.monthlyCharge < Currency())
        *message = QStringLiteral("Monthly charge cannot be negative.");
    else
        *message = db::ForeignRowRefusal({{db::TenantRow::VCArea, family.areaID},
                                          db::OptionalRow(db::TenantRow::VCStreet, family.streetID),
                                          db::OptionalRow(db::TenantRow::VCFamily, family.parentTokenID)});
    // The message doubles as the result of the chain above: empty means that every test passed.
    if (!message->isEmpty())
        return false;
    // An edit skips the household check, since the family would match its own row.
    if (family.familyID != 0)
        return Update(family, newID, message);
    // A household registered twice is charged twice; the question waits on no write.
    QString error;
    // An empty result can mean "no match" or "query failed", so error is tested first. Without
    // that, a failed read would let a duplicate through unasked.
    const QString existing = SameHousehold(family, &error);
    if (!error.isEmpty()) {
        *message = QStringLiteral("SaveFamily Error: ") + error;
        return false;
    }
    if (!existing.isEmpty()) {
        // For example "This household is registered already: T001 - PERERA (same name and phone)."
        // The same text opens the question and serves as the refusal.
        const QString registered = QStringLiteral("This household is registered already: ") + existing + QLatin1Char('.');
        // The emptiness test must come first, because calling an empty std::function throws.
        if (!ask || !ask(QStringLiteral("Household Registered"),
                         registered + QStringLiteral("\n\nRegister another family all the same?"))) {
            *message = registered;
            return false;
        }
    }
    return Register(family, newID, message);
}

// Marks the family as cancelled and keeps its row. Its charge rows are not touched, so unpaid ones
// stay open on record.
bool CancelFamily(int familyID, const QString& reason, const AskYesNo& ask, QString* message)
{
    message->clear();
    // Id 0 returns false with an empty message, before any right is tested.
    if (familyID == 0 || !mdlVCWrite::Allowed(QStringLiteral("VCFAMILY_CANCEL"), message))
        return false;
    if (reason.trimmed().isEmpty()) {
        *message = QStringLiteral("A cancellation reason is required.");
        return false;
    }
    // Counted before the operation is opened, so no transaction is held while the user thinks
    // about the question.
    auto open = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_ChargeSchedule WHERE TenantID = ? AND FamilyID = ? "
                                           "AND Status IN ('PENDING', 'PARTIAL')"),
                            {gTenantID, familyID}, message);
    if (!open) {
        *message = QStringLiteral("CancelFamily Error: ") + *message;
        return false;
    }
    const int charges = open->Eof() ? 0 : open->Value(0).toInt();
    // The question is put only when there are open charges; with 0 the cancellation goes straight
    // on. At No nothing has been written yet.
    if (charges > 0
        && !ask(QStringLiteral("Open Charges"),
                QStringLiteral("%1 unpaid monthly charge(s) exist for this family. Cancel anyway? (Charges will remain "
                               "on record but the family will be marked dissolved.)")
                    .arg(charges)))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("CancelFamily"), message);
    // Flag and status change together: the list reads IsCancelled to show CANCELLED, while the
    // column itself says DISSOLVED.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Family SET IsCancelled = 1, Status = 'DISSOLVED', CancelledBy = ?, "
                                   "CancelledDate = ?, CancelReason = ? WHERE FamilyID = ? AND TenantID = ?"),
                    {gUserID, db::NowText(), reason, familyID, gTenantID}, kGone);
    // LoadFamilyList counts members with IsActive = 1, so a cancelled family shows 0 members
    // afterwards.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Member SET IsActive = 0 WHERE FamilyID = ?"), {familyID});
    return op.Commit(kTable, QStringLiteral("CANCEL"), familyID, familyID,
                     QStringLiteral("Family dissolved | Reason: ") + reason);
}

bool ChangeFamilyStatus(int familyID, const QString& newStatus, const QString& reason, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCFAMILY_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("ChangeFamilyStatus"), message);
    // Refused with an empty text, so the caller gets false and nothing to show.
    if (familyID == 0)
        return op.Refuse({});
    // The match is exact and case-sensitive: "ACTIVE" passes, "active" does not.
    if (!StatusCodes().contains(newStatus))
        return op.Refuse(QStringLiteral("Invalid status: ") + newStatus);
    // The old status is needed twice: to detect that nothing changes, and for the audit text.
    auto rs = op.Query(QStringLiteral("SELECT Status FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                       {familyID, gTenantID});
    if (!rs)
        return false;
    if (rs->Eof())
        return op.Refuse(kGone);
    const QString oldStatus = rs->Text(QStringLiteral("Status"));
    // Leaves without a commit, since nothing was written; the given reason is not stored either.
    if (oldStatus == newStatus)
        return true;
    // StatusReason is replaced even when the new reason is empty, so the reason of an earlier
    // change does not linger beside the new status.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Family SET Status = ?, StatusReason = ?, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE FamilyID = ? AND TenantID = ?"),
                    {newStatus, reason, gUserID, db::NowText(), familyID, gTenantID}, kGone);
    // Gives, for example, "Status: ACTIVE -> SUSPENDED | Reason: moved away"; a blank reason drops
    // the second part.
    QString description = QStringLiteral("Status: %1 -> %2").arg(oldStatus, newStatus);
    if (!reason.trimmed().isEmpty())
        description += QStringLiteral(" | Reason: ") + reason;
    return op.Commit(kTable, QStringLiteral("STATUS"), familyID, familyID, description);
}

// Builds the SQL piece by piece. Each condition that adds a placeholder must append its value at
// the same point, because parameters are bound by position.
bool LoadFamilyList(int areaID, int streetID, const QString& statusFilter, const QString& searchText,
                    QList<FamilyListRow>* rows, QString* error)
{
    rows->clear();
    // The outer joins keep families without a street in the list, with an empty street name.
    QString sql = QStringLiteral(
        "SELECT f.FamilyID, f.TokenNo, f.FamilyName, a.AreaName, s.StreetName, f.AddressLine, f.ContactNo, "
        "f.MonthlyCharge, f.Status, f.IsCancelled, "
        "(SELECT COUNT(*) FROM tbl_VC_Member m WHERE m.FamilyID = f.FamilyID AND m.IsActive = 1) AS MemberCount "
        "FROM tbl_VC_Family f "
        "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
        "LEFT JOIN tbl_VC_Street s ON s.StreetID = f.StreetID AND s.TenantID = f.TenantID "
        "WHERE f.TenantID = ?");
    QVariantList params{gTenantID};
    if (areaID > 0) {
        sql += QStringLiteral(" AND f.AreaID = ?");
        params << areaID;
    }
    if (streetID > 0) {
        sql += QStringLiteral(" AND f.StreetID = ?");
        params << streetID;
    }
    const QString status = statusFilter.trimmed().toUpper();
    if (status == kCancelled) {
        sql += QStringLiteral(" AND f.IsCancelled = 1");
    } else if (!status.isEmpty() && status != QLatin1String("ALL")) {
        // Filtering by DISSOLVED finds only families given that status through ChangeFamilyStatus;
        // cancelled ones carry it too but are excluded here.
        sql += QStringLiteral(" AND COALESCE(f.IsCancelled, 0) = 0 AND f.Status = ?");
        params << status;
    }
    const QString text = searchText.trimmed();
    if (!text.isEmpty()) {
        // The outer parentheses matter: without them the OR terms would escape the tenant, area
        // and status conditions before them.
        sql += QStringLiteral(" AND (f.TokenNo LIKE ? ESCAPE '\\' OR f.FamilyName LIKE ? ESCAPE '\\' OR f.ContactNo "
                              "LIKE ? ESCAPE '\\' OR f.AddressLine LIKE ? ESCAPE '\\' "
                              "OR EXISTS (SELECT 1 FROM tbl_VC_Member m WHERE m.FamilyID = f.FamilyID "
                              "AND (m.FullName LIKE ? ESCAPE '\\' OR m.NIC LIKE ? ESCAPE '\\')))");
        // The pattern is bound once per LIKE: four family columns and two member columns make 6.
        // Another searched column needs the loop bound raised as well.
        const QString pattern = db::ContainsPattern(text);
        for (int i = 0; i < 6; ++i)
            params << pattern;
    }
    sql += QStringLiteral(" ORDER BY f.TokenNo LIMIT %1").arg(kFamilyListLimit);
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.familyID = rs->Int(QStringLiteral("FamilyID")),
                      .tokenNo = rs->Text(QStringLiteral("TokenNo")),
                      .familyName = rs->Text(QStringLiteral("FamilyName")),
                      .areaName = rs->Text(QStringLiteral("AreaName")),
                      .streetName = rs->Text(QStringLiteral("StreetName")),
                      .addressLine = rs->Text(QStringLiteral("AddressLine")),
                      .contactNo = rs->Text(QStringLiteral("ContactNo")),
                      .monthlyCharge = rs->Money(QStringLiteral("MonthlyCharge")),
                      .memberCount = rs->Int(QStringLiteral("MemberCount")),
                      .status = rs->Int(QStringLiteral("IsCancelled")) != 0 ? kCancelled
                                                                             : rs->Text(QStringLiteral("Status"))});
    return true;
}

QString GetFamilyTokenNo(int familyID)
{
    if (familyID == 0)
        return {};
    auto rs = gConn.Query(QStringLiteral("SELECT TokenNo FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                          {familyID, gTenantID});
    // A failed query and a missing row both give an empty text, so callers cannot tell them apart.
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("TokenNo")) : QString();
}

} // namespace mdlVCFamily
