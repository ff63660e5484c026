/*
 * Holds the table of placeholder keys for each document type and checks template bodies against
 * it. The table is built on first use and only read afterwards; Find looks a type up in it and
 * hands out pointers into it. UnsettledKeys joins the parts: it collects the placeholders of a
 * body, finds the type's entry and keeps the names that neither the entry nor the standard tokens
 * account for. IsMarkupKey works from the key's name alone and decides whether a value is HTML
 * already. Keys are matched with their case, while a document type is found in any case.
 */
#include "mdlPrintKeys.h"
#include <QRegularExpression>

namespace mdlPrintKeys {

namespace {

// Where a body and its builder named one value differently, the builder's name was
// kept for the bodies made in code (sales, point of sale, purchasing, the Z report).
// The receipt and the payment fill their documented keys first, then the names of the
// resource bodies that tenants already hold. The purchase-order list prints under the keys of the order's builder.
// The vouchers, statements and ticket documents fill their own names first, then the
// resource body's name for the same value, so tenants' bodies of either kind print.
QList<DocumentKeys> MakePrintKeyDocuments()
{
    // Shared by RECEIPT and PAYMENT, which place it between their own four leading keys and
    // PAYMENT_ROWS. A key added here is accepted in the bodies of both types, so both builders
    // have to supply it.
    const QStringList moneyParty = {"PARTY_NAME", "PARTY_PHONE", "PARTY_EMAIL", "PARTY_ADDRESS", "BRANCH_NAME",
                                    "BALANCE"};
    // Second names for values the two documents also carry under a first one, such as DATE beside
    // RECEIPT_DATE or PAYMENT_DATE, and ROWS beside PAYMENT_ROWS. Taking one out would make
    // UnsettledKeys report it for a tenant's body that uses it.
    const QStringList moneyBodyNames = {"DATE", "TOTAL", "NARRATION", "ROWS", "AMOUNT_IN_WORDS"};
    // The headings belong to the cells of one row, so their number and order have to agree with
    // the cells that the builder writes under ROWS.
    const RowColumns moneyRows{"ROWS", {"Payment Method", "Reference", "Amount"}};
    // The same party keys without BALANCE, for REFUND, CREDIT_NOTE and SETTLEMENT. The credit note
    // lists a BALANCE among its own keys, next to AMOUNT and USED_AMOUNT, and the other two have
    // none.
    const QStringList afterSaleParty = {"PARTY_NAME", "PARTY_PHONE", "PARTY_EMAIL", "PARTY_ADDRESS", "BRANCH_NAME"};
    // A certificate's own keys stand between the keys every certificate has and the company's.
    const auto certificate = [](const QStringList& typeKeys) {
        // The fourteen keys in front are accepted for each certificate type, even where its
        // resource body does not use them: WITNESSES stands only in the marriage body's list, yet
        // a tenant's birth certificate may name it. With the single key VALID_UNTIL, the character
        // certificate comes to 14 + 1 + 3 = 18 keys.
        return QStringList{"SERIAL_NO",   "ISSUE_DATE", "FAMILY_TOKEN", "FAMILY_NAME", "ADDRESS",
                           "REQUESTED_BY", "PURPOSE",   "MEMBER_NAME",  "NIC",         "GENDER",
                           "EVENT_DATE",  "EVENT_PLACE", "CAUSE",       "WITNESSES"}
               + typeKeys + QStringList{"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE"};
    };
    // One list serves XREPORT and ZREPORT, so a tenant's body for one has the same keys to choose
    // from as a body for the other. PAYMENT_METHOD_ROWS and SHIFT_ROWS end in _ROWS and therefore
    // count as markup in IsMarkupKey.
    const QStringList shiftReport = {"REPORT_TYPE", "REPORT_DATE", "TERMINAL_NO", "BRANCH_NAME", "OPENING_BALANCE",
                                     "CASH_SALES", "CARD_SALES", "OTHER_SALES", "TOTAL_SALES", "TAX_COLLECTED",
                                     "DISCOUNTS", "EXPECTED_BALANCE", "ACTUAL_BALANCE", "VARIANCE", "CASHIER",
                                     "SHIFT_OPEN", "SHIFT_CLOSE", "TOTAL_VOIDS", "TOTAL_REFUNDS", "CARD_REFUNDS",
                                     "CASH_REFUNDS", "NET_SALES", "ITEM_COUNT", "RECEIPT_COUNT", "PAYMENT_METHOD_ROWS",
                                     "CASH_IN", "CASH_OUT", "SHIFT_ROWS"};
    // An entry gives the type, the placeholders of its resource body, the keys its builder fills,
    // the keys that are allowed but stay blank, and the column headings of its row keys. Trailing
    // parts may be left out and are then empty. REFUND shows the fourth part at work: CURRENCY is
    // in its body's list but not among the filled keys, so it is named as blank. Types have to be
    // written in capitals, because Find converts the type it is asked for and not the one stored;
    // of two entries with one type, the first would be found.
    return {
        {"RECEIPT",
         {"COMPANY_NAME", "BRANCH_NAME", "RECEIPT_NO", "DATE", "PARTY_NAME", "PARTY_ADDRESS", "ROWS", "TOTAL",
          "AMOUNT_IN_WORDS", "NARRATION", "GEN_DATE"},
         QStringList{"RECEIPT_NO", "RECEIPT_DATE", "AMOUNT", "REMARKS"} + moneyParty + QStringList{"PAYMENT_ROWS"}
             + moneyBodyNames,
         {},
         {moneyRows}},
        {"PAYMENT",
         {"COMPANY_NAME", "BRANCH_NAME", "PAYMENT_NO", "DATE", "PARTY_NAME", "PARTY_ADDRESS", "ROWS", "TOTAL",
          "AMOUNT_IN_WORDS", "NARRATION", "GEN_DATE"},
         QStringList{"PAYMENT_NO", "PAYMENT_DATE", "AMOUNT", "REMARKS"} + moneyParty + QStringList{"PAYMENT_ROWS"}
             + moneyBodyNames,
         {},
         {moneyRows}},
        {"TRIAL_BALANCE",
         {"COMPANY_NAME", "BRANCH_NAME", "AS_OF_DATE", "ROWS", "TOTAL_DR", "TOTAL_CR", "PRINT_DATE"},
         {"AS_OF_DATE", "PRINT_DATE", "BRANCH_NAME", "BRANCH_ADDRESS", "COMPANY_NAME", "ROWS", "TOTAL_DR", "TOTAL_CR"},
         {},
         {{"ROWS", {"Code", "Account Name", "Group", "Debit", "Credit"}}}},
        {"LEDGER_STATEMENT",
         {"COMPANY_NAME", "BRANCH_NAME", "PARTY_NAME", "PARTY_ADDRESS", "FROM_DATE", "TO_DATE", "OPENING_BALANCE",
          "OPENING_TYPE", "ROWS", "PERIOD_DR", "PERIOD_CR", "CLOSING_BALANCE", "CLOSING_TYPE", "PRINT_DATE"},
         {"FROM_DATE", "TO_DATE", "PRINT_DATE", "PARTY_NAME", "PARTY_ADDRESS", "BRANCH_NAME", "COMPANY_NAME",
          "OPENING_BALANCE", "OPENING_TYPE", "ROWS", "PERIOD_DR", "PERIOD_CR", "CLOSING_BALANCE", "CLOSING_TYPE"},
         {},
         {{"ROWS", {"Date", "Ref No", "Narration", "Debit", "Credit", "Balance"}}}},
        {"PL_STATEMENT",
         {"PROFIT_COLOR", "COMPANY_NAME", "BRANCH_NAME", "FROM_DATE", "TO_DATE", "TICKET_SALES", "HOTEL_SALES",
          "CAR_SALES", "SERVICE_SALES", "TICKETING_REVENUE", "INCOME_BREAKDOWN_ROWS", "OTHER_INCOME", "TOTAL_INCOME",
          "TICKET_COST", "HOTEL_COST", "CAR_COST", "SERVICE_COST", "TICKETING_COST", "COMMISSIONS_PAID",
          "ADM_PENALTIES", "EXPENSE_BREAKDOWN_ROWS", "TOTAL_EXPENSES", "PROFIT_LOSS_LABEL", "NET_PROFIT",
          "PRINT_DATE"}},
        {"REFUND",
         {"COMPANY_NAME", "BRANCH_NAME", "BRANCH_ADDRESS", "VOUCHER_NO", "REFUND_DATE", "PARTY_NAME", "INVOICE_NO",
          "REFUND_MODE", "REFERENCE_NO", "REASON", "CURRENCY", "AMOUNT", "PRINT_DATE"},
         QStringList{"INVOICE_NO", "INVOICE_DATE", "REFUND_DATE", "REFUND_AMOUNT", "ORIGINAL_AMOUNT", "REFERENCE_NO",
                     "STATUS"}
             + afterSaleParty + QStringList{"PAYMENT_METHOD", "BRANCH_ADDRESS", "AMOUNT", "REFUND_MODE", "VOUCHER_NO", "REASON"},
         {"CURRENCY"}},
        {"CREDIT_NOTE",
         {"COMPANY_NAME", "BRANCH_NAME", "BRANCH_ADDRESS", "CN_NO", "CN_DATE", "PARTY_NAME", "INVOICE_NO", "REASON", "STATUS",
          "ITEM_ROWS", "TAX", "CURRENCY", "AMOUNT", "CREDIT_USE", "PRINT_DATE"},
         QStringList{"CN_NO", "ISSUE_DATE", "AMOUNT", "USED_AMOUNT", "BALANCE", "STATUS", "REASON", "ORIGINAL_INVOICE",
                     "EXPIRY_DATE"}
             + afterSaleParty + QStringList{"BRANCH_ADDRESS", "CN_DATE", "INVOICE_NO", "CREDIT_USE", "ITEM_ROWS", "TAX"},
         {"CURRENCY"},
         {{"ITEM_ROWS", {"#", "Code", "Product", "Qty", "Price", "Amount"}}}},
        {"SUPPLIER_PAYMENT",
         {"COMPANY_NAME", "BRANCH_NAME", "VOUCHER_NO", "PAY_DATE", "SUPPLIER_NAME", "PAYMENT_METHOD", "REFERENCE_NO", "ITEM_ROWS",
          "CURRENCY", "AMOUNT", "PRINT_DATE"},
         {"PAYMENT_NO", "PAYMENT_DATE", "AMOUNT", "NOTES", "REFERENCE_NO", "STATUS", "PAYMENT_METHOD", "SUPPLIER_NAME",
          "SUPPLIER_PHONE", "SUPPLIER_EMAIL", "SUPPLIER_ADDRESS", "BRANCH_NAME", "ITEM_ROWS", "VOUCHER_NO", "PAY_DATE"},
         {"CURRENCY"},
         {{"ITEM_ROWS", {"Ticket No", "Pax Name", "Sector", "Amount"}}}},
        {"SETTLEMENT",
         {"COMPANY_NAME", "BRANCH_NAME", "BRANCH_ADDRESS", "RECEIPT_NO", "RECEIPT_DATE", "PARTY_NAME", "INVOICE_NO",
          "PAYMENT_METHOD", "REFERENCE_NO", "CURRENCY", "AMOUNT", "PRINT_DATE"},
         QStringList{"INVOICE_NO", "INVOICE_DATE", "INVOICE_AMOUNT"} + afterSaleParty
             + QStringList{"RECEIPT_NO", "RECEIPT_DATE", "SETTLEMENT_DATE", "AMOUNT", "REFERENCE_NO", "PAYMENT_METHOD",
                           "NOTES", "BRANCH_ADDRESS"},
         {"CURRENCY"}},
        {"BALANCE_SHEET",
         {"COMPANY_NAME", "AS_AT_DATE", "ASSET_ROWS", "TOTAL_ASSETS", "LIABILITY_ROWS", "TOTAL_LIABILITIES",
          "CAPITAL", "RETAINED", "TOTAL_EQUITY", "TOTAL_LIAB_EQUITY", "BALANCE_CLASS", "BALANCE_MESSAGE",
          "GEN_DATE"},
         {"AS_AT_DATE", "BRANCH_NAME", "ASSET_ROWS", "LIAB_ROWS", "CAPITAL_ROWS", "TOTAL_ASSETS", "TOTAL_LIAB_CAPITAL",
          "LIABILITY_ROWS", "TOTAL_LIABILITIES", "CAPITAL", "RETAINED", "TOTAL_EQUITY", "TOTAL_LIAB_EQUITY",
          "BALANCE_MESSAGE", "BALANCE_CLASS"},
         {},
         {{"ASSET_ROWS", {"Account", "Amount"}},
          {"LIAB_ROWS", {"Account", "Amount"}},
          {"CAPITAL_ROWS", {"Account", "Amount"}},
          {"LIABILITY_ROWS", {"Account", "Amount"}}}},
        {"CASH_FLOW",
         {"COMPANY_NAME", "FROM_DATE", "TO_DATE", "OP_CUST_IN", "OP_SUPP_OUT", "OP_EXP_OUT", "OP_INCOME_IN",
          "OP_OTHER_IN", "OP_OTHER_OUT", "NET_OPERATING", "INV_ASSET_OUT", "INV_ASSET_IN", "NET_INVESTING",
          "FIN_CAP_IN", "FIN_CAP_OUT", "FIN_PROFIT_OUT", "NET_FINANCING", "NET_CHANGE", "OPEN_CASH", "CLOSE_CASH",
          "GEN_DATE"},
         {"DATE_FROM", "DATE_TO", "OPEN_CASH", "CLOSE_CASH", "OPERATING_ROWS", "INVESTING_ROWS", "FINANCING_ROWS",
          "NET_OPERATING", "NET_INVESTING", "NET_FINANCING", "BRANCH_NAME", "FROM_DATE", "TO_DATE", "OP_CUST_IN",
          "OP_SUPP_OUT", "OP_EXP_OUT", "OP_INCOME_IN", "OP_OTHER_IN", "OP_OTHER_OUT", "INV_ASSET_OUT", "INV_ASSET_IN",
          "FIN_CAP_IN", "FIN_CAP_OUT", "FIN_PROFIT_OUT", "NET_CHANGE"},
         {},
         {{"OPERATING_ROWS", {"Activity", "Inflow", "Outflow"}},
          {"INVESTING_ROWS", {"Activity", "Inflow", "Outflow"}},
          {"FINANCING_ROWS", {"Activity", "Inflow", "Outflow"}}}},
        {"VOUCHER",
         {"VOUCHER_TYPE", "COMPANY_NAME", "BRANCH_NAME", "VOUCHER_NO", "VOUCHER_DATE", "PARTY_NAME", "ROWS",
          "TOTAL_DR", "TOTAL_CR", "NARRATION", "GEN_DATE"},
         {"VOUCHER_NO", "VOUCHER_TYPE", "VOUCHER_DATE", "DATE", "NARRATION", "AMOUNT", "BRANCH_NAME", "ROWS",
          "TOTAL_DR", "TOTAL_CR", "PARTY_NAME"},
         {},
         {{"ROWS", {"Account", "Description", "Debit", "Credit"}}}},
        {"CHEQUE_ADVICE",
         {"COMPANY_NAME", "BRANCH_NAME", "ADVICE_NO", "DATE", "CHEQUE_TYPE", "CHEQUE_NO", "CHEQUE_DATE",
          "BANK_NAME", "PARTY_NAME", "STATUS", "AMOUNT", "AMOUNT_IN_WORDS", "REMARKS", "GEN_DATE"}},
        {"TICKET",
         {"COMPANY_NAME", "BRANCH_NAME", "TIN", "INVOICE_NO", "DATE", "CUSTOMER_NAME", "CUSTOMER_ADDRESS",
          "CUSTOMER_PHONE", "LINE_ROWS", "SUBTOTAL", "DISCOUNT", "TAX", "GRAND_TOTAL", "PAID_COLOR", "PAID_STATUS",
          "AMOUNT_IN_WORDS", "COMPANY_ADDRESS", "COMPANY_PHONE", "GEN_DATE"},
         {"INVOICE_NO", "DATE", "CUSTOMER_NAME", "CUSTOMER_PHONE", "CUSTOMER_ADDRESS", "GRAND_TOTAL", "TOTAL",
          "AMOUNT_IN_WORDS", "BRANCH_NAME", "COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "COMPANY_EMAIL", "TIN",
          "LINE_ROWS", "SUBTOTAL", "DISCOUNT", "TAX", "PAID_STATUS", "PAID_COLOR"},
         {},
         {{"LINE_ROWS", {"#", "Description", "PNR/Ref", "Passenger / Detail", "Amount"}}}},
        {"BOOKING",
         {"COMPANY_NAME", "BOOKING_REF", "ISSUE_DATE", "CUSTOMER_NAME", "BOOKING_TYPE", "ITEM_DESCRIPTION",
          "FROM_TO", "TRAVEL_DATE", "SUPPLIER", "CONFIRMATION_NO", "AMOUNT", "PAX_ROWS", "CHANGE_DEADLINE",
          "COMPANY_PHONE", "COMPANY_EMAIL", "GEN_DATE"}},
        {"VC_COLLECTION",
         {"COMPANY_NAME", "BRANCH_NAME", "RECEIPT_NO", "DATE", "FAMILY_NAME", "FAMILY_TOKEN", "PAYER_NAME",
          "MONTH", "METHOD", "AMOUNT", "AMOUNT_IN_WORDS", "BRANCH_ADDRESS", "GEN_DATE"},
         {"RECEIPT_NO", "DATE", "FAMILY_NAME", "FAMILY_TOKEN", "PAYER_NAME", "MONTH", "METHOD", "AMOUNT",
          "AMOUNT_IN_WORDS"},
         {"BRANCH_ADDRESS"}},
        {"VC_DONATION",
         {"COMPANY_NAME", "BRANCH_NAME", "RECEIPT_NO", "DATE", "DONOR_NAME", "DONOR_NIC", "DONOR_ADDRESS",
          "CAMPAIGN", "METHOD", "REFERENCE", "AMOUNT", "AMOUNT_IN_WORDS", "REG_NO", "GEN_DATE"},
         {"RECEIPT_NO", "DATE", "DONOR_NAME", "DONOR_NIC", "DONOR_ADDRESS", "CAMPAIGN", "METHOD", "REFERENCE",
          "AMOUNT", "AMOUNT_IN_WORDS", "REG_NO"}},
        {"VC_RELIEF",
         {"COMPANY_NAME", "BRANCH_NAME", "SLIP_NO", "DATE", "RECIPIENT_NAME", "RECIPIENT_NIC", "FAMILY_NAME",
          "AREA_STREET", "CAMPAIGN", "DESCRIPTION", "AMOUNT", "AMOUNT_IN_WORDS", "PURPOSE", "GEN_DATE"},
         {"SLIP_NO", "DATE", "RECIPIENT_NAME", "RECIPIENT_NIC", "FAMILY_NAME", "AREA_STREET", "CAMPAIGN",
          "DESCRIPTION", "PURPOSE", "AMOUNT", "AMOUNT_IN_WORDS"}},
        {"VC_CERT_MARRIAGE",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "SERIAL_NO", "ISSUE_DATE", "GROOM_NAME",
          "GROOM_FATHER", "BRIDE_NAME", "BRIDE_FATHER", "EVENT_DATE", "EVENT_PLACE", "FAMILY_TOKEN", "WITNESSES",
          "REQUESTED_BY", "PURPOSE", "PRINT_USER", "PRINT_DATE"},
         certificate({"GROOM_NAME", "GROOM_FATHER", "BRIDE_NAME", "BRIDE_FATHER"})},
        {"VC_CERT_DEATH",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "SERIAL_NO", "ISSUE_DATE", "DECEASED_NAME",
          "FAMILY_TOKEN", "EVENT_DATE", "EVENT_PLACE", "AGE", "DOB", "CAUSE", "NIC", "REQUESTED_BY", "PURPOSE",
          "PRINT_USER", "PRINT_DATE"},
         certificate({"DECEASED_NAME", "AGE", "DOB"})},
        {"VC_CERT_BIRTH",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "SERIAL_NO", "ISSUE_DATE", "CHILD_NAME",
          "FAMILY_TOKEN", "GENDER", "EVENT_DATE", "EVENT_PLACE", "FATHER_NAME", "MOTHER_NAME", "REQUESTED_BY",
          "PURPOSE", "PRINT_USER", "PRINT_DATE"},
         certificate({"CHILD_NAME", "FATHER_NAME", "MOTHER_NAME"})},
        {"VC_CERT_CHARACTER",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "SERIAL_NO", "ISSUE_DATE", "MEMBER_NAME",
          "FAMILY_TOKEN", "NIC", "ADDRESS", "REQUESTED_BY", "PURPOSE", "VALID_UNTIL", "PRINT_USER", "PRINT_DATE"},
         certificate({"VALID_UNTIL"})},
        {"VC_FAMILY_REG",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "FAMILY_TOKEN", "REG_DATE", "FAMILY_NAME",
          "AREA_NAME", "STREET_NAME", "ADDRESS", "CONTACT_NO", "ALT_CONTACT", "MONTHLY_CHARGE", "IS_EXEMPT",
          "MEMBER_ROWS", "PRINT_DATE", "PRINT_USER"},
         QStringList{"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "FAMILY_TOKEN", "REG_DATE", "FAMILY_NAME",
                     "AREA_NAME", "STREET_NAME", "ADDRESS", "CONTACT_NO", "ALT_CONTACT", "MONTHLY_CHARGE",
                     "IS_EXEMPT", "MEMBER_ROWS"}},
        {"VC_ID_CARD",
         {"COMPANY_NAME", "COMPANY_ADDRESS", "FAMILY_TOKEN", "PHOTO_HTML", "MEMBER_NAME", "RELATION", "GENDER",
          "DOB", "NIC", "PHONE", "VALID_UNTIL", "ISSUE_DATE", "COMPANY_PHONE"},
         {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "ISSUE_DATE", "VALID_UNTIL", "MEMBER_NAME", "RELATION",
          "GENDER", "DOB", "NIC", "PHONE", "FAMILY_TOKEN", "PHOTO_HTML"}},
        {"SALESINVOICE",
         {},
         {"INVOICE_NO", "INVOICE_DATE", "DUE_DATE", "PO_NUMBER", "CUSTOMER_NAME", "CUSTOMER_PHONE", "CUSTOMER_EMAIL",
          "CUSTOMER_ADDRESS", "BRANCH_NAME", "SUBTOTAL", "DISCOUNT", "TAX", "TOTAL", "AMOUNT_PAID", "BALANCE",
          "STATUS", "NOTES", "ITEM_ROWS", "AMOUNT_IN_WORDS", "DOC_TITLE", "BALANCE_ROWS", "NUMBER_CAPTION",
          "DATE_CAPTION", "ADJUSTMENT_ROWS"},
         {"SALESMAN"},
         {{"ITEM_ROWS", {"#", "Code", "Product", "Qty", "Price", "Disc", "Tax", "Total"}}}},
        {"POSRECEIPT",
         {},
         {"TXN_NO", "TXN_DATE", "TERMINAL_NO", "CUSTOMER_NAME", "BRANCH_NAME", "CASHIER", "SUBTOTAL", "DISCOUNT",
          "TAX", "TOTAL", "ITEM_ROWS", "PAYMENT_ROWS", "ITEM_COUNT", "TENDERED", "CHANGE", "SLIP_TITLE", "MONEY_ROWS"},
         {},
         {{"ITEM_ROWS", {"Item", "Qty", "Price", "Total"}}, {"PAYMENT_ROWS", {"Payment", "Reference", "Amount"}}}},
        {"PURCHASEORDER",
         {},
         {"PO_NO", "PO_DATE", "REQUIRED_DATE", "SUPPLIER_NAME", "SUPPLIER_PHONE", "SUPPLIER_ADDRESS", "BRANCH_NAME",
          "DELIVERY_TERMS", "PAYMENT_TERMS", "SUBTOTAL", "TAX", "TOTAL", "STATUS", "NOTES", "ITEM_ROWS"},
         {},
         {{"ITEM_ROWS", {"#", "Code", "Product", "Qty", "Price", "Total"}}}},
        {"GRN",
         {},
         {"GRN_NO", "GRN_DATE", "PO_NO", "SUPPLIER_NAME", "SUPPLIER_PHONE", "SUPPLIER_ADDRESS", "BRANCH_NAME",
          "NOTES", "STATUS", "ITEM_ROWS"},
         {"RECEIVED_BY", "QC_STATUS", "QC_NOTES"},
         {{"ITEM_ROWS", {"#", "Code", "Product", "Received", "Accepted", "Rejected", "Batch", "Expiry"}}}},
        {"XREPORT", {}, shiftReport},
        {"ZREPORT", {}, shiftReport},
    };
}

} // namespace

