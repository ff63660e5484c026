#include "mdlTicketNumbers.h"
#include "core/db/mdlDB.h"
#include "services/mdlSeriesPrefix.h"
#include <optional>

namespace mdlTicketNumbers {

namespace {

constexpr int kDefaultPadding = 5;
// Key space of the PostgreSQL advisory lock taken while a default series is created.
constexpr int kTicketSeriesLockClass = 0x5453; // "TS"

struct SeriesConstants {
    QString docType;
    QString defaultPrefix;
};

SeriesConstants ConstantsOf(TicketSeries series)
{
    if (series == TicketSeries::Invoice)
        return {QStringLiteral("TICKET_INV"), QStringLiteral("INV-")};
    return {QStringLiteral("SUPP_PAY"), QStringLiteral("SP-")};
}

// The tenant's active series of the type that serves the draws: the oldest.
const QString kServingSeries = QStringLiteral("SELECT MIN(SeriesID) FROM tbl_NumberSeries "
                                              "WHERE TenantID = ? AND DocType = ? AND COALESCE(IsActive, 1) = 1");

// A full counter or a padding out of range draws nothing.
const QString kDrawable = QStringLiteral("COALESCE(LastNumber, 0) < 2147483647 AND COALESCE(Padding, 5) BETWEEN 0 AND 32767");

// One statement raises the counter and reads it back, so concurrent draws queue behind
// the row's lock and each sees the value the one before wrote.
const QString kDrawSql = QStringLiteral("UPDATE tbl_NumberSeries SET LastNumber = COALESCE(LastNumber, 0) + 1 "
                                        "WHERE SeriesID = (%1) AND %2 "
                                        "RETURNING SeriesID, LastNumber, Prefix, Padding, UseYear")
                             .arg(kServingSeries, kDrawable);

const QString kServingSql =
    QStringLiteral("SELECT CASE WHEN %2 THEN 1 ELSE 0 END AS drawable FROM tbl_NumberSeries WHERE SeriesID = (%1)")
        .arg(kServingSeries, kDrawable);

// A draw that finds no series creates one and draws again; a series another client
// created after the draw looked costs one more round.
constexpr int kDrawAttempts = 3;

// All rows of the tenant and type hold one counter.
const QString kAlignSql = QStringLiteral("UPDATE tbl_NumberSeries SET LastNumber = ? "
                                         "WHERE TenantID = ? AND DocType = ? AND SeriesID <> ?");

// A new default series continues after the highest counter of the tenant's series of
// the type, so an inactive or replaced series never has its numbers repeated.
const QString kCreateDefaultSql = QStringLiteral(
    "INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, IsActive) "
    "SELECT ?, ?, ?, ?, (SELECT COALESCE(MAX(LastNumber), 0) FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = ?), "
    "5, 1, 1 WHERE NOT EXISTS (SELECT 1 FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = ? "
    "AND COALESCE(IsActive, 1) = 1)");

// On PostgreSQL an advisory lock makes two first draws of a tenant wait for each other,
// so they never create two series that both start from the same counter; SQLite's write
// lock does the same.
bool CreateDefaultSeries(db::Connection& conn, const SeriesConstants& c, int tenantID, int branchID, QString* error)
{
    if (conn.GetBackend() == db::Backend::PostgreSQL
        && !conn.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                         {kTicketSeriesLockClass, QStringLiteral("%1|%2").arg(tenantID).arg(c.docType)}, error))
        return false;
    // A prefix another kind of document numbers with is not taken.
    const QString prefix = mdlSeriesPrefix::Distinct(conn, tenantID, c.docType, branchID, c.defaultPrefix, QStringLiteral("-"),
                                                     error);
    return !prefix.isEmpty()
        && conn.Execute(kCreateDefaultSql, {tenantID, branchID, c.docType, prefix, tenantID, c.docType, tenantID,
                                            c.docType},
                        error);
}

} // namespace

QString FormatTicketNumber(const QString& prefix, int counter, int padding, bool useYear, const QDate& today)
{
    const QString year = useYear ? QStringLiteral("%1-").arg(today.year(), 4, 10, QLatin1Char('0')) : QString();
    return prefix + year + QStringLiteral("%1").arg(counter, padding, 10, QLatin1Char('0'));
}

QString DrawTicketNumber(db::Connection& conn, TicketSeries series, int tenantID, int branchID, QString* error,
                         const QDate& day)
{
    const SeriesConstants c = ConstantsOf(series);
    QString reason;
    auto fail = [&] {
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("The number series of %1 cannot give a number.").arg(c.docType)
                                      : reason;
        return QString();
    };
    db::Transaction tx(conn);
    if (!tx.Active())
        return fail();
    const QVariantList key{tenantID, c.docType};
    std::optional<db::Recordset> drawn;
    bool created = false;
    for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
        drawn = conn.Query(kDrawSql, key, &reason);
        if (!drawn)
            return fail();
        if (!drawn->Eof())
            break;
        // Nothing drawn: no active series yet, one that cannot draw, or one another
        // client created after this draw looked.
        const auto serving = conn.Query(kServingSql, key, &reason);
        if (!serving)
            return fail();
        if (!serving->Eof() && serving->Int(QStringLiteral("drawable")) == 0)
            return fail();
        if (serving->Eof()) {
            if (created || !CreateDefaultSeries(conn, c, tenantID, branchID, &reason))
                return fail();
            created = true;
        }
    }
    if (drawn->Eof())
        return fail();
    const int counter = drawn->Int(QStringLiteral("LastNumber"));
    if (!conn.Execute(kAlignSql, {counter, tenantID, c.docType, drawn->Int(QStringLiteral("SeriesID"))}, &reason)
        || !tx.Commit())
        return fail();
    const QString prefix =
        drawn->IsNull(QStringLiteral("Prefix")) ? c.defaultPrefix : drawn->Text(QStringLiteral("Prefix"));
    return FormatTicketNumber(prefix, counter, drawn->Int(QStringLiteral("Padding"), kDefaultPadding),
                              drawn->Bool(QStringLiteral("UseYear"), true), day.isValid() ? day : QDate::currentDate());
}

QString GetNextTicketInvoiceNo(int tenantID, int branchID, QString* error, const QDate& day)
{
    return DrawTicketNumber(gConn, TicketSeries::Invoice, tenantID, branchID, error, day);
}

QString GetNextSupplierPaymentNo(int tenantID, int branchID, QString* error, const QDate& day)
{
    return DrawTicketNumber(gConn, TicketSeries::SupplierPayment, tenantID, branchID, error, day);
}

} // namespace mdlTicketNumbers
