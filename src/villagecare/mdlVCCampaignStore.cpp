/*
 * Writes campaigns of either kind through SQL assembled from the table and column names in
 * CampaignKind, with the values bound as parameters. Save checks the name and the right, opens an
 * operation, takes the tenant lock and then inserts or updates; both paths let mdlVCDonation bring
 * the account head and party into line and end with an audit row. Nothing is kept until the commit
 * that follows. Close changes the status in an operation of its own, and LoadOpenChoices is a
 * plain read.
 */
#include "mdlVCCampaignStore.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCAnchors.h"
#include "villagecare/mdlVCDonation.h"

namespace mdlVCCampaignStore {

namespace {

const QString kCampaignGoneText = QStringLiteral("The campaign no longer exists.");

// Walks the fields in the same order as FieldValues, which is what pairs each column with its
// placeholder. The record must hold at least one field, or the commas of the statements built from
// it no longer fit.
QStringList FieldColumns(const Record& r)
{
    QStringList columns;
    for (const Field& f : r.fields)
        columns << f.column;
    return columns;
}

QVariantList FieldValues(const Record& r)
{
    QVariantList values;
    for (const Field& f : r.fields)
        values << f.value;
    return values;
}

// Relies on the lock Save has taken: without it two workstations could both count 0 for the same
// name and both insert.
bool InsertCampaign(mdlVCWrite::Operation& op, const CampaignKind& kind, const Record& r, SaveResult* result)
{
    if (op.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ? AND %2 = ?").arg(kind.table, kind.nameColumn),
                  {gTenantID, r.name}, 0)
            .toInt()
        > 0)
        return op.Ok() && op.Refuse(kind.nameTaken);
    // The head and party come first because the campaign row stores their ids. The two empty
    // values say that a new campaign has none yet.
    const Anchors anchors = mdlVCDonation::SyncCampaignAnchors(op, kind, r.name, r.code, {}, {}, &result->anchorsMade);
    const QStringList columns = FieldColumns(r);
    QVariantList values{gTenantID, gBranchID};
    values << FieldValues(r) << anchors.headId << anchors.partyId << gUserID << db::NowText();
    // With two fields, %4 becomes "?, ?, " and the list reads ?, ?, ?, ?, 'ACTIVE', ?, ?, ?, ?.
    // The eight values follow that order: tenant, branch, both fields, head, party, user, time.
    result->campaignId = op.Insert(QStringLiteral("INSERT INTO %1 (TenantID, BranchID, %2, Status, %3, SystemPartyID, "
                                                  "CreatedBy, CreatedDate) VALUES (?, ?, %4'ACTIVE', ?, ?, ?, ?)")
                                       .arg(kind.table, columns.join(QStringLiteral(", ")), kind.headColumn,
                                            QStringLiteral("?, ").repeated(columns.size())),
                                   values, kind.idColumn);
    // The record's createdAudit is called here with the new ids, so a new campaign must come with
    // that function set.
    return op.Audit(kind.table, QStringLiteral("INSERT"), 0, result->campaignId, r.createdAudit(anchors));
}

bool UpdateCampaign(mdlVCWrite::Operation& op, const CampaignKind& kind, const Record& r, SaveResult* result)
{
    const QString where = QStringLiteral(" WHERE %1 = ? AND TenantID = ?").arg(kind.idColumn);
    QVariantList values = FieldValues(r);
    values << gUserID << db::NowText() << r.campaignId << gTenantID;
    // The join puts " = ?, " between the columns and the text after %2 closes the last one: Name
    // and Code give "Name = ?, Code = ?, UpdatedBy = ?".
    op.ExecExisting(QStringLiteral("UPDATE %1 SET %2 = ?, UpdatedBy = ?, UpdatedDate = ?")
                            .arg(kind.table, FieldColumns(r).join(QStringLiteral(" = ?, ")))
                        + where,
                    values, kCampaignGoneText);
    // The head and party ids are read from the row itself, since the record from the screen does
    // not carry them.
    auto rs = op.Query(QStringLiteral("SELECT %1, SystemPartyID FROM %2").arg(kind.headColumn, kind.table) + where,
                       {r.campaignId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    const int storedHead = rs->Int(kind.headColumn);
    const int storedParty = rs->Int(QStringLiteral("SystemPartyID"));
    const Anchors anchors = mdlVCDonation::SyncCampaignAnchors(op, kind, r.name, r.code, rs->Value(kind.headColumn),
                                                               rs->Value(QStringLiteral("SystemPartyID")),
                                                               &result->anchorsMade);
    // The ids are written again only when the sync returned others than the stored ones, as when a
    // missing head had to be made.
    if (anchors.headId != storedHead || anchors.partyId != storedParty)
        op.Exec(QStringLiteral("UPDATE %1 SET %2 = ?, SystemPartyID = ?").arg(kind.table, kind.headColumn) + where,
                {anchors.headId, anchors.partyId, r.campaignId, gTenantID});
    result->campaignId = r.campaignId;
    return op.Audit(kind.table, QStringLiteral("UPDATE"), r.campaignId, r.campaignId, kind.updatedAudit + r.name);
}

} // namespace

bool Save(const CampaignKind& kind, const Record& record, SaveResult* result, QString* message)
{
    *result = {};
    message->clear();
    if (record.name.trimmed().isEmpty()) {
        *message = kind.nameRequired;
        return false;
    }
    // Campaign id 0 means a new campaign, here for the right and below for the choice between
    // insert and update.
    if (!mdlVCWrite::Allowed(record.campaignId == 0 ? kind.addKey : kind.editKey, message))
        return false;
    mdlVCWrite::Operation op(kind.saveLabel, message);
    if (!mdlVCAnchors::LockTenant(op))
        return false;
    const bool saved = record.campaignId == 0 ? InsertCampaign(op, kind, record, result) : UpdateCampaign(op, kind, record, result);
    if (saved && op.Commit())
        return true;
    *result = {};
    // A step may fail after the id or anchorsMade was set, so the result is emptied and no caller
    // sees the id of a row that was not committed.
    return false;
}

bool Close(const CampaignKind& kind, int campaignId, const QString& status, const QString& reason, QString* message)
{
    message->clear();
    if (campaignId == 0)
        return false;
    // The status is not trimmed, so "closed" passes and " closed" is refused. The row gets the
    // capitals, the audit text the spelling given.
    const QString target = status.toUpper();
    if (target != QLatin1String("CLOSED") && target != QLatin1String("CANCELLED")) {
        *message = QStringLiteral("Invalid target status.");
        return false;
    }
    if (!mdlVCWrite::Allowed(kind.manageKey, message))
        return false;
    mdlVCWrite::Operation op(kind.closeLabel, message);
    // One reading of the clock serves both ClosedDate and UpdatedDate, so they agree.
    const QString now = db::NowText();
    op.ExecExisting(QStringLiteral("UPDATE %1 SET Status = ?, ClosedDate = ?, ClosedBy = ?, CloseReason = ?, "
                                   "UpdatedBy = ?, UpdatedDate = ? WHERE %2 = ? AND TenantID = ?")
                        .arg(kind.table, kind.idColumn),
                    {target, now, gUserID, reason, gUserID, now, campaignId, gTenantID}, kCampaignGoneText);
    // The commit runs only after the audit row was written, so no status change is kept without
    // its trace.
    return op.Audit(kind.table, QStringLiteral("STATUS"), campaignId, campaignId,
                    kind.closedAudit + status + QStringLiteral(" | ") + reason)
        && op.Commit();
}

bool LoadOpenChoices(const CampaignKind& kind, const QString& errorLabel, mdlComboData::Items* items, QString* message)
{
    // Emptied first, so after a failure the list offers nothing.
    items->clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE TenantID = ? AND Status IN ('ACTIVE', 'DRAFT') "
                                         "ORDER BY %2")
                              .arg(kind.idColumn, kind.nameColumn, kind.table),
                          {gTenantID}, &error);
    if (!rs) {
        *message = errorLabel + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        items->append({rs->Int(kind.idColumn), rs->Text(kind.nameColumn)});
    return true;
}

} // namespace mdlVCCampaignStore
