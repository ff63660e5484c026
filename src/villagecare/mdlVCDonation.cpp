/*
 * Keeps the tenant's donation campaigns together with the ledger head and system party each one
 * posts through, and reads them back with their totals. Saving and closing are handed to
 * mdlVCCampaignStore, which kDonationKind tells the table, rights and texts to use. The functions
 * that take an Operation work inside the caller's transaction, and they settle the head before the
 * party because the party is linked to it. The loaders and totals read through the shared
 * connection instead, bound to the session's tenant.
 */
#include "mdlVCDonation.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCAnchors.h"
#include "villagecare/mdlVCRelief.h"
#include <QDateTime>

namespace mdlVCDonation {

namespace {

// Both the search for a reusable party and the making of a new one take the name from here, so the
// two cannot drift apart. A donation campaign "Ramadan" gives "Donors: Ramadan".
QString PartyName(const QString& campaignName, bool donation)
{
    return (donation ? kDonationKind : mdlVCRelief::kReliefKind).partyPrefix + campaignName;
}

// A stored id that names a row of the tenant; 0 otherwise.
int Existing(mdlVCWrite::Operation& op, const QString& table, const QString& key, const QVariant& id)
{
    // A null or non-numeric stored id converts to 0 and ends here without a query.
    if (id.toInt() <= 0)
        return 0;
    return op.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND TenantID = ?").arg(key, table),
                     {id.toInt(), gTenantID}, 0)
        .toInt();
}

// Runs a one-value query that binds the tenant first and the campaign second, so `sql` must hold
// its two markers in that order. The result is a null value for campaign 0, and also when no row
// matches, since SUM over nothing is NULL.
QVariant SumFor(const QString& sql, int campaignId)
{
    if (campaignId <= 0)
        return {};
    return ExecScalar(sql, {gTenantID, campaignId});
}

} // namespace

// Looks for a free head of the exact name first and makes one only when there is none. The two NOT
// EXISTS tests cover donation and relief campaigns alike, because two campaigns on one head would
// mix their ledgers. `made` stays false for a reused head.
int CreateCampaignHead(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name, const QString& code,
                       bool* made)
{
    *made = false;
    const QString headName = kind.headPrefix + name;
    // MIN returns one row even when nothing matches; its NULL then reads as 0, meaning no free
    // head. With several free heads the oldest id wins.
    const int head = op.Scalar(QStringLiteral("SELECT MIN(h.AccountHeadID) FROM tbl_AccountHead h "
                                              "WHERE h.TenantID = ? AND h.AccountName = ? AND NOT EXISTS "
                                              "(SELECT 1 FROM tbl_VC_DonationCampaign c WHERE c.TenantID = h.TenantID "
                                              "AND c.IncomeAccountID = h.AccountHeadID) AND NOT EXISTS "
                                              "(SELECT 1 FROM tbl_VC_ReliefCampaign r WHERE r.TenantID = h.TenantID "
                                              "AND r.ExpenseAccountID = h.AccountHeadID)"),
                               {gTenantID, headName}, 0)
                         .toInt();
    // The error test matters as much as the id: a failed search also yields no head, and going on
    // would make one on the strength of an unanswered question.
    if (head > 0 || !op.Ok())
        return head;
    const int group = mdlVCAnchors::EnsureGroup(op, kind.groupType, kind.groupName);
    // A code " R25 " gives "DON-R25" for a donation campaign; a blank one saved on 5 March 2025 at
    // 14:07:09 gives "DON-250305140709".
    const QString suffix = code.trimmed().isEmpty()
                               ? QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"))
                               : code.trimmed();
    const int created = mdlVCAnchors::InsertHead(op, group, headName, kind.codePrefix + suffix, kind.openingType);
    *made = created > 0;
    return created;
}

int CreateCampaignIncomeAccount(mdlVCWrite::Operation& op, const QString& name, const QString& code, bool* made)
{
    return CreateCampaignHead(op, kDonationKind, name, code, made);
}

