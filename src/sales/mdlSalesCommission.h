#pragma once
// The salesman commission of a posted sales invoice, by the tenant's commission rules, written
// as PENDING rows of the commission register.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlSalesCommission {

// The tenant's active commission rules, read once for a whole document.
struct CommissionRule {
    int ruleId = 0;
    QString scopeType;
    int salesmanId = 0;
    int productId = 0;
    QString category;
    Currency minQty;
    Currency minAmount;
    bool minQtyBlank = false;
    bool minAmountBlank = false;
    Currency percent;
    int priority = 100;
};
// Nothing when the read failed.
std::optional<QList<CommissionRule>> LoadCommissionRules(QString* error = nullptr);

struct RuleMatch {
    int ruleId = 0; // 0: no rule applies
    Currency percent;
};
// The most specific scope wins (salesman and product first, the default last), then the
// higher priority, then the higher amount and quantity thresholds reached.
RuleMatch FindCommissionRule(const QList<CommissionRule>& rules, int salesmanId, int productId,
                             const QString& category, const Currency& quantity, const Currency& amount);
RuleMatch FindCommissionRule(int salesmanId, int productId, const QString& category, const Currency& quantity,
                             const Currency& amount);

// The commission of `base` at `percent`, as it lands in the register's two-decimal column.
Currency CommissionAmount(const Currency& base, const Currency& percent);

// Writes the invoice's commission rows, in one transaction joining the caller's (the post's).
// An invoice that already earned (under either scope), is not posted or that the tenant lacks
// gets nothing.
// False, with `error`, when a statement failed: the caller's post then rolls back.
bool PostInvoiceCommission(int invoiceId, QString* error = nullptr);

// What a credit or a void takes back of the invoice's commissions, in the caller's transaction
// (the credit note's, after its lines; the void's, after its pending rows are removed). Each
// commission keeps what the part of its base still standing earns: an unpaid one is lowered to
// it, a paid one gets a negative PENDING row of the rest, which the salesman's next payment
// settles, under `reference` (the note's or the voided invoice's number). `takenBack` adds
// what was taken back of paid commissions.
bool FollowCredit(int invoiceId, const QString& reference, QString* error, Currency* takenBack = nullptr);
bool TakeBackPaidOnVoid(int invoiceId, const QString& reference, QString* error, Currency* takenBack = nullptr);

// What the invoice's commissions have been paid and not yet taken back; nothing when the read failed.
std::optional<Currency> PaidStanding(int invoiceId);

} // namespace mdlSalesCommission
