#include "mdlVCWrite.h"
#include "services/mdlAuditLog.h"

namespace mdlVCWrite {

QVariant IdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant DateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
}

Operation::Operation(const QString& label, QString* message)
    : m_label(label), m_message(message), m_tx(gConn)
{
    m_message->clear();
    if (!m_tx.Active())
        Fail(gConn.LastError());
}

bool Operation::Fail(const QString& error)
{
    return Refuse(m_label + QStringLiteral(" Error: ") + error);
}

bool Operation::Refuse(const QString& text)
{
    if (m_ok)
        *m_message = text;
    m_ok = false;
    m_tx.Rollback();
    return false;
}

bool Operation::Exec(const QString& sql, const QVariantList& params, int* rowsAffected)
{
    if (!m_ok)
        return false;
    QString error;
    return gConn.Execute(sql, params, &error, rowsAffected) || Fail(error);
}

bool Operation::ExecExisting(const QString& sql, const QVariantList& params, const QString& goneText)
{
    int changed = 0;
    if (!Exec(sql, params, &changed))
        return false;
    return changed > 0 || Refuse(goneText);
}

int Operation::Insert(const QString& sql, const QVariantList& params, const QString& keyColumn)
{
    if (!m_ok)
        return 0;
    QString error;
    const auto id = static_cast<int>(gConn.InsertReturningId(sql, params, keyColumn, &error));
    if (id <= 0)
        Fail(error.isEmpty() ? gConn.LastError() : error);
    return id > 0 ? id : 0;
}

std::optional<db::Recordset> Operation::Query(const QString& sql, const QVariantList& params)
{
    if (!m_ok)
        return std::nullopt;
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        Fail(error);
    return rs;
}

QVariant Operation::Scalar(const QString& sql, const QVariantList& params, const QVariant& fallback)
{
    auto rs = Query(sql, params);
    if (!rs || rs->Eof() || rs->Value(0).isNull())
        return fallback;
    return rs->Value(0);
}

bool Operation::Commit(const QString& table, const QString& action, int oldRefId, int newRefId,
                       const QString& description)
{
    if (!m_ok)
        return false;
    mdlAuditLog::WriteAuditLog(table, action, oldRefId, newRefId, description);
    return Commit();
}

bool Operation::Audit(const QString& table, const QString& action, int oldRefId, int newRefId,
                      const QString& description)
{
    if (!m_ok)
        return false;
    QString error;
    return mdlAuditLog::WriteAuditRow(table, action, oldRefId, newRefId, description, &error) || Fail(error);
}

bool Operation::Commit()
{
    return m_ok && (m_tx.Commit() || Fail(gConn.LastError()));
}

} // namespace mdlVCWrite