// Repairs the pair in a fixed order: check the stored ids, rename what still exists, then make
// what is missing. An id whose row is gone counts as 0 and so leads to a new row. The caller has
// to store the returned ids, as nothing here writes them to the campaign.
Anchors SyncCampaignAnchors(mdlVCWrite::Operation& op, const CampaignKind& kind, const QString& name,
                            const QString& code, const QVariant& storedHead, const QVariant& storedParty, bool* made)
{
    Anchors a{Existing(op, QStringLiteral("tbl_AccountHead"), QStringLiteral("AccountHeadID"), storedHead),
              Existing(op, QStringLiteral("tbl_Party"), QStringLiteral("PartyID"), storedParty)};
    // The head and party carry the campaign's name wherever they are listed.
    if (a.headId > 0)
        op.Exec(QStringLiteral("UPDATE tbl_AccountHead SET AccountName = ? WHERE AccountHeadID = ? AND TenantID = ?"),
                {kind.headPrefix + name, a.headId, gTenantID});
    if (a.partyId > 0)
        op.Exec(QStringLiteral("UPDATE tbl_Party SET PartyName = ? WHERE PartyID = ? AND TenantID = ?"),
                {kind.partyPrefix + name, a.partyId, gTenantID});
    bool headMade = false;
    bool partyMade = false;
    if (a.headId <= 0)
        a.headId = CreateCampaignHead(op, kind, name, code, &headMade);
    // A party is made only once there is a head for it to point at. The kind is turned into the
    // donation flag by comparing party prefixes, so the prefixes of the kinds must stay different.
    // A party that already exists is linked again, which also moves it to a head made just above.
    if (a.headId > 0 && a.partyId <= 0)
        a.partyId = CreateCampaignParty(op, name, a.headId, kind.partyPrefix == kDonationKind.partyPrefix, &partyMade);
    else if (a.headId > 0)
        mdlVCAnchors::LinkParty(op, a.partyId, a.headId);
    *made = headMade || partyMade;
    return a;
}

// Works like CreateCampaignHead: a party of the name that no donation or relief campaign holds is
// taken over, otherwise one is inserted. Returns 0 on failure.
int CreateCampaignParty(mdlVCWrite::Operation& op, const QString& campaignName, int headId, bool donation, bool* made)
{
    *made = false;
    const QString name = PartyName(campaignName, donation);
    const int party = op.Scalar(QStringLiteral("SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = ? "
                                               "AND p.PartyName = ? AND NOT EXISTS "
                                               "(SELECT 1 FROM tbl_VC_DonationCampaign c WHERE c.TenantID = p.TenantID "
                                               "AND c.SystemPartyID = p.PartyID) AND NOT EXISTS "
                                               "(SELECT 1 FROM tbl_VC_ReliefCampaign r WHERE r.TenantID = p.TenantID "
                                               "AND r.SystemPartyID = p.PartyID)"),
                                {gTenantID, name}, 0)
                          .toInt();
    if (party > 0) {
        // A reused party may still point at another account, so it is linked to this head before
        // its id is given out.
        mdlVCAnchors::LinkParty(op, party, headId);
        return op.Ok() ? party : 0;
    }
    // Without this a failed search would look like "no such party" and lead to an insert.
    if (!op.Ok())
        return 0;
    const int created = mdlVCAnchors::InsertParty(op, name, headId);
    *made = created > 0;
    return created;
}

// Only translates the campaign into columns; the checks, the transaction and the anchors belong to
// the store. Status, head and party are not among the columns listed, so editing the form's fields
// does not touch them by this list.
bool SaveDonationCampaign(const Campaign& c, SaveResult* result, QString* message)
{
    mdlVCCampaignStore::Record record{
        c.campaignId,
        c.name,
        c.code,
        {{QStringLiteral("CampaignName"), c.name},
         {QStringLiteral("CampaignCode"), c.code},
         {QStringLiteral("CampaignType"), c.type},
         {QStringLiteral("TargetAmount"), mdlVCWrite::MoneyValue(c.target)},
         {QStringLiteral("StartDate"), mdlVCWrite::DateOrNull(c.startDate)},
         {QStringLiteral("EndDate"), mdlVCWrite::DateOrNull(c.endDate)},
         {QStringLiteral("AllowAnonymous"), c.allowAnonymous ? 1 : 0},
         {QStringLiteral("Notes"), c.notes}},
        [&c](const Anchors& a) {
            // The text is built by a callback because the head and party ids are known only after
            // the store has settled them.
            return QStringLiteral("Donation campaign created | %1 | Target: %2 | Account head: %3 | Party: %4")
                .arg(c.name, c.target.Format())
                .arg(a.headId)
                .arg(a.partyId);
        }};
    return mdlVCCampaignStore::Save(kDonationKind, record, result, message);
}

bool CloseDonationCampaign(int campaignId, const QString& status, const QString& reason, QString* message)
{
    return mdlVCCampaignStore::Close(kDonationKind, campaignId, status, reason, message);
}

