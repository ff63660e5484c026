#include "mdlVCCollection.h"
#include "core/base/Session.h"
#include "receipts/mdlPaymentLine.h"
#include <QSet>

namespace mdlVCCollection {

namespace {

constexpr int kFirstIncomeCode = 4010;
const Currency kDefaultCharge = Currency::FromUnits(500);

// Two workstations ensuring at once take turns on the tenant's row; SQLite's write
// transaction already begins immediately.
bool LockTenant(mdlVCWrite::Operation& op)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true;
    return op.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE TenantID = ? FOR UPDATE"), {gTenantID})
        .has_value();
}

int IncomeGroup(mdlVCWrite::Operation& op)
{
    const int group = op.Scalar(QStringLiteral("SELECT MIN(AccountGroupID) FROM tbl_AccountGroup "
                                               "WHERE TenantID = ? AND GroupType = 'INCOME'"),
                                {gTenantID}, 0)
                          .toInt();
    if (group > 0 || !op.Ok())
        return group;
    return op.Insert(QStringLiteral("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType, IsSystem, IsActive) "
                                    "VALUES (?, 'Income', 'INCOME', 1, 1)"),
                     {gTenantID}, QStringLiteral("AccountGroupID"));
}

QString FreeIncomeCode(mdlVCWrite::Operation& op)
{
    QSet<QString> taken;
    if (auto rs = op.Query(QStringLiteral("SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? "
                                          "AND AccountCode IS NOT NULL"),
                           {gTenantID}))
        for (; !rs->Eof(); rs->MoveNext())
            taken.insert(rs->Text(QStringLiteral("AccountCode")).trimmed());
    int code = kFirstIncomeCode;
    while (taken.contains(QString::number(code)))
        ++code;
    return QString::number(code);
}

int EnsureIncomeHead(mdlVCWrite::Operation& op)
{
    const int head = op.Scalar(QStringLiteral("SELECT MIN(AccountHeadID) FROM tbl_AccountHead "
                                              "WHERE TenantID = ? AND AccountName = ?"),
                               {gTenantID, kIncomeHeadName}, 0)
                         .toInt();
    if (head > 0 || !op.Ok())
        return head;
    const int group = IncomeGroup(op);
    const QString code = FreeIncomeCode(op);
    return op.Insert(QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, AccountCode, "
                                    "OpeningBalance, OpeningType, IsSystem, IsActive) "
                                    "VALUES (?, ?, ?, ?, 0, 'CR', 1, 1)"),
                     {gTenantID, group, kIncomeHeadName, code}, QStringLiteral("AccountHeadID"));
}

int EnsureSystemParty(mdlVCWrite::Operation& op, int head)
{
    const int party = op.Scalar(QStringLiteral("SELECT MIN(PartyID) FROM tbl_Party WHERE TenantID = ? AND PartyName = ?"),
                                {gTenantID, kSystemPartyName}, 0)
                          .toInt();
    if (party > 0) {
        op.Exec(QStringLiteral("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ? AND TenantID = ? "
                               "AND (AccountHeadID IS NULL OR AccountHeadID <> ?)"),
                {head, party, gTenantID, head});
        return party;
    }
    return op.Insert(
        QStringLiteral("INSERT INTO tbl_Party (TenantID, BranchID, PartyName, Phone, Email, Address, NIC, PassportNo, "
                       "IsCustomer, IsAgent, IsSupplier, IsStaff, CommissionPercent, CreditLimit, OpeningBalance, "
                       "OpeningType, AccountHeadID, Notes, IsActive) "
                       "VALUES (?, ?, ?, '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 'DR', ?, "
                       "'Auto-created by VillageCare module', 1)"),
        {gTenantID, gBranchID, kSystemPartyName, head}, QStringLiteral("PartyID"));
}

void EnsureConfigRow(mdlVCWrite::Operation& op, const Anchors& anchors)
{
    const int config = op.Scalar(QStringLiteral("SELECT MIN(ConfigID) FROM tbl_VC_CollectionConfig WHERE TenantID = ?"),
                                 {gTenantID}, 0)
                           .toInt();
    if (config > 0) {
        op.Exec(QStringLiteral("UPDATE tbl_VC_CollectionConfig SET IncomeAccountID = ?, SystemPartyID = ? "
                               "WHERE TenantID = ?"),
                {anchors.incomeHeadId, anchors.systemPartyId, gTenantID});
        return;
    }
    if (!op.Ok())
        return;
    op.Exec(QStringLiteral("INSERT INTO tbl_VC_CollectionConfig (TenantID, DefaultMonthlyCharge, IncomeAccountID, "
                           "SystemPartyID, DueDay, GracePeriodDays, LateFeeAmount, AllowPartial, IsActive, CreatedBy, "
                           "CreatedDate) VALUES (?, ?, ?, ?, 10, 5, 0, 1, 1, ?, ?)"),
            {gTenantID, QVariant::fromValue(kDefaultCharge), anchors.incomeHeadId, anchors.systemPartyId, gUserID,
             db::NowText()});
}

} // namespace

std::optional<Anchors> EnsureAnchors(mdlVCWrite::Operation& op)
{
    if (!LockTenant(op))
        return std::nullopt;
    Anchors anchors;
    anchors.incomeHeadId = EnsureIncomeHead(op);
    if (anchors.incomeHeadId > 0)
        anchors.systemPartyId = EnsureSystemParty(op, anchors.incomeHeadId);
    if (anchors.systemPartyId > 0)
        EnsureConfigRow(op, anchors);
    if (!op.Ok())
        return std::nullopt;
    return anchors;
}

bool EnsureCollectionConfig(QString* message)
{
    mdlVCWrite::Operation op(QStringLiteral("EnsureCollectionConfig"), message);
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
    v.incomeAccountText = rs->Text(QStringLiteral("HeadText"), QStringLiteral("?"));
    v.systemPartyName = rs->Text(QStringLiteral("PartyName"), QStringLiteral("?"));
    *view = v;
    return true;
}

bool SaveCollectionConfig(const Config& config, QString* message)
{
    if (!EnsureCollectionConfig(message))
        return false;
    if (config.dueDay < 1 || config.dueDay > 28) {
        *message = QStringLiteral("Due day must be between 1 and 28.");
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("SaveCollectionConfig"), message);
    op.Exec(QStringLiteral("UPDATE tbl_VC_CollectionConfig SET DefaultMonthlyCharge = ?, DueDay = ?, GracePeriodDays = ?, "
                           "LateFeeAmount = ?, AllowPartial = ?, UpdatedBy = ?, UpdatedDate = ? WHERE TenantID = ?"),
            {QVariant::fromValue(config.defaultMonthlyCharge), config.dueDay, config.graceDays,
             QVariant::fromValue(config.lateFee), config.allowPartial ? 1 : 0, gUserID, db::NowText(), gTenantID});
    return op.Audit(QStringLiteral("tbl_VC_CollectionConfig"), QStringLiteral("UPDATE"), 0, 0,
                    QStringLiteral("Default charge=%1 Due=%2 Grace=%3")
                        .arg(mdlPaymentLine::PlainAmountText(config.defaultMonthlyCharge))
                        .arg(config.dueDay)
                        .arg(config.graceDays))
        && op.Commit();
}

Currency GetDefaultMonthlyCharge()
{
    QString message;
    if (!EnsureCollectionConfig(&message))
        return {};
    return Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT DefaultMonthlyCharge FROM tbl_VC_CollectionConfig WHERE TenantID = ? "
                                  "ORDER BY ConfigID LIMIT 1"),
                   {gTenantID}));
}

} // namespace mdlVCCollection
