/*
 * Builds the statements that settle a sale's points on one refund, and can run them over refunds
 * already stored. SettleSql first takes the refund's earlier database rows out of the customer's
 * balance and deletes them, then writes what is still owed and adds that to the balance, so
 * running it again ends in the same state. CanSettle tells whether the tables and columns these
 * statements need are there.
 */
#include "mdlRefundPointsRows.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <QList>

namespace mdlRefundPointsRows {

namespace {

const QString kRefundRef = QStringLiteral("POS_REFUND");

// The customer's points of the refunds of sale `sale` meeting `which`.
QString RefundPointsSql(const QString& sale, const QString& which)
{
    // The text reads the alias s of the query around it, which must be the sale. Void and
    // cancelled refunds are left out, as they are where the refunded amount is summed.
    return QStringLiteral("(SELECT COALESCE(SUM(x.Points), 0) FROM tbl_LoyaltyTransaction x WHERE x.TenantID = s.TenantID "
                          "AND x.CustomerID = s.CustomerID AND x.RefDocType = '%1' AND %2 AND x.RefDocID IN "
                          "(SELECT o.TransactionID FROM tbl_POSTransaction o WHERE o.TenantID = s.TenantID AND "
                          "o.OriginalTransactionID = %3 AND o.IsRefund = 1 AND UPPER(COALESCE(o.Status, '')) NOT IN "
                          "('VOID', 'CANCELLED')))")
        .arg(kRefundRef, which, sale);
}

// The database's rows of the refund, as a condition over x.
QString DatabaseRowsSql(const QString& refund)
{
    // The exact Notes text is what tells these rows from a writer's own. Rows stored under another
    // text would count as a writer's and no longer be undone.
    return QStringLiteral("x.RefDocType = '%1' AND x.RefDocID = %2 AND x.Notes = '%3'").arg(kRefundRef, refund, kDatabaseRows);
}

// Moves the balance of the customer of the refund's database rows by their points, times `sign`.
QString MoveBalanceSql(const QString& refund, const QString& sign)
{
    // The customer comes from the rows themselves. Without rows MIN gives NULL, no party matches,
    // and the balance stays.
    return QStringLiteral("UPDATE tbl_Party SET LoyaltyPoints = COALESCE(LoyaltyPoints, 0) %1 (SELECT COALESCE(SUM(x.Points), 0) "
                          "FROM tbl_LoyaltyTransaction x WHERE %2) WHERE PartyID = (SELECT MIN(x.CustomerID) FROM "
                          "tbl_LoyaltyTransaction x WHERE %2);")
        .arg(sign, DatabaseRowsSql(refund));
}

} // namespace

QString SettleSql(const QString& refund)
{
    const QString sale = QStringLiteral("s.TransactionID");
    const QString lines = QStringLiteral("(SELECT COALESCE(SUM(l.LineAmount), 0) FROM tbl_POSTransactionLine l WHERE "
                                         "l.TransactionID %1)");
    const QString sold = lines.arg(QStringLiteral("= s.TransactionID"));
    // Refund lines are summed as stored, so comparing them with the sale relies on their amounts
    // being positive.
    const QString refunded = lines.arg(
        QStringLiteral("IN (SELECT o.TransactionID FROM tbl_POSTransaction o WHERE o.TenantID = s.TenantID AND "
                       "o.OriginalTransactionID = s.TransactionID AND o.IsRefund = 1 AND UPPER(COALESCE(o.Status, '')) "
                       "NOT IN ('VOID', 'CANCELLED'))"));
    // Only the transaction type stays open here. Say a sale earned 50 and spent 20, and its
    // refunds already moved -20 and +5: Side 1 gives -(50 - 20) = -30, Side 0 gives 20 - 5 = 15.
    const QString ofSale = QStringLiteral("(SELECT COALESCE(SUM(x.Points), 0) FROM tbl_LoyaltyTransaction x WHERE "
                                          "x.TenantID = s.TenantID AND x.CustomerID = s.CustomerID AND x.RefDocType = "
                                          "'POS_SALE' AND x.RefDocID = s.TransactionID AND x.TxnType = '%1')");
    // Taken back: all it earned; given back: all it spent (REDEEM rows are below 0).
    const QString owed = QStringLiteral("CASE WHEN x.Side = 1 THEN -(%1 + %2) ELSE -(%3) - %4 END")
                             .arg(ofSale.arg(QStringLiteral("EARN")), RefundPointsSql(sale, QStringLiteral("x.Points < 0")),
                                  ofSale.arg(QStringLiteral("REDEEM")), RefundPointsSql(sale, QStringLiteral("x.Points > 0")));
    // The two sides become two rows, and a side owing 0 writes none. Nothing is written until the
    // refunds reach the sale: of 100 sold, a refund of 60 settles nothing and a further 40 does. A
    // sale of 0 or without a customer is passed over.
    const QString write = QStringLiteral(
        "INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, RefDocType, RefDocID, RefDocNo, Notes, "
        "CreatedBy) SELECT m.TenantID, m.CustomerID, 'ADJUST', m.Points, '%1', m.RefundID, m.RefundNo, '%2', m.CreatedBy "
        "FROM (SELECT s.TenantID, s.CustomerID, f.TransactionID AS RefundID, f.TransactionNo AS RefundNo, f.CreatedBy, "
        "%3 AS Points FROM tbl_POSTransaction f JOIN tbl_POSTransaction s ON s.TransactionID = f.OriginalTransactionID "
        "AND s.TenantID = f.TenantID CROSS JOIN (SELECT 1 AS Side UNION ALL SELECT 0) x WHERE f.TransactionID = %4 "
        "AND f.IsRefund = 1 AND UPPER(COALESCE(f.Status, '')) NOT IN ('VOID', 'CANCELLED') AND COALESCE(s.CustomerID, 0) > 0 "
        "AND %5 > 0 AND %6 >= %5) m WHERE m.Points <> 0;")
        .arg(kRefundRef, kDatabaseRows, owed, refund, sold, refunded);
    // The balance must drop before the delete, while the rows still tell by how much, and rise
    // only after the new rows exist.
    return MoveBalanceSql(refund, QStringLiteral("-"))
        + QStringLiteral(" DELETE FROM tbl_LoyaltyTransaction WHERE TxnID IN (SELECT x.TxnID FROM tbl_LoyaltyTransaction x "
                         "WHERE %1); ")
              .arg(DatabaseRowsSql(refund))
        + write + QLatin1Char(' ') + MoveBalanceSql(refund, QStringLiteral("+"));
}

bool CanSettle()
{
    for (const char* table : {"tbl_POSTransaction", "tbl_POSTransactionLine", "tbl_LoyaltyTransaction", "tbl_Party"})
        if (!db::TableExists(QString::fromLatin1(table)))
            return false;
    return db::ColumnExists(QStringLiteral("tbl_POSTransaction"), QStringLiteral("IsRefund"))
        && db::ColumnExists(QStringLiteral("tbl_POSTransaction"), QStringLiteral("OriginalTransactionID"));
}

void SettleStoredRefunds(const QString& refunds)
{
    // The ids are gathered first, so the tables are not changed while the query over them is still
    // being read.
    QList<int> ids;
    for (auto rs = gConn.Query(QStringLiteral("SELECT f.TransactionID FROM tbl_POSTransaction f WHERE (%1) AND f.IsRefund = 1 "
                                              "AND COALESCE(f.OriginalTransactionID, 0) > 0")
                                   .arg(refunds));
         rs && !rs->Eof(); rs->MoveNext())
        ids << rs->Int(QStringLiteral("TransactionID"));
    // Splitting at each semicolon means no literal inside SettleSql may contain one.
    for (const int id : ids)
        for (const QString& statement : SettleSql(QString::number(id)).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                gConn.Execute(statement);
}

} // namespace mdlRefundPointsRows
