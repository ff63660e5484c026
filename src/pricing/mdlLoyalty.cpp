/*
 * Works out what a sale earns in loyalty points, plans and books their redemption, and books
 * adjustments by hand. The balance is a column of the customer's row and each movement a row of
 * tbl_LoyaltyTransaction; Write changes both in one transaction, and every booking here goes
 * through it. An earning is computed by ComputeEarnPoints and booked by RecordLoyaltyEarn. A
 * redemption checks the sale, reads the settings, locks the balance, plans within the limits and
 * only then writes. Settings are read from the database on each call and not kept.
 */
#include "mdlLoyalty.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <QHash>
#include <algorithm>

namespace mdlLoyalty {

namespace {

// The months of the customer's tier; one not yet placed earns under the entry tier (the
// lowest active one), so her first points expire by the same rule as her next. 12 for a
// tenant without tiers; nothing when the read failed.
std::optional<int> ExpiryMonthsOf(int customerId)
{
    // COALESCE takes the first value that is not NULL, so a tier whose ExpiryMonths is NULL also
    // falls through to the entry tier and then to 12. The customer's own tier counts even when it
    // is inactive; only the entry tier has to be active.
    auto rs = OpenRS(QStringLiteral("SELECT COALESCE((SELECT t.ExpiryMonths FROM tbl_Party c JOIN tbl_LoyaltyTier t "
                                    "ON t.TierID = c.LoyaltyTierID AND t.TenantID = c.TenantID "
                                    "WHERE c.PartyID = ? AND c.TenantID = ?), "
                                    "(SELECT e.ExpiryMonths FROM tbl_LoyaltyTier e WHERE e.TenantID = ? "
                                    "AND COALESCE(e.IsActive, 1) = 1 ORDER BY e.TierLevel, e.TierID LIMIT 1), 12) "
                                    "AS ExpiryMonths"),
                     {customerId, gTenantID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Int(QStringLiteral("ExpiryMonths"), 12);
}

// The whole points `value` is worth at `pointValue`, rounded half to even.
// The whole points `value` buys: none of them worth more than it.
int WholePointsIn(const Currency& value, const Currency& pointValue)
{
    if (value <= Currency())
        return 0;
    // Both raw numbers have the same scale, so it cancels, and integer division drops the
    // remainder: 10.00 at 0.30 a point gives 33 points, worth 9.90. `pointValue` must not be zero,
    // which PlanRedemption checks before calling.
    return int(value.Raw() / pointValue.Raw());
}

} // namespace

// The multiplier columns hold four decimals.
Currency MultiplierOf(const QVariant& column)
{
    // A blank, zero or negative multiplier counts as 1. A product is therefore kept from earning
    // by its EarnsLoyaltyPoints flag, not by a multiplier of 0.
    const Currency m = Currency::FromVariant(column);
    return m > Currency() ? m : Currency::FromUnits(1);
}

// A bracketed subquery to be placed in a select list. Its two placeholders take the customer id
// and then the tenant. It yields NULL for a customer without a tier, which MultiplierOf reads as
// 1.
QString TierMultiplierSql()
{
    return QStringLiteral("(SELECT t.EarnMultiplier FROM tbl_Party c JOIN tbl_LoyaltyTier t ON t.TierID = c.LoyaltyTierID "
                          "AND t.TenantID = c.TenantID WHERE c.PartyID = ? AND c.TenantID = ?)");
}

// The query using these columns must give tbl_LoyaltyConfig the alias lc. ConfigOf reads them back
// by name, so the two have to change together.
QString ConfigColumns()
{
    return QStringLiteral("lc.IsEnabled, lc.SpendPerPoint, lc.PointValueCurrency, lc.MinInvoiceForEarn, "
                          "lc.MinPointsForRedeem, lc.MaxRedeemPctPerInvoice");
}

LoyaltyConfig ConfigOf(const db::Recordset& row)
{
    // A missing row reads as blanks: every value its fallback.
    LoyaltyConfig config;
    config.read = true;
    config.enabled = row.Int(QStringLiteral("IsEnabled")) != 0;
    // A value that is not above zero is passed over and the default of LoyaltyConfig stays. Both
    // this one and the point value serve as divisors later.
    if (row.Money(QStringLiteral("SpendPerPoint")) > Currency())
        config.spendPerPoint = row.Money(QStringLiteral("SpendPerPoint"));
    if (row.Money(QStringLiteral("PointValueCurrency")) > Currency())
        config.pointValue = row.Money(QStringLiteral("PointValueCurrency"));
    config.minInvoiceForEarn = row.Money(QStringLiteral("MinInvoiceForEarn"));
    // Only a blank falls back, to 100 points here and 50 percent below; a stored 0 is taken as it
    // stands and means no minimum.
    config.minPointsForRedeem = row.Int(QStringLiteral("MinPointsForRedeem"), 100);
    config.maxRedeemPct = row.Int(QStringLiteral("MaxRedeemPctPerInvoice"), 50);
    return config;
}

// Tells three cases apart: a failed query returns a config not marked as read, a tenant without a
// row gets the defaults marked as read, and otherwise the row decides. The connection is a
// parameter so that a redemption can read within its own transaction.
LoyaltyConfig ReadConfig(db::Connection& conn)
{
    auto rs = conn.Query(QStringLiteral("SELECT %1 FROM tbl_LoyaltyConfig lc WHERE lc.TenantID = ?").arg(ConfigColumns()),
                         {gTenantID});
    if (!rs)
        return LoyaltyConfig();
    if (rs->Eof()) {
        LoyaltyConfig config;
        config.read = true;
        return config;
    }
    return ConfigOf(*rs);
}

// Each of these getters runs the whole query again. Code that needs several settings, or needs
// them to agree with each other, should call ReadConfig once and keep the result.
bool IsLoyaltyEnabled() { return ReadConfig(gConn).enabled; }
Currency GetSpendPerPoint() { return ReadConfig(gConn).spendPerPoint; }
Currency GetPointValueCurrency() { return ReadConfig(gConn).pointValue; }
Currency GetMinInvoiceForEarn() { return ReadConfig(gConn).minInvoiceForEarn; }
int GetMinPointsForRedeem() { return ReadConfig(gConn).minPointsForRedeem; }
int GetMaxRedeemPctPerInvoice() { return ReadConfig(gConn).maxRedeemPct; }

// Ids of 0 or less are answered without a query, and a NULL balance converts to 0.
int GetLoyaltyPoints(int customerId)
{
    if (customerId <= 0)
        return 0;
    return ExecScalar(QStringLiteral("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {customerId, gTenantID})
        .toInt();
}

// The result is above zero in every case, because MultiplierOf replaces a missing or unusable
// value with 1.
Currency GetTierEarnMultiplier(int customerId)
{
    if (customerId <= 0)
        return Currency::FromUnits(1);
    return MultiplierOf(ExecScalar(QStringLiteral("SELECT ") + TierMultiplierSql(), {customerId, gTenantID}));
}

QString GetLoyaltyTierName(int customerId)
{
    if (customerId <= 0)
        return {};
    return ExecScalar(QStringLiteral("SELECT t.TierName FROM tbl_Party c JOIN tbl_LoyaltyTier t "
                                     "ON t.TierID = c.LoyaltyTierID AND t.TenantID = c.TenantID "
                                     "WHERE c.PartyID = ? AND c.TenantID = ?"),
                      {customerId, gTenantID})
        .toString();
}

// Works out a single line by passing it to the overload for lists, so both follow the same rule.
// Settings, product and tier are read for each call; for a whole document the list overload avoids
// repeating those queries.
int ComputeEarnPoints(int customerId, int productId, const Currency& lineAmount)
{
    const LoyaltyConfig config = ReadConfig(gConn);
    if (!config.enabled || lineAmount <= Currency())
        return 0;
    auto product = OpenRS(QStringLiteral("SELECT EarnsLoyaltyPoints, LoyaltyMultiplier FROM tbl_Product "
                                         "WHERE ProductID = ? AND TenantID = ?"),
                          {productId, gTenantID});
    // When the product is not found, both of its values are passed as null, which means that it
    // earns and has a multiplier of 1.
    const bool known = product && !product->Eof();
    return ComputeEarnPoints(config, GetTierEarnMultiplier(customerId),
                             {{lineAmount, known ? product->Value(QStringLiteral("EarnsLoyaltyPoints")) : QVariant(),
                               known ? product->Value(QStringLiteral("LoyaltyMultiplier")) : QVariant()}});
}

// Reduces a line by its share of what was paid with points, so that this part earns nothing. With
// a total of 1000 and 250 redeemed, a line of 200 counts as 200 x 750 / 1000 = 150. If more was
// redeemed than the total, the line counts as zero; without a redemption or with no positive total
// it is returned unchanged.
Currency PaidInMoney(const Currency& lineAmount, const Currency& total, const Currency& redeemed)
{
    if (redeemed <= Currency() || total <= Currency())
        return lineAmount;
    return lineAmount.MulDiv(std::max(total - redeemed, Currency()).Raw(), total.Raw());
}

// Each line is cut to whole points before it is added. At a spend of 100 per point, two lines of
// 60 earn nothing, although together they exceed 100.
int ComputeEarnPoints(const LoyaltyConfig& config, const Currency& tierMultiplier, const QList<EarningLine>& lines)
{
    if (!config.enabled)
        return 0;
    int points = 0;
    for (const EarningLine& line : lines) {
        // A null flag lets the line earn; only an explicit 0 excludes it. Lines of zero or below
        // are skipped, so a negative line does not take points away from the others.
        if (line.amount <= Currency() || (!line.earns.isNull() && line.earns.toInt() == 0))
            continue;
        // Exact: amount x both multipliers over the spend per point, whole points only.
        const __int128 numerator = static_cast<__int128>(line.amount.Raw()) * MultiplierOf(line.multiplier).Raw()
            * tierMultiplier.Raw();
        // The two factors of 10000 remove the scale of the two multipliers, while the scales of
        // amount and spend cancel. A line of 250 with multipliers 2 and 1.5 at a spend of 100
        // gives 7.5, so 7 points. The arithmetic is 128 bits wide because three scaled numbers are
        // multiplied: 10 million at multipliers of 1 is already 10^19, beyond a signed 64-bit
        // integer.
        const __int128 denominator = static_cast<__int128>(config.spendPerPoint.Raw()) * 10000 * 10000;
        // Limited to the room left below INT32_MAX, so neither the narrowing to int nor the
        // running sum can overflow.
        points += int(std::min<__int128>(numerator / denominator, INT32_MAX - points));
    }
    return points;
}

bool RecordLoyaltyEarn(int customerId, int points, const QString& refType, int refId, const QString& refNo,
                       const QString& note)
{
    return RecordLoyaltyEarn(ReadConfig(gConn), customerId, points, refType, refId, refNo, note);
}

namespace {

// Points are earned by a posted invoice or a completed till sale of the customer's that
// has earned none yet: never for nothing, never twice.
bool SaleMayEarn(int customerId, const QString& refType, int refId)
{
    // Both statements take the document, the tenant and the customer in this order, since they
    // share one call below. A new kind of sale needs its own entry; an unknown `refType` finds an
    // empty string and is refused without a query.
    static const QHash<QString, QString> sales = {
        {QStringLiteral("SALES_INVOICE"),
         QStringLiteral("SELECT COUNT(*) FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ? AND CustomerID = ? "
                        "AND Status = 'POSTED'")},
        {QStringLiteral("POS_SALE"),
         QStringLiteral("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TenantID = ? "
                        "AND CustomerID = ? AND Status = 'COMPLETED' AND COALESCE(IsRefund, 0) = 0")}};
    const QString sale = sales.value(refType);
    // The earlier EARN row is looked up by document type and id alone, not by customer, so a
    // document that has earned once cannot earn again for someone else.
    return !sale.isEmpty() && ExecScalar(sale, {refId, gTenantID, customerId}).toInt() == 1
        && ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE TenantID = ? AND TxnType = 'EARN' "
                                     "AND RefDocType = ? AND RefDocID = ?"),
                      {gTenantID, refType, refId})
               .toInt()
        == 0;
}

// Points are spent only on the customer's draft invoice or till sale that pays with them, by
// a user who may write that document, once.
bool SaleMayRedeem(db::Connection& conn, int customerId, const QString& refType, int refId)
{
    // Each entry pairs the action the user must be allowed with the statement that finds the
    // document. An invoice is redeemed while it is a DRAFT and earns once it is POSTED, whereas a
    // till sale does both as COMPLETED.
    static const QHash<QString, std::pair<QString, QString>> sales = {
        {QStringLiteral("SALES_INVOICE"),
         {QStringLiteral("SALESINVOICE_EDIT"),
          QStringLiteral("SELECT COUNT(*) AS n FROM tbl_SalesInvoice WHERE InvoiceID = ? AND TenantID = ? "
                         "AND CustomerID = ? AND Status = 'DRAFT'")}},
        {QStringLiteral("POS_SALE"),
         {QStringLiteral("POSSALE_ADD"),
          QStringLiteral("SELECT COUNT(*) AS n FROM tbl_POSTransaction WHERE TransactionID = ? AND TenantID = ? "
                         "AND CustomerID = ? AND Status = 'COMPLETED' AND COALESCE(IsRefund, 0) = 0")}}};
    const auto sale = sales.constFind(refType);
    if (sale == sales.cend() || !mdlPermission::IsActionAllowed(sale->first))
        return false;
    // Runs on the caller's connection, so it takes part in the transaction RedeemLoyaltyPoints has
    // opened and sees what that has written so far.
    auto found = conn.Query(sale->second, {refId, gTenantID, customerId});
    // The second query runs only if the document was found. A failure in either query leaves
    // `spent` empty, and the redemption is refused.
    auto spent = found && found->Int(QStringLiteral("n")) == 1
        ? conn.Query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_LoyaltyTransaction WHERE TenantID = ? "
                                    "AND TxnType = 'REDEEM' AND RefDocType = ? AND RefDocID = ?"),
                     {gTenantID, refType, refId})
        : std::nullopt;
    return spent && spent->Int(QStringLiteral("n")) == 0;
}

// Books one movement: the log row and the change of the balance succeed together or not at all.
// The conditions are chained, so the first failure skips the commit. `entry.points` is signed and
// is added to the stored balance, not to a value read earlier, so bookings made at the same time
// do not overwrite each other. With keepAboveZero the UPDATE also demands a result of at least 0:
// for a balance of 50 and -80 points no row matches, `moved` stays 0 and the log row is given up
// too.
bool Write(db::Connection& conn, const PointsEntry& entry)
{
    db::Transaction tx(conn);
    int moved = 0;
    return tx.Active()
        && conn.Execute(QStringLiteral("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, "
                                       "RefDocType, RefDocID, RefDocNo, ExpiresOn, Notes, CreatedBy, CreatedDate) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {gTenantID, entry.customerId, entry.type, entry.points, entry.refType, entry.refId, entry.refNo,
                         entry.expiresOn.isValid() ? QVariant(db::DateText(entry.expiresOn)) : QVariant(),
                         entry.notes, entry.createdBy, db::NowText()})
        && conn.Execute(QStringLiteral("UPDATE tbl_Party SET LoyaltyPoints = COALESCE(LoyaltyPoints, 0) + ? "
                                       "WHERE PartyID = ? AND TenantID = ?%1")
                            .arg(entry.keepAboveZero ? QStringLiteral(" AND COALESCE(LoyaltyPoints, 0) + ? >= 0")
                                                     : QString()),
                        entry.keepAboveZero ? QVariantList{entry.points, entry.customerId, gTenantID, entry.points}
                                            : QVariantList{entry.points, entry.customerId, gTenantID},
                        nullptr, &moved)
        && moved == 1 && tx.Commit();
}

} // namespace

// Takes the settings from the caller, so points computed under one config can be booked under the
// same one. Nothing is booked while loyalty is disabled or when the sale may not earn; such
// refusals and a failed write all return false.
bool RecordLoyaltyEarn(const LoyaltyConfig& config, int customerId, int points, const QString& refType, int refId,
                       const QString& refNo, const QString& note)
{
    if (customerId <= 0 || points <= 0 || !config.enabled || !SaleMayEarn(customerId, refType, refId))
        return false;
    const std::optional<int> months = ExpiryMonthsOf(customerId);
    // When the expiry rule cannot be read, nothing is booked, so no points are stored with a wrong
    // expiry date.
    if (!months)
        return false;
    PointsEntry entry{customerId, QStringLiteral("EARN"), points, refType, refId, refNo};
    // At 999 months or more the date stays invalid and Write stores NULL. Below that, Qt moves a
    // missing day to the end of the month: 31 August plus six months is the last day of February.
    if (*months < 999)
        entry.expiresOn = QDate::currentDate().addMonths(*months);
    entry.notes = note;
    entry.createdBy = gUserID;
    return Write(gConn, entry);
}

// The UPDATE leaves the balance as it is, apart from turning NULL into 0; it is there to take the
// write lock on the customer's row. Call it inside a transaction, because the lock lasts only
// until that ends. The balance read afterwards then holds until the commit. A customer not found
// in the tenant gives no value, which differs from a balance of 0.
std::optional<int> LockBalance(db::Connection& conn, int customerId)
{
    int touched = 0;
    if (!conn.Execute(QStringLiteral("UPDATE tbl_Party SET LoyaltyPoints = COALESCE(LoyaltyPoints, 0) "
                                     "WHERE PartyID = ? AND TenantID = ?"),
                      {customerId, gTenantID}, nullptr, &touched)
        || touched != 1)
        return std::nullopt;
    auto rs = conn.Query(QStringLiteral("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                         {customerId, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Int(QStringLiteral("LoyaltyPoints"));
}

// Opens Write to other modules. The PointsWriter argument is not read; it only obliges the caller
// to have one. No right, sale or setting is checked here, so that is up to the caller.
bool WritePoints(PointsWriter, db::Connection& conn, const PointsEntry& entry)
{
    return Write(conn, entry);
}

// Pure calculation, so a screen can show the plan before anything is booked. In FIXED mode, 1200
// points at 0.50 from a balance of 2000, with a subtotal of 1000 and a cap of 50 percent, are cut
// to 1000 points worth 500. In PERCENT mode, 20 percent of that subtotal allows 200, or 400
// points, but a balance of 300 limits it to 300 points worth 150.
Redemption PlanRedemption(const LoyaltyConfig& config, int balance, int points, const QString& mode,
                          const Currency& subtotal)
{
    const int maxPct = std::clamp(config.maxRedeemPct, 0, 100);
    Redemption plan;
    // Whole points, each at the programme's value: never worth more than the cap, the subtotal
    // or the balance.
    Currency most = subtotal.MulDiv(maxPct, 100);
    // In this mode `points` arrives as a percentage. Once that has set the money limit, it is
    // replaced by the balance, so that the limits below apply to real points.
    if (mode.toUpper() == QLatin1String("PERCENT")) {
        plan.percent = std::clamp(points, 0, maxPct);
        most = subtotal.MulDiv(plan.percent, 100);
        points = balance;
    }
    // A negative balance is raised to 0 first, because std::clamp requires its upper bound not to
    // be below the lower one.
    plan.points = std::clamp(points, 0, std::max(balance, 0));
    if (config.pointValue > Currency())
        plan.points = std::min(plan.points, WholePointsIn(most, config.pointValue));
    else
        plan.points = 0;
    // Worked out from the final number of points, so that the money given always matches the
    // points taken.
    plan.value = config.pointValue * plan.points;
    return plan;
}

// The minimum is compared with the points left after all limits. With a minimum of 100, a request
// for 150 that was cut to 80 is refused, not booked as 80.
bool IsRedeemable(const Redemption& plan, const LoyaltyConfig& config)
{
    return plan.value > Currency() && plan.points > 0 && plan.points >= config.minPointsForRedeem;
}

// Returns the money value of the points taken, or zero when nothing was booked, whatever the
// reason. Checks, lock and write share one connection and one transaction, so nothing is spent
// unless everything succeeds.
Currency RedeemLoyaltyPoints(db::Connection& conn, int customerId, int points, const QString& mode,
                             const Currency& subtotal, const QString& refType, int refId, const QString& refNo)
{
    if (customerId <= 0 || points <= 0)
        return {};
    db::Transaction tx(conn);
    // A refused sale gets a default config, which then has to count as not enabled; the balance is
    // therefore not locked and the function ends at the next test.
    const LoyaltyConfig config =
        tx.Active() && SaleMayRedeem(conn, customerId, refType, refId) ? ReadConfig(conn) : LoyaltyConfig();
    // Locked before planning, so that another till cannot spend the same points between the plan
    // and the write.
    const std::optional<int> balance = config.enabled ? LockBalance(conn, customerId) : std::nullopt;
    if (!balance)
        return {};
    // The points are those the dialog planned, in either mode: a percent was turned into the
    // whole points that fit in it, so they are spent as points, never read as a percent again.
    const Redemption plan = PlanRedemption(config, *balance, points, QStringLiteral("FIXED"), subtotal);
    if (!IsRedeemable(plan, config))
        return {};
    const int taken = plan.points;
    const Currency value = plan.value;
    // Negative, because Write adds the number to the balance. `mode` appears only in the note; it
    // no longer affects the amount.
    PointsEntry entry{customerId, QStringLiteral("REDEEM"), -taken, refType, refId, refNo};
    entry.notes = QStringLiteral("Redeemed %1 pts as %2 = %3").arg(taken).arg(mode, value.Format());
    entry.createdBy = gUserID;
    entry.keepAboveZero = true;
    // Write opens and commits a transaction of its own inside this one, so the value is returned
    // only after the outer commit has succeeded as well.
    return Write(conn, entry) && tx.Commit() ? value : Currency();
}

Currency RedeemLoyaltyPoints(int customerId, int points, const QString& mode, const Currency& subtotal,
                             const QString& refType, int refId, const QString& refNo)
{
    return RedeemLoyaltyPoints(gConn, customerId, points, mode, subtotal, refType, refId, refNo);
}

// Both permissions are needed, and they are checked in turn, so `error` describes the first one
// missing.
bool MayAdjustByHand(QString* error)
{
    return mdlPermission::CheckAction(QStringLiteral("PARTY_EDIT"), QStringLiteral("Access Denied."), error)
        && mdlPermission::CheckRight(QStringLiteral("CREDITNOTE_APPROVE"), QStringLiteral("Adjusting points by hand"),
                                     error);
}

// `points` is signed: 50 adds and -50 takes away. The entry names no document and has no expiry
// date. `error` may be null and is filled only for a missing permission or a customer refused by
// the tenant check; a zero adjustment, an invalid id or a failed write returns false without a
// text.
bool AdjustLoyaltyPoints(int customerId, int points, const QString& note, QString* error)
{
    QString denied;
    if (!MayAdjustByHand(&denied)) {
        if (error)
            *error = denied;
        return false;
    }
    if (customerId <= 0 || points == 0)
        return false;
    if (const QString refusal = db::ForeignRowRefusal({{db::TenantRow::Party, customerId}}); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    PointsEntry entry{customerId, QStringLiteral("ADJUST"), points};
    entry.notes = note;
    entry.createdBy = gUserID;
    return Write(gConn, entry);
}

} // namespace mdlLoyalty
