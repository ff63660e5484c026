#pragma once
// What the per-product editors and the price codes share: the write rights, the
// tenant test of a product, and the readings of typed numbers and stored dates.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace mdlProductEditing {

// PRODUCT_ADD to add, PRODUCT_EDIT to change or remove; false with the refusal in `message`.
bool MayWrite(bool adding, QString* message);

// The product is one of the signed-in tenant's.
bool IsTenantProduct(int productId);

// "code - name" of the tenant's product; empty when it is none of the tenant's.
QString ProductDisplay(int productId);

// The whole text as one number ("1,500.5" too); nothing when blank or no number.
std::optional<Currency> ReadNumber(const QString& typed);

// A date to bind: the day, or NULL for an invalid date.
QVariant DayOrNull(const QDate& day);
// A stored date column: invalid when NULL.
QDate StoredDay(const db::Recordset& rs, const QString& column);
// "yyyy-mm-dd", or "-" for an invalid date.
QString DayOrDash(const QDate& day);

// Inside the caller's transaction: holds the tenant's row, so a duplicate test and the
// write after it are not raced by another workstation (SQLite's write transaction is
// exclusive already). False when the row could not be locked.
bool LockTenantRow(QString* error);

// Marks the tenant's rows that match `where` (its values in `params`) inactive, under
// PRODUCT_EDIT and with an audit row for `refId`; false with the refusal or error in `message`.
bool Deactivate(const QString& table, const QString& where, const QVariantList& params, int refId,
                const QString& description, QString* message);

// False with `message` set to `label` and the database's error.
bool Failed(const QString& label, const QString& error, QString* message);

} // namespace mdlProductEditing
