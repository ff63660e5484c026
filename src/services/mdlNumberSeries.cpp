#include "mdlNumberSeries.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include "services/mdlSeriesPrefix.h"
#include <QHash>
#include <algorithm>
#include <limits>

namespace mdlNumberSeries {

namespace {

constexpr int kDefaultPadding = 5;
constexpr int kMaxPadding = std::numeric_limits<qint16>::max();
constexpr int kPrefixWidth = 20;
constexpr int kDocTypeWidth = 50;
// A draw that finds no series creates one and draws again; a series another client
// creates meanwhile costs one more round.
constexpr int kDrawAttempts = 3;
// Key space of the PostgreSQL advisory locks taken while a default series is created.
constexpr int kSeriesLockClass = 0x4E53; // "NS"

const QString kDrawError = QStringLiteral("GetNextNumber Error : ");

// The active series that serves a draw: the branch's own, the oldest when there are several; the
// business's first branch, where it has none, draws from the kind's series without a branch (the
// ones a new business is given), so one office numbers without a branch mark.
const QString kServingSeries = QStringLiteral(
    "SELECT s.SeriesID FROM tbl_NumberSeries s, (SELECT CAST(? AS INTEGER) AS T, CAST(? AS INTEGER) AS B) k "
    "WHERE s.TenantID = k.T AND s.DocType = ? AND s.IsActive = 1 "
    "AND (s.BranchID = k.B OR (s.BranchID IS NULL AND k.B = (SELECT MIN(b.BranchID) FROM tbl_Branch b "
    "WHERE b.TenantID = k.T AND COALESCE(b.IsActive, 1) = 1))) "
    "ORDER BY CASE WHEN s.BranchID IS NULL THEN 1 ELSE 0 END, s.SeriesID LIMIT 1");

// One statement raises the counter and reads it back, so concurrent draws on the row
// queue behind its lock and each sees the value the one before wrote. A full counter or
// a padding out of range draws nothing.
const QString kDrawSql = QStringLiteral(
    "UPDATE tbl_NumberSeries SET LastNumber = COALESCE(LastNumber, 0) + 1 "
    "WHERE SeriesID = (%1) AND IsActive = 1 AND COALESCE(LastNumber, 0) < 2147483647 "
    "AND COALESCE(Padding, 5) BETWEEN 0 AND 32767 "
    "RETURNING LastNumber, Prefix, Padding, UseYear").arg(kServingSeries);

const QString kPeekSql = QStringLiteral(
    "SELECT LastNumber, Prefix, Padding, UseYear FROM tbl_NumberSeries WHERE SeriesID = (%1)").arg(kServingSeries);

// A new default series continues after the highest counter the branch's series of the
// type reached, so deactivating or replacing a series never repeats its numbers.
const QString kCreateDefaultSql = QStringLiteral(
    "INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, IsActive) "
    "SELECT ?, ?, ?, ?, (SELECT COALESCE(MAX(LastNumber), 0) FROM tbl_NumberSeries "
    "WHERE TenantID = ? AND BranchID = ? AND DocType = ?), 5, 1, 1 "
    "WHERE NOT EXISTS (SELECT 1 FROM tbl_NumberSeries WHERE TenantID = ? AND BranchID = ? AND DocType = ? "
    "AND IsActive = 1)");

// The prefix the kind numbers with in another branch: its oldest active series' there (one
// without a branch is never drawn from).
const QString kKindPrefixSql = QStringLiteral(
    "SELECT COALESCE(Prefix, DocType) AS Prefix FROM tbl_NumberSeries WHERE TenantID = ? AND UPPER(DocType) = ? "
    "AND BranchID IS NOT NULL AND BranchID NOT IN (0, ?) AND IsActive = 1 ORDER BY SeriesID LIMIT 1");

const QString kHighestCounterSql = QStringLiteral(
    "SELECT COALESCE(MAX(LastNumber), 0) AS LastNumber FROM tbl_NumberSeries "
    "WHERE TenantID = ? AND BranchID = ? AND DocType = ?");

struct SeriesKey {
    int tenantId;
    int branchId;
    QString docType; // upper-cased
    QVariantList Params() const { return {tenantId, branchId, docType}; }
};

// A login without a branch (the party portal) draws from the business's first branch, so its
// documents never repeat a number the branches hand out. -1 when that cannot be read.
int ServingBranch(int tenantId, int branchId)
{
    if (branchId != 0 || gBranchID != 0)
        return branchId != 0 ? branchId : gBranchID;
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT MIN(BranchID) AS BranchID FROM tbl_Branch WHERE TenantID = ? "
                                         "AND COALESCE(IsActive, 1) = 1"),
                          {tenantId}, &error);
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("BranchID")) : -1;
}

