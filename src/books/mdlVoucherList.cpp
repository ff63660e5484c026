/*
 * Runs SELECTs over the tenant's vouchers, turns the records into rows, and turns rows into
 * display texts. Both loaders extend one shared statement and hand it to one reader, so a
 * placeholder added to the SQL needs its value at the same position in the parameter list.
 */
#include "mdlVoucherList.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QLocale>

namespace mdlVoucherList {

namespace {

// Ends inside the WHERE clause so that callers can append AND conditions. Its own placeholder
// makes the tenant id the first parameter.
const QString kVoucherColumns = QStringLiteral(
    "SELECT VoucherID, VoucherNo, VoucherDate, VoucherType, TotalAmount, ReferenceNo, Narration, Status, IsCancelled "
    "FROM tbl_Voucher WHERE TenantID = ?");

bool ReadRows(const QString& sql, const QVariantList& params, QList<Row>* rows, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list and not the previous rows.
    rows->clear();
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.id = rs->Int(QStringLiteral("VoucherID")),
                      .number = rs->Text(QStringLiteral("VoucherNo")),
                      .date = rs->DateTime(QStringLiteral("VoucherDate")),
                      .type = rs->Text(QStringLiteral("VoucherType")),
                      .total = rs->Money(QStringLiteral("TotalAmount")),
                      .reference = rs->Text(QStringLiteral("ReferenceNo")),
                      .narration = rs->Text(QStringLiteral("Narration")),
                      .status = rs->Bool(QStringLiteral("IsCancelled"))
                                    ? QStringLiteral("CANCELLED")
                                    : rs->Text(QStringLiteral("Status"), QStringLiteral("POSTED"))});
    return true;
}

} // namespace

bool RecentIncomeExpense(int limit, QList<Row>* rows, QString* error)
{
    // COALESCE counts a NULL cancelled flag as not cancelled.
    return ReadRows(kVoucherColumns
                        + QStringLiteral(" AND VoucherType IN ('INCOME', 'EXPENSE') AND COALESCE(IsCancelled, 0) = 0 "
                                         "ORDER BY VoucherID DESC LIMIT ?"),
                    {gTenantID, limit}, rows, error);
}

bool LoadVouchers(const Filter& filter, QList<Row>* rows, QString* error)
{
    // Whole days: from the start of the first through the end of the last.
    QString sql = kVoucherColumns + QStringLiteral(" AND VoucherDate >= ? AND VoucherDate < ?");
    // The upper bound is the day after `to`, itself excluded: for 1 to 31 January the query takes
    // dates before 1 February, so a voucher at 23:59 on the 31st is still listed.
    QVariantList params{gTenantID, db::DateText(filter.from), db::DateText(filter.to.addDays(1))};
    if (!filter.type.isEmpty() && filter.type != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND VoucherType = ?");
        params << filter.type;
    }
    return ReadRows(sql + QStringLiteral(" ORDER BY VoucherID DESC"), params, rows, error);
}

QStringList Cells(const Row& row)
{
    const QDate date = row.date.isValid() ? row.date.date() : QDate::currentDate();
    // The English locale is named so that month names do not follow the workstation's language.
    return {row.number,
            QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy")),
            row.type,
            row.total.Format(),
            row.reference,
            row.narration};
}

} // namespace mdlVoucherList
