#pragma once
// What the pricing, policy, rule and loyalty engines share: the validity window of a rule
// judged by the program's clock, and percentages of money.
#include "core/db/Currency.h"
#include <QString>
#include <QVariantList>

namespace mdlEngineCommon {

// "(from IS NULL OR from <= ?) AND (to IS NULL OR to >= ?)": a window without a bound is open
// on that side; an end date includes its whole day (the end is compared with today's date).
QString ValidNow(const QString& fromColumn, const QString& toColumn);
// The two values ValidNow binds: the program's current date and time, then its date.
QVariantList NowAndToday();

// A count raised whenever this program changes a charge, discount, item-charge, policy or
// pricing rule: what a document or a cart keeps of the rules is read again once it moved.
void NoteRulesChanged();
quint64 RulesGeneration();

// `percent` per cent of `base`, rounded half to even at four places.
Currency PercentOf(const Currency& base, const Currency& percent);
// A document's charge or discount of `percent` per cent of `base`: to the cent, as it prints and posts.
Currency DocumentPercentOf(const Currency& base, const Currency& percent);

// Rules that say "PERCENT" take a percentage; anything else is an amount.
bool IsPercent(const QString& type);

// The session is the system administrator's, or the current user's role, read from the user
// row each time, is allowed the key in this tenant.
bool UserRoleAllows(const QString& actionKey);
// The same as a column of a caller's read (above 0 when allowed); its values appended to `params`.
QString UserRoleAllowsColumn(const QString& actionKey, QVariantList* params);

// A typed number read leniently: leading blanks skipped, then the leading numeric part (a
// sign, digits, one full stop); an empty text or one that begins with no number reads as 0.
Currency LeadingNumber(const QString& text);

// The shortest form of a number, without separators: 1.5, 12, -0.25.
QString PlainNumber(const Currency& value);
// "#,##0.##": thousands separated, at most two decimals, trailing zeros dropped.
QString GroupedNumber(const Currency& value);

} // namespace mdlEngineCommon
