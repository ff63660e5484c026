/*
 * Works out what went through a cash drawer, for one shift, for a day still running or for a
 * window of time. The three public readers differ only in the conditions, values and card methods
 * they hand to Read, which runs one query each on transactions, payments and cash movements. The
 * opening amount is not read here: the caller supplies it, and it is set before Read fills the
 * rest. SummaryText then prints the figures beside the declared cash.
 */
#include "pos/mdlPOSDrawer.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPOSDrawer {

namespace {

// COALESCE keeps a transaction with a null status in: a bare NOT IN on null is neither true nor
// false, and the row would drop out.
const QString kLive = QStringLiteral("UPPER(COALESCE(t.Status, '')) NOT IN ('VOID', 'CANCELLED')");
// The list decides where a sale's payment lands: 40 paid by 'CARD-DEBIT' goes to otherSales for a
// shift, but to cardSales for a day or window.
const QString kShiftCards = QStringLiteral("('CARD')");
const QString kDayCards = QStringLiteral("('CARD', 'CARD-DEBIT', 'CARD-CREDIT')");

// `where` selects the transactions (alias t) and `flowWhere` the cash movements (alias f);
// both take `params` after the tenant.
bool Read(const QString& where, const QString& flowWhere, const QVariantList& params, const QString& cards,
          DrawerFigures* f, QString* error)
{
    // The three queries share these values, so both conditions need the same number of question
    // marks in the same order, after the tenant's.
    const QVariantList args = QVariantList{gTenantID} + params;
    auto txns = gConn.Query(QStringLiteral("SELECT COUNT(*) AS n, "
                                           "SUM(CASE WHEN COALESCE(t.IsRefund, 0) = 0 THEN t.TotalAmount ELSE 0 END) AS sales, "
                                           "SUM(CASE WHEN COALESCE(t.IsRefund, 0) = 0 THEN t.TaxAmount ELSE 0 END) AS tax, "
                                           "SUM(CASE WHEN COALESCE(t.IsRefund, 0) = 0 THEN t.DiscountAmount ELSE 0 END) AS disc, "
                                           "SUM(CASE WHEN COALESCE(t.IsRefund, 0) = 1 THEN t.TotalAmount ELSE 0 END) AS refunds "
                                           "FROM tbl_POSTransaction t WHERE t.TenantID = ? AND %1 AND %2")
                                .arg(where, kLive),
                            args, error);
    // Sums without GROUP BY give one row even for an idle drawer, so no row at all counts as a
    // failure.
    if (!txns || txns->Eof())
        return false;
    // Counts refunds as well as sales: 3 sales and 1 refund give 4. Tax and discounts are of the
    // sales alone, and refunds are summed apart rather than taken off totalSales.
    f->count = txns->Int(QStringLiteral("n"));
    f->totalSales = txns->Money(QStringLiteral("sales"));
    f->tax = txns->Money(QStringLiteral("tax"));
    f->discounts = txns->Money(QStringLiteral("disc"));
    f->refunds = txns->Money(QStringLiteral("refunds"));

    // A refund's payment (a card paid back) is none of the takings.
    auto pays = gConn.Query(QStringLiteral("SELECT SUM(CASE WHEN %4 AND UPPER(p.PaymentMethod) = 'CASH' THEN p.AmountPaid ELSE 0 END) AS cash, "
                                           "SUM(CASE WHEN %4 AND UPPER(p.PaymentMethod) IN %3 THEN p.AmountPaid ELSE 0 END) AS card, "
                                           "SUM(CASE WHEN %4 AND UPPER(p.PaymentMethod) = 'CREDIT' THEN p.AmountPaid ELSE 0 END) AS account, "
                                           "SUM(CASE WHEN %4 AND UPPER(COALESCE(p.PaymentMethod, '')) NOT IN ('CASH', 'CREDIT') "
                                           "AND UPPER(COALESCE(p.PaymentMethod, '')) NOT IN %3 THEN p.AmountPaid ELSE 0 END) AS other, "
                                           "SUM(CASE WHEN NOT %4 AND UPPER(COALESCE(p.PaymentMethod, '')) <> 'CASH' "
                                           "THEN p.AmountPaid ELSE 0 END) AS backToCards "
                                           "FROM tbl_POSTransaction t JOIN tbl_POSPayment p ON p.TransactionID = t.TransactionID "
                                           "WHERE t.TenantID = ? AND %1 AND %2")
                                .arg(where, kLive, cards, QStringLiteral("COALESCE(t.IsRefund, 0) = 0")),
                            args, error);
    if (!pays || pays->Eof())
        return false;
    // Payments have a query of their own because the join repeats a transaction for each payment:
    // a sale of 100 paid 60 in cash and 40 by card would add 200 to a sum of TotalAmount. Each
    // payment of a sale lands in just one of cash, card, other and account, and one with a null
    // method goes to other.
    f->cashSales = pays->Money(QStringLiteral("cash"));
    f->cardSales = pays->Money(QStringLiteral("card"));
    f->otherSales = pays->Money(QStringLiteral("other"));
    f->onAccount = pays->Money(QStringLiteral("account"));
    // Takes in every refund payment whose method is not cash, a null method included, and not card
    // methods alone.
    f->refundsToCards = pays->Money(QStringLiteral("backToCards"));

    // Movements are sorted by FlowType, and a type other than these three adds to none of the
    // sums. Nothing here looks at who approved a movement.
    auto flows = gConn.Query(QStringLiteral("SELECT SUM(CASE WHEN UPPER(f.FlowType) = 'CASH_DROP' THEN f.Amount ELSE 0 END) AS drops, "
                                            "SUM(CASE WHEN UPPER(f.FlowType) = 'EXPENSE' THEN f.Amount ELSE 0 END) AS expenses, "
                                            "SUM(CASE WHEN UPPER(f.FlowType) = 'PAY_IN' THEN f.Amount ELSE 0 END) AS payins "
                                            "FROM tbl_POSCashFlow f WHERE f.TenantID = ? AND %1")
                                 .arg(flowWhere),
                             args, error);
    // By now f is partly filled. The callers return std::nullopt on false, so such figures don't
    // get out.
    if (!flows || flows->Eof())
        return false;
    f->drops = flows->Money(QStringLiteral("drops"));
    f->expenses = flows->Money(QStringLiteral("expenses"));
    f->payIns = flows->Money(QStringLiteral("payins"));
    return true;
}

QString Line(const char* label, const QString& value)
{
    return QString::fromLatin1(label) + value;
}

} // namespace

