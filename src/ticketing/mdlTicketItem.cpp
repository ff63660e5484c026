/*
 * Validates the fields of an air-ticket line, works out its supplier amount, selling price and
 * profit, and hands the columns to mdlTicketLines for writing. One field table drives the reading,
 * the defaults and the choice of columns for insert or update. SaveTicketItem reads the caller's
 * map into LineValues first, then runs its checks in turn, and the first refusal becomes the
 * message and stops the write. Ticket numbers are reduced to one key form before they are stored,
 * and the search for other invoices with the same ticket relies on that.
 */
#include "mdlTicketItem.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "mdlTicketAmounts.h"
#include "mdlTicketColumns.h"
#include "mdlTicketLines.h"
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace mdlTicketItem {

namespace {

const QString kSaveError = QStringLiteral("Save item error: ");
const QString kItemTable = QStringLiteral("tbl_TicketItem");

// OptionalMoney keeps "not given" apart from 0: stored as NULL.
enum class Kind { Text, Integer, Money, OptionalMoney, Percent, Date };

// One row per accepted key: it decides how the value is read, what stands in when it is absent and
// whether an update touches it. With `updated` false, a value passed for an existing line is read
// and checked but not written, so the stored one stays.
struct Field {
    const char* key;
    Kind kind;
    const char* defaultText; // texts only
    bool updated;            // rewritten by an update too
};

// Every key the caller may pass, in column order of the insert. The staff ids default to
// the saving user; numbers to 0; dates to none.
const Field kFields[] = {
    {"StockType", Kind::Text, "LCC", true},
    {"TicketNo", Kind::Text, "", true},
    {"OriginalTicketNo", Kind::Text, "", false},
    {"AirlineID", Kind::Integer, nullptr, true},
    {"SupplierPartyID", Kind::Integer, nullptr, true},
    {"AgentPartyID", Kind::Integer, nullptr, true},
    {"Sector", Kind::Text, "", true},
    {"PaxName", Kind::Text, "", true},
    {"TravelerID", Kind::Text, "", false},
    {"IssueDate", Kind::Date, nullptr, false},
    {"TravelDate", Kind::Date, nullptr, false},
    {"ReturnDate", Kind::Date, nullptr, false},
    {"TravelClass", Kind::Text, "", false},
    {"ReturnClass", Kind::Text, "", false},
    {"TicketType", Kind::Text, "", false},
    {"PNRNo", Kind::Text, "", false},
    {"TourCode", Kind::Text, "", false},
    {"LPONo", Kind::Text, "", false},
    {"BookingStaffID", Kind::Integer, nullptr, false},
    {"TicketingStaffID", Kind::Integer, nullptr, false},
    {"GDS", Kind::Text, "Manual", false},
    {"Remarks", Kind::Text, "", false},
    {"PublishedFare", Kind::Money, nullptr, false},
    {"MarketFare", Kind::Money, nullptr, true},
    {"TaxAmount", Kind::Money, nullptr, true},
    {"STDCommissionAmt", Kind::Money, nullptr, true},
    {"ADMACMExp", Kind::Money, nullptr, true},
    {"STDCommissionPct", Kind::Percent, nullptr, false},
    {"ServiceFeePct", Kind::Percent, nullptr, false},
    {"ExtraEarningPct", Kind::Percent, nullptr, false},
    {"CCChargesPct", Kind::Percent, nullptr, false},
    {"ServiceFeeAmt", Kind::Money, nullptr, true},
    {"Discount", Kind::Money, nullptr, true},
    {"AgentCommission", Kind::OptionalMoney, nullptr, true}, // none: the agent's rate
    {"ExtraEarningAmt", Kind::Money, nullptr, true},
    {"CCChargesAmt", Kind::Money, nullptr, true},
    {"CustomerBonus", Kind::Money, nullptr, false},
};

// Only an absent staff id becomes the saving user; an explicit 0 is kept as 0.
bool IsStaffKey(const QString& key)
{
    return key == QLatin1String("BookingStaffID") || key == QLatin1String("TicketingStaffID");
}

// The caller's fields read into the values the line stores; `error` holds the first value
// that could not be read.
bool IsTicketNumberKey(const QString& key)
{
    return key == QLatin1String("TicketNo") || key == QLatin1String("OriginalTicketNo");
}

class LineValues {
public:
    // Walks the field table rather than the caller's map, so a key not in the table is ignored and
    // each key in it ends up with an entry, given or defaulted.
    explicit LineValues(const QVariantMap& fields)
    {
        for (const Field& f : kFields) {
            const QString key = QString::fromLatin1(f.key);
            const QVariant given = fields.value(key);
            m_values.insert(key, Read(f, key, given));
        }
    }
    QString error;
    QString Text(const char* key) const { return m_values.value(QString::fromLatin1(key)).toString(); }
    int Int(const char* key) const { return m_values.value(QString::fromLatin1(key)).toInt(); }
    Currency Money(const char* key) const { return m_money.value(QString::fromLatin1(key)); }
    QVariant Value(const QString& key) const { return m_values.value(key); }

private:
    // Turns one raw value into what the column stores. Money and percentages also go into m_money,
    // so the calculations get a Currency without converting back from QVariant. An unreadable
    // number is recorded through Refuse and reading goes on, so the caller must look at `error`
    // before using the values.
    QVariant Read(const Field& f, const QString& key, const QVariant& given)
    {
        const bool absent = !given.isValid() || given.isNull();
        switch (f.kind) {
        case Kind::Text:
            if (absent)
                return QString::fromLatin1(f.defaultText);
            // An empty text is not absent, so it does not take the default: StockType "" stays "",
            // while a missing StockType becomes "LCC".
            return IsTicketNumberKey(key) ? TicketNumberKey(given.toString()) : given.toString();
        case Kind::Integer: {
            if (absent)
                return IsStaffKey(key) ? gUserID : 0;
            bool ok = false;
            // Going through text makes numbers and typed strings follow one path: " 12 " gives 12,
            // while "12.5" and "" are refused.
            const int value = given.toString().trimmed().toInt(&ok);
            if (!ok)
                Refuse(key, given, "a whole number");
            return value;
        }
        case Kind::Money:
        case Kind::OptionalMoney:
        case Kind::Percent: {
            Currency amount;
            // Leaves before m_money is filled, so Value() is null, which Columns stores as NULL,
            // while Money() still answers zero for the profit calculation.
            if (absent && f.kind == Kind::OptionalMoney)
                return {};
            if (!absent && !ReadAmount(given, &amount))
                Refuse(key, given, "a number");
            m_money.insert(key, amount);
            return QVariant::fromValue(amount);
        }
        case Kind::Date:
            return ReadDate(given);
        }
        return {};
    }
    static bool ReadAmount(const QVariant& given, Currency* amount)
    {
        if (given.userType() == qMetaTypeId<Currency>()) {
            *amount = given.value<Currency>();
            return true;
        }
        if (given.typeId() == QMetaType::Double || given.typeId() == QMetaType::Float) {
            *amount = Currency::FromDouble(given.toDouble());
            // Infinity, NaN and magnitudes from 1e14 up are reported as unreadable, so the amount
            // set just above does not reach the database.
            return std::isfinite(given.toDouble()) && std::abs(given.toDouble()) < 1e14;
        }
        return Currency::Parse(given.toString(), *amount);
    }
    static QVariant ReadDate(const QVariant& given)
    {
        QDate date;
        if (given.typeId() == QMetaType::QDate || given.typeId() == QMetaType::QDateTime)
            date = given.toDate();
        else if (given.typeId() == QMetaType::QString) {
            const QString text = given.toString().trimmed();
            // Cutting to ten characters lets a timestamp such as "2026-03-05T10:30" be read by its
            // date part. The second format takes the day first, so "05/03/2026" is the same 5
            // March.
            date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        }
        return date.isValid() ? QVariant(db::DateText(date)) : QVariant();
    }
    void Refuse(const QString& key, const QVariant& given, const char* what)
    {
        // Keeps the first failure in field-table order, so the user sees one problem at a time.
        if (error.isEmpty())
            error = QStringLiteral("%1 \"%2\" is not %3").arg(key, given.toString(), QString::fromLatin1(what));
    }
    QVariantMap m_values;
    QHash<QString, Currency> m_money;
};

// A ticket number is digits (the airline's three and the serial); blanks and dashes
// between them are dropped before it is kept.
QString NumberRefusal(const LineValues& line, const QVariantMap& fields, const char* key, const char* label)
{
    // The text was already reduced by TicketNumberKey, so what remains beyond digits is a real
    // fault: "220-12A" is kept as "22012A" and refused for its A. The message quotes what was
    // typed, not the reduced form. An empty number passes, which is what lets the original ticket
    // number be left out; Refusal checks separately that the main one is present.
    const QString kept = line.Text(key);
    const bool digits = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits)
        return {};
    return QStringLiteral("%1 \"%2\" is not a ticket number: it is written in digits only (blanks and dashes "
                          "between them aside).")
        .arg(QString::fromLatin1(label), fields.value(QString::fromLatin1(key)).toString().trimmed());
}

// A fare, tax or cost below zero is no ticket: a refund or an ADM takes money back.
QString AmountRefusal(const LineValues& line)
{
    // Only these three are held to zero or above; other amounts, such as ADMACMExp, may be
    // negative here, and their effect is caught later through the supplier amount.
    const struct {
        const char* key;
        const char* label;
    } amounts[] = {{"MarketFare", "Market Fare"}, {"TaxAmount", "Tax"}, {"PublishedFare", "Published Fare"}};
    for (const auto& a : amounts)
        if (line.Money(a.key) < Currency())
            return QStringLiteral("%1 cannot be below 0 (%2 was typed); a refund or an ADM takes money back.")
                .arg(QString::fromLatin1(a.label), line.Money(a.key).Format());
    return {};
}

// Checks that need nothing but the line itself, so they run before those that ask about rights or
// look up rows. The ticket number must be tested for emptiness first, since NumberRefusal accepts
// an empty one.
QString Refusal(const LineValues& line, const QVariantMap& fields)
{
    if (line.Text("TicketNo").isEmpty())
        return QStringLiteral("Ticket number is required");
    if (const QString refusal = NumberRefusal(line, fields, "TicketNo", "Ticket number"); !refusal.isEmpty())
        return refusal;
    if (const QString refusal = NumberRefusal(line, fields, "OriginalTicketNo", "Original ticket number");
        !refusal.isEmpty())
        return refusal;
    if (const QString refusal = AmountRefusal(line); !refusal.isEmpty())
        return refusal;
    if (line.Int("AirlineID") == 0)
        return QStringLiteral("Airline is required");
    if (line.Int("SupplierPartyID") == 0)
        return QStringLiteral("Supplier is required");
    if (line.Text("PaxName").isEmpty())
        return QStringLiteral("Passenger name is required");
    return {};
}

QString ForeignRefusal(const LineValues& line)
{
    QString error;
    // Airline and supplier are already known to be non-zero from Refusal, while the agent may be 0
    // and so goes in as an optional row. A failed lookup also comes back as a refusal, so the save
    // stops rather than going on with unchecked ids.
    const QString refusal = db::ForeignRowRefusal({{db::TenantRow::Airline, line.Int("AirlineID")},
                                                   {db::TenantRow::Party, line.Int("SupplierPartyID")},
                                                   db::OptionalRow(db::TenantRow::Party, line.Int("AgentPartyID"))},
                                                  &error);
    return error.isEmpty() ? refusal : kSaveError + error;
}

struct Amounts {
    Currency supplier;
    Currency selling;
    Currency profit;
};

// The order matters: the selling price is built on the supplier amount, and the profit needs both.
// The inputs are passed as read, and rounding to the column waits until Columns.
Amounts AmountsOf(const LineValues& line)
{
    using namespace mdlTicketAmounts;
    const Currency supplier = CalcSupplierAmount(line.Money("MarketFare"), line.Money("TaxAmount"),
                                                 line.Money("STDCommissionAmt"), line.Money("ADMACMExp"));
    const Currency selling = CalcSellingPrice(supplier, line.Money("ServiceFeeAmt"), line.Money("ExtraEarningAmt"),
                                              line.Money("CCChargesAmt"), line.Money("Discount"));
    return {supplier, selling, CalcLineProfit(selling, supplier, line.Money("AgentCommission"))};
}

// The columns written and their values: every key on insert, the rewritable ones on
// update; money rounded as its 2-decimal column stores it (percentages keep 4 decimals).
void Columns(const LineValues& line, const Amounts& amounts, bool forUpdate, QStringList* columns,
             QVariantList* values)
{
    // Names and values are appended in step, so position n of one list belongs to position n of
    // the other; a column skipped in one must be skipped in both.
    for (const Field& f : kFields) {
        if (forUpdate && !f.updated)
            continue;
        const QString key = QString::fromLatin1(f.key);
        *columns << key;
        // A missing AgentCommission must not be taken as money here, or its NULL would be written
        // as 0 and the difference between "not given" and zero would be lost.
        const bool money = f.kind == Kind::Money || (f.kind == Kind::OptionalMoney && !line.Value(key).isNull());
        *values << (money ? QVariant::fromValue(line.Money(f.key).ToColumn2()) : line.Value(key));
    }
    *columns << QStringLiteral("SupplierAmount") << QStringLiteral("SellingPrice") << QStringLiteral("Profit");
    *values << QVariant::fromValue(amounts.supplier.ToColumn2()) << QVariant::fromValue(amounts.selling.ToColumn2())
            << QVariant::fromValue(amounts.profit.ToColumn2());
}

} // namespace

