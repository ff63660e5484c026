/*
 * Builds the statement of one customer or supplier for a period and turns it into screen cells,
 * CSV lines or printed pages. Both kinds run through the same code: a constant Config per kind
 * names the document sources, the sign of the balance and the wording, and the SQL is assembled
 * from it. CheckRequest reads the typed dates, then Load sums everything dated before the period
 * into an opening balance, reads the period's documents, sorts them and runs the balance down the
 * lines. The text, CSV and print functions take the filled Statement and read no documents
 * themselves; Paginate then cuts a Printout into pages.
 */
#include "mdlPartyStatement.h"
#include "core/base/Session.h"
#include "core/base/TypedDate.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "services/mdlCsvExport.h"
#include "services/mdlSettings.h"
#include <algorithm>
#include <array>
#include <vector>

namespace mdlPartyStatement {

namespace {

// Documents that are drafts, voided or cancelled never change what is owed.
#define LIVE_STATUS "UPPER(COALESCE(Status, '')) NOT IN ('DRAFT', 'VOID', 'CANCELLED')"
// A missing flag counts as not cancelled, so rows with NULL stay in the statement.
#define NOT_CANCELLED "COALESCE(IsCancelled, 0) = 0"

// One kind of document of a statement.
struct Source {
    // The texts from here to `condition` go into the SQL as they stand, so they must stay
    // constants of the program and never carry typed input.
    const char* table;
    const char* party;
    const char* date;
    // May be a whole subquery, as for returned cheques; RowsSql turns a NULL into an empty
    // reference.
    const char* number;
    const char* debit;     // what goes to the debit column
    const char* credit;    // and to the credit column
    const char* condition; // nullptr: the ledger's opening rows, unless `owed` is given
    // Set between single quotes in the SQL, so it may hold none itself. LoadLines recognises
    // "OPENING" by this text when it sorts.
    const char* docType;
    // Goes before `condition` when set. The SQL it returns may hold no `?` of its own, as each
    // source is bound the same fixed list of values.
    QString (*owed)() = nullptr; // the condition a service owns
};

// Wrapped without arguments so that kSupplier can hold it as a pointer; the condition is then
// asked for each time a query is built, not at program start.
QString OwedBill()
{
    return mdlSupplierBillPaid::OwedBillSql(QStringLiteral("tbl_SupplierInvoice"));
}

// Expands to two initialisers, the debit and the credit field of a Source, so one use fills both
// and the other side is a constant 0.
#define DEBIT_OF(amount) "COALESCE(" amount ", 0)", "0"
#define CREDIT_OF(amount) "0", "COALESCE(" amount ", 0)"
// What was carried in at the cut-over stands on the party's ledger rows alone: its opening
// balances and opening cheques, on their business day.
// What a till sold on account, as its payment rows say.
#define ON_ACCOUNT "(SELECT SUM(p.AmountPaid) FROM tbl_POSPayment p WHERE p.TransactionID = " \
                   "tbl_POSTransaction.TransactionID AND p.PaymentMethod = 'CREDIT')"
#define CARRIED_IN {"tbl_Ledger", "PartyID", "LedgerDate", "RefNo", "COALESCE(Debit, 0)", "COALESCE(Credit, 0)", nullptr, "OPENING"}
// Journals (a voucher's or a recurring one's) are no document of the party's own: their
// ledger rows naming the party are what they moved.
#define JOURNALS {"tbl_Ledger", "PartyID", "LedgerDate", "RefNo", "COALESCE(Debit, 0)", "COALESCE(Credit, 0)", \
                  "(SUBSTR(RefType, 1, 8) = 'VOUCHER_' OR RefType = 'RECURRING_JOURNAL')", "JOURNAL"}
// A cheque that came back is the return's rows on the party's head, named by the cheque's number.
#define CHEQUE_RETURNS {"tbl_Ledger", "PartyID", "LedgerDate", \
                        "(SELECT c.ChequeNo FROM tbl_Cheque c WHERE c.ChequeID = tbl_Ledger.RefID " \
                        "AND c.TenantID = tbl_Ledger.TenantID)", \
                        "COALESCE(Debit, 0)", "COALESCE(Credit, 0)", "RefType = 'CHQ_RETURN'", "CHQ RETURN"}

constexpr int kColumns = 6;      // date, document, reference, debit, credit, balance
// Columns from here on are right-aligned and may widen in the printout; those before it keep their
// width and are cut.
constexpr int kFirstAmount = 3;

