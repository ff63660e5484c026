#include "mdlDB.h"
#include "SqlText.h"
#include "core/base/MsgBox.h"
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAtomicInt>

db::Connection gConn;

namespace db {

namespace {

QAtomicInt g_connectionSerial;

QString ErrorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

// Values as the database stores them: no booleans, dates as text, money exact.
QVariant ToDbValue(const QVariant& v, Backend backend)
{
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = v.value<Currency>();
        if (backend == Backend::PostgreSQL)
            return c.ToString(4);
        return c.Raw() % 10000 == 0 ? QVariant(static_cast<qlonglong>(c.Raw() / 10000))
                                    : QVariant(c.ToDouble());
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return DateText(v.toDate());
    case QMetaType::QDateTime:
        return DateTimeText(v.toDateTime());
    default:
        return v;
    }
}

// Dates come back as the same text on every backend.
QVariant FromDbValue(const QVariant& v)
{
    if (v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return DateText(v.toDate());
    case QMetaType::QDateTime:
        return DateTimeText(v.toDateTime());
    default:
        return v;
    }
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

bool Connection::Open(const ConnectionSettings& settings, QString* error)
{
    Close();
    m_settings = settings;
    m_name = QStringLiteral("vorn_%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    if (settings.backend == Backend::SQLite) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(settings.path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(settings.server);
        m_db.setPort(settings.port);
        m_db.setDatabaseName(settings.database);
        m_db.setUserName(settings.login);
        m_db.setPassword(settings.password);
        m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!m_db.open()) {
        const QString text = ErrorText(m_db.lastError());
        NoteError(text.isEmpty() ? QStringLiteral("The database could not be opened.") : text, error);
        return false;
    }
    QStringList setup;
    if (settings.backend == Backend::SQLite) {
        // WAL lets readers on other workstations go on while one writes.
        setup << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA synchronous=NORMAL");
    } else {
        setup << QStringLiteral("SET client_min_messages TO warning");
    }
    for (const QString& sql : setup) {
        QSqlQuery q(m_db);
        if (!q.exec(sql)) {
            NoteError(ErrorText(q.lastError()), error);
            m_db.close();
            return false;
        }
    }
    m_depth = 0;
    return true;
}

void Connection::Close()
{
    m_cache.clear();
    if (m_name.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_depth = 0;
}

bool Connection::IsOpen() const
{
    return !m_name.isEmpty() && m_db.isOpen();
}

void Connection::NoteError(const QString& error, QString* out)
{
    ++m_errorCount;
    m_lastError = error;
    if (out)
        *out = error;
}

bool Connection::Reopen()
{
    // Only a connection that worked before is worth reopening, and not too often.
    if (m_name.isEmpty() || m_depth > 0)
        return false;
    if (m_db.isOpen()) {
        QSqlQuery probe(m_db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false; // the connection is fine: the statement itself failed
    }
    if (m_lastReopen.isValid() && m_lastReopen.elapsed() < 5000)
        return false;
    m_lastReopen.start();
    const ConnectionSettings settings = m_settings;
    return Open(settings);
}

QSqlQuery* Connection::Prepared(const QString& sql, QString* error)
{
    // Reusing the compiled statement matters for bulk inserts.
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return it->second.get();
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql)) {
        *error = ErrorText(q->lastError());
        return nullptr;
    }
    if (m_cache.size() >= 128)
        m_cache.clear();
    return m_cache.emplace(sql, std::move(q)).first->second.get();
}

QSqlQuery* Connection::RunOnce(QSqlQuery& local, const QString& sql, const QVariantList& params, QString* error)
{
    if (!IsOpen()) {
        *error = QStringLiteral("The connection to the database is not open.");
        return nullptr;
    }
    QSqlQuery* q = &local;
    bool ok = false;
    if (m_settings.backend == Backend::SQLite) {
        q = Prepared(sql, error);
        if (!q)
            return nullptr;
        for (int i = 0; i < params.size(); ++i)
            q->bindValue(i, ToDbValue(params.at(i), Backend::SQLite));
        ok = q->exec();
    } else {
        // Values are formatted by the driver's own escaping: one round trip, no server-side prepare.
        QString text = sql;
        if (!params.isEmpty()) {
            QStringList literals;
            literals.reserve(params.size());
            QSqlDriver* driver = m_db.driver();
            for (const QVariant& p : params) {
                const QVariant v = ToDbValue(p, Backend::PostgreSQL);
                QSqlField field(QString(), v.metaType());
                field.setValue(v);
                literals << driver->formatValue(field);
            }
            if (!BindPositional(sql, literals, &text)) {
                *error = QStringLiteral("The statement has %1 values for a different number of placeholders.")
                             .arg(params.size());
                return nullptr;
            }
        }
        local.setForwardOnly(true);
        local.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ok = local.exec(text);
    }
    if (!ok) {
        *error = ErrorText(q->lastError());
        q->finish();
        return nullptr;
    }
    return q;
}

void Connection::Trace(const QString& sql, const QVariantList& params)
{
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params)
        values << ToDbValue(p, m_settings.backend);
    m_trace->push_back({sql, values});
}

QSqlQuery* Connection::Run(QSqlQuery& local, const QString& sql, const QVariantList& params, QString* error)
{
    if (m_trace)
        Trace(sql, params);
    QString err;
    if (m_failCountdown > 0 && --m_failCountdown == 0) {
        NoteError(QStringLiteral("Injected failure"), error);
        return nullptr;
    }
    if (QSqlQuery* q = RunOnce(local, sql, params, &err))
        return q;
    if (Reopen()) {
        QSqlQuery retry(m_db);
        local.swap(retry);
        if (QSqlQuery* q = RunOnce(local, sql, params, &err))
            return q;
    }
    NoteError(err, error);
    return nullptr;
}

bool Connection::Execute(const QString& sql, const QVariantList& params, QString* error, int* rowsAffected)
{
    QSqlQuery local(m_db);
    QSqlQuery* q = Run(local, sql, params, error);
    if (!q)
        return false;
    if (rowsAffected)
        *rowsAffected = q->numRowsAffected();
    q->finish();
    return true;
}

std::optional<Recordset> Connection::Query(const QString& sql, const QVariantList& params, QString* error)
{
    QSqlQuery local(m_db);
    QSqlQuery* q = Run(local, sql, params, error);
    if (!q)
        return std::nullopt;
    const QSqlRecord rec = q->record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    QList<QVariantList> rows;
    while (q->next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << FromDbValue(q->value(i));
        rows << row;
    }
    q->finish();
    return Recordset(names, rows);
}

qint64 Connection::InsertReturningId(const QString& insertSql, const QVariantList& params,
                                     const QString& keyColumn, QString* error)
{
    if (!IsSafeIdentifier(keyColumn)) {
        NoteError(QStringLiteral("Invalid key column name: %1").arg(keyColumn), error);
        return 0;
    }
    auto rs = Query(insertSql + QStringLiteral(" RETURNING ") + keyColumn, params, error);
    if (!rs || rs->Eof())
        return 0;
    return rs->Int64(keyColumn);
}

bool Connection::Control(const QString& sql)
{
    if (m_trace)
        Trace(sql, {});
    QSqlQuery local(m_db);
    QString err;
    QSqlQuery* q = RunOnce(local, sql, {}, &err);
    if (!q) {
        NoteError(err, nullptr);
        return false;
    }
    q->finish();
    return true;
}

bool Connection::BeginTrans()
{
    const bool ok = m_depth == 0
        ? Control(m_settings.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))
        : Control(QStringLiteral("SAVEPOINT vorn_sp%1").arg(m_depth));
    if (ok)
        ++m_depth;
    return ok;
}

