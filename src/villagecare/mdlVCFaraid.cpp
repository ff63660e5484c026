/*
 * Keeps inheritance cases: a case is created with its net estate, heirs are added or removed, and
 * the net is then divided among them. The division rules live in mdlVCFaraidShares; this code
 * checks permission, limits access to the tenant's cases, groups heir rows by relation for the
 * rules and spreads each group's result back over its rows. A case is DRAFT until a computation
 * makes it COMPUTED, and removing an heir returns it to DRAFT. Removal and computation each run in
 * one transaction, so shares and status change together or not at all.
 */
#include "mdlVCFaraid.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "mdlVCFaraidShares.h"
#include "services/mdlAuditLog.h"
#include "services/mdlCurrency.h"
#include "services/mdlPermission.h"
#include <QHash>
#include <algorithm>

namespace mdlVCFaraid {

namespace {

const QString kTable = QStringLiteral("tbl_VC_Faraid");
const QString kDenied = QStringLiteral("Access Denied.");
const QString kAuditTag = QStringLiteral("[VC Faraid] ");

// Heirs only through a case of the current tenant.
const QString kHeirsSql = QStringLiteral(
    "SELECT h.HeirID, h.HeirRelation, h.HeirName, h.HeirCount, h.ShareFraction, h.ShareType, h.ShareAmount "
    "FROM tbl_VC_FaraidHeir h JOIN tbl_VC_Faraid f ON f.FaraidID = h.FaraidID "
    "WHERE f.FaraidID = ? AND f.TenantID = ? ORDER BY h.HeirID");

// Relations of which a deceased leaves at most one.
bool IsOnlyOne(const QString& relation)
{
    // The comparison is exact, so callers pass the code in upper case.
    for (const char* one : {"HUSBAND", "FATHER", "MOTHER", "PAT_GRANDFATHER", "PAT_GRANDMOTHER", "MAT_GRANDMOTHER"})
        if (relation == QLatin1String(one))
            return true;
    return false;
}

bool MayCompute(QString* message)
{
    return mdlPermission::CheckAction(kCalcKey, kDenied, message);
}

// A missing link is stored as a NULL of type int, not as 0, which would point to a row with that
// id.
QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

QVariant Money(Currency amount)
{
    return QVariant::fromValue(amount);
}

// Normalises while reading: relations become upper case so that rows group by equal text, and a
// missing, zero or negative count is taken as one person.
bool ReadHeirs(int faraidId, QList<HeirRow>* rows, QString* error)
{
    rows->clear();
    auto rs = gConn.Query(kHeirsSql, {faraidId, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("HeirID")), rs->Text(QStringLiteral("HeirRelation")).toUpper(),
                      rs->Text(QStringLiteral("HeirName")), qMax(1, rs->Int(QStringLiteral("HeirCount"), 1)),
                      rs->Text(QStringLiteral("ShareFraction")), rs->Text(QStringLiteral("ShareType")),
                      rs->Money(QStringLiteral("ShareAmount"))});
    return true;
}

// Each relation's persons; false with `error` when a group is beyond what a count holds.
bool GroupHeirs(const QList<HeirRow>& heirs, mdlVCFaraidShares::HeirGroups* groups, QString* error)
{
    for (const HeirRow& heir : heirs) {
        // A reference into the map, so several rows of one relation add up: counts 2 and 1 give a
        // group of 3.
        int& persons = (*groups)[heir.relation];
        // Added in 64 bits, so the sum cannot overflow before it is compared with the limit.
        if (persons + qint64{heir.count} > kMaxHeirCount) {
            *error = QStringLiteral("More than %1 heirs of the relation %2.").arg(kMaxHeirCount).arg(heir.relation);
            return false;
        }
        persons += heir.count;
    }
    return true;
}

// Every row's share: its part of its group's, or nothing when its group takes none.
QHash<int, HeirRow> RowShares(const QList<HeirRow>& heirs, const mdlVCFaraidShares::Distribution& distribution)
{
    // Starts with a blank share for each heir, so that a group missing from the distribution
    // overwrites an earlier result with empty texts and a zero amount instead of keeping it.
    QHash<int, HeirRow> shares;
    for (const HeirRow& heir : heirs)
        shares.insert(heir.heirId, {heir.heirId, heir.relation, heir.name, heir.count, {}, {}, {}});
    for (const mdlVCFaraidShares::GroupShare& group : distribution.shares) {
        // Ids and counts are filled in step, which lets the part at index i below be assigned to
        // the heir at index i.
        QList<int> ids;
        QList<int> counts;
        for (const HeirRow& heir : heirs)
            if (heir.relation == group.relation) {
                ids << heir.heirId;
                counts << heir.count;
            }
        const QList<Currency> parts = mdlVCFaraidShares::SplitByCounts(group.amount, counts);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            HeirRow& row = shares[ids.at(i)];
            // Fraction and type describe the whole group and are repeated on each of its rows;
            // only the amount is the row's own part.
            row.shareFraction = group.text;
            row.shareType = group.type;
            row.amount = parts.at(i);
        }
    }
    return shares;
}

