/*
 * Keeps number series apart by comparing prefix keys, once in C++ and once as SQL text. KeyOf and
 * KeySql compute the same key, and the SQL builders embed KeySql so that a caller's statement can
 * test or replace a prefix inside the database. On the C++ side HolderOf asks who else numbers
 * with a key; OwnerOf words its answer, and Distinct tries one candidate after another with it.
 * SeparateSharedPrefixes reads the active series as groups and updates them one by one, each
 * through Distinct. The candidates are built on both sides, so a change to one has to be made in
 * the other.
 */
#include "services/mdlSeriesPrefix.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>

namespace mdlSeriesPrefix {

namespace {

// Length in characters that candidates are cut to; the separator, a number or a branch tag has to
// fit inside it, so the stem gives up the room.
constexpr int kPrefixWidth = 20;

// The prefixes kinds take when they give a shared one up.
const QHash<QString, QString>& SeparatePrefixes()
{
    // The keys are upper-case because the lookups use the upper-cased kind. OwnPrefixSql pastes
    // keys and values between quotes into its SQL, so an entry must hold no quote.
    static const QHash<QString, QString> kSeparate{{QStringLiteral("SALESINVOICE"), QStringLiteral("SINV")},
                                                   {QStringLiteral("INVOICE"), QStringLiteral("IVC")},
                                                   {QStringLiteral("POS"), QStringLiteral("PS")},
                                                   {QStringLiteral("TICKET_INV"), QStringLiteral("TINV-")}};
    return kSeparate;
}

// The prefix a kind takes when it gives a shared one up.
QString SeparatePrefixOf(const QString& docType)
{
    // A kind outside the table falls back to its document type, cut to the width: RECEIPT stays
    // RECEIPT.
    return SeparatePrefixes().value(docType, docType.left(kPrefixWidth));
}

// The ticket series keep the separator in their prefix.
QString SeparatorOf(const QString& prefix)
{
    // TINV- gives "-", SINV gives an empty text.
    return prefix.trimmed().endsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
}

// An empty alias leaves the columns unqualified, as the single-table SELECT and UPDATE of
// SeparateSharedPrefixes need them.
const QString kKeySql = KeySql({});

// Series `o` counts apart from series `row`: another kind, or the same kind in another branch.
QString ApartSql(const QString& row)
{
    // NULL and 0 count as the same branch. Two series of one kind and one branch are not apart, so
    // they may share a prefix.
    return QStringLiteral("(UPPER(o.DocType) <> UPPER(%1.DocType) OR COALESCE(o.BranchID, 0) <> COALESCE(%1.BranchID, 0))")
        .arg(row);
}

// An active series of `row`'s tenant counting apart from it whose prefix key is `key` (SQL).
QString OtherKindWithKeySql(const QString& row, const QString& key)
{
    // All texts go in through one arg call, so a percent sign inside an inserted expression is not
    // taken for a placeholder.
    return QStringLiteral("EXISTS (SELECT 1 FROM tbl_NumberSeries o WHERE o.TenantID = %1.TenantID "
                          "AND COALESCE(o.IsActive, 1) = 1 AND %4 "
                          "AND o.SeriesID <> %1.SeriesID AND %2 = %3)")
        .arg(row, KeySql(QStringLiteral("o")), key, ApartSql(row));
}

// The prefix of a branch's own series of a kind another branch numbers with: the branch named.
QString BranchPrefix(const QString& stem, int branchId, const QString& separator)
{
    // The stem is cut, not the tag or the separator: RCT for branch 2 gives RCT-B2, and a stem of
    // 20 characters keeps 17 in front of -B2.
    const QString branch = QStringLiteral("-B%1").arg(branchId);
    return stem.left(kPrefixWidth - separator.size() - branch.size()) + branch + separator;
}

struct Owner {
    QString docType; // upper-cased; empty when none
    // Empty when the join finds no branch; OwnerOf then writes ALL.
    QString branchName;
};

// Finds the first active series that holds the key of `prefix` outside the given kind and branch.
// An empty answer means either that the prefix is free or that the read failed, so a caller that
// acts on it must look at `error` too.
Owner HolderOf(db::Connection& conn, int tenantId, const QString& docType, int branchId, const QString& prefix,
               QString* error, int exceptSeriesId)
{
    // Another kind is named before the same kind of another branch.
    auto rs = conn.Query(QStringLiteral("SELECT UPPER(o.DocType) AS Owner, b.BranchName FROM tbl_NumberSeries o "
                                        "LEFT JOIN tbl_Branch b ON b.BranchID = o.BranchID AND b.TenantID = o.TenantID "
                                        "WHERE o.TenantID = ? AND COALESCE(o.IsActive, 1) = 1 AND o.SeriesID <> ? "
                                        "AND (UPPER(o.DocType) <> ? OR COALESCE(o.BranchID, 0) <> ?) AND %1 = ? "
                                        "ORDER BY CASE WHEN UPPER(o.DocType) = ? THEN 1 ELSE 0 END, o.DocType, o.SeriesID")
                             .arg(KeySql(QStringLiteral("o"))),
                         {tenantId, exceptSeriesId, docType.toUpper(), branchId, KeyOf(prefix), docType.toUpper()},
                         error);
    if (!rs || rs->Eof())
        return {};
    return {rs->Text(QStringLiteral("Owner")), rs->Text(QStringLiteral("BranchName"))};
}

} // namespace

QString KeySql(const QString& row)
{
    const QString of = row.isEmpty() ? QString() : row + QLatin1Char('.');
    // A NULL Prefix falls back to DocType; an empty one stays empty.
    const QString typed = QStringLiteral("UPPER(TRIM(COALESCE(%1Prefix, %1DocType)))").arg(of);
    // Only one dash goes, as in KeyOf: INV- gives INV, INV-- gives INV-.
    return QStringLiteral("CASE WHEN %1 LIKE '%-' THEN SUBSTR(%1, 1, LENGTH(%1) - 1) ELSE %1 END").arg(typed);
}

QString SharedSql(const QString& row)
{
    return QStringLiteral("(COALESCE(%1.IsActive, 1) = 1 AND %2)").arg(row, OtherKindWithKeySql(row, KeySql(row)));
}

// Numbers the candidates in a derived table and takes the first whose key no series apart from
// `row` holds. The candidates carry no separator, because keys are compared without it; it is
// joined on to the winner.
QString OwnPrefixSql(const QString& row)
{
    // As SeparateSharedPrefixes and Distinct build them: the kind's own prefix (its key and the
    // series' separator), the document type, then that prefix numbered 2 to 9.
    const QString separator
        = QStringLiteral("(CASE WHEN TRIM(COALESCE(%1.Prefix, %1.DocType)) LIKE '%-' THEN '-' ELSE '' END)").arg(row);
    const QString kind = QStringLiteral("UPPER(%1.DocType)").arg(row);
    // Grows into one CASE over the document type. TICKET_INV yields TINV here, without its dash,
    // since the separator follows at the end.
    QString wanted = QStringLiteral("CASE ") + kind;
    for (auto it = SeparatePrefixes().cbegin(); it != SeparatePrefixes().cend(); ++it)
        wanted += QStringLiteral(" WHEN '%1' THEN '%2'").arg(it.key(), KeyOf(it.value()));
    wanted += QStringLiteral(" ELSE SUBSTR(%1, 1, %2) END").arg(kind).arg(kPrefixWidth);
    // Room in front of the separator: 19 characters with a dash, 20 without.
    const QString room = QStringLiteral("%1 - LENGTH(%2)").arg(kPrefixWidth).arg(separator);
    // A prefix another branch numbers the same kind with gives way to one naming the branch.
    const QString tag = QStringLiteral("('-B' || CAST(COALESCE(%1.BranchID, 0) AS VARCHAR(12)))").arg(row);
    const QString sameKindElsewhere
        = QStringLiteral("EXISTS (SELECT 1 FROM tbl_NumberSeries o WHERE o.TenantID = %1.TenantID "
                         "AND COALESCE(o.IsActive, 1) = 1 AND UPPER(o.DocType) = UPPER(%1.DocType) "
                         "AND COALESCE(o.BranchID, 0) <> COALESCE(%1.BranchID, 0) AND %2 = %3)")
              .arg(row, KeySql(QStringLiteral("o")), KeySql(row));
    // A CASE without ELSE gives NULL, which the outer WHERE drops, so the prefix naming the branch
    // takes part only when another branch of the kind holds the key.
    QStringList keys{QStringLiteral("CASE WHEN %1 THEN SUBSTR(%2, 1, %3 - LENGTH(%4)) || %4 END")
                         .arg(sameKindElsewhere, KeySql(row), room, tag),
                     wanted, QStringLiteral("SUBSTR(%1, 1, %2)").arg(kind, room)};
    // Two characters are kept free although one digit is added, because Distinct cuts the same way
    // for its numbers up to 99; SINV gives SINV2, SINV3 and so on.
    for (int n = 2; n < 10; ++n)
        keys << QStringLiteral("SUBSTR(%1, 1, %2 - 2) || '%3'").arg(wanted, room).arg(n);
    QStringList candidates;
    // The number n carries the order of preference, as the rows of a UNION ALL have no order of
    // their own.
    for (qsizetype i = 0; i < keys.size(); ++i)
        candidates << QStringLiteral("SELECT %1 AS n, %2 AS k").arg(i).arg(keys.at(i));
    return QStringLiteral("COALESCE((SELECT c.k || %1 FROM (%2) c WHERE c.k IS NOT NULL AND NOT %3 ORDER BY c.n LIMIT 1), %4.Prefix)")
        .arg(separator, candidates.join(QStringLiteral(" UNION ALL ")), OtherKindWithKeySql(row, QStringLiteral("c.k")),
             row);
}

QString KeyOf(const QString& prefix)
{
    // Trimming comes first, so that a dash followed by blanks is still found at the end: "inv- "
    // gives INV.
    QString key = prefix.trimmed().toUpper();
    if (key.endsWith(QLatin1Char('-')))
        key.chop(1);
    return key;
}

QString OwnerOf(db::Connection& conn, int tenantId, const QString& docType, int branchId, const QString& prefix,
                QString* error, int exceptSeriesId)
{
    const Owner owner = HolderOf(conn, tenantId, docType, branchId, prefix, error, exceptSeriesId);
    // An empty holder differs from the kind too, so a free prefix and a failed read both leave
    // here with an empty text.
    if (owner.docType != docType.toUpper())
        return owner.docType;
    return QStringLiteral("%1 of %2").arg(owner.docType,
                                          owner.branchName.isEmpty() ? QStringLiteral("ALL") : owner.branchName);
}

// Reserves nothing: the answer holds until another series takes the prefix, so the caller should
// store it before asking for the next one.
QString Distinct(db::Connection& conn, int tenantId, const QString& docType, int branchId, const QString& wanted,
                 const QString& separator, QString* error)
{
    // The stem lets a number go in before the dash: TINV- with separator "-" gives TINV, and later
    // TINV2-.
    const QString stem = wanted.endsWith(separator) ? wanted.left(wanted.size() - separator.size()) : wanted;
    // A text left from an earlier call would look like a failed read in the checks below.
    error->clear();
    const Owner holder = HolderOf(conn, tenantId, docType, branchId, wanted, error, 0);
    if (!error->isEmpty())
        return {};
    if (holder.docType.isEmpty())
        return wanted;
    QStringList candidates;
    // HolderOf names another kind first, so this holds only when other branches of the same kind
    // are the sole holders.
    if (holder.docType == docType.toUpper())
        candidates << BranchPrefix(stem, branchId, separator);
    candidates << docType.toUpper().left(kPrefixWidth - separator.size()) + separator;
    // Two characters stay free so that 99 still fits into the width.
    for (int n = 2; n < 100; ++n)
        candidates << stem.left(kPrefixWidth - separator.size() - 2) + QString::number(n) + separator;
    for (const QString& candidate : candidates) {
        if (HolderOf(conn, tenantId, docType, branchId, candidate, error, 0).docType.isEmpty() && error->isEmpty())
            return candidate;
        if (!error->isEmpty())
            return {};
    }
    *error = QStringLiteral("No prefix of its own is left for the number series of %1.").arg(docType);
    return {};
}

bool SeparateSharedPrefixes(QStringList* changed, QString* error)
{
    // Per tenant and kind: its prefix key, the numbers it handed out and its oldest series.
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID, UPPER(DocType) AS Kind, COALESCE(BranchID, 0) AS Branch, "
                                         "%1 AS PrefixKey, "
                                         "MIN(COALESCE(Prefix, DocType)) AS Prefix, MAX(COALESCE(LastNumber, 0)) AS Issued, "
                                         "MIN(SeriesID) AS Oldest FROM tbl_NumberSeries WHERE COALESCE(IsActive, 1) = 1 "
                                         "GROUP BY TenantID, UPPER(DocType), COALESCE(BranchID, 0), %1 "
                                         "ORDER BY TenantID, %1, MAX(COALESCE(LastNumber, 0)) DESC, MIN(SeriesID)")
                              .arg(kKeySql),
                          {}, error);
    if (!rs)
        return false;
    struct Kind {
        int tenantId;
        QString docType;
        int branchId;
        QString key;
        // Used only for its separator. With INV and INV- in one group MIN gives INV, so the new
        // prefix gets no dash.
        QString prefix;
    };
    // The groups are copied out before the first update, so the loop compares the keys as they
    // were read.
    QList<Kind> kinds;
    for (; !rs->Eof(); rs->MoveNext())
        kinds.append({rs->Int(QStringLiteral("TenantID")), rs->Text(QStringLiteral("Kind")),
                      rs->Int(QStringLiteral("Branch")), rs->Text(QStringLiteral("PrefixKey")), rs->Text(QStringLiteral("Prefix"))});
    // The first kind of each tenant and key keeps it; the others move one by one, each
    // seeing the prefixes the ones before took.
    for (int i = 1; i < kinds.size(); ++i) {
        const Kind& kind = kinds.at(i);
        const Kind& keeper = kinds.at(i - 1);
        // The rows are sorted by tenant and key, so a difference from the row before opens a new
        // run, and its first group keeps the key.
        if (kind.tenantId != keeper.tenantId || kind.key != keeper.key)
            continue;
        // Walks back to the head of the run, since the row before may itself have given the key
        // up: in a run of three, the third goes from index 1 to 0.
        int k = i - 1;
        while (k > 0 && kinds.at(k - 1).tenantId == kind.tenantId && kinds.at(k - 1).key == kind.key)
            --k;
        const QString separator = SeparatorOf(kind.prefix);
        // A branch giving up its kind's prefix to another branch takes one naming it.
        const bool sameKind = kinds.at(k).docType == kind.docType;
        QString wanted = sameKind ? BranchPrefix(kind.key, kind.branchId, separator) : SeparatePrefixOf(kind.docType);
        // The group keeps its own habit of separator: INVOICE numbering as INV- gets IVC-, and
        // TICKET_INV numbering as INV gets TINV.
        if (SeparatorOf(wanted) != separator)
            wanted = KeyOf(wanted) + separator;
        const QString prefix = Distinct(gConn, kind.tenantId, kind.docType, kind.branchId, wanted, separator, error);
        // The key in the WHERE limits the update to the group's series that shared this prefix;
        // series of the same kind and branch under another key stay as they are. A failure ends
        // the run, with the groups already updated listed in `changed`.
        if (prefix.isEmpty()
            || !gConn.Execute(QStringLiteral("UPDATE tbl_NumberSeries SET Prefix = ? WHERE TenantID = ? "
                                             "AND UPPER(DocType) = ? AND COALESCE(BranchID, 0) = ? "
                                             "AND COALESCE(IsActive, 1) = 1 AND %1 = ?")
                                  .arg(kKeySql),
                              {prefix, kind.tenantId, kind.docType, kind.branchId, kind.key}, error))
            return false;
        const QString holder = sameKind ? QStringLiteral("branch %1").arg(kinds.at(k).branchId) : kinds.at(k).docType;
        changed->append(QStringLiteral("Tenant %1: %2 now numbers as %3 (%4 was %5's too)")
                            .arg(kind.tenantId)
                            .arg(sameKind ? QStringLiteral("%1 of branch %2").arg(kind.docType).arg(kind.branchId)
                                          : kind.docType,
                                 KeyOf(prefix), kind.key, holder));
    }
    return true;
}

} // namespace mdlSeriesPrefix
