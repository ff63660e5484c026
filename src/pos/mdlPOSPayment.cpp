/*
 * Names the tender codes, sorts them into cash, on account and method types, and works out what is
 * kept of the money handed over. Settle builds on Paid and CashOf, and both it and CashOf rely on
 * IsCash to tell which lines can give change. Nothing here keeps state between calls apart from
 * the fixed list of codes.
 */
#include "pos/mdlPOSPayment.h"

namespace mdlPOSPayment {

const QStringList& Methods()
{
    static const QStringList methods{kCash,
                                     QStringLiteral("CARD"),
                                     QStringLiteral("CARD-DEBIT"),
                                     QStringLiteral("CARD-CREDIT"),
                                     QStringLiteral("MOBILE"),
                                     QStringLiteral("CHEQUE"),
                                     QStringLiteral("VOUCHER"),
                                     QStringLiteral("CREDIT")};
    return methods;
}

bool IsCash(const QString& method)
{
    return method.trimmed().compare(kCash, Qt::CaseInsensitive) == 0;
}

// The whole code is compared, so CARD-CREDIT is not on account.
bool IsOnAccount(const QString& method)
{
    return method.trimmed().compare(QLatin1String("CREDIT"), Qt::CaseInsensitive) == 0;
}

QStringList MethodKinds(const QString& method)
{
    const QString code = method.trimmed().toUpper();
    if (code.startsWith(QLatin1String("CARD")))
        return {QStringLiteral("CARD")};
    if (code == QLatin1String("MOBILE"))
        return {QStringLiteral("EWALLET"), QStringLiteral("ONLINE")};
    if (code == kCash || code == QLatin1String("CHEQUE") || code == QLatin1String("CREDIT"))
        return {code};
    // VOUCHER ends here, and so does a code that is not known.
    return {};
}

Currency Paid(const QList<POSPaymentLine>& lines)
{
    Currency total;
    for (const POSPaymentLine& line : lines)
        total += line.AmountPaid;
    return total;
}

Currency CashOf(const QList<POSPaymentLine>& lines)
{
    Currency total;
    for (const POSPaymentLine& line : lines)
        if (IsCash(line.PaymentMethod))
            total += line.AmountPaid;
    return total;
}

bool Settle(const Currency& due, const QList<POSPaymentLine>& tendered, Settlement* settlement, QString* error)
{
    for (const POSPaymentLine& line : tendered)
        if (line.AmountPaid <= Currency()) {
            *error = QStringLiteral("Enter a positive amount");
            return false;
        }
    const Currency paid = Paid(tendered);
    // A due below zero counts as 0, so cash handed over then goes back whole.
    const Currency owed = due > Currency() ? due : Currency();
    if (paid < owed) {
        *error = QStringLiteral("Paid amount is less than total due");
        return false;
    }
    // This also guarantees that the cash covers the change, so the loop below can give all of it.
    if (paid - CashOf(tendered) > owed) {
        *error = QStringLiteral("Card and other payments cannot be more than the total due");
        return false;
    }
    settlement->change = paid - owed;
    settlement->kept = tendered;
    // The change comes out of the last cash tenders first.
    Currency toGive = settlement->change;
    // Due 45 with CARD 30, CASH 20 and CASH 5 gives change 10: the last line goes whole, the CASH
    // 20 drops to 15, and 30 + 15 are kept.
    for (qsizetype i = settlement->kept.size() - 1; i >= 0 && toGive > Currency(); --i) {
        POSPaymentLine& line = settlement->kept[i];
        if (!IsCash(line.PaymentMethod))
            continue;
        const Currency given = line.AmountPaid < toGive ? line.AmountPaid : toGive;
        line.AmountPaid -= given;
        toGive -= given;
        // Going backwards, a removal does not shift the lines still to visit. The reference `line`
        // is no longer valid after it.
        if (line.AmountPaid.IsZero())
            settlement->kept.removeAt(i);
    }
    return true;
}

} // namespace mdlPOSPayment
