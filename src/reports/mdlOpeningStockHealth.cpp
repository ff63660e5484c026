/*
 * Compares the Inventory head's balance with the stock valuation, and journals opening stock that
 * has no ledger rows. UnjournalledSql groups the opening stock rows by document and keeps the
 * groups without a matching journal; LoadUnjournalledOpenings turns them into records, and
 * JournalOpenings posts each one in a single transaction. The reference id and number tie the two
 * sides together: what is posted under them is what the query looks for next time.
 */
#include "reports/mdlOpeningStockHealth.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlLedgerHealth.h"
#include "reports/mdlStockValuation.h"
#include "services/mdlLedgerDay.h"

namespace mdlOpeningStockHealth {

namespace {

// One type string marks the opening rows in both the stock ledger and the ledger, so the query
// binds it twice.
const QString& kRefType = mdlOpeningStockJournal::kRefType;

// An opening batch's rows name it; a product opened by branch names no document, and today's
// screen journals it under the product.
QString UnjournalledSql()
{
    // A batch and a product can share an id, so the number is grouped and matched along with it:
    // batch 7 and a product with id 7 both give RefID 7 and are told apart by RefNo. COALESCE lets
    // a missing number match an empty one, since NULL = NULL is not true in SQL. Openings whose
    // amounts sum to zero are left out, as there is nothing to journal.
    return QStringLiteral(
        "SELECT o.RefID, o.RefNo, o.OpeningDate, o.FirstAt, o.StockRows, o.OpeningValue FROM ("
        "SELECT CASE WHEN COALESCE(s.ReferenceDocID, 0) > 0 THEN s.ReferenceDocID ELSE s.ProductID END AS RefID, "
        "CASE WHEN COALESCE(s.ReferenceDocID, 0) > 0 THEN s.ReferenceDocNo ELSE p.ProductCode END AS RefNo, "
        "MAX(b.OpeningDate) AS OpeningDate, MIN(%1) AS FirstAt, COUNT(*) AS StockRows, SUM(COALESCE(s.Amount, 0)) AS OpeningValue "
        "FROM tbl_StockLedger s LEFT JOIN tbl_Product p ON p.ProductID = s.ProductID AND p.TenantID = s.TenantID "
        "LEFT JOIN tbl_OpeningStockBatch b ON b.BatchID = s.ReferenceDocID AND b.TenantID = s.TenantID "
        "WHERE s.TenantID = ? AND s.ReferenceDocType = ? "
        "GROUP BY CASE WHEN COALESCE(s.ReferenceDocID, 0) > 0 THEN s.ReferenceDocID ELSE s.ProductID END, "
        "CASE WHEN COALESCE(s.ReferenceDocID, 0) > 0 THEN s.ReferenceDocNo ELSE p.ProductCode END) o "
        "WHERE o.OpeningValue <> 0 AND NOT EXISTS (SELECT 1 FROM tbl_Ledger g WHERE g.TenantID = ? AND g.RefType = ? "
        "AND g.RefID = o.RefID AND COALESCE(g.RefNo, '') = COALESCE(o.RefNo, '')) "
        "ORDER BY o.FirstAt, o.RefID")
        .arg(mdlLedgerDay::DaySql(QStringLiteral("s.TransactionDate")));
}

} // namespace

std::optional<InventoryBooks> CompareInventory()
{
    InventoryBooks books;
    // A head of 0 can mean that the tenant has none or that the lookup failed; the error count
    // taken here tells the two apart below.
    const int errorsBefore = gConn.ErrorCount();
    int head = 0;
    {
        const mdlInventoryAccounts::LookupOnly lookupOnly;
        head = mdlInventoryAccounts::GetInventoryAccountID();
    }
    if (head > 0) {
        // Debits less credits over all the head's ledger rows, with no date limit.
        auto rs = gConn.Query(QStringLiteral("SELECT h.AccountName, (SELECT SUM(COALESCE(g.Debit, 0)) - "
                                             "SUM(COALESCE(g.Credit, 0)) FROM tbl_Ledger g WHERE g.TenantID = h.TenantID "
                                             "AND g.AccountHeadID = h.AccountHeadID) AS Balance FROM tbl_AccountHead h "
                                             "WHERE h.AccountHeadID = ? AND h.TenantID = ?"),
                              {head, gTenantID});
        if (!rs)
            return std::nullopt;
        if (!rs->Eof()) {
            books.head = rs->Text(QStringLiteral("AccountName"));
            books.books = rs->Money(QStringLiteral("Balance"));
        }
    }
    QList<mdlStockValuation::Row> rows;
    QString error;
    // With no head but no new error the comparison goes on: books stays zero, and Difference is
    // then the whole valuation.
    if (gConn.ErrorCount() != errorsBefore || !mdlStockValuation::Load({}, &rows, &error))
        return std::nullopt;
    for (const mdlStockValuation::Row& row : rows)
        books.valuation += row.value;
    return books;
}

std::optional<QList<UnjournalledOpening>> LoadUnjournalledOpenings()
{
    // The tenant and type pair is bound once for the stock rows and once for the journals, in the
    // order of the placeholders.
    auto rs = gConn.Query(UnjournalledSql(), {gTenantID, kRefType, gTenantID, kRefType});
    if (!rs)
        return std::nullopt;
    QList<UnjournalledOpening> openings;
    for (; !rs->Eof(); rs->MoveNext()) {
        // As today's opening screens date an opening given no day: the cut-over day.
        openings.append({rs->Int(QStringLiteral("RefID")), rs->Text(QStringLiteral("RefNo")),
                         mdlLedgerLookup::OpeningDay(rs->Date(QStringLiteral("OpeningDate"))), rs->Int(QStringLiteral("StockRows")),
                         rs->Money(QStringLiteral("OpeningValue"))});
    }
    return openings;
}

std::optional<int> JournalOpenings()
{
    if (!mdlLedgerHealth::MayCheckLedger()) {
        MsgBox(mdlLedgerHealth::LedgerCheckRefusal(), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    QString error;
    db::Transaction tx(gConn);
    // The Inventory head's row held first, so two administrators journal one after the other
    // and the second finds the first's journals.
    const int inventory = tx.Active() ? mdlInventoryAccounts::GetInventoryAccountID() : 0;
    // FOR UPDATE holds the row until the transaction ends; it is sent to PostgreSQL only, and
    // other backends need just a head above 0.
    const bool held = inventory > 0
        && (gConn.GetBackend() != db::Backend::PostgreSQL
            || gConn.Query(QStringLiteral("SELECT AccountHeadID FROM tbl_AccountHead WHERE AccountHeadID = ? "
                                          "AND TenantID = ? FOR UPDATE"),
                           {inventory, gTenantID}, &error));
    // Read only after the row is held; a list read earlier could still name openings that another
    // administrator had just journalled.
    const std::optional<QList<UnjournalledOpening>> openings = held ? LoadUnjournalledOpenings() : std::nullopt;
    bool posted = openings.has_value();
    // Stops at the first opening that fails, and the transaction is then left without Commit.
    for (qsizetype i = 0; posted && i < openings->size(); ++i) {
        const UnjournalledOpening& o = openings->at(i);
        posted = mdlOpeningStockJournal::Post({.day = o.day, .value = o.value, .refId = o.refId, .refNo = o.refNo,
                                               .narration = QStringLiteral("Opening stock ") + o.refNo},
                                              &error);
    }
    // An empty list also gets here and returns 0, which differs from the empty result of a refusal
    // or failure.
    if (posted && tx.Commit())
        return static_cast<int>(openings->size());
    MsgBox(QStringLiteral("The opening stock could not be journalled, so nothing was: ")
               + (error.isEmpty() ? gConn.LastError() : error),
           MsgButtons::OK, MsgIcon::Exclamation);
    return std::nullopt;
}

} // namespace mdlOpeningStockHealth
