/*
 * Reads the memo register and the list of open ADMs through one shared SELECT, and runs payments
 * over the ADMs chosen. The SELECT ends in its tenant condition, so each loader first binds the
 * tenant, then appends further AND conditions and their parameters in the same order, and its
 * ORDER BY last. The reads are limited to the current tenant and change nothing. Writing is left
 * to PayTicketADM, which PayADMs calls once per payment.
 */
#include "mdlTicketADMList.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlTicketADM.h"
#include "mdlTicketItem.h"

namespace mdlTicketADMList {

namespace {

// The memo with the names of its airline, supplier and ticket line, each empty when none.
const QString kMemoSelect = QStringLiteral(
    "SELECT m.ADMID, UPPER(COALESCE(m.ADMType, '')) AS ADMType, m.ADMDate, COALESCE(m.RefNumber, '') AS RefNumber, "
    "COALESCE(a.AirlineName, '') AS AirlineName, COALESCE(p.PartyName, '') AS PartyName, "
    "COALESCE(i.TicketNo, '') AS TicketNo, COALESCE(m.Amount, 0) AS Amount, COALESCE(m.PaidAmount, 0) AS PaidAmount, "
    "COALESCE(m.Reason, '') AS Reason, COALESCE(NULLIF(m.Status, ''), 'OPEN') AS Status, "
    "CASE WHEN p.PartyID IS NULL THEN 0 ELSE 1 END AS HasSupplier "
    "FROM tbl_TicketADM m "
    "LEFT JOIN tbl_Airline a ON a.AirlineID = m.AirlineID AND (a.TenantID = m.TenantID OR a.TenantID IS NULL) "
    "LEFT JOIN tbl_Party p ON p.PartyID = m.SupplierPartyID AND p.TenantID = m.TenantID "
    "LEFT JOIN tbl_TicketItem i ON i.ItemID = m.TicketItemID AND i.TenantID = m.TenantID "
    "WHERE m.TenantID = ?");

// An invalid date, such as the one a NULL column gives, becomes the current day, so screens have a
// date to show. The stored memo is not changed by this.
QDate DateOrToday(const db::Recordset& rs, const QString& field)
{
    const QDate date = rs.Date(field);
    return date.isValid() ? date : QDate::currentDate();
}

} // namespace

// The register is emptied before the query runs, so on false the caller holds no rows or totals of
// an earlier load. Totals are summed from the rows fetched, hence they cover just the chosen dates
// and type.
bool LoadEntries(const QDate& from, const QDate& to, TypeFilter type, Register* out, QString* error)
{
    *out = {};
    QString sql = kMemoSelect;
    QVariantList params{gTenantID};
    if (from.isValid()) {
        sql += QStringLiteral(" AND m.ADMDate >= ?");
        params << db::DateText(from);
    }
    if (to.isValid()) {
        sql += QStringLiteral(" AND m.ADMDate < ?");
        // The upper bound is the start of the following day, compared with "less than": for a `to`
        // of 31 March the condition is before 1 April, so a memo stored with a time on 31 March
        // still counts.
        params << db::DateText(to.addDays(1));
    }
    // A memo without a type equals neither ADM nor ACM, so it appears under All alone, where its
    // amount goes to the ACM total.
    if (type != TypeFilter::All) {
        sql += QStringLiteral(" AND UPPER(m.ADMType) = ?");
        params << (type == TypeFilter::AdmOnly ? QStringLiteral("ADM") : QStringLiteral("ACM"));
    }
    // The id settles the order of memos of one day, newest id first, so the list does not shuffle
    // between loads.
    sql += QStringLiteral(" ORDER BY m.ADMDate DESC, m.ADMID DESC");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        Entry e{.admID = rs->Int(QStringLiteral("ADMID")),
                .type = rs->Text(QStringLiteral("ADMType")),
                .date = DateOrToday(*rs, QStringLiteral("ADMDate")),
                .refNumber = rs->Text(QStringLiteral("RefNumber")),
                .airline = rs->Text(QStringLiteral("AirlineName")),
                .supplier = rs->Text(QStringLiteral("PartyName")),
                .ticketNo = rs->Text(QStringLiteral("TicketNo")),
                .amount = rs->Money(QStringLiteral("Amount")),
                .reason = rs->Text(QStringLiteral("Reason")),
                .status = rs->Text(QStringLiteral("Status"))};
        (e.type == QLatin1String("ADM") ? out->admTotal : out->acmTotal) += e.amount;
        // Moved in last, because the total above still reads the entry's type and amount.
        out->entries.append(std::move(e));
    }
    return true;
}

QString TotalsText(const Register& reg)
{
    return QStringLiteral("Total ADM: %1   |   Total ACM: %2").arg(reg.admTotal.Format(), reg.acmTotal.Format());
}

