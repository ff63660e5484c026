/*
 * Builds the one-line texts that describe ticket sales, costs, commissions, payments, refunds,
 * memos and settlements. The Narrate functions only join the strings and amounts they are given,
 * and share Optional for pieces that may be missing and Amount for the ending. The Describe
 * functions prepare some of those pieces: two of them read the database, and
 * DescribeInvoiceContents hands its rows to DescribeContents, which also serves lines already in
 * memory.
 */
#include "mdlTicketNarration.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace mdlTicketNarration {

namespace {

// " <lead><text>" when the text is not blank; the text goes in unchanged.
QString Optional(const char* lead, const QString& text)
{
    // The lead carries its own spaces and separator, so a blank text drops the whole piece and
    // leaves no gap. Only the blank test trims.
    return text.trimmed().isEmpty() ? QString() : QString::fromLatin1(lead) + text;
}

QString Amount(Currency amount)
{
    return QStringLiteral(" | Amt ") + amount.Format();
}

} // namespace

QString NarrateTicketSale(const QString& documentNo, const QString& customerName, int ticketCount,
                          const QString& contents, Currency amount)
{
    // Two tickets with contents "2 TKT + 1 HTL" give " (2 PAX | 2 TKT + 1 HTL)"; no tickets with
    // "1 HTL" give " (1 HTL)". With neither, the brackets go as well.
    QString inner = ticketCount > 0 ? QString::number(ticketCount) + QStringLiteral(" PAX") : QString();
    if (!contents.trimmed().isEmpty())
        inner += (inner.isEmpty() ? QString() : QStringLiteral(" | ")) + contents;
    return QStringLiteral("INV ") + documentNo + QStringLiteral(" | Sale to ") + customerName
           + (inner.isEmpty() ? QString() : QStringLiteral(" (") + inner + QLatin1Char(')')) + Amount(amount);
}

QString NarrateTicketCost(const QString& documentNo, const QString& supplierName, const QString& lineLabel,
                          Currency amount)
{
    return QStringLiteral("INV ") + documentNo + QStringLiteral(" | Cost to ") + supplierName
           + Optional(" | TKT ", lineLabel) + Amount(amount);
}

QString NarrateAgentCommission(const QString& documentNo, const QString& agentName, const QString& lineLabel,
                               Currency amount)
{
    return QStringLiteral("INV ") + documentNo + QStringLiteral(" | Agent commission for ") + agentName
           + Optional(" | TKT ", lineLabel) + Amount(amount);
}

QString NarrateSupplierPayment(const QString& paymentNo, const QString& supplierName, int itemCount,
                               const QString& methodName, Currency amount)
{
    // A count of 0 or less leaves the item piece out, so the text never says "0 item(s)".
    return QStringLiteral("SP ") + paymentNo + QStringLiteral(" | Pay to ") + supplierName
           + (itemCount > 0 ? QStringLiteral(" | %1 item(s)").arg(itemCount) : QString())
           + Optional(" via ", methodName) + Amount(amount);
}

QString NarrateSupplierPaymentTickets(const QString& paymentNo, const QString& supplierName,
                                      const QString& ticketList, const QString& methodName, Currency amount)
{
    // The list is placed between the brackets as it comes: "176-1, INV-2 +2 more" reads " for
    // [176-1, INV-2 +2 more]". That is the form DescribeSupplierPaymentTickets returns.
    return QStringLiteral("SP ") + paymentNo + QStringLiteral(" | Pay to ") + supplierName
           + (ticketList.trimmed().isEmpty() ? QString() : QStringLiteral(" for [") + ticketList + QLatin1Char(']'))
           + Optional(" via ", methodName) + Amount(amount);
}

QString NarrateTicketRefund(const QString& refundReference, const QString& customerName, const QString& invoiceNo,
                            int paxCount, Currency amount)
{
    // Reference R1, invoice INV-2 and one passenger give "REF R1 | Refund to ... against INV INV-2
    // | 1 PAX", then the amount. The invoice's own prefix is not stripped.
    return QStringLiteral("REF ") + refundReference + QStringLiteral(" | Refund to ") + customerName
           + Optional(" against INV ", invoiceNo)
           + (paxCount > 0 ? QStringLiteral(" | %1 PAX").arg(paxCount) : QString()) + Amount(amount);
}

QString NarrateTicketADM(const QString& memoType, const QString& memoNo, const QString& airlineName,
                         const QString& ticketNo, const QString& reason, Currency amount)
{
    // The memo type itself opens the line, where the other narrations have a fixed tag.
    return memoType + QLatin1Char(' ') + memoNo + Optional(" | ", airlineName) + Optional(" | TKT ", ticketNo)
           + Optional(" | ", reason) + Amount(amount);
}