SeriesKey KeyOf(int tenantId, int branchId, const QString& docType)
{
    return {tenantId, ServingBranch(tenantId, branchId), docType.toUpper()};
}

// The day whose year a number carries: the document's own, else today.
QDate YearDay(const QDate& documentDate)
{
    return documentDate.isValid() ? documentDate : QDate::currentDate();
}

// The number of a series row as the draw or the preview read it; `asPassed` is the
// document type in the caller's letter case, the prefix of a series without one.
QString NumberOf(const db::Recordset& rs, const QString& asPassed, int counter, const QDate& documentDate)
{
    const QString prefix = rs.IsNull(QStringLiteral("Prefix")) ? asPassed : rs.Text(QStringLiteral("Prefix"));
    return FormatNumber(prefix, counter, rs.Int(QStringLiteral("Padding"), kDefaultPadding),
                        rs.Bool(QStringLiteral("UseYear"), true), YearDay(documentDate));
}

// Inserts the branch's default series unless an active one exists. On PostgreSQL an
// advisory lock per tenant and kind makes two first draws of branches wait for each other, so
// they never create two series that both start at 1 or take one prefix; SQLite's write lock
// does the same.
bool CreateDefaultNumberSeries(db::Connection& conn, const SeriesKey& key, QString* error)
{
    db::Transaction tx(conn);
    if (!tx.Active()) {
        *error = conn.LastError();
        return false;
    }
    // The server hashes the key, so every workstation locks the same number.
    if (conn.GetBackend() == db::Backend::PostgreSQL
        && !conn.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                         {kSeriesLockClass, QStringLiteral("%1|%2").arg(key.tenantId).arg(key.docType)}, error))
        return false;
    // A kind another branch numbers keeps its prefix, named for this branch (PO-B2 beside PO).
    auto kind = conn.Query(kKindPrefixSql, {key.tenantId, key.docType, key.branchId}, error);
    if (!kind)
        return false;
    const QString elsewhere = kind->Eof() ? QString() : kind->Text(QStringLiteral("Prefix")).trimmed().toUpper();
    const QString separator = elsewhere.endsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    const QString prefix = mdlSeriesPrefix::Distinct(conn, key.tenantId, key.docType, key.branchId,
                                                     elsewhere.isEmpty() ? DefaultPrefix(key.docType) : elsewhere,
                                                     separator, error);
    if (prefix.isEmpty())
        return false;
    const QVariantList params = QVariantList{key.tenantId, key.branchId, key.docType, prefix}
        + key.Params() + key.Params();
    return conn.Execute(kCreateDefaultSql, params, error) && tx.Commit();
}

// Why the serving series cannot draw; empty when it can (it appeared after the draw
// looked, e.g. created by another client).
QString RefusalOf(const db::Recordset& serving, const QString& docType)
{
    if (serving.Int(QStringLiteral("LastNumber")) == std::numeric_limits<int>::max())
        return QStringLiteral("The number series of %1 has handed out its last number.").arg(docType);
    const int padding = serving.Int(QStringLiteral("Padding"), kDefaultPadding);
    if (padding < 0 || padding > kMaxPadding)
        return QStringLiteral("The padding of the number series of %1 is out of range.").arg(docType);
    return {};
}

} // namespace

QString DrawNextNumber(db::Connection& conn, int tenantId, int branchId, const QString& docType, QString* error,
                       const QDate& documentDate)
{
    QString reason;
    auto fail = [&](const QString& text) {
        if (error)
            *error = kDrawError + text;
        return QString();
    };
    if (docType.trimmed().isEmpty())
        return fail(QStringLiteral("No document type given."));
    const SeriesKey key{tenantId, branchId, docType.toUpper()};
    bool created = false;
    for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
        auto rs = conn.Query(kDrawSql, key.Params(), &reason);
        if (!rs)
            return fail(reason);
        if (!rs->Eof())
            return NumberOf(*rs, docType, rs->Int(QStringLiteral("LastNumber")), documentDate);
        // Nothing drawn: no active series yet, one that cannot draw, or one that
        // another client created after this draw looked.
        auto serving = conn.Query(kPeekSql, key.Params(), &reason);
        if (!serving)
            return fail(reason);
        if (!serving->Eof()) {
            reason = RefusalOf(*serving, key.docType);
            if (!reason.isEmpty())
                return fail(reason);
        } else if (!created) {
            if (!CreateDefaultNumberSeries(conn, key, &reason))
                return fail(reason);
            created = true;
        }
    }
    return fail(QStringLiteral("No number of %1 could be drawn.").arg(key.docType));
}

QString GetNextNumber(const QString& docType, int branchId, QString* error, const QDate& documentDate)
{
    const SeriesKey key = KeyOf(gTenantID, branchId, docType);
    if (key.branchId < 0) {
        if (error)
            *error = kDrawError + gConn.LastError();
        return {};
    }
    return DrawNextNumber(gConn, key.tenantId, key.branchId, docType, error, documentDate);
}