struct Config {
    std::vector<Source> sources;
    // Makes what is owed positive for both kinds: a supplier's bill of 500 (credit) and a payment
    // of 200 (debit) give -1 * (200 - 500) = 300 still owed.
    int sign; // the balance is sign * (debit - credit)
    const char* partyWord;
    const char* pickMessage;
    const char* title;
    const char* fileStem;
    const char* balanceNote; // between "Opening balance" and " as of"
    std::array<const char*, 2> amountTitles;
    // Must contain the words Debit, Credit and Balance, whatever `amountTitles` says: PrintText
    // finds the columns by them.
    const char* printHeader; // the column titles line of the printout
    // The least widths, in the order of LineCells; PrintText widens only a copy of them.
    std::array<int, kColumns> printWidths;
};

// Sales and till sales raise the balance, receipts and credit notes lower it. An invoice without a
// type counts as a TAX one. A till sale enters with its CREDIT payment rows only: a sale of 100
// with 40 of it on account adds 40, and one with nothing on account is no line at all.
const Config kCustomer{
    .sources = {{"tbl_SalesInvoice", "CustomerID", "InvoiceDate", "InvoiceNo", DEBIT_OF("Total"),
                  "UPPER(COALESCE(InvoiceType, 'TAX')) = 'TAX' AND " LIVE_STATUS, "INVOICE"},
                 {"tbl_Receipt", "PartyID", "ReceiptDate", "ReceiptNo", CREDIT_OF("TotalAmount"), NOT_CANCELLED,
                  "RECEIPT"},
                 {"tbl_CreditNote", "CustomerID", "CreditDate", "CreditNoteNo", CREDIT_OF("Total"), LIVE_STATUS,
                  "CREDIT NOTE"},
                 {"tbl_POSTransaction", "CustomerID", "TransactionDate", "TransactionNo", DEBIT_OF(ON_ACCOUNT),
                  "Status = 'COMPLETED' AND COALESCE(IsRefund, 0) = 0 AND " ON_ACCOUNT " > 0", "POS SALE"},
                 JOURNALS,
                 CHEQUE_RETURNS,
                 CARRIED_IN},
    .sign = 1,
    .partyWord = "Customer",
    .pickMessage = "Pick a customer.",
    .title = "CUSTOMER STATEMENT",
    .fileStem = "Statement_",
    .balanceNote = "",
    .amountTitles = {"Debit", "Credit"},
    .printHeader = "Date         Document    Reference          Debit       Credit      Balance",
    .printWidths = {12, 12, 18, 12, 12, 12},
};

// Bills stand in the credit column, payments and returns in the debit column. A purchase return
// counts only in the two statuses named, so one without a status is left out, whereas a customer's
// credit note without a status is kept.
const Config kSupplier{
    .sources = {{"tbl_SupplierInvoice", "SupplierID", "InvoiceDate", "SupplierInvoiceNo", CREDIT_OF("Total"),
                  nullptr, "PURCHASE INV", OwedBill},
                 {"tbl_Payment", "PartyID", "PaymentDate", "PaymentNo", DEBIT_OF("TotalAmount"), NOT_CANCELLED,
                  "PAYMENT"},
                 {"tbl_PurchaseReturn", "SupplierID", "ReturnDate", "ReturnNo", DEBIT_OF("Total"),
                  "UPPER(COALESCE(Status, '')) IN ('POSTED', 'RECEIVED')", "PURCHASE RET"},
                 JOURNALS,
                 CHEQUE_RETURNS,
                 CARRIED_IN},
    .sign = -1,
    .partyWord = "Supplier",
    .pickMessage = "Pick a supplier.",
    .title = "SUPPLIER STATEMENT",
    .fileStem = "SupplierStatement_",
    .balanceNote = " (we owe)",
    .amountTitles = {"Debit (Paid)", "Credit (Owed)"},
    .printHeader = "Date         Document     Reference          Debit       Credit      Balance",
    .printWidths = {12, 13, 18, 11, 12, 12},
};

#undef LIVE_STATUS
#undef NOT_CANCELLED
#undef DEBIT_OF
#undef CREDIT_OF
#undef CARRIED_IN
#undef JOURNALS
#undef CHEQUE_RETURNS
#undef ON_ACCOUNT

const Config& ConfigOf(Kind kind)
{
    return kind == Kind::Customer ? kCustomer : kSupplier;
}

// Reads one character per byte, so the texts of the tables above must stay plain ASCII; a UTF-8
// letter there would come out as several wrong ones.
QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

