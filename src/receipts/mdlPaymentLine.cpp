/*
 * Reads the tenant's active payment methods from the database and answers small questions about
 * payment lines held in memory. The line functions change nothing and keep no state; ActiveMethods
 * alone uses the connection.
 */
#include "receipts/mdlPaymentLine.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPaymentLine {

bool ActiveMethods(QList<MethodOption>* methods, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT PaymentMethodID, MethodName, MethodType FROM tbl_PaymentMethod "
                                         "WHERE TenantID = ? AND IsActive = 1 ORDER BY MethodName"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // Cleared only once the query has succeeded, so a failed read leaves the caller's list as it
    // was.
    methods->clear();
    for (; !rs->Eof(); rs->MoveNext())
        methods->append({rs->Int(QStringLiteral("PaymentMethodID")), rs->Text(QStringLiteral("MethodName")),
                         rs->Text(QStringLiteral("MethodType")).trimmed().toUpper()});
    return true;
}

QString AmountText(const Currency& amount)
{
    return amount.ToString(2);
}

QString PlainAmountText(const Currency& amount)
{
    // The four decimals guarantee a point, which stops the loop before the whole digits:
    // "100.0000" becomes "100." and then "100", "12.5000" becomes "12.5".
    QString text = amount.ToString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

Currency Total(const PaymentLines& lines)
{
    Currency total;
    for (const PaymentLine& line : lines)
        total += line.amount;
    return total;
}

bool IsStored(const PaymentLine& line)
{
    return line.methodId != 0 && line.amount > Currency();
}

int FirstLineWithoutMethod(const PaymentLines& lines)
{
    // A negative amount without a method is found too, although IsStored would leave that line
    // out.
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).methodId == 0 && !lines.at(i).amount.IsZero())
            return i;
    return -1;
}

QString Detail(const PaymentLine& line, const QString& key)
{
    for (const Attribute& a : line.details)
        if (a.key.compare(key, Qt::CaseInsensitive) == 0)
            return a.value;
    return {};
}

} // namespace mdlPaymentLine