QString PreviewNextNumber(const QString& docType, int branchId, const QDate& documentDate)
{
    const SeriesKey key = KeyOf(gTenantID, branchId, docType);
    if (key.branchId < 0)
        return {};
    auto rs = gConn.Query(kPeekSql, key.Params());
    if (!rs)
        return {};
    if (!rs->Eof()) {
        const int last = rs->Int(QStringLiteral("LastNumber"));
        if (last == std::numeric_limits<int>::max())
            return {};
        return NumberOf(*rs, docType, last + 1, documentDate);
    }
    // The first number of the default series that the next draw creates.
    auto highest = gConn.Query(kHighestCounterSql, key.Params());
    if (!highest || highest->Eof())
        return {};
    QString error;
    const QString prefix = mdlSeriesPrefix::Distinct(gConn, key.tenantId, key.docType, key.branchId,
                                                     DefaultPrefix(key.docType), {}, &error);
    if (prefix.isEmpty())
        return {};
    return FormatNumber(prefix, highest->Int(QStringLiteral("LastNumber")) + 1, kDefaultPadding, true,
                        YearDay(documentDate));
}

QString DefaultPrefix(const QString& docType)
{
    static const QHash<QString, QString> kPrefixes{
        {QStringLiteral("RECEIPT"), QStringLiteral("RCT")}, {QStringLiteral("PAYMENT"), QStringLiteral("PAY")},
        {QStringLiteral("BOOKING"), QStringLiteral("BKG")}, {QStringLiteral("INVOICE"), QStringLiteral("INV")},
        {QStringLiteral("POS"), QStringLiteral("POS")},     {QStringLiteral("SALARY"), QStringLiteral("SAL")},
        {QStringLiteral("LEAVE"), QStringLiteral("LVE")},   {QStringLiteral("PURCHASERETURN"), QStringLiteral("PR")},
        {QStringLiteral("CREDITNOTE"), QStringLiteral("CN")}, {QStringLiteral("GOODWILL"), QStringLiteral("GW")},
    };
    const QString upper = docType.toUpper();
    // A word's separator ends no prefix: "VC_TOKEN" numbers read "VC-2027-00001".
    QString fallback = upper.left(3);
    while (fallback.endsWith(QLatin1Char('_')))
        fallback.chop(1);
    return kPrefixes.value(upper, fallback);
}

QString FormatNumber(const QString& prefix, int counter, int padding, bool useYear, const QDate& day)
{
    const QString digits = QStringLiteral("%1").arg(counter, std::clamp(padding, 0, kMaxPadding), 10, QLatin1Char('0'));
    return useYear ? QStringLiteral("%1-%2-%3").arg(prefix).arg(day.year(), 4, 10, QLatin1Char('0')).arg(digits)
                   : QStringLiteral("%1-%2").arg(prefix, digits);
}

const QStringList& RegisterDocTypes()
{
    static const QStringList kTypes{QStringLiteral("RECEIPT"), QStringLiteral("PAYMENT"), QStringLiteral("BOOKING"),
                                    QStringLiteral("INVOICE"), QStringLiteral("POS"),     QStringLiteral("SALARY"),
                                    QStringLiteral("LEAVE")};
    return kTypes;
}

namespace {

NumberSeries SeriesOf(const db::Recordset& rs)
{
    NumberSeries s;
    s.seriesId = rs.Int(QStringLiteral("SeriesID"));
    s.branchId = rs.Int(QStringLiteral("BranchID"));
    s.docType = rs.Text(QStringLiteral("DocType"));
    s.prefix = rs.Text(QStringLiteral("Prefix"));
    s.lastNumber = rs.Int(QStringLiteral("LastNumber"));
    s.padding = rs.Int(QStringLiteral("Padding"), kDefaultPadding);
    s.useYear = rs.Bool(QStringLiteral("UseYear"), true);
    s.isActive = rs.Bool(QStringLiteral("IsActive"));
    return s;
}

bool Fail(QString* message, const QString& label, const QString& error)
{
    *message = label + error;
    return false;
}

// Numbering is a setting: the register writes under the settings' edit right.
bool MaySetSeries(mdlPermission::Right right, QString* message)
{
    return mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_EDIT"))
        || Fail(message, {}, mdlPermission::DeniedText(right, QStringLiteral("SETTINGS_EDIT")));
}

} // namespace