// `message` doubles as the state of the checks: each step runs or reports only while it is empty,
// so their order decides which problem the user sees. The amounts and columns are worked out even
// after a refusal, but nothing is written then.
bool SaveTicketItem(int& itemID, int invoiceID, const QVariantMap& fields, QString& message)
{
    message.clear();
    if (invoiceID <= 0) {
        message = QStringLiteral("Invalid invoice");
        return false;
    }
    const bool isNew = itemID <= 0;
    const LineValues line(fields);
    message = Refusal(line, fields);
    if (message.isEmpty())
        message = mdlTicketLines::RightsRefusal(isNew);
    if (message.isEmpty())
        message = ForeignRefusal(line);
    const Amounts amounts = AmountsOf(line);
    // AmountRefusal looks at inputs one by one; this tests what they come to together, which can
    // fall below zero although the fare and tax are both valid.
    if (message.isEmpty() && amounts.supplier < Currency())
        message = QStringLiteral("The supplier amount comes to %1: the commission and ADM/ACM cannot take more than "
                                 "the fare and tax.")
                      .arg(amounts.supplier.Format());
    mdlTicketLines::LineWrite write{.invoiceID = invoiceID, .itemType = QStringLiteral("TICKET"), .errorPrefix = kSaveError};
    Columns(line, amounts, !isNew, &write.columns, &write.values);
    if (message.isEmpty() && !line.error.isEmpty())
        message = kSaveError + line.error;
    if (message.isEmpty()) {
        // Runs on the finished column list, so lengths are tested on the values as they would be
        // stored, with ticket numbers already stripped of blanks and dashes.
        const QString overlong = mdlTicketColumns::OverlongText(kItemTable, write.columns, write.values);
        if (!overlong.isEmpty())
            message = kSaveError + overlong;
    }
    // The short circuit keeps WriteLine from running after any refusal. For a new line, `itemID`
    // is passed on by reference to receive the id.
    return message.isEmpty() && mdlTicketLines::WriteLine(itemID, write, message);
}

