#include "PgSession.h"
#include "Currency.h"
#include "Recordset.h"
#include "SqlText.h"
#include "mdlDB.h"
#include "core/base/Versions.h"
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>

namespace db {

namespace {

// Built-in type OIDs; extension types such as citext differ per database and read as text.
constexpr Oid kUnknownOid = 0;
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kTextOid = 25;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kNumericOid = 1700;

constexpr size_t kMaxStatements = 256;
// A first run longer than this keeps a statement unprepared.
constexpr std::chrono::milliseconds kLongStatement{100};

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool Succeeded(const PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

bool HasState(const PGresult* result, const char* sqlState)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && std::strcmp(state, sqlState) == 0;
}

// The server's message followed by its SQLSTATE, as the Qt driver used to report it.
QString ServerError(const PGresult* result, const PGconn* conn)
{
    const char* message = result ? PQresultErrorMessage(result) : "";
    // A text wider than its column: the check is named by its plain refusal.
    if (HasState(result, "23514"))
        if (const char* check = PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME);
            check && QByteArrayView(check).endsWith(" characters"))
            return QString::fromUtf8(check);
    QString text = QString::fromUtf8(*message ? message : PQerrorMessage(conn));
    if (const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr)
        text += QLatin1Char('(') + QLatin1String(state) + QLatin1Char(')');
    return text.trimmed();
}

// A statement that can change what a prepared statement returns.
bool ChangesSchema(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    return text.startsWith(u"ALTER", Qt::CaseInsensitive) || text.startsWith(u"DROP", Qt::CaseInsensitive);
}

void AppendUtf8(QByteArray& out, QStringView text)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype start = out.size();
    out.resize(start + encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(out.data() + start, text);
    out.resize(end - out.constData());
}

template <typename Number>
void AppendNumber(QByteArray& out, Number value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// Appends the value as the server reads it and sets its type and format; false for NULL.
bool AppendValue(QByteArray& out, const QVariant& v, Oid* type, int* format)
{
    *type = kUnknownOid; // text the server types from its context, as a quoted literal was
    *format = 0;
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(v.constData());
        AppendUtf8(out, text);
        return !text.isNull();
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // Typed as a literal of the same value would be, so functions overloaded on
        // integer width resolve as before; bool is 0 or 1.
        const qlonglong number = v.toLongLong();
        *type = number == static_cast<qint32>(number) ? kInt4Oid : kInt8Oid;
        AppendNumber(out, number);
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        *type = kFloat8Oid;
        AppendNumber(out, v.toDouble());
        return true;
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
        *type = kByteaOid;
        *format = 1;
        out += bytes;
        return !bytes.isNull();
    }
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        *type = kNumericOid;
        out += v.value<Currency>().ToString(4).toLatin1();
        return true;
    }
    const QString text = v.typeId() == QMetaType::QDate       ? DateText(v.toDate())
                       : v.typeId() == QMetaType::QDateTime ? DateTimeText(v.toDateTime())
                                                            : v.toString();
    AppendUtf8(out, text);
    return !text.isNull();
}

// True when the server could not type a value sent untyped ("? IS NULL"): those go as text
// from now on, as a quoted literal was.
bool TypeUnknownsAsText(const PGresult* result, std::vector<Oid>& types)
{
    if (!HasState(result, "42P18") || std::find(types.begin(), types.end(), kUnknownOid) == types.end())
        return false;
    std::replace(types.begin(), types.end(), kUnknownOid, kTextOid);
    return true;
}

double ToDouble(QByteArrayView text)
{
    if (text == "NaN")
        return std::nan("");
    if (text == "Infinity" || text == "-Infinity")
        return text.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
    double value = 0;
    std::from_chars(text.begin(), text.end(), value);
    return value;
}

using Cell = Recordset::Cell;

// A value of the text result format as the program reads it.
Cell CellOf(Oid type, const char* text, int length)
{
    const QByteArrayView bytes(text, length);
    switch (type) {
    case kInt2Oid:
    case kInt4Oid:
        return Cell::Number(Cell::Kind::Int, bytes.toInt());
    case kInt8Oid:
        return Cell::Number(Cell::Kind::Int64, bytes.toLongLong());
    case kFloat4Oid:
    case kFloat8Oid:
        return Cell::Real(ToDouble(bytes));
    case kBoolOid:
        return Cell::Number(Cell::Kind::Bool, length > 0 && text[0] == 't' ? 1 : 0);
    case kTimestampOid:
        return Cell::Slice(Cell::Kind::Text, text, qMin(length, 19)); // whole seconds
    default:
        return Cell::Slice(Cell::Kind::Text, text, length); // text, citext, numeric (exact), date
    }
}