bool LoadNumberSeriesList(QList<NumberSeries>* rows, QString* message)
{
    QString error;
    auto rs = gConn.Query(
        QStringLiteral("SELECT s.SeriesID, s.BranchID, b.BranchID AS KnownBranch, b.BranchName, s.DocType, s.Prefix, "
                       "s.LastNumber, s.Padding, s.UseYear, s.IsActive FROM tbl_NumberSeries s "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = s.BranchID AND b.TenantID = s.TenantID "
                       "WHERE s.TenantID = ? ORDER BY s.DocType NULLS FIRST, b.BranchName NULLS FIRST, s.SeriesID"),
        {gTenantID}, &error);
    if (!rs)
        return Fail(message, QStringLiteral("LoadNumberSeriesList Error : "), error);
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        NumberSeries s = SeriesOf(*rs);
        s.branchName = rs->IsNull(QStringLiteral("KnownBranch")) ? QStringLiteral("ALL")
                                                                  : rs->Text(QStringLiteral("BranchName"));
        rows->append(s);
    }
    return true;
}

bool LoadNumberSeriesByID(int seriesId, NumberSeries* series, QString* message)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT SeriesID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, "
                                         "IsActive FROM tbl_NumberSeries WHERE SeriesID = ? AND TenantID = ?"),
                          {seriesId, gTenantID}, &error);
    if (!rs)
        return Fail(message, QStringLiteral("LoadNumberSeriesByID Error : "), error);
    message->clear();
    if (rs->Eof())
        return false;
    *series = SeriesOf(*rs);
    return true;
}

bool SaveNumberSeries(const NumberSeries& series, QString* message)
{
    const QString label = QStringLiteral("SaveNumberSeries Error : ");
    if (!MaySetSeries(series.seriesId != 0 ? mdlPermission::Right::Edit : mdlPermission::Right::Add, message))
        return false;
    if (const QString refusal = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::Branch, series.branchId)});
        !refusal.isEmpty())
        return Fail(message, {}, refusal);
    if (series.docType.isEmpty())
        return Fail(message, {}, QStringLiteral("Select Document Type"));
    if (series.prefix.isEmpty())
        return Fail(message, {}, QStringLiteral("Enter Prefix"));
    if (series.docType.size() > kDocTypeWidth || series.prefix.size() > kPrefixWidth)
        return Fail(message, label,
                    QStringLiteral("The document type takes at most %1 and the prefix at most %2 characters.")
                        .arg(kDocTypeWidth)
                        .arg(kPrefixWidth));
    QString error;
    if (series.isActive) {
        const QString owner =
            mdlSeriesPrefix::OwnerOf(gConn, gTenantID, series.docType, series.branchId, series.prefix, &error,
                                     series.seriesId);
        if (!error.isEmpty())
            return Fail(message, label, error);
        if (!owner.isEmpty())
            return Fail(message, {},
                        QStringLiteral("The prefix %1 already numbers %2. Type another prefix, so that no two kinds "
                                       "of document are given the same number.")
                            .arg(series.prefix.toUpper(), owner));
    }
    const QVariant branch = series.branchId != 0 ? QVariant(series.branchId) : QVariant();
    const QVariantList values{branch,           series.docType.toUpper(), series.prefix.toUpper(),
                              series.lastNumber, series.padding,           series.useYear ? 1 : 0,
                              series.isActive ? 1 : 0};
    if (series.seriesId != 0) {
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_NumberSeries SET BranchID = ?, DocType = ?, Prefix = ?, "
                                          "LastNumber = ?, Padding = ?, UseYear = ?, IsActive = ? "
                                          "WHERE SeriesID = ? AND TenantID = ?"),
                           values + QVariantList{series.seriesId, gTenantID}, &error, &changed))
            return Fail(message, label, error);
        if (changed == 0)
            return Fail(message, label, QStringLiteral("The series no longer exists."));
        *message = QStringLiteral("Updated Successfully");
        return true;
    }
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, "
                                      "Padding, UseYear, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{gTenantID} + values, &error))
        return Fail(message, label, error);
    *message = QStringLiteral("Saved Successfully");
    return true;
}

bool ResetNumberSeries(const QString& docType, int branchId, QString* message)
{
    if (!MaySetSeries(mdlPermission::Right::Edit, message))
        return false;
    const SeriesKey key = KeyOf(gTenantID, branchId, docType);
    QString error;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_NumberSeries SET LastNumber = 0 "
                                      "WHERE TenantID = ? AND BranchID = ? AND DocType = ?"),
                       key.Params(), &error))
        return Fail(message, QStringLiteral("ResetNumberSeries Error : "), error);
    *message = QStringLiteral("Series reset to 0 successfully.");
    return true;
}

bool DeleteNumberSeries(int seriesId, QString* message)
{
    if (!MaySetSeries(mdlPermission::Right::Delete, message))
        return false;
    QString error;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_NumberSeries WHERE SeriesID = ? AND TenantID = ?"),
                       {seriesId, gTenantID}, &error))
        return Fail(message, QStringLiteral("DeleteNumberSeries Error : "), error);
    *message = QStringLiteral("Deleted Successfully");
    return true;
}

} // namespace mdlNumberSeries
