/*
 * Wraps a transaction so that callers can issue statement after statement and test the outcome
 * once at the end. The first failure goes through Refuse, which stores the message, clears m_ok
 * and rolls back; from then on the statement methods return at once and Commit returns false. Fail
 * takes the same path with the label put in front of the error text.
 */
#include "mdlVCWrite.h"
#include "services/mdlPermission.h"

namespace mdlVCWrite {

QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant DateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

QVariant MoneyValue(Currency amount)
{
    return QVariant::fromValue(amount);
}

bool Allowed(const QString& actionKey, QString* message)
{
    return mdlPermission::CheckAction(actionKey, QStringLiteral("Access Denied."), message);
}

Operation::Operation(const QString& label, QString* message)
    : Operation(gConn, mdlAuditLog::SessionAuthor(), label, message)
{
}

Operation::Operation(db::Connection& conn, const mdlAuditLog::Author& author, const QString& label, QString* message)
    : m_conn(conn), m_author(author), m_label(label), m_message(message), m_tx(conn)
{
    // The message pointer must be valid for the whole operation: it is written here and again on
    // the first failure, which may already be a transaction that did not start.
    m_message->clear();
    if (!m_tx.Active())
        Fail(m_conn.LastError());
}

bool Operation::Fail(const QString& error)
{
    return Refuse(m_label + QStringLiteral(" Error: ") + error);
}

bool Operation::Refuse(const QString& text)
{
    // Only the first text is kept, so a follow-up error cannot hide the cause.
    if (m_ok)
        *m_message = text;
    m_ok = false;
    m_tx.Rollback();
    return false;
}

bool Operation::RequireTenantRows(std::initializer_list<db::RowId> rows)
{
    if (!m_ok)
        return false;
    QString error;
    const QString refusal = db::ForeignRowRefusal(m_conn, m_author.tenantId, rows, &error);
    // A refusal without an error text is shown as it stands; with one, the check itself failed and
    // the label is added.
    return refusal.isEmpty() || (error.isEmpty() ? Refuse(refusal) : Fail(error));
}

bool Operation::Exec(const QString& sql, const QVariantList& params, int* rowsAffected)
{
    if (!m_ok)
        return false;
    QString error;
    return m_conn.Execute(sql, params, &error, rowsAffected) || Fail(error);
}

bool Operation::ExecDeferred(const QString& sql, const QVariantList& params)
{
    if (!m_ok)
        return false;
    QString error;
    // True is no proof that the row was written; a later statement or the commit can still report
    // the failure.
    return m_conn.ExecuteDeferred(sql, params, &error) || Fail(error);
}

bool Operation::ExecExisting(const QString& sql, const QVariantList& params, const QString& goneText)
{
    int changed = 0;
    if (!Exec(sql, params, &changed))
        return false;
    // Zero changed rows is no database error, so it becomes a refusal here, which also rolls back
    // the earlier statements.
    return changed > 0 || Refuse(goneText);
}

int Operation::Insert(const QString& sql, const QVariantList& params, const QString& keyColumn)
{
    if (!m_ok)
        return 0;
    QString error;
    const auto id = static_cast<int>(m_conn.InsertReturningId(sql, params, keyColumn, &error));
    // An id of 0 or less counts as failure; the connection's last error stands in when the call
    // gave no text.
    if (id <= 0)
        Fail(error.isEmpty() ? m_conn.LastError() : error);
    return id > 0 ? id : 0;
}

std::optional<db::Recordset> Operation::Query(const QString& sql, const QVariantList& params)
{
    if (!m_ok)
        return std::nullopt;
    QString error;
    auto rs = m_conn.Query(sql, params, &error);
    if (!rs)
        Fail(error);
    return rs;
}

QVariant Operation::Scalar(const QString& sql, const QVariantList& params, const QVariant& fallback)
{
    auto rs = Query(sql, params);
    // The fallback also comes back after a failed query, so a caller acting on the value before
    // the commit has to look at Ok() first.
    if (!rs || rs->Eof() || rs->Value(0).isNull())
        return fallback;
    return rs->Value(0);
}

bool Operation::Commit(const QString& table, const QString& action, int oldRefId, int newRefId,
                       const QString& description)
{
    if (!m_ok)
        return false;
    // No result is taken from this write, unlike in Audit, so the commit alone decides what is
    // returned.
    mdlAuditLog::WriteAuditLog(m_conn, m_author, table, action, oldRefId, newRefId, description);
    return Commit();
}

bool Operation::Audit(const QString& table, const QString& action, int oldRefId, int newRefId,
                      const QString& description)
{
    if (!m_ok)
        return false;
    QString error;
    return mdlAuditLog::WriteAuditRow(m_conn, m_author, table, action, oldRefId, newRefId, description, &error)
           || Fail(error);
}

bool Operation::Commit()
{
    // m_ok is tested first because a failed operation has already been rolled back.
    return m_ok && (m_tx.Commit() || Fail(m_conn.LastError()));
}

bool UndoWithin(const QString& label, QString* error, const std::function<void(Operation&)>& steps)
{
    QString message;
    Operation op(label, &message);
    // The steps return nothing: a failure inside them is remembered by the operation and comes out
    // at Commit.
    steps(op);
    if (op.Commit())
        return true;
    *error = message;
    return false;
}

} // namespace mdlVCWrite