// The server's result kept as it came: a list shows a few of a search's rows, so a row's values
// are read out of it only when the row is read.
class KeptResult : public Recordset::KeptRows {
public:
    explicit KeptResult(Result result) : m_result(std::move(result))
    {
        const PGresult* r = m_result.get();
        const int columns = PQnfields(r);
        const int rows = PQntuples(r);
        m_types.resize(static_cast<size_t>(columns));
        m_blobColumn.assign(static_cast<size_t>(columns), -1);
        for (int c = 0; c < columns; ++c) {
            m_types[c] = PQftype(r, c);
            if (m_types[c] == kByteaOid)
                m_blobColumn[c] = m_blobColumns++;
        }
        // Bytes arrive escaped: unescaped once, here, so a row's read points at them as at text.
        if (m_blobColumns > 0)
            for (int row = 0; row < rows; ++row)
                for (int c = 0; c < columns; ++c)
                    if (m_blobColumn[c] >= 0)
                        m_blobs.push_back(Unescaped(r, row, c));
    }

    void Read(int row, Cell* cells) const override
    {
        const PGresult* r = m_result.get();
        for (int c = 0; c < static_cast<int>(m_types.size()); ++c) {
            const int length = PQgetlength(r, row, c);
            if (length == 0 && PQgetisnull(r, row, c))
                cells[c] = Cell();
            else if (m_blobColumn[c] >= 0) {
                const QByteArray& blob = m_blobs[static_cast<size_t>(row) * m_blobColumns + m_blobColumn[c]];
                cells[c] = Cell::Slice(Cell::Kind::Bytes, blob.constData(), blob.size());
            } else
                cells[c] = CellOf(m_types[c], PQgetvalue(r, row, c), length);
        }
    }

private:
    static QByteArray Unescaped(const PGresult* r, int row, int column)
    {
        if (PQgetisnull(r, row, column))
            return {};
        size_t size = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, row, column)), &size);
        QByteArray bytes(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size));
        PQfreemem(raw);
        return bytes;
    }

    Result m_result;
    std::vector<Oid> m_types;
    std::vector<int> m_blobColumn; // the column's place among the bytea columns; -1 for others
    int m_blobColumns = 0;
    std::vector<QByteArray> m_blobs; // row by row
};

Recordset ToRecordset(Result result, ColumnNames& cache)
{
    const PGresult* r = result.get();
    const int count = PQntuples(r);
    const QStringList& names = cache.Get(
        PQnfields(r), [r](int c) { return PQfname(r, c); },
        [](const QByteArray& name) { return QString::fromUtf8(name); });
    return Recordset(names, std::make_shared<KeptResult>(std::move(result)), count);
}

// A server out of reach costs the action that meets it about a second; libpq's own limit is
// two seconds at the least.
constexpr std::chrono::milliseconds kConnectLimit{1000};

// Connects, giving up once `limit` has passed; nullptr when the limit ran out.
PGconn* ConnectWithin(const char* const* keys, const char* const* values, std::chrono::milliseconds limit)
{
    PGconn* conn = PQconnectStartParams(keys, values, 0);
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return conn;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state == PGRES_POLLING_READING || state == PGRES_POLLING_WRITING) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd socket{PQsocket(conn), static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int ready = left.count() > 0 ? poll(&socket, 1, static_cast<int>(left.count())) : 0;
        if (ready == 0) {
            PQfinish(conn);
            return nullptr;
        }
        if (ready > 0 || errno != EINTR)
            state = PQconnectPoll(conn);
    }
    return conn;
}

} // namespace

// libpq hands a connection's failure over as text only; these are the server's (and
// libpq's own) words for a refused login, whatever the authentication method.
bool IsLoginRefusal(const QString& openError)
{
    static const char* const kRefusals[] = {"authentication failed", "no password supplied", "no pg_hba.conf entry"};
    for (const char* refusal : kRefusals)
        if (openError.contains(QLatin1String(refusal), Qt::CaseInsensitive))
            return true;
    // A missing database is "database ... does not exist"; a missing login is "role ... does not exist".
    return openError.contains(QLatin1String("role \""), Qt::CaseInsensitive)
        && openError.contains(QLatin1String("does not exist"), Qt::CaseInsensitive);
}

QString ProgramName()
{
    return QStringLiteral("VORN ") + kAppVersion;
}

PgSession::~PgSession()
{
    PQfinish(m_conn);
}

