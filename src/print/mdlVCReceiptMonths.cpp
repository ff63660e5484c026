/*
 * Reads how a receipt's money was spread over the monthly charges and puts it into words in two
 * lengths. ReadReceiptMoney does all the database work; ReceiptText and NoticeText only word its
 * result, so both tell the same figures. The receipt's date serves them only as a stand-by for
 * naming a month.
 */
#include "mdlVCReceiptMonths.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace mdlVCReceiptMonths {

QString MonthName(const QDate& month)
{
    // The locale is fixed to English so that the month's name does not change with the language of
    // the machine.
    return QLocale(QLocale::English).toString(month, QStringLiteral("MMM-yyyy"));
}

namespace {

QString AdvanceText(Currency advance)
{
    return advance.Format() + QStringLiteral(" kept as an advance");
}

} // namespace

std::optional<ReceiptMoney> ReadReceiptMoney(int receiptId)
{
    // What a month still owed once the receipt was taken: its due less what this receipt
    // and those before it paid of it.
    auto rs = gConn.Query(QStringLiteral("SELECT s.PeriodYear, s.PeriodMonth, s.AmountDue, SUM(c.AmountApplied) AS Paid, "
                                         "(SELECT COALESCE(SUM(e.AmountApplied), 0) FROM tbl_VC_CollectionPayment e "
                                         "WHERE e.ScheduleID = s.ScheduleID AND e.TenantID = s.TenantID "
                                         "AND e.ReceiptID <= ?) AS PaidBy "
                                         "FROM tbl_VC_CollectionPayment c JOIN tbl_VC_ChargeSchedule s "
                                         "ON s.ScheduleID = c.ScheduleID AND s.TenantID = c.TenantID "
                                         "WHERE c.ReceiptID = ? AND c.TenantID = ? "
                                         "GROUP BY s.ScheduleID, s.TenantID, s.PeriodYear, s.PeriodMonth, s.AmountDue "
                                         "ORDER BY s.PeriodYear, s.PeriodMonth"),
                          {receiptId, receiptId, gTenantID});
    // A sum without grouping gives one row even when the receipt has no advance, and COALESCE
    // turns its NULL into 0.
    auto held = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Amount, 0) - COALESCE(AmountApplied, 0)), 0) "
                                           "FROM tbl_VC_FamilyAdvance WHERE ReceiptID = ? AND TenantID = ?"),
                            {receiptId, gTenantID});
    // An empty `rs` is no failure: a receipt kept wholly as an advance has paid no month.
    if (!rs || !held || held->Eof())
        return std::nullopt;
    ReceiptMoney money{{}, Currency::FromVariant(held->Value(0))};
    for (; !rs->Eof(); rs->MoveNext()) {
        // With 1,000 due, 300 paid by an earlier receipt and 200 by this one, 500 is still owed.
        // Receipts with a higher id are left out of PaidBy, so a later payment does not change
        // what a reprint says. A month paid beyond its due would come out negative and is shown as
        // owing nothing.
        const Currency owed = rs->Money(QStringLiteral("AmountDue")) - rs->Money(QStringLiteral("PaidBy"));
        money.months.append({QDate(rs->Int(QStringLiteral("PeriodYear")), rs->Int(QStringLiteral("PeriodMonth")), 1),
                             rs->Money(QStringLiteral("Paid")), std::max(Currency(), owed)});
    }
    return money;
}

QString ReceiptText(const ReceiptMoney& money, const QDate& receiptDate)
{
    QStringList parts;
    for (const PaidMonth& m : money.months) {
        QString part = MonthName(m.month) + QStringLiteral(": ") + m.paid.Format() + QStringLiteral(" paid");
        if (m.stillOwed > Currency())
            part += QStringLiteral(", ") + m.stillOwed.Format() + QStringLiteral(" still owed");
        parts << part;
    }
    if (money.advance > Currency())
        parts << AdvanceText(money.advance);
    // Reached only when the receipt paid no month and holds no advance, since an advance alone
    // already makes a part.
    if (parts.isEmpty())
        return MonthName(receiptDate.isValid() ? receiptDate : QDate::currentDate());
    return parts.join(QStringLiteral("; "));
}

QString NoticeText(const ReceiptMoney& money, const QDate& receiptDate)
{
    QStringList names;
    Currency owed;
    for (const PaidMonth& m : money.months) {
        names << MonthName(m.month);
        // The notice gives one sum for all its months: 200 owed for November and 500 for December
        // read as "(700.00 still owed)" after the last name.
        owed += m.stillOwed;
    }
    if (names.isEmpty())
        names << MonthName(receiptDate.isValid() ? receiptDate : QDate::currentDate());
    QString text = names.join(QStringLiteral(", "));
    if (owed > Currency())
        text += QStringLiteral(" (") + owed.Format() + QStringLiteral(" still owed)");
    if (money.advance > Currency())
        text += QStringLiteral(" (") + AdvanceText(money.advance) + QLatin1Char(')');
    return text;
}

} // namespace mdlVCReceiptMonths
