#include "reports/mdlDashboardWork.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlOpeningStock.h"
#include "inventory/mdlStockTake.h"
#include "inventory/mdlStockTransfer.h"
#include "purchasing/mdlGoodsReceipt.h"
#include "purchasing/mdlPurchase.h"
#include "reports/mdlReportQuery.h"
#include "sales/mdlSales.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlTicketInvoice.h"

namespace mdlDashboardWork {

namespace {

// A condition on a document's row with its values.
struct Condition {
    QString sql = QStringLiteral("1 = 1");
    QVariantList params;
};

// A kind of document a job enters: who entered a row and when are its own columns.
struct Kind {
    const char* right;
    const char* title;
    const char* name;
    const char* table;
    const char* enteredAt;
    const char* enteredBy;
    Condition counted;        // the rows that count at all
    const char* waitingWord;  // nullptr: the kind waits on nobody
    Condition waiting;
    const char* teamRight;    // who holds it oversees the kind and counts everyone's rows
};

const QList<Kind>& Kinds()
{
    static const QList<Kind> kinds = {
        {"SALESINVOICE_ADD", "SALES INVOICES TODAY", "Sales invoices", "tbl_SalesInvoice", "CreatedDate", "CreatedBy",
         {}, "awaiting posting", {QStringLiteral("Status = ?"), {mdlSales::kDraft}}, "SALESINVOICE_POST"},
        {"STOCKTAKE_ADD", "STOCK COUNTS TODAY", "Stock counts", "tbl_StockTake", "CreatedDate", "CreatedBy", {},
         "awaiting approval", {QStringLiteral("COALESCE(Status, '') <> ?"), {mdlStockTake::kApproved}},
         "STOCKTAKE_APPROVE"},
        {"STOCK_TRANSFER", "STOCK TRANSFERS TODAY", "Stock transfers", "tbl_StockTransfer", "CreatedDate", "CreatedBy",
         {}, "awaiting approval", {QStringLiteral("Status = ?"), {mdlStockTransfer::kDraft}}, "STOCKTAKE_APPROVE"},
        {"STOCK_EDIT", "OPENING STOCK TODAY", "Opening stock batches", "tbl_OpeningStockBatch", "CreatedDate",
         "CreatedBy", {}, "awaiting approval", {QStringLiteral("Status = ?"), {mdlOpeningStock::kDraft}},
         "STOCKTAKE_APPROVE"},
        {"GRN_ADD", "GOODS RECEIVED TODAY", "Goods received notes", "tbl_GoodsReceiptNote", "CreatedDate",
         "ReceivedBy", {}, "awaiting posting", {QStringLiteral("Status = ?"), {mdlGoodsReceipt::kReceived}},
         "GRN_APPROVE"},
        {"PURCHASEORDER_ADD", "PURCHASE ORDERS TODAY", "Purchase orders", "tbl_PurchaseOrder", "CreatedDate",
         "CreatedBy", {}, "awaiting approval",
         {QStringLiteral("Status IN (?, ?)"), {mdlPurchase::kDraft, mdlPurchase::kPendingApproval}},
         "PURCHASEORDER_APPROVE"},
        {"POSTERMINAL_OPEN", "SHIFTS OPENED TODAY", "Till shifts", "tbl_POSShift", "OpenedDate", "CashierUserID", {},
         "open now", {QStringLiteral("Status = 'OPEN'"), {}}, "POSTERMINAL_MANAGE"},
        {"POSSALE_ADD", "TILL SALES TODAY", "Till sales", "tbl_POSTransaction", "CreatedDate", "CreatedBy",
         {QStringLiteral("Status = 'COMPLETED' AND COALESCE(IsRefund, 0) = 0"), {}}, nullptr, {}, "POSSALE_VOID"},
        {"TICKET_INVOICE_CREATE", "TICKET INVOICES TODAY", "Ticket invoices", "tbl_TicketInvoice", "CreatedDate",
         "CreatedBy", {QStringLiteral("COALESCE(IsCancelled, 0) = 0"), {}}, "in draft",
         {QStringLiteral("Status = ?"), {mdlTicketInvoice::kDraft}}, "TICKET_INVOICE_DELETE"},
        {"VCCOLLECTION_RECORD", "COLLECTIONS TODAY", "Collections", "tbl_Receipt", "CreatedDate", "CreatedBy",
         {QStringLiteral("ReferenceType = 'VC_COLLECTION' AND IsCancelled = 0"), {}}, nullptr, {}, "VCCOLLECTION_WAIVE"},
    };
    return kinds;
}

bool CountsTeam(const Kind& kind)
{
    return mdlPermission::SessionAllows(QString::fromLatin1(kind.teamRight));
}

// The user's (or, for who oversees the kind, the team's) rows of the kind that count at all.
QString OwnRowsSql(const Kind& kind, bool team, QVariantList* params)
{
    *params << gTenantID;
    if (!team)
        *params << gUserID;
    *params << kind.counted.params;
    return QStringLiteral("FROM %1 WHERE TenantID = ? AND %2 AND %3")
        .arg(QString::fromLatin1(kind.table),
             team ? QStringLiteral("1 = 1") : QString::fromLatin1(kind.enteredBy) + QStringLiteral(" = ?"),
             kind.counted.sql);
}

// The kind's three counts for the signed-in user (or team), as one select of the union: the month's rows
// and the waiting ones are read, each by its own index, never the whole history.
QString CountSelect(int index, const Kind& kind, bool team, const QDate& today, QVariantList* params)
{
    const QString at = QString::fromLatin1(kind.enteredAt);
    namespace rq = mdlReportQuery;
    QString sql = QStringLiteral("SELECT %1 AS Kind, COUNT(CASE WHEN %2 THEN 1 END) AS Today, COUNT(*) AS Month, ")
                      .arg(index)
                      .arg(rq::RangeSql(at, rq::Range::Period(today, today), params));
    if (kind.waitingWord) {
        sql += QStringLiteral("(SELECT COUNT(*) %1 AND %2) AS Waiting ").arg(OwnRowsSql(kind, team, params), kind.waiting.sql);
        *params << kind.waiting.params;
    } else {
        sql += QStringLiteral("0 AS Waiting ");
    }
    sql += OwnRowsSql(kind, team, params);
    return sql + QStringLiteral(" AND ")
           + rq::RangeSql(at, rq::Range::Period(QDate(today.year(), today.month(), 1), today), params);
}

} // namespace

namespace {

struct Counted {
    const Kind* kind;
    bool team;
    bool enters;
};

// The kinds' counts in one read; a read that fails counts 0 after the data layer's message.
QList<WorkCount> Count(const QList<Counted>& chosen, const QDate& today)
{
    QList<WorkCount> counts;
    QStringList selects;
    QVariantList params;
    for (const Counted& c : chosen) {
        selects << CountSelect(int(counts.size()), *c.kind, c.team, today, &params);
        counts.append({QString::fromLatin1(c.kind->title), QString::fromLatin1(c.kind->name), 0, 0,
                       c.kind->waitingWord != nullptr, 0, QString::fromLatin1(c.kind->waitingWord), c.team, c.enters});
    }
    if (selects.isEmpty())
        return counts;
    for (auto rs = OpenRS(selects.join(QStringLiteral(" UNION ALL ")), params); rs && !rs->Eof(); rs->MoveNext()) {
        WorkCount& c = counts[rs->Int(QStringLiteral("Kind"))];
        c.today = rs->Int(QStringLiteral("Today"));
        c.month = rs->Int(QStringLiteral("Month"));
        c.waiting = rs->Int(QStringLiteral("Waiting"));
    }
    return counts;
}

} // namespace

QList<WorkCount> LoadOwnWork(const QDate& today)
{
    QList<Counted> entered;
    QList<Counted> before;
    for (const Kind& kind : Kinds()) {
        if (mdlPermission::SessionAllows(QString::fromLatin1(kind.right)))
            entered.append({&kind, CountsTeam(kind), true});
        else
            before.append({&kind, false, false});
    }
    // The kinds the role enters come first; the ones it entered before, where the user has rows
    // of them, fill what is left.
    QList<WorkCount> counts = Count(entered + before, today);
    counts.removeIf([](const WorkCount& c) { return !c.enters && c.month == 0 && c.waiting == 0; });
    return counts.mid(0, kMaxKinds);
}

QList<WorkCount> LoadWaitingForRole(const QDate& today)
{
    QList<Counted> chosen;
    for (const Kind& kind : Kinds())
        if (kind.waitingWord && CountsTeam(kind) && chosen.size() < kMaxKinds)
            chosen.append({&kind, true, true});
    QList<WorkCount> counts = Count(chosen, today);
    counts.removeIf([](const WorkCount& c) { return c.waiting == 0; });
    return counts;
}

QString SubText(const WorkCount& work)
{
    const QString month = QStringLiteral("%1 this month").arg(work.month);
    return work.waits ? month + QStringLiteral("\n%1 %2").arg(work.waiting).arg(work.waitingWord) : month;
}

} // namespace mdlDashboardWork