bool PgSession::Open(const ConnectionSettings& settings, QString* error)
{
    const QByteArray host = settings.server.toUtf8();
    const QByteArray port = QByteArray::number(settings.port);
    const QByteArray name = settings.database.toUtf8();
    const QByteArray user = settings.login.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    // The server names each workstation's program by it, so an upgrade can tell who else is at work.
    const QByteArray program = ProgramName().toUtf8();
    const char* const keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", "application_name",
                                nullptr};
    const char* const values[] = {host.constData(), port.constData(), name.constData(), user.constData(),
                                  password.constData(), "UTF8", program.constData(), nullptr};
    m_conn = ConnectWithin(keys, values, kConnectLimit);
    if (!m_conn) {
        *error = QStringLiteral("The server did not answer within %1 ms.").arg(kConnectLimit.count());
        return false;
    }
    if (!IsOpen()) {
        *error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        return false;
    }
    // Dates are read as ISO text whatever the server's default style. Compiling a plan costs a
    // keystroke search far more than it saves: the program's statements are short. A statement
    // waits for another workstation's row lock a few seconds at most: the user is then told that
    // nothing was saved rather than left before a frozen screen.
    return Run(QStringLiteral("SET client_min_messages TO warning; SET DateStyle TO ISO; SET jit TO off; "
                              "SET lock_timeout TO '5s'"),
               {}, nullptr, nullptr, error);
}

bool PgSession::IsOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

bool PgSession::InTransaction() const
{
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void PgSession::TerminateForTest()
{
    Result(PQexec(m_conn, "SELECT pg_terminate_backend(pg_backend_pid())"));
}

bool PgSession::Run(const QString& sql, const QVariantList& params, Recordset* rows, int* rowsAffected,
                    QString* error, const std::vector<HeldStatement>& ahead)
{
    Result result;
    ColumnNames once;
    ColumnNames* columns = &once;
    // Room for every statement of the round trip first: none of them may be forgotten while it is sent.
    if (m_statementCount + ahead.size() + 1 > kMaxStatements)
        Forget();
    if (!FindAhead(ahead, error))
        return false;
    // The simple protocol takes DDL and several statements in one text, but no pipeline: what
    // waits goes first, on its own.
    if (params.isEmpty() && (ahead.empty() || sql.contains(u';') || ChangesSchema(sql))) {
        if (!ahead.empty()) {
            result.reset(Execute(ahead.size(), nullptr));
            if (!result || !Succeeded(result.get())) {
                *error = ServerError(result.get(), m_conn);
                return false;
            }
        }
        if (m_prepared > 0 && ChangesSchema(sql))
            Forget();
        result.reset(Simple(sql));
    } else {
        Encode(params, m_values);
        Statement* statement = Find(sql, m_values, error);
        if (!statement)
            return false;
        result.reset(Execute(ahead.size(), statement));
        // Inside a transaction the failure stands (it aborted the transaction); the next use is typed.
        if (TypeUnknownsAsText(result.get(), statement->types) && PQtransactionStatus(m_conn) == PQTRANS_IDLE)
            result.reset(Execute(0, statement));
        // Another workstation changed a table under a prepared statement: prepare it anew.
        if (HasState(result.get(), "0A000") && !statement->name.isEmpty()
            && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            Forget();
            statement = Find(sql, m_values, error);
            if (!statement)
                return false;
            result.reset(Execute(0, statement));
        }
        columns = &statement->columns;
    }
    if (!result || !Succeeded(result.get())) {
        *error = ServerError(result.get(), m_conn);
        return false;
    }
    if (rowsAffected)
        *rowsAffected = QByteArrayView(PQcmdTuples(result.get())).toInt();
    if (rows)
        *rows = ToRecordset(std::move(result), *columns);
    return true;
}

bool PgSession::EncodeValue(const QVariant& v, QByteArray* sent, unsigned int* type, int* format)
{
    return AppendValue(*sent, v, type, format);
}

void PgSession::Encode(const QVariantList& params, Values& v)
{
    v.bytes.resize(0);
    const size_t count = static_cast<size_t>(params.size());
    v.types.resize(count);
    v.offsets.resize(count);
    v.lengths.resize(count);
    v.formats.resize(count);
    v.pointers.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const qsizetype start = v.bytes.size();
        const bool present = AppendValue(v.bytes, params.at(static_cast<qsizetype>(i)), &v.types[i], &v.formats[i]);
        v.offsets[i] = present ? start : -1;
        v.lengths[i] = static_cast<int>(v.bytes.size() - start);
        v.bytes += '\0'; // libpq reads text values up to their terminator
    }
    for (size_t i = 0; i < count; ++i)
        v.pointers[i] = v.offsets[i] < 0 ? nullptr : v.bytes.constData() + v.offsets[i];
}

PgSession::Statement* PgSession::Find(const QString& sql, const Values& values, QString* error)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        for (Statement& statement : it->second)
            if (statement.sentTypes == values.types)
                return &statement;
    }
    int placeholders = 0;
    const QString text = NumberPlaceholders(sql, &placeholders);
    if (static_cast<size_t>(placeholders) != values.types.size()) {
        *error = QStringLiteral("The statement has %1 values for %2 placeholders.")
                     .arg(values.types.size())
                     .arg(placeholders);
        return nullptr;
    }
    if (it == m_statements.end())
        it = m_statements.try_emplace(sql).first;
    ++m_statementCount;
    return &it->second.emplace_back(Statement{values.types, values.types, text.toUtf8(), {}, false, false, {}});
}

