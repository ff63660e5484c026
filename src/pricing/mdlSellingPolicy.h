#pragma once
// Sales policies: whether a zero price, a fractional quantity, selling beyond the branch's
// stock and selling below cost are allowed, tenant-wide and per product, each with an
// optional validity window; the check of a document's lines against them; overrides
// approved through a prompt and logged by the saving document.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mdlSellingPolicy {

inline const QString kZeroPrice = QStringLiteral("ZERO_PRICE");
inline const QString kDecimalQty = QStringLiteral("DECIMAL_QTY");
inline const QString kOverSell = QStringLiteral("OVER_SELL");
inline const QString kUnderCost = QStringLiteral("UNDER_COST");
inline const QString kOverrideKey = QStringLiteral("POLICY_OVERRIDE");

// A tenant-wide setting in force decides ("GLOBAL"), else the product's ("PRODUCT"), else the
// built-in default ("DEFAULT"). A failed read answers not allowed with the level that failed.
bool IsPolicyAllowed(int productId, const QString& policyKey, QString* source);
// DECIMAL_QTY: only for measured units; every other key: not allowed.
bool GetDefaultPolicy(int productId, const QString& policyKey);
// The product's unit, upper-cased and untrimmed, is a weight, volume, length or area unit.
bool IsMeasuredUnit(int productId);

// The messages of the policies the line breaks (each "- ..." and a line break), empty when
// none; `keys` gets each broken key followed by ";". Stock is checked only for a branch.
QString CheckLinePolicies(int productId, const Currency& quantity, const Currency& price, int branchId,
                          QString* keys);

// The current user's role (read from the user row) is allowed POLICY_OVERRIDE in this
// tenant, or the session is the system administrator's.
bool CanOverridePolicy();

// The stored IsAllowed (true/false), or a null value when there is no row or it is blank.
QVariant GetGlobalPolicyValue(const QString& policyKey);
QVariant GetProductPolicyValue(int productId, const QString& policyKey);

// `allowed` null stores blank; a null date stores no bound; dates keep their day only.
// Failures are shown ("SetGlobalPolicy error: ...") and answered false; without the right of
// the screen that sets them (SETTINGS_EDIT, PRODUCT_EDIT) nothing is written and false answered.
bool SetGlobalPolicy(const QString& policyKey, const QVariant& allowed, const QDate& validFrom, const QDate& validTo,
                     const QString& notes);
bool SetProductPolicy(int productId, const QString& policyKey, const QVariant& allowed, const QDate& validFrom,
                      const QDate& validTo, const QString& notes);

// One broken policy of one line, approved.
struct Override {
    QString policyKey;
    int productId = 0;
    QString violation; // the line's messages
};

struct Decision {
    bool mayProceed = false;
    QString reason;             // typed in the prompt
    QList<Override> overrides;  // empty when nothing was broken
};

// The typed reason without surrounding white space (line breaks included); empty when fewer
// than 5 characters remain.
QString AcceptableReason(const QString& typed);

// Asks for a reason to override (at least 5 characters, trimmed); false when cancelled.
using OverridePrompt = std::function<bool(const QString& violationText, QString* reason)>;

// Checks each non-empty line text ("product|quantity|price", or "product|quantity|price|net" where
// the net unit price after the line's and the document's discounts is judged in the price's place;
// a line of fewer fields is counted but not checked). With violations, a user who may override is prompted; one who may not is
// refused ("Policy Violation"). Nothing is written: the saving document logs the overrides.
Decision ValidateAndPromptIfNeeded(const QStringList& lines, int branchId, const OverridePrompt& prompt);

// What a line's policies are checked against: the branch's stock and the product's cost, as
// the caller's own read of the products (aliased `p`) brings them beside what it needs: the
// columns, and the join that follows `tbl_Product p` (the stock of all the products in one pass,
// where a subquery per product would read the stock table once per line).
struct LineFacts {
    Currency onHand;
    Currency cost;
};
QString LineFactsColumns();
QString LineFactsJoin(int branchId, const QList<int>& productIds, QVariantList* params);
LineFacts LineFactsOf(const db::Recordset& product);
// The same check on the products' facts read already; a product missing from them has none.
Decision ValidateAndPromptIfNeeded(const QStringList& lines, int branchId, const OverridePrompt& prompt,
                                   const QHash<int, LineFacts>& facts);

// One row per approved override, in the caller's transaction. False when a row failed.
bool LogPolicyOverrides(const Decision& decision, const QString& refType, int refId);

} // namespace mdlSellingPolicy