QString NarrateTicketSettlement(const QString& settlementReference, const QString& customerName,
                                const QString& invoiceNo, const QString& methodName, Currency amount)
{
    return QStringLiteral("STL ") + settlementReference + QStringLiteral(" | Settled by ") + customerName
           + Optional(" against INV ", invoiceNo) + Optional(" via ", methodName) + Amount(amount);
}

void DescribeContents(const QList<ContentLine>& lines, int& ticketCount, QString& contents)
{
    // The table's order is the order of the pieces in the text, whatever order the lines come in.
    // A type that is not in it adds no piece.
    static const char* const kTypes[][2] = {{"TICKET", " TKT"}, {"HOTEL", " HTL"}, {"CAR", " CAR"}, {"SERVICE", " SVC"}};
    QHash<QString, int> byType;
    QStringList sectors;
    for (const ContentLine& line : lines) {
        ++byType[line.storedType];
        // Types and sectors compare as their text columns do, without regard to case.
        if (line.storedType.compare(QLatin1String("TICKET"), Qt::CaseInsensitive) == 0 && !line.sector.isEmpty()
            && !sectors.contains(line.sector, Qt::CaseInsensitive))
            sectors << line.sector;
    }
    // Sorted before the cut to three, so the same sectors give the same text in any line order.
    // Four sectors met as C, A, D, B read "A/B/C", and D is dropped without a sign.
    std::stable_sort(sectors.begin(), sectors.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList pieces;
    for (const auto& type : kTypes)
        if (const int n = byType.value(QString::fromLatin1(type[0])); n > 0)
            pieces << QString::number(n) + QString::fromLatin1(type[1]);
    // A type that was never counted yields 0, so both outputs are set on every call, even for an
    // empty list.
    ticketCount = byType.value(QStringLiteral("TICKET"));
    contents = pieces.join(QStringLiteral(" + "));
    // The space is added only after a type piece, so a text of sectors alone does not start with a
    // blank.
    if (!sectors.isEmpty())
        contents += (contents.isEmpty() ? QString() : QStringLiteral(" ")) + sectors.mid(0, 3).join(QLatin1Char('/'));
}

void DescribeInvoiceContents(int invoiceID, int& ticketCount, QString& contents)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(ItemType, '') AS ItemType, COALESCE(Sector, '') AS Sector "
                                         "FROM tbl_TicketItem WHERE InvoiceID = ? AND TenantID = ? "
                                         "AND COALESCE(IsDeleted, 0) = 0"),
                          {invoiceID, gTenantID});
    QList<ContentLine> lines;
    // A failed read skips the loop and leaves the list empty, which DescribeContents turns into 0
    // and an empty text.
    for (; rs && !rs->Eof(); rs->MoveNext())
        lines.append({rs->Text(QStringLiteral("ItemType")), rs->Text(QStringLiteral("Sector"))});
    DescribeContents(lines, ticketCount, contents);
}

QString DescribeSupplierPaymentTickets(int paymentID)
{
    // Must stay equal to the LIMIT in the query below. If only one of them changed, the "+n more"
    // at the end would no longer fit the entries listed.
    constexpr int kListed = 5;
    QStringList entries;
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(t.TicketNo, '') AS TicketNo, COALESCE(v.DocumentNo, '') AS DocumentNo "
                                         "FROM tbl_SupplierTicketPaymentItem p JOIN tbl_TicketItem t "
                                         "ON t.ItemID = p.TicketItemID AND t.TenantID = p.TenantID "
                                         "LEFT JOIN tbl_TicketInvoice v ON v.InvoiceID = t.InvoiceID AND v.TenantID = t.TenantID "
                                         "WHERE p.PaymentID = ? AND p.TenantID = ? ORDER BY p.PaymentItemID LIMIT 5"),
                          {paymentID, gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString ticket = rs->Text(QStringLiteral("TicketNo"));
        // A line without a ticket number is named by its invoice's number instead, which is how
        // both kinds can appear in one list.
        entries << (ticket.isEmpty() ? rs->Text(QStringLiteral("DocumentNo")) : ticket);
    }
    // The listing stops at five, so the total needs a read of its own; it counts the payment's
    // rows without joining the tickets. Seven rows give five entries and " +2 more", while five or
    // fewer add nothing.
    const int count = ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_SupplierTicketPaymentItem WHERE PaymentID = ? "
                                                "AND TenantID = ?"),
                                 {paymentID, gTenantID})
                          .toInt();
    QString text = entries.join(QStringLiteral(", "));
    if (count > kListed)
        text += QStringLiteral(" +%1 more").arg(count - kListed);
    return text;
}

} // namespace mdlTicketNarration
