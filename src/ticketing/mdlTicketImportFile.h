#pragma once
// The ticket import file: a CSV text of one header line and one air ticket per line,
// columns taken by position (Customer, TicketNo, Airline, Supplier, Agent, PaxName,
// Sector, IssueDate, TravelDate, TravelClass, PNR, MarketFare, then the optional Tax,
// STDComm, ServiceFee, AgentComm and Discount).
#include "core/db/Currency.h"
#include <optional>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace mdlTicketImportFile {

// Columns every row and the header must have; fields after the 17th are ignored.
inline constexpr int kRequiredColumns = 12;
inline constexpr int kColumns = 17;

inline const QString kHeader = QStringLiteral(
    "Customer,TicketNo,Airline,Supplier,Agent,PaxName,Sector,IssueDate,TravelDate,TravelClass,PNR,MarketFare,Tax,"
    "STDComm,ServiceFee,AgentComm,Discount");

// The file's text: UTF-8 (a byte-order mark dropped); bytes that are no valid UTF-8 are
// read as Latin-1.
QString DecodeText(const QByteArray& bytes);

// The text's lines, seen in the text: CR LF, LF and a lone CR each end one.
QList<QStringView> SplitLines(QStringView text);

struct SplitLine {
    // Cleaned, seen in the line or, for a quoted field, in `unquoted`: valid while both are.
    QVarLengthArray<QStringView, kColumns + 3> fields;
    QStringList unquoted; // the quoted fields' text, doubled quotes made one
    bool unbalanced = false; // a quote opened and never closed
};
// Cuts one line at the commas outside double quotes. A field whose first character
// (after blanks) is a double quote runs to the matching quote, holding commas and
// doubled quotes ("" for one); other fields are trimmed of blanks.
SplitLine SplitFields(QStringView line);

// An amount: the number the field begins with, thousands separators allowed ("1,250.50"
// when quoted); 0 when it begins with none; nothing, with `reason`, when it is written
// otherwise ("1.250,50") or too large for money.
std::optional<Currency> ParseCsvAmount(QStringView field, QString* reason = nullptr);

// The first year a ticket's date may fall in.
constexpr int kFirstYear = 1900;

// dd/mm/yyyy (always day first) or yyyy-mm-dd, in digits 0 to 9 with a four-digit year from
// kFirstYear on; invalid when it is neither or no real day.
QDate ParseCsvDate(QStringView field);

// The template: the header and three sample rows for two customers.
QStringList TemplateLines();

} // namespace mdlTicketImportFile