bool WriteRowShares(int faraidId, const QHash<int, HeirRow>& shares, QString* error)
{
    // Stops at the first failed update and leaves earlier ones in place, so it must run inside the
    // caller's transaction. The hash gives no fixed order, which does not matter since each update
    // touches a different heir.
    for (const HeirRow& row : shares)
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_VC_FaraidHeir SET ShareFraction = ?, ShareAmount = ?, "
                                          "ShareType = ? WHERE HeirID = ? AND FaraidID IN (SELECT f.FaraidID FROM "
                                          "tbl_VC_Faraid f WHERE f.FaraidID = ? AND f.TenantID = ?)"),
                           {row.shareFraction, Money(row.amount), row.shareType, row.heirId, faraidId, gTenantID},
                           error))
            return false;
    return true;
}

QString ComputedText(Currency residual)
{
    QString text = QStringLiteral("Distribution computed. See grid below.");
    // A residue is mentioned only when something is left over; otherwise the text is the plain
    // confirmation.
    if (residual > Currency())
        text += QStringLiteral("\n\nUnallocated residue: ") + mdlCurrency::GetTenantBaseCurrency() + QLatin1Char(' ')
            + residual.Format()
            + QStringLiteral(" (no residuary heir takes it). Please refer to a scholar.");
    return text;
}

} // namespace

QStringList RelationCodes()
{
    return mdlVCFaraidShares::Relations();
}

// Funeral expenses and debts come off first, then the bequest, limited to a third of what remains.
// An estate of 100,000 with 4,000 and 6,000 deducted leaves 90,000; a bequest of 40,000 is cut to
// 30,000 and the net is 60,000.
EstateNet NetOf(const Estate& estate)
{
    const Currency remainder = estate.totalEstate - estate.funeralExpenses - estate.debts;
    // Never below zero, since clamp needs its upper bound to be no less than its lower one. When
    // debts exceed the estate, the bequest becomes 0 and the net stays negative.
    const Currency cap = std::max(Currency(), remainder.MulDiv(1, 3));
    const Currency wasiyya = std::clamp(estate.wasiyya, Currency(), cap);
    return {wasiyya, remainder - wasiyya};
}

int CreateFaraidCase(const Estate& estate, QString* message)
{
    if (!MayCompute(message))
        return 0;
    // The assignment is intended: the refusal goes straight into the message, and an empty text
    // means both links may be used.
    if (*message = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::VCFamily, estate.familyId),
                                          db::OptionalRow(db::TenantRow::VCMember, estate.memberId)});
        !message->isEmpty())
        return 0;
    // The case stores the limited bequest, not the one entered. A net of zero or less is stored as
    // well; the computation is what refuses it.
    const EstateNet net = NetOf(estate);
    QString error;
    const int id = mdlAuditedWrite::Insert(
        QStringLiteral("INSERT INTO tbl_VC_Faraid (TenantID, BranchID, DeceasedFamilyID, DeceasedMemberID, "
                       "DeceasedName, DeathDate, TotalEstate, FuneralExpenses, Debts, BequestsWasiyya, "
                       "NetDistributable, Status, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DRAFT', ?, ?)"),
        {gTenantID, gBranchID, IdOrNull(estate.familyId), IdOrNull(estate.memberId), estate.deceasedName,
         db::DateText(estate.deathDate), Money(estate.totalEstate), Money(estate.funeralExpenses), Money(estate.debts),
         Money(net.wasiyya), Money(net.net), gUserID, db::NowText()},
        QStringLiteral("FaraidID"),
        {kTable, QStringLiteral("INSERT"), 0, 0,
         kAuditTag + QStringLiteral("Case created: ") + estate.deceasedName + QStringLiteral(" | Net distributable: ")
             + net.net.Format()},
        &error);
    // An id of zero or less is the sign of failure and is handed back as it is, with the reason in
    // the message.
    if (id <= 0)
        *message = QStringLiteral("CreateFaraidCase Error: ") + error;
    return id;
}