// Drops separators but keeps other characters: "ab-12 3" becomes "AB123". Letters therefore
// survive for NumberRefusal to reject instead of vanishing and leaving a different, valid-looking
// number.
QString TicketNumberKey(const QString& typed)
{
    QString key;
    key.reserve(typed.size());
    for (const QChar c : typed)
        if (!c.isSpace() && c != u'-')
            key += c.toUpper();
    return key;
}

QString InvoicesIssuing(const QString& ticketNo, int itemID)
{
    const QString key = TicketNumberKey(ticketNo);
    if (key.isEmpty())
        return {};
    // Plain equality works because SaveTicketItem stores the same key form that is searched for.
    // DISTINCT names an invoice once even when several of its lines carry the ticket, and an
    // `itemID` of 0 excludes no saved line.
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT v.DocumentNo FROM tbl_TicketItem i JOIN tbl_TicketInvoice v "
                                         "ON v.InvoiceID = i.InvoiceID AND v.TenantID = i.TenantID "
                                         "WHERE i.TenantID = ? AND i.TicketNo = ? AND i.ItemID <> ? "
                                         "AND COALESCE(i.IsDeleted, 0) = 0 AND COALESCE(v.Status, '') <> 'VOIDED' "
                                         "ORDER BY v.DocumentNo"),
                          {gTenantID, key, itemID});
    QStringList numbers;
    for (; rs && !rs->Eof(); rs->MoveNext())
        numbers << rs->Text(QStringLiteral("DocumentNo"));
    return numbers.join(QStringLiteral(", "));
}

} // namespace mdlTicketItem