// The opening is left out on purpose of the sum, since openings of successive shifts don't add up;
// whoever sums sets it, as mdlPOSDayShifts::Sum does. A new amount in DrawerFigures needs its line
// here too, or day totals will miss it.
DrawerFigures& DrawerFigures::operator+=(const DrawerFigures& o)
{
    cashSales += o.cashSales;
    cardSales += o.cardSales;
    otherSales += o.otherSales;
    onAccount += o.onAccount;
    totalSales += o.totalSales;
    tax += o.tax;
    discounts += o.discounts;
    refunds += o.refunds;
    refundsToCards += o.refundsToCards;
    drops += o.drops;
    expenses += o.expenses;
    payIns += o.payIns;
    count += o.count;
    return *this;
}

std::optional<DrawerFigures> ShiftFigures(int shiftID, const Currency& openingCash, QString* error)
{
    DrawerFigures f;
    f.opening = openingCash;
    // The shift id alone selects the rows, with no limit of time. Any status but void or cancelled
    // counts, whereas the day and window figures take completed transactions only.
    if (!Read(QStringLiteral("t.ShiftID = ?"), QStringLiteral("f.ShiftID = ?"), {shiftID}, kShiftCards, &f, error))
        return std::nullopt;
    return f;
}

std::optional<DrawerFigures> DayFigures(int terminalID, const Currency& openingBalance, const QDateTime& openedAt,
                                        QString* error)
{
    DrawerFigures f;
    f.opening = openingBalance;
    // Without a valid opening time the day starts at today's midnight. There is no upper end, so
    // the figures run up to the moment of the call.
    const QString since = db::DateTimeText(openedAt.isValid() ? openedAt : QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A null status fails this comparison, so such a transaction is left out here though a shift's
    // figures include it.
    if (!Read(QStringLiteral("t.TerminalID = ? AND t.TransactionDate >= ? AND UPPER(t.Status) = 'COMPLETED'"),
              QStringLiteral("f.TerminalID = ? AND f.CreatedDate >= ?"), {terminalID, since}, kDayCards, &f, error))
        return std::nullopt;
    return f;
}

std::optional<DrawerFigures> WindowFigures(int terminalID, const Currency& openingBalance, const QDateTime& from,
                                           const QDateTime& to, QString* error)
{
    DrawerFigures f;
    f.opening = openingBalance;
    // Both ends belong to the window. If one window ends at 18:00:00 and the next starts at
    // 18:00:00, a sale at exactly that time is in both.
    if (!Read(QStringLiteral("t.TerminalID = ? AND t.TransactionDate >= ? AND t.TransactionDate <= ? "
                             "AND UPPER(t.Status) = 'COMPLETED'"),
              QStringLiteral("f.TerminalID = ? AND f.CreatedDate >= ? AND f.CreatedDate <= ?"),
              {terminalID, db::DateTimeText(from), db::DateTimeText(to)}, kDayCards, &f, error))
        return std::nullopt;
    return f;
}

QString SummaryText(const DrawerFigures& f, const Currency& declared)
{
    // The variance is worked out here from the declared cash, not read from a stored one: 480
    // declared against 500 expected gives -20, so a minus means cash is short.
    return QStringList{Line("Opening: ", f.opening.Format()),
                       Line("Cash sales: ", f.cashSales.Format()),
                       Line("Card sales: ", f.cardSales.Format()),
                       Line("Other sales: ", f.otherSales.Format()),
                       Line("On account: ", f.onAccount.Format()),
                       Line("Refunds: ", f.refunds.Format()),
                       Line("Refunds to cards: ", f.refundsToCards.Format()),
                       Line("Cash drops: ", f.drops.Format()),
                       Line("Expenses: ", f.expenses.Format()),
                       Line("Pay-ins: ", f.payIns.Format()),
                       Line("Expected closing cash: ", f.Expected().Format()),
                       Line("Declared closing cash: ", declared.Format()),
                       Line("Variance: ", (declared - f.Expected()).Format()),
                       Line("Transactions: ", QString::number(f.count))}
        .join(QStringLiteral("\r\n"));
}

} // namespace mdlPOSDrawer