// The result is appended after an AND, so a condition with an OR at its top level needs its own
// parentheses, as the journals' one has.
QString ConditionOf(const Source& s)
{
    if (s.owed)
        return s.owed();
    if (s.condition)
        return Latin(s.condition);
    return QStringLiteral("RefType IN ('%1')").arg(mdlLedger::OpeningRefTypes().join(QStringLiteral("', '")));
}

// Both statements share their SQL shape: one selection per source, joined by UNION ALL.
QString RowsSql(const Config& c)
{
    // Each source takes four values in this order: tenant, party, first day, day after the last.
    // LoadLines binds them by position, so a placeholder added here must be added there too.
    QStringList parts;
    for (const Source& s : c.sources)
        parts << QStringLiteral("SELECT %1 AS TxnDate, '%2' AS DocType, COALESCE(%3, '') AS DocNo, %4 AS Debit, "
                                "%5 AS Credit FROM %6 WHERE TenantID = ? AND %7 = ? AND %1 >= ? AND %1 < ? AND %8")
                     .arg(Latin(s.date), Latin(s.docType), Latin(s.number), Latin(s.debit), Latin(s.credit),
                          Latin(s.table), Latin(s.party), ConditionOf(s));
    // UNION ALL and not UNION, which would merge two documents alike in day, number and amount
    // into one and lose an amount.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Uses the same sources and conditions as RowsSql but stops before the first day, so a document
// falls either in the opening balance or in the lines, never in both. It takes three values per
// source.
QString OpeningSql(const Config& c)
{
    QStringList parts;
    for (const Source& s : c.sources)
        parts << QStringLiteral("SELECT SUM(%1) AS Debit, SUM(%2) AS Credit FROM %3 WHERE TenantID = ? AND %4 = ? "
                                "AND %5 < ? AND %6")
                     .arg(Latin(s.debit), Latin(s.credit), Latin(s.table), Latin(s.party), Latin(s.date),
                          ConditionOf(s));
    // A source without rows gives NULL sums, which the outer SUM passes over.
    return QStringLiteral("SELECT SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM (%1) t")
        .arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// The placeholders are positional, so the values are repeated once per source, in step with the
// joined selections.
QVariantList Repeat(const QVariantList& params, int times)
{
    QVariantList all;
    for (int i = 0; i < times; ++i)
        all += params;
    return all;
}

bool LoadOpening(const Config& c, int partyId, const QDate& from, Currency* opening, QString* error)
{
    auto rs = gConn.Query(OpeningSql(c), Repeat({gTenantID, partyId, db::DateText(from)}, static_cast<int>(c.sources.size())), error);
    if (!rs)
        return false;
    *opening = Currency();
    if (!rs->Eof())
        *opening = (rs->Money(QStringLiteral("Debit")) - rs->Money(QStringLiteral("Credit"))) * c.sign;
    return true;
}

bool LoadLines(const Config& c, int partyId, const QDate& from, const QDate& to, QList<Line>* lines,
               QString* error)
{
    // The upper bound is the day after `to`, exclusive, so the last day counts whole: up to 31
    // March is asked as before 1 April, and a sale of 31 March at 17:30 is in.
    auto rs = gConn.Query(
        RowsSql(c), Repeat({gTenantID, partyId, db::DateText(from), db::DateText(to.addDays(1))},
               static_cast<int>(c.sources.size())), error);
    if (!rs)
        return false;
    lines->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        lines->append({.date = rs->DateTime(QStringLiteral("TxnDate")),
                       .docType = rs->Text(QStringLiteral("DocType")),
                       .docNo = rs->Text(QStringLiteral("DocNo")),
                       .debit = rs->Money(QStringLiteral("Debit")),
                       .credit = rs->Money(QStringLiteral("Credit"))});
    // Sorted here, not in SQL: SQLite keeps a date with or without its time of day as text,
    // so one moment could sort apart from itself.
    // What was carried in opens its day.
    const auto carriedIn = [](const Line& l) { return l.docType == QLatin1String("OPENING"); };
    std::stable_sort(lines->begin(), lines->end(), [&carriedIn](const Line& a, const Line& b) {
        // Date and time decide first; the rules below only order lines of the same moment.
        if (a.date != b.date)
            return a.date < b.date;
        // Carried-in lines go first, the others by the name of their type, so CREDIT NOTE comes
        // before INVOICE. Lines still equal stay as the query gave them, thanks to the stable
        // sort.
        return carriedIn(a) != carriedIn(b) ? carriedIn(a) : a.docType < b.docType;
    });
    return true;
}

QString BalanceText(const Statement& s, const char* word, const QDate& date, const Currency& amount)
{
    return QStringLiteral("%1 balance%2 as of %3: %4")
        .arg(Latin(word), Latin(ConfigOf(s.kind).balanceNote), db::DateText(date), amount.Format());
}

// A line break inside a name would add a printed line that Paginate does not count. The pair is
// replaced first so that it becomes one space, not two.
QString OneLine(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

// Returns the message to show, or an empty text when the request may be loaded. Without a party
// the two dates are left untouched; otherwise they are written even when they turn out invalid.
QString CheckRequest(Kind kind, int partyId, const QString& fromText, const QString& toText, QDate* from,
                     QDate* to)
{
    if (partyId <= 0)
        return Latin(ConfigOf(kind).pickMessage);
    *from = TypedDate::ReadDate(fromText);
    *to = TypedDate::ReadDate(toText);
    if (!from->isValid() || !to->isValid())
        return QStringLiteral("Enter valid dates (yyyy-mm-dd).");
    // Equal dates pass and give a statement of one day.
    if (*from > *to)
        return QStringLiteral("The From date is after the To date.");
    return {};
}

// Expects dates that passed CheckRequest. The statement is built aside and moved to `out` only
// when both reads succeed; on failure `out` is emptied, so no earlier party's figures remain in
// it.
bool Load(Kind kind, int partyId, const QString& partyName, const QDate& from, const QDate& to, Statement* out,
          QString* error)
{
    const Config& c = ConfigOf(kind);
    Statement s{.kind = kind, .partyId = partyId, .partyName = partyName, .from = from, .to = to};
    if (!LoadOpening(c, partyId, from, &s.opening, error) || !LoadLines(c, partyId, from, to, &s.lines, error)) {
        *out = {};
        return false;
    }
    Currency balance = s.opening;
    // Needs the lines already sorted. For a customer with an opening of 100, an invoice of 50 and
    // then a receipt of 30 give balances of 150 and 120.
    for (Line& l : s.lines) {
        balance += (l.debit - l.credit) * c.sign;
        l.balance = balance;
    }
    *out = std::move(s);
    return true;
}

// The amount is what stood before the first document of the From day, though the text names that
// day.
QString OpeningText(const Statement& s)
{
    return BalanceText(s, "Opening", s.from, s.opening);
}

QString ClosingText(const Statement& s)
{
    return BalanceText(s, "Closing", s.to, s.Closing());
}

QString EmptyOpeningText()
{
    return QStringLiteral("Opening balance: 0.00");
}

QString EmptyClosingText()
{
    return QStringLiteral("Closing balance: 0.00");
}

QStringList AmountTitles(Kind kind)
{
    const Config& c = ConfigOf(kind);
    return {Latin(c.amountTitles[0]), Latin(c.amountTitles[1])};
}

// Only an amount above zero is written, so the side a document does not touch stays blank instead
// of showing 0.00.
QString AmountCell(const Currency& amount)
{
    return amount > Currency() ? amount.Format() : QString();
}

// Must give kColumns cells in this order, since PrintText picks them by index. The balance is
// written even when it is zero.
QStringList LineCells(const Line& l)
{
    return {db::DateText(l.date.date()), l.docType, l.docNo, AmountCell(l.debit), AmountCell(l.credit),
            l.balance.Format()};
}

QStringList CsvLines(const Statement& s)
{
    using mdlCsvExport::Field;
    using mdlCsvExport::TextField;
    // Follows the blank rule of AmountCell, but in the number form of the export.
    const auto csvAmount = [](const Currency& a) { return a > Currency() ? mdlCsvExport::Amount(a) : QString(); };
    QStringList lines{Latin(ConfigOf(s.kind).partyWord) + QLatin1Char(',') + TextField(s.partyName),
                      QStringLiteral("Period,%1 to %2").arg(db::DateText(s.from), db::DateText(s.to)),
                      Field(OpeningText(s), true),
                      QString(),
                      QStringLiteral("Date,Document,Reference,%1,Balance").arg(AmountTitles(s.kind).join(QLatin1Char(',')))};
    // Each row has six fields, to match the titles line above.
    for (const Line& l : s.lines)
        lines << QStringList{db::DateText(l.date.date()), TextField(l.docType),
                             TextField(l.docNo), Field(csvAmount(l.debit), true),
                             Field(csvAmount(l.credit), true), Field(mdlCsvExport::Amount(l.balance), true)}
                     .join(QLatin1Char(','));
    lines << QString() << Field(ClosingText(s), true);
    return lines;
}

QString ExportCsv(const Statement& s, QString* error)
{
    return mdlCsvExport::Export(Latin(ConfigOf(s.kind).fileStem) + s.partyName, CsvLines(s), error);
}

// Works in two passes: all cells are made and measured first, because the titles and the rule need
// the final widths before any line can be laid out.
Printout PrintText(const Statement& s)
{
    const Config& c = ConfigOf(s.kind);
    std::array<int, kColumns> widths = c.printWidths;
    QList<QStringList> rows;
    rows.reserve(s.lines.size());
    for (const Line& l : s.lines) {
        rows.append(LineCells(l));
        // In a column of 12, an amount of 11 characters fits, while one of 13 widens it to 14 for
        // the whole statement.
        for (int i = kFirstAmount; i < kColumns; ++i) // a space before every amount that outgrows its column
            widths[i] = std::max(widths[i], static_cast<int>(rows.back()[i].size()) + 1);
    }
    // A widened amount column moves its title, and those after it, right by as much.
    QString columns = Latin(c.printHeader);
    const std::array<QString, kColumns - kFirstAmount> titles{QStringLiteral("Debit"), QStringLiteral("Credit"),
                                                              QStringLiteral("Balance")};
    // With the debit column widened from 12 to 14, two spaces go in before "Debit" and push the
    // later titles along. Widths only grow, so the count is never negative.
    for (int i = kColumns - 1; i >= kFirstAmount; --i)
        columns.insert(columns.indexOf(titles[i - kFirstAmount]),
                       QString(widths[i] - c.printWidths[i], QLatin1Char(' ')));

    int width = 0;
    for (int w : widths)
        width += w;
    // The standard widths come to 78 for both kinds, so the rule stays at 80 until the columns
    // have grown by more than 2.
    const QString rule(std::max(80, width), QLatin1Char('-'));
    const QString title = Latin(c.title);
    const QString party = Latin(c.partyWord) + QStringLiteral(": ") + OneLine(s.partyName);
    const QString period = QStringLiteral("Period:   %1 to %2").arg(db::DateText(s.from), db::DateText(s.to));

    Printout p;
    // Only the first page carries the opening balance; later pages repeat the title, party, period
    // and column titles.
    p.firstHeader = {title, party, period, rule, OpeningText(s), QString(), columns, rule};
    p.pageHeader = {title, party, period, columns, rule};
    // Every page names the business that issues it.
    if (const QString issuer = OneLine(mdlSettings::GetSetting(QStringLiteral("COMPANY_NAME"), 0)); !issuer.isEmpty()) {
        // Added to both headers, which grow from 8 and 5 lines to 9 and 6; without a name no blank
        // line is left.
        p.firstHeader.prepend(issuer);
        p.pageHeader.prepend(issuer);
    }
    for (const auto& cells : rows) {
        QString line;
        // A reference longer than its column is cut so that the amounts stay in line; amounts are
        // not cut, as their columns were widened above.
        for (int i = 0; i < kColumns; ++i)
            line += i < kFirstAmount ? PadRight(cells[i], widths[i]) : PadLeft(cells[i], widths[i]);
        p.body << line;
    }
    // The closing balance is part of the body, so it may move to a new page like any other line.
    p.body << rule << ClosingText(s);
    return p;
}

// Example: 20 lines a page, headers of 9 and 6 and a body of 30 lines give pages with 11, 14 and 5
// body lines.
QList<QStringList> Paginate(const Printout& p, int linesPerPage)
{
    // Each page must hold its header and at least one body line. With a header as long as the
    // page, the size would step past the limit without meeting the equality test below, and the
    // rest would run on in one page. An empty list means the page is too short.
    if (linesPerPage <= std::max(p.firstHeader.size(), p.pageHeader.size()))
        return {};
    QList<QStringList> pages;
    QStringList page = p.firstHeader;
    for (const QString& line : p.body) {
        // A new page is begun only when another line is waiting, so a body that exactly fills a
        // page leaves no page with a header alone.
        if (page.size() == linesPerPage) {
            pages << page;
            page = p.pageHeader;
        }
        page << line;
    }
    // Added even when the body is empty, so the first header is always printed.
    pages << page;
    return pages;
}

// The last argument cuts text that is too long, so the result is exactly `width` characters.
QString PadRight(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Text that is too long loses its end, which for an amount means its last digits; PrintText
// therefore widens the amount columns before calling it.
QString PadLeft(const QString& text, int width)
{
    return text.size() < width ? text.rightJustified(width, QLatin1Char(' ')) : text.left(width);
}

} // namespace mdlPartyStatement