// Returns the new heir's id, or a value of zero or less with a message. The new row starts as
// PENDING without a share; nothing is computed until the distribution is run.
int AddFaraidHeir(int faraidId, const QString& relation, const QString& heirName, int memberId, qint64 heirCount,
                  QString* message)
{
    if (!MayCompute(message))
        return 0;
    const QString label = QStringLiteral("Add Heir Error: ");
    // Anything below 1 counts as one person. The count stays 64 bits wide until the limit is
    // checked, so a huge number is refused rather than cut down to a small one.
    const qint64 count = std::max<qint64>(1, heirCount);
    if (count > kMaxHeirCount) {
        *message = label + QStringLiteral("The count cannot be more than %1.").arg(kMaxHeirCount);
        return 0;
    }
    if (*message = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::VCMember, memberId)}); !message->isEmpty())
        return 0;
    QString error;
    // Stored in upper case, the form in which the single-person check and the grouping compare it.
    const QString code = relation.toUpper();
    // For such a relation two things are refused: a count above 1 in this row, and a second row
    // beside an existing one. Other relations may appear in several rows.
    if (IsOnlyOne(code)) {
        const QString one = QStringLiteral("There can be only one ") + code.toLower() + QLatin1Char('.');
        if (count > 1) {
            *message = label + one;
            return 0;
        }
        const auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_VC_FaraidHeir h JOIN tbl_VC_Faraid f "
                                                   "ON f.FaraidID = h.FaraidID WHERE f.FaraidID = ? AND f.TenantID = ? "
                                                   "AND UPPER(h.HeirRelation) = ?"),
                                    {faraidId, gTenantID, code}, &error);
        if (!rs) {
            *message = label + error;
            return 0;
        }
        if (rs->Int(QStringLiteral("N")) > 0) {
            *message = label + QStringLiteral("The ") + code.toLower() + QStringLiteral(" is among the heirs already. ")
                + one;
            return 0;
        }
    }
    // The values are inserted through a SELECT on the case, so a case id unknown to the tenant
    // inserts nothing. That leaves no id and no error, which is how the message below tells a
    // missing case from a database failure.
    const auto id = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_VC_FaraidHeir (FaraidID, HeirRelation, HeirName, MemberID, HeirCount, "
                       "ShareFraction, ShareAmount, ShareType) SELECT f.FaraidID, ?, ?, ?, ?, '', 0, 'PENDING' "
                       "FROM tbl_VC_Faraid f WHERE f.FaraidID = ? AND f.TenantID = ?"),
        {code, heirName, IdOrNull(memberId), count, faraidId, gTenantID}, QStringLiteral("HeirID"),
        &error);
    if (id <= 0)
        *message = error.isEmpty() ? QStringLiteral("Create case first.") : label + error;
    return static_cast<int>(id);
}

