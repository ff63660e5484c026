/*
 * Keeps a tenant's collection settings together with the income account head and system party they
 * point to, called the anchors. EnsureAnchors finds or creates them inside the caller's operation
 * and leaves the commit to the caller; EnsureCollectionConfig wraps it in an operation of its own.
 * SaveCollectionConfig and GetDefaultMonthlyCharge go through that wrapper before they touch the
 * settings, whereas LoadCollectionConfig only reads. AnchorsTable and AnchorsInPlace form a pair:
 * the first adds a check of the anchors to a larger query, the second reads its result from the
 * row.
 */
#include "mdlVCCollection.h"
#include "core/base/Session.h"
#include "receipts/mdlPaymentLine.h"
#include "villagecare/mdlVCAnchors.h"

namespace mdlVCCollection {

namespace {

// Used only when a tenant's settings row is first created; later changes are made in the row
// itself.
const Currency kDefaultCharge = Currency::FromUnits(500);

void EnsureConfigRow(mdlVCWrite::Operation& op, const Anchors& anchors)
{
    // MIN gives NULL when the tenant has no row, which ends up as 0 and leads to the INSERT.
    const int config = op.Scalar(QStringLiteral("SELECT MIN(ConfigID) FROM tbl_VC_CollectionConfig WHERE TenantID = ?"),
                                 {gTenantID}, 0)
                           .toInt();
    if (config > 0) {
        // Only the two links are rewritten, so the charge, due day and other values a user has
        // saved survive each call.
        op.Exec(QStringLiteral("UPDATE tbl_VC_CollectionConfig SET IncomeAccountID = ?, SystemPartyID = ? "
                               "WHERE TenantID = ?"),
                {anchors.incomeHeadId, anchors.systemPartyId, gTenantID});
        return;
    }
    // A failed lookup also yields 0, so without this test an error would be taken for a missing
    // row and lead on to the INSERT.
    if (!op.Ok())
        return;
    // The fixed values follow the column list: due day 10, 5 days of grace, a late fee of 0,
    // partial payment allowed and the row active.
    op.Exec(QStringLiteral("INSERT INTO tbl_VC_CollectionConfig (TenantID, DefaultMonthlyCharge, IncomeAccountID, "
                           "SystemPartyID, DueDay, GracePeriodDays, LateFeeAmount, AllowPartial, IsActive, CreatedBy, "
                           "CreatedDate) VALUES (?, ?, ?, ?, 10, 5, 0, 1, 1, ?, ?)"),
            {gTenantID, QVariant::fromValue(kDefaultCharge), anchors.incomeHeadId, anchors.systemPartyId, gUserID,
             db::NowText()});
}

} // namespace

std::optional<Anchors> EnsureAnchors(mdlVCWrite::Operation& op)
{
    // The lock comes before the lookups, because finding a head or party missing and then creating
    // it are separate steps that two workstations could otherwise interleave.
    if (!mdlVCAnchors::LockTenant(op))
        return std::nullopt;
    Anchors anchors;
    anchors.incomeHeadId = mdlVCAnchors::EnsureHead(
        op, {kIncomeHeadName, QStringLiteral("INCOME"), QStringLiteral("Income"), 4010, QStringLiteral("CR")});
    // Each step needs the id of the one before: the party is tied to the income head, and the
    // settings row stores both. An id of 0 skips the rest.
    if (anchors.incomeHeadId > 0)
        anchors.systemPartyId = mdlVCAnchors::EnsureParty(op, kSystemPartyName, anchors.incomeHeadId);
    if (anchors.systemPartyId > 0)
        EnsureConfigRow(op, anchors);
    // The final test also covers a failure inside EnsureConfigRow, which returns nothing itself.
    if (!op.Ok())
        return std::nullopt;
    return anchors;
}

QString AnchorsTable(QVariantList& params)
{
    // Seven values for seven placeholders in the order of the text: three tenants for the EXISTS
    // checks, then tenant and name for the head and again for the party. As they are appended to
    // params, the call has to come after the values of placeholders that stand before this
    // fragment have been added, and before those that follow it.
    params << gTenantID << gTenantID << gTenantID << gTenantID << kIncomeHeadName << gTenantID << kSystemPartyName;
    // The fragment yields exactly one row, with 0 for a missing head or party. AnchorsInPlace is 1
    // only when the party belongs to the head, the tenant has a settings row and none of its
    // settings rows has a NULL or different link. A missing head or party is NULL inside, matches
    // nothing and so gives 0.
    return QStringLiteral(
        "(SELECT COALESCE(x.IncomeHead, 0) AS IncomeHead, COALESCE(x.SystemParty, 0) AS SystemParty, "
        "CASE WHEN EXISTS (SELECT 1 FROM tbl_Party p WHERE p.TenantID = ? AND p.PartyID = x.SystemParty "
        "AND p.AccountHeadID = x.IncomeHead) "
        "AND EXISTS (SELECT 1 FROM tbl_VC_CollectionConfig c WHERE c.TenantID = ?) "
        "AND NOT EXISTS (SELECT 1 FROM tbl_VC_CollectionConfig c WHERE c.TenantID = ? AND (c.IncomeAccountID IS NULL "
        "OR c.SystemPartyID IS NULL OR c.IncomeAccountID <> x.IncomeHead OR c.SystemPartyID <> x.SystemParty)) "
        "THEN 1 ELSE 0 END AS AnchorsInPlace "
        "FROM (SELECT (SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?) AS IncomeHead, "
        "(SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = ? AND PartyName = ?) AS SystemParty) x)");
}

std::optional<Anchors> AnchorsInPlace(const db::Recordset& row)
{
    // The ids are handed out only with the flag set, since the row may carry a head and party that
    // exist while the settings still point elsewhere.
    if (row.Int(QStringLiteral("AnchorsInPlace")) != 1)
        return std::nullopt;
    return Anchors{row.Int(QStringLiteral("IncomeHead")), row.Int(QStringLiteral("SystemParty"))};
}

bool EnsureCollectionConfig(QString* message)
{
    mdlVCWrite::Operation op(QStringLiteral("EnsureCollectionConfig"), message);
    // When the anchors fail, Commit is not reached.
    return EnsureAnchors(op) && op.Commit();
}

bool LoadCollectionConfig(std::optional<ConfigView>* view, QString* error)
{
    view->reset();
    auto rs = gConn.Query(
        QStringLiteral("SELECT c.DefaultMonthlyCharge, c.DueDay, c.GracePeriodDays, c.LateFeeAmount, c.AllowPartial, "
                       "c.IncomeAccountID, c.SystemPartyID, h.AccountName || ' [' || h.AccountCode || ']' AS HeadText, "
                       "p.PartyName FROM tbl_VC_CollectionConfig c "
                       "LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = c.IncomeAccountID AND h.TenantID = c.TenantID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = c.SystemPartyID AND p.TenantID = c.TenantID "
                       "WHERE c.TenantID = ? ORDER BY c.ConfigID LIMIT 1"),
        {gTenantID}, error);
    if (!rs)
        return false;
    // No settings row is not an error: the result is true and the view stays empty, so a caller
    // must test the view as well.
    if (rs->Eof())
        return true;
    ConfigView v;
    v.values.defaultMonthlyCharge = rs->Money(QStringLiteral("DefaultMonthlyCharge"));
    v.values.dueDay = rs->Int(QStringLiteral("DueDay"), 10);
    v.values.graceDays = rs->Int(QStringLiteral("GracePeriodDays"));
    v.values.lateFee = rs->Money(QStringLiteral("LateFeeAmount"));
    v.values.allowPartial = rs->Int(QStringLiteral("AllowPartial")) == 1;
    v.incomeAccountId = rs->Int(QStringLiteral("IncomeAccountID"));
    v.systemPartyId = rs->Int(QStringLiteral("SystemPartyID"));
    // The LEFT JOINs keep the settings row even when its head or party cannot be found for the
    // tenant; the text is then NULL and "?" is passed as its fallback.
    v.incomeAccountText = rs->Text(QStringLiteral("HeadText"), QStringLiteral("?"));
    v.systemPartyName = rs->Text(QStringLiteral("PartyName"), QStringLiteral("?"));
    *view = v;
    return true;
}

bool SaveCollectionConfig(const Config& config, QString* message)
{
    // The UPDATE below would change nothing for a tenant without a settings row, so the row is
    // ensured first. That is committed separately and remains even if the due day is then refused.
    if (!mdlVCWrite::Allowed(kConfigManageKey, message) || !EnsureCollectionConfig(message))
        return false;
    // With 28 as the highest day, the due date falls inside its own month in February too.
    if (config.dueDay < 1 || config.dueDay > 28) {
        *message = QStringLiteral("Due day must be between 1 and 28.");
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("SaveCollectionConfig"), message);
    op.Exec(QStringLiteral("UPDATE tbl_VC_CollectionConfig SET DefaultMonthlyCharge = ?, DueDay = ?, GracePeriodDays = ?, "
                           "LateFeeAmount = ?, AllowPartial = ?, UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ?"),
            {QVariant::fromValue(config.defaultMonthlyCharge), config.dueDay, config.graceDays,
             QVariant::fromValue(config.lateFee), config.allowPartial ? 1 : 0, gUserID, db::NowText(), gTenantID});
    // The result of Exec is not tested here; the outcome is taken from Audit and Commit on the
    // same operation.
    return op.Audit(QStringLiteral("tbl_VC_CollectionConfig"), QStringLiteral("UPDATE"), 0, 0,
                    QStringLiteral("Default charge=%1 Due=%2 Grace=%3")
                        .arg(mdlPaymentLine::PlainAmountText(config.defaultMonthlyCharge))
                        .arg(config.dueDay)
                        .arg(config.graceDays))
        && op.Commit();
}

// Looks like a plain read but may write, as it ensures the settings in an operation of its own. If
// that fails, the result is an empty Currency and the message goes no further.
Currency GetDefaultMonthlyCharge()
{
    QString message;
    if (!EnsureCollectionConfig(&message))
        return {};
    // The lowest ConfigID decides, the same row that LoadCollectionConfig shows and the monthly
    // generation reads.
    return Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT DefaultMonthlyCharge FROM tbl_VC_CollectionConfig WHERE TenantID = ? "
                                  "ORDER BY ConfigID LIMIT 1"),
                   {gTenantID}));
}

} // namespace mdlVCCollection
