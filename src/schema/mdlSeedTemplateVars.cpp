/*
 * Fills tbl_TemplateVariable with the placeholders listed for each document type, together with a
 * label and a display position. SeedTemplateVariables first looks for a RECEIPT row and stops if
 * there is one; otherwise it builds rows from the whole list and lets the insert skip the pairs
 * already stored. No tenant is written with the rows. Since RECEIPT is the marker, a variable
 * added to the list later, of whatever type, does not reach a database that already has receipt
 * variables.
 */
#include "mdlSeedTemplateVars.h"
#include "SeedTable.h"
#include "core/db/mdlDB.h"
#include <QHash>

namespace mdlSeedTemplateVars {

namespace {

struct Variable {
    const char* docType;
    // Stored with its braces, and unique only within its document type: {{AMOUNT}} stands under
    // both RECEIPT and PAYMENT.
    const char* key;
    const char* label;
};

// Within a document type, the order here is the display order.
const Variable kVariables[] = {
    {"RECEIPT", "{{RECEIPT_NO}}", "Receipt Number"},
    {"RECEIPT", "{{RECEIPT_DATE}}", "Receipt Date"},
    {"RECEIPT", "{{AMOUNT}}", "Amount"},
    {"RECEIPT", "{{BALANCE}}", "Balance"},
    {"RECEIPT", "{{PARTY_NAME}}", "Party Name"},
    {"RECEIPT", "{{PARTY_PHONE}}", "Party Phone"},
    {"RECEIPT", "{{REMARKS}}", "Remarks"},
    {"RECEIPT", "{{PAYMENT_ROWS}}", "Payment Rows"},

    {"PAYMENT", "{{PAYMENT_NO}}", "Payment Number"},
    {"PAYMENT", "{{PAYMENT_DATE}}", "Payment Date"},
    {"PAYMENT", "{{AMOUNT}}", "Amount"},
    {"PAYMENT", "{{BALANCE}}", "Balance"},
    {"PAYMENT", "{{PARTY_NAME}}", "Party Name"},
    {"PAYMENT", "{{REMARKS}}", "Remarks"},

    {"BOOKING", "{{BOOKING_NO}}", "Booking Number"},
    {"BOOKING", "{{BOOKING_DATE}}", "Booking Date"},
    {"BOOKING", "{{PNR}}", "PNR Code"},
    {"BOOKING", "{{AIRLINE}}", "Airline"},
    {"BOOKING", "{{FLIGHT_NO}}", "Flight Number"},
    {"BOOKING", "{{ORIGIN}}", "Origin"},
    {"BOOKING", "{{DESTINATION}}", "Destination"},
    {"BOOKING", "{{DEPARTURE_DATE}}", "Departure Date"},
    {"BOOKING", "{{RETURN_DATE}}", "Return Date"},
    {"BOOKING", "{{PAX_NAME}}", "Passenger Name"},
    {"BOOKING", "{{FARE}}", "Fare"},
    {"BOOKING", "{{TAX}}", "Tax"},
    {"BOOKING", "{{TOTAL}}", "Total"},
    {"BOOKING", "{{AGENT_NAME}}", "Agent Name"},
    {"BOOKING", "{{PASSENGER_ROWS}}", "Passenger Rows"},

    {"TICKET", "{{TICKET_NO}}", "Ticket Number"},
    {"TICKET", "{{PNR}}", "PNR Code"},
    {"TICKET", "{{PAX_NAME}}", "Passenger Name"},
    {"TICKET", "{{PASSPORT_NO}}", "Passport Number"},
    {"TICKET", "{{ORIGIN}}", "Origin"},
    {"TICKET", "{{DESTINATION}}", "Destination"},
    {"TICKET", "{{AIRLINE}}", "Airline"},
    {"TICKET", "{{FLIGHT_NO}}", "Flight Number"},
    {"TICKET", "{{DEPARTURE_DATE}}", "Departure Date"},
    {"TICKET", "{{DEPARTURE_TIME}}", "Departure Time"},
    {"TICKET", "{{ARRIVAL_DATE}}", "Arrival Date"},
    {"TICKET", "{{ARRIVAL_TIME}}", "Arrival Time"},
    {"TICKET", "{{CLASS}}", "Travel Class"},
    {"TICKET", "{{SEAT}}", "Seat Number"},
    {"TICKET", "{{BAGGAGE}}", "Baggage"},
    {"TICKET", "{{TOTAL}}", "Total"},

    {"INVOICE", "{{INVOICE_NO}}", "Invoice Number"},
    {"INVOICE", "{{INVOICE_DATE}}", "Invoice Date"},
    {"INVOICE", "{{DUE_DATE}}", "Due Date"},
    {"INVOICE", "{{PARTY_NAME}}", "Customer Name"},
    {"INVOICE", "{{PARTY_ADDRESS}}", "Customer Address"},
    {"INVOICE", "{{SUBTOTAL}}", "Sub Total"},
    {"INVOICE", "{{TAX}}", "Tax"},
    {"INVOICE", "{{DISCOUNT}}", "Discount"},
    {"INVOICE", "{{TOTAL}}", "Total"},
    {"INVOICE", "{{ITEM_ROWS}}", "Item Rows"},
    {"INVOICE", "{{NOTES}}", "Notes"},
};

} // namespace

bool SeedTemplateVariables()
{
    // Template authors curate this list; once any receipt variable is there it is theirs.
    auto seeded = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_TemplateVariable WHERE DocType = ? LIMIT 1"),
                              {QStringLiteral("RECEIPT")});
    // A failed query gives no result to call Eof() on, and it must not pass for an empty table,
    // which would start the seeding.
    if (!seeded)
        return false;
    if (!seeded->Eof())
        return true;
    // One counter per document type. The hash creates a missing entry as 0 and the increment comes
    // first, so each type starts at 1: RECEIPT_NO gets 1, PAYMENT_ROWS gets 8, and PAYMENT_NO
    // starts again at 1.
    QHash<QString, int> nextOrder;
    QList<QVariantList> rows;
    for (const Variable& v : kVariables) {
        const QString docType = QString::fromLatin1(v.docType);
        const QString label = QString::fromUtf8(v.label);
        // The label serves as the description too, and the closing 1 is IsActive. A variable whose
        // row exists still uses up its number, so the others keep the positions they have in the
        // list.
        rows << QVariantList{docType, QString::fromLatin1(v.key), label, label, ++nextOrder[docType], 1};
    }
    // Keyed by type and key, so rows kept from an earlier seeding are not doubled.
    return SeedTable::InsertMissing(QStringLiteral("tbl_TemplateVariable"),
                                    {QStringLiteral("DocType"), QStringLiteral("VarKey"), QStringLiteral("VarLabel"),
                                     QStringLiteral("VarDescription"), QStringLiteral("SortOrder"),
                                     QStringLiteral("IsActive")},
                                    2, rows)
        >= 0;
}

} // namespace mdlSeedTemplateVars
