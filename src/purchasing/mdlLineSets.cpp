/*
 * Builds the mark groups of a multi-row VALUES list and finds the product ids that are not the
 * signed-in tenant's, with at most one query however many lines a document has.
 */
#include "purchasing/mdlLineSets.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"

namespace mdlLineSets {

QString RowMarks(qsizetype rows, qsizetype columns)
{
    const QString row = QLatin1Char('(') + db::ValueMarks(columns) + QLatin1Char(')');
    QStringList all;
    all.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i)
        all << row;
    return all.join(QStringLiteral(", "));
}

std::optional<QSet<int>> ForeignProducts(const QList<int>& productIds, QString* error)
{
    QSet<int> foreign;
    QList<int> asked;
    for (const int id : productIds) {
        if (id <= 0)
            foreign.insert(id);
        else if (!asked.contains(id))
            asked << id;
    }
    // Ids of 0 or below are already counted as foreign, so with none left to ask the read is
    // skipped; the IN list would otherwise have no marks.
    if (asked.isEmpty())
        return foreign;
    QVariantList params{gTenantID};
    for (const int id : asked)
        params << id;
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = ? AND ProductID IN (%1)")
                              .arg(db::ValueMarks(asked.size())),
                          params, error);
    if (!rs)
        return std::nullopt;
    QSet<int> own;
    for (; !rs->Eof(); rs->MoveNext())
        own.insert(rs->Int(QStringLiteral("ProductID")));
    // An id the query did not return is foreign: asked 5 and 7, got 5 back, so 7 joins the result.
    for (const int id : asked)
        if (!own.contains(id))
            foreign.insert(id);
    return foreign;
}

} // namespace mdlLineSets