// Each table is summed per campaign before it is joined. Joining the rows directly would multiply
// them: 3 donations and 2 pledges make 6 rows, counting each donation twice and each pledge three
// times. A pledge with no status counts as OUTSTANDING, since comparing NULL with 'CANCELLED'
// would drop it.
QString TotalsJoins()
{
    return QStringLiteral("LEFT JOIN (SELECT CampaignID, SUM(DonationAmount) AS Total FROM tbl_VC_Donation "
                          "WHERE TenantID = ? AND IsCancelled = 0 GROUP BY CampaignID) d ON d.CampaignID = c.CampaignID "
                          "LEFT JOIN (SELECT CampaignID, SUM(PledgeAmount) AS Total FROM tbl_VC_Pledge "
                          "WHERE TenantID = ? AND COALESCE(Status, 'OUTSTANDING') <> 'CANCELLED' GROUP BY CampaignID) p "
                          "ON p.CampaignID = c.CampaignID");
}

bool LoadDonationCampaigns(const QString& statusFilter, QList<ListRow>* rows, QString* message)
{
    rows->clear();
    const QString status = statusFilter.trimmed().toUpper();
    // The markers are filled by position: two tenants for the joins, one for the WHERE, then the
    // status when there is one. A marker added to TotalsJoins needs its value here, ahead of the
    // third tenant.
    QVariantList params{gTenantID, gTenantID, gTenantID};
    QString where = QStringLiteral("c.TenantID = ?");
    if (!status.isEmpty() && status != QLatin1String("ALL")) {
        where += QStringLiteral(" AND c.Status = ?");
        params << status;
    }
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.CampaignID, c.CampaignName, c.CampaignCode, c.CampaignType, c.TargetAmount, c.EndDate, "
                       "c.Status, COALESCE(d.Total, 0) AS Received, COALESCE(p.Total, 0) AS Pledged "
                       "FROM tbl_VC_DonationCampaign c ")
            + TotalsJoins() + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY c.StartDate DESC NULLS LAST, c.CampaignName"),
        params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadDonationCampaigns Error: ") + error;
        return false;
    }
    // The values follow the field order of ListRow, where pledged stands before received. Both are
    // Currency, so swapping them would still compile.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("CampaignID")), rs->Text(QStringLiteral("CampaignName")),
                      rs->Text(QStringLiteral("CampaignCode")), rs->Text(QStringLiteral("CampaignType")),
                      rs->Money(QStringLiteral("TargetAmount")), rs->Money(QStringLiteral("Pledged")),
                      rs->Money(QStringLiteral("Received")), rs->Date(QStringLiteral("EndDate")),
                      rs->Text(QStringLiteral("Status"))});
    return true;
}

bool LoadCampaignChoices(mdlComboData::Items* items, QString* message)
{
    return mdlVCCampaignStore::LoadOpenChoices(kDonationKind, QStringLiteral("LoadCampaignsCombo Error: "), items, message);
}

// A campaign that does not exist is no error: the result is true with `campaign` left empty. False
// means the query itself failed.
bool LoadCampaign(int campaignId, std::optional<Campaign>* campaign, QString* message)
{
    campaign->reset();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT CampaignID, CampaignName, CampaignCode, CampaignType, TargetAmount, "
                                         "StartDate, EndDate, AllowAnonymous, Notes FROM tbl_VC_DonationCampaign "
                                         "WHERE CampaignID = ? AND TenantID = ?"),
                          {campaignId, gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("Select Row Error: ") + error;
        return false;
    }
    if (!rs->Eof())
        *campaign = Campaign{rs->Int(QStringLiteral("CampaignID")),      rs->Text(QStringLiteral("CampaignName")),
                             rs->Text(QStringLiteral("CampaignCode")),    rs->Text(QStringLiteral("CampaignType")),
                             rs->Money(QStringLiteral("TargetAmount")),   rs->Date(QStringLiteral("StartDate")),
                             rs->Date(QStringLiteral("EndDate")),         rs->Int(QStringLiteral("AllowAnonymous")) == 1,
                             rs->Text(QStringLiteral("Notes"))};
    return true;
}

// Must count the same donations as the Received column from TotalsJoins, or a campaign would show
// two different totals.
Currency GetCampaignDonatedTotal(int campaignId)
{
    return Currency::FromVariant(SumFor(QStringLiteral("SELECT SUM(DonationAmount) FROM tbl_VC_Donation "
                                                       "WHERE TenantID = ? AND CampaignID = ? AND IsCancelled = 0"),
                                        campaignId));
}

// The pledge counterpart, which keeps the same rule for a missing status as TotalsJoins.
Currency GetCampaignPledgedTotal(int campaignId)
{
    return Currency::FromVariant(SumFor(QStringLiteral("SELECT SUM(PledgeAmount) FROM tbl_VC_Pledge WHERE TenantID = ? "
                                                       "AND CampaignID = ? AND COALESCE(Status, 'OUTSTANDING') <> "
                                                       "'CANCELLED'"),
                                        campaignId));
}

} // namespace mdlVCDonation