bool Connection::CommitTrans()
{
    if (m_depth <= 0)
        return false;
    --m_depth;
    if (m_depth == 0)
        return Control(QStringLiteral("COMMIT"));
    return Control(QStringLiteral("RELEASE SAVEPOINT vorn_sp%1").arg(m_depth));
}

bool Connection::RollbackTrans()
{
    if (m_depth <= 0)
        return false;
    --m_depth;
    if (m_depth == 0)
        return Control(QStringLiteral("ROLLBACK"));
    return Control(QStringLiteral("ROLLBACK TO SAVEPOINT vorn_sp%1").arg(m_depth))
        && Control(QStringLiteral("RELEASE SAVEPOINT vorn_sp%1").arg(m_depth));
}

Transaction::Transaction(Connection& conn) : m_conn(conn), m_active(conn.BeginTrans()) {}

Transaction::~Transaction()
{
    Rollback();
}

bool Transaction::Commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_conn.CommitTrans();
}

void Transaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_conn.RollbackTrans();
}

bool IsSafeIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString DateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DateTimeText(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QString NowText()
{
    return DateTimeText(QDateTime::currentDateTime());
}

} // namespace db

std::optional<db::Recordset> OpenRS(const QString& sql, const QVariantList& params)
{
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        MsgBox(QStringLiteral("OpenRS Error : ") + error);
    return rs;
}

QVariant ExecScalar(const QString& sql, const QVariantList& params)
{
    auto rs = OpenRS(sql, params);
    if (!rs) {
        MsgBox(QStringLiteral("ExecScalar Error : The query returned no recordset."));
        return {};
    }
    if (rs->Eof() || rs->FieldCount() == 0)
        return {};
    return rs->Value(0);
}

bool ExecuteIsolated(const QString& sql, const QVariantList& params)
{
    if (gConn.TransactionDepth() == 0)
        return gConn.Execute(sql, params);
    db::Transaction savepoint(gConn);
    return savepoint.Active() && gConn.Execute(sql, params) && savepoint.Commit();
}

QString SqlQuote(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QVariant NZ(const QVariant& value, const QVariant& defaultValue)
{
    return (!value.isValid() || value.isNull()) ? defaultValue : value;
}