bool RemoveFaraidHeir(int faraidId, int heirId, QString* message)
{
    if (!MayCompute(message))
        return false;
    // Returns false so that each failing step can set its message and leave in one statement.
    // Leaving before the commit gives up the deletion too.
    const auto failed = [message](const QString& error) {
        *message = QStringLiteral("Remove Heir Error: ") + error;
        return false;
    };
    QString error;
    db::Transaction tx(gConn);
    if (!tx.Active())
        return failed(gConn.LastError());
    int removed = 0;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_VC_FaraidHeir WHERE HeirID = ? AND FaraidID IN "
                                      "(SELECT FaraidID FROM tbl_VC_Faraid WHERE FaraidID = ? AND TenantID = ?)"),
                       {heirId, faraidId, gTenantID}, &error, &removed))
        return failed(error);
    // No row deleted means the heir is not in this case of this tenant. Past this point the case
    // is known to be the tenant's, which is why the reset of the remaining heirs can go by the
    // case id alone.
    if (removed == 0) {
        *message = QStringLiteral("Heir not found.");
        return false;
    }
    // Shares computed with the removed heir no longer hold: the case is computed afresh.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_VC_FaraidHeir SET ShareFraction = '', ShareAmount = 0, "
                                      "ShareType = 'PENDING' WHERE FaraidID = ?"),
                       {faraidId}, &error)
        || !gConn.Execute(QStringLiteral("UPDATE tbl_VC_Faraid SET Status = 'DRAFT', UpdatedBy = ?, UpdatedDate = ? "
                                         "WHERE FaraidID = ? AND TenantID = ?"),
                          {gUserID, db::NowText(), faraidId, gTenantID}, &error))
        return failed(error);
    if (!tx.Commit())
        return failed(gConn.LastError());
    return true;
}

// Runs in a fixed order: net, heirs, division, rows, status, log, commit. On success the message
// is filled as well, so callers must go by the return value and not by whether the message is
// empty.
bool CalculateFaraidDistribution(int faraidId, QString* message)
{
    if (!MayCompute(message))
        return false;
    const auto failed = [message](const QString& error) {
        *message = QStringLiteral("CalculateFaraidDistribution Error: ") + error;
        return false;
    };
    QString error;
    // The previous result stays unless the whole computation is kept.
    db::Transaction tx(gConn);
    if (!tx.Active())
        return failed(gConn.LastError());
    auto header = gConn.Query(QStringLiteral("SELECT NetDistributable FROM tbl_VC_Faraid WHERE FaraidID = ? AND "
                                             "TenantID = ?"),
                              {faraidId, gTenantID}, &error);
    if (!header)
        return failed(error);
    // A case that is not found counts as a net of zero and gets the same refusal as an estate used
    // up by debts.
    const Currency net = header->Eof() ? Currency() : header->Money(QStringLiteral("NetDistributable"));
    if (net <= Currency()) {
        *message = QStringLiteral("Net distributable amount is zero or negative.");
        return false;
    }
    QList<HeirRow> heirs;
    mdlVCFaraidShares::HeirGroups groups;
    // Both steps report through the same error: a failed read or a relation with too many persons.
    if (!ReadHeirs(faraidId, &heirs, &error) || !GroupHeirs(heirs, &groups, &error))
        return failed(error);
    const mdlVCFaraidShares::Distribution distribution = mdlVCFaraidShares::Distribute(net, groups);
    // A refusal by the division rules is an answer for the user, so it is shown without the error
    // prefix, and nothing has been written yet.
    if (!distribution.refusal.isEmpty()) {
        *message = distribution.refusal;
        return false;
    }
    // Rows are written before the status, so the case is marked COMPUTED only after each heir's
    // share was accepted.
    if (!WriteRowShares(faraidId, RowShares(heirs, distribution), &error)
        || !gConn.Execute(QStringLiteral("UPDATE tbl_VC_Faraid SET Status = 'COMPUTED', UpdatedBy = ?, "
                                         "UpdatedDate = ? WHERE FaraidID = ? AND TenantID = ?"),
                          {gUserID, db::NowText(), faraidId, gTenantID}, &error))
        return failed(error);
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("COMPUTE"), faraidId, faraidId,
                               kAuditTag + QStringLiteral("Computed | Allocated: ") + distribution.allocated.Format()
                                   + QStringLiteral(" | Residual: ") + distribution.residual.Format());
    // The success text is set only after the commit, so it cannot announce a result that was not
    // kept.
    if (!tx.Commit())
        return failed(gConn.LastError());
    *message = ComputedText(distribution.residual);
    return true;
}

// The error text is dropped here; a failed read shows only as false, with the rows already
// emptied.
bool LoadHeirs(int faraidId, QList<HeirRow>* rows)
{
    QString error;
    return ReadHeirs(faraidId, rows, &error);
}

} // namespace mdlVCFaraid
