#pragma once
// One register operation as one transaction: its statements, its refusals and its audit
// row commit together or not at all. Every failure fills the caller's message once: a
// refusal with its own text, an error with the operation's label, " Error: " and the
// database's text.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace mdlVCWrite {

// Values of optional columns: NULL for an id of 0 or less, or an invalid date.
QVariant IdOrNull(int id);
QVariant DateOrNull(const QDate& date);
// A money value as the data layer binds it.
QVariant MoneyValue(Currency amount);
// The signed-in login may do `actionKey`; else false with the refusal naming the right and
// who holds it in `message`.
bool Allowed(const QString& actionKey, QString* message);

class Operation {
public:
    // On the session's connection for the signed-in login.
    Operation(const QString& label, QString* message);
    // On another workstation's connection, for its login.
    Operation(db::Connection& conn, const mdlAuditLog::Author& author, const QString& label, QString* message);
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // False once anything failed or was refused; every later call then does nothing.
    bool Ok() const { return m_ok; }

    bool Exec(const QString& sql, const QVariantList& params, int* rowsAffected = nullptr);
    // As Exec for a statement that must change a row: none changed is refused with `goneText`.
    // As Exec for a write whose outcome only the commit needs: it goes with the next statement,
    // and its failure fails that statement or the commit.
    bool ExecDeferred(const QString& sql, const QVariantList& params);
    bool ExecExisting(const QString& sql, const QVariantList& params, const QString& goneText);
    // INSERT ... RETURNING `keyColumn`; 0 on failure.
    int Insert(const QString& sql, const QVariantList& params, const QString& keyColumn);
    std::optional<db::Recordset> Query(const QString& sql, const QVariantList& params);
    // First column of the first row; `fallback` when there is none or it is NULL.
    QVariant Scalar(const QString& sql, const QVariantList& params, const QVariant& fallback = {});
    // Ends the operation with `text` as the message; returns false.
    bool Refuse(const QString& text);
    // An error with the operation's label.
    bool Fail(const QString& error);
    // Refuses ("Family not found." ...) unless every id is a row of the operation's tenant.
    bool RequireTenantRows(std::initializer_list<db::RowId> rows);
    // Writes the audit row and commits; false (message set) when the commit failed.
    bool Commit(const QString& table, const QString& action, int oldRefId, int newRefId, const QString& description);
    // Commits an operation whose audit rows were written along the way (or that needs none).
    bool Commit();
    // An audit row that belongs to the operation: its failure fails the operation.
    bool Audit(const QString& table, const QString& action, int oldRefId, int newRefId, const QString& description);

private:
    db::Connection& m_conn;
    mdlAuditLog::Author m_author;
    QString m_label;
    QString* m_message;
    db::Transaction m_tx;
    bool m_ok = true;
};

// What an area undoes of a cancelled receipt, as one operation inside the cancellation's
// transaction: `steps` run in it; false with the refusal or error in `error`.
bool UndoWithin(const QString& label, QString* error, const std::function<void(Operation&)>& steps);

} // namespace mdlVCWrite