std::optional<Stored> ReadMemo(int admID)
{
    auto rs = OpenRS(QStringLiteral("SELECT UPPER(COALESCE(m.ADMType, 'ADM')) AS ADMType, COALESCE(m.RefNumber, '') AS RefNumber, "
                                    "m.ADMDate, COALESCE(m.Amount, 0) AS Amount, COALESCE(m.Reason, '') AS Reason, "
                                    "COALESCE(m.AirlineID, 0) AS AirlineID, COALESCE(m.SupplierPartyID, 0) AS SupplierPartyID, "
                                    "COALESCE(i.TicketNo, '') AS TicketNo FROM tbl_TicketADM m "
                                    "LEFT JOIN tbl_TicketItem i ON i.ItemID = m.TicketItemID AND i.TenantID = m.TenantID "
                                    "WHERE m.ADMID = ? AND m.TenantID = ?"),
                     {admID, gTenantID});
    // A failed read and an unknown id both end here, so the caller cannot tell one from the other.
    if (!rs || rs->Eof())
        return std::nullopt;
    return Stored{.type = rs->Text(QStringLiteral("ADMType")),
                  .refNumber = rs->Text(QStringLiteral("RefNumber")),
                  .date = DateOrToday(*rs, QStringLiteral("ADMDate")),
                  .amount = rs->Money(QStringLiteral("Amount")),
                  .reason = rs->Text(QStringLiteral("Reason")),
                  .airlineID = rs->Int(QStringLiteral("AirlineID")),
                  .supplierPartyID = rs->Int(QStringLiteral("SupplierPartyID")),
                  .ticketNo = rs->Text(QStringLiteral("TicketNo"))};
}

int FindTicketItem(const QString& ticketNo)
{
    // The typed number is brought to its key form first, since the query compares it with TicketNo
    // exactly. Input that leaves no key finds nothing and costs no query.
    const QString number = mdlTicketItem::TicketNumberKey(ticketNo);
    if (number.isEmpty())
        return 0;
    // When several lines carry the number, the lowest id wins. MIN over no rows gives NULL, which
    // toInt turns into the 0 that means none.
    return ExecScalar(QStringLiteral("SELECT MIN(ItemID) FROM tbl_TicketItem WHERE TenantID = ? AND TicketNo = ?"),
                      {gTenantID, number})
        .toInt();
}

bool LoadOutstanding(int supplierPartyID, QList<OpenADM>* rows, QString* error)
{
    rows->clear();
    // Both the status and the open amount must agree: an ADM of 500.00 with 200.00 paid is listed
    // with 300.00 open, while one with 500.00 paid drops out even if its status was never set to
    // PAID. A missing status counts as OPEN.
    QString sql = kMemoSelect
                  + QStringLiteral(" AND UPPER(m.ADMType) = 'ADM' AND UPPER(COALESCE(m.Status, 'OPEN')) <> 'PAID' "
                                   "AND m.SupplierPartyID IS NOT NULL "
                                   "AND COALESCE(m.Amount, 0) - COALESCE(m.PaidAmount, 0) > 0");
    QVariantList params{gTenantID};
    // An id of 0 or less adds no condition and lists the open ADMs of every supplier.
    if (supplierPartyID > 0) {
        sql += QStringLiteral(" AND m.SupplierPartyID = ?");
        params << supplierPartyID;
    }
    sql += QStringLiteral(" ORDER BY m.ADMDate, m.ADMID");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto orDash = [&](const char* field) {
            const QString text = rs->Text(QString::fromLatin1(field));
            return text.isEmpty() ? QStringLiteral("-") : text;
        };
        // HasSupplier tells a party that is gone from one with an empty name: the first shows "-",
        // the second stays empty. The airline makes no such difference and shows "-" for both.
        rows->append({.admID = rs->Int(QStringLiteral("ADMID")),
                      .refNumber = rs->Text(QStringLiteral("RefNumber")),
                      .date = DateOrToday(*rs, QStringLiteral("ADMDate")),
                      .supplier = rs->Int(QStringLiteral("HasSupplier")) ? rs->Text(QStringLiteral("PartyName"))
                                                                          : QStringLiteral("-"),
                      .airline = orDash("AirlineName"),
                      .ticketNo = rs->Text(QStringLiteral("TicketNo")),
                      .amount = rs->Money(QStringLiteral("Amount")),
                      .paid = rs->Money(QStringLiteral("PaidAmount")),
                      .reason = rs->Text(QStringLiteral("Reason"))});
    }
    return true;
}

// Each call to PayTicketADM is a transaction of its own, so payments made before a refusal stay
// made. An ADM listed twice is paid twice, the second time against what the first left open.
PayRun PayADMs(const QList<ADMPayment>& payments, int paymentMethodID, const QDate& payDate, const QString& reference)
{
    PayRun run;
    for (const ADMPayment& payment : payments) {
        QString message;
        if (mdlTicketADM::PayTicketADM(payment.admID, paymentMethodID, payDate, reference, payment.amount, message))
            ++run.succeeded;
        else
            run.failures += QStringLiteral("ADM %1: %2\r\n").arg(payment.admID).arg(message);
    }
    return run;
}

} // namespace mdlTicketADMList
