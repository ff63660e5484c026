/*
 * Gives the signed-in party its ticket invoices: a summary of count, spending and debt, and a list
 * that can be filtered and searched. LoadInvoices builds one query from fixed conditions,
 * StatusCondition and the search text, then adds the names that Passengers has gathered by
 * InvoiceID. Summary and list both take the amount paid from mdlTicketInvoiceState::PaidSum, and
 * they agree only while both use it.
 */
#include "mdlPartyTickets.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "ticketing/mdlTicketInvoiceState.h"
#include <QHash>
#include <QStringList>

namespace mdlPartyTickets {

namespace {

constexpr qsizetype kPassengerWidth = 50;

// A filter other than these three adds no condition. UNPAID means SOLD, and REFUNDED takes in
// voided invoices too. The text holds no marks, so the caller's parameters stay as they are.
QString StatusCondition(const QString& filter)
{
    if (filter == QLatin1String("UNPAID"))
        return QStringLiteral(" AND i.Status = 'SOLD'");
    if (filter == QLatin1String("PAID"))
        return QStringLiteral(" AND i.Status = 'PAID'");
    if (filter == QLatin1String("REFUNDED"))
        return QStringLiteral(" AND i.Status IN ('REFUNDED', 'VOIDED')");
    return {};
}

// A NULL IsDeleted counts as not deleted. The text names the alias t, which a query using it must
// give to tbl_TicketItem.
const QString kLiveLine = QStringLiteral("COALESCE(t.IsDeleted, 0) = 0");

// The passenger names of the party's invoices' live lines, in line order.
bool Passengers(QHash<int, QStringList>* names, QString* error)
{
    // One query fetches the names for all the party's invoices, whatever the list's filter,
    // instead of one query per row.
    auto rs = gConn.Query(QStringLiteral("SELECT t.InvoiceID, t.PaxName FROM tbl_TicketItem t JOIN tbl_TicketInvoice i "
                                         "ON i.InvoiceID = t.InvoiceID AND i.TenantID = ? WHERE i.CustomerPartyID = ? "
                                         "AND %1 AND COALESCE(t.PaxName, '') <> '' ORDER BY t.InvoiceID, t.ItemID")
                              .arg(kLiveLine),
                          {gTenantID, gPartyID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        (*names)[rs->Int(QStringLiteral("InvoiceID"))].append(rs->Text(QStringLiteral("PaxName")));
    return true;
}

} // namespace

Summary LoadSummary()
{
    Summary s;
    s.partyName = ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                             {gPartyID, gTenantID})
                      .toString();
    // If this read fails, both fields keep the values Summary starts with; the function reports no
    // error.
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Invoices, SUM(TotalSelling) AS Spent FROM tbl_TicketInvoice "
                                         "WHERE TenantID = ? AND CustomerPartyID = ? AND Status IN ('SOLD', 'PAID')"),
                          {gTenantID, gPartyID});
    if (rs && !rs->Eof()) {
        s.invoices = rs->Int(QStringLiteral("Invoices"));
        s.spent = rs->Money(QStringLiteral("Spent"));
    }
    // What the sold invoices of the list still owe, so the summary and the rows agree.
    s.outstanding = Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(i.TotalSelling, 0) - %1), 0) FROM tbl_TicketInvoice i "
                       "WHERE i.TenantID = ? AND i.CustomerPartyID = ? AND i.Status = 'SOLD'")
            .arg(mdlTicketInvoiceState::PaidSum(QStringLiteral("i"))),
        {gTenantID, gPartyID}));
    return s;
}

bool LoadInvoices(const QString& filter, const QString& search, QList<InvoiceRow>* rows, QString* error)
{
    // A NULL or blank status counts as DRAFT and is left out, as is DRAFT in any case of letters.
    QString sql = QStringLiteral(
        "SELECT i.InvoiceID, i.DocumentNo, i.DocumentDate, COALESCE(i.TotalSelling, 0) AS Total, i.Status, "
        "(SELECT COUNT(*) FROM tbl_TicketItem t WHERE t.InvoiceID = i.InvoiceID AND %1) AS Tickets, "
        "%2 AS Paid FROM tbl_TicketInvoice i WHERE i.TenantID = ? AND i.CustomerPartyID = ? "
        "AND UPPER(COALESCE(NULLIF(i.Status, ''), 'DRAFT')) <> 'DRAFT'")
                      .arg(kLiveLine, mdlTicketInvoiceState::PaidSum(QStringLiteral("i")));
    QVariantList params{gTenantID, gPartyID};
    sql += StatusCondition(filter);
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        // EXISTS keeps an invoice to one row even when several of its lines match. The three marks
        // take the same pattern, bound after tenant and party.
        sql += QStringLiteral(" AND (i.DocumentNo LIKE ? ESCAPE '\\' OR EXISTS (SELECT 1 FROM tbl_TicketItem t "
                              "WHERE t.InvoiceID = i.InvoiceID AND %1 AND (t.TicketNo LIKE ? ESCAPE '\\' "
                              "OR t.PaxName LIKE ? ESCAPE '\\')))")
                   .arg(kLiveLine);
        const QString pattern = db::ContainsPattern(text);
        params << pattern << pattern << pattern;
    }
    // InvoiceID settles the order among invoices of the same date.
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY i.DocumentDate DESC NULLS LAST, i.InvoiceID DESC"), params, error);
    if (!rs)
        return false;
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.id = rs->Int(QStringLiteral("InvoiceID")),
                      .number = rs->Text(QStringLiteral("DocumentNo")),
                      .date = rs->Date(QStringLiteral("DocumentDate")),
                      .tickets = rs->Int(QStringLiteral("Tickets")),
                      .total = rs->Money(QStringLiteral("Total")),
                      .paid = rs->Money(QStringLiteral("Paid")),
                      .status = rs->Text(QStringLiteral("Status"))});
    // `rows` is already filled here, so a failure in Passengers returns false with the invoices
    // listed but without names.
    QHash<int, QStringList> names;
    if (!Passengers(&names, error))
        return false;
    for (InvoiceRow& row : *rows) {
        const QString joined = names.value(row.id).join(QStringLiteral("; "));
        // 47 characters and three dots make exactly kPassengerWidth, so the two numbers must
        // change together: a text of 60 is cut to 50, while one of 50 stays whole.
        row.passengers = joined.size() > kPassengerWidth ? joined.left(47) + QStringLiteral("...") : joined;
    }
    return true;
}

} // namespace mdlPartyTickets