// The list lives until the program ends and is not changed after it is built, which is what keeps
// the pointers from Find valid. Callers may hold on to such a pointer, but must not delete it.
const QList<DocumentKeys>& Documents()
{
    // A local static is built on the first call, and the language makes that happen once even when
    // several threads arrive together. It also spares other static objects a dependence on the
    // order in which files are initialised.
    static const QList<DocumentKeys> documents = MakePrintKeyDocuments();
    return documents;
}

// Returns null for a type without an entry, so the result has to be tested before use. Only case
// is evened out: "receipt" finds RECEIPT, but a type with a space around it or a different
// spelling does not.
const DocumentKeys* Find(const QString& docType)
{
    const QString type = docType.toUpper();
    // The loop variable has to stay a reference, since its address is returned; the address of a
    // copy would be dead once the loop moves on.
    for (const DocumentKeys& d : Documents())
        if (d.docType == type)
            return &d;
    return nullptr;
}

// These names are accepted in a body of any listed type, without being repeated in its entry. A
// token added here also needs a value in mdlPrintEngine::StandardTokenValue, because UnsettledKeys
// will stop reporting it from then on. An entry may still list one of them itself, as
// TRIAL_BALANCE does with PRINT_DATE.
const QStringList& StandardTokens()
{
    // GEN_DATE is the moment of printing that the seeded bodies show under that name.
    static const QStringList tokens = {"COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_PHONE", "COMPANY_EMAIL",
                                       "BRANCH_NAME",  "PRINT_DATE",      "PRINT_TIME",    "PRINT_USER",
                                       "APP_FOOTER",   "GEN_DATE"};
    return tokens;
}

