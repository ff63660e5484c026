#pragma once
// The customers' points programme of a tenant: its configuration, earning on posted sales,
// redemption as a document discount and manual adjustment. Every change of a balance is
// one ledger row and the same signed move of the customer's LoyaltyPoints, in one
// transaction; a customer of another tenant has no balance here and earns nothing.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db { class Connection; class Recordset; }

namespace mdlLoyalty {

// The tenant's configuration row, with the documented fallbacks for a missing row or value.
struct LoyaltyConfig {
    bool read = false; // false when the row could not be read
    bool enabled = false;
    Currency spendPerPoint = Currency::FromUnits(100);
    Currency pointValue = Currency::FromUnits(1);
    Currency minInvoiceForEarn;
    int minPointsForRedeem = 100;
    int maxRedeemPct = 50;
};
LoyaltyConfig ReadConfig(db::Connection& conn);
// The same as a caller's read takes it beside its own: the columns of tbl_LoyaltyConfig
// aliased `lc` (joined on the tenant, so absent without a row), and the configuration of a
// row that was read.
QString ConfigColumns();
LoyaltyConfig ConfigOf(const db::Recordset& row);

bool IsLoyaltyEnabled();
Currency GetSpendPerPoint();
Currency GetPointValueCurrency();
Currency GetMinInvoiceForEarn();
int GetMinPointsForRedeem();
int GetMaxRedeemPctPerInvoice();
int GetLoyaltyPoints(int customerId);
// The multiplier of the customer's tier (1 without a tier or for a value of 0 or below).
Currency GetTierEarnMultiplier(int customerId);
QString GetLoyaltyTierName(int customerId);

// A multiplier column (a product's, a tier's) as it counts: NULL, 0 or below count as 1.
Currency MultiplierOf(const QVariant& column);
// The customer's tier multiplier column as a scalar subquery, bound with the customer's id
// and the tenant's, for a read that needs it beside other things.
QString TierMultiplierSql();

// The whole points a line earns: amount / spend per point x product multiplier x tier
// multiplier, rounded down; 0 for a product that does not earn or when the programme is off.
int ComputeEarnPoints(int customerId, int productId, const Currency& lineAmount);

// What of a line's amount was paid in money when `redeemed` of the document's `total` (before
// the redemption) was paid in points: a sale earns on that part alone.
Currency PaidInMoney(const Currency& lineAmount, const Currency& total, const Currency& redeemed);

// The same for a document's lines at once, from what a read of them gave: each line's
// points, summed. `earns` and `multiplier` are the product's columns (null for a product the
// tenant does not have).
struct EarningLine {
    Currency amount;
    QVariant earns;
    QVariant multiplier;
};
int ComputeEarnPoints(const LoyaltyConfig& config, const Currency& tierMultiplier, const QList<EarningLine>& lines);

// An EARN row expiring after the months of the customer's tier (never at 999 or more) and the
// balance raised, for the customer's posted invoice ("SALES_INVOICE") or completed till sale
// ("POS_SALE") `refId` that has earned nothing yet. False when nothing was written (nothing
// to record, no such sale, or a failure). With a configuration, the one its caller read in
// the same transaction.
bool RecordLoyaltyEarn(int customerId, int points, const QString& refType, int refId, const QString& refNo,
                       const QString& note);
bool RecordLoyaltyEarn(const LoyaltyConfig& config, int customerId, int points, const QString& refType, int refId,
                       const QString& refNo, const QString& note);

// What asking for `points` comes to for a customer holding `balance`: whole points, each worth
// the point value, never more than the balance nor worth more than the tenant's share of the
// subtotal. FIXED: the points asked; PERCENT: `percent` = the points (capped) per cent of the
// subtotal, paid with the whole points that fit in it.
struct Redemption {
    Currency value;
    int points = 0;
    int percent = 0; // PERCENT only
};
Redemption PlanRedemption(const LoyaltyConfig& config, int balance, int points, const QString& mode,
                          const Currency& subtotal);
// The redemption takes points, worth something, and at least the minimum.
bool IsRedeemable(const Redemption& plan, const LoyaltyConfig& config);

// The value redeemed (0 when nothing was), on the customer's saved draft invoice
// ("SALES_INVOICE", under SALESINVOICE_EDIT) or the till sale being saved ("POS_SALE", under
// POSSALE_ADD), once a document: `points` are the points PlanRedemption planned (in PERCENT
// mode those the percent costs, never the percent), spent within the cap and the balance;
// `mode` is how they were asked for, named on the row. Refused below the minimum of points
// taken. Serialised per customer on `conn`.
Currency RedeemLoyaltyPoints(db::Connection& conn, int customerId, int points, const QString& mode,
                             const Currency& subtotal, const QString& refType, int refId, const QString& refNo);
Currency RedeemLoyaltyPoints(int customerId, int points, const QString& mode, const Currency& subtotal,
                             const QString& refType, int refId, const QString& refNo);

// Points given or taken by hand: the party edit right ("Access Denied.") and, as points are
// worth money, the goodwill credit's approval CREDITNOTE_APPROVE. The refusal in `error`.
bool MayAdjustByHand(QString* error);

// An ADJUST row of either sign and the balance moved by it (it may go below 0), under
// MayAdjustByHand. False when nothing was written; a customer the tenant does not have is
// refused with "Party not found".
bool AdjustLoyaltyPoints(int customerId, int points, const QString& note, QString* error = nullptr);

// One ledger row and its balance move, in one transaction on `conn` (joining an open one).
// A negative move that would take the balance below 0 is refused when `keepAboveZero`.
struct PointsEntry {
    int customerId = 0;
    QString type;
    int points = 0;
    QVariant refType, refId, refNo;
    QDate expiresOn;
    QString notes;
    int createdBy = 0;
    bool keepAboveZero = false;
};
// Only the writers that test their own right or run for the tenant can make one: a void
// taking back what its invoice earned, a till refund moving its sale's points, an adjustment by
// hand, the expiry run.
class InvoicePointsReversal;
class RefundPoints;
class PointsByHand;
class PointsExpiry;
class PointsWriter {
    PointsWriter() = default;
    friend class InvoicePointsReversal;
    friend class RefundPoints;
    friend class PointsByHand;
    friend class PointsExpiry;
};
bool WritePoints(PointsWriter writer, db::Connection& conn, const PointsEntry& entry);

// Locks the customer's row of the current tenant for the rest of the transaction and reads
// its balance; nothing for a customer the tenant does not have.
std::optional<int> LockBalance(db::Connection& conn, int customerId);

} // namespace mdlLoyalty