bool PgSession::PlansEachRun(const QString& sql) const
{
    const auto it = m_statements.find(sql);
    return it != m_statements.end()
        && std::any_of(it->second.begin(), it->second.end(), [](const Statement& s) { return s.planEachRun; });
}

bool PgSession::Send(Statement& statement, const Values& v, std::vector<Sent>& sent)
{
    const int count = static_cast<int>(statement.types.size());
    Sent& entry = sent.emplace_back(Sent{&statement});
    // Most statements run once (start-up, reports): sent as they are, not prepared. A long one
    // (a report over a period, a search) is planned for its values on each run: the parse a
    // prepared one saves is nothing beside its run, while the server's generic plan, which it
    // turns to after a few runs, can guess a period's rows far too few and run many times longer.
    if (!statement.seen || statement.planEachRun || count == 0) {
        entry.first = !statement.seen;
        statement.seen = true;
        return PQsendQueryParams(m_conn, statement.text.constData(), count, statement.types.data(), v.pointers.data(),
                                 v.lengths.data(), v.formats.data(), 0)
            == 1;
    }
    if (statement.name.isEmpty()) {
        statement.name = "vorn_s" + QByteArray::number(++m_serial);
        ++m_prepared;
        entry.preparing = true;
        if (PQsendPrepare(m_conn, statement.name.constData(), statement.text.constData(), count,
                          statement.types.data())
            != 1)
            return false;
    }
    return PQsendQueryPrepared(m_conn, statement.name.constData(), count, v.pointers.data(), v.lengths.data(),
                               v.formats.data(), 0)
        == 1;
}

// What was held back (transaction control, deferred writes) is a statement as any other: a
// deferred write that recurs (a document's ledger set, its audit row) is prepared like the rest.
bool PgSession::FindAhead(const std::vector<HeldStatement>& ahead, QString* error)
{
    m_ahead.clear();
    if (m_aheadValues.size() < ahead.size())
        m_aheadValues.resize(ahead.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
        Encode(ahead[i].params, m_aheadValues[i]);
        Statement* statement = Find(ahead[i].sql, m_aheadValues[i], error);
        if (!statement)
            return false;
        m_ahead.push_back(statement);
    }
    return true;
}

PGresult* PgSession::Execute(size_t ahead, Statement* statement)
{
    ++m_roundTrips;
    if (PQenterPipelineMode(m_conn) != 1)
        return nullptr;
    std::vector<Sent> sent;
    bool ok = true;
    for (size_t i = 0; ok && i < ahead; ++i)
        ok = Send(*m_ahead[i], m_aheadValues[i], sent);
    ok = ok && (!statement || Send(*statement, m_values, sent)) && PQpipelineSync(m_conn) == 1;
    PGresult* result = ok ? Collect(sent) : nullptr;
    PQexitPipelineMode(m_conn);
    return result;
}

// The results of what was sent, in order, and the sync's: the first failure, or else the last
// statement's result. A statement whose first run was long is never prepared.
PGresult* PgSession::Collect(std::vector<Sent>& sent)
{
    auto started = std::chrono::steady_clock::now();
    Result failure;
    Result last;
    for (Sent& entry : sent) {
        for (int part = entry.preparing ? 2 : 1; part > 0; --part) {
            Result result(PQgetResult(m_conn));
            if (!result)
                return failure ? failure.release() : nullptr; // the connection broke
            while (PGresult* end = PQgetResult(m_conn)) // the NULL that ends a statement's results
                PQclear(end);
            if (part == 2 && !Succeeded(result.get())) {
                entry.statement->name.clear();
                --m_prepared;
            }
            if (!failure && !Succeeded(result.get()))
                failure = std::move(result);
            else
                last = std::move(result);
        }
        // The server runs the pipeline's statements in turn: each one's time ends where the one before's did.
        const auto done = std::chrono::steady_clock::now();
        if (entry.first)
            entry.statement->planEachRun = done - started > kLongStatement;
        started = done;
    }
    Result sync(PQgetResult(m_conn));
    return failure ? failure.release() : last.release();
}

PGresult* PgSession::Simple(const QString& sql)
{
    ++m_roundTrips;
    return PQexec(m_conn, sql.toUtf8().constData());
}

void PgSession::Forget()
{
    if (m_prepared > 0)
        Result(Simple(QStringLiteral("DEALLOCATE ALL")));
    m_statements.clear();
    m_statementCount = 0;
    m_prepared = 0;
}

} // namespace db