// Filling a template escapes values except those under these keys, so whoever builds such a value
// has to escape the text inside it. ITEM_ROWS and ROWS are markup; ROWS_TOTAL, ITEMROWS and
// item_rows are not. A new key for plain text must therefore not end in _ROWS, or characters such
// as < and & in it would reach the page as HTML.
bool IsMarkupKey(const QString& key)
{
    return key == QLatin1String("ROWS") || key.endsWith(QLatin1String("_ROWS")) || key == QLatin1String("PHOTO_HTML")
           || key == QLatin1String("LinesHtml");
}

// Gives each key once, in the order of first appearance: "{{DATE}} {{TOTAL}} {{DATE}}" yields
// DATE, TOTAL. Text without placeholders yields an empty list.
QStringList PlaceholdersOf(const QString& html)
{
    // Only letters, digits and underscores may stand directly between the braces, so "{{ DATE }}"
    // with spaces or "{{UNIT-PRICE}}" is not taken for a key and UnsettledKeys does not see it.
    // Being static, the pattern is compiled once.
    static const QRegularExpression keyRe(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QStringList keys;
    for (auto it = keyRe.globalMatch(html); it.hasNext();) {
        // Group 1 is the name without its braces, the form in which the table and the tokens hold
        // it.
        const QString key = it.next().captured(1);
        // A list with a search, and not a set, keeps the order in which the keys appear in the
        // body; bodies hold few enough keys for the search to cost little.
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

// Lists the placeholders of a body that nothing is known to fill. For REFUND, a body with AMOUNT,
// CURRENCY, PRINT_DATE and DISCOUNT gives only DISCOUNT: the first is a filled key, the second a
// blank one and the third a standard token. An empty result means either that each key is
// accounted for or that the type has no filled keys to compare with.
QStringList UnsettledKeys(const QString& docType, const QString& html)
{
    const DocumentKeys* document = Find(docType);
    // With no entry there is nothing to compare with, so the body's placeholders all come back,
    // standard tokens such as COMPANY_NAME included.
    if (!document)
        return PlaceholdersOf(html);
    // PL_STATEMENT, CHEQUE_ADVICE and BOOKING list their body's placeholders but no filled keys.
    // Without this return, keys of their own bodies such as NET_PROFIT would be reported as
    // unsettled.
    if (document->data.isEmpty())
        return {};
    QStringList unsettled;
    // One match in the three lists is enough. The blank keys have to be asked too: they get no
    // value, and the engine removes their placeholder when it fills the page, so they are expected
    // to print as nothing.
    for (const QString& key : PlaceholdersOf(html))
        if (!document->data.contains(key) && !document->blank.contains(key) && !StandardTokens().contains(key))
            unsettled << key;
    return unsettled;
}

} // namespace mdlPrintKeys
